// Times filling the All Days table with every column for a 10-year calendar with a day file for every
// day: reading the rows from the calendar and filling the list, beside the floor of reading each day
// file once. Run by hand: tools/wine-run.sh build/BenchDayTable.exe
#include <stdio.h>

#include <vector>

#include <windows.h>

#include "app/AppAccess.h"
#include "app/Application.h"
#include "data/CalendarStore.h"
#include "res/resource.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "views/DialogDayTable.h"

namespace
{
CApplication g_app;

// Ten years of cycles and a day file with every item for each of their days; the first day.
COleDateTime MakeCalendar()
{
    CCalendar writer;
    writer.Open("Bench");
    AppendCycles(writer, 10);
    writer.Load(nullptr);
    COleDateTime first;
    writer.GetFirstCycleStart(first);
    UtilDateStripTime(first);
    const COleDateTime today = UtilGetToday();
    for (COleDateTime day = first; day <= today; UtilDateAddDays(day, 1))
    {
        CCalendarBatch writing(writer);
        for (CalendarItem item : kDailyInts)
            writer.SetInt(item, day.GetDay() % 3, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        writer.SetString(CalendarItem::sComment, "A comment of a day,{{r}}{{n}}some forty characters",
                         day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        writing.Commit();
    }
    return first;
}

} // namespace

int main()
{
    const CString folder = MakeBenchProgramFolder();
    ::InitCommonControls();
    printf("writing the calendar...\n");
    const COleDateTime first = MakeCalendar();
    GetCurrentCalendar()->Open("Bench");
    GetCurrentCalendar()->Load(nullptr);

    const double floor = ReadDayFilesOnce(*GetCurrentCalendar(), first, UtilGetToday());

    // Reading alone, by a calendar that has not read any file yet, as at the first fill.
    CCalendar cold;
    cold.Open("Bench");
    cold.Load(nullptr);
    DayTableLabels labels;
    labels.Load();
    const std::vector<StringId> columns = CDayTableReader::ShownDayColumns();
    const double readBegin = Seconds();
    const std::vector<DayTableRow> rows =
        CDayTableReader(cold, labels).ReadRows(DayTableAllDays, first, UtilGetToday(), columns);
    const double reading = Seconds() - readBegin;

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr);
    CDialogDayTable table;
    table.CreateTable(&host);
    table.MoveWindow(0, 0, 1000, 700);
    table.CheckRadioButton(IDC_TABLE_ENTIRE, IDC_TABLE_FROM, IDC_TABLE_ENTIRE);
    table.SetMode(DayTableAllDays);
    // The whole first fill of the table, by the current calendar that has not read any day file yet.
    const double fillBegin = Seconds();
    table.Refresh();
    const double whole = Seconds() - fillBegin;
    const double refillBegin = Seconds();
    table.Refill();
    const double again = Seconds() - refillBegin;

    printf("All Days, %d rows x %d columns (%u rows read), a day file for every day\n",
           table.GetList().GetItemCount(), static_cast<int>(columns.size()) + 1, static_cast<unsigned>(rows.size()));
    printf("floor, reading each day file once: %.3f s\n", floor);
    printf("reading the rows (first time): %.3f s (%.1fx the floor)\n", reading, reading / floor);
    printf("whole first fill: %.3f s, of it filling the list about %.3f s (%.1fx the floor)\n", whole,
           whole - reading, whole / floor);
    printf("refill with every file read before: %.3f s\n", again);

    table.DestroyWindow();
    host.DestroyWindow();
    UtilShellDelete(folder, FALSE);
    return 0;
}
