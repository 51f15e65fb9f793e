// A 32-bit memory bitmap behind a CDC, painted in one colour, so that probed pixels are exact.
#pragma once

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "classlib/Gdi.h"

class TestCanvas
{
  public:
    TestCanvas(int width, int height, COLORREF color);
    ~TestCanvas();
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    CDC* dc() { return &m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc.m_hDC, x, y); }
    void Fill(COLORREF color);
    // Row by row; also a rectangle of the canvas.
    std::vector<COLORREF> Pixels() const;
    std::vector<COLORREF> Pixels(const RECT& rect) const;

  private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_oldBitmap = NULL;
};

// Gradients sum their fractions in floating point row by row, so a channel may be one off.
::testing::AssertionResult NearColor(COLORREF expected, COLORREF actual);
