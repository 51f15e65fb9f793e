/*
 * Paints with the drawing helpers onto a small canvas and reads the pixels back, so that
 * gradients, brushes, pens, frames and the off-screen buffer are judged by what reaches the
 * surface. The tests share a handful of distinct colours, which lets one pixel tell whether fill,
 * gap, pen or untouched canvas is seen. Results are compared with a pixel map, a formula or a
 * picture drawn with plain GDI calls. The select helpers hand back the object selected before, and
 * the restore helper needs it to put that object back and free the new one.
 */
#include <gtest/gtest.h>

#include "tests/support/TestCanvas.h"

#include <algorithm>
#include <vector>

#include "util/UtilDraw.h"

namespace
{

// These five colours differ from one another. A test can therefore pass one as an argument that
// must not show, such as kWhite for a hatch, and recognise it if it does.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kFill = RGB(200, 30, 60);
const COLORREF kBack = RGB(10, 220, 90);
const COLORREF kPenColor = RGB(0, 0, 255);
const COLORREF kCanvas = RGB(123, 45, 67);

// The shared probe canvas, painted in this file's own background colour by default.
class Canvas : public TestCanvas
{
  public:
    Canvas(int width, int height, COLORREF color = kCanvas) : TestCanvas(width, height, color) {}
    // Gives the raw handle for direct GDI calls, so the tests can set up and inspect the device
    // context without going through the helpers under test.
    HDC hdc() { return dc()->m_hDC; }
};

// Paints the whole canvas with the brush of a fill-style code.
void FillWithStyle(Canvas& canvas, int size, int style, COLORREF fill, COLORREF back)
{
    CBrush brush;
    CBrush* old = UtilSelectFillBrush(canvas.dc(), &brush, fill, style, back);
    // A failed ASSERT leaves just this helper, not the test that called it. The caller then goes
    // on to its own pixel checks, which fail on the unpainted canvas.
    ASSERT_NE(nullptr, old) << "style " << style;
    // PatBlt with PATCOPY uses the selected brush and no pen, so the pixels show the brush alone,
    // without a border.
    PatBlt(canvas.hdc(), 0, 0, size, size, PATCOPY);
    // The restore selects the old brush before the new one is freed, because GDI does not delete
    // an object that is still selected. The empty handle checked next shows that the freeing took
    // place.
    EXPECT_TRUE(UtilRestoreObject(canvas.dc(), &brush, old));
    EXPECT_EQ(nullptr, brush.m_hObject);
}

} // namespace

TEST(UtilColor, LightenDarkenAndAdjustFollowTheTruncatedChannelArithmetic)
{
    struct Case
    {
        const char* what;
        // The three functions share this signature, so one table can run them side by side.
        COLORREF (*function)(COLORREF, double);
        COLORREF color;
        double fraction;
        COLORREF expected;
    };
    // A COLORREF is 0x00BBGGRR. Lightening moves a channel toward 255 by the fraction: in 0x000080
    // red goes from 128 to 128 + 127 * 0.5 = 191.5, cut to 0xBF, and the zero channels become
    // 127.5, cut to 0x7F. Darkening scales down: 255 * 0.75 = 191.25 gives 0xBF. Out of range,
    // lighten and darken return the colour unchanged but for its top byte, while adjust goes to
    // full white or black. Adjust by 0 returns its input with the top byte intact.
    const Case cases[] = {
        {"lighten truncates each channel", UtilColorLighten, 0x000080, 0.5, 0x7F7FBF},
        {"lighten by 1 is white", UtilColorLighten, 0x123456, 1.0, 0xFFFFFF},
        {"lighten by 0 only clears the top byte", UtilColorLighten, 0x01000080, 0.0, 0x000080},
        {"lighten beyond 1 is refused", UtilColorLighten, 0x01000080, 1.5, 0x000080},
        {"lighten by a negative fraction is refused", UtilColorLighten, 0x01000080, -0.1, 0x000080},
        {"darken truncates each channel", UtilColorDarken, 0xFFFFFF, 0.25, 0xBFBFBF},
        {"darken keeps the channels apart", UtilColorDarken, 0x804020, 0.5, 0x402010},
        {"darken by 1 is black", UtilColorDarken, 0x123456, 1.0, 0x000000},
        {"darken by 0 only clears the top byte", UtilColorDarken, 0x02FFFFFF, 0.0, 0xFFFFFF},
        {"darken beyond 1 is refused", UtilColorDarken, 0x02FFFFFF, 1.01, 0xFFFFFF},
        {"adjust up lightens", UtilColorAdjust, 0x000080, 0.5, 0x7F7FBF},
        {"adjust down darkens", UtilColorAdjust, 0xFFFFFF, -0.25, 0xBFBFBF},
        {"adjust by exactly -1 is black", UtilColorAdjust, 0x123456, -1.0, 0x000000},
        {"adjust beyond 1 is white", UtilColorAdjust, 0x123456, 2.0, 0xFFFFFF},
        {"adjust beyond -1 is black", UtilColorAdjust, 0x123456, -2.0, 0x000000},
        {"adjust by 0 keeps even the top byte", UtilColorAdjust, 0x03123456, 0.0, 0x03123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.function(c.color, c.fraction)) << c.what;
}

TEST(UtilGradient, VerticalRisesFromTheBottomRowAcrossTheFullWidth)
{
    // The canvas is larger than the rectangle on all four sides, which leaves a margin where stray
    // painting would show.
    Canvas canvas(30, 20);
    const RECT rect = {5, 4, 25, 14}; // 10 rows
    const COLORREF color = RGB(0, 100, 200);
    ASSERT_TRUE(UtilGradientV(canvas.dc(), &rect, color, 0.2, 0.6));

    // The fraction grows by (0.6 - 0.2) / 10 = 0.04 a row, counted from the bottom. The bottom
    // row, y = 13, has exactly 0.2; the top row is nine steps up and has 0.2 + 0.36 = 0.56. The
    // end fraction 0.6 itself is not reached.
    EXPECT_EQ(UtilColorLighten(color, 0.2), canvas.At(5, 13)) << "bottom row";
    EXPECT_EQ(UtilColorLighten(color, 0.56), canvas.At(24, 4)) << "top row";
    for (int y = rect.top; y < rect.bottom; ++y)
    {
        EXPECT_EQ(canvas.At(rect.left, y), canvas.At(rect.right - 1, y)) << "row " << y;
        if (y > rect.top)
        {
            // Red starts at 0 in this colour, so lightening alone decides it and it must not fall
            // on the way up. Equal neighbours are allowed.
            EXPECT_GE(GetRValue(canvas.At(10, y - 1)), GetRValue(canvas.At(10, y))) << "row " << y;
        }
    }
    // The right and bottom edges of a RECT are exclusive: x = 25 and y = 14 are already outside,
    // as are x = 4 and y = 3.
    EXPECT_EQ(kCanvas, canvas.At(4, 8)) << "left of the rectangle";
    EXPECT_EQ(kCanvas, canvas.At(25, 8)) << "right of the rectangle";
    EXPECT_EQ(kCanvas, canvas.At(10, 3)) << "above the rectangle";
    EXPECT_EQ(kCanvas, canvas.At(10, 14)) << "below the rectangle";
}

TEST(UtilGradient, HorizontalRunsFromTheLeftColumnAndMayDarken)
{
    Canvas canvas(30, 10);
    const RECT rect = {2, 1, 12, 9}; // 10 columns
    const COLORREF color = RGB(200, 100, 40);
    // The range runs through zero, so the left part is darkened and the rest lightened. The step
    // is (0.3 + 0.1) / 10 = 0.04 a column: x = 4 is two steps in and has -0.1 + 0.08 = -0.02, and
    // x = 11 is nine steps in and has 0.26.
    ASSERT_TRUE(UtilGradientH(canvas.dc(), &rect, color, -0.1, 0.3));

    EXPECT_EQ(UtilColorDarken(color, 0.1), canvas.At(2, 1)) << "left column darkens";
    EXPECT_EQ(UtilColorDarken(color, 0.02), canvas.At(4, 5)) << "third column";
    EXPECT_EQ(UtilColorLighten(color, 0.26), canvas.At(11, 8)) << "right column";
    EXPECT_EQ(kCanvas, canvas.At(12, 5));
    EXPECT_EQ(kCanvas, canvas.At(5, 9));
}

TEST(UtilGradient, EmptyRectanglesAndMissingArguments)
{
    Canvas canvas(10, 10);
    // The two directions answer differently to a rectangle without area. The vertical one returns
    // FALSE for a missing height or width, the horizontal one returns TRUE for a missing width, a
    // missing height and an inverted rectangle. TRUE from the horizontal one is therefore no proof
    // that something was painted.
    const RECT noHeight = {0, 5, 10, 5};
    const RECT noWidth = {5, 0, 5, 10};
    const RECT inverted = {8, 0, 2, 10};
    const RECT fine = {0, 0, 10, 10};
    EXPECT_FALSE(UtilGradientV(canvas.dc(), &noHeight, kFill, 0, 1));
    EXPECT_FALSE(UtilGradientV(canvas.dc(), &noWidth, kFill, 0, 1));
    EXPECT_TRUE(UtilGradientH(canvas.dc(), &noWidth, kFill, 0, 1));
    EXPECT_TRUE(UtilGradientH(canvas.dc(), &inverted, kFill, 0, 1));
    EXPECT_TRUE(UtilGradientH(canvas.dc(), &noHeight, kFill, 0, 1));
    EXPECT_FALSE(UtilGradientV(NULL, &fine, kFill, 0, 1));
    EXPECT_FALSE(UtilGradientH(NULL, &fine, kFill, 0, 1));
    EXPECT_FALSE(UtilGradientV(canvas.dc(), NULL, kFill, 0, 1));
    EXPECT_FALSE(UtilGradientH(canvas.dc(), NULL, kFill, 0, 1));
    // None of the calls above may leave a mark, including those that reported success. ASSERT
    // stops at the first wrong pixel instead of reporting a hundred.
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(kCanvas, pixel);
}

TEST(UtilFillStyle, DensityPatternsAndSolidFillMatchTheirPixelMaps)
{
    struct Case
    {
        int style;
        const char* rows[8]; // X the fill colour, o the back colour
    };
    // The fill colour covers 64, 56, 32, 16 and 8 of the 64 pixels for the codes -1 to -5. The
    // maps of -2 and -5 are each other's inverse, so swapped fill and back colours would show up
    // in both.
    const Case cases[] = {
        {-1,
         {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"}},
        {-2,
         {"oXXXoXXX", "XXXXXXXX", "XXoXXXoX", "XXXXXXXX", "oXXXoXXX", "XXXXXXXX", "XXoXXXoX", "XXXXXXXX"}},
        {-3,
         {"XoXoXoXo", "oXoXoXoX", "XoXoXoXo", "oXoXoXoX", "XoXoXoXo", "oXoXoXoX", "XoXoXoXo", "oXoXoXoX"}},
        {-4,
         {"XoXoXoXo", "oooooooo", "XoXoXoXo", "oooooooo", "XoXoXoXo", "oooooooo", "XoXoXoXo", "oooooooo"}},
        {-5,
         {"XoooXooo", "oooooooo", "ooXoooXo", "oooooooo", "XoooXooo", "oooooooo", "ooXoooXo", "oooooooo"}},
    };
    for (const Case& c : cases)
    {
        // Twice the pattern size in both directions, so the repeat is tested as well as the first
        // tile.
        Canvas canvas(16, 16);
        FillWithStyle(canvas, 16, c.style, kFill, kBack);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // Taking the coordinates modulo 8 also fixes where the pattern starts: its first
                // pixel lies at (0, 0) of the canvas.
                const COLORREF expected = c.rows[y % 8][x % 8] == 'X' ? kFill : kBack;
                ASSERT_EQ(expected, canvas.At(x, y)) << "style " << c.style << " at " << x << "," << y;
            }
    }
}

TEST(UtilFillStyle, HatchesDrawLinesInTheFillColourOverTheBackgroundColour)
{
    // Where exactly a hatch line falls is the system's; what matters is the direction of its lines.
    struct Case
    {
        int style;
        bool rows, columns, falling, rising; // the line directions that the hatch holds
    };
    const Case cases[] = {
        {HS_HORIZONTAL, true, false, false, false}, {HS_VERTICAL, false, true, false, false},
        {HS_FDIAGONAL, false, false, true, false},  {HS_BDIAGONAL, false, false, false, true},
        {HS_CROSS, true, true, false, false},       {HS_DIAGCROSS, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(24, 24);
        // GDI paints the gaps of a hatch brush with the background colour of the device context,
        // and just in OPAQUE mode. The back colour passed to the helper is kWhite, which must not
        // turn up.
        SetBkMode(canvas.hdc(), OPAQUE);
        SetBkColor(canvas.hdc(), kBack);
        FillWithStyle(canvas, 24, c.style, kFill, kWhite);
        auto fill = [&](int x, int y) { return canvas.At(x, y) == kFill; };
        bool fullRow = false, fullColumn = false, fallingLine = false, risingLine = false, other = false;
        // Eight neighbouring offsets are tried for each direction, which finds a line wherever it
        // falls as long as the hatch repeats within eight pixels. A line counts when 16 pixels in
        // a row have the fill colour, so merely crossing other lines is not enough.
        for (int i = 0; i < 8; ++i)
        {
            bool row = true, column = true, falling = true, rising = true;
            for (int j = 0; j < 16; ++j)
            {
                row = row && fill(j, 4 + i);
                column = column && fill(4 + i, j);
                // A falling line goes down as x grows, a rising one goes up. The rows used stay on
                // the canvas: i + j is at most 7 + 15 = 22, and 23 - i - j is at least 1.
                falling = falling && fill(j, i + j);
                rising = rising && fill(j, 23 - i - j);
            }
            // One complete line among the eight offsets is enough to say that the hatch has this
            // direction.
            fullRow |= row, fullColumn |= column, fallingLine |= falling, risingLine |= rising;
        }
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                other |= canvas.At(x, y) != kFill && canvas.At(x, y) != kBack;
        EXPECT_EQ(c.rows, fullRow) << "style " << c.style;
        EXPECT_EQ(c.columns, fullColumn) << "style " << c.style;
        EXPECT_EQ(c.falling, fallingLine) << "style " << c.style;
        EXPECT_EQ(c.rising, risingLine) << "style " << c.style;
        EXPECT_FALSE(other) << "style " << c.style << ": only line and gap colours";
    }
}

TEST(UtilFillStyle, UnknownCodesSelectNothingAndKeepTheCurrentBrush)
{
    Canvas canvas(8, 8);
    // A brush of the test's own is selected first, so that its handle can be recognised later as
    // the one that was kept or put back.
    CBrush current(kBack);
    CBrush* original = canvas.dc()->SelectObject(&current);
    // The codes accepted in the tests above run from -5 to HS_DIAGCROSS, which is 5, so -6 and 6
    // lie just outside at either end.
    for (int style : {-6, 6, 7, 100})
    {
        CBrush brush(kFill); // a brush left from earlier use is freed
        EXPECT_EQ(nullptr, UtilSelectFillBrush(canvas.dc(), &brush, kFill, style, kWhite)) << style;
        // The handle is empty although the call was refused: a caller that passes a brush in use
        // loses it even when it gets no new one.
        EXPECT_EQ(nullptr, brush.m_hObject) << style;
        EXPECT_EQ(current.m_hObject, GetCurrentObject(canvas.hdc(), OBJ_BRUSH)) << style;
    }
    CBrush brush;
    CBrush* previous = UtilSelectFillBrush(canvas.dc(), &brush, kFill, UtilFillHalf, kWhite);
    ASSERT_NE(nullptr, previous);
    // Handles are compared, not pointers, because MFC may return a temporary wrapper object for
    // the same GDI brush.
    EXPECT_EQ(current.m_hObject, previous->m_hObject) << "the brush selected before";
    EXPECT_EQ(brush.m_hObject, GetCurrentObject(canvas.hdc(), OBJ_BRUSH));
    EXPECT_TRUE(UtilRestoreObject(canvas.dc(), &brush, previous));
    EXPECT_EQ(current.m_hObject, GetCurrentObject(canvas.hdc(), OBJ_BRUSH));
    EXPECT_EQ(nullptr, brush.m_hObject) << "the created brush is freed";
    // The canvas must let go of the local brush before its destructor runs, since a selected brush
    // cannot be deleted.
    canvas.dc()->SelectObject(original);

    EXPECT_EQ(nullptr, UtilSelectFillBrush(NULL, &brush, kFill, UtilFillSolid, kWhite));
    EXPECT_EQ(nullptr, UtilSelectFillBrush(canvas.dc(), NULL, kFill, UtilFillSolid, kWhite));
    // A CDC that was constructed but has no device context attached must be refused just like a
    // NULL pointer.
    CDC noHandle;
    EXPECT_EQ(nullptr, UtilSelectFillBrush(&noHandle, &brush, kFill, UtilFillSolid, kWhite));
    EXPECT_FALSE(UtilPatternBrush(canvas.dc(), 4, kFill, kBack, &brush));
    EXPECT_FALSE(UtilPatternBrush(canvas.dc(), -1, kFill, kBack, &brush));
    // The restore above had emptied the brush, so an empty handle here shows that none of the
    // refused calls created one.
    EXPECT_EQ(nullptr, brush.m_hObject);
}

TEST(UtilPenStyle, LinesOfEachStyleWithGapsInTheBackgroundColour)
{
    struct Case
    {
        int style;
        // Drawn means that at least one pixel has the pen colour, gaps that at least one has the
        // background colour. PS_NULL shows neither, yet it counts as a valid pen and can be
        // selected.
        bool drawn, gaps;
    };
    const Case cases[] = {
        {PS_SOLID, true, false},       {PS_DASH, true, true},       {PS_DOT, true, true},
        {PS_DASHDOT, true, true},      {PS_DASHDOTDOT, true, true}, {PS_NULL, false, false},
        {PS_INSIDEFRAME, true, false},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(64, 3);
        // As with hatches, the gaps of a styled pen are filled with the background colour in
        // OPAQUE mode. In TRANSPARENT mode they would keep the canvas colour and not be counted.
        SetBkMode(canvas.hdc(), OPAQUE);
        SetBkColor(canvas.hdc(), kBack);
        CPen pen;
        // GDI draws the dash and dot styles of CreatePen for a width of 1 at most; a wider pen
        // would come out solid.
        CPen* old = UtilSelectPen(canvas.dc(), &pen, kPenColor, c.style, 1);
        ASSERT_NE(nullptr, old) << "style " << c.style;
        MoveToEx(canvas.hdc(), 0, 1, NULL);
        // LineTo leaves out its end point, so going to x = 64 paints up to x = 63, the last
        // column.
        LineTo(canvas.hdc(), 64, 1);
        EXPECT_TRUE(UtilRestoreObject(canvas.dc(), &pen, old));
        int line = 0, gap = 0;
        for (int x = 0; x < 64; ++x)
        {
            line += canvas.At(x, 1) == kPenColor;
            gap += canvas.At(x, 1) == kBack;
            EXPECT_EQ(kCanvas, canvas.At(x, 0)) << "style " << c.style << ": 1 pixel wide";
        }
        EXPECT_EQ(c.drawn, line > 0) << "style " << c.style;
        EXPECT_EQ(c.gaps, gap > 0) << "style " << c.style;
    }
}

TEST(UtilPenStyle, UnknownStylesKeepTheCurrentPen)
{
    Canvas canvas(8, 8);
    HGDIOBJ current = GetCurrentObject(canvas.hdc(), OBJ_PEN);
    // The styles accepted above run from PS_SOLID, 0, to PS_INSIDEFRAME, 6, so -1 and 7 are the
    // nearest values outside.
    for (int style : {-1, 7, 8})
    {
        CPen pen(PS_SOLID, 1, kFill);
        EXPECT_EQ(nullptr, UtilSelectPen(canvas.dc(), &pen, kPenColor, style, 1)) << style;
        // As with brushes, the pen passed in is freed before the style is refused.
        EXPECT_EQ(nullptr, pen.m_hObject) << style;
        EXPECT_EQ(current, GetCurrentObject(canvas.hdc(), OBJ_PEN)) << style;
    }
    CPen created(PS_SOLID, 1, kFill);
    CPen noHandle;
    // Without a previous object to select, whether it is NULL or a wrapper without a handle, the
    // restore reports failure and frees nothing. The new object stays with the caller.
    EXPECT_FALSE(UtilRestoreObject(canvas.dc(), &created, NULL));
    EXPECT_FALSE(UtilRestoreObject(canvas.dc(), &created, &noHandle));
    EXPECT_NE(nullptr, created.m_hObject) << "nothing is freed without a previous object";
}

TEST(UtilFramedRect, NestedPlainFramesShrinkByOnePixelEach)
{
    Canvas canvas(24, 24);
    const RECT rect = {2, 2, 22, 22};
    // The first colour is for the corners outside a rounded frame and the last for gaps in
    // patterns and dashes. With square corners, a solid fill and a solid pen neither may show.
    ASSERT_TRUE(UtilDrawFramedRect(canvas.dc(), &rect, kWhite, kFill, UtilFillSolid, kPenColor, UtilPenSolid,
                                   FALSE, 3, kBack));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // The ring is the distance to the nearest edge of the rectangle, whose pixels run from
            // 2 to 21. (2, 2) gives 0, the outermost frame; (5, 5) gives 3, the first fill pixel
            // inside three frames; (1, 8) gives -1, outside.
            const int ring = std::min(std::min(x - 2, y - 2), std::min(21 - x, 21 - y));
            const COLORREF expected = ring < 0 ? kCanvas : ring < 3 ? kPenColor : kFill;
            ASSERT_EQ(expected, canvas.At(x, y)) << x << "," << y;
        }
}

TEST(UtilFramedRect, RoundedFramesKeepTheOuterCornerEllipseOverTheCornerColour)
{
    const COLORREF corner = RGB(1, 2, 3);
    const RECT rect = {2, 2, 22, 22};
    Canvas drawn(24, 24);
    ASSERT_TRUE(UtilDrawFramedRect(drawn.dc(), &rect, corner, kFill, UtilFillSolid, kPenColor, UtilPenSolid,
                                   TRUE, 3, kBack));

    // The reference picture is drawn with plain GDI calls, because the exact pixels of a rounded
    // corner are the system's choice and could not be written down here.
    Canvas expected(24, 24);
    HBRUSH cornerBrush = CreateSolidBrush(corner);
    FillRect(expected.hdc(), &rect, cornerBrush);
    // FillRect takes its brush as an argument without selecting it, so this one can be deleted
    // right away. The brush and pen below are selected and must be taken out first.
    DeleteObject(cornerBrush);
    HBRUSH brush = CreateSolidBrush(kFill);
    HPEN pen = CreatePen(PS_SOLID, 1, kPenColor);
    HGDIOBJ oldBrush = SelectObject(expected.hdc(), brush);
    HGDIOBJ oldPen = SelectObject(expected.hdc(), pen);
    // The frames go from the outside in. RoundRect also fills its interior, so a larger one drawn
    // later would paint over the smaller ones. The corner ellipse stays 10 by 10 for each frame
    // while the rectangle shrinks.
    for (int i = 0; i < 3; ++i)
        RoundRect(expected.hdc(), 2 + i, 2 + i, 22 - i, 22 - i, 10, 10);
    SelectObject(expected.hdc(), oldBrush);
    SelectObject(expected.hdc(), oldPen);
    DeleteObject(brush);
    DeleteObject(pen);

    // These two fixed points tell the corner colour from the canvas without relying on the
    // reference picture.
    EXPECT_EQ(corner, drawn.At(2, 2)) << "outside the rounded corner";
    EXPECT_EQ(kCanvas, drawn.At(1, 1)) << "outside the rectangle";
    EXPECT_EQ(expected.Pixels(), drawn.Pixels());
}

TEST(UtilFramedRect, PatternsAndDashesShowTheGapColourAndTheStateComesBack)
{
    Canvas canvas(24, 24);
    // The test selects objects of its own and a white background, so that whatever the drawing
    // leaves selected or set can be told from the state before.
    HBRUSH brush = CreateSolidBrush(kWhite);
    HPEN pen = CreatePen(PS_SOLID, 1, kWhite);
    HGDIOBJ oldBrush = SelectObject(canvas.hdc(), brush);
    HGDIOBJ oldPen = SelectObject(canvas.hdc(), pen);
    SetBkMode(canvas.hdc(), OPAQUE);
    SetBkColor(canvas.hdc(), kWhite);

    const RECT rect = {0, 0, 24, 24};
    ASSERT_TRUE(UtilDrawFramedRect(canvas.dc(), &rect, kWhite, kFill, UtilFillHalf, kPenColor, UtilPenDot,
                                   FALSE, 1, kBack));
    EXPECT_EQ(brush, GetCurrentObject(canvas.hdc(), OBJ_BRUSH));
    EXPECT_EQ(pen, GetCurrentObject(canvas.hdc(), OBJ_PEN));
    EXPECT_EQ(kWhite, GetBkColor(canvas.hdc()));

    // Where the dots fall is left to the system. The border must hold some of both colours, and
    // together they must account for the 24 pixels of the row.
    int dots = 0, gaps = 0;
    for (int x = 0; x < 24; ++x)
    {
        dots += canvas.At(x, 0) == kPenColor;
        gaps += canvas.At(x, 0) == kBack;
    }
    EXPECT_GT(dots, 0);
    EXPECT_GT(gaps, 0);
    EXPECT_EQ(24, dots + gaps) << "the border holds only dots and gaps";
    // Inside the one-pixel border lies the same checkerboard as in the pixel map of style -3: fill
    // where x + y is even. It is counted from the canvas corner, so (1, 1) has the fill colour.
    for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 23; ++x)
            ASSERT_EQ((x + y) % 2 == 0 ? kFill : kBack, canvas.At(x, y)) << x << "," << y;

    SelectObject(canvas.hdc(), oldBrush);
    SelectObject(canvas.hdc(), oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST(UtilFramedRect, NothingIsDrawnWithoutFramesOrArguments)
{
    Canvas canvas(10, 10);
    const RECT rect = {0, 0, 10, 10};
    // Zero or fewer frames make the call fail as a whole; the fill is not drawn without a frame
    // either.
    EXPECT_FALSE(UtilDrawFramedRect(canvas.dc(), &rect, kWhite, kFill, -1, kPenColor, 0, TRUE, 0, kBack));
    EXPECT_FALSE(UtilDrawFramedRect(canvas.dc(), &rect, kWhite, kFill, -1, kPenColor, 0, TRUE, -2, kBack));
    EXPECT_FALSE(UtilDrawFramedRect(canvas.dc(), NULL, kWhite, kFill, -1, kPenColor, 0, TRUE, 1, kBack));
    EXPECT_FALSE(UtilDrawFramedRect(NULL, &rect, kWhite, kFill, -1, kPenColor, 0, TRUE, 1, kBack));
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(kCanvas, pixel);
}

TEST(UtilFrames, HighlightFrameIsTwoRingsAndFocusFrameRestoresTheColours)
{
    Canvas canvas(12, 12);
    const RECT rect = {1, 1, 11, 11};
    ASSERT_TRUE(UtilDrawHighlightFrame(canvas.dc(), &rect));
    // The highlight colour belongs to the user's theme, so it is asked for instead of written
    // down.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(kCanvas, canvas.At(i, 0));
        EXPECT_EQ(i >= 1 && i <= 10 ? highlight : kCanvas, canvas.At(i, 1)) << i;
        EXPECT_EQ(i >= 1 && i <= 10 ? highlight : kCanvas, canvas.At(10, i)) << i;
        // Row 2 is highlighted from end to end: its outermost pixels, x = 1 and x = 10, belong to
        // the outer ring and those between to the inner one.
        EXPECT_EQ(i >= 1 && i <= 10 ? highlight : kCanvas, canvas.At(i, 2)) << i << ": the inner ring";
    }
    EXPECT_EQ(kCanvas, canvas.At(3, 3)) << "inside both rings";

    canvas.Fill(kCanvas);
    // Unusual colours are set first, so that a change left behind by the focus frame cannot pass
    // for a default.
    SetBkColor(canvas.hdc(), kBack);
    SetTextColor(canvas.hdc(), kFill);
    ASSERT_TRUE(UtilDrawFocusFrame(canvas.dc(), &rect));
    EXPECT_EQ(kBack, GetBkColor(canvas.hdc()));
    EXPECT_EQ(kFill, GetTextColor(canvas.hdc()));
    // The dotted pattern of a focus frame is the system's, so it is enough that something on the
    // top edge has changed.
    int changed = 0;
    for (int x = 1; x < 11; ++x)
        changed += canvas.At(x, 1) != kCanvas;
    EXPECT_GT(changed, 0) << "the focus frame is drawn";
    EXPECT_EQ(kCanvas, canvas.At(5, 5));
    EXPECT_FALSE(UtilDrawFocusFrame(canvas.dc(), NULL));
    EXPECT_FALSE(UtilDrawHighlightFrame(NULL, &rect));
}

TEST(UtilGeometry, DialogUnitsScaleByTheBaseUnitsAndTruncateTowardZero)
{
    const LONG units = GetDialogBaseUnits();
    // The low word holds the width and the high word the height. Four horizontal dialog units make
    // one base width, eight vertical ones make one base height.
    const int baseWidth = LOWORD(units), baseHeight = HIWORD(units);
    EXPECT_EQ(baseWidth, DluToPixels(4, TRUE));
    EXPECT_EQ(baseHeight, DluToPixels(8, FALSE));
    EXPECT_EQ(367 * baseWidth / 4, DluToPixels(367, TRUE));
    EXPECT_EQ(263 * baseHeight / 8, DluToPixels(263, FALSE));
    EXPECT_EQ(0, DluToPixels(0, TRUE));
    // Negative values must mirror positive ones. With a base width of 7, one unit is 7 / 4 = 1 and
    // minus one must be -1, where rounding down would give -2.
    for (int n = 1; n < 20; ++n)
    {
        EXPECT_EQ(-DluToPixels(n, TRUE), DluToPixels(-n, TRUE)) << n;
        EXPECT_EQ(-DluToPixels(n, FALSE), DluToPixels(-n, FALSE)) << n;
        // Rules out rounding up: with a base width of 7, a result of 2 for one unit would give 8,
        // more than 7.
        EXPECT_LE(DluToPixels(n, TRUE) * 4, n * baseWidth) << n;
    }
}

TEST(UtilGeometry, CenterRectKeepsTheSizeAndHalvesTowardZero)
{
    struct Case
    {
        RECT outer, rect, expected;
    };
    // The expected positions fit outer.left + outerWidth / 2 - width / 2, with both halves cut
    // separately. In the last case top is 20 / 2 - 5 / 2 = 10 - 2 = 8, where halving the
    // difference would give 7. Its width is -5, so left is 10 + 2 = 12 and right is 12 - 5 = 7: an
    // inverted rectangle stays inverted. A rectangle larger than the outer one sticks out on both
    // sides.
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 10, 10}, {45, 20, 55, 30}},  {{0, 0, 11, 11}, {7, 7, 11, 11}, {3, 3, 7, 7}},
        {{-10, -10, -1, -1}, {0, 0, 3, 3}, {-7, -7, -4, -4}}, {{0, 0, 4, 4}, {0, 0, 10, 6}, {-3, -1, 7, 5}},
        {{0, 0, 20, 20}, {10, 0, 5, 5}, {12, 8, 7, 13}},
    };
    for (const Case& c : cases)
    {
        // The rectangle is moved in place, so the call works on a copy of the table entry.
        RECT rect = c.rect;
        EXPECT_TRUE(UtilCenterRect(&c.outer, &rect));
        EXPECT_TRUE(EqualRect(&c.expected, &rect))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    RECT rect = {1, 2, 3, 4};
    const RECT unchanged = rect;
    EXPECT_FALSE(UtilCenterRect(NULL, &rect));
    EXPECT_TRUE(EqualRect(&unchanged, &rect));
}

TEST(UtilMemDC, DrawsOffScreenAndCopiesToTheTargetRectangleInOneGo)
{
    Canvas target(30, 20);
    const RECT rect = {5, 4, 25, 14};
    CUtilMemDC buffer;
    EXPECT_FALSE(buffer.Blit()) << "nothing to copy before Begin";
    CDC* memory = buffer.Begin(target.dc(), &rect);
    ASSERT_NE(nullptr, memory);
    // Drawing in the buffer starts at (0, 0), whatever the target rectangle; Blit moves it to (5,
    // 4).
    const RECT local = {0, 0, 20, 10};
    ASSERT_TRUE(UtilDrawFramedRect(memory, &local, kWhite, kFill, UtilFillSolid, kPenColor, UtilPenSolid,
                                   FALSE, 1, kBack));
    EXPECT_EQ(kCanvas, target.At(10, 8)) << "nothing reaches the target before Blit";
    ASSERT_TRUE(buffer.Blit());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const bool inside = x >= 5 && x < 25 && y >= 4 && y < 14;
            const bool border = inside && (x == 5 || x == 24 || y == 4 || y == 13);
            ASSERT_EQ(!inside ? kCanvas : border ? kPenColor : kFill, target.At(x, y)) << x << "," << y;
        }

    // A second paint with the same buffer replaces the first bitmap.
    const RECT corner = {0, 0, 3, 2};
    memory = buffer.Begin(target.dc(), &corner);
    ASSERT_NE(nullptr, memory);
    memory->FillSolidRect(&corner, kBack);
    ASSERT_TRUE(buffer.Blit());
    // The new area is 3 by 2 pixels, so (2, 1) is its last pixel, and (3, 1) and (2, 2) lie just
    // outside. A copy in the old size of 20 by 10 would cover them.
    EXPECT_EQ(kBack, target.At(2, 1));
    EXPECT_EQ(kCanvas, target.At(3, 1));
    EXPECT_EQ(kCanvas, target.At(2, 2));
}

TEST(UtilMemDC, MissingTargetOrRectangleGivesNothing)
{
    Canvas target(4, 4);
    const RECT rect = {0, 0, 4, 4};
    CDC noHandle;
    CUtilMemDC buffer;
    EXPECT_EQ(nullptr, buffer.Begin(NULL, &rect));
    EXPECT_EQ(nullptr, buffer.Begin(&noHandle, &rect));
    EXPECT_EQ(nullptr, buffer.Begin(target.dc(), NULL));
    // After refused Begin calls there is nothing to copy, the same as before a first Begin.
    EXPECT_FALSE(buffer.Blit());
}
