// Times saving a 10-year All Days table with every column as HTML, XML and text, beside the floor of
// reading every cell of the list once and writing a file of the document's size.
// Run by hand: tools/wine-run.sh build/BenchTableExport.exe
#include <stdio.h>

#include <string>

#include <windows.h>

#include "app/Application.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "res/resource.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "views/DialogDayTable.h"

namespace
{
// Static, so the application object that MFC code looks up exists before main creates its first
// window.
CApplication g_app;

// Fills the calendar through a CCalendar of its own, which is gone on return; main then opens the
// same name as the current calendar. Returns the start of the first cycle, without its time.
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
        // One batch per day: the 27 whole numbers and the comment are set first and committed
        // together.
        CCalendarBatch writing(writer);
        for (CalendarItem item : kDailyInts)
            writer.SetInt(item, day.GetDay() % 3, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        // The angle brackets and the ampersand must be escaped in HTML and XML, so those exports
        // have that work in every row.
        writer.SetString(CalendarItem::sComment, "A comment of a day, <some> & forty characters",
                         day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        writing.Commit();
    }
    return first;
}

// Size in bytes, or 0 when the file's attributes cannot be read, as when an export left no file.
LONGLONG FileBytes(LPCSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    // Widened before the shift, since a 32-bit value cannot be shifted by 32: high 1 and low 5
    // give 4294967301.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Every cell read once from the list and a file of the size written in one piece.
double Floor(CDialogDayTable& table, LONGLONG size, const CString& path)
{
    const double begin = Seconds();
    CListCtrl& list = table.GetList();
    const int columns =
        static_cast<int>(::SendMessageA(list.GetHeaderCtrl()->GetSafeHwnd(), HDM_GETITEMCOUNT, 0, 0));
    // The summed lengths give the reads a result that is used below, after the clock has stopped.
    size_t read = 0;
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < columns; ++column)
            read += list.GetItemText(row, column).GetLength();
    // The filler holds no zero byte, so the C string passed on is as long as the exported file.
    const std::string bytes(static_cast<size_t>(size), 'x');
    UtilWriteTextFile(path, bytes.c_str());
    const double seconds = Seconds() - begin;
    if (read == 0)
        printf("no cells read\n");
    return seconds;
}
} // namespace

int main()
{
    // Comes before any calendar is opened, because it redirects the program's folder to a
    // temporary one.
    const CString folder = MakeBenchProgramFolder();
    ::InitCommonControls();
    printf("writing the calendar...\n");
    MakeCalendar();
    GetCurrentCalendar()->Open("Bench");
    GetCurrentCalendar()->Load(nullptr);

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr);
    CDialogDayTable table;
    table.CreateTable(&host);
    table.MoveWindow(0, 0, 1000, 700);
    // This only sets the buttons and sends no click, so the range and mode are chosen before
    // Refresh fills the list.
    table.CheckRadioButton(IDC_TABLE_ENTIRE, IDC_TABLE_FROM, IDC_TABLE_ENTIRE);
    table.SetMode(DayTableAllDays);
    table.Refresh();
    printf("All Days, %d rows\n", table.GetList().GetItemCount());

    for (LPCSTR extension : {".htm", ".xml", ".txt"})
    {
        const CString path = folder + "\\table" + extension;
        const double begin = Seconds();
        const BOOL saved = table.Export(path);
        const double seconds = Seconds() - begin;
        const LONGLONG size = FileBytes(path);
        // Runs after the export because it needs the size of the file just saved.
        const double floor = Floor(table, size, folder + "\\floor.bin");
        printf("%s: %s %.0f KB in %.3f s; floor %.3f s (%.1fx the floor)\n", extension,
               saved ? "saved" : "FAILED", size / 1024.0, seconds, floor, seconds / floor);
    }

    table.DestroyWindow();
    host.DestroyWindow();
    UtilShellDelete(folder, FALSE);
    return 0;
}
