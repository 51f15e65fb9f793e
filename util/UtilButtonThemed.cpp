/*
 * Paints the button and its centred icon into a buffer and copies the result to the control's
 * context at the end. SetIcon must have loaded an icon before DrawItem paints anything. DrawItem
 * then takes the theme's push button part or, where that cannot be drawn, stacks classic frames,
 * and puts the icon on top in both cases.
 */
#include "util/UtilButtonThemed.h"

#include <algorithm>

#include <vsstyle.h>

#include "classlib/App.h"
#include "util/UtilDraw.h"

namespace
{
const int kIconSize = 16;

// The order is the priority: a disabled button stays disabled even while pressed or focused, and a
// pressed one hides the default look.
int PushButtonState(UINT itemState, BOOL showFocus)
{
    if (itemState & (ODS_GRAYED | ODS_DISABLED))
        return PBS_DISABLED;
    if (itemState & ODS_SELECTED)
        return PBS_PRESSED;
    if ((itemState & ODS_FOCUS) && showFocus)
        return PBS_DEFAULTED;
    return PBS_NORMAL;
}
} // namespace

IMPLEMENT_DYNAMIC(CUtilButtonThemed, CButton)

CUtilButtonThemed::CUtilButtonThemed()
{
    m_disabledBrush.CreateSolidBrush(UtilColorDarken(GetSysColor(COLOR_BTNFACE), 0.25));
}

CUtilButtonThemed::~CUtilButtonThemed()
{
    DestroyIcon();
}

void CUtilButtonThemed::DestroyIcon()
{
    if (m_icon)
        ::DestroyIcon(m_icon);
    // Cleared so that the destructor does not destroy the same handle again after a SetIcon that
    // failed.
    m_icon = NULL;
}

BOOL CUtilButtonThemed::SetIcon(UINT iconId, BOOL focus)
{
    DestroyIcon();
    // Loaded without LR_SHARED, so the button owns the handle and has to destroy it.
    m_icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                             kIconSize, kIconSize, LR_VGACOLOR));
    if (!m_icon)
        return FALSE;
    m_focus = focus;
    return TRUE;
}

void CUtilButtonThemed::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (!m_icon || !drawItem)
        return;
    // The item is moved to 0,0 because everything below draws in the buffer's coordinates.
    const CRect item(0, 0, drawItem->rcItem.right - drawItem->rcItem.left,
                     drawItem->rcItem.bottom - drawItem->rcItem.top);
    const int w = item.Width();
    const int h = item.Height();
    // A fifth of the shorter side, at most 3: a 12 x 12 button gives 13 / 5 = 2, a 24 x 22 one
    // gives 23 / 5 = 4, cut to 3.
    const int inset = std::min(std::min(w + 1, h + 1) / 5, 3);
    CRect focusRect = item;
    focusRect.DeflateRect(inset, inset);
    const UINT state = drawItem->itemState;
    const BOOL disabled = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const BOOL showFocus = (state & ODS_FOCUS) && m_focus;
    CPoint icon(w / 2 - kIconSize / 2, h / 2 - kIconSize / 2);

    CUtilMemDC& buffer = m_buffer;
    CDC* dc = buffer.Begin(CDC::FromHandle(drawItem->hDC), &drawItem->rcItem);
    if (!dc)
        return;
    if (m_theme.CanDrawParts())
    {
        dc->FillSolidRect(&item, GetSysColor(COLOR_BTNFACE));
        m_theme.DrawPart(drawItem->hwndItem, dc->m_hDC, "BUTTON", BP_PUSHBUTTON,
                         PushButtonState(state, m_focus), &item);
        if (showFocus)
            dc->DrawFocusRect(&focusRect);
    }
    else
    {
        // Each classic frame covers the whole item, so the order matters: the pressed and the
        // disabled frame below paint over the focus drawing.
        CRect frame = item;
        ::DrawFrameControl(dc->m_hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
        if (showFocus)
        {
            CRect inner = item;
            inner.DeflateRect(1, 1);
            ::DrawFrameControl(dc->m_hDC, &inner, DFC_BUTTON, DFCS_BUTTONPUSH);
            dc->DrawFocusRect(&focusRect);
            CBrush black(RGB(0, 0, 0));
            dc->FrameRect(&item, &black);
        }
        if (state & ODS_SELECTED)
        {
            ::DrawFrameControl(dc->m_hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
            // The icon follows the pressed face one pixel right and down.
            icon.Offset(1, 1);
        }
        if (disabled)
            ::DrawFrameControl(dc->m_hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE);
    }
    ::DrawStateA(dc->m_hDC, disabled ? (HBRUSH)m_disabledBrush.m_hObject : NULL, NULL, (LPARAM)m_icon, 0,
                 icon.x, icon.y, kIconSize, kIconSize, DST_ICON | (disabled ? DSS_MONO : DSS_NORMAL));
    buffer.Blit();
}
