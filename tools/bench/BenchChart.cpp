// Times the chart's first show (averaging the last cycles and drawing the chart, with nothing read
// before) beside its floor, reading each existing day file of the averaged cycles once, and its
// recalculation just after a day was saved:
//   10y    the last 120 cycles of a 10-year calendar with a day file for every day up to today;
//   1000c  the last 999 cycles (the most the page takes) of 1,000 cycles without day files.
// memory: the resident memory of the real Lunavell.exe with the chart of the 10y calendar shown,
// beside that of the bare window (BareWindow.exe), each measured from outside the process.
// Build and run by hand: cmake --build build --target BenchChart BareWindow Lunavell
//                        tools/wine-run.sh build/BenchChart.exe [10y] [1000c] [memory]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "app/Application.h"
#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "res/resource.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "views/WndChart.h"
#include "tools/bench/BenchProcess.h"

namespace
{
CApplication g_app;

const int kRuns = 5;
const char kTenYears[] = "Bench10y";
const int kTenYearsCycles = 120;
const char kThousandCycles[] = "Bench1000c";
const int kThousandCyclesAveraged = 999;
const char kSettingsName[] = "LunavellBenchChart";
const char kSettingsKey[] = "Software\\Korvane\\LunavellBenchChart";

// 1,000 cycles of 27 to 31 days ending with today's, and no day file.
void MakeThousandCycles()
{
    CCalendar calendar;
    calendar.Open(kThousandCycles);
    AppendCycleCount(calendar, 1000);
}

// Every existing day file that averaging the last cycles reads.
std::vector<std::string> AveragedDayFiles(const CCalendar& calendar, int cycles)
{
    const int count = calendar.GetCycleCount();
    const int first = std::max(count - cycles, 0);
    int shortest = 0;
    int longest = 0;
    for (int i = first; i < count; ++i)
    {
        COleDateTime start;
        int nMens, nLuteal, nCycle;
        calendar.GetCycle(i, start, nMens, nLuteal, nCycle);
        shortest = i == first ? nCycle : std::min(shortest, nCycle);
        longest = i == first ? nCycle : std::max(longest, nCycle);
    }
    std::vector<std::string> files;
    for (int i = first; i < count; ++i)
    {
        COleDateTime day;
        int nMens, nLuteal, nCycle;
        calendar.GetCycle(i, day, nMens, nLuteal, nCycle);
        for (int j = 0; j < (shortest + longest) / 2; ++j, UtilDateAddDays(day, 1))
        {
            CString path;
            calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
            if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
                files.push_back(static_cast<LPCSTR>(path));
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

long long ReadOnce(const std::vector<std::string>& files)
{
    long long bytes = 0;
    char buffer[4096];
    for (const std::string& path : files)
    {
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            bytes += read;
        CloseHandle(file);
    }
    return bytes;
}

// Nothing of the calendar read before, as after a start: a change to another calendar and back.
void ForgetReadFiles(CCalendar& calendar, const char* name)
{
    calendar.Open("Empty");
    calendar.GetInt(CalendarItem::bEdited, 0, 0, 0);
    calendar.Open(name);
    calendar.Load(nullptr);
}

void PrintRuns(const char* what, const std::vector<double>& seconds)
{
    printf("  %s: %.1f ms (runs", what, Median(seconds) * 1000);
    for (double s : seconds)
        printf(" %.0f", s * 1000);
    printf(")\n");
}

// The chart of the named calendar, as the page gives it, beside its floor: its first show, and its
// recalculation when the daily form has just saved today (a file came into the folder just now).
void RunInProcess(const char* label, const char* name, int cycles, double goal, bool goalIsRatio)
{
    CCalendar& calendar = *GetCurrentCalendar();
    calendar.Open(name);
    calendar.Load(nullptr);
    const std::vector<std::string> files = AveragedDayFiles(calendar, cycles);

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr);
    CWndChart chart;
    chart.Create(&host, 4321, CRect(0, 0, 800, 500));
    chart.UpdateWindow();
    auto show = [&]
    {
        COleDateTime from, to;
        const double begin = Seconds();
        const int length = chart.Calculate(cycles, TRUE, TRUE, TRUE, from, to);
        chart.UpdateWindow();
        return std::make_pair(Seconds() - begin, length);
    };

    // Nothing came into the folder for a while, as in a calendar in use.
    Sleep(2500);
    std::vector<double> floors, shows, saved;
    long long bytes = 0;
    int length = 0;
    const COleDateTime today = UtilGetToday();
    for (int run = 0; run < kRuns; ++run)
    {
        const double begin = Seconds();
        bytes = ReadOnce(files);
        floors.push_back(Seconds() - begin);

        ForgetReadFiles(calendar, name);
        const auto first = show();
        shows.push_back(first.first);
        length = first.second;

        calendar.SetInt(CalendarItem::nMucus, run % 4, today.GetYear(), today.GetMonth(), today.GetDay(),
                        FALSE);
        saved.push_back(show().first);
        Sleep(2500);
    }
    const double floor = Median(floors);
    printf("%s: the last %d of %d cycles averaged (recommended length %d days), medians of %d runs\n", label,
           cycles, calendar.GetCycleCount(), length, kRuns);
    PrintRuns("floor, reading each existing day file of the averaged cycles once", floors);
    printf("    (%d files, %lld bytes)\n", static_cast<int>(files.size()), bytes);
    PrintRuns("first show (averaged and drawn, 800 x 500)", shows);
    PrintRuns("shown again just after a day was saved", saved);
    if (goalIsRatio)
        printf("  first show %.2fx the floor (goal %.1fx)\n", Median(shows) / floor, goal);
    else
        printf("  first show %.0f ms (goal under %.0f ms)\n", Median(shows) * 1000, goal * 1000);

    chart.DestroyWindow();
    host.DestroyWindow();
    calendar.Open("Empty");
}

// The real program, in the bench's program folder, starts on the 10y calendar and averages as many
// cycles as the in-process case.
bool PrepareLunavell(const CString& folder, std::string& lunavell, std::string& bare)
{
    HKEY key = PrepareProgramStart(folder, kTenYears, lunavell, bare);
    if (key == nullptr)
        return false;
    SetDword(key, "CritDiagCycles", kTenYearsCycles);
    RegCloseKey(key);
    return true;
}

// Lunavell started, its Chart page shown by the View menu's command and calculated and painted;
// -1 on failure. switchSeconds: from the command until the page answers with its period shown.
double LunavellWithChart(const std::string& exe, double& idle, double& switchSeconds)
{
    Started started;
    if (!StartAndWait(exe, started))
    {
        End(started, WM_COMMAND, ID_APP_EXIT_PROGRAM);
        return -1;
    }
    idle = WorkingSetMiB(started.process.hProcess);
    const double begin = Seconds();
    PostMessageA(started.main, WM_COMMAND, ID_SWITCH_CHART, 0);
    HWND page = nullptr;
    const bool shown = WaitUntil(
        [&]
        {
            page = FindWindowExA(started.main, nullptr, "#32770", "Chart");
            char period[64] = "";
            if (page != nullptr)
                GetDlgItemTextA(page, IDC_CHART_LUTEAL, period, sizeof period);
            return page != nullptr && IsWindowVisible(page) && period[0] != '\0';
        });
    const bool answered = shown && Answers(started.main);
    switchSeconds = Seconds() - begin;
    RedrawWindow(started.main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Answers(started.main);
    const double resident = answered ? WorkingSetMiB(started.process.hProcess) : -1;
    End(started, WM_COMMAND, ID_APP_EXIT_PROGRAM);
    return resident;
}

double BareWindowResident(const std::string& exe)
{
    Started started;
    const double resident = StartAndWait(exe, started) ? WorkingSetMiB(started.process.hProcess) : -1;
    End(started, WM_CLOSE, 0);
    return resident;
}

void RunMemory(const CString& folder)
{
    std::string lunavell, bare;
    if (!PrepareLunavell(folder, lunavell, bare))
    {
        printf("memory: Lunavell.exe and BareWindow.exe must be built beside this program\n");
        return;
    }
    // A window of this program keeps the desktop (Wine's explorer) running between the starts.
    HWND keepDesktop =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> charts, idles, bares, switches;
    for (int run = 0; run < kRuns; ++run)
    {
        double idle = 0, switchSeconds = 0;
        const double chart = LunavellWithChart(lunavell, idle, switchSeconds);
        const double bareWindow = BareWindowResident(bare);
        printf("run %d: Lunavell %.1f MiB with the chart shown (%.1f MiB before it, shown in %.2f s), "
               "bare window %.1f MiB\n",
               run + 1, chart, idle, switchSeconds, bareWindow);
        if (chart < 0 || bareWindow < 0)
            break;
        charts.push_back(chart);
        idles.push_back(idle);
        bares.push_back(bareWindow);
        switches.push_back(switchSeconds);
    }
    if (keepDesktop != nullptr)
        DestroyWindow(keepDesktop);
    if (charts.empty())
        return;
    const double chart = Median(charts), bareWindow = Median(bares);
    printf("memory, medians of %d runs: Lunavell with the chart of the last %d cycles shown %.1f MiB "
           "(%.1f MiB before it), bare window %.1f MiB (its floor), ratio %.2f (goal 2); chart shown in %.2f "
           "s\n",
           static_cast<int>(charts.size()), kTenYearsCycles, chart, Median(idles), bareWindow,
           chart / bareWindow, Median(switches));
}
} // namespace

int main(int argc, char** argv)
{
    const CString folder = MakeBenchProgramFolder();
    // Settings are read from the registry as in the program, under a name of the bench's own.
    free(const_cast<LPSTR>(g_app.m_pszAppName));
    g_app.m_pszAppName = _strdup(kSettingsName);
    g_app.SetRegistryKey("Korvane");
    auto chosen = [&](const char* name)
    {
        bool all = argc < 2;
        for (int i = 1; i < argc; ++i)
            all = all || strcmp(argv[i], name) == 0;
        return all;
    };

    if (chosen("10y") || chosen("memory"))
    {
        const double begin = Seconds();
        WriteTenYearCalendar(kTenYears);
        printf("10y calendar: day files written in %.1f s\n", Seconds() - begin);
    }
    if (chosen("1000c"))
        MakeThousandCycles();
    if (chosen("10y"))
        RunInProcess("10y", kTenYears, kTenYearsCycles, 1.5, true);
    if (chosen("1000c"))
        RunInProcess("1000c", kThousandCycles, kThousandCyclesAveraged, 1.0, false);
    if (chosen("memory"))
        RunMemory(folder);

    UtilShellDelete(folder, FALSE);
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
    return 0;
}
