// Times the chart: averaging the last 120 cycles of a 10-year calendar with a day file for every day
// and drawing the chart, beside the floor of reading each of those days' files once.
// Build and run by hand: cmake --build build --target BenchChart
//                        tools/wine-run.sh build/BenchChart.exe
#include <stdio.h>

#include <algorithm>
#include <set>
#include <string>

#include <windows.h>

#include "app/AppAccess.h"
#include "app/Application.h"
#include "data/CalendarStore.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "views/WndChart.h"
#include "tools/bench/BenchSupport.h"

namespace
{
CApplication g_app;

const int kCycles = 120;

// Cycles of 27 to 31 days from ten years before today up to today's, and a day file with
// temperature, mucus, cervix, sensation and LH test for every day up to today.
void MakeCalendar(CCalendar& calendar)
{
    calendar.Open("Bench");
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

// Every day file the averaging reads, each once, in whole.
std::set<std::string> AveragedDayFiles(const CCalendar& calendar)
{
    std::set<std::string> files;
    const int count = calendar.GetCycleCount();
    int shortest = 0;
    int longest = 0;
    for (int i = count - kCycles; i < count; ++i)
    {
        COleDateTime start;
        int nMens, nLuteal, nCycle;
        calendar.GetCycle(i, start, nMens, nLuteal, nCycle);
        shortest = i == count - kCycles ? nCycle : std::min(shortest, nCycle);
        longest = i == count - kCycles ? nCycle : std::max(longest, nCycle);
    }
    for (int i = count - kCycles; i < count; ++i)
    {
        COleDateTime day;
        int nMens, nLuteal, nCycle;
        calendar.GetCycle(i, day, nMens, nLuteal, nCycle);
        for (int j = 0; j < (shortest + longest) / 2; ++j, UtilDateAddDays(day, 1))
        {
            CString path;
            calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
            files.insert(static_cast<LPCSTR>(path));
        }
    }
    return files;
}

long long ReadOnce(const std::set<std::string>& files)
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
} // namespace

int main()
{
    const CString folder = MakeBenchProgramFolder();

    const double setupBegin = Seconds();
    CCalendar& calendar = *GetCurrentCalendar();
    MakeCalendar(calendar);
    printf("calendar: %d cycles, day files written in %.1f s\n", calendar.GetCycleCount(),
           Seconds() - setupBegin);

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr);
    CWndChart chart;
    chart.Create(&host, 4321, CRect(0, 0, 800, 500));
    chart.UpdateWindow();

    const std::set<std::string> files = AveragedDayFiles(calendar);
    const int runs = 5;
    double floor = 0;
    double firstAveraging = 0;
    double averaging = 0;
    double drawing = 0;
    long long bytes = 0;
    int length = 0;
    for (int run = 0; run < runs; ++run)
    {
        double begin = Seconds();
        bytes = ReadOnce(files);
        floor += Seconds() - begin;

        COleDateTime from, to;
        begin = Seconds();
        length = chart.Calculate(kCycles, TRUE, TRUE, TRUE, from, to);
        // The first run parses every day file; later ones find them unchanged on disk.
        (run == 0 ? firstAveraging : averaging) += Seconds() - begin;

        begin = Seconds();
        chart.UpdateWindow();
        drawing += Seconds() - begin;
    }
    printf("averaging the last %d cycles (recommended length %d days): first %.1f ms, then %.1f ms\n",
           kCycles, length, firstAveraging * 1000, averaging * 1000 / (runs - 1));
    printf("drawing the chart (800 x 500): %.2f ms\n", drawing * 1000 / runs);
    printf("floor, reading each of the %d day files once (%lld bytes): %.1f ms\n",
           static_cast<int>(files.size()), bytes, floor * 1000 / runs);

    chart.DestroyWindow();
    host.DestroyWindow();
    UtilShellDelete(folder, FALSE);
    return 0;
}
