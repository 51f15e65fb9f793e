// Colour arithmetic and the small GDI drawing vocabulary of the program's own painting.
#pragma once

#include <windows.h>

#include <optional>

#include "classlib/Gdi.h"
#include "classlib/Object.h"
#include "classlib/Rect.h"
#include "util/UtilDialogUnits.h"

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

BOOL UtilGradientV(CDC* dc, LPCRECT rect, COLORREF color, double from, double to);
BOOL UtilGradientH(CDC* dc, LPCRECT rect, COLORREF color, double from, double to);

// The brush or pen is re-created into the caller's object, which owns it; the result is the object
// that was selected before, to hand back to UtilRestoreObject.
CBrush* UtilSelectFillBrush(CDC* dc, CBrush* brush, COLORREF fill, int fillStyle, COLORREF back);
CPen* UtilSelectPen(CDC* dc, CPen* pen, COLORREF color, int penStyle, int width);
BOOL UtilRestoreObject(CDC* dc, CGdiObject* created, CGdiObject* previous);
BOOL UtilPatternBrush(CDC* dc, int type, COLORREF fill, COLORREF back, CBrush* brush);

BOOL UtilDrawFocusFrame(CDC* dc, LPCRECT rect);
BOOL UtilDrawHighlightFrame(CDC* dc, LPCRECT rect);
BOOL UtilDrawFramedRect(CDC* dc, LPCRECT rect, COLORREF corner, COLORREF fill, int fillStyle, COLORREF pen,
                        int penStyle, BOOL rounded, int count, COLORREF background);

BOOL UtilCenterRect(LPCRECT outer, LPRECT rect);

// One character of the font centred in rect as an outline: stroked with a pen of the border colour
// and style and filled with the fill brush, patterns and hatches showing gaps between their lines.
// The month's day marks and the picker of mark characters both draw through here.
BOOL UtilDrawGlyph(CDC* dc, LPCRECT rect, int character, const CFont* font, COLORREF fill, int fillStyle,
                   COLORREF border, int borderStyle, int borderWidth, COLORREF gaps);

// An off-screen buffer for one paint: draw into what Begin gives, at coordinates relative to the
// target rectangle, then Blit copies it to the target in one operation. A buffer that paints item
// after item keeps its bitmap while the items fit in it, since making one is slow on some systems;
// each Begin starts from a fresh drawing state all the same.
class CUtilMemDC : public CObject
{
  public:
    CUtilMemDC() = default;
    ~CUtilMemDC() override;

    CDC* Begin(CDC* target, LPCRECT rect);
    // An owner-drawn item's buffer; item gets the item's own rectangle, from (0, 0).
    CDC* BeginItem(const DRAWITEMSTRUCT* draw, RECT* item);
    BOOL Blit();

  private:
    void Release();

    CDC* m_target = NULL;
    CDC m_memory;
    CBitmap m_bitmap;
    std::optional<CScopedSelect> m_bitmapSelection;
    CRect m_rect;
    // The bitmap's size and the kind of device it was made for.
    CSize m_size;
    int m_technology = 0;
    int m_bitsPerPixel = 0;
    int m_saved = 0;
};
