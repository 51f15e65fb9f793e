#include "util/UtilDraw.h"

namespace
{

// The byte of a colour channel after moving it by a fraction; the result is truncated, not rounded.
BYTE LightenChannel(BYTE c, double fraction)
{
    return static_cast<BYTE>(c + fraction * (255 - c));
}
BYTE DarkenChannel(BYTE c, double fraction)
{
    return static_cast<BYTE>(c - fraction * c);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    if (IsRectEmpty(&rect))
        return;
    const COLORREF oldBack = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    SetBkColor(dc, oldBack);
}

// Rows of the 8 x 8 density patterns, the leftmost pixel in the high bit; a set bit is the fill colour.
const BYTE kPatternRows[4][8] = {
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // 12.5 per cent
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}, // 25 per cent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // checkerboard
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, // 87.5 per cent
};

void UtilPatternRow(HDC dc, int type, int row, COLORREF fill, COLORREF back)
{
    for (int x = 0; x < 8; ++x)
        SetPixelV(dc, x, row, (kPatternRows[type][row] & (0x80 >> x)) ? fill : back);
}

} // namespace

COLORREF UtilColorLighten(COLORREF color, double fraction)
{
    if (!(fraction > 0 && fraction <= 1))
        return color & 0xFFFFFF;
    return RGB(LightenChannel(GetRValue(color), fraction), LightenChannel(GetGValue(color), fraction),
               LightenChannel(GetBValue(color), fraction));
}

COLORREF UtilColorDarken(COLORREF color, double fraction)
{
    if (!(fraction > 0 && fraction <= 1))
        return color & 0xFFFFFF;
    return RGB(DarkenChannel(GetRValue(color), fraction), DarkenChannel(GetGValue(color), fraction),
               DarkenChannel(GetBValue(color), fraction));
}

COLORREF UtilColorAdjust(COLORREF color, double fraction)
{
    if (fraction > 1)
        return RGB(255, 255, 255);
    if (fraction > 0)
        return UtilColorLighten(color, fraction);
    if (fraction == 0)
        return color;
    if (fraction >= -1)
        return UtilColorDarken(color, -fraction);
    if (fraction < -1)
        return RGB(0, 0, 0);
    return color & 0xFFFFFF; // not a number
}

BOOL UtilGradientV(HDC dc, LPCRECT rect, COLORREF color, double from, double to)
{
    if (!dc || !rect || IsRectEmpty(rect))
        return FALSE;
    const double step = (to - from) / (rect->bottom - rect->top);
    double fraction = from;
    for (int y = rect->bottom - 1; y >= rect->top; --y)
    {
        const RECT row = {rect->left, y, rect->right, y + 1};
        FillSolid(dc, row, UtilColorAdjust(color, fraction));
        fraction += step;
    }
    return TRUE;
}

BOOL UtilGradientH(HDC dc, LPCRECT rect, COLORREF color, double from, double to)
{
    if (!dc || !rect)
        return FALSE;
    const int width = rect->right - rect->left;
    if (width <= 0)
        return TRUE;
    const double step = (to - from) / width;
    double fraction = from;
    for (int x = rect->left; x < rect->right; ++x)
    {
        const RECT column = {x, rect->top, x + 1, rect->bottom};
        FillSolid(dc, column, UtilColorAdjust(color, fraction));
        fraction += step;
    }
    return TRUE;
}

BOOL UtilPatternBrush(HDC dc, int type, COLORREF fill, COLORREF back, HBRUSH* brush)
{
    if (!dc || !brush || type < 0 || type > 3)
        return FALSE;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HDC memory = CreateCompatibleDC(dc);
    if (!bitmap || !memory)
    {
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        return FALSE;
    }
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    for (int row = 0; row < 8; ++row)
        UtilPatternRow(memory, type, row, fill, back);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);

    if (*brush)
        DeleteObject(*brush);
    *brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return *brush != NULL;
}

HGDIOBJ UtilSelectFillBrush(HDC dc, HBRUSH* brush, COLORREF fill, int fillStyle, COLORREF back)
{
    if (!dc || !brush)
        return NULL;
    if (*brush)
    {
        DeleteObject(*brush);
        *brush = NULL;
    }
    if (fillStyle >= HS_HORIZONTAL && fillStyle <= HS_DIAGCROSS)
        *brush = CreateHatchBrush(fillStyle, fill);
    else if (fillStyle == UtilFillSolid)
        *brush = CreateSolidBrush(fill);
    else if (fillStyle >= UtilFillSparse && fillStyle <= UtilFillDense)
        UtilPatternBrush(dc, fillStyle + 5, fill, back, brush); // -5..-2 are pattern types 0..3
    if (!*brush)
        return NULL;
    return SelectObject(dc, *brush);
}

HGDIOBJ UtilSelectPen(HDC dc, HPEN* pen, COLORREF color, int penStyle, int width)
{
    if (!dc || !pen)
        return NULL;
    if (*pen)
    {
        DeleteObject(*pen);
        *pen = NULL;
    }
    if (penStyle < UtilPenSolid || penStyle > UtilPenInsideFrame)
        return NULL;
    *pen = CreatePen(penStyle, width, color);
    if (!*pen)
        return NULL;
    return SelectObject(dc, *pen);
}

BOOL UtilRestoreObject(HDC dc, HGDIOBJ* created, HGDIOBJ previous)
{
    if (!dc || !previous)
        return FALSE;
    SelectObject(dc, previous);
    if (created && *created)
    {
        DeleteObject(*created);
        *created = NULL;
    }
    return TRUE;
}

BOOL UtilDrawFocusFrame(HDC dc, LPCRECT rect)
{
    if (!dc || !rect)
        return FALSE;
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawFocusRect(dc, rect);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    return TRUE;
}

BOOL UtilDrawHighlightFrame(HDC dc, LPCRECT rect)
{
    if (!dc || !rect)
        return FALSE;
    RECT frame = *rect;
    for (int i = 0; i < 2; ++i)
    {
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_HIGHLIGHT));
        InflateRect(&frame, -1, -1);
    }
    return TRUE;
}

BOOL UtilDrawFramedRect(HDC dc, LPCRECT rect, COLORREF corner, COLORREF fill, int fillStyle, COLORREF pen,
                        int penStyle, BOOL rounded, int count, COLORREF background)
{
    if (!dc || !rect || count <= 0)
        return FALSE;
    RECT shape = *rect;
    // The corner colour shows outside the rounded corners.
    if (rounded)
        FillSolid(dc, shape, corner);
    HBRUSH brush = NULL;
    HPEN framePen = NULL;
    HGDIOBJ oldBrush = UtilSelectFillBrush(dc, &brush, fill, fillStyle, background);
    HGDIOBJ oldPen = UtilSelectPen(dc, &framePen, pen, penStyle, 1);
    const COLORREF oldBack = SetBkColor(dc, background);
    // Every nested shape keeps the corner ellipse of the outer one.
    const int ellipseWidth = (shape.right - shape.left) / 2;
    const int ellipseHeight = (shape.bottom - shape.top) / 2;
    for (int i = 0; i < count; ++i)
    {
        if (rounded)
            RoundRect(dc, shape.left, shape.top, shape.right, shape.bottom, ellipseWidth, ellipseHeight);
        else
            Rectangle(dc, shape.left, shape.top, shape.right, shape.bottom);
        InflateRect(&shape, -1, -1);
    }
    HGDIOBJ createdBrush = brush, createdPen = framePen;
    UtilRestoreObject(dc, &createdBrush, oldBrush);
    UtilRestoreObject(dc, &createdPen, oldPen);
    SetBkColor(dc, oldBack);
    // A style outside the tables selected nothing; whatever was created is freed here.
    if (createdBrush)
        DeleteObject(createdBrush);
    if (createdPen)
        DeleteObject(createdPen);
    return TRUE;
}

int DluToPixels(int n, BOOL horizontal)
{
    const LONG units = GetDialogBaseUnits();
    return horizontal ? n * LOWORD(units) / 4 : n * HIWORD(units) / 8;
}

BOOL UtilCenterRect(LPCRECT outer, LPRECT rect)
{
    if (!outer || !rect)
        return FALSE;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    rect->left = outer->left + (outer->right - outer->left) / 2 - width / 2;
    rect->top = outer->top + (outer->bottom - outer->top) / 2 - height / 2;
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return TRUE;
}
