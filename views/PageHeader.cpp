/*
 * Paints the band at the top of a page and positions a page's controls. The header routine fills
 * the band first, by the gradient routine in the modern style or in plain white otherwise, then
 * adds the coloured edges and finally the title. Placement is separate and works from the page's
 * current client rectangle, so it has to be repeated after the page changes size.
 */
#include "views/PageHeader.h"

#include "classlib/Gdi.h"
#include "classlib/Wnd.h"
#include "util/UtilAnimate.h"
#include "util/UtilDraw.h"
#include "util/UtilUxTheme.h"

void DrawHeaderGradient(CDC* dc, LPCRECT rect)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr || rect == nullptr)
        return;
    CUtilUxTheme theme;
    const COLORREF base = UtilColorLighten(theme.GetButtonColor(1), 0.4);
    CRect r = *rect;
    const int n = r.Width();
    if (n <= 0)
        return;
    double f = 0.3;
    // FrameRect draws only a one-pixel outline, and the next pass, starting one column further
    // right, covers all of it but the left column. With 300 columns f grows by 0.002 a pass, from
    // 0.3 to just under 0.9.
    for (int i = 0; i < n; ++i, f += 0.6 / n, ++r.left)
    {
        CBrush brush(UtilColorLighten(base, f));
        dc->FrameRect(r, &brush);
    }
}

void DrawPageHeader(CDC* dc, LPCRECT rect, LPCSTR title, BOOL modern)
{
    if (dc == nullptr || rect == nullptr || title == nullptr || *title == '\0')
        return;
    const CRect r = *rect;
    const int bandBottom = DluToPixels(20, FALSE);
    const CRect band(r.left, r.top, r.right, bandBottom);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF top, side, line;
    if (modern)
    {
        DrawHeaderGradient(dc, band);
        top = highlight;
        side = line = UtilColorLighten(highlight, 0.3);
    }
    else
    {
        dc->FillSolidRect(band, RGB(255, 255, 255));
        top = UtilColorDarken(face, 0.25);
        side = line = UtilColorDarken(face, 0.15);
    }
    // The top and left edges overlap the band, so they have to be painted after it.
    dc->FillSolidRect(r.left, r.top, r.Width(), r.top + 2, top);
    dc->FillSolidRect(r.left, r.top + 2, r.left + 2, r.Height(), side);
    dc->FillSolidRect(CRect(r.left, bandBottom, r.right, bandBottom + 2), line);

    LOGFONTA logFont{};
    UtilGetCaptionLogFont(&logFont);
    CFont font;
    font.CreateFontIndirect(&logFont);
    // Declared after font and therefore destroyed before it: a GDI font must not be deleted while
    // a DC still has it selected.
    CScopedSelect select(*dc, font);
    const COLORREF oldColor = dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    // Lets the band show between the letters.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect text(r.left + DluToPixels(10, TRUE), r.top + DluToPixels(1, FALSE), r.right, bandBottom);
    dc->DrawText(title, -1, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void PlacePageControl(CWnd* page, UINT control, int x, int y, BOOL fromRight)
{
    if (page == nullptr || !::IsWindow(page->GetSafeHwnd()))
        return;
    HWND item = ::GetDlgItem(page->GetSafeHwnd(), control);
    if (item == nullptr)
        return;
    CRect client;
    page->GetClientRect(&client);
    // In a client area 400 wide and 300 high, x = 90 from the right and y = 30 give the corner
    // (310, 270).
    const int left = fromRight ? client.right - x : x;
    ::SetWindowPos(item, nullptr, left, client.bottom - y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(item, nullptr, TRUE);
}
