// The real Lunavell.exe: another calendar selected, the current one duplicated and opened, one
// deleted, and the cycles updated, each through its command and its dialog.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string FileBytes(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

CString CycleLine(const COleDateTime& start, int nMens, int nLuteal, int nCycle)
{
    CString line;
    line.Format("%04d/%02d/%02d,%02d,%02d,%02d\r\n", start.GetYear(), start.GetMonth(), start.GetDay(), nMens,
                nLuteal, nCycle);
    return line;
}

COleDateTime DaysFrom(COleDateTime day, int n)
{
    n >= 0 ? UtilDateAddDays(day, n) : UtilDateSubDays(day, -n);
    return day;
}

CString CurrentCalendarSetting()
{
    char value[MAX_PATH] = "";
    DWORD size = sizeof value;
    ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "CurCal", RRF_RT_REG_SZ, nullptr, value, &size);
    return value;
}

// The visible dialog of the caption, once the program shows it.
HWND WaitForDialog(LPCSTR caption)
{
    HWND dialog = nullptr;
    WaitFor(
        [&]
        {
            dialog = ::FindWindowA("#32770", caption);
            return dialog != nullptr && ::IsWindowVisible(dialog);
        });
    return dialog;
}

// Selects and focuses the row through the block of memory in the list's process.
bool SelectListRowAt(HWND list, int row, RemoteMemory& remote)
{
    LVITEMA item = {};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    remote.Write(sizeof(LVFINDINFOA), &item, sizeof item);
    return ::SendMessageA(list, LVM_SETITEMSTATE, row, (LPARAM)(remote.Address() + sizeof(LVFINDINFOA))) != 0;
}

// Selects the row of the list (a list view of the program) whose first column is the text; the
// row, or -1.
int SelectListRow(HWND list, LPCSTR text)
{
    RemoteMemory remote(list, sizeof(LVFINDINFOA) + sizeof(LVITEMA) + MAX_PATH);
    if (remote.Address() == nullptr)
        return -1;
    BYTE* textAt = remote.Address() + sizeof(LVFINDINFOA) + sizeof(LVITEMA);
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = reinterpret_cast<LPCSTR>(textAt);
    remote.Write(0, &find, sizeof find);
    remote.Write(sizeof(LVFINDINFOA) + sizeof(LVITEMA), text, strlen(text) + 1);
    const int row = static_cast<int>(::SendMessageA(list, LVM_FINDITEMA, -1, (LPARAM)remote.Address()));
    if (row < 0)
        return -1;
    return SelectListRowAt(list, row, remote) ? row : -1;
}

// Typed into the combo box's edit field a character at a time, as a person types.
void TypeInto(HWND combo, LPCSTR text)
{
    HWND edit = ::FindWindowExA(combo, nullptr, "Edit", nullptr);
    for (LPCSTR c = text; *c != '\0'; ++c)
        ::SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*c), 1);
}

void Click(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
}

class CalendarsEndToEnd : public LunavellRunTest
{
};
} // namespace

TEST_F(CalendarsEndToEnd, SelectDuplicateDeleteAndUpdateTheCalendars)
{
    const COleDateTime today = UtilGetToday();
    const COleDateTime start = DaysFrom(today, -60);
    const CString beta = UseCalendar("Beta", CycleLine(start, 4, 14, 28));
    const CString alpha = UseCalendar("Alpha", CycleLine(DaysFrom(today, -10), 4, 14, 28));
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WindowText(main), "Lunavell - Alpha");

    // Select: Beta is shown and stored.
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_SELECT, 0);
    HWND select = WaitForDialog("Select Calendar");
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(IsCentredIn(select, ScreenRect(main)));
    {
        // The dialog over the window it belongs to, as the screen shows them.
        const CRect around = ScreenRect(main);
        ::RedrawWindow(select, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutA(select, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
        HDC screen = ::GetDC(nullptr);
        TestPicture picture;
        EXPECT_TRUE(picture.Capture(screen, around.Width(), around.Height(), around.left, around.top));
        ::ReleaseDC(nullptr, screen);
        EXPECT_TRUE(picture.SaveBesideTheTests("select-calendar-over-main-window.bmp"));
    }
    HWND list = ::GetDlgItem(select, IDC_CAL_LIST);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(select, IDOK)));
    ASSERT_GE(SelectListRow(list, "Beta"), 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(select, IDOK)));
    Click(select, IDOK);
    EXPECT_TRUE(WaitFor([&] { return WindowText(main) == "Lunavell - Beta"; }));
    EXPECT_EQ(CurrentCalendarSetting(), "Beta");

    // Duplicate: the same files, opened.
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_DUPLICATE, 0);
    HWND duplicate = WaitForDialog("Duplicate Calendar");
    ASSERT_NE(duplicate, nullptr);
    EXPECT_TRUE(IsCentredIn(duplicate, ScreenRect(main)));
    TypeInto(::GetDlgItem(duplicate, IDC_DUP_NAME), "Beta Copy");
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(duplicate, IDOK)) != FALSE; }));
    const std::string betaCycles = FileBytes(beta + "\\calendar.dat");
    Click(duplicate, IDOK);
    EXPECT_TRUE(WaitFor([&] { return WindowText(main) == "Lunavell - Beta Copy"; }));
    EXPECT_EQ(CurrentCalendarSetting(), "Beta Copy");
    const CString copy = m_folder + "Calendars\\Beta Copy";
    EXPECT_EQ(FileBytes(copy + "\\calendar.dat"), betaCycles);

    // Delete: Alpha's folder is gone after the question.
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_DELETE, 0);
    HWND deletion = WaitForDialog("Deleting Calendar");
    ASSERT_NE(deletion, nullptr);
    ASSERT_GE(SelectListRow(::GetDlgItem(deletion, IDC_CAL_LIST), "Alpha"), 0);
    Click(deletion, IDOK);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            question = ::FindWindowA("#32770", "Lunavell");
            return question != nullptr && ::IsWindowVisible(question);
        }));
    ::PostMessageA(question, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !UtilFileExists(alpha); }));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(deletion); }));

    // Update: the second cycle one day later and 30 days long.
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_UPDATE, 0);
    HWND update = WaitForDialog("Updating Current Calendar");
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(IsCentredIn(update, ScreenRect(main)));
    HWND cycles = ::GetDlgItem(update, IDC_UPD_LIST);
    ASSERT_EQ(::SendMessageA(cycles, LVM_GETITEMCOUNT, 0, 0), 3);
    {
        RemoteMemory remote(cycles, sizeof(LVFINDINFOA) + sizeof(LVITEMA));
        ASSERT_TRUE(SelectListRowAt(cycles, 1, remote));
    }
    Click(update, IDC_UPD_LATER);
    ::SendMessageA(::GetDlgItem(update, IDC_UPD_CYCLE_EDIT), WM_SETTEXT, 0, (LPARAM) "30");
    ::RedrawWindow(update, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(update, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWholeWindow(update));
    EXPECT_TRUE(picture.SaveBesideTheTests("calendar-update.bmp"));
    Click(update, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(update); }));
    // The window goes before the refresh that reads the file again: wait for the file, not the window.
    const std::string expected = (CycleLine(start, 4, 14, 29) + CycleLine(DaysFrom(start, 29), 4, 14, 30) +
                                  CycleLine(DaysFrom(start, 59), 4, 14, 28))
                                     .GetString();
    EXPECT_TRUE(WaitFor([&] { return FileBytes(copy + "\\calendar.dat") == expected; }))
        << FileBytes(copy + "\\calendar.dat");
    // Beta itself is as it was.
    EXPECT_EQ(FileBytes(beta + "\\calendar.dat"), betaCycles);
    (void)process;
}
