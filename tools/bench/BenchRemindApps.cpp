// Times opening Reminder Settings over a calendar whose list of applications and documents holds
// 4,096 entries, beside its floor: the same dialog over an empty list, and the same rows of text put
// into a bare report list view.
// Build and run by hand: cmake --build build --target BenchRemindApps
//                        tools/wine-run.sh build/BenchRemindApps.exe
#include <stdio.h>

#include <windows.h>

#include <commctrl.h>

#include "app/Application.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "dialogs/DialogOptRemind.h"
#include "res/resource.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilFiles.h"

namespace
{
CApplication g_app;

const int kEntries = 4096;
const int kRuns = 5;
// What such a list holds: mostly programs, some documents.
const char* const kKinds[] = {"exe", "exe", "exe", "exe", "txt", "doc", "pdf", "lnk"};

CString Entry(int i)
{
    CString path;
    path.Format("C:\\Program Files\\Vendor %d\\Tool %d.%s", i / 16, i, kKinds[i % 8]);
    return path;
}

CString EntriesText()
{
    CString text;
    for (int i = 0; i < kEntries; ++i)
        text += Entry(i) + "|";
    return text;
}

// Opens the dialog as the command does, up to its first picture, and closes it.
double TimeOpening()
{
    return Time(kRuns,
                []
                {
                    CDialogOptRemind dialog(nullptr);
                    dialog.Create(IDD_OPTREMIND, nullptr);
                    dialog.ShowWindow(SW_SHOW);
                    dialog.UpdateWindow();
                    dialog.DestroyWindow();
                });
}

// The rows' texts into a bare report list view without pictures, filled the fast way: hidden and
// not redrawn until the last row is in.
double TimeBareRows()
{
    return Time(kRuns,
                []
                {
                    HWND list = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 500, 200,
                                                  nullptr, nullptr, nullptr, nullptr);
                    LVCOLUMNA column = {};
                    column.mask = LVCF_TEXT | LVCF_WIDTH;
                    column.cx = 480;
                    column.pszText = const_cast<LPSTR>("Applications and Documents");
                    ::SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
                    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
                    for (int i = 0; i < kEntries; ++i)
                    {
                        const CString text = Entry(i);
                        LVITEMA item = {};
                        item.mask = LVIF_TEXT;
                        item.iItem = i;
                        item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
                        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                    }
                    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
                    ::ShowWindow(list, SW_SHOWNA);
                    ::UpdateWindow(list);
                    ::DestroyWindow(list);
                });
}
} // namespace

int main()
{
    const CString program = MakeBenchProgramFolder();
    InitCommonControls();
    CCalendar* calendar = GetCurrentCalendar();
    if (!calendar->Open("Bench"))
        return 1;
    calendar->SetInt(CalendarItem::Action, 1, 0, 0, 0, FALSE);

    calendar->SetString(CalendarItem::ActionFiles, "", 0, 0, 0, FALSE);
    const double empty = TimeOpening();
    const double rows = TimeBareRows();
    calendar->SetString(CalendarItem::ActionFiles, EntriesText(), 0, 0, 0, FALSE);
    const double full = TimeOpening();

    printf("opening Reminder Settings with %d applications: %.0f ms; floor (the dialog with none, %.0f ms, "
           "and the rows in a bare list, %.0f ms): %.0f ms; ratio %.2f\n",
           kEntries, full, empty, rows, empty + rows, full / (empty + rows));
    UtilShellDelete(program, FALSE);
    return 0;
}
