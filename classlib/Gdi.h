// Device contexts and GDI objects.
//
// A GDI object or device context owns the handle it created or was attached
// to and frees it when it is destroyed; Detach takes the handle back out.
// Owners are move-only: a copy would free the handle twice. FromHandle gives
// temporary wrappers that never free their handle and live until the next idle
// time (AfxDeleteTempMaps).
#pragma once
#include <windows.h>
#include <utility>
#include "classlib/Object.h"
#include "classlib/Rect.h"
#include "classlib/String.h"

class CWnd;

// Holds at most one handle; null means empty. Declaring the moves removes the implicit copies, so
// the pen, brush, font, bitmap and region classes are move-only as well and can use defaulted
// moves.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
  public:
    CGdiObject() = default;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.m_hObject) { other.m_hObject = nullptr; }
    CGdiObject& operator=(CGdiObject&& other) noexcept;
    ~CGdiObject() override { DeleteObject(); }

    // The handle maps write this through a member pointer: they set it in a new temporary wrapper
    // and clear it before deleting that wrapper.
    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // A stock object is held like an owned one. Deleting it at destruction does no harm, since GDI
    // keeps its stock objects.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
  public:
    CPen() = default;
    // A constructor cannot return failure: if GDI makes no pen, m_hObject stays null, so test
    // GetSafeHandle.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    CPen(CPen&&) = default;
    CPen& operator=(CPen&&) = default;

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    operator HPEN() const { return (HPEN)m_hObject; }
    static CPen* FromHandle(HPEN hPen);
};

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
  public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(CBrush&&) = default;
    CBrush& operator=(CBrush&&) = default;

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor)
    {
        return Attach(::CreateHatchBrush(nIndex, crColor));
    }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH hBrush);
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
  public:
    CFont() = default;
    CFont(CFont&&) = default;
    CFont& operator=(CFont&&) = default;

    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
    int GetLogFont(LOGFONTA* pLogFont) const { return GetObject(sizeof(LOGFONTA), pLogFont); }
    operator HFONT() const { return (HFONT)m_hObject; }
    static CFont* FromHandle(HFONT hFont);
};

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
  public:
    CBitmap() = default;
    CBitmap(CBitmap&&) = default;
    CBitmap& operator=(CBitmap&&) = default;

    BOOL LoadBitmap(UINT nIDResource);
    // A null module selects the system's predefined bitmaps, named by the OBM_ constants.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap))); }
    // The bitmap takes its colour format from pDC. A fresh memory DC holds a 1 by 1 monochrome
    // bitmap, so pass the window or screen DC to get a colour bitmap.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

// Has no create method of its own: a region made by the system API comes in through Attach.
class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
  public:
    CRgn() = default;
    CRgn(CRgn&&) = default;
    CRgn& operator=(CRgn&&) = default;

    operator HRGN() const { return (HRGN)m_hObject; }
};

// Follows the ownership rules of CGdiObject without deriving from it. The drawing methods pass
// m_hDC on unchecked, so a DC has to be created or attached first. It can be move-constructed but
// not assigned, because the move constructor is the only move or copy declared.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
  public:
    CDC() = default;
    CDC(CDC&& other) noexcept : m_hDC(other.m_hDC) { other.m_hDC = nullptr; }
    ~CDC() override; // deletes a created or attached device context

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC)
    {
        return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
    }
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const DEVMODEA* lpInitData)
    {
        return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
    }
    BOOL DeleteDC();

    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes a number returned by SaveDC, or a negative one counted back from the latest: -1
    // restores the last save. States saved after the restored one are dropped.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Coordinates.
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

    // Selection; the results are temporary wrappers of the objects selected before.
    CPen* SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen->m_hObject)); }
    // pBrush must not be null. Keep the result and select it back before the new brush is
    // destroyed, because GDI does not delete a selected object. If the selection fails, the result
    // is null.
    CBrush* SelectObject(CBrush* pBrush)
    {
        return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush->m_hObject));
    }
    CFont* SelectObject(CFont* pFont)
    {
        return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont->m_hObject));
    }
    // A bitmap can be selected only into a memory DC, and into one DC at a time; otherwise the
    // result is null.
    CBitmap* SelectObject(CBitmap* pBitmap)
    {
        return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap->m_hObject));
    }
    // For a caller that has just the base type. The result comes from the CGdiObject map, so it is
    // a plain CGdiObject even if the old object was a pen.
    CGdiObject* SelectObject(CGdiObject* pObject)
    {
        return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
    }
    // GDI copies the region for clipping, so there is no old object to wrap and the CRgn may be
    // destroyed afterwards. The result is the kind of region, such as SIMPLEREGION or
    // COMPLEXREGION.
    int SelectObject(CRgn* pRgn) { return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->m_hObject); }

    // Attributes.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }

    // Text.
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount)
    {
        return ::TextOutA(m_hDC, x, y, lpszString, nCount);
    }
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, (LPCSTR)str, str.GetLength()); }
    // With DT_CALCRECT in nFormat nothing is drawn and lpRect receives the size the text needs.
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText((LPCSTR)str, str.GetLength(), lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const
    {
        SIZE size = {};
        ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
        return size;
    }
    CSize GetTextExtent(const CString& str) const { return GetTextExtent((LPCSTR)str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }

    // Drawing.
    CPoint MoveTo(int x, int y)
    {
        // Stays 0,0 if the call fails.
        POINT old = {};
        ::MoveToEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect)
    {
        return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    // Uses the brush passed in, not the selected one, and leaves out the right and bottom edges:
    // in MM_TEXT a rectangle from 0,0 to 10,10 fills pixels 0 to 9 each way.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->m_hObject); }
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight);
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        // The source may be null for raster operations that read no source, such as BLACKNESS or
        // PATCOPY.
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        dwRop);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }

    // Clipping.
    int IntersectClipRect(int x1, int y1, int x2, int y2)
    {
        // The clip area can only shrink here and in ExcludeClipRect; put SaveDC before and
        // RestoreDC after to get the larger area back.
        return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    }
    int IntersectClipRect(LPCRECT lpRect)
    {
        return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }

    // Printing.
    int StartDoc(LPCSTR lpszDocName);
    // Opens the print job. Each page then goes between StartPage and EndPage, and EndDoc finishes
    // the job or AbortDoc drops it. A result of 0 or less means failure.
    int StartDoc(LPDOCINFOA lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
};

// The paint DC of a WM_PAINT handler (BeginPaint/EndPaint).
class CPaintDC : public CDC
{
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // BeginPaint fills this and EndPaint needs the same data; rcPaint tells a handler which part
    // needs drawing.
    PAINTSTRUCT m_ps = {};

  private:
    HWND m_hWnd;
};

// The client-area DC of a window (GetDC/ReleaseDC); a NULL window means the screen.
class CClientDC : public CDC
{
  public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

  private:
    // Kept for ReleaseDC, which needs the window the DC came from. Holding the handle and not the
    // CWnd lets that wrapper go first.
    HWND m_hWnd;
};

// The whole-window DC of a window (GetWindowDC/ReleaseDC).
class CWindowDC : public CDC
{
  public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
    CWindowDC(const CWindowDC&) = delete;
    CWindowDC& operator=(const CWindowDC&) = delete;

  private:
    HWND m_hWnd;
};

// Selects a pen, brush, font or bitmap into a DC for the life of the scope and
// puts the object that was selected before back.
class CScopedSelect
{
  public:
    CScopedSelect(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(::SelectObject(hDC, hObject)) {}
    // Keeps just the two handles, so the object has to outlive this scope. Declare it before the
    // CScopedSelect: locals are destroyed in reverse order, so the old object is back in the DC
    // before the new one is deleted.
    CScopedSelect(CDC& dc, const CGdiObject& object) : CScopedSelect(dc.m_hDC, object.m_hObject) {}
    ~CScopedSelect()
    {
        // Null or HGDI_ERROR means nothing was selected, so there is nothing to put back. A region
        // does not fit this class, since selecting one returns a number and not a handle.
        if (m_hOld != nullptr && m_hOld != HGDI_ERROR)
            ::SelectObject(m_hDC, m_hOld);
    }
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;

  private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
