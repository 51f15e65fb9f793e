// Times the first show of the All Days table with every column and "the entire calendar", as a user
// gets it (the page made, its tab selected, the page painted), for ten and thirty years with a day
// file for every day and for 1,000 cycles; beside the floor of reading each day file once, and the
// resident memory beside the idle program's, all from the same run.
// Run by hand: tools/wine-run.sh build/BenchDayTable.exe [10y] [30y] [1000c]
#include <stdio.h>
#include <string.h>

#include <vector>

#include <windows.h>

#include <psapi.h>

#include "app/Application.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "res/resource.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "views/DialogDayByDay.h"

namespace
{
CApplication g_app;

struct Case
{
    const char* name;
    int years;
    int cycles;
};

const Case kCases[] = {{"10y", 10, 0}, {"30y", 30, 0}, {"1000c", 0, 1000}};

double ResidentMiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// The cycles and a day file with every item for each day from the first cycle to today; the first day.
COleDateTime MakeCalendar(const Case& c)
{
    CCalendar writer;
    writer.Open(c.name);
    if (c.cycles > 0)
        AppendCycleCount(writer, c.cycles);
    else
        AppendCycles(writer, c.years);
    writer.Load(nullptr);
    COleDateTime first;
    writer.GetFirstCycleStart(first);
    UtilDateStripTime(first);
    {
        CCalendarBatch writing(writer);
        for (CalendarItem item : kDailyInts)
            writer.SetInt(item, 1, first.GetYear(), first.GetMonth(), first.GetDay(), FALSE);
        writer.SetString(CalendarItem::sComment, "A comment of a day,{{r}}{{n}}some forty characters",
                         first.GetYear(), first.GetMonth(), first.GetDay(), FALSE);
        writing.Commit();
    }
    // The other days get the same bytes, written directly: much faster than through the calendar.
    CString path;
    writer.GetDayFilePath(first.GetYear(), first.GetMonth(), first.GetDay(), path);
    char bytes[4096];
    DWORD size = 0;
    HANDLE source = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ReadFile(source, bytes, sizeof bytes, &size, NULL);
    CloseHandle(source);
    const COleDateTime today = UtilGetToday();
    COleDateTime day = first;
    for (UtilDateAddDays(day, 1); day <= today; UtilDateAddDays(day, 1))
    {
        writer.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD written = 0;
        WriteFile(file, bytes, size, &written, NULL);
        CloseHandle(file);
    }
    return first;
}

void RunCase(const Case& c, double idle)
{
    printf("%s: writing the calendar...\n", c.name);
    const COleDateTime first = MakeCalendar(c);
    CCalendar* calendar = GetCurrentCalendar();
    calendar->Open(c.name);
    calendar->Load(nullptr);
    const double floor = ReadDayFilesOnce(*calendar, first, UtilGetToday());
    // The floor read the files past the calendar: the page starts with nothing read, as after a start.
    calendar->Open("Empty");
    calendar->Open(c.name);
    calendar->Load(nullptr);

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr);
    CDialogDayByDay page;
    // What the main window does when the user first switches to the page.
    const double showBegin = Seconds();
    page.CreatePage(&host);
    // The entire calendar, as stored by a user who chose it.
    page.GetTable().CheckRadioButton(IDC_TABLE_ENTIRE, IDC_TABLE_FROM, IDC_TABLE_ENTIRE);
    page.ApplyLanguage(FALSE, "Day by Day");
    page.RefreshTable();
    page.MoveWindow(0, 0, 1000, 700);
    page.ShowWindow(SW_SHOW);
    page.SendMessage(WM_SIZE, 0, 0);
    page.SelectTab(DayTableAllDays);
    ::RedrawWindow(page.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double shown = Seconds() - showBegin;

    CListCtrl& list = page.GetTable().GetList();
    const int rows = list.GetItemCount();
    // The table opens at today's row, its last: the long way is back to the first.
    const double scrollBegin = Seconds();
    list.EnsureVisible(0, FALSE);
    ::RedrawWindow(list.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double toFirst = Seconds() - scrollBegin;
    const double resident = ResidentMiB();

    HWND header = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    printf("%s: All Days, %d rows x %d columns, a day file for every day\n", c.name, rows,
           static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)));
    printf("  floor, reading each day file once: %.3f s\n", floor);
    printf("  first show (page made, tab selected, painted): %.3f s (%.2fx the floor)\n", shown,
           shown / floor);
    printf("  scrolled to the first row and painted: %.3f s\n", toFirst);
    printf("  resident memory with the table shown: %.1f MiB beside %.1f MiB idle (%.2fx)\n", resident, idle,
           resident / idle);

    page.DestroyWindow();
    host.DestroyWindow();
    calendar->Open("Empty");
}
} // namespace

int main(int argc, char** argv)
{
    const CString folder = MakeBenchProgramFolder();
    ::InitCommonControls();
    GetCurrentCalendar()->Open("Empty");
    const double idle = ResidentMiB();
    for (const Case& c : kCases)
    {
        bool chosen = argc < 2;
        for (int i = 1; i < argc; ++i)
            chosen = chosen || strcmp(argv[i], c.name) == 0;
        if (chosen)
            RunCase(c, idle);
    }
    UtilShellDelete(folder, FALSE);
    return 0;
}
