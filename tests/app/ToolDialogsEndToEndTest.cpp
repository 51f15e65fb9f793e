// The real Lunavell.exe with two of its tools: the Date/Time Calculator that Shift+D opens, driven
// by keys typed into its pickers, and Select Columns of the Day by Day page.
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

namespace
{
// What a picker of another process holds.
SYSTEMTIME PickerTime(HWND picker)
{
    SYSTEMTIME time = {};
    RemoteMemory memory(picker, sizeof(SYSTEMTIME));
    if (memory.Address() != nullptr &&
        ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(memory.Address())) == GDT_VALID)
        memory.Read(0, &time, sizeof time);
    return time;
}

std::string Shown(const SYSTEMTIME& t)
{
    char text[64];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
             t.wMinute, t.wSecond);
    return text;
}

// Clicks into the picker near its left edge, on its first field, and types the keys once the picker has
// the focus: keys pressed before the click is taken go to the control that had it.
::testing::AssertionResult TypeInto(HWND picker, std::initializer_list<WORD> keys)
{
    const ::testing::AssertionResult focused =
        ClickOnUntil(picker, {6, ScreenRect(picker).Height() / 2},
                     [picker] { return FocusOfThreadOf(picker) == picker; }, "the focus on the picker");
    if (!focused)
        return focused;
    for (WORD key : keys)
        PressKeys({key});
    return ::testing::AssertionSuccess();
}

class ToolDialogsEndToEndTest : public LunavellRunTest
{
};
} // namespace

TEST_F(ToolDialogsEndToEndTest, ShiftDOpensTheCalculatorWhichFollowsTheKeysTypedIntoItsPickers)
{
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    ::SetForegroundWindow(main);
    ASSERT_TRUE(WaitFor([main] { return ::GetForegroundWindow() == main; }));
    PressKeys({VK_SHIFT, 'D'});
    HWND calculator = WaitForDialogOf(process, "Date/Time Calculator");
    ASSERT_NE(nullptr, calculator);
    ::SetForegroundWindow(calculator);
    ASSERT_TRUE(WaitFor([calculator] { return ::GetForegroundWindow() == calculator; }));

    HWND fromDate = ::GetDlgItem(calculator, IDC_DATECALC_FROM_DATE);
    HWND fromTime = ::GetDlgItem(calculator, IDC_DATECALC_FROM_TIME);
    HWND toDate = ::GetDlgItem(calculator, IDC_DATECALC_TO_DATE);
    HWND toTime = ::GetDlgItem(calculator, IDC_DATECALC_TO_TIME);
    // Each picker in turn: its keys reach it only after SendInput returns. A click that only brought the
    // picker its focus, with no field selected for the keys, is given a second go.
    const auto part = [](HWND picker, bool date)
    { return Shown(PickerTime(picker)).substr(date ? 0 : 11, date ? 10 : 8); };
    const auto typeAndWait =
        [&](HWND picker, std::initializer_list<WORD> keys, bool date, const char* expected)
    {
        bool typed = false;
        for (int attempt = 0; attempt < 2 && !typed; ++attempt)
        {
            ASSERT_TRUE(TypeInto(picker, keys));
            typed = WaitFor([&] { return part(picker, date) == expected; }, 3000);
        }
        EXPECT_TRUE(typed) << part(picker, date);
    };
    typeAndWait(fromDate, {'0', '1', VK_RIGHT, '0', '1', VK_RIGHT, '2', '0', '0', '6'}, true, "2006-01-01");
    typeAndWait(fromTime, {'1', '2', VK_RIGHT, '0', '0', VK_RIGHT, '0', '0', VK_RIGHT, 'P'}, false,
                "12:00:00");
    typeAndWait(toDate, {'0', '1', VK_RIGHT, '0', '2', VK_RIGHT, '2', '0', '0', '6'}, true, "2006-01-02");
    typeAndWait(toTime, {'0', '6', VK_RIGHT, '0', '0', VK_RIGHT, '0', '0', VK_RIGHT, 'A'}, false, "06:00:00");
    // No key meant for a later picker changed an earlier one.
    EXPECT_EQ(part(fromDate, true), "2006-01-01");
    EXPECT_EQ(part(fromTime, false), "12:00:00");
    EXPECT_EQ(part(toDate, true), "2006-01-02");
    Shoot(calculator, "date-calculator.bmp");

    // 18 hours: no whole day, whatever the dates say.
    const struct
    {
        int id;
        const char* text;
    } shown[] = {{IDC_DATECALC_YEARS, "0"},
                 {IDC_DATECALC_MONTHS, "0"},
                 {IDC_DATECALC_DAYS, "0"},
                 {IDC_DATECALC_HOURS, "18"},
                 {IDC_DATECALC_MINUTES, "0"},
                 {IDC_DATECALC_WEEKS, "0"},
                 {IDC_DATECALC_WEEK_DAYS, "0"},
                 {IDC_DATECALC_TOTAL_DAYS, "0"},
                 {IDC_DATECALC_TOTAL_HOURS, "18"},
                 {IDC_DATECALC_TOTAL_MINUTES, "1080"},
                 {IDC_DATECALC_TOTAL_SECONDS, "64800"}};
    for (const auto& s : shown)
        EXPECT_STREQ(s.text, ItemText(calculator, s.id)) << s.id;
}

// Every row unticked with the keyboard and OK: the All Days table keeps its first column only, and
// every switch is stored as 0.
TEST_F(ToolDialogsEndToEndTest, SelectColumnsWithEveryRowUntickedLeavesTheDayAndDateColumn)
{
    const COleDateTime start = AddDays(UtilGetToday(), -2);
    CString cycles;
    cycles.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
    // Named to sort after the demonstration calendar, which later tests expect to be the first.
    UseCalendar("Tables", cycles);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);

    ShowDayByDayPage(main);
    HWND table = FindChild(main, IDC_TABLE_COUNT, nullptr);
    ASSERT_NE(nullptr, table);
    HWND list = ::GetDlgItem(table, IDC_TABLE_LIST);
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    const auto columns = [header] { return ::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0); };
    ASSERT_TRUE(WaitFor([&] { return columns() == 27; })) << columns();

    ::SetForegroundWindow(main);
    HWND dialog = nullptr;
    ASSERT_TRUE(ClickOnUntil(
        ::GetDlgItem(table, IDC_TABLE_COLUMNS),
        [&] { return (dialog = WaitForDialogOf(process, "Select Columns", 0)) != nullptr; }, "Select Columns"));
    HWND rows = ::GetDlgItem(dialog, IDC_COLUMNS_LIST);
    const auto ticked = [rows]
    {
        int count = 0;
        for (int row = 0; row < 26; ++row)
            if ((::SendMessageA(rows, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2)
                ++count;
        return count;
    };
    const auto focusedRow = [rows]
    { return static_cast<int>(::SendMessageA(rows, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); };
    EXPECT_EQ(26, ticked());
    ASSERT_TRUE(WaitFor([&] { return focusedRow() == 0; })) << focusedRow();
    // Each key checked by what it changes: a key lost would leave a row ticked or untick one twice.
    for (int row = 0; row < 26; ++row)
    {
        ASSERT_TRUE(PressKeysUntil({VK_SPACE}, [&] { return ticked() == 25 - row; }, "the row unticked")) << row;
        if (row < 25)
        {
            ASSERT_TRUE(PressKeysUntil({VK_DOWN}, [&] { return focusedRow() == row + 1; }, "the next row")) << row;
        }
    }
    EXPECT_EQ(0, ticked());
    Shoot(dialog, "select-columns-unticked.bmp");
    ASSERT_TRUE(ClickOnUntil(::GetDlgItem(dialog, IDOK), [dialog] { return !::IsWindow(dialog); },
                             "the dialog closed by OK"));

    EXPECT_TRUE(WaitFor([&] { return columns() == 1; })) << columns();
    EXPECT_GT(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    for (LPCSTR name : {"CritTableTemper", "CritTableMucus", "CritTableComment"})
    {
        DWORD value = 0xDEAD, size = sizeof value;
        ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
        EXPECT_EQ(0u, value) << name;
    }
    Shoot(main, "day-table-without-columns.bmp");
}
