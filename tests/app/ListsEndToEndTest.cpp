// The real Lunavell.exe opens its long lists at their selected row, and shows the headings of the day
// tables whole: read from outside the process through the list and header messages.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "util/UtilDate.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace
{
const int kNavigatorList = 1023;
enum Tab
{
    kAllDays,
    kDates,
    kCycles
};

// Cycles of 28 days up to today, oldest first: the last began ten days ago.
CString CyclesUpToToday(int count)
{
    CString cycles;
    for (int back = count - 1; back >= 0; --back)
    {
        const COleDateTime start = AddDays(UtilGetToday(), -10 - 28 * back);
        CString line;
        line.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        cycles += line;
    }
    return cycles;
}

int SendForInt(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(::SendMessageA(window, message, wParam, lParam));
}

int SelectedRow(HWND list)
{
    return SendForInt(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
}

int RowCount(HWND list)
{
    return SendForInt(list, LVM_GETITEMCOUNT);
}

// Whether the list's selected row is the row and lies among the rows the list shows.
::testing::AssertionResult ShowsSelectedRow(HWND list, int row)
{
    const int selected = SelectedRow(list);
    const int top = SendForInt(list, LVM_GETTOPINDEX);
    const int perPage = SendForInt(list, LVM_GETCOUNTPERPAGE);
    std::string seen = "row " + std::to_string(selected) + " of " + std::to_string(RowCount(list)) +
                       " selected, rows " + std::to_string(top) + " to " + std::to_string(top + perPage - 1) +
                       " shown";
    if (selected != row)
        return ::testing::AssertionFailure() << "row " << row << " is not the selected one: " << seen;
    if (selected < top || selected >= top + perPage)
        return ::testing::AssertionFailure() << "the selected row is out of view: " << seen;
    return ::testing::AssertionSuccess() << seen;
}

// A rectangle that the window's control message writes, on the screen.
CRect RemoteRectOnScreen(HWND window, UINT message, WPARAM index)
{
    RemoteMemory memory(window, sizeof(RECT));
    RECT rect = {};
    if (memory.Address() == nullptr ||
        !::SendMessageA(window, message, index, reinterpret_cast<LPARAM>(memory.Address())) ||
        !memory.Read(0, &rect, sizeof rect))
        return CRect();
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return CRect(rect);
}

// A heading's text and the width of its item in the header.
struct Heading
{
    CString text;
    int width;
};

Heading RemoteHeading(HWND header, int column)
{
    const int textSize = 260;
    RemoteMemory memory(header, sizeof(HDITEMA) + textSize);
    Heading heading = {"", 0};
    if (memory.Address() == nullptr)
        return heading;
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = reinterpret_cast<LPSTR>(memory.Address() + sizeof(HDITEMA));
    item.cchTextMax = textSize;
    char text[textSize] = "";
    if (memory.Write(0, &item, sizeof item) &&
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(memory.Address())))
        memory.Read(sizeof(HDITEMA), text, textSize - 1);
    heading.text = text;
    heading.width = RemoteRectOnScreen(header, HDM_GETITEMRECT, column).Width();
    return heading;
}

// The width of the text in the list's font, measured by the list in its own process.
int RemoteStringWidth(HWND list, LPCSTR text)
{
    const SIZE_T size = strlen(text) + 1;
    RemoteMemory memory(list, size);
    if (memory.Address() == nullptr || !memory.Write(0, text, size))
        return -1;
    return SendForInt(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(memory.Address()));
}

class ListsEndToEnd : public LunavellRunTest
{
  protected:
    void StartWith(int cycles)
    {
        UseCalendar("Long", CyclesUpToToday(cycles));
        SetAppDword("CritTablePeriodType", 1); // the entire calendar in the tables
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
        ::SetForegroundWindow(m_main);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_main; }));
    }

    // The Day by Day page, shown by a click on its row of the navigation pane, with its table.
    void ShowDayByDay()
    {
        HWND navigator = FindChild(m_main, kNavigatorList, nullptr);
        ASSERT_NE(navigator, nullptr);
        HWND views = ::GetDlgItem(navigator, kNavigatorList);
        RECT row = {};
        ::SendMessageA(views, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
        POINT at = {row.left + 10, (row.top + row.bottom) / 2};
        ::ClientToScreen(views, &at);
        ASSERT_TRUE(ClickAtUntil(
            at,
            [&]
            {
                HWND page = FindChild(m_main, IDC_DAYBYDAY_TABS, nullptr);
                return page != nullptr && ::IsWindowVisible(page);
            },
            "the Day by Day page"));
        m_tabs = ::GetDlgItem(FindChild(m_main, IDC_DAYBYDAY_TABS, nullptr), IDC_DAYBYDAY_TABS);
        m_list = ::GetDlgItem(FindChild(m_main, IDC_TABLE_COUNT, nullptr), IDC_TABLE_LIST);
        ASSERT_NE(m_tabs, nullptr);
        ASSERT_NE(m_list, nullptr);
    }

    // A click on the table's tab, and the table filled for it.
    void ClickTab(Tab tab, const char* name)
    {
        const CRect rect = RemoteRectOnScreen(m_tabs, TCM_GETITEMRECT, tab);
        ASSERT_FALSE(rect.IsRectEmpty());
        ASSERT_TRUE(ClickAtUntil(
            rect.CenterPoint(), [&] { return SendForInt(m_tabs, TCM_GETCURSEL) == tab; }, name));
        HWND header = reinterpret_cast<HWND>(::SendMessageA(m_list, LVM_GETHEADER, 0, 0));
        ASSERT_TRUE(WaitFor(
            [&]
            {
                const int columns = SendForInt(header, HDM_GETITEMCOUNT);
                return RowCount(m_list) > 0 && (tab == kCycles ? columns == 4 : columns > 4);
            },
            10000))
            << name << ": " << RowCount(m_list) << " rows";
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
    HWND m_list = nullptr;
    HWND m_tabs = nullptr;
};
} // namespace

// Calendar > Update of the menu bar on a calendar of 1,000 cycles: the last cycle is selected and in
// view, not the first rows of 1950.
TEST_F(ListsEndToEnd, UpdatingAThousandCyclesShowsTheLastOneSelected)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(1000));
    HWND menu = OpenMenuWith([] { PressKeys({VK_MENU, 'C'}); }, m_main, m_process.dwProcessId, "Alt+C");
    ASSERT_NE(menu, nullptr);
    HWND update = nullptr;
    ASSERT_TRUE(ChooseMenuItem(
        menu, 3,
        [&] { return (update = WaitForDialogOf(m_process, "Updating Current Calendar", 0)) != nullptr; },
        "Updating Current Calendar"));
    HWND list = ::GetDlgItem(update, IDC_UPD_LIST);
    ASSERT_EQ(1000, RowCount(list));
    EXPECT_TRUE(ShowsSelectedRow(list, 999));
    CString year;
    year.Format("%d", AddDays(UtilGetToday(), -10).GetYear());
    const CString start = WindowText(::GetDlgItem(update, IDC_UPD_START));
    EXPECT_GE(start.Find(year), 0) << "the start field shows the last cycle: " << static_cast<LPCSTR>(start);
    Shoot(update, "calendar-update-1000-cycles.bmp");
    EXPECT_TRUE(PressKeysUntil({VK_ESCAPE}, [&] { return !::IsWindow(update); }, "the dialog closed"));
}

// A calendar of ten years on the Day by Day page: each table opens at its last row, today's or the last
// cycle's, also All Days after the Cycles table, whose few rows the list scrolled among before.
TEST_F(ListsEndToEnd, EachDayTableOpensAtItsLastRowAfterAnother)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(131));
    ASSERT_NO_FATAL_FAILURE(ShowDayByDay());
    ASSERT_NO_FATAL_FAILURE(ClickTab(kAllDays, "the All Days table"));
    const int days = RowCount(m_list);
    ASSERT_GT(days, 3600);
    EXPECT_TRUE(ShowsSelectedRow(m_list, days - 1)) << "All Days, first shown";

    ASSERT_NO_FATAL_FAILURE(ClickTab(kCycles, "the Cycles table"));
    EXPECT_TRUE(ShowsSelectedRow(m_list, RowCount(m_list) - 1)) << "Cycles";

    ASSERT_NO_FATAL_FAILURE(ClickTab(kAllDays, "the All Days table again"));
    ASSERT_EQ(days, RowCount(m_list));
    EXPECT_TRUE(ShowsSelectedRow(m_list, days - 1)) << "All Days after Cycles";
    Shoot(m_main, "all-days-after-cycles.bmp");
}

// Every heading of the three tables shows whole in its column: the text's width in the header's font
// and the header's margins on both sides.
TEST_F(ListsEndToEnd, TheDayTablesShowTheirHeadingsWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(4));
    ASSERT_NO_FATAL_FAILURE(ShowDayByDay());
    const int margins = 6 * ::GetSystemMetrics(SM_CXEDGE);
    const struct
    {
        Tab tab;
        const char* name;
        int columns;
    } tables[] = {{kCycles, "Cycles", 4}, {kDates, "Dates", 27}, {kAllDays, "All Days", 27}};
    for (const auto& table : tables)
    {
        SCOPED_TRACE(table.name);
        ASSERT_NO_FATAL_FAILURE(ClickTab(table.tab, table.name));
        HWND header = reinterpret_cast<HWND>(::SendMessageA(m_list, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(table.columns, SendForInt(header, HDM_GETITEMCOUNT));
        // The list measures in its own font, which its header draws in.
        ASSERT_EQ(::SendMessageA(m_list, WM_GETFONT, 0, 0), ::SendMessageA(header, WM_GETFONT, 0, 0));
        for (int column = 0; column < table.columns; ++column)
        {
            const Heading heading = RemoteHeading(header, column);
            ASSERT_FALSE(heading.text.IsEmpty());
            const int needed = RemoteStringWidth(m_list, heading.text) + margins;
            EXPECT_GE(heading.width, needed) << "\"" << static_cast<LPCSTR>(heading.text) << "\"";
        }
        if (table.tab == kCycles)
            Shoot(m_main, "cycles-table-headings.bmp");
    }
}
