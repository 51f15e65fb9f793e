/*
 * Checks the colours taken from the Windows visual style and the item backgrounds painted with
 * them. Each test first sets up a ScopedFakeVisualStyle, whose switches decide whether a style is
 * active and whether its queries succeed, and whose counters and last arguments show what was
 * asked. The painter tests describe the expected look as recipes, draw each on a small canvas and
 * compare pixels. Together they fix the fallback path: accent colours if the style gives them,
 * system colours if it does not.
 */
#include <gtest/gtest.h>

#include "classlib/Wnd.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilDraw.h"
#include "util/UtilItemPainter.h"
#include "util/UtilUxTheme.h"

#include <vsstyle.h>
#include <vssym32.h>

namespace
{
// The colour of an untouched canvas. Finding it after drawing means that nothing was painted
// there.
const COLORREF kCanvas = RGB(1, 2, 3);

// Asked from the system at each call, because the colour depends on the settings of the machine
// that runs the tests.
COLORREF Highlight()
{
    return GetSysColor(COLOR_HIGHLIGHT);
}
COLORREF Face()
{
    return GetSysColor(COLOR_BTNFACE);
}

} // namespace

TEST(UtilUxThemeTest, UnthemedStyleGivesSystemColours)
{
    for (BOOL withFunctions : {TRUE, FALSE})
    {
        ScopedFakeVisualStyle style(withFunctions);
        style->themed = FALSE;
        CUtilUxTheme theme;
        EXPECT_FALSE(theme.IsThemed());
        // Index 0 stands for the highlight colour and 1 for the button face. Any other index gives
        // 0, below the range as well as above it.
        EXPECT_EQ(Highlight(), theme.GetButtonColor(0));
        EXPECT_EQ(Face(), theme.GetButtonColor(1));
        EXPECT_EQ(0u, theme.GetButtonColor(2));
        EXPECT_EQ(0u, theme.GetButtonColor(-1));
    }
}

TEST(UtilUxThemeTest, ThemedStyleGivesAccentColoursOfPushButtonStates)
{
    ScopedFakeVisualStyle style;
    CUtilUxTheme theme;
    // Stops the test here, since the queries checked below are made only for an active style.
    ASSERT_TRUE(theme.IsThemed());

    const struct
    {
        int which;
        int state;
        COLORREF color;
    } cases[] = {{0, PBS_HOT, kFakeAccent0}, {1, PBS_DEFAULTED, kFakeAccent1}};
    for (const auto& c : cases)
    {
        // Set back to zero so that each colour is counted alone. A colour still kept from earlier
        // would leave the count at 0 and fail the check for 1.
        style->closes = 0;
        EXPECT_EQ(c.color, theme.GetButtonColor(c.which)) << c.which;
        EXPECT_EQ(GetDesktopWindow(), style->openedFor);
        EXPECT_STREQ(L"BUTTON", style->classList);
        EXPECT_EQ(BP_PUSHBUTTON, style->part);
        EXPECT_EQ(c.state, style->state);
        EXPECT_EQ(TMT_ACCENTCOLORHINT, style->property);
        EXPECT_EQ(1, style->closes) << "theme data closed after every query";
    }
    EXPECT_EQ(0u, theme.GetButtonColor(2));
}

TEST(UtilUxThemeTest, AccentColoursAreAskedOnceForEveryObjectUntilTheStyleChanges)
{
    ScopedFakeVisualStyle style;
    const CUtilUxTheme first, second;
    EXPECT_EQ(kFakeAccent0, first.GetButtonColor(0));
    EXPECT_EQ(kFakeAccent1, first.GetButtonColor(1));
    // One close per query makes this the number of times the style was asked: once for each of the
    // two colours.
    EXPECT_EQ(2, style->closes);
    EXPECT_EQ(kFakeAccent0, second.GetButtonColor(0));
    EXPECT_EQ(kFakeAccent1, second.GetButtonColor(1));
    EXPECT_EQ(2, style->closes) << "the kept colours, not the style again";

    // A new style may answer otherwise: after the change it is asked again.
    style->answers = FALSE;
    // The style would now refuse, yet the kept colour still comes back, because nothing has
    // announced a change.
    EXPECT_EQ(kFakeAccent0, second.GetButtonColor(0));
    UtilUxThemeChanged();
    // The refused query falls back to the system colour, and so does the other index through the
    // other object, which shows that the announcement reaches both.
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), second.GetButtonColor(0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), first.GetButtonColor(1));
    // Two more queries, both refused: the theme data is closed after a failure as well.
    EXPECT_EQ(4, style->closes);
    // Unthemed, the system colours show at once.
    style->answers = TRUE;
    style->themed = FALSE;
    UtilUxThemeChanged();
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), first.GetButtonColor(0));
}

TEST(UtilUxThemeTest, GetThemeColorRefusesMissingWindowsAndClassLists)
{
    ScopedFakeVisualStyle style;
    CUtilUxTheme theme;
    CWnd* desktop = CWnd::GetDesktopWindow();
    // The complete call works, so each zero below comes from the one argument that differs.
    EXPECT_EQ(kFakeAccent0,
              theme.GetThemeColor(desktop, "BUTTON", BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT));
    EXPECT_EQ(0u, theme.GetThemeColor(NULL, "BUTTON", BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT));
    EXPECT_EQ(0u, theme.GetThemeColor(desktop, "", BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT));
    EXPECT_EQ(0u, theme.GetThemeColor(desktop, NULL, BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT));
    // The pointer is not null, but its handle value is meant to name no window, so a check of the
    // pointer alone would not be enough.
    CWnd* notAWindow = CWnd::FromHandle(reinterpret_cast<HWND>(0x7FFF0));
    EXPECT_EQ(0u, theme.GetThemeColor(notAWindow, "BUTTON", BP_PUSHBUTTON, PBS_HOT, TMT_ACCENTCOLORHINT));
}

TEST(UtilUxThemeTest, FailedQueryGivesZeroButSystemAccentColours)
{
    // The first round lets opening the theme data fail, the second lets it open but refuses the
    // colour. Both must end in the same answers.
    for (int failure = 0; failure < 2; ++failure)
    {
        ScopedFakeVisualStyle style;
        (failure == 0 ? style->opens : style->answers) = FALSE;
        CUtilUxTheme theme;
        ASSERT_TRUE(theme.IsThemed());
        // The plain query reports failure as 0, which is also the value of black. GetButtonColor
        // must therefore replace it with a system colour and not pass it on.
        EXPECT_EQ(0u, theme.GetThemeColor(CWnd::GetDesktopWindow(), "BUTTON", BP_PUSHBUTTON, PBS_HOT,
                                          TMT_ACCENTCOLORHINT));
        EXPECT_EQ(Highlight(), theme.GetButtonColor(0)) << failure;
        EXPECT_EQ(Face(), theme.GetButtonColor(1)) << failure;
    }
}

namespace
{
enum class Shape
{
    Fill,
    GradientV,
    GradientH,
    Frame3d
};

// What a recipe paints: a shape in a colour from one fraction to another, an optional frame.
struct Recipe
{
    // The number handed to Draw, which chooses what is painted.
    int kind;
    Shape shape;
    COLORREF color;
    // Amounts for UtilColorAdjust at the two ends of a gradient. Solid fills and 3-D frames leave
    // them at 0, and the check does not read them.
    double from, to;
    COLORREF frame;  // CLR_NONE: no frame
    COLORREF frame2; // the bottom and right colour of a 3-D frame
};

const int kWidth = 30;
const int kHeight = 10;

// Compares the canvas with the recipe. Gradients are sampled at their ends with a tolerance, since
// blending rounds the colour parts; solid areas and frames must match exactly.
void ExpectRecipe(const Recipe& r, const TestCanvas& canvas, const char* look)
{
    SCOPED_TRACE(testing::Message() << look << " kind " << r.kind);
    const int w = kWidth, h = kHeight;
    switch (r.shape)
    {
    case Shape::Fill:
    {
        // A frame covers the outermost pixel on each side, so the inside starts one pixel further
        // in.
        const int inset = r.frame == CLR_NONE ? 0 : 1;
        // ASSERT leaves at the first wrong pixel, which keeps one wrong fill from reporting
        // hundreds of failures.
        for (COLORREF pixel : canvas.Pixels(RECT{inset, inset, w - inset, h - inset}))
            ASSERT_EQ(r.color, pixel);
        break;
    }
    case Shape::GradientV:
    {
        // The height is divided into h steps, so the top row stops one step short of "to". From
        // 0.75 to 0.99 over 10 rows the step is 0.024; with a frame the samples lie one row
        // inside, at 0.75 + 0.024 = 0.774 below and 0.75 + 8 * 0.024 = 0.942 above.
        const double step = (r.to - r.from) / h;
        const int inset = r.frame == CLR_NONE ? 0 : 1;
        // Bottom row gets from, each row above adds one step.
        EXPECT_TRUE(
            NearColor(UtilColorAdjust(r.color, r.from + inset * step), canvas.At(w / 2, h - 1 - inset)));
        EXPECT_TRUE(
            NearColor(UtilColorAdjust(r.color, r.from + (h - 1 - inset) * step), canvas.At(w / 2, inset)));
        break;
    }
    case Shape::GradientH:
    {
        // Runs from left to right in the same way. From 0.9 to 0 over 30 columns the step is
        // -0.03, so the last column has 0.9 - 29 * 0.03 = 0.03.
        const double step = (r.to - r.from) / w;
        EXPECT_TRUE(NearColor(UtilColorAdjust(r.color, r.from), canvas.At(0, h / 2)));
        EXPECT_TRUE(NearColor(UtilColorAdjust(r.color, r.from + (w - 1) * step), canvas.At(w - 1, h / 2)));
        break;
    }
    // The top and left sides have one colour, the bottom and right sides the other. The return
    // skips the common frame check below, which expects a single colour on all sides.
    case Shape::Frame3d:
        EXPECT_EQ(r.frame, canvas.At(w / 2, 0));
        EXPECT_EQ(r.frame, canvas.At(0, h / 2));
        EXPECT_EQ(r.frame2, canvas.At(w / 2, h - 1));
        EXPECT_EQ(r.frame2, canvas.At(w - 1, h / 2));
        EXPECT_EQ(kCanvas, canvas.At(w / 2, h / 2)) << "the inside stays";
        return;
    }
    if (r.frame != CLR_NONE)
    {
        for (const POINT& p : {POINT{0, 0}, POINT{w - 1, h - 1}, POINT{0, h / 2}, POINT{w / 2, h - 1}})
            EXPECT_EQ(r.frame, canvas.At(p.x, p.y)) << p.x << "," << p.y;
    }
}

void DrawAndExpect(const CUtilItemPainter& painter, BOOL modern, const Recipe& r, const char* look)
{
    // A new canvas for each drawing, so paint from the recipe before cannot make this one pass.
    TestCanvas canvas(kWidth, kHeight, kCanvas);
    const RECT rect = {0, 0, kWidth, kHeight};
    // A failed ASSERT leaves only this helper; the loops in the tests go on with the next recipe.
    ASSERT_TRUE(painter.Draw(canvas.dc(), &rect, r.kind, modern)) << look << " kind " << r.kind;
    ExpectRecipe(r, canvas, look);
}
} // namespace

TEST(UtilItemPainterTest, ClassicRecipesUseSystemColours)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    CUtilItemPainter painter;
    const COLORREF hl = Highlight(), face = Face(), menu = GetSysColor(COLOR_MENU);
    const COLORREF none = CLR_NONE;
    // Kind 5 is left out because Draw refuses it. The colours are worked out with the same helper
    // functions for lightening and darkening, so the recipes hold under any system colour scheme.
    const Recipe recipes[] = {
        {0, Shape::Fill, menu, 0, 0, none, none},
        {1, Shape::GradientV, hl, 0.75, 0.99, hl, none},
        {2, Shape::Fill, UtilColorLighten(hl, 0.85), 0, 0, hl, none},
        {3, Shape::Fill, UtilColorLighten(hl, 0.5), 0, 0, hl, none},
        {4, Shape::GradientH, face, 0.9, 0, none, none},
        {6, Shape::Fill, face, 0, 0, none, none},
        {7, Shape::Fill, UtilColorDarken(UtilColorLighten(face, 0.16), 0.18), 0, 0, none, none},
        {8, Shape::GradientV, face, -0.1, 0.7, none, none},
        {9, Shape::GradientV, hl, 0.55, 0.999999, hl, none},
        {10, Shape::GradientV, hl, 0.35, 0.99, hl, none},
        {11, Shape::Frame3d, 0, 0, 0, UtilColorDarken(face, 0.2), UtilColorLighten(face, 0.9)},
        {12, Shape::GradientH, face, 0.1, 0.9, none, none},
        {13, Shape::GradientV, hl, 0.85, 0.999999, hl, none},
        {14, Shape::GradientV, hl, 0.75, 0.99, hl, none},
    };
    for (const Recipe& r : recipes)
    {
        // Asking for the modern look without visual styles draws the classic one.
        DrawAndExpect(painter, FALSE, r, "classic");
        DrawAndExpect(painter, TRUE, r, "modern asked, unthemed");
    }
    EXPECT_EQ(face, painter.GetFaceColor(TRUE));
    EXPECT_EQ(face, painter.GetFaceColor(FALSE));
}

TEST(UtilItemPainterTest, ModernRecipesUseAccentColours)
{
    ScopedFakeVisualStyle style;
    CUtilItemPainter painter;
    // The fills of most kinds start from the accents, a for the highlight and b for the face. The
    // frames, and the solid fill of kind 7, still come from the system highlight.
    const COLORREF a = kFakeAccent0, b = kFakeAccent1, hl = Highlight();
    const COLORREF none = CLR_NONE;
    const Recipe recipes[] = {
        {0, Shape::Fill, GetSysColor(COLOR_MENU), 0, 0, none, none},
        {1, Shape::GradientV, a, 0.2, 0.9, UtilColorDarken(hl, 0.4), none},
        {2, Shape::GradientV, a, 0.5, 0.9, UtilColorDarken(hl, 0.2), none},
        {3, Shape::GradientV, a, 0.0001, 0.6, UtilColorDarken(hl, 0.2), none},
        {4, Shape::GradientH, b, 0.7, -0.1, none, none},
        {6, Shape::Fill, UtilColorLighten(b, 0.2), 0, 0, none, none},
        {7, Shape::Fill, hl, 0, 0, none, none},
        {8, Shape::GradientV, b, -0.1, 0.7, none, none},
        {9, Shape::GradientV, a, 0.2, 0.9, UtilColorDarken(hl, 0.4), none},
        {10, Shape::GradientV, a, 0.0001, 0.8, UtilColorDarken(hl, 0.4), none},
        {11, Shape::Frame3d, 0, 0, 0, UtilColorLighten(hl, 0.3), UtilColorLighten(hl, 0.9)},
        {12, Shape::GradientH, b, 0.1, 0.9, none, none},
        {13, Shape::GradientV, a, 0.3, 0.9, UtilColorDarken(hl, 0.4), none},
        {14, Shape::GradientV, a, 0.0001, 0.6, UtilColorDarken(hl, 0.4), none},
    };
    for (const Recipe& r : recipes)
        DrawAndExpect(painter, TRUE, r, "modern");
    EXPECT_EQ(UtilColorLighten(b, 0.2), painter.GetFaceColor(TRUE));
    // The style is active here, yet asking for the classic look gives the plain system face.
    EXPECT_EQ(Face(), painter.GetFaceColor(FALSE));
}

TEST(UtilItemPainterTest, ToolbarFaceRunsFromDarkerBottomToLighterTop)
{
    ScopedFakeVisualStyle style;
    CUtilItemPainter painter;
    for (BOOL modern : {FALSE, TRUE})
    {
        TestCanvas canvas(kWidth, kHeight, kCanvas);
        const RECT rect = {0, 0, kWidth, kHeight};
        ASSERT_TRUE(painter.Draw(canvas.dc(), &rect, UtilItemToolbarFace, modern));
        // The look asked for decides the base colour: the second accent or the system's button
        // face.
        const COLORREF color = modern ? kFakeAccent1 : Face();
        // The bottom row has the start of the gradient with no step added, so it can be compared
        // exactly.
        EXPECT_EQ(UtilColorDarken(color, 0.1), canvas.At(3, kHeight - 1));
        // The top row lies 9 steps above the bottom one. With the ends -0.1 and 0.7 over 10 rows a
        // step is 0.08, and -0.1 + 9 * 0.08 = 0.62.
        EXPECT_TRUE(NearColor(UtilColorLighten(color, 0.62), canvas.At(3, 0)));
    }
}

TEST(UtilItemPainterTest, FailedColourQueryPaintsModernLookInSystemColoursNotBlack)
{
    ScopedFakeVisualStyle style;
    // The style stays active and only its colour queries fail, so the modern recipes are still the
    // ones to be drawn.
    style->answers = FALSE;
    CUtilItemPainter painter;
    const COLORREF hl = Highlight(), face = Face();
    const COLORREF none = CLR_NONE;
    // The same shapes and fractions as in the modern test, with the button face in place of the
    // second accent and the highlight in place of the first.
    const Recipe recipes[] = {
        {6, Shape::Fill, UtilColorLighten(face, 0.2), 0, 0, none, none},
        {8, Shape::GradientV, face, -0.1, 0.7, none, none},
        {14, Shape::GradientV, hl, 0.0001, 0.6, UtilColorDarken(hl, 0.4), none},
    };
    for (const Recipe& r : recipes)
        DrawAndExpect(painter, TRUE, r, "modern, failed query");
    EXPECT_EQ(UtilColorLighten(face, 0.2), painter.GetFaceColor(TRUE));
}

TEST(UtilItemPainterTest, RefusesUnknownKindsAndMissingArguments)
{
    ScopedFakeVisualStyle style;
    CUtilItemPainter painter;
    TestCanvas canvas(kWidth, kHeight, kCanvas);
    const RECT rect = {0, 0, kWidth, kHeight};
    for (BOOL modern : {FALSE, TRUE})
    {
        // One number below the range, the gap inside it and the first one past the last kind, 14.
        for (int kind : {-1, 5, 15})
            EXPECT_FALSE(painter.Draw(canvas.dc(), &rect, kind, modern)) << kind;
        EXPECT_FALSE(painter.Draw(canvas.dc(), NULL, UtilItemList, modern));
        EXPECT_FALSE(painter.Draw(NULL, &rect, UtilItemList, modern));
        // A CDC object with no device context attached: the pointer is valid, but there is nothing
        // to draw on.
        CDC empty;
        EXPECT_FALSE(painter.Draw(&empty, &rect, UtilItemList, modern));
    }
    // A refusal must come before any painting, so the canvas shared by the calls above still has
    // its first colour everywhere.
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(kCanvas, pixel);
}
