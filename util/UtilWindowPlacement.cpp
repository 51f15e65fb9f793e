#include "util/UtilWindowPlacement.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{
// Wide enough a piece of the caption for the mouse to find and drag.
const int kGrabbableCaptionWidth = 40;

// The caption of a window of these styles at that rectangle: below its top frame, as high as a caption.
RECT CaptionOf(DWORD style, DWORD exStyle, const RECT& rect)
{
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int height = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    const int bottom = rect.top - frame.top;
    return RECT{rect.left - frame.left, std::max<int>(rect.top, bottom - height), rect.right - frame.right,
                bottom};
}

BOOL CALLBACK FindCaptionOnMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* search = reinterpret_cast<std::pair<RECT, bool>*>(data);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    RECT visible;
    const RECT& caption = search->first;
    // Half its height at least: a sliver along a screen edge cannot be grabbed.
    if (GetMonitorInfoA(monitor, &info) && IntersectRect(&visible, &caption, &info.rcWork) &&
        visible.right - visible.left >= kGrabbableCaptionWidth &&
        2 * (visible.bottom - visible.top) >= caption.bottom - caption.top)
        search->second = true;
    return !search->second;
}
} // namespace

bool UtilIsUsableWindowRect(DWORD style, DWORD exStyle, int left, int top, int width, int height)
{
    if (width < GetSystemMetrics(SM_CXMIN) || height < GetSystemMetrics(SM_CYMIN))
        return false;
    if (static_cast<LONGLONG>(left) + width > INT_MAX || static_cast<LONGLONG>(top) + height > INT_MAX)
        return false;
    std::pair<RECT, bool> search(CaptionOf(style, exStyle, RECT{left, top, left + width, top + height}),
                                 false);
    EnumDisplayMonitors(nullptr, nullptr, FindCaptionOnMonitor, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

void UtilPlaceMainWindow(HWND hwnd, const RECT& rect, int state)
{
    SetWindowPos(hwnd, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0);
    UtilShowMainWindow(hwnd, state);
}

void UtilShowMainWindow(HWND hwnd, int state)
{
    ShowWindow(hwnd, state == 3 ? SW_SHOWMAXIMIZED : state == 2 ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    UpdateWindow(hwnd);
}
