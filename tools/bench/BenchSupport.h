// What the benchmarks share: a clock, a program folder of their own and a calendar of ten years.
#pragma once

#include <stdio.h>

#include <windows.h>

#include "classlib/String.h"
#include "data/CalendarStore.h"
#include "util/UtilDate.h"
#include "util/UtilPath.h"

inline double Seconds()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A new folder in the temporary folder that the program takes for its own.
inline CString MakeBenchProgramFolder()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%slunavell-bench-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(folder, NULL);
    UtilOverrideProgramPath(CString(folder) + "\\Lunavell.exe");
    return folder;
}

// Opens the calendar "Bench" with cycles of 27 to 31 days from ten years before today up to today's;
// returns the first cycle's start.
inline COleDateTime OpenTenYearCalendar(CCalendar& calendar)
{
    calendar.Open("Bench");
    const COleDateTime today = UtilGetToday();
    COleDateTime first = today;
    UtilDateSubDays(first, 10 * 365 + 2);
    COleDateTime start = first;
    for (int i = 0; start <= today; ++i)
    {
        const int length = 27 + i % 5;
        calendar.SetCycle(-3, &start, 4, 14, length);
        UtilDateAddDays(start, length);
    }
    calendar.Load(nullptr);
    return first;
}
