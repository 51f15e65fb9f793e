// The pixels of a window or a device context, which a test probes or saves for a person to look at.
#pragma once

#include <windows.h>

#include <vector>

class TestPicture
{
  public:
    BOOL CaptureWindow(HWND window);
    // The client area as the screen shows it, also of another process's window.
    BOOL CaptureFromScreen(HWND window);
    // The whole window with its caption and borders, as the screen shows it.
    BOOL CaptureWholeWindow(HWND window);
    // The rectangle of width x height from (x, y) of dc.
    BOOL Capture(HDC dc, int width, int height, int x = 0, int y = 0);
    COLORREF At(int x, int y) const { return m_pixels[y * m_width + x]; }
    // How many pixels differ from the other picture's; -1 when the sizes differ.
    int DifferingPixels(const TestPicture& other) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A 24-bit BMP file.
    BOOL Save(LPCSTR path) const;
    // Into the test program's folder, which is the build tree.
    BOOL SaveBesideTheTests(LPCSTR fileName) const;

  private:
    std::vector<COLORREF> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
