/*
 * Wraps a common-controls image list with sole ownership: Create goes through Attach, which
 * refuses a null or a second list, and DeleteImageList empties the object through Detach before it
 * destroys the list.
 */
#include "classlib/ImageList.h"

#include "classlib/Gdi.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList& CImageList::operator=(CImageList&& other) noexcept
{
    if (this != &other)
    {
        DeleteImageList();
        m_hImageList = other.m_hImageList;
        other.m_hImageList = nullptr;
    }
    return *this;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    // The list copies the picture, so the bitmap stays with its owner. A bitmap several images
    // wide adds them all: 64 pixels with 16-pixel images adds four. The result is the index of the
    // first, or -1.
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->m_hObject, crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}
