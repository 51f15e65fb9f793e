// What the benchmarks share: a clock, a timing loop, medians, a program folder of their own, cycles,
// the floor of every reader of day files and the search for a started program's window.
#pragma once

#include <stdio.h>

#include <algorithm>
#include <vector>

#include <windows.h>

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

// Milliseconds per call of step, over runs calls.
template <typename Step> double Time(int runs, Step step)
{
    const double begin = Seconds();
    for (int i = 0; i < runs; ++i)
        step();
    return (Seconds() - begin) * 1000.0 / runs;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// A new folder in the temporary folder that every CPathParts takes for the program's folder.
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

// Every whole-number item of a day, as the daily form writes them.
const CalendarItem kDailyInts[] = {
    CalendarItem::nCervix,   CalendarItem::nMucus,    CalendarItem::bInter,      CalendarItem::bTravel,
    CalendarItem::bExercise, CalendarItem::bStress,   CalendarItem::bOver,       CalendarItem::bInsom,
    CalendarItem::bDis,      CalendarItem::bIrr,      CalendarItem::bDiz,        CalendarItem::bSick,
    CalendarItem::bOvulPain, CalendarItem::bMensPain, CalendarItem::bBreastPain, CalendarItem::bBreastSwell,
    CalendarItem::bHyper,    CalendarItem::bHeight,   CalendarItem::bAbd,        CalendarItem::bSex,
    CalendarItem::nOvulTest, CalendarItem::nPregTest, CalendarItem::nTemper0,    CalendarItem::nTemper1,
    CalendarItem::nTime,     CalendarItem::nVagina,   CalendarItem::bEdited};

// Cycles of 27 to 31 days from the given number of years before today up to today's.
inline void AppendCycles(CCalendar& calendar, int years)
{
    const COleDateTime today = UtilGetToday();
    COleDateTime start = today;
    UtilDateSubDays(start, years * 365 + years / 4);
    for (int i = 0; start <= today; ++i)
    {
        const int length = 27 + i % 5;
        calendar.SetCycle(-3, &start, 4, 14, length);
        UtilDateAddDays(start, length);
    }
}

// A calendar of that name with cycles of 27 to 31 days from ten years before today up to today's, and a
// day file with temperature, mucus, cervix, sensation, LH test and a comment for every day up to today.
inline void WriteTenYearCalendar(const char* name)
{
    CCalendar calendar;
    calendar.Open(name);
    AppendCycles(calendar, 10);
    calendar.Load(nullptr);
    const COleDateTime today = UtilGetToday();
    for (int c = 0; c < calendar.GetCycleCount(); ++c)
    {
        COleDateTime day;
        int nMens, nLuteal, nCycle;
        calendar.GetCycle(c, day, nMens, nLuteal, nCycle);
        for (int j = 0; j < nCycle && day <= today; ++j, UtilDateAddDays(day, 1))
        {
            CString path;
            calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
            if (FILE* file = fopen(path, "wb"))
            {
                fprintf(
                    file,
                    "[data]\r\nbEdited=1\r\nnTemper0=36\r\nnTemper1=%d\r\nnMucus=%d\r\nnCervix=%d\r\n"
                    "nVagina=%d\r\nnOvulTest=%d\r\nsComment=A comment of a day, some forty characters\r\n",
                    (c + j) % 10, j % 4, j % 3, j % 2, j == 13);
                fclose(file);
            }
        }
    }
}

// Cycles of 27 to 31 days ending with today's, count of them.
inline void AppendCycleCount(CCalendar& calendar, int count)
{
    std::vector<int> lengths;
    for (int i = 0; i < count; ++i)
        lengths.push_back(27 + i % 5);
    COleDateTime start = UtilGetToday();
    for (int length : lengths)
        UtilDateSubDays(start, length);
    UtilDateAddDays(start, 1);
    for (int length : lengths)
    {
        calendar.SetCycle(-3, &start, 4, 14, length);
        UtilDateAddDays(start, length);
    }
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

// A visible window of the process, found by EnumWindows with FindVisibleWindow.
struct WindowSearch
{
    DWORD processId;
    HWND found;
};

inline BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    if (processId != search->processId || !IsWindowVisible(hwnd))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}
