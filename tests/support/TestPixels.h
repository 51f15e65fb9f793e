// What a window shows, read back pixel by pixel and saved as a picture for people to look at.
#pragma once

#include <windows.h>

#include <vector>

#include "classlib/String.h"

// The pixels of a window's client area as it shows on the screen, or of a device context.
class TestPixels
{
  public:
    BOOL CaptureWindow(HWND window);
    BOOL Capture(HDC dc, int width, int height);
    COLORREF At(int x, int y) const { return m_pixels[y * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A 24-bit BMP file.
    BOOL Save(LPCSTR path) const;

  private:
    std::vector<COLORREF> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// The folder of the running test program (the build tree), ending in a backslash: where pictures
// for people go.
CString TestOutputFolder();
