/*
 * Implements the owning wrappers for GDI objects and device contexts. A newly made handle goes
 * through Attach, which accepts it only into an empty wrapper, and DeleteObject and DeleteDC empty
 * the wrapper through Detach before they call the system. FromHandle takes another path: it finds
 * or makes a wrapper in a map of the calling thread, and DeleteTempMap later drops those wrappers
 * without freeing their handles. The window DC classes give their handle back themselves and leave
 * the CDC base empty.
 */
#include "classlib/Gdi.h"

#include "classlib/App.h"
#include "classlib/HandleMap.h"
#include "classlib/Wnd.h"

namespace
{

template <class T> using GdiMap = CHandleMap<T, CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;

// One map per wrapper type, so a handle looked up as a font is a real CFont.
template <class T> GdiMap<T>& TempObjects()
{
    // Made once a thread and never freed: this toolchain's run time frees a thread's storage before
    // it runs the destructors of the thread's objects, which then write into freed memory.
    thread_local GdiMap<T>* map = new GdiMap<T>;
    return *map;
}

template <class T> T* TempObject(HGDIOBJ hObject)
{
    // Attach adds no permanent entry to these maps, so even a handle owned by a CPen elsewhere
    // gets a separate temporary wrapper. A null handle gives null.
    return TempObjects<T>().FromHandle(hObject, [] { return new T; });
}

CHandleMap<CDC, CDC, HDC, &CDC::m_hDC>& TempDCs()
{
    // Made once a thread and never freed, like the other maps of a thread.
    thread_local auto* map = new CHandleMap<CDC, CDC, HDC, &CDC::m_hDC>;
    return *map;
}

} // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

// ---------------------------------------------------------------------------
// GDI objects

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept
{
    // Without this test a self-move would free the handle and keep nothing.
    if (this != &other)
    {
        DeleteObject();
        m_hObject = other.m_hObject;
        other.m_hObject = nullptr;
    }
    return *this;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // On FALSE the caller still has the handle. A filled wrapper must be emptied with DeleteObject
    // or Detach first.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach clears the member first, so the wrapper is empty even if GDI refuses, as it does for
    // an object still selected into a DC. Select it out beforehand.
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TempObject<CGdiObject>(hObject);
}
CPen* CPen::FromHandle(HPEN hPen)
{
    return TempObject<CPen>(hPen);
}
CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return TempObject<CBrush>(hBrush);
}
CFont* CFont::FromHandle(HFONT hFont)
{
    return TempObject<CFont>(hFont);
}
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return TempObject<CBitmap>(hBitmap);
}

void CGdiObject::DeleteTempMap()
{
    // CRgn has no line here because it has no FromHandle and so no map.
    TempObjects<CGdiObject>().DeleteTemporary();
    TempObjects<CPen>().DeleteTemporary();
    TempObjects<CBrush>().DeleteTemporary();
    TempObjects<CFont>().DeleteTemporary();
    TempObjects<CBitmap>().DeleteTemporary();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                nPitchAndFamily, lpszFacename));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// ---------------------------------------------------------------------------
// Device contexts

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return TempDCs().FromHandle(hDC, [] { return new CDC; });
}

void CDC::DeleteTempMap()
{
    TempDCs().DeleteTemporary();
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    // An opaque text call with no characters paints just the rectangle in the background colour,
    // so no brush has to be made.
    const COLORREF old = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    const RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight)
{
    const int x = lpRect->left;
    const int y = lpRect->top;
    const int cx = lpRect->right - lpRect->left;
    const int cy = lpRect->bottom - lpRect->top;
    // The bottom-right colour takes the two shared corners. For a 10 by 6 rectangle at 0,0 the top
    // line covers x 0 to 8, the left line y 0 to 4, the right line all of x = 9 and the bottom
    // line all of y = 5.
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

int CDC::StartDoc(LPCSTR lpszDocName)
{
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = lpszDocName;
    return ::StartDocA(m_hDC, &info);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // ~CDC runs next and would otherwise call DeleteDC on a handle that EndPaint has already given
    // back.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

// Detach hands over the handle and empties the base in one step, so ~CDC finds nothing to delete
// after ReleaseDC.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
