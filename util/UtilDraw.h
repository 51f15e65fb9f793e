// Colour arithmetic and the small GDI drawing vocabulary of the program's own painting.
#pragma once

#include <windows.h>

// Fill-style codes of themes and of the fill picker.
enum UtilFillStyle
{
    UtilFillSolid = -1,
    UtilFillDense = -2,   // 87.5 per cent of the pixels in the fill colour (pattern type 3)
    UtilFillHalf = -3,    // checkerboard (pattern type 2)
    UtilFillQuarter = -4, // 25 per cent (pattern type 1)
    UtilFillSparse = -5,  // 12.5 per cent (pattern type 0)
    UtilFillHorizontal = HS_HORIZONTAL,
    UtilFillVertical = HS_VERTICAL,
    UtilFillFDiagonal = HS_FDIAGONAL,
    UtilFillBDiagonal = HS_BDIAGONAL,
    UtilFillCross = HS_CROSS,
    UtilFillDiagCross = HS_DIAGCROSS,
};

// Border-style codes of themes; the values are the GDI pen styles.
enum UtilPenStyle
{
    UtilPenSolid = PS_SOLID,
    UtilPenDash = PS_DASH,
    UtilPenDot = PS_DOT,
    UtilPenDashDot = PS_DASHDOT,
    UtilPenDashDotDot = PS_DASHDOTDOT,
    UtilPenNull = PS_NULL,
    UtilPenInsideFrame = PS_INSIDEFRAME,
};

COLORREF UtilColorLighten(COLORREF color, double fraction);
COLORREF UtilColorDarken(COLORREF color, double fraction);
COLORREF UtilColorAdjust(COLORREF color, double fraction);

BOOL UtilGradientV(HDC dc, LPCRECT rect, COLORREF color, double from, double to);
BOOL UtilGradientH(HDC dc, LPCRECT rect, COLORREF color, double from, double to);

// Brushes and pens land in the caller's handle, which they own; the result is the object that was
// selected before, to hand back to UtilRestoreObject.
HGDIOBJ UtilSelectFillBrush(HDC dc, HBRUSH* brush, COLORREF fill, int fillStyle, COLORREF back);
HGDIOBJ UtilSelectPen(HDC dc, HPEN* pen, COLORREF color, int penStyle, int width);
BOOL UtilRestoreObject(HDC dc, HGDIOBJ* created, HGDIOBJ previous);
BOOL UtilPatternBrush(HDC dc, int type, COLORREF fill, COLORREF back, HBRUSH* brush);

BOOL UtilDrawFocusFrame(HDC dc, LPCRECT rect);
BOOL UtilDrawHighlightFrame(HDC dc, LPCRECT rect);
BOOL UtilDrawFramedRect(HDC dc, LPCRECT rect, COLORREF corner, COLORREF fill, int fillStyle, COLORREF pen,
                        int penStyle, BOOL rounded, int count, COLORREF background);

int DluToPixels(int n, BOOL horizontal);
BOOL UtilCenterRect(LPCRECT outer, LPRECT rect);
