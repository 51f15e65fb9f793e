/*
 * Paints the background of one interface element, choosing colours and gradient limits by element
 * kind. Draw checks its arguments, then hands over to DrawThemed, which mixes the theme's button
 * colours 0 and 1 with the system highlight, or to DrawClassic, which uses system colours alone.
 * Both can also be called directly, so they repeat the checks on context and rectangle. System
 * colours are read again on each call, so a changed colour scheme shows at the next paint.
 */
#include "util/UtilItemPainter.h"

#include "classlib/Gdi.h"
#include "util/UtilDraw.h"

namespace
{
void Fill(CDC* dc, LPCRECT rect, COLORREF color)
{
    dc->FillSolidRect(rect, color);
}

void Frame(CDC* dc, LPCRECT rect, COLORREF color)
{
    CBrush brush(color);
    // FrameRect draws its border inside the rectangle, so neighbouring elements are not touched.
    dc->FrameRect(rect, &brush);
}

void GradientFramed(CDC* dc, LPCRECT rect, COLORREF color, double from, double to, COLORREF frame)
{
    // The gradient goes first; painted second, it would cover the frame.
    UtilGradientV(dc, rect, color, from, to);
    Frame(dc, rect, frame);
}

} // namespace

BOOL CUtilItemPainter::Draw(CDC* dc, LPCRECT rect, int kind, BOOL modern) const
{
    // Kinds 0 to 14 pass. The gap at 5 passes too and gets its FALSE from the switch, while 15 is
    // refused here.
    if (!dc || !dc->GetSafeHdc() || !rect || kind < 0 || kind > UtilItemListSelected)
        return FALSE;
    // A caller may ask for the modern look without testing for visual styles: when they are off,
    // the classic recipe is used.
    if (modern && m_theme.IsThemed())
        return DrawThemed(dc, rect, kind);
    return DrawClassic(dc, rect, kind);
}

COLORREF CUtilItemPainter::GetFaceColor(BOOL modern) const
{
    // In either look this is the colour Draw fills UtilItemMenuBar with, so change the two
    // together to keep surfaces matching.
    if (modern && m_theme.IsThemed())
        return UtilColorLighten(m_theme.GetButtonColor(1), 0.2);
    return GetSysColor(COLOR_BTNFACE);
}

BOOL CUtilItemPainter::DrawThemed(CDC* dc, LPCRECT rect, int kind) const
{
    if (!dc || !dc->GetSafeHdc() || !rect)
        return FALSE;
    const COLORREF a = m_theme.GetButtonColor(0);
    const COLORREF b = m_theme.GetButtonColor(1);
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    switch (kind)
    {
    case UtilItemMenuFace:
        Fill(dc, rect, GetSysColor(COLOR_MENU));
        return TRUE;
    case UtilItemMenuSelected:
    case UtilItemToolbarHot:
        GradientFramed(dc, rect, a, 0.2, 0.9, UtilColorDarken(hl, 0.4));
        return TRUE;
    // Both check kinds darken the highlight by 0.2 for their frame; the other framed kinds in this
    // switch use 0.4.
    case UtilItemMenuCheck:
        GradientFramed(dc, rect, a, 0.5, 0.9, UtilColorDarken(hl, 0.2));
        return TRUE;
    case UtilItemMenuCheckSelected:
        GradientFramed(dc, rect, a, 0.0001, 0.6, UtilColorDarken(hl, 0.2));
        return TRUE;
    case UtilItemMenuIconColumn:
        UtilGradientH(dc, rect, b, 0.7, -0.1);
        return TRUE;
    case UtilItemMenuBar:
        Fill(dc, rect, UtilColorLighten(b, 0.2));
        return TRUE;
    case UtilItemMenuSeparator:
        Fill(dc, rect, hl);
        return TRUE;
    case UtilItemToolbarFace:
        UtilGradientV(dc, rect, b, -0.1, 0.7);
        return TRUE;
    case UtilItemToolbarPressed:
        GradientFramed(dc, rect, a, 0.0001, 0.8, UtilColorDarken(hl, 0.4));
        return TRUE;
    case UtilItemToolbarSeparator:
        // Draw3dRect takes the colour of the top and left edges first, then that of the bottom and
        // right edges. The inside is not filled.
        dc->Draw3dRect(rect, UtilColorLighten(hl, 0.3), UtilColorLighten(hl, 0.9));
        return TRUE;
    case UtilItemList:
        UtilGradientH(dc, rect, b, 0.1, 0.9);
        return TRUE;
    case UtilItemListHot:
        GradientFramed(dc, rect, a, 0.3, 0.9, UtilColorDarken(hl, 0.4));
        return TRUE;
    case UtilItemListSelected:
        GradientFramed(dc, rect, a, 0.0001, 0.6, UtilColorDarken(hl, 0.4));
        return TRUE;
    }
    // Reached for a kind without a recipe, such as 5; nothing has been painted.
    return FALSE;
}

BOOL CUtilItemPainter::DrawClassic(CDC* dc, LPCRECT rect, int kind) const
{
    if (!dc || !dc->GetSafeHdc() || !rect)
        return FALSE;
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    switch (kind)
    {
    case UtilItemMenuFace:
        Fill(dc, rect, GetSysColor(COLOR_MENU));
        return TRUE;
    // Menu and list selection share a recipe here, whereas the themed look pairs the menu
    // selection with the hot toolbar button.
    case UtilItemMenuSelected:
    case UtilItemListSelected:
        GradientFramed(dc, rect, hl, 0.75, 0.99, hl);
        return TRUE;
    case UtilItemMenuCheck:
        Fill(dc, rect, UtilColorLighten(hl, 0.85));
        Frame(dc, rect, hl);
        return TRUE;
    case UtilItemMenuCheckSelected:
        Fill(dc, rect, UtilColorLighten(hl, 0.5));
        Frame(dc, rect, hl);
        return TRUE;
    case UtilItemMenuIconColumn:
        UtilGradientH(dc, rect, face, 0.9, 0);
        return TRUE;
    case UtilItemMenuBar:
        Fill(dc, rect, face);
        return TRUE;
    case UtilItemMenuSeparator:
        Fill(dc, rect, UtilColorDarken(UtilColorLighten(face, 0.16), 0.18));
        return TRUE;
    // Same limits as in the themed look; only the base colour differs. The list background is
    // paired in the same way.
    case UtilItemToolbarFace:
        UtilGradientV(dc, rect, face, -0.1, 0.7);
        return TRUE;
    case UtilItemToolbarHot:
        GradientFramed(dc, rect, hl, 0.55, 0.999999, hl);
        return TRUE;
    case UtilItemToolbarPressed:
        GradientFramed(dc, rect, hl, 0.35, 0.99, hl);
        return TRUE;
    case UtilItemToolbarSeparator:
        dc->Draw3dRect(rect, UtilColorDarken(face, 0.2), UtilColorLighten(face, 0.9));
        return TRUE;
    case UtilItemList:
        UtilGradientH(dc, rect, face, 0.1, 0.9);
        return TRUE;
    case UtilItemListHot:
        GradientFramed(dc, rect, hl, 0.85, 0.999999, hl);
        return TRUE;
    }
    return FALSE;
}
