/*
 * Paints into a bitmap in memory and reads single pixels back, so that drawing can be checked
 * without a window. The bitmap stays selected in the device context from the constructor to the
 * destructor; filling and probing both go through that context.
 */
#include "tests/support/TestCanvas.h"

#include <cstdlib>

TestCanvas::TestCanvas(int width, int height, COLORREF color) : m_width(width), m_height(height)
{
    m_dc.Attach(CreateCompatibleDC(NULL));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    m_bitmap = CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    m_oldBitmap = SelectObject(m_dc.m_hDC, m_bitmap);
    Fill(color);
}

TestCanvas::~TestCanvas()
{
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(m_dc.m_hDC, m_oldBitmap);
    DeleteObject(m_bitmap);
}

void TestCanvas::Fill(COLORREF color)
{
    const RECT all = {0, 0, m_width, m_height};
    m_dc.FillSolidRect(&all, color);
}

std::vector<COLORREF> TestCanvas::Pixels() const
{
    const RECT all = {0, 0, m_width, m_height};
    return Pixels(all);
}

std::vector<COLORREF> TestCanvas::Pixels(const RECT& rect) const
{
    std::vector<COLORREF> pixels;
    // Right and bottom are exclusive: {2, 1, 5, 3} gives six pixels, and (2, 2) is at index 3.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(At(x, y));
    return pixels;
}

::testing::AssertionResult NearColor(COLORREF expected, COLORREF actual)
{
    const int dr = std::abs(GetRValue(expected) - GetRValue(actual));
    const int dg = std::abs(GetGValue(expected) - GetGValue(actual));
    const int db = std::abs(GetBValue(expected) - GetBValue(actual));
    if (dr <= 1 && dg <= 1 && db <= 1)
        return ::testing::AssertionSuccess();
    // A COLORREF keeps red in its lowest byte, so pure red prints as 0xff and pure blue as
    // 0xff0000.
    return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
}
