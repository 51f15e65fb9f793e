#include "util/UtilHeldControls.h"

#include <algorithm>

void CUtilHeldControls::Hold()
{
    m_holding = TRUE;
}

void CUtilHeldControls::Show(HWND control, BOOL show)
{
    if (control == nullptr)
        return;
    m_held.erase(std::remove(m_held.begin(), m_held.end(), control), m_held.end());
    if (show && m_holding)
    {
        m_held.push_back(control);
        show = FALSE;
    }
    ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CUtilHeldControls::Paint(HWND parent, HDC dc) const
{
    HDC memory = nullptr;
    for (HWND control : m_held)
    {
        if (!::IsWindow(control) || ::GetParent(control) != parent)
            continue;
        RECT rect;
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        if (width <= 0 || height <= 0)
            continue;
        // A control paints as if its own client area began at the device's origin: it draws onto a
        // picture of its own size, which starts as what the parent painted beneath it.
        if (memory == nullptr)
            memory = ::CreateCompatibleDC(dc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
        // Each control starts from the device context's defaults, as on a paint of its own.
        const int saved = ::SaveDC(memory);
        ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
        ::SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        ::BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
        ::RestoreDC(memory, saved);
        ::DeleteObject(bitmap);
    }
    if (memory != nullptr)
        ::DeleteDC(memory);
}

void CUtilHeldControls::Release()
{
    m_holding = FALSE;
    const std::vector<HWND> held = std::move(m_held);
    m_held.clear();
    for (HWND control : held)
        if (::IsWindow(control))
            ::ShowWindow(control, SW_SHOW);
}
