/*
 * Draws an owner-drawn button into off-screen canvases and checks the pixels, while a fake visual
 * style records which theme part was asked for and where. A test sets up the fake style,
 * constructs the button, loads an icon with SetIcon and then calls Draw, which hands DrawItem a
 * hand-filled item structure. The window made in SetUp lends only its handle, and the picture goes
 * to the canvas. Expected pictures come from known colours, from a second canvas drawn under
 * slightly different conditions, or from the icon painted directly.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include <vsstyle.h>

#include "res/resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilButtonThemed.h"
#include "util/UtilDraw.h"

namespace
{
// Fills a canvas before drawing. A pixel that still has this colour was left untouched, which is
// how the tests detect painting outside the item.
const COLORREF kCanvas = RGB(1, 2, 3);
const int kIconSize = 16;

// An owner-drawn button window for the theme to open its data for; each test makes its button object
// after choosing the visual style, which the object binds when it is constructed.
class ThemedButtonTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_window = ::CreateWindowExA(0, "Button", "", WS_POPUP | BS_OWNERDRAW, 0, 0, 75, 23, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        // A failure here is fatal, so the test body does not run with a null window.
        ASSERT_NE(nullptr, m_window);
    }

    void TearDown() override { ::DestroyWindow(m_window); }

    // Draws the button as an item of width x height at (left, top) of the canvas.
    void Draw(CUtilButtonThemed& button, TestCanvas& canvas, UINT state, int width = 75, int height = 23,
              int left = 0, int top = 0)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = m_window;
        item.hDC = canvas.dc()->m_hDC;
        // The right and bottom edges are exclusive: 75 x 23 at (10, 20) gives {10, 20, 85, 43}, so
        // the last pixel of the item is (84, 42).
        item.rcItem = {left, top, left + width, top + height};
        button.DrawItem(&item);
    }

    HWND m_window = nullptr;
};

// The smallest rectangle around the pixels where two pictures of the same size differ.
RECT Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width)
{
    // Starts inside out, so the first differing pixel sets all four edges. Equal pictures return
    // this inverted box, which matches none of the expected rectangles. Both vectors must have the
    // same length, because the loop checks only the size of the first.
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
        {
            // Pixels are stored row by row: with a width of 75, index 230 is x = 230 % 75 = 5 and
            // y = 230 / 75 = 3. The box then gets right 6 and bottom 4, one past the pixel, as a
            // RECT needs.
            const int x = static_cast<int>(i) % width;
            const int y = static_cast<int>(i) / width;
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
        }
    return box;
}

RECT IconSquare(int x, int y)
{
    return {x, y, x + kIconSize, y + kIconSize};
}

COLORREF DisabledIconColor()
{
    // Computed from the current system colour at each call, so the expectation follows the colour
    // scheme of the machine running the tests.
    return UtilColorDarken(GetSysColor(COLOR_BTNFACE), 0.25);
}
} // namespace

TEST_F(ThemedButtonTest, ThemedLookDrawsThePushButtonPartInTheStateOfTheItem)
{
    ScopedFakeVisualStyle style;
    CUtilButtonThemed button;
    // The rows fix the precedence: disabled or grayed beats selected and focus, selected beats
    // focus, and focus counts only when SetIcon was given the focus flag.
    const struct
    {
        UINT itemState;
        BOOL focusFlag;
        int partState;
    } cases[] = {
        {0, TRUE, PBS_NORMAL},
        {ODS_FOCUS, TRUE, PBS_DEFAULTED},
        {ODS_FOCUS, FALSE, PBS_NORMAL},
        {ODS_SELECTED | ODS_FOCUS, TRUE, PBS_PRESSED},
        {ODS_DISABLED | ODS_SELECTED, TRUE, PBS_DISABLED},
        {ODS_GRAYED | ODS_FOCUS, TRUE, PBS_DISABLED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.itemState << " focus flag " << c.focusFlag);
        ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, c.focusFlag));
        TestCanvas canvas(100, 50, kCanvas);
        // The style object lives across all rows, so the counter is cleared to let each row check
        // that its own draw closes the theme data once.
        style->closes = 0;
        Draw(button, canvas, c.itemState, 75, 23, 10, 20);
        EXPECT_EQ(m_window, style->openedFor);
        EXPECT_STREQ(L"BUTTON", style->classList);
        EXPECT_EQ(BP_PUSHBUTTON, style->drawnPart);
        EXPECT_EQ(c.partState, style->drawnState);
        EXPECT_EQ(1, style->closes);
        // Drawn into its own bitmap at (0, 0), then copied onto the item's place.
        const RECT own = {0, 0, 75, 23};
        EXPECT_TRUE(EqualRect(&own, &style->drawnRect));
        // The item covers x 10 to 84 and y 20 to 42. The first two probes lie inside near opposite
        // corners, the next two one column outside the left and right edges.
        EXPECT_EQ(kFakePartColor, canvas.At(11, 21));
        EXPECT_EQ(kFakePartColor, canvas.At(84, 42));
        EXPECT_EQ(kCanvas, canvas.At(9, 21));
        EXPECT_EQ(kCanvas, canvas.At(85, 42));
    }
}

TEST_F(ThemedButtonTest, FocusRectangleLiesAtMostThreePixelsInsideAndOnlyWithTheFocusFlag)
{
    ScopedFakeVisualStyle style;
    CUtilButtonThemed button;
    const struct
    {
        int width;
        int height;
        // The insets match the width divided by four, capped at three: 75 gives 3, 9 / 4 gives 2,
        // 6 / 4 gives 1 and 3 / 4 gives 0.
        int inset;
    } cases[] = {{75, 23, 3}, {9, 40, 2}, {6, 30, 1}, {3, 40, 0}}; // the icon leaves rows free
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TestCanvas plain(c.width, c.height, kCanvas);
        TestCanvas focused(c.width, c.height, kCanvas);
        // Both canvases are first drawn without the flag and must agree. That makes the focus
        // rectangle the only possible source of the differences measured after the flag is turned
        // on.
        ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, FALSE));
        Draw(button, plain, ODS_FOCUS, c.width, c.height);
        Draw(button, focused, ODS_FOCUS, c.width, c.height);
        EXPECT_EQ(plain.Pixels(), focused.Pixels()) << "no focus rectangle without the focus flag";

        ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, TRUE));
        Draw(button, focused, ODS_FOCUS, c.width, c.height);
        const RECT box = Differences(plain.Pixels(), focused.Pixels(), c.width);
        // For the 9 x 40 row this is {2, 2, 7, 38}: the same inset on all four sides, with
        // exclusive right and bottom edges.
        const RECT expected = {c.inset, c.inset, c.width - c.inset, c.height - c.inset};
        EXPECT_TRUE(EqualRect(&expected, &box))
            << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
}

TEST_F(ThemedButtonTest, IconSitsInTheMiddleAndMovesOnePixelWhenPressedInTheClassicLook)
{
    {
        // Themed: the icon's square at (29, 3), as the icon drawn there by itself.
        ScopedFakeVisualStyle style;
        CUtilButtonThemed button;
        ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, FALSE));
        TestCanvas themed(75, 23, kCanvas);
        Draw(button, themed, 0);
        // Filled with the fake part colour in advance, because the themed button paints that
        // colour behind its icon. The origin (29, 3) is the centred position: (75 - 16) / 2 = 29
        // and (23 - 16) / 2 = 3, both rounded down.
        TestCanvas reference(75, 23, kFakePartColor);
        HICON icon =
            static_cast<HICON>(::LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                            IMAGE_ICON, kIconSize, kIconSize, LR_VGACOLOR));
        // Loaded without LR_SHARED, so the test owns this icon and has to destroy it itself.
        ASSERT_NE(nullptr, icon);
        ::DrawIconEx(reference.dc()->m_hDC, 29, 3, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
        EXPECT_EQ(reference.Pixels(), themed.Pixels());
    }

    // Classic: pressed, the same picture one pixel further right and down.
    ScopedFakeVisualStyle style;
    // Has to be set before the button is constructed on the next line, or the button would bind
    // the themed look.
    style->themed = FALSE;
    CUtilButtonThemed button;
    ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, FALSE));
    TestCanvas up(75, 23, kCanvas);
    TestCanvas down(75, 23, kCanvas);
    Draw(button, up, 0);
    Draw(button, down, ODS_SELECTED);
    EXPECT_EQ(0, style->draws);
    EXPECT_EQ(up.Pixels(IconSquare(29, 3)), down.Pixels(IconSquare(30, 4)));
    // These two checks keep the equality above from passing on empty pictures: the icon square
    // must change when pressed, and it must hold more than plain button face.
    EXPECT_NE(up.Pixels(IconSquare(29, 3)), down.Pixels(IconSquare(29, 3)));
    EXPECT_NE(up.Pixels(IconSquare(29, 3)),
              std::vector<COLORREF>(kIconSize * kIconSize, GetSysColor(COLOR_BTNFACE)));
}

TEST_F(ThemedButtonTest, DisabledIconIsASilhouetteInEitherLook)
{
    for (BOOL themed : {TRUE, FALSE})
    {
        SCOPED_TRACE(themed ? "themed" : "classic");
        ScopedFakeVisualStyle style;
        style->themed = themed;
        CUtilButtonThemed button;
        ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, FALSE));
        TestCanvas canvas(75, 23, kCanvas);
        Draw(button, canvas, ODS_DISABLED);

        // The silhouette has one colour in both looks, but what shows around it depends on the
        // look.
        const COLORREF background = themed ? kFakePartColor : GetSysColor(COLOR_BTNFACE);
        int silhouette = 0;
        for (COLORREF pixel : canvas.Pixels(IconSquare(29, 3)))
        {
            EXPECT_TRUE(pixel == background || pixel == DisabledIconColor()) << std::hex << pixel;
            silhouette += pixel == DisabledIconColor();
        }
        // Without a minimum count, a button that drew no icon would pass the loop above with
        // background pixels alone.
        EXPECT_GT(silhouette, 20);
    }
}

TEST_F(ThemedButtonTest, ButtonWithoutALoadableIconDrawsNothing)
{
    ScopedFakeVisualStyle style;
    CUtilButtonThemed button;
    TestCanvas canvas(75, 23, kCanvas);
    // SetIcon has not been called yet, so the button has no icon at all.
    Draw(button, canvas, 0);
    EXPECT_EQ(0, style->draws);

    ASSERT_TRUE(button.SetIcon(IDR_MAINFRAME, TRUE));
    EXPECT_FALSE(button.SetIcon(9999, TRUE)); // the old icon is gone as well
    Draw(button, canvas, ODS_FOCUS);
    EXPECT_EQ(0, style->draws);
    // One canvas served both draws, so this covers the button without an icon and the one whose
    // icon failed to load.
    EXPECT_EQ(std::vector<COLORREF>(75 * 23, kCanvas), canvas.Pixels());
}
