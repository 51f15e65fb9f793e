// The header band of the view pages and the placement of their controls.
#include <gtest/gtest.h>

#include "classlib/Afx.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilDraw.h"
#include "views/PageHeader.h"

// Draws page headers on small canvases and reads single pixels back, then moves a real button on a
// page window and checks where it lands. The canvases start as RGB(1, 2, 3), so a pixel still of
// that colour counts as unpainted. Expected positions come from DluToPixels and expected colours
// from the system colours, so no fixed band height or theme colour is assumed.
TEST(PageHeader, ClassicBandWithItsLinesAndNothingWithoutATitle)
{
    const int bandBottom = DluToPixels(20, FALSE);
    const CRect page(0, 0, 300, 200);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    {
        TestCanvas canvas(300, 200, RGB(1, 2, 3));
        DrawPageHeader(canvas.dc(), page, "", FALSE);
        DrawPageHeader(canvas.dc(), page, nullptr, TRUE);
        EXPECT_EQ(canvas.At(150, 1), RGB(1, 2, 3));
        EXPECT_EQ(canvas.At(1, 150), RGB(1, 2, 3));
    }
    TestCanvas canvas(300, 200, RGB(1, 2, 3));
    DrawPageHeader(canvas.dc(), page, "Month", FALSE);
    EXPECT_EQ(canvas.At(299, 1), UtilColorDarken(face, 0.25));
    EXPECT_EQ(canvas.At(1, 199), UtilColorDarken(face, 0.15));
    EXPECT_EQ(canvas.At(290, bandBottom - 2), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(150, bandBottom + 1), UtilColorDarken(face, 0.15));
    EXPECT_EQ(canvas.At(150, bandBottom + 3), RGB(1, 2, 3));
}

TEST(PageHeader, ModernBandGrowsPalerToTheRight)
{
    TestCanvas canvas(300, 200, RGB(1, 2, 3));
    DrawPageHeader(canvas.dc(), CRect(0, 0, 300, 200), "Chart", TRUE);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(canvas.At(150, 0), highlight);
    EXPECT_EQ(canvas.At(0, 150), UtilColorLighten(highlight, 0.3));
    // Both samples lie on one row inside the band, so only their horizontal place differs when the
    // sums of red, green and blue are compared.
    const int y = DluToPixels(20, FALSE) - 2;
    const COLORREF left = canvas.At(10, y);
    const COLORREF right = canvas.At(290, y);
    EXPECT_GT(GetRValue(right) + GetGValue(right) + GetBValue(right),
              GetRValue(left) + GetGValue(left) + GetBValue(left));
}

TEST(PageHeader, PlacedControlsKeepTheirDistanceFromTheEdgesAndTheirSize)
{
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    HWND button = ::CreateWindowExA(0, "BUTTON", "Print", WS_CHILD, 5, 5, 60, 20, page.m_hWnd,
                                    reinterpret_cast<HMENU>(1026), nullptr, nullptr);
    const int x = DluToPixels(44, TRUE);
    // With TRUE, x counts back from the right edge, so the button has to follow when the page
    // widens from 400 to 650; its top stays 30 above the bottom.
    for (int width : {400, 650})
    {
        page.MoveWindow(0, 0, width, 300);
        CRect client;
        page.GetClientRect(&client);
        PlacePageControl(&page, 1026, x, 30, TRUE);
        CRect r;
        ::GetWindowRect(button, &r);
        page.ScreenToClient(&r);
        EXPECT_EQ(r.left, client.right - x);
        EXPECT_EQ(r.top, client.bottom - 30);
        EXPECT_EQ(r.Width(), 60);
        EXPECT_EQ(r.Height(), 20);
    }
    // With FALSE the same argument counts from the left edge, so 7 is the button's left itself.
    PlacePageControl(&page, 1026, 7, 40, FALSE);
    CRect r;
    ::GetWindowRect(button, &r);
    page.ScreenToClient(&r);
    EXPECT_EQ(r.left, 7);
    PlacePageControl(&page, 999, 7, 40, FALSE); // no such control: nothing
    page.DestroyWindow();
}
