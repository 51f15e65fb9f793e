// Image lists: the object owns the list it created or was attached to.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "classlib/Object.h"

class CBitmap;
class CDC;

// Move-only, since two owners would destroy the same list. A control that was given the handle
// does not keep this object alive, so the object has to outlive that use.
class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
  public:
    CImageList() = default;
    CImageList(CImageList&& other) noexcept : m_hImageList(other.m_hImageList)
    {
        other.m_hImageList = nullptr;
    }
    CImageList& operator=(CImageList&& other) noexcept;
    ~CImageList() override { DeleteImageList(); }

    HIMAGELIST m_hImageList = nullptr;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // The list copies the icon's image, so the caller still owns hIcon.
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Later images move down by one index; -1 removes them all.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // Makes a new icon, which the caller must free with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(nullptr, m_hImageList, nImage); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
};
