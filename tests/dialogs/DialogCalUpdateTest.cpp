// Updating Current Calendar created modeless over a calendar of five cycles: the list, < and >, the
// typed lengths and what OK and Cancel leave in calendar.dat.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <iterator>
#include <string>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "dialogs/DialogCalUpdate.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "util/UtilDate.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"

namespace
{
// Five consecutive cycles; the last one holds today (15 May 2024).
const char kFiveCycles[] = "2024/01/01,04,14,28\r\n"
                           "2024/01/29,05,13,30\r\n"
                           "2024/02/28,04,14,27\r\n"
                           "2024/03/26,03,12,29\r\n"
                           "2024/04/24,04,14,28\r\n";

// Binary mode keeps the \r\n of each line, so the comparisons are exact to the byte. A file that
// cannot be opened gives an empty string.
std::string FileBytes(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each test writes its cycles with Start, which also opens the dialog, then works the controls and
// reads the result from the list or from the file. Today is fixed inside the last of the five
// cycles, so the results do not depend on the day of the run.
class UpdateTest : public testing::Test
{
  protected:
    // EXPECT is used for the opening because the ASSERT macros return from the function, which a
    // constructor does not allow.
    UpdateTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        m_today.Set(COleDateTime(2024, 5, 15, 0, 0, 0));
        EXPECT_TRUE(GetCurrentCalendar()->Open("Update"));
        GetCurrentCalendar()->GetCycleFilePath(m_file);
    }
    // The dialog goes first, while the calendar it works on is still there.
    ~UpdateTest() override
    {
        m_dialog.reset();
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    // The cycles are in place before the dialog is created, because it takes its rows from them. A
    // test may call this again: the file is written anew and the earlier dialog is replaced.
    void Start(LPCSTR cycles)
    {
        testenv::WriteCurrentCycles(cycles, TRUE);
        m_dialog.reset(new CDialogCalUpdate(nullptr));
        ASSERT_TRUE(m_dialog->Create(IDD_CAL_UPDATE, nullptr));
        m_dialog->ShowWindow(SW_SHOW);
    }
    CListCtrl* List() { return static_cast<CListCtrl*>(m_dialog->GetDlgItem(IDC_UPD_LIST)); }
    void Select(int row) { UtilListSelect(List(), row, TRUE, TRUE, FALSE); }
    // The message is sent and not posted, so the dialog has finished its work when this returns.
    // It does not look at whether the button is enabled; tests ask Enabled for that.
    void Press(UINT id)
    {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              (LPARAM)m_dialog->GetDlgItem(id)->m_hWnd);
    }
    BOOL Enabled(UINT id) { return m_dialog->GetDlgItem(id)->IsWindowEnabled(); }
    // Replaces the whole text of the field. The tests read the rows straight afterwards, so a
    // typed length has to take effect at once, without a change of focus.
    void Type(UINT id, LPCSTR text) { m_dialog->SetDlgItemText(id, text); }
    CString Text(int row, int column) { return List()->GetItemText(row, column); }
    // Start, cycle, menstruation and luteal phase of a row as the list shows them.
    CString Row(int row)
    {
        // The text is built from the dialog's rows in the field order of calendar.dat: start,
        // menstruation, luteal phase, cycle. The list shows the cycle length before the other two,
        // hence the different order of the columns below. Each call also checks that the list and
        // the rows agree.
        const CycleRecord& cycle = m_dialog->GetRows().At(row);
        CString text;
        text.Format("%04d/%02d/%02d,%02d,%02d,%02d", cycle.start.GetYear(), cycle.start.GetMonth(),
                    cycle.start.GetDay(), cycle.nMens, cycle.nLuteal, cycle.nCycle);
        EXPECT_EQ(Text(row, 0), cycle.start.Format(VAR_DATEVALUEONLY));
        EXPECT_EQ(Text(row, 1), std::to_string(cycle.nCycle).c_str());
        EXPECT_EQ(Text(row, 2), std::to_string(cycle.nMens).c_str());
        EXPECT_EQ(Text(row, 3), std::to_string(cycle.nLuteal).c_str());
        return text;
    }
    CString StartText()
    {
        CString text;
        m_dialog->GetDlgItemText(IDC_UPD_START, text);
        return text;
    }

    testenv::TestToday m_today;
    TestProgramFolder m_program;
    std::unique_ptr<CDialogCalUpdate> m_dialog;
    // Full path of the open calendar's cycle file, fetched once in the constructor.
    CString m_file;
};

// Uses the program's own formatting, with the weekday, so the expected text follows the regional
// settings of the machine.
CString LongDate(int year, int month, int day)
{
    CString text;
    UtilFormatLongDate(COleDateTime(year, month, day, 0, 0, 0), TRUE, text);
    return text;
}
} // namespace

TEST_F(UpdateTest, TheNewestCycleIsSelectedAndItsStartShownWithTheWeekday)
{
    Start(kFiveCycles);
    ASSERT_EQ(List()->GetItemCount(), 5);
    // Rows count from 0, so the newest of five is row 4.
    EXPECT_EQ(m_dialog->SelectedRow(), 4);
    EXPECT_EQ(StartText(), LongDate(2024, 4, 24));
    EXPECT_EQ(Row(4), "2024/04/24,04,14,28");
    CString cycle;
    m_dialog->GetDlgItemText(IDC_UPD_CYCLE_EDIT, cycle);
    EXPECT_EQ(cycle, "28");
    EXPECT_TRUE(Enabled(IDC_UPD_EARLIER));
    EXPECT_TRUE(Enabled(IDC_UPD_LATER));
}

// Moving a start means giving a day to the cycle before it: the second grows from 30 to 31 days,
// the third starts on 29 instead of 28 February and keeps its 27 days, and all the starts after it
// move by the same day.
TEST_F(UpdateTest, LaterOnTheThirdOfFiveLengthensTheSecondAndMovesTheLaterStarts)
{
    Start(kFiveCycles);
    Select(2);
    Press(IDC_UPD_LATER);
    EXPECT_EQ(StartText(), LongDate(2024, 2, 29));
    EXPECT_EQ(Row(0), "2024/01/01,04,14,28");
    EXPECT_EQ(Row(1), "2024/01/29,05,13,31");
    EXPECT_EQ(Row(2), "2024/02/29,04,14,27");
    EXPECT_EQ(Row(3), "2024/03/27,03,12,29");
    EXPECT_EQ(Row(4), "2024/04/25,04,14,28");
}

// No cycle comes before the first, so there is no length to shorten. The whole chain shifts back
// by a day, here into 2023.
TEST_F(UpdateTest, EarlierOnTheFirstMovesEveryStartAndNoLength)
{
    Start(kFiveCycles);
    Select(0);
    Press(IDC_UPD_EARLIER);
    EXPECT_EQ(Row(0), "2023/12/31,04,14,28");
    EXPECT_EQ(Row(1), "2024/01/28,05,13,30");
    EXPECT_EQ(Row(4), "2024/04/23,04,14,28");
}

TEST_F(UpdateTest, ACycleOfElevenDaysAllowsOneEarlierPress)
{
    Start("2024/03/01,04,14,28\r\n2024/03/29,04,14,11\r\n2024/04/09,04,14,28\r\n2024/05/07,04,14,28\r\n");
    Select(2);
    EXPECT_TRUE(Enabled(IDC_UPD_EARLIER));
    Press(IDC_UPD_EARLIER);
    // The press took a day from the cycle before the selected one, from 11 to 10, and at 10 the
    // button must be off.
    EXPECT_EQ(Row(1), "2024/03/29,04,14,10");
    EXPECT_FALSE(Enabled(IDC_UPD_EARLIER));
    // The last row has a 28-day cycle before it and still gets no Earlier, while Later stays open.
    Select(3);
    EXPECT_FALSE(Enabled(IDC_UPD_EARLIER));
    EXPECT_TRUE(Enabled(IDC_UPD_LATER));
}

TEST_F(UpdateTest, LengthsOutOfTheirRangesGiveTheUsualOnes)
{
    // A number out of range, or none, becomes the usual 28 for the cycle, 3 for the menstruation
    // and 14 for the luteal phase. Only the cycle length moves the next start: 28 February plus 28
    // days is 27 March in the leap year 2024. The luteal rows look untouched because that cycle
    // already had 14.
    const struct
    {
        UINT field;
        LPCSTR typed;
        LPCSTR row2, row3;
    } cases[] = {
        {IDC_UPD_CYCLE_EDIT, "5", "2024/02/28,04,14,28", "2024/03/27,03,12,29"},
        {IDC_UPD_CYCLE_EDIT, "95", "2024/02/28,04,14,28", "2024/03/27,03,12,29"},
        {IDC_UPD_CYCLE_EDIT, "", "2024/02/28,04,14,28", "2024/03/27,03,12,29"},
        {IDC_UPD_MENS_EDIT, "", "2024/02/28,03,14,27", "2024/03/26,03,12,29"},
        {IDC_UPD_MENS_EDIT, "15", "2024/02/28,03,14,27", "2024/03/26,03,12,29"},
        {IDC_UPD_LUTEAL_EDIT, "9", "2024/02/28,04,14,27", "2024/03/26,03,12,29"},
        {IDC_UPD_LUTEAL_EDIT, "61", "2024/02/28,04,14,27", "2024/03/26,03,12,29"},
    };
    for (const auto& c : cases)
    {
        Start(kFiveCycles);
        Select(2);
        Type(c.field, c.typed);
        EXPECT_EQ(Row(2), c.row2) << c.typed;
        EXPECT_EQ(Row(3), c.row3) << c.typed;
        // Each case begins with a new dialog, so no typed value carries over to the next one.
        m_dialog.reset();
    }
}

TEST_F(UpdateTest, TheLastCyclesLengthChangesNoOtherRow)
{
    Start(kFiveCycles);
    // The newest cycle is already selected after the start. No row follows it, so no start can
    // move.
    Type(IDC_UPD_CYCLE_EDIT, "35");
    EXPECT_EQ(Row(4), "2024/04/24,04,14,35");
    EXPECT_EQ(Row(3), "2024/03/26,03,12,29");
}

TEST_F(UpdateTest, CancelWritesNothingAndOkWithoutChangesTheSameLines)
{
    Start(kFiveCycles);
    const std::string before = FileBytes(m_file);
    Select(1);
    Press(IDC_UPD_LATER);
    m_dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    EXPECT_EQ(FileBytes(m_file), before);
    Start(kFiveCycles);
    // Selecting a row fills the fields with its lengths. That must not count as an edit, so OK
    // writes back the same bytes.
    Select(1);
    Select(3);
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    EXPECT_EQ(FileBytes(m_file), kFiveCycles);
}

TEST_F(UpdateTest, OkWritesEveryRowAndKeepsTheCyclesStoredAfterThem)
{
    Start(kFiveCycles);
    // Stored after the dialog read the cycles.
    std::ofstream(static_cast<LPCSTR>(m_file), std::ios::binary | std::ios::app) << "2024/05/22,04,14,28\r\n";
    Select(2);
    Press(IDC_UPD_LATER);
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    // The five edited rows replace the first five lines, and the line added behind the dialog's
    // back stays at the end just as it was, with its own start.
    EXPECT_EQ(FileBytes(m_file), "2024/01/01,04,14,28\r\n"
                                 "2024/01/29,05,13,31\r\n"
                                 "2024/02/29,04,14,27\r\n"
                                 "2024/03/27,03,12,29\r\n"
                                 "2024/04/25,04,14,28\r\n"
                                 "2024/05/22,04,14,28\r\n");
    // The calendar in memory has to know the sixth cycle as well, not only the file.
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), 6);
}

TEST_F(UpdateTest, AFailedWriteKeepsTheOldFileWholeAndTheDialogOpen)
{
    Start(kFiveCycles);
    Select(2);
    Press(IDC_UPD_LATER);
    {
        // A share mode of 0 keeps everyone else from opening the file until this handle is closed,
        // which makes the dialog's write fail.
        HANDLE held = ::CreateFileA(m_file, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        testenv::MessageBoxRecorder boxes(IDOK);
        m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
        ::CloseHandle(held);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        // The one message names the file that could not be written.
        EXPECT_NE(boxes.Texts()[0].Find(m_file), -1) << static_cast<LPCSTR>(boxes.Texts()[0]);
    }
    EXPECT_TRUE(m_dialog->IsWindowVisible());
    EXPECT_EQ(FileBytes(m_file), kFiveCycles);
    // The edit is still in the dialog, so a second OK can save it once the file is free.
    EXPECT_EQ(Row(3), "2024/03/27,03,12,29");

    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
    // Each line has 19 characters and \r\n, 21 bytes in all, so the fourth line begins at byte 63.
    EXPECT_EQ(FileBytes(m_file).substr(63, 21), "2024/03/27,03,12,29\r\n");
}

TEST_F(UpdateTest, AFileWithAnUnreadableLineIsNotRewritten)
{
    Start(kFiveCycles);
    const std::string broken = std::string(kFiveCycles) + "not a cycle\r\n2024/06/01,04,14,28\r\n";
    // The file is replaced after the dialog has read its five cycles, so the unreadable line is
    // first met when OK is pressed. A good line stands behind it, which a rewrite could lose.
    std::ofstream(static_cast<LPCSTR>(m_file), std::ios::binary | std::ios::trunc) << broken;
    testenv::MessageBoxRecorder boxes(IDOK);
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(m_dialog->IsWindowVisible());
    EXPECT_EQ(FileBytes(m_file), broken);
}

TEST_F(UpdateTest, WithoutASelectedRowEmptyFieldsChangeNothing)
{
    Start(kFiveCycles);
    // A click on empty list space takes the selection away.
    ListView_SetItemState(List()->m_hWnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(m_dialog->SelectedRow(), -1);
    CString cycle;
    m_dialog->GetDlgItemText(IDC_UPD_CYCLE_EDIT, cycle);
    // An empty length counts as out of range and would give the usual one, so with no row selected
    // the empty fields must not be applied to anything when OK is pressed.
    EXPECT_EQ(cycle, "");
    EXPECT_FALSE(Enabled(IDC_UPD_EARLIER));
    EXPECT_FALSE(Enabled(IDC_UPD_CYCLE_EDIT));
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(FileBytes(m_file), kFiveCycles);
}

TEST_F(UpdateTest, StartsThatAreNotConsecutiveNeverGiveALengthOfThreeDigits)
{
    // The two starts are 145 days apart, while the first cycle says 28. Taking the distance as the
    // length would give three digits, more than the two that a line of the file has for it.
    const char cycles[] = "2023/12/01,04,14,28\r\n2024/04/24,04,14,28\r\n";
    // Shown at the start: the second cycle is selected, and the first keeps its length.
    Start(cycles);
    EXPECT_EQ(Row(0), "2023/12/01,04,14,28");
    // One day later and one day earlier cancel out, and neither press may replace the first length
    // with the distance between the starts.
    Press(IDC_UPD_LATER);
    Press(IDC_UPD_EARLIER);
    EXPECT_EQ(Row(1), "2024/04/24,04,14,28");
    EXPECT_EQ(StartText(), LongDate(2024, 4, 24));
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(FileBytes(m_file), cycles);
}

TEST_F(UpdateTest, DaysAcrossAClockChangeAreCountedOnTheCalendar)
{
    // The spring change of central Europe on 31 March 2024 makes that day 23 hours long.
    _putenv("TZ=CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C runtime read TZ again; without it the new zone would not be used.
    _tzset();
    Start("2024/03/10,04,14,28\r\n2024/04/07,04,14,28\r\n2024/05/05,04,14,28\r\n");
    Select(1);
    Press(IDC_UPD_LATER);
    Press(IDC_UPD_EARLIER);
    // An empty value removes the variable, and the second _tzset goes back to the system's zone.
    // Both come before the checks, so later tests do not run in this one.
    _putenv("TZ=");
    _tzset();
    EXPECT_EQ(Row(0), "2024/03/10,04,14,28");
    EXPECT_EQ(Row(1), "2024/04/07,04,14,28");
    // Only 27 days and 23 hours pass between these midnights, so dividing the seconds by a day and
    // cutting the rest would give 27.
    EXPECT_EQ(CCycleRows::DaysBetween(COleDateTime(2024, 3, 10, 0, 0, 0), COleDateTime(2024, 4, 7, 0, 0, 0)),
              28);
    // From 23:00 to 01:00 is little more than 27 days on the clock, but the dates are 28 apart:
    // the time of day must not count.
    EXPECT_EQ(CCycleRows::DaysBetween(COleDateTime(2024, 3, 10, 23, 0, 0), COleDateTime(2024, 4, 7, 1, 0, 0)),
              28);
}

// The three lengths of two digits each stand whole beside their arrows.
TEST_F(UpdateTest, TheLengthFieldsShowTheirLargestNumbersWhole)
{
    Start(kFiveCycles);
    // The helper returns the fields that are too narrow, so an empty result passes and each field
    // found is reported as a failure of its own.
    for (const CString& field : NumberFieldsTooNarrow(m_dialog->m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

// Every heading of the list shows whole, and all four columns stand side by side in the list beside the
// scroll bar of a long calendar.
TEST_F(UpdateTest, TheColumnHeadingsShowWholeBesideEachOther)
{
    CString cycles;
    COleDateTime start(2022, 1, 3, 0, 0, 0);
    // Thirty consecutive cycles of 28 days make the list longer than its box, so that the scroll
    // bar appears.
    for (int i = 0; i < 30; ++i, start += COleDateTimeSpan(28, 0, 0, 0))
    {
        CString line;
        line.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        cycles += line;
    }
    Start(cycles);
    // The scroll bar takes its width from the client area. Without it the last check would allow
    // more room than a long calendar leaves.
    ASSERT_TRUE(List()->GetStyle() & WS_VSCROLL) << "a list longer than the box it is shown in";
    HWND header = List()->GetHeaderCtrl()->GetSafeHwnd();
    // The space reckoned on each side of a heading. It follows the system's edge width: an edge of
    // 2 pixels gives 6 on each side and 12 in all.
    const int margin = 3 * ::GetSystemMetrics(SM_CXEDGE);
    int right = 0;
    for (int column = 0; column < 4; ++column)
    {
        char text[64] = "";
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        RECT place;
        ::SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&place));
        // Measured in the header's own font, so the check holds for whatever size the dialog uses.
        const int needed = UtilTextWidth(List()->GetHeaderCtrl()->GetFont(), text) + 2 * margin;
        EXPECT_GE(place.right - place.left, needed) << text;
        // After the loop this is the right edge of the last column.
        right = place.right;
    }
    RECT client;
    List()->GetClientRect(&client);
    // The client area leaves out the scroll bar, so this proves that all four columns fit beside
    // it without scrolling sideways.
    EXPECT_LE(right, client.right);
}
