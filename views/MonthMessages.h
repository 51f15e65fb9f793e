// Messages that a month grid sends to the window that holds it.
#pragma once

#include <windows.h>
#include <ctime>

// wParam: the grid's control id; lParam: const MonthRangeTimes*, valid during the call only.
// Sent by every layout of a month so the holder can mark the shown days.
#define WM_APP_MONTHRANGE 0xFB8
// wParam, lParam: x and y of a click on a selectable day, in the grid's client coordinates.
#define WM_APP_MONTHDAYCLICK 0xFB9

// The first and the last shown day, each at 00:00:01 local time. Kept 32-bit on both sides
// whatever the width of time_t.
struct MonthRangeTimes
{
    __time32_t first;
    __time32_t last;
};
