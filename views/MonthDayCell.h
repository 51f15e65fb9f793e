// One of the 42 day cells of a month grid: what the grid lays out, the fertility rules mark and
// the day painter draws.
#pragma once

#include "classlib/DateTime.h"

#include <windows.h>

struct MonthDayCell
{
    COleDateTime date;
    int visible = 1;       // 0: a hidden day of the neighbouring month, not painted
    int today = 0;         // the cell is today
    double fraction = 0.0; // DayFraction: how far a menstruation or fertile colour is lightened
    DWORD flags = 0;       // DayFlag bits
    DWORD marks = 0;       // DayMark bits
    RECT rect = {0, 0, 0, 0};
};
