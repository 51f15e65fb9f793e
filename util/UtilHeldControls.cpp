#include "util/UtilHeldControls.h"

#include <algorithm>

#include "classlib/Gdi.h"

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
    struct Place
    {
        HWND control;
        RECT rect;
    };
    std::vector<Place> places;
    SIZE largest = {0, 0};
    for (HWND control : m_held)
    {
        if (!::IsWindow(control) || ::GetParent(control) != parent)
            continue;
        RECT rect;
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            continue;
        places.push_back({control, rect});
        largest.cx = std::max(largest.cx, rect.right - rect.left);
        largest.cy = std::max(largest.cy, rect.bottom - rect.top);
    }
    if (places.empty())
        return;
    // A control paints as if its own client area began at the device's origin: it draws onto a
    // picture that starts as what the parent painted beneath it. One picture, of the largest
    // control's size, serves them all: making a bitmap for the screen is slow on some systems.
    CDC memory;
    memory.Attach(::CreateCompatibleDC(dc));
    CBitmap picture;
    picture.Attach(::CreateCompatibleBitmap(dc, largest.cx, largest.cy));
    for (const Place& place : places)
    {
        const int width = place.rect.right - place.rect.left, height = place.rect.bottom - place.rect.top;
        // Each control starts from the device context's defaults, as on a paint of its own.
        const int saved = ::SaveDC(memory);
        {
            CScopedSelect select(memory, picture);
            ::BitBlt(memory, 0, 0, width, height, dc, place.rect.left, place.rect.top, SRCCOPY);
            ::SendMessageA(place.control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
            ::BitBlt(dc, place.rect.left, place.rect.top, width, height, memory, 0, 0, SRCCOPY);
        }
        ::RestoreDC(memory, saved);
    }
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
