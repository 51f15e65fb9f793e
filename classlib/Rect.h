// Point, size and rectangle values over the Win32 POINT, SIZE and RECT.
#pragma once
#include <windows.h>

// Adds no data to POINT, so its address can go to Win32 functions that fill a POINT. The
// constructor from POINT is implicit and lets API results be used directly.
class CPoint : public POINT
{
  public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY)
    {
        x = initX;
        y = initY;
    }
    CPoint(POINT pt)
    {
        x = pt.x;
        y = pt.y;
    }
    // The packed point of a mouse message.
    explicit CPoint(LPARAM lParam)
    {
        // The words are read as signed, since coordinates can be negative, as with a captured
        // mouse or a screen left of the primary one: the word 0xFFF6 gives -10, not 65526.
        x = (short)LOWORD(lParam);
        y = (short)HIWORD(lParam);
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
};

class CSize : public SIZE
{
  public:
    CSize()
    {
        cx = 0;
        cy = 0;
    }
    CSize(int initCX, int initCY)
    {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE size)
    {
        cx = size.cx;
        cy = size.cy;
    }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
};

// The right and bottom edges lie just outside the rectangle, so a width is simply right - left.
// The edges may be in the wrong order until NormalizeRect is called.
class CRect : public RECT
{
  public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) { CopyRect(&rc); }
    CRect(LPCRECT prc) { CopyRect(prc); }
    CRect(POINT topLeft, SIZE size)
    {
        left = topLeft.x;
        top = topLeft.y;
        // From point (10, 20) and size (30, 40) this gives right 40 and bottom 60.
        right = left + size.cx;
        bottom = top + size.cy;
    }

    // These conversions let a CRect be passed without & where Win32 expects a rectangle pointer.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    // Whole-number division drops the half: edges 1 and 4 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Points on the left and top edges count as inside, those on the right and bottom edges don't.
    // A rectangle with swapped edges contains no point.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT prc) { ::CopyRect(this, prc); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Taking off more than half the width makes the edges cross: a width of 10 deflated by 6
    // becomes -2, and IsRectEmpty is then TRUE.
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void NormalizeRect();
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
};

// Swaps each pair of edges on its own, so (5, 1, 2, 8) becomes (2, 1, 5, 8).
inline void CRect::NormalizeRect()
{
    if (left > right)
    {
        LONG t = left;
        left = right;
        right = t;
    }
    if (top > bottom)
    {
        LONG t = top;
        top = bottom;
        bottom = t;
    }
}
