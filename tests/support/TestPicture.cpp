/*
 * Copies a rectangle of a device context into an array of COLORREF values, row by row from the
 * top, which tests can probe, compare or save as a BMP file. The window captures differ in the
 * device context and origin they choose and then share Capture. The other methods work on the
 * stored copy, so a capture has to come first, and the window may change afterwards.
 */
#include "tests/support/TestPicture.h"

#include <cstdio>
#include <string>

BOOL TestPicture::CaptureWindow(HWND window)
{
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    RECT client;
    ::GetClientRect(window, &client);
    HDC dc = ::GetDC(window);
    const BOOL captured = Capture(dc, client.right, client.bottom);
    ::ReleaseDC(window, dc);
    return captured;
}

BOOL TestPicture::CaptureFromScreen(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    // The screen's device context counts from the screen's origin, so the client area's corner has
    // to be translated first.
    POINT origin = {0, 0};
    ::ClientToScreen(window, &origin);
    HDC screen = ::GetDC(nullptr);
    const BOOL captured = Capture(screen, client.right, client.bottom, origin.x, origin.y);
    ::ReleaseDC(nullptr, screen);
    return captured;
}

BOOL TestPicture::CaptureWholeWindow(HWND window)
{
    RECT frame;
    ::GetWindowRect(window, &frame);
    HDC screen = ::GetDC(nullptr);
    const BOOL captured =
        Capture(screen, frame.right - frame.left, frame.bottom - frame.top, frame.left, frame.top);
    ::ReleaseDC(nullptr, screen);
    return captured;
}

BOOL TestPicture::Capture(HDC dc, int width, int height, int x, int y)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, which is the order that At relies on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the bits can be read below as one run of DWORDs.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory == nullptr || bitmap == nullptr)
    {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        if (memory != nullptr)
            ::DeleteDC(memory);
        return FALSE;
    }
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // GDI may batch the copy, so GdiFlush has to come before the bits are read directly.
    const BOOL copied = ::BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
    ::GdiFlush();
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(width) * height, 0);
    const DWORD* source = static_cast<const DWORD*>(bits);
    // A DIB pixel keeps blue in its low byte where a COLORREF keeps red, so GetBValue fetches the
    // red: 0x00FF8000 becomes RGB(255, 128, 0).
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = RGB(GetBValue(source[i]), GetGValue(source[i]), GetRValue(source[i]));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    // Size and pixels have been replaced even when the copy failed, so they count only after TRUE.
    // The early return above leaves the previous picture in place.
    return copied;
}

BOOL TestPicture::Save(LPCSTR path) const
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const int stride = (m_width * 3 + 3) & ~3;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = m_width;
    info.biHeight = m_height; // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = stride * m_height;
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + info.biSizeImage;
    std::vector<BYTE> rows(info.biSizeImage, 0);
    for (int y = 0; y < m_height; ++y)
    {
        // The file starts with the bottom row, so with a height of 3 the top row, y = 0, goes to
        // row 2.
        BYTE* line = &rows[static_cast<size_t>(m_height - 1 - y) * stride];
        for (int x = 0; x < m_width; ++x)
        {
            const COLORREF c = At(x, y);
            line[x * 3] = GetBValue(c);
            line[x * 3 + 1] = GetGValue(c);
            line[x * 3 + 2] = GetRValue(c);
        }
    }
    FILE* file = fopen(path, "wb");
    if (file == nullptr)
        return FALSE;
    const bool written = fwrite(&header, sizeof header, 1, file) == 1 &&
                         fwrite(&info, sizeof info, 1, file) == 1 &&
                         fwrite(rows.data(), rows.size(), 1, file) == 1;
    // fclose comes first so that the file is closed after a failed write too. Its own result
    // counts because it flushes the last data.
    return fclose(file) == 0 && written;
}

BOOL TestPicture::SaveBesideTheTests(LPCSTR fileName) const
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The + 1 keeps the backslash. Without any backslash npos + 1 is 0, which leaves the bare file
    // name.
    return Save((folder.substr(0, folder.rfind('\\') + 1) + fileName).c_str());
}

int TestPicture::DifferingPixels(const TestPicture& other) const
{
    if (m_width != other.m_width || m_height != other.m_height)
        return -1;
    int count = 0;
    for (size_t i = 0; i < m_pixels.size(); ++i)
        count += m_pixels[i] != other.m_pixels[i];
    return count;
}
