/*
 * Paints parts of the month view onto small canvases of one known colour and compares single
 * pixels or whole areas with the colours of a test theme. The fixture writes that theme and the
 * settings first; a test then adds its own values, calls Load on a painter and draws, so changes
 * have to come before Load. Pixels still in the canvas colour prove that nothing was drawn there.
 * The font height test at the end needs no canvas and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "dialogs/DialogsContext.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "views/MonthPainters.h"

namespace
{
// Differs from the theme colours below and from the pure black of the today frame, so an untouched
// pixel can't be mistaken for a drawn one.
const COLORREF kCanvas = RGB(1, 2, 3);
const COLORREF kBackBack = RGB(250, 245, 240);
const COLORREF kWhite = RGB(255, 255, 255);

// Fill and border colours of the seven kinds of day in the test theme.
struct KindColours
{
    // Also the base for the kind's other theme items, which SetUp reaches as back + 1 and back +
    // 2.
    ThemeItem back;
    COLORREF fill;
    COLORREF border;
};
const KindColours kAct = {ActBack, RGB(240, 240, 200), RGB(100, 100, 60)};
const KindColours kInact = {InactBack, RGB(210, 210, 210), RGB(90, 90, 90)};
const KindColours kCycle = {CycleBack, RGB(200, 240, 240), RGB(20, 120, 120)};
const KindColours kBefore = {BeforeBack, RGB(160, 200, 250), RGB(40, 60, 200)};
const KindColours kCrit = {CritBack, RGB(240, 80, 80), RGB(150, 20, 20)};
const KindColours kOvul = {OvulBack, RGB(60, 200, 60), RGB(10, 100, 10)};
const KindColours kSafe = {SafeBack, RGB(250, 230, 120), RGB(180, 150, 20)};
const COLORREF kSafeText = RGB(255, 0, 255);

// The day cell of most tests, on an 80 x 60 canvas; fill is probed away from the centred number.
const RECT kCell = {10, 10, 70, 50};
// The fill probe is 4 pixels in from the cell's left and top edges. The border probe below is on
// the left edge, halfway between top 10 and bottom 50, away from the corners.
const POINT kFillProbe = {14, 14};
const POINT kBorderProbe = {10, 30};

// Takes an int because adding an offset to a ThemeItem gives an int, which C++ doesn't turn back
// into the enum by itself.
void SetThemeInt(int item, int value)
{
    GetThemeStore()->SetInt(static_cast<ThemeItem>(item), value);
}

// A preset of its own with a distinct colour for every kind of day and square boxes everywhere.
class MonthPaintersTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Opened before the first SetInt, so that the values below belong to this preset, whose
        // file TearDown deletes.
        ASSERT_TRUE(GetThemeStore()->Open("PainterTest"));
        SetThemeInt(BackBack, kBackBack);
        for (const KindColours& kind : {kAct, kInact, kCycle, kBefore, kCrit, kOvul, kSafe})
        {
            SetThemeInt(kind.back, kind.fill);
            SetThemeInt(kind.back + 1, kind.border); // Border follows Back
            SetThemeInt(kind.back + 2, 0);           // Round
        }
        // A colour that no fill or border here uses, so a number drawn as Safe text can be told
        // from the box around it.
        SetThemeInt(SafeColor, kSafeText);
        // Known starting values for the look and the first weekday; tests that need others write
        // them before their own Load.
        WriteSettingInt(SettingId::InterfaceModern, 0);
        WriteSettingInt(SettingId::FirstSun, 0);
    }

    // GoogleTest runs this after a failed ASSERT as well, so a test that stops early still leaves
    // no preset file, settings or fixed time to the next one.
    void TearDown() override
    {
        CString path;
        if (GetThemeStore()->GetFilePath(path))
            DeleteFileA(path);
        testenv::ClearSettings();
        UtilSetTestNow(NULL);
    }
};

// Sets neither visible nor today, so both keep the defaults of MonthDayCell; a test that needs
// another value changes the returned copy. The fraction matters for the kinds that can be paled,
// Crit and Ovul.
MonthDayCell MakeCell(DWORD flags, double fraction = 0)
{
    MonthDayCell cell;
    cell.date = COleDateTime(2024, 3, 15, 0, 0, 0);
    cell.flags = flags;
    cell.fraction = fraction;
    cell.rect = kCell;
    return cell;
}

// At 0 the theme colour is expected unchanged, so the lightening function is left out of the
// comparison.
COLORREF Paled(COLORREF color, double fraction)
{
    return fraction > 0 ? UtilColorLighten(color, fraction) : color;
}
} // namespace

TEST_F(MonthPaintersTest, DayKindFollowsPriorityAndFertileDaysAreNeverSafe)
{
    using namespace DayFlag;
    // The rows fix this order: Ovul wins over Crit, Crit over Safe, Safe over Before, and Before
    // over Cycle. Inact wins over Cycle but gives way to Crit and Ovul. With all of Act, Cycle,
    // Before, Crit, Ovul and Safe set and a fraction of 0.38, the box is therefore Ovul, lightened
    // by 0.38.
    const struct
    {
        DWORD flags;
        double fraction;
        const KindColours& kind;
        // FALSE means that the fraction must have no effect: the Safe row with 0.5 still expects
        // the plain Safe fill.
        BOOL paled;
    } cases[] = {
        {Act, 0, kAct, FALSE},
        {Inact, 0, kInact, FALSE},
        {Act | Cycle, 0, kCycle, FALSE},
        {Inact | Cycle, 0, kInact, FALSE}, // a neighbouring-month day of the cycle keeps the Inact look
        {Act | Cycle | Before, 0, kBefore, FALSE},
        {Act | Crit, 0.01, kCrit, TRUE},
        {Act | Crit, 0.41, kCrit, TRUE},
        {Inact | Crit, 0.21, kCrit, TRUE}, // a neighbouring-month Crit day shows the Crit box
        {Act | Ovul, 0, kOvul, TRUE},
        {Act | Ovul, 0.38, kOvul, TRUE},
        {Act | Ovul, 0.5, kOvul, TRUE},
        {Act | Crit | Ovul, 0.2, kOvul, TRUE},
        {Inact | Cycle | Ovul, 0.38, kOvul, TRUE},
        {Act | Safe, 0, kSafe, FALSE},
        {Act | Cycle | Safe, 0.5, kSafe, FALSE}, // a fraction never pales a Safe day
        {Act | Before | Safe, 0, kSafe, FALSE},
        // Never relatively safe on a fertile or menstruation day, whatever the bits.
        {Act | Ovul | Safe, 0, kOvul, TRUE},
        {Act | Ovul | Safe, 0.5, kOvul, TRUE},
        {Act | Crit | Safe, 0.21, kCrit, TRUE},
        {Act | Crit | Ovul | Safe, 0, kOvul, TRUE},
        {Inact | Cycle | Crit | Safe, 0.01, kCrit, TRUE},
        {Act | Cycle | Before | Crit | Ovul | Safe, 0.38, kOvul, TRUE},
    };
    CMonthDrawDays days;
    ASSERT_TRUE(days.Load(TRUE, FALSE));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << " fraction " << c.fraction);
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawDayBack(canvas.dc(), &kCell, c.flags, c.fraction, FALSE);
        const double fraction = c.paled ? c.fraction : 0;
        EXPECT_EQ(Paled(c.kind.fill, fraction), canvas.At(kFillProbe.x, kFillProbe.y));
        EXPECT_EQ(Paled(c.kind.border, fraction), canvas.At(kBorderProbe.x, kBorderProbe.y));
        // The right and bottom of a RECT are exclusive, so (70, 50) is the first pixel diagonally
        // past the cell.
        EXPECT_EQ(kCanvas, canvas.At(kCell.right, kCell.bottom)) << "nothing outside the cell";

        // Nothing of the cell, its number included, shows a Safe colour on a fertile or menstruation day.
        days.DrawDay(canvas.dc(), MakeCell(c.flags, c.fraction), FALSE);
        // The full cell was drawn over the box just probed, and now its whole area of 60 x 40
        // pixels is searched. ASSERT stops at the first wrong pixel instead of reporting up to
        // 2400 of them.
        if (c.flags & (Ovul | Crit))
        {
            for (COLORREF pixel : canvas.Pixels(kCell))
            {
                ASSERT_NE(kSafe.fill, pixel);
                ASSERT_NE(kSafeText, pixel);
            }
        }
    }
}

// A rounded box leaves its corner pixel uncovered, so the pixel at (10, 10) shows what was put
// beneath: BackBack for an Act day, the Inact fill for an Inact day, even when Cycle is set too.
TEST_F(MonthPaintersTest, RoundedBoxKeepsTheCornerColourOfItsMonth)
{
    // Overrides the square boxes of SetUp for one kind, and has to come before Load.
    SetThemeInt(OvulRound, 1);
    CMonthDrawDays days;
    days.Load(TRUE, FALSE);
    const struct
    {
        DWORD flags;
        COLORREF corner;
    } cases[] = {
        {DayFlag::Act | DayFlag::Ovul, kBackBack},
        {DayFlag::Inact | DayFlag::Ovul, kInact.fill},
        {DayFlag::Inact | DayFlag::Cycle | DayFlag::Ovul, kInact.fill},
    };
    for (const auto& c : cases)
    {
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawDayBack(canvas.dc(), &kCell, c.flags, 0, FALSE);
        EXPECT_EQ(c.corner, canvas.At(kCell.left, kCell.top)) << std::hex << c.flags;
        // Four pixels in at mid height, clear of the curve and the border, the box must still have
        // the Ovul fill.
        EXPECT_EQ(kOvul.fill, canvas.At(kCell.left + 4, 30));
    }
}

TEST_F(MonthPaintersTest, HiddenEmptyOrUnmarkedCellsDrawNothing)
{
    CMonthDrawDays days;
    days.Load(TRUE, FALSE);
    // Given Crit, which would otherwise show even on a neighbouring month's day, so that visible
    // alone has to stop the drawing.
    MonthDayCell hidden = MakeCell(DayFlag::Inact | DayFlag::Crit);
    hidden.visible = 0;
    MonthDayCell invalid = MakeCell(DayFlag::Act);
    invalid.date.SetStatus(COleDateTime::invalid);
    MonthDayCell empty = MakeCell(DayFlag::Act);
    // Left equals right: the width is 0 although the height is still 40.
    empty.rect = RECT{10, 10, 10, 50};
    MonthDayCell unmarked = MakeCell(0);
    for (const MonthDayCell* cell : {&hidden, &invalid, &empty, &unmarked})
    {
        // Both states are tried because a hovered day gets a different box, and that box must not
        // appear for these cells either.
        for (BOOL hovered : {FALSE, TRUE})
        {
            TestCanvas canvas(80, 60, kCanvas);
            days.DrawDay(canvas.dc(), *cell, hovered);
            for (COLORREF pixel : canvas.Pixels())
                ASSERT_EQ(kCanvas, pixel);
        }
    }
    // Null arguments have to be ignored without a crash. The first call has no device context, so
    // the canvas can show a mistake in the other two calls only.
    TestCanvas canvas(80, 60, kCanvas);
    days.DrawDay(NULL, MakeCell(DayFlag::Act), FALSE);
    days.DrawDayBack(canvas.dc(), NULL, DayFlag::Act, 0, FALSE);
    days.DrawTodayFrame(canvas.dc(), NULL, 1, FALSE);
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(kCanvas, pixel);
}

TEST_F(MonthPaintersTest, TodayIsFramedInBlackUnlessHovered)
{
    CMonthDrawDays days;
    days.Load(TRUE, FALSE);
    // With these flags the box is Ovul, lightened by half, which makes the black frame easy to
    // tell from the fill.
    MonthDayCell today = MakeCell(DayFlag::Act | DayFlag::Crit | DayFlag::Ovul | DayFlag::Safe, 0.5);
    today.today = 1;
    {
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawDay(canvas.dc(), today, FALSE);
        EXPECT_EQ(RGB(0, 0, 0), canvas.At(kBorderProbe.x, kBorderProbe.y));
        // Column 10 is black and column 11 is already fill, so the today frame replaces the kind's
        // border instead of lying inside it.
        EXPECT_EQ(Paled(kOvul.fill, 0.5), canvas.At(kBorderProbe.x + 1, kBorderProbe.y)) << "one frame only";
        EXPECT_EQ(Paled(kOvul.fill, 0.5), canvas.At(kFillProbe.x, kFillProbe.y));
    }
    {
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawDay(canvas.dc(), today, TRUE);
        // Hovering takes precedence: the same pixel now has the highlight colour and the black
        // frame is gone.
        EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), canvas.At(kBorderProbe.x, kBorderProbe.y));
    }
    // A count of 0 still gives one frame. For 3, columns 10, 11 and 12 are black and column 13
    // keeps the canvas colour, since this call draws frames without a fill.
    const struct
    {
        int frames;
        int black;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases)
    {
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawTodayFrame(canvas.dc(), &kCell, c.frames, FALSE);
        for (int i = 0; i < c.black; ++i)
            EXPECT_EQ(RGB(0, 0, 0), canvas.At(kCell.left + i, 30)) << c.frames;
        EXPECT_EQ(kCanvas, canvas.At(kCell.left + c.black, 30)) << c.frames;
    }
}

TEST_F(MonthPaintersTest, HoveredDayIsTheSelectedListItemOfTheLook)
{
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    // The modern look needs both the setting and an active visual style; with either one missing,
    // the frame and the gradient use the plain highlight colour.
    const struct
    {
        int modernSetting;
        BOOL themed;
        COLORREF frame;
        COLORREF gradient;
        double bottom; // fraction of the bottom row
        double top;
    } cases[] = {
        {0, TRUE, hl, hl, 0.75, 0.99},
        {1, FALSE, hl, hl, 0.75, 0.99},
        {1, TRUE, UtilColorDarken(hl, 0.4), kFakeAccent0, 0.0001, 0.6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "modern " << c.modernSetting << " themed " << c.themed);
        // Lives for one pass of the loop, and has to be in place before Load and the drawing.
        ScopedFakeVisualStyle style;
        style->themed = c.themed;
        WriteSettingInt(SettingId::InterfaceModern, c.modernSetting);
        CMonthDrawDays days;
        days.Load(TRUE, FALSE);
        TestCanvas canvas(80, 60, kCanvas);
        days.DrawDay(canvas.dc(), MakeCell(DayFlag::Act | DayFlag::Ovul), TRUE);
        EXPECT_EQ(c.frame, canvas.At(kBorderProbe.x, kBorderProbe.y));
        const int height = kCell.bottom - kCell.top;
        // The fraction changes evenly over the 40 rows of the cell. In the plain look a step is
        // (0.99 - 0.75) / 40 = 0.006, so the row one above the last, row 48, is expected at 0.756.
        // NearColor leaves room for rounding.
        const double step = (c.top - c.bottom) / height;
        EXPECT_TRUE(NearColor(UtilColorAdjust(c.gradient, c.bottom + step),
                              canvas.At(kFillProbe.x, kCell.bottom - 2)));
    }
}

TEST_F(MonthPaintersTest, MarksOnlyInLargeGridsInTheirQuarter)
{
    // A plain letter in a solid colour, so that a glyph surely covers pixels of its quarter.
    for (int first : {BoyShow, GirlShow, EditedShow, InterShow})
    {
        GetThemeStore()->SetFontName(static_cast<ThemeItem>(first + 6), "Arial");
        SetThemeInt(first + 4, 'M');
        SetThemeInt(first + 1, RGB(200, 0, 0));
    }
    const RECT cell = {0, 0, 80, 60};
    const RECT upperLeft = {0, 0, 40, 30}, upperRight = {40, 0, 80, 30};
    const RECT lowerLeft = {0, 30, 40, 60}, lowerRight = {40, 30, 80, 60};
    // True as soon as one pixel differs from the canvas, so the faint edge of a smoothed glyph
    // counts as well.
    auto touched = [](const TestCanvas& canvas, const RECT& quarter)
    {
        for (COLORREF pixel : canvas.Pixels(quarter))
            if (pixel != kCanvas)
                return true;
        return false;
    };
    const struct
    {
        DWORD mark;
        RECT quarter;
    } cases[] = {{DayMark::Boy, lowerRight},
                 {DayMark::Girl, lowerRight},
                 {DayMark::Edited, lowerLeft},
                 {DayMark::Inter, upperRight}};

    // The first argument of Load is what separates the two: TRUE for a large grid, FALSE for a
    // small one.
    CMonthDrawDays large, small;
    large.Load(TRUE, FALSE);
    small.Load(FALSE, FALSE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mark 0x" << std::hex << c.mark);
        TestCanvas canvas(80, 60, kCanvas);
        large.DrawMark(canvas.dc(), &cell, c.mark, FALSE);
        // EqualRect picks out the mark's own quarter, which must be touched, while the other three
        // must stay as they were.
        for (const RECT& quarter : {upperLeft, upperRight, lowerLeft, lowerRight})
            EXPECT_EQ(EqualRect(&quarter, &c.quarter) != 0, touched(canvas, quarter));

        TestCanvas untouched(80, 60, kCanvas);
        // Two calls share this canvas because neither may draw: the first is for a small grid, the
        // second for a hovered day.
        small.DrawMark(untouched.dc(), &cell, c.mark, FALSE);
        large.DrawMark(untouched.dc(), &cell, c.mark, TRUE);
        EXPECT_FALSE(touched(untouched, cell)) << "small grid or hovered day";
    }
    TestCanvas canvas(80, 60, kCanvas);
    // Boy and Girl share the lower right quarter, so a mask holding both draws neither; a caller
    // has to ask for one mark per call. The value 0x2 draws nothing either.
    large.DrawMark(canvas.dc(), &cell, DayMark::Boy | DayMark::Girl, FALSE);
    large.DrawMark(canvas.dc(), &cell, 0x2, FALSE);
    EXPECT_FALSE(touched(canvas, cell)) << "one mark bit at a time";

    SetThemeInt(BoyShow, 0);
    // A new object is loaded after the change of Show. The canvas is used again because the calls
    // above must have left it untouched.
    CMonthDrawDays hiddenBoy;
    hiddenBoy.Load(TRUE, FALSE);
    hiddenBoy.DrawMark(canvas.dc(), &cell, DayMark::Boy, FALSE);
    EXPECT_FALSE(touched(canvas, cell)) << "Show 0";
}

// Columns 0 and 1 are border and the fill begins at column 2. The pixel at (39, 29) is the last
// one inside the 40 x 30 rectangle, so the frame reaches the far corner too.
TEST_F(MonthPaintersTest, BackgroundIsFilledInsideTwoBorderFrames)
{
    SetThemeInt(BackBorder, RGB(9, 9, 90));
    CMonthDrawBack back;
    ASSERT_TRUE(back.Load());
    TestCanvas canvas(40, 30, kCanvas);
    const RECT all = {0, 0, 40, 30};
    back.Draw(canvas.dc(), &all);
    EXPECT_EQ(RGB(9, 9, 90), canvas.At(0, 15));
    EXPECT_EQ(RGB(9, 9, 90), canvas.At(1, 15));
    EXPECT_EQ(RGB(9, 9, 90), canvas.At(39, 29));
    EXPECT_EQ(kBackBack, canvas.At(2, 15));
    EXPECT_EQ(kBackBack, canvas.At(20, 15));
}

TEST_F(MonthPaintersTest, CaptionBoxAndItsFontFallback)
{
    SetThemeInt(CaptionBack, RGB(0, 60, 120));
    SetThemeInt(CaptionBorder, RGB(0, 0, 30));
    const COleDateTime march(2024, 3, 1, 0, 0, 0);
    const RECT rect = {0, 0, 300, 40};
    // Sets the face, then loads a new caption, so each picture depends on its own face name. The
    // pixels come back row by row, 300 to a row.
    auto draw = [&](LPCSTR face, const COleDateTime& month)
    {
        GetThemeStore()->SetFontName(CaptionName, face);
        CMonthDrawCaption caption;
        EXPECT_TRUE(caption.Load(TRUE, FALSE));
        TestCanvas canvas(300, 40, kCanvas);
        caption.Draw(canvas.dc(), &rect, month);
        return canvas.Pixels();
    };
    const std::vector<COLORREF> arial = draw("Arial", march);
    // Index 20 * 300 is column 0 of row 20, on the left border; the next index is the pixel (3,
    // 3), inside the box.
    EXPECT_EQ(RGB(0, 0, 30), arial[20 * 300]);
    EXPECT_EQ(RGB(0, 60, 120), arial[3 * 300 + 3]);
    // Comparing the complete pictures covers the text as well, which a few probes of the box would
    // miss.
    EXPECT_EQ(arial, draw("   ", march)) << "a blank face name is Arial";

    COleDateTime invalid = march;
    invalid.SetStatus(COleDateTime::invalid);
    for (COLORREF pixel : draw("Arial", invalid))
        ASSERT_EQ(kCanvas, pixel);
}

TEST_F(MonthPaintersTest, WeekdayHeaderStartsOnMondayOrSundayWhateverTheDay)
{
    SetThemeInt(WeekDaysBack, RGB(230, 230, 255));
    SetThemeInt(WeekDaysBorder, RGB(0, 0, 200));
    const RECT rect = {0, 0, 400, 40};
    // The division drops a remainder: seven columns of 57 take up 399 of the 400 pixels.
    const int w = 400 / 7; // 57; the columns start at x0 = 0
    auto draw = [&](int firstSun, const COleDateTime& today)
    {
        WriteSettingInt(SettingId::FirstSun, firstSun);
        UtilSetTestNow(&today);
        CMonthDrawWeekDays header;
        EXPECT_TRUE(header.Load(TRUE, FALSE));
        // Held by pointer so that the canvas outlives the lambda and several headers can be
        // compared afterwards.
        auto canvas = std::make_unique<TestCanvas>(400, 40, kCanvas);
        header.Draw(canvas->dc(), &rect);
        return canvas;
    };
    auto column = [&](const TestCanvas& canvas, int i) {
        // Stops at row 38 because the two rows below it belong to the background, which is checked
        // separately at the end.
        return canvas.Pixels(RECT{i * w, 0, (i + 1) * w, 38});
    };

    const COleDateTime wednesday(2024, 3, 13, 10, 0, 0), sunday(2024, 3, 17, 10, 0, 0);
    auto monday = draw(0, wednesday);
    auto monday2 = draw(0, sunday);
    auto sundayFirst = draw(1, wednesday);
    EXPECT_EQ(monday->Pixels(), monday2->Pixels()) << "the day of drawing does not matter";
    // Starting on Sunday moves Monday to Saturday one column to the right: Monday is at 0 to 56 in
    // one header and at 57 to 113 in the other. Sunday goes from column 6 to column 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(column(*monday, i), column(*sundayFirst, i + 1)) << "column " << i;
    EXPECT_EQ(column(*monday, 6), column(*sundayFirst, 0)) << "Sunday";
    // Without this, a header with the same content in each column would pass the comparisons
    // above.
    EXPECT_NE(column(*monday, 0), column(*monday, 1));

    EXPECT_EQ(RGB(0, 0, 200), monday->At(0, 20));
    EXPECT_EQ(RGB(0, 0, 200), monday->At(w, 20));
    EXPECT_EQ(RGB(230, 230, 255), monday->At(3, 3));
    for (COLORREF pixel : monday->Pixels(RECT{0, 38, 400, 40}))
        ASSERT_EQ(kBackBack, pixel);
}

TEST(MonthFontHeightTest, PrintHeightsAreFixedAndScreenHeightsFollowTheBaseFont)
{
    LOGFONTA captionFont = {};
    // The screen heights depend on the system's fonts, so the expected values are built from those
    // fonts instead of fixed numbers.
    ASSERT_TRUE(UtilGetCaptionLogFont(&captionFont));
    LOGFONTA guiFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof guiFont, &guiFont);
    const int cap = captionFont.lfHeight, gui = guiFont.lfHeight;

    using K = MonthFontKind;
    const struct
    {
        K kind;
        BOOL large;
        BOOL print;
        // These are the expected heights for the size argument 0, 1 and 2, separate from the large
        // flag of the grid. A negative lfHeight gives the character height, so adding makes the
        // font smaller: with cap at -12, a large grid's caption expects -8, -12 and -22, and its
        // marks -8, -16 and -20. Printing ignores the size.
        int small, medium, big; // Size 0, 1, 2
    } cases[] = {
        {K::Caption, TRUE, TRUE, 80, 80, 80},
        {K::WeekDays, TRUE, TRUE, 70, 70, 70},
        {K::Day, TRUE, TRUE, 80, 80, 80},
        {K::Mark, TRUE, TRUE, 60, 60, 60},
        {K::Caption, FALSE, TRUE, 40, 40, 40},
        {K::WeekDays, FALSE, TRUE, 40, 40, 40},
        {K::Day, FALSE, TRUE, 40, 40, 40},
        {K::Caption, TRUE, FALSE, cap + 4, cap, cap - 10},
        {K::WeekDays, TRUE, FALSE, cap + 4, cap, cap - 10},
        {K::Day, TRUE, FALSE, cap + 4, cap, cap - 10},
        {K::Mark, TRUE, FALSE, cap + 4, cap - 4, cap - 8},
        {K::Caption, FALSE, FALSE, gui + 2, gui, gui - 4},
        {K::WeekDays, FALSE, FALSE, gui + 2, gui, gui - 4},
        {K::Day, FALSE, FALSE, gui + 2, gui, gui - 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " large " << c.large << " print " << c.print);
        EXPECT_EQ(c.small, MonthFontHeight(c.kind, 0, c.large, c.print));
        EXPECT_EQ(c.medium, MonthFontHeight(c.kind, 1, c.large, c.print));
        EXPECT_EQ(c.big, MonthFontHeight(c.kind, 2, c.large, c.print));
    }
}
