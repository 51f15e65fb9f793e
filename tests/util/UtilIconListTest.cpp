/*
 * Checks the rules of a CUtilIconList and the pixels it draws. A list needs SetSize before Add,
 * and Add before Draw; the first tests try these calls in and out of order. The others draw icons
 * from the program's resources onto a canvas of known colour and read the pixels back. Normal
 * drawing is compared with what DrawIconEx makes of the same icon, greyed drawing with the formula
 * in ExpectedGreyed.
 */
#include <gtest/gtest.h>

#include "resource.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilDraw.h"
#include "util/UtilIconList.h"

namespace
{
// A pixel that still has this colour counts as not drawn on.
const COLORREF kCanvas = RGB(10, 200, 30);
const UINT kMissingIcon = 9999;

// The grey is a darkened button face, lightened by the pixel's brightness as a share of 765, which
// is 3 * 255. Pure red gives 255 / 765, a third, and white gives 1. Black, with a sum of 0, does
// not follow the scale but turns white.
COLORREF ExpectedGreyed(COLORREF pixel)
{
    const int sum = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
    if (sum == 0)
        return RGB(255, 255, 255);
    return UtilColorLighten(UtilColorDarken(GetSysColor(COLOR_BTNFACE), 0.5), sum / 765.0);
}
} // namespace

TEST(UtilIconListTest, SizeIsSetOnceAndOnlyWhileEmpty)
{
    CUtilIconList list;
    EXPECT_FALSE(list.Add(IDR_MAINFRAME)) << "no size yet";
    EXPECT_FALSE(list.SetSize(0));
    EXPECT_FALSE(list.SetSize(-16));
    EXPECT_EQ(0, list.GetSize());
    ASSERT_TRUE(list.SetSize(16));
    EXPECT_FALSE(list.SetSize(32)) << "size already set";
    ASSERT_TRUE(list.Add(IDR_MAINFRAME));
    // Even the size the list already has is refused.
    EXPECT_FALSE(list.SetSize(16));
    EXPECT_EQ(16, list.GetSize());

    // Clearing keeps the size, so a cleared list cannot take another.
    list.Clear();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(16, list.GetSize());
    EXPECT_FALSE(list.SetSize(32));
}

TEST(UtilIconListTest, AddAppendsLoadableIconsOnly)
{
    CUtilIconList list;
    ASSERT_TRUE(list.SetSize(16));
    EXPECT_TRUE(list.Add(IDR_MAINFRAME));
    EXPECT_FALSE(list.Add(kMissingIcon));
    EXPECT_TRUE(list.Add(IDI_TRAY_MENS));
    // The failed Add in between leaves no empty place, so two icons are counted.
    EXPECT_EQ(2, list.GetCount());
}

TEST(UtilIconListTest, DrawRefusesMissingContextsAndIndexes)
{
    CUtilIconList list;
    ASSERT_TRUE(list.SetSize(16));
    ASSERT_TRUE(list.Add(IDR_MAINFRAME));
    TestCanvas canvas(20, 20, kCanvas);
    // This object has no device context attached, a different case from the null pointer.
    CDC empty;
    EXPECT_FALSE(list.Draw(NULL, 0, TRUE, 0, 0));
    EXPECT_FALSE(list.Draw(&empty, 0, TRUE, 0, 0));
    // With one icon only index 0 is valid; these are its neighbours on both sides.
    for (int index : {-1, 1})
        EXPECT_FALSE(list.Draw(canvas.dc(), index, TRUE, 0, 0)) << index;
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(kCanvas, pixel);
}

TEST(UtilIconListTest, DrawsAtTheListSize)
{
    for (int size : {16, 32, 48})
    {
        CUtilIconList list;
        ASSERT_TRUE(list.SetSize(size));
        ASSERT_TRUE(list.Add(IDR_MAINFRAME));
        // The largest icon, 48 pixels drawn at 5,7, ends before x = 53 and y = 55 and so fits the
        // canvas. For size 16 the point read in the disc is 13,19.
        TestCanvas canvas(60, 60, kCanvas);
        ASSERT_TRUE(list.Draw(canvas.dc(), 0, TRUE, 5, 7));
        // The disc fills the middle of the square; nothing is drawn beyond it.
        EXPECT_NE(kCanvas, canvas.At(5 + size / 2, 7 + size / 2 + size / 4)) << size;
        // The rows just above and just below the icon's square must be untouched; for size 16
        // these are rows 6 and 23.
        for (int x = 0; x < 60; ++x)
        {
            EXPECT_EQ(kCanvas, canvas.At(x, 6)) << size;
            EXPECT_EQ(kCanvas, canvas.At(x, 7 + size)) << size;
        }
    }
}

TEST(UtilIconListTest, GreyingRecoloursEveryPixelButTheBackgroundAndKeepsWhiteWhite)
{
    CUtilIconList list;
    ASSERT_TRUE(list.SetSize(16));
    ASSERT_TRUE(list.Add(IDR_MAINFRAME));
    TestCanvas normal(24, 24, kCanvas), greyed(24, 24, kCanvas);
    ASSERT_TRUE(list.Draw(normal.dc(), 0, TRUE, 4, 4));
    ASSERT_TRUE(list.Draw(greyed.dc(), 0, FALSE, 4, 4));

    int white = 0, coloured = 0;
    for (int y = 0; y < 24; ++y)
    {
        for (int x = 0; x < 24; ++x)
        {
            const COLORREF pixel = normal.At(x, y);
            const bool inSquare = x >= 4 && x < 20 && y >= 4 && y < 20;
            // The condition covers both tests before the question mark: a pixel outside the
            // square, or one showing the canvas, stays as it is, and the rest are greyed.
            const COLORREF expected = !inSquare || pixel == kCanvas ? pixel : ExpectedGreyed(pixel);
            ASSERT_EQ(expected, greyed.At(x, y)) << x << "," << y;
            white += pixel == RGB(255, 255, 255);
            coloured += inSquare && pixel != kCanvas && pixel != RGB(255, 255, 255);
        }
    }
    // Without these two counts the comparison would also pass on an icon that drew nothing.
    EXPECT_GT(white, 0) << "the crescent is pure white and stays so";
    EXPECT_GT(coloured, 0);
}

TEST(UtilIconListTest, GreyingTurnsBlackWhite)
{
    CUtilIconList list;
    ASSERT_TRUE(list.SetSize(16));
    ASSERT_TRUE(list.Add(IDR_MAINFRAME));
    // The icon's corners are transparent: with a white top left pixel as the background, the black
    // canvas showing through the other corners differs from it and is recoloured.
    TestCanvas canvas(16, 16, RGB(0, 0, 0));
    canvas.dc()->SetPixel(0, 0, RGB(255, 255, 255));
    ASSERT_TRUE(list.Draw(canvas.dc(), 0, FALSE, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(15, 0));
}

TEST(UtilIconListTest, DrawsAsTheSystemDrawsTheIconOverAnyBackground)
{
    // Icons with 32-bit images are blended from their own pixels, the 16-colour ones drawn by the
    // system; either way the picture is the system's drawing of the icon.
    const struct
    {
        UINT id;
        int size;
    } cases[] = {{IDI_TB_SAVE, 16}, {IDI_TB_SAVE, 24}, {IDR_MAINFRAME, 48}, {IDI_DAY_MENS_VGA, 16}};
    for (const auto& c : cases)
    {
        for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0), kCanvas})
        {
            CUtilIconList list;
            ASSERT_TRUE(list.SetSize(c.size));
            ASSERT_TRUE(list.Add(c.id)) << c.id;
            // The icon is drawn at 2,2, which leaves a margin of two pixels all round, so drawing
            // past the square counts as a difference too.
            TestCanvas ours(c.size + 4, c.size + 4, background), system(c.size + 4, c.size + 4, background);
            ASSERT_TRUE(list.Draw(ours.dc(), 0, TRUE, 2, 2));
            // Loaded without LR_SHARED, the icon belongs to the test and has to be destroyed after
            // drawing.
            HICON icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id),
                                                         IMAGE_ICON, c.size, c.size, LR_CREATEDIBSECTION));
            ASSERT_NE(icon, nullptr);
            ::DrawIconEx(system.dc()->m_hDC, 2, 2, icon, c.size, c.size, 0, NULL, DI_NORMAL);
            ::DestroyIcon(icon);
            int differing = 0, drawn = 0;
            for (int y = 0; y < c.size + 4; ++y)
                for (int x = 0; x < c.size + 4; ++x)
                {
                    const COLORREF a = ours.At(x, y), b = system.At(x, y);
                    // Each colour part may be off by one, which leaves room for rounding when
                    // pixels are blended.
                    differing += abs(GetRValue(a) - GetRValue(b)) > 1 ||
                                 abs(GetGValue(a) - GetGValue(b)) > 1 || abs(GetBValue(a) - GetBValue(b)) > 1;
                    drawn += a != background;
                }
            EXPECT_EQ(0, differing) << c.id << " at " << c.size;
            // More than a quarter of the square must differ from the background, so more than 64
            // pixels at size 16; two blank canvases would otherwise match.
            EXPECT_GT(drawn, c.size * c.size / 4) << c.id << " at " << c.size;
        }
    }
}
