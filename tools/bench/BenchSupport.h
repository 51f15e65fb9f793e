// What the benchmarks share: a clock and the floor of every reader of day files.
#pragma once

#include <windows.h>

#include "data/CalendarStore.h"
#include "util/UtilDate.h"

inline double Seconds()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The floor of any reader of the days: opening and reading each day file from first to last once,
// in seconds.
inline double ReadDayFilesOnce(CCalendar& calendar, const COleDateTime& first, const COleDateTime& last)
{
    const double begin = Seconds();
    char buffer[4096];
    COleDateTime day = first;
    UtilDateStripTime(day);
    for (; day <= last; UtilDateAddDays(day, 1))
    {
        CString path;
        calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        DWORD read = 0;
        ReadFile(file, buffer, sizeof buffer, &read, NULL);
        CloseHandle(file);
    }
    return Seconds() - begin;
}
