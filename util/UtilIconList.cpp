#include "util/UtilIconList.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "util/UtilDraw.h"

namespace
{
// Dark pixels take the darkened face colour, light ones lighten towards white; black turns white.
COLORREF GreyedPixel(COLORREF pixel, COLORREF base)
{
    const int sum = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
    if (sum == 0)
        return RGB(255, 255, 255);
    return UtilColorLighten(base, sum / 765.0);
}
} // namespace

CUtilIconList::~CUtilIconList()
{
    Clear();
}

BOOL CUtilIconList::SetSize(int px)
{
    if (px <= 0 || m_size != 0 || !m_icons.empty())
        return FALSE;
    m_size = px;
    return TRUE;
}

BOOL CUtilIconList::Add(UINT iconId)
{
    if (m_size == 0)
        return FALSE;
    HICON icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                                 m_size, m_size, LR_CREATEDIBSECTION));
    if (!icon)
        return FALSE;
    m_icons.push_back(icon);
    return TRUE;
}

BOOL CUtilIconList::Draw(CDC* dc, int index, BOOL normal, int x, int y) const
{
    if (!dc || !dc->m_hDC || index < 0 || index >= GetCount() || !m_icons[index])
        return FALSE;
    if (!::DrawIconEx(dc->m_hDC, x, y, m_icons[index], m_size, m_size, 0, NULL, DI_NORMAL))
        return FALSE;
    if (!normal)
    {
        const COLORREF background = ::GetPixel(dc->m_hDC, x, y);
        const COLORREF base = UtilColorDarken(::GetSysColor(COLOR_BTNFACE), 0.5);
        for (int row = y; row < y + m_size; ++row)
        {
            for (int column = x; column < x + m_size; ++column)
            {
                const COLORREF pixel = ::GetPixel(dc->m_hDC, column, row);
                if (pixel != background)
                    ::SetPixelV(dc->m_hDC, column, row, GreyedPixel(pixel, base));
            }
        }
    }
    return TRUE;
}

void CUtilIconList::Clear()
{
    for (HICON icon : m_icons)
        ::DestroyIcon(icon);
    m_icons.clear();
}
