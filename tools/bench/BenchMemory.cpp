// The resident memory of the real Lunavell.exe on a calendar of ten years with a day file for every
// day, in each of its views as a user reaches them one after the other in one run: idle on the Month
// page after the start, then Half a Year, Day by Day with the All Days table of the entire calendar,
// and the Chart of the last 120 cycles; beside the bare window (BareWindow.exe) of the same run. Each
// figure both ways: the working set that Windows reports (GetProcessMemoryInfo) and, under Wine, the
// resident size that the system counts for the process (VmRSS).
// Build and run by hand: cmake --build build --target BenchMemory
//                        tools/wine-run.sh build/BenchMemory.exe [runs]
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "app/Application.h"
#include "res/resource.h"
#include "util/UtilFiles.h"
#include "tools/bench/BenchProcess.h"

namespace
{
CApplication g_app;

const char kTenYears[] = "Bench10y";
const int kChartCycles = 120;
const char kSettingsName[] = "LunavellBenchMemory";
const char kSettingsKey[] = "Software\\Korvane\\LunavellBenchMemory";
// What the program does once it is idle after its first picture comes before the first figure.
const DWORD kSettleMs = 1000;

enum Figure
{
    Idle,
    HalfYear,
    DayByDay,
    Chart,
    Bare,
    FigureCount
};
const char* const kFigureNames[FigureCount] = {"Month (idle after the start)", "Half a Year",
                                               "Day by Day, All Days of the entire calendar",
                                               "Chart of the last 120 cycles", "bare window"};

// The real program in the bench's program folder, on the ten-year calendar, opening Day by Day on the
// All Days table of the entire calendar with every column.
bool PrepareLunavell(const CString& folder, std::string& lunavell, std::string& bare)
{
    HKEY key = PrepareProgramStart(folder, kTenYears, lunavell, bare);
    if (key == nullptr)
        return false;
    SetDword(key, "CritDataPage", 0);
    SetDword(key, "CritTablePeriodType", 1);
    SetDword(key, "CritDiagCycles", kChartCycles);
    RegCloseKey(key);
    return true;
}

HWND ShownPage(HWND main, LPCSTR title)
{
    HWND page = FindWindowExA(main, nullptr, "#32770", title);
    return page != nullptr && IsWindowVisible(page) ? page : nullptr;
}

bool HalfYearShown(HWND main)
{
    return ShownPage(main, "Half a Year") != nullptr;
}

bool DayTableShown(HWND main)
{
    HWND page = ShownPage(main, "Day by Day");
    HWND table = page != nullptr ? FindWindowExA(page, nullptr, "#32770", nullptr) : nullptr;
    HWND list = table != nullptr ? GetDlgItem(table, IDC_TABLE_LIST) : nullptr;
    return list != nullptr && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0;
}

bool ChartShown(HWND main)
{
    HWND page = ShownPage(main, "Chart");
    char length[64] = "";
    if (page != nullptr)
        GetDlgItemTextA(page, IDC_CHART_LUTEAL, length, sizeof length);
    return length[0] != '\0';
}

// The view of the command shown, painted and settled; false when it did not come.
bool ShowView(const Started& started, UINT command, bool (*shown)(HWND))
{
    PostMessageA(started.main, WM_COMMAND, command, 0);
    if (!WaitUntil([&] { return shown(started.main); }) || !Answers(started.main))
        return false;
    RedrawWindow(started.main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Answers(started.main);
    Sleep(kSettleMs);
    return true;
}

// One run: the program through its views, then the bare window; false on a failure.
bool RunOnce(const std::string& lunavell, const std::string& bare, Resident figures[FigureCount])
{
    Started started;
    bool ok = StartAndWait(lunavell, started);
    if (ok)
    {
        Sleep(kSettleMs);
        figures[Idle] = ResidentOf(started);
        ok = ShowView(started, ID_SWITCH_HALFYEAR, HalfYearShown);
        if (ok)
            figures[HalfYear] = ResidentOf(started);
        ok = ok && ShowView(started, ID_SWITCH_DAYBYDAY, DayTableShown);
        if (ok)
            figures[DayByDay] = ResidentOf(started);
        ok = ok && ShowView(started, ID_SWITCH_CHART, ChartShown);
        if (ok)
            figures[Chart] = ResidentOf(started);
    }
    End(started, WM_COMMAND, ID_APP_EXIT_PROGRAM);
    if (!ok)
        return false;
    Started window;
    ok = StartAndWait(bare, window);
    if (ok)
    {
        Sleep(kSettleMs);
        figures[Bare] = ResidentOf(window);
    }
    End(window, WM_CLOSE, 0);
    return ok;
}

void PrintMedians(const char* measure, const std::vector<double> (&values)[FigureCount])
{
    const double bare = Median(values[Bare]);
    printf("%s, medians of %d runs (MiB; ratio to the bare window, goal 2; spread of the ratio):\n", measure,
           static_cast<int>(values[Bare].size()));
    for (int figure = 0; figure < FigureCount; ++figure)
    {
        std::vector<double> ratios;
        for (size_t run = 0; run < values[figure].size(); ++run)
            ratios.push_back(values[figure][run] / values[Bare][run]);
        const auto range = std::minmax_element(ratios.begin(), ratios.end());
        printf("  %-45s %6.1f  %.2fx  (%.2f-%.2f)\n", kFigureNames[figure], Median(values[figure]),
               Median(values[figure]) / bare, *range.first, *range.second);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const CString folder = MakeBenchProgramFolder();
    // The calendar is written with the settings of a name of the bench's own.
    free(const_cast<LPSTR>(g_app.m_pszAppName));
    g_app.m_pszAppName = _strdup(kSettingsName);
    g_app.SetRegistryKey("Korvane");
    std::string lunavell, bare;
    if (!PrepareLunavell(folder, lunavell, bare))
    {
        printf("Lunavell.exe and BareWindow.exe must be built beside this program\n");
        return 1;
    }
    const double begin = Seconds();
    WriteTenYearCalendar(kTenYears);
    printf("10y calendar: day files written in %.1f s\n", Seconds() - begin);

    // A window of this program keeps the desktop (Wine's explorer) running between the starts.
    HWND keepDesktop =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> workingSets[FigureCount], vmRss[FigureCount];
    bool outsideWine = false;
    for (int run = 0; run < runs; ++run)
    {
        Resident figures[FigureCount];
        if (!RunOnce(lunavell, bare, figures))
        {
            printf("run %d failed\n", run + 1);
            break;
        }
        printf("run %d:", run + 1);
        for (int figure = 0; figure < FigureCount; ++figure)
        {
            printf(" %.1f/%.1f", figures[figure].workingSet, figures[figure].vmRss);
            workingSets[figure].push_back(figures[figure].workingSet);
            vmRss[figure].push_back(figures[figure].vmRss);
            outsideWine = outsideWine || figures[figure].vmRss < 0;
        }
        printf(" MiB (working set/VmRSS: Month, Half a Year, Day by Day, Chart, bare window)\n");
    }
    if (keepDesktop != nullptr)
        DestroyWindow(keepDesktop);
    if (!workingSets[Bare].empty())
    {
        PrintMedians("working set (GetProcessMemoryInfo)", workingSets);
        if (!outsideWine)
            PrintMedians("resident size counted by the system (VmRSS)", vmRss);
    }
    UtilShellDelete(folder, FALSE);
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
    return 0;
}
