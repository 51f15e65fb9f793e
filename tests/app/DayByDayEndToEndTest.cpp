// The real Lunavell.exe shows the Day by Day page: a chosen period's rows and their cells, read from
// the list control from outside the process.
#include "tests/app/LunavellRun.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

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
