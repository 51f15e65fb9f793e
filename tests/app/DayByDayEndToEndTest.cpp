// The real Lunavell.exe shows the Day by Day page: a chosen period's rows and their cells, read from
// the list control from outside the process; the table's right-click menu, the page's keys and where
// the focus goes after the daily form.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
COleDateTime DaysAgo(int days)
{
    return UtilGetToday() - COleDateTimeSpan(days, 0, 0, 0);
}

const char kCalendar[] = "Day by Day";
const int kTableList = 1093;
const int kTableCount = 1448;
const int kTableDays = 1450;
const int kVaginalSensationColumn = 5;

// A cell's text, asked for through memory of the list's own process.
CString RemoteItemText(HWND list, int row, int column)
{
    const SIZE_T textSize = 260;
    RemoteMemory memory(list, sizeof(LVITEMA) + textSize);
    if (memory.Address() == nullptr)
        return "<no process>";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<LPSTR>(memory.Address() + sizeof(LVITEMA));
    item.cchTextMax = textSize;
    char text[textSize] = "";
    if (memory.Write(0, &item, sizeof item))
    {
        ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(memory.Address()));
        memory.Read(sizeof(LVITEMA), text, textSize - 1);
    }
    return text;
}

int RowCount(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

// Waits up to ten seconds for the list to hold the rows.
bool WaitForRows(HWND list, int rows)
{
    return WaitFor([&] { return RowCount(list) == rows; }, 10000);
}

CString FirstCell(int dayOfCycle, const COleDateTime& day)
{
    CString text;
    text.Format("%02d, %s", dayOfCycle, static_cast<LPCSTR>(day.Format(VAR_DATEVALUEONLY)));
    return text;
}

class DayByDayTest : public LunavellRunTest
{
  protected:
    // Starts the program on the Day by Day page of a calendar whose cycle began two days ago; the list
    // shows that cycle's three days, today's row selected.
    void StartOnTheTable()
    {
        const COleDateTime start = DaysAgo(2);
        const COleDateTime before = DaysAgo(30);
        CString cycles;
        cycles.Format("%04d/%02d/%02d,04,14,28\r\n%04d/%02d/%02d,04,14,28\r\n", before.GetYear(),
                      before.GetMonth(), before.GetDay(), start.GetYear(), start.GetMonth(), start.GetDay());
        UseCalendar(kCalendar, cycles);
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
        ShowDayByDayPage(m_main);
        m_table = FindChild(m_main, kTableCount, nullptr);
        ASSERT_NE(m_table, nullptr);
        m_list = ::GetDlgItem(m_table, kTableList);
        ASSERT_TRUE(WaitForRows(m_list, 3));
        ::SetForegroundWindow(m_main);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_main; }));
    }

    // The middle of a row on the screen, asked for through memory of the list's own process.
    POINT RowCentre(int row) const
    {
        RemoteMemory memory(m_list, sizeof(RECT));
        RECT r = {LVIR_BOUNDS, 0, 0, 0};
        EXPECT_TRUE(memory.Write(0, &r, sizeof r));
        EXPECT_TRUE(::SendMessageA(m_list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(memory.Address())));
        EXPECT_TRUE(memory.Read(0, &r, sizeof r));
        POINT centre = {r.left + 40, (r.top + r.bottom) / 2};
        ::ClientToScreen(m_list, &centre);
        return centre;
    }

    int SelectedRow() const
    {
        return static_cast<int>(
            ::SendMessageA(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    static CString FormCaption(const COleDateTime& day) { return day.Format(VAR_DATEVALUEONLY) + " - Lunavell"; }

    // Whether the dialog with the caption shows now; dialog is then that window.
    bool Shows(LPCSTR caption, HWND& dialog) { return (dialog = WaitForDialogOf(m_process, caption, 0)) != nullptr; }

    // Escape, as the user closes a dialog, and the wait until it is gone.
    static ::testing::AssertionResult CloseByEscape(HWND dialog)
    {
        return PressKeysUntil({VK_ESCAPE}, [&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); },
                              "the dialog closed");
    }

    // What a failed wait found instead: a key the menu missed opens another of its commands.
    std::string ShownDialogCaptions() const
    {
        std::string captions;
        for (HWND window : ShownWindowsOf(m_process))
            if (window != m_main)
                captions += "\"" + std::string(WindowText(window)) + "\" ";
        return captions.empty() ? "none" : captions;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
    HWND m_table = nullptr;
    HWND m_list = nullptr;
};
} // namespace

TEST_F(DayByDayTest, TheLastDaysOfTheCalendarWithTheirObservations)
{
    // A cycle that began two days ago after one of 28 days; yesterday has a file of its own.
    const COleDateTime start = DaysAgo(2);
    const COleDateTime before = DaysAgo(30);
    const COleDateTime yesterday = DaysAgo(1);
    CString cycles;
    cycles.Format("%04d/%02d/%02d,04,14,28\r\n%04d/%02d/%02d,04,14,28\r\n", before.GetYear(),
                  before.GetMonth(), before.GetDay(), start.GetYear(), start.GetMonth(), start.GetDay());
    const CString folder = UseCalendar(kCalendar, cycles);
    CString dayFile;
    dayFile.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), yesterday.GetYear(),
                   yesterday.GetMonth(), yesterday.GetDay());
    ASSERT_TRUE(UtilWriteTextFile(dayFile, "[data]\r\nnVagina=2\r\nsComment=felt{{r}}{{n}}fine\r\n"));

    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);

    ShowDayByDayPage(main);
    HWND table = FindChild(main, kTableCount, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(::IsWindowVisible(table));
    HWND list = ::GetDlgItem(table, kTableList);

    // The stored period by default: the last cycle up to today.
    ASSERT_TRUE(WaitForRows(list, 3));
    EXPECT_EQ(FirstCell(1, start), RemoteItemText(list, 0, 0));

    // The last 5 days.
    ::SendMessageA(::GetDlgItem(table, kTableDays), BM_CLICK, 0, 0);
    ::SetDlgItemTextA(table, kTableCount, "5");
    ASSERT_TRUE(WaitForRows(list, 5));
    EXPECT_EQ(FirstCell(27, DaysAgo(4)), RemoteItemText(list, 0, 0));
    EXPECT_EQ(FirstCell(1, start), RemoteItemText(list, 2, 0));
    EXPECT_EQ(FirstCell(3, UtilGetToday()), RemoteItemText(list, 4, 0));
    EXPECT_STREQ("Moist", RemoteItemText(list, 3, kVaginalSensationColumn));
    EXPECT_STREQ("Semen obscured", RemoteItemText(list, 2, kVaginalSensationColumn));
    const int columns = static_cast<int>(::SendMessageA(
        reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
    ASSERT_EQ(27, columns);
    EXPECT_STREQ("felt  fine", RemoteItemText(list, 3, columns - 1));
    // Today's row is the one selected.
    EXPECT_EQ(
        4, static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
}

// A right-click on a row, or on the table beside the list, opens the table's menu; each of its commands
// does what the button of the same name does.
TEST_F(DayByDayTest, TheTablesRightClickMenuDoesWhatItsButtonsDo)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTable());
    const CRect columns = ScreenRect(::GetDlgItem(m_table, IDC_TABLE_COLUMNS));
    const POINT besideTheList = {columns.right + 20, columns.CenterPoint().y};
    ASSERT_EQ(::WindowFromPoint(besideTheList), m_table);

    const struct
    {
        int downs;
        CString caption;
    } commands[] = {
        {1, DaysAgo(1).Format(VAR_DATEVALUEONLY) + " - Lunavell"},
        {2, "Save As"},
        {3, "Print Options"},
        {4, "Select Columns"},
    };
    bool shot = false;
    for (bool onARow : {true, false})
        for (const auto& command : commands)
        {
            SCOPED_TRACE(onARow ? "on a row" : "beside the list");
            SCOPED_TRACE(static_cast<LPCSTR>(command.caption));
            // On a row the click selects it: yesterday's, the one the form opens for.
            HWND menu = RightClickForMenu(onARow ? RowCentre(1) : besideTheList, m_process.dwProcessId);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(1, SelectedRow());
            if (!shot)
            {
                Shoot(menu, "day-table-menu.bmp");
                shot = true;
            }
            HWND dialog = nullptr;
            ASSERT_TRUE(ChooseMenuItem(
                menu, command.downs, [&] { return Shows(command.caption, dialog); },
                command.caption))
                << "shown instead: " << ShownDialogCaptions();
            ASSERT_TRUE(CloseByEscape(dialog));
        }
}

// Alt+S opens the main menu's Service, as on every page; the Save As button answers Alt+A.
TEST_F(DayByDayTest, AltSOpensTheServiceMenuAndAltASavesTheTable)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTable());
    EXPECT_STREQ("Save &As...", WindowText(::GetDlgItem(m_table, IDC_TABLE_SAVEAS)));

    HWND menu = OpenMenuWith([] { PressKeys({VK_MENU, 'S'}); }, m_main, m_process.dwProcessId, "Alt+S");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(nullptr, WaitForDialogOf(m_process, "Save As", 500));
    // The menu's first item.
    HWND statistics = nullptr;
    ASSERT_TRUE(ChooseMenuItem(menu, 1, [&] { return Shows("Statistics", statistics); }, "Statistics"));
    ASSERT_TRUE(CloseByEscape(statistics));

    HWND save = nullptr;
    ASSERT_TRUE(PressKeysUntil({VK_MENU, 'A'}, [&] { return Shows("Save As", save); }, "Save As"));
    ASSERT_TRUE(CloseByEscape(save));
}

// However the daily form was opened from the table, the keys work on the list again once it closes.
TEST_F(DayByDayTest, AfterTheDailyFormTheKeysGoToTheListAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTable());
    const auto focusIsBack = [&](HWND had)
    { return WaitFor([&] { return FocusOfThreadOf(m_main) == had; }); };

    // A double click on a row.
    DoubleClickAt(RowCentre(1));
    HWND form = WaitForDialogOf(m_process, FormCaption(DaysAgo(1)));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(CloseByEscape(form));
    EXPECT_TRUE(focusIsBack(m_list));
    EXPECT_TRUE(PressKeysUntil({VK_DOWN}, [&] { return SelectedRow() == 2; }, "Down moving to today's row"));

    // F2, today's form.
    ASSERT_TRUE(PressKeysUntil({VK_F2}, [&] { return Shows(FormCaption(UtilGetToday()), form); }, "today's form"));
    ASSERT_TRUE(CloseByEscape(form));
    EXPECT_TRUE(focusIsBack(m_list));
    EXPECT_TRUE(PressKeysUntil({VK_UP}, [&] { return SelectedRow() == 1; }, "Up moving to yesterday's row"));

    // Edit... of the right-click menu.
    HWND menu = RightClickForMenu(RowCentre(0), m_process.dwProcessId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseMenuItem(menu, 1, [&] { return Shows(FormCaption(DaysAgo(2)), form); }, "the daily form"));
    ASSERT_TRUE(CloseByEscape(form));
    EXPECT_TRUE(focusIsBack(m_list));
    EXPECT_TRUE(PressKeysUntil({VK_DOWN}, [&] { return SelectedRow() == 1; }, "Down moving to yesterday's row"));

    // The Edit button, reached with Tab from the list.
    HWND edit = ::GetDlgItem(m_table, IDC_TABLE_EDIT);
    for (int i = 0; i < 12 && FocusOfThreadOf(m_main) != edit; ++i)
    {
        HWND before = FocusOfThreadOf(m_main);
        PressKeys({VK_TAB});
        WaitFor([&] { return FocusOfThreadOf(m_main) != before; });
    }
    ASSERT_EQ(FocusOfThreadOf(m_main), edit);
    ASSERT_TRUE(PressKeysUntil({VK_SPACE}, [&] { return Shows(FormCaption(DaysAgo(1)), form); }, "the daily form"));
    ASSERT_TRUE(CloseByEscape(form));
    EXPECT_TRUE(focusIsBack(edit));
    Shoot(m_main, "day-table-after-form.bmp");
}
