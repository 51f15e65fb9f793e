/*
 * Calculates shades of a colour and paints gradients, frames, patterns and outlined characters
 * through GDI. The shape functions share one sequence: build a brush and a pen in local objects,
 * select them, draw, then select the previous objects again and delete the new ones. Colours and
 * modes changed on the caller's device context are put back the same way. The buffer class at the
 * end lends out a memory device context for drawing and copies the result to the target in one
 * step.
 */
#include "util/UtilDraw.h"

namespace
{

// The byte of a colour channel after moving it by a fraction; the result is truncated, not rounded.
BYTE LightenChannel(BYTE c, double fraction)
{
    // Moves towards 255: 100 with 0.5 gives 100 + 77.5, stored as 177.
    return static_cast<BYTE>(c + fraction * (255 - c));
}
BYTE DarkenChannel(BYTE c, double fraction)
{
    // Moves towards 0: 101 with 0.5 gives 50.5, stored as 50.
    return static_cast<BYTE>(c - fraction * c);
}

bool HasHandle(const CDC* dc)
{
    return dc && dc->m_hDC;
}

// The screen's colour depth, asked once.
int ScreenBitsPerPixel()
{
    static const int bits = []
    {
        CClientDC screen(nullptr);
        return screen.m_hDC ? screen.GetDeviceCaps(BITSPIXEL) : 0;
    }();
    return bits;
}

// Unlike a plain opaque fill this leaves the background colour as it was.
void FillSolid(CDC* dc, const RECT& rect, COLORREF color)
{
    if (IsRectEmpty(&rect))
        return;
    const COLORREF oldBack = dc->SetBkColor(color);
    // An opaque text output of no characters fills the rectangle with the background colour, so no
    // brush has to be made for each colour of a gradient.
    ExtTextOutA(dc->m_hDC, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    dc->SetBkColor(oldBack);
}

// Rows of the 8 x 8 density patterns, the leftmost pixel in the high bit; a set bit is the fill colour.
const BYTE kPatternRows[4][8] = {
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // 12.5 per cent
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}, // 25 per cent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // checkerboard
    {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, // 87.5 per cent
};

void UtilPatternRow(CDC* dc, int type, int row, COLORREF fill, COLORREF back)
{
    // The mask moves right with x: a row of 0x88 puts the fill colour at pixels 0 and 4 and the
    // back colour at the other six.
    for (int x = 0; x < 8; ++x)
        SetPixelV(dc->m_hDC, x, row, (kPatternRows[type][row] & (0x80 >> x)) ? fill : back);
}

} // namespace

COLORREF UtilColorLighten(COLORREF color, double fraction)
{
    // Written as a negated range so that a value that is not a number is caught too. The mask
    // drops the high byte, which is no part of an RGB value.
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

// Positive fractions lead to white and negative ones to black, with anything beyond 1 or -1 held
// at the end. RGB(100, 0, 200) becomes RGB(177, 127, 227) with 0.5 and RGB(50, 0, 100) with -0.5.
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

// Runs upwards: the bottom row gets the from shade. The step is a full share per row, so the to
// value itself isn't reached; four rows from 0 to 1 get 0, 0.25, 0.5 and 0.75. The check for an
// empty rectangle also keeps the height from being zero in the division.
BOOL UtilGradientV(CDC* dc, LPCRECT rect, COLORREF color, double from, double to)
{
    if (!HasHandle(dc) || !rect || IsRectEmpty(rect))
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

// Runs from left to right with the same stepping as UtilGradientV, but a rectangle without width
// counts as done and returns TRUE.
BOOL UtilGradientH(CDC* dc, LPCRECT rect, COLORREF color, double from, double to)
{
    if (!HasHandle(dc) || !rect)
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

BOOL UtilPatternBrush(CDC* dc, int type, COLORREF fill, COLORREF back, CBrush* brush)
{
    if (!HasHandle(dc) || !brush || type < 0 || type > 3)
        return FALSE;
    CBitmap bitmap;
    CDC memory;
    // The bitmap is made to match dc and not the new memory context, which starts out monochrome
    // and would lose the two colours.
    if (!bitmap.CreateCompatibleBitmap(dc, 8, 8) || !memory.CreateCompatibleDC(dc))
        return FALSE;
    {
        // Selected only inside this block, so that the bitmap is out of the memory context again
        // when the brush is made from it.
        CScopedSelect select(memory, bitmap);
        for (int row = 0; row < 8; ++row)
            UtilPatternRow(&memory, type, row, fill, back);
    }
    // The caller's brush is given up only now; the failures above leave it as it was.
    brush->DeleteObject();
    return brush->CreatePatternBrush(&bitmap);
}

// Hatch styles are 0 and up, solid is -1 and the density patterns are -5 to -2. The caller's brush
// must stay alive until UtilRestoreObject has taken it out of the device context.
CBrush* UtilSelectFillBrush(CDC* dc, CBrush* brush, COLORREF fill, int fillStyle, COLORREF back)
{
    if (!HasHandle(dc) || !brush)
        return NULL;
    brush->DeleteObject();
    if (fillStyle >= HS_HORIZONTAL && fillStyle <= HS_DIAGCROSS)
        brush->CreateHatchBrush(fillStyle, fill);
    else if (fillStyle == UtilFillSolid)
        brush->CreateSolidBrush(fill);
    else if (fillStyle >= UtilFillSparse && fillStyle <= UtilFillDense)
        UtilPatternBrush(dc, fillStyle + 5, fill, back, brush); // -5..-2 are pattern types 0..3
    // An unknown style or a failed creation ends here with no handle; the device context keeps the
    // brush it had, and the NULL makes UtilRestoreObject do nothing.
    if (!brush->m_hObject)
        return NULL;
    return dc->SelectObject(brush);
}

// The old pen is deleted before the style is checked, so a refused style leaves the caller's
// object empty and the selection unchanged. GDI draws the dashed and dotted styles as solid when
// the width is above 1.
CPen* UtilSelectPen(CDC* dc, CPen* pen, COLORREF color, int penStyle, int width)
{
    if (!HasHandle(dc) || !pen)
        return NULL;
    pen->DeleteObject();
    if (penStyle < UtilPenSolid || penStyle > UtilPenInsideFrame || !pen->CreatePen(penStyle, width, color))
        return NULL;
    return dc->SelectObject(pen);
}

BOOL UtilRestoreObject(CDC* dc, CGdiObject* created, CGdiObject* previous)
{
    if (!HasHandle(dc) || !previous || !previous->m_hObject)
        return FALSE;
    // Order matters: GDI won't delete a pen or brush properly while it is still selected.
    dc->SelectObject(previous);
    if (created)
        created->DeleteObject();
    return TRUE;
}

BOOL UtilDrawFocusFrame(CDC* dc, LPCRECT rect)
{
    if (!HasHandle(dc) || !rect)
        return FALSE;
    const COLORREF oldBack = dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // The focus rectangle is drawn by XOR, so a second call with the same rectangle removes it.
    dc->DrawFocusRect(rect);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    return TRUE;
}

BOOL UtilDrawHighlightFrame(CDC* dc, LPCRECT rect)
{
    if (!HasHandle(dc) || !rect)
        return FALSE;
    RECT frame = *rect;
    // Two frames of one pixel each, the second inside the first, make a border two pixels thick
    // that stays within rect. The brush belongs to the system and isn't deleted.
    for (int i = 0; i < 2; ++i)
    {
        ::FrameRect(dc->m_hDC, &frame, GetSysColorBrush(COLOR_HIGHLIGHT));
        InflateRect(&frame, -1, -1);
    }
    return TRUE;
}

// Draws count shapes inside one another, each a pixel further in and filled over the one before.
// For a width of 100 and a height of 40 the second covers 98 by 38, while rounded corners keep the
// 50 by 20 ellipse.
BOOL UtilDrawFramedRect(CDC* dc, LPCRECT rect, COLORREF corner, COLORREF fill, int fillStyle, COLORREF pen,
                        int penStyle, BOOL rounded, int count, COLORREF background)
{
    if (!HasHandle(dc) || !rect || count <= 0)
        return FALSE;
    RECT shape = *rect;
    // The corner colour shows outside the rounded corners.
    if (rounded)
        FillSolid(dc, shape, corner);
    CBrush brush;
    CPen framePen;
    CBrush* oldBrush = UtilSelectFillBrush(dc, &brush, fill, fillStyle, background);
    CPen* oldPen = UtilSelectPen(dc, &framePen, pen, penStyle, 1);
    // The background colour shows between the lines of a hatch and in the gaps of a dashed pen.
    const COLORREF oldBack = dc->SetBkColor(background);
    // Every nested shape keeps the corner ellipse of the outer one.
    const int ellipseWidth = (shape.right - shape.left) / 2;
    const int ellipseHeight = (shape.bottom - shape.top) / 2;
    for (int i = 0; i < count; ++i)
    {
        if (rounded)
            dc->RoundRect(shape.left, shape.top, shape.right, shape.bottom, ellipseWidth, ellipseHeight);
        else
            dc->Rectangle(shape.left, shape.top, shape.right, shape.bottom);
        InflateRect(&shape, -1, -1);
    }
    UtilRestoreObject(dc, &brush, oldBrush);
    UtilRestoreObject(dc, &framePen, oldPen);
    dc->SetBkColor(oldBack);
    return TRUE;
}

// Moves rect without changing its size. The halves are truncated separately: a width of 4 within
// 11 starts at 5 - 2 = 3. A rect larger than outer sticks out on both sides.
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

BOOL UtilDrawGlyph(CDC* dc, LPCRECT rect, int character, const CFont* font, COLORREF fill, int fillStyle,
                   COLORREF border, int borderStyle, int borderWidth, COLORREF gaps)
{
    if (!HasHandle(dc) || !rect || !font || !font->m_hObject)
        return FALSE;
    const HDC hdc = dc->m_hDC;
    const char text[2] = {static_cast<char>(character), '\0'};
    RECT box = *rect;
    // In opaque mode the character's background box would become part of the path as well;
    // transparent mode leaves just the outline.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldBack = dc->SetBkColor(gaps);
    CBrush brush;
    CPen pen;
    CBrush* oldBrush = UtilSelectFillBrush(dc, &brush, fill, fillStyle, gaps);
    CPen* oldPen = UtilSelectPen(dc, &pen, border, borderStyle, borderWidth);
    {
        // Between BeginPath and EndPath the text is recorded as an outline and not painted.
        // StrokeAndFillPath then draws it with the selected pen and brush, so both have to be in
        // place before this block.
        CScopedSelect select(hdc, font->m_hObject);
        ::BeginPath(hdc);
        ::DrawTextA(hdc, text, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        ::EndPath(hdc);
        ::StrokeAndFillPath(hdc);
    }
    UtilRestoreObject(dc, &pen, oldPen);
    UtilRestoreObject(dc, &brush, oldBrush);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    return TRUE;
}

CUtilMemDC::~CUtilMemDC()
{
    Release();
}

// Brings the buffer back to its unused state, and does no harm if nothing was made yet. Begin uses
// it to start over and to clean up after a partial failure.
void CUtilMemDC::Release()
{
    // Restoring first takes out whatever the caller left selected in the memory context.
    if (m_memory.m_hDC && m_saved != 0)
        ::RestoreDC(m_memory.m_hDC, m_saved);
    m_saved = 0;
    // The bitmap can only be deleted once it is out of the memory device context.
    m_bitmapSelection.reset();
    m_bitmap.DeleteObject();
    m_memory.DeleteDC();
    m_size = CSize(0, 0);
}

// The target is remembered for Blit and has to stay valid until then. A reused bitmap still holds
// the pixels of the item before, so the caller must paint the whole rectangle.
CDC* CUtilMemDC::Begin(CDC* target, LPCRECT rect)
{
    if (!HasHandle(target) || !rect)
        return NULL;
    m_target = target;
    m_rect = *rect;
    // A window's device context draws on the screen: asking it for its capabilities at every item is
    // slow on some systems.
    const bool onScreen = ::WindowFromDC(target->m_hDC) != NULL;
    const int technology = onScreen ? DT_RASDISPLAY : target->GetDeviceCaps(TECHNOLOGY);
    const int bitsPerPixel = onScreen ? ScreenBitsPerPixel() : target->GetDeviceCaps(BITSPIXEL);
    // The size must fit and the kind of device must match. A bitmap of 200 by 20 serves an item of
    // 180 by 18; one of 210 by 20 causes a new bitmap of exactly that size.
    if (m_memory.m_hDC && m_bitmap.m_hObject && m_rect.Width() <= m_size.cx && m_rect.Height() <= m_size.cy &&
        technology == m_technology && bitsPerPixel == m_bitsPerPixel)
    {
        ::RestoreDC(m_memory.m_hDC, m_saved);
        // RestoreDC uses up the saved state, so it is saved again for the next item.
        m_saved = ::SaveDC(m_memory.m_hDC);
        return &m_memory;
    }
    Release();
    if (!m_memory.CreateCompatibleDC(target) ||
        !m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height()))
    {
        Release();
        return NULL;
    }
    m_bitmapSelection.emplace(m_memory, m_bitmap);
    m_size = CSize(m_rect.Width(), m_rect.Height());
    m_technology = technology;
    m_bitsPerPixel = bitsPerPixel;
    // Saved after the bitmap was selected, so that restoring this state leaves the bitmap in
    // place.
    m_saved = ::SaveDC(m_memory.m_hDC);
    return &m_memory;
}

// The item's rectangle is set before the buffer is made, so it is filled in even when Begin
// returns NULL.
CDC* CUtilMemDC::BeginItem(const DRAWITEMSTRUCT* draw, RECT* item)
{
    if (!draw || !item)
        return NULL;
    *item = {0, 0, draw->rcItem.right - draw->rcItem.left, draw->rcItem.bottom - draw->rcItem.top};
    return Begin(CDC::FromHandle(draw->hDC), &draw->rcItem);
}

BOOL CUtilMemDC::Blit()
{
    if (!HasHandle(m_target) || !m_memory.m_hDC || !m_bitmap.m_hObject)
        return FALSE;
    // Copies just the current rectangle from the buffer's top left corner, as a reused bitmap may
    // be larger.
    return m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memory, 0, 0,
                            SRCCOPY);
}
