// The Day by Day page's tables: the period, the rows of the three tables and their cells, editing a
// row, the controls' states and the page's tabs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/DayColumnChoices.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "util/UtilDate.h"
#include "util/UtilWindow.h"
#include "views/DialogDayByDay.h"
#include "views/DialogDayTable.h"
#include "views/TableExport.h"

namespace
{
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Formats by the user's locale, so the expected texts follow the machine's date format instead of
// fixing one.
CString Short(const COleDateTime& day)
{
    return day.Format(VAR_DATEVALUEONLY);
}

// The size x size pixels that a drawing leaves on white.
std::vector<COLORREF> PixelsOf(const std::function<void(HDC)>& draw, int size = 16)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen's DC: a bitmap compatible with the new memory DC would be monochrome,
    // and the colour comparisons would lose their meaning.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, size, size};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    draw(dc);
    std::vector<COLORREF> pixels;
    // Stored row by row, so pixel (x, y) is at y * size + x. Middle counts on this order with a
    // size of 16.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The middle 8 x 8 of 16 x 16 pixels: the icons' opaque part, which the table's masked image list
// keeps as it is (their soft edges it cannot blend).
std::vector<COLORREF> Middle(const std::vector<COLORREF>& pixels)
{
    std::vector<COLORREF> middle;
    // Needs the pixels of a 16 x 16 picture, since the row length is fixed at 16. The first pixel
    // taken is (4, 4), at index 4 * 16 + 4 = 68, and 64 pixels come back.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            middle.push_back(pixels[y * 16 + x]);
    return middle;
}

// Draws the icon resource on white, loaded at 16 x 16 with the caller's flags: 0 for its full
// colours, LR_VGACOLOR for the sixteen-colour set. The icon is loaded without LR_SHARED, so it
// belongs to this function and is destroyed after drawing.
std::vector<COLORREF> IconPixels(UINT id, UINT flags)
{
    HICON icon = static_cast<HICON>(
        ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, flags));
    std::vector<COLORREF> pixels =
        PixelsOf([&](HDC dc) { ::DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL); });
    ::DestroyIcon(icon);
    return pixels;
}

// Remembers the days the table would open the daily form for.
class TestDayTable : public CDialogDayTable
{
  public:
    std::vector<COleDateTime> edited;
    // Stands in for the Select Columns dialog: what the user did there and how it ended.
    std::function<INT_PTR()> selectColumns = [] { return static_cast<INT_PTR>(IDCANCEL); };

  protected:
    // Records the day in place of opening a form, so the test goes on at once and can check which
    // day was passed.
    void OpenDailyForm(const COleDateTime& day) override { edited.push_back(day); }
    INT_PTR RunColumnSelection() override { return selectColumns(); }
};

// Every sub-item that the table names for a column of its list, as (column, sub-item), caught on the
// list's way in: the list itself may not keep what it was told.
class ListColumnRecorder
{
  public:
    std::vector<std::pair<int, int>> subItems;

    // A window procedure gets no object pointer, so Proc finds its recorder through s_current.
    // That allows one live recorder at a time.
    explicit ListColumnRecorder(CListCtrl& list) : m_list(list) { s_current = this; }
    ~ListColumnRecorder()
    {
        // m_old is still 0 when Watch never ran, and the list may be gone before the recorder; in
        // either case there is no procedure to put back.
        if (m_old != 0 && ::IsWindow(m_list.GetSafeHwnd()))
            ::SetWindowLongPtrA(m_list.GetSafeHwnd(), GWLP_WNDPROC, m_old);
        s_current = nullptr;
    }
    // Once the list exists.
    void Watch()
    {
        // Columns inserted before this call are missed, so a test calls it between creating the
        // table and setting its mode.
        m_old = ::SetWindowLongPtrA(m_list.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // For both messages wParam is the column's index and lParam points to its LVCOLUMNA.
        if ((message == LVM_SETCOLUMNA || message == LVM_INSERTCOLUMNA) && lParam != 0)
        {
            const auto* column = reinterpret_cast<const LVCOLUMNA*>(lParam);
            // iSubItem means something only when the mask names it; without the flag the field may
            // hold anything.
            if (column->mask & LVCF_SUBITEM)
                s_current->subItems.emplace_back(static_cast<int>(wParam), column->iSubItem);
        }
        // The message goes on to the list's own procedure unchanged, so the table behaves as it
        // does without the recorder.
        return ::CallWindowProcA(reinterpret_cast<WNDPROC>(s_current->m_old), hwnd, message, wParam, lParam);
    }

    static ListColumnRecorder* s_current;
    CListCtrl& m_list;
    LONG_PTR m_old = 0;
};
ListColumnRecorder* ListColumnRecorder::s_current = nullptr;

// Each line holds a cycle's start, its days of menstruation, the luteal phase length and the cycle
// length. The starts lie 28 days apart without a gap, so with today on 10 March the calendar
// covers 28 + 28 + 10 = 66 days, the row count several tests expect.
const char kThreeCycles[] = "2024/01/05,05,14,28\r\n2024/02/02,05,14,28\r\n2024/03/01,04,14,28\r\n";

// Gives each test an open calendar, cleared settings and 10 March 2024 as today. A test first
// writes its cycles and settings, then calls ShowTable, which creates the windows and fills the
// rows; CellOf, Column and Selected read the result back from the list. A test that needs to act
// between creation and filling calls CreateTable and does the rest itself.
class DayTableTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        m_today.Set(Day(2024, 3, 10));
        ASSERT_EQ(GetCurrentCalendar()->Open("DayTable"), 1);
    }

    void TearDown() override
    {
        // The table goes before its host, because destroying the host would take the child window
        // with it. The checks allow for tests that made no window or have already destroyed
        // theirs.
        if (table.IsWindow())
            table.DestroyWindow();
        if (host.IsWindow())
            host.DestroyWindow();
        // Settings outlive the test object, so what a test stored is cleared here as well as
        // before the next one starts.
        testenv::ClearSettings();
    }

    void WriteCycles(LPCSTR bytes) { testenv::WriteCurrentCycles(bytes, TRUE); }

    // The table as the page holds it, before the frame's first refresh.
    void CreateTable()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on without a table.
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "table host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
        ASSERT_TRUE(table.CreateTable(&host));
        table.MoveWindow(0, 0, 900, 700);
    }

    // Settings and day values have to be written before this call, since the rows are filled from
    // them here. It creates both windows, so calling it again in one test requires destroying the
    // earlier ones first.
    void ShowTable(int mode)
    {
        CreateTable();
        table.SetMode(mode);
        table.Refresh();
    }

    CListCtrl& List() { return table.GetList(); }
    int Rows() { return List().GetItemCount(); }
    CString Cell(int row, int column) { return List().GetItemText(row, column); }

    int Column(LPCSTR title)
    {
        // The loop ends at the first empty heading, so it depends on GetColumnTitle giving an
        // empty string past the last column. A title that is not shown gives -1.
        for (int column = 0;; ++column)
        {
            const CString heading = table.GetColumnTitle(column);
            if (heading.IsEmpty())
                return -1;
            if (heading == title)
                return column;
        }
    }

    CString CellOf(const COleDateTime& day, LPCSTR title)
    {
        const int row = table.FindDateRow(day);
        const int column = Column(title);
        // A missing row or column gets a text of its own: an empty string would look like an empty
        // cell and let a check for "" pass by mistake.
        if (row < 0 || column < 0)
            return "<missing>";
        return Cell(row, column);
    }

    int Columns()
    {
        // Counts the items of the list's header control, so the answer is what the list really has
        // and not what the table believes it inserted.
        HWND header = reinterpret_cast<HWND>(List().SendMessage(LVM_GETHEADER));
        return static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    }
    // The first selected row, or -1 when none is selected.
    int Selected() { return List().GetNextItem(-1, LVNI_SELECTED); }
    BOOL Enabled(UINT id) { return table.GetDlgItem(id)->IsWindowEnabled(); }

    TestProgramFolder program;
    CWnd host;
    TestDayTable table;
    testenv::TestToday m_today;
};
} // namespace

// Days and weeks count today as well: 3 days up to 10 March start on 8 March, and a week on 4
// March. Months and years step back to the same day number, 10 March to 10 February, and are cut
// to the end of a shorter month: 31 March gives 29 February. A count of 0 works as 1.
TEST_F(DayTableTest, PeriodStartsOfEveryKindAndUnit)
{
    WriteCycles(kThreeCycles);
    struct Case
    {
        const char* what;
        int kind, unit, count;
        COleDateTime today;
        COleDateTime from;
    } cases[] = {
        {"defaults: the last cycle", 0, 0, 0, Day(2024, 3, 10), Day(2024, 3, 1)},
        {"last 2 cycles", 0, 0, 2, Day(2024, 3, 10), Day(2024, 2, 2)},
        {"more cycles than there are", 0, 0, 9, Day(2024, 3, 10), Day(2024, 1, 5)},
        {"last 1 day", 0, 1, 1, Day(2024, 3, 10), Day(2024, 3, 10)},
        {"last 3 days", 0, 1, 3, Day(2024, 3, 10), Day(2024, 3, 8)},
        {"a count past 999 counts as 1", 0, 1, 1000, Day(2024, 3, 10), Day(2024, 3, 10)},
        {"last 1 week", 0, 2, 1, Day(2024, 3, 10), Day(2024, 3, 4)},
        {"last 1 month", 0, 3, 1, Day(2024, 3, 10), Day(2024, 2, 10)},
        {"a month back from the 31st", 0, 3, 1, Day(2024, 3, 31), Day(2024, 2, 29)},
        {"last 1 year", 0, 4, 1, Day(2024, 3, 10), Day(2023, 3, 10)},
        {"a year back from 29 February", 0, 4, 1, Day(2024, 2, 29), Day(2023, 2, 28)},
        {"four years back from 29 February", 0, 4, 4, Day(2024, 2, 29), Day(2020, 2, 29)},
        {"the entire calendar", 1, 3, 5, Day(2024, 3, 10), Day(2024, 1, 5)},
    };
    // Each case brings its own today, so the leap day and the 31st can be tried without moving the
    // fixture's clock. The last case also carries a unit and a count, which must not matter for
    // the entire calendar.
    for (const Case& c : cases)
    {
        DayTablePeriod period;
        period.kind = c.kind;
        period.unit = c.unit;
        period.count = c.count;
        COleDateTime from;
        EXPECT_TRUE(CDayTableReader::PeriodStart(*GetCurrentCalendar(), period, c.today, from)) << c.what;
        EXPECT_EQ(c.from, from) << c.what << ": " << static_cast<LPCSTR>(from.Format());
    }
}

TEST_F(DayTableTest, TheDefaultsShowTheLastCycleUpToTodaySelected)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    ASSERT_EQ(10, Rows());
    EXPECT_STREQ("Day #, Date", table.GetColumnTitle(0));
    EXPECT_EQ("01, " + Short(Day(2024, 3, 1)), Cell(0, 0));
    EXPECT_EQ("10, " + Short(Day(2024, 3, 10)), Cell(9, 0));
    EXPECT_EQ(9, Selected());
    // The last cycle has 4 days of menstruation, rows 0 to 3. Its ovulation day would be row 14,
    // after today's row 9, so no row here is of that kind.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(row < 4 ? DayRowMenstruation : DayRowPlain, table.GetRowDayType(row)) << row;
    // A day row carries its date as the time value of its midnight; the table's rows can be
    // matched to days through it.
    __time64_t midnight = 0;
    Day(2024, 3, 1).GetAsTime(midnight);
    EXPECT_EQ(static_cast<DWORD_PTR>(midnight), List().GetItemData(0));
    // A row or column past the end gives 0 or an empty title instead of failing; Column relies on
    // the latter.
    EXPECT_EQ(0, table.GetRowDayType(99));
    EXPECT_TRUE(table.GetColumnTitle(99).IsEmpty());
}

TEST_F(DayTableTest, LastDaysWeeksAndMonthsFromTheStoredPeriod)
{
    WriteCycles(kThreeCycles);
    // Units 1, 2 and 3 are days, weeks and months. The month runs from 10 February to 10 March
    // with both ends counted: 20 days of February in a leap year and 10 of March make 30 rows.
    struct Case
    {
        int unit, count, rows;
        COleDateTime first;
    } cases[] = {{1, 1, 1, Day(2024, 3, 10)}, {2, 1, 7, Day(2024, 3, 4)}, {3, 1, 30, Day(2024, 2, 10)}};
    for (const Case& c : cases)
    {
        WriteSettingInt(SettingId::CritTablePeriodLast, c.unit);
        WriteSettingInt(SettingId::CritTablePeriodLastCount, c.count);
        ShowTable(DayTableAllDays);
        ASSERT_EQ(c.rows, Rows()) << c.unit;
        EXPECT_EQ(0, table.FindDateRow(c.first)) << c.unit;
        EXPECT_EQ(c.rows - 1, table.FindDateRow(Day(2024, 3, 10))) << c.unit;
        // ShowTable creates both windows again on the same two objects, so the old ones must go
        // before the next case.
        table.DestroyWindow();
        host.DestroyWindow();
    }
}

// The first cycle gives 5 rows of menstruation and one for ovulation, the second 20 rows of
// menstruation that already contain its ovulation day: 5 + 1 + 20 = 26. A day that is both gets
// one row and counts as menstruation.
TEST_F(DayTableTest, TheDatesTableShowsMenstruationAndOvulationOnlyAndAnOvulationInsideMenstruationOnce)
{
    m_today.Set(Day(2024, 3, 20));
    WriteCycles("2024/02/01,05,14,28\r\n2024/02/29,20,14,28\r\n");
    WriteSettingInt(SettingId::CritTablePeriodType, 1);
    ShowTable(DayTableDates);
    ASSERT_EQ(26, Rows());
    std::vector<int> kinds;
    for (int row = 0; row < Rows(); ++row)
        kinds.push_back(table.GetRowDayType(row));
    std::vector<int> expected(26, DayRowMenstruation);
    // Row 5 follows the five menstruation rows 0 to 4 directly, since the plain days between 5 and
    // 15 February have no row.
    expected[5] = DayRowOvulation;
    EXPECT_EQ(expected, kinds);
    EXPECT_EQ("15, " + Short(Day(2024, 2, 15)), Cell(5, 0));
    // The second cycle's ovulation day (its 15th) lies inside its 20 days of menstruation.
    EXPECT_EQ("15, " + Short(Day(2024, 3, 14)), Cell(20, 0));
    EXPECT_EQ(DayRowMenstruation, table.GetRowDayType(20));
    // Today is a plain day: the Dates table has no row for it.
    EXPECT_EQ(-1, table.FindDateRow(Day(2024, 3, 20)));
}

TEST_F(DayTableTest, CellsShowTheDaysValuesInTheLanguagesTexts)
{
    WriteCycles(kThreeCycles);
    // Fixed so that the temperature is shown as it was entered, 36 and 7 tenths, and ends in C.
    WriteSettingInt(SettingId::TemperCel, 1);
    CCalendar* calendar = GetCurrentCalendar();
    calendar->SetInt(CalendarItem::nVagina, 2, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nTemper0, 36, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nTemper1, 7, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::bInter, 1, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nOvulTest, 1, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nMucus, 9, 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nCervix, 7, 2024, 3, 5, FALSE);
    // The two markers stand for a line break inside the stored note. A cell has one line, so each
    // marker is shown as a space and two spaces separate the parts.
    calendar->SetString(CalendarItem::sComment, "first line{{r}}{{n}}second line", 2024, 3, 5, FALSE);
    calendar->SetInt(CalendarItem::nVagina, 4, 2024, 3, 6, FALSE);
    calendar->SetInt(CalendarItem::nCervix, 1, 2024, 3, 6, FALSE);
    // Days without a file of their own show the default day.
    calendar->SetInt(CalendarItem::bTravel, 1, 0, 0, 0, TRUE);
    // Comes after the writes, because the cells are filled here and do not follow later changes by
    // themselves.
    ShowTable(DayTableAllDays);

    EXPECT_STREQ("Moist", CellOf(Day(2024, 3, 5), "Vaginal Sensation"));
    EXPECT_STREQ("Lubricative", CellOf(Day(2024, 3, 6), "Vaginal Sensation"));
    EXPECT_STREQ("36.7\xB0"
                 "C",
                 CellOf(Day(2024, 3, 5), "Temperature"));
    EXPECT_STREQ("Yes", CellOf(Day(2024, 3, 5), "Intercourse"));
    EXPECT_STREQ("", CellOf(Day(2024, 3, 6), "Intercourse"));
    EXPECT_STREQ("Positive", CellOf(Day(2024, 3, 5), "Ovulation / LH test"));
    // A value that was not set leaves its cell empty; the same goes for a switch that is off.
    EXPECT_STREQ("", CellOf(Day(2024, 3, 5), "Pregnancy Test"));
    EXPECT_STREQ("Eggwhite", CellOf(Day(2024, 3, 5), "Cervical Mucus"));
    EXPECT_STREQ("High, opened and soft", CellOf(Day(2024, 3, 5), "Cervix Position"));
    EXPECT_STREQ("Midway, partly opened and medium", CellOf(Day(2024, 3, 6), "Cervix Position"));
    EXPECT_STREQ("first line  second line", CellOf(Day(2024, 3, 5), "Note of the Day"));
    // 7 March has no file and takes Travel from the default day. 5 March has its own file, so the
    // default's Travel does not show through in the next check.
    EXPECT_STREQ("Yes", CellOf(Day(2024, 3, 7), "Travel"));
    EXPECT_STREQ("", CellOf(Day(2024, 3, 5), "Travel"));
    // The expected text is made from the time the calendar itself returns for that day, so no
    // clock time has to be written into the test.
    const COleDateTime measured(static_cast<__time64_t>(calendar->GetInt(CalendarItem::nTime, 2024, 3, 7)));
    EXPECT_EQ(measured.Format(VAR_TIMEVALUEONLY), CellOf(Day(2024, 3, 7), "Time"));
}

TEST_F(DayTableTest, ColumnSwitchesChooseTheDayColumnsInTheirOrder)
{
    WriteCycles(kThreeCycles);
    const SettingId all[] = {
        SettingId::CritTableTemper,   SettingId::CritTableTime,       SettingId::CritTableCervix,
        SettingId::CritTableMucus,    SettingId::CritTableVagina,     SettingId::CritTableIrr,
        SettingId::CritTableDiz,      SettingId::CritTableSick,       SettingId::CritTableOvulPain,
        SettingId::CritTableMensPain, SettingId::CritTableBreastPain, SettingId::CritTableBreastSwell,
        SettingId::CritTableHyper,    SettingId::CritTableHeight,     SettingId::CritTableAbd,
        SettingId::CritTableSex,      SettingId::CritTableOvulTest,   SettingId::CritTablePregTest,
        SettingId::CritTableInter,    SettingId::CritTableTravel,     SettingId::CritTableExercise,
        SettingId::CritTableStress,   SettingId::CritTableOver,       SettingId::CritTableInsom,
        SettingId::CritTableDis,      SettingId::CritTableComment};
    // Everything is switched off first, so the columns found later come from the three settings
    // below and not from defaults.
    for (SettingId id : all)
        WriteSettingInt(id, 0);
    // Switched on in an order that differs from the table's: Mucus still comes before Cervix, and
    // the note comes last.
    WriteSettingInt(SettingId::CritTableComment, 1);
    WriteSettingInt(SettingId::CritTableCervix, 1);
    WriteSettingInt(SettingId::CritTableMucus, 1);
    // ShowTable would insert the columns at once; creating the table alone leaves room to attach
    // the recorder before SetMode.
    CreateTable();
    ListColumnRecorder recorder(List());
    recorder.Watch();
    table.SetMode(DayTableAllDays);
    table.Refresh();
    EXPECT_STREQ("Cervical Mucus", table.GetColumnTitle(1));
    EXPECT_STREQ("Cervix Position", table.GetColumnTitle(2));
    EXPECT_STREQ("Note of the Day", table.GetColumnTitle(3));
    EXPECT_TRUE(table.GetColumnTitle(4).IsEmpty());
    // A column shows the sub-item it names: its own index, whatever text it carries.
    table.ApplyLanguage(FALSE);
    EXPECT_STREQ("Note of the Day", table.GetColumnTitle(3));
    // Without a recorded column the loop below would check nothing and still pass.
    ASSERT_FALSE(recorder.subItems.empty());
    for (const auto& named : recorder.subItems)
        EXPECT_EQ(named.first, named.second) << "column " << named.first;
}

// The table is built again only when Select Columns ends with OK, from what the dialog stored.
TEST_F(DayTableTest, SelectColumnsRebuildsTheTableOnlyOnOk)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    ASSERT_STREQ("Temperature", table.GetColumnTitle(1));
    const auto untickEverything = [](INT_PTR result)
    {
        return [result]
        {
            for (int i = 0; i < kDayColumnChoiceCount; ++i)
                WriteSettingInt(kDayColumnChoices[i].setting, 0);
            return result;
        };
    };

    table.selectColumns = untickEverything(IDCANCEL);
    // Sent as the menu sends it, with no control handle; the OK case below goes through the
    // button, so both ways to the dialog are covered.
    table.SendMessage(WM_COMMAND, ID_TABLE_COLUMNS, 0);
    EXPECT_STREQ("Temperature", table.GetColumnTitle(1));

    table.selectColumns = untickEverything(IDOK);
    table.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TABLE_COLUMNS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(table.GetDlgItem(IDC_TABLE_COLUMNS)->m_hWnd));
    // With no column chosen the date column still stands, and the rows are filled again.
    EXPECT_STREQ("Day #, Date", table.GetColumnTitle(0));
    EXPECT_TRUE(table.GetColumnTitle(1).IsEmpty());
    EXPECT_GT(Rows(), 0);
}

TEST_F(DayTableTest, TheCyclesTableIgnoresTheColumnSwitchesAndCannotBeEdited)
{
    WriteCycles(kThreeCycles);
    // The entire calendar, so each of the three cycles has its row.
    WriteSettingInt(SettingId::CritTablePeriodType, 1);
    ShowTable(DayTableCycles);
    ASSERT_EQ(3, Rows());
    EXPECT_STREQ("Date", table.GetColumnTitle(0));
    EXPECT_STREQ("Luteal Phase Length", table.GetColumnTitle(3));
    EXPECT_TRUE(table.GetColumnTitle(4).IsEmpty());
    EXPECT_EQ(Short(Day(2024, 2, 2)), Cell(1, 0));
    EXPECT_STREQ("28", Cell(1, 1));
    EXPECT_STREQ("4", Cell(2, 2));
    EXPECT_STREQ("14", Cell(2, 3));
    EXPECT_EQ(DayRowMenstruation, table.GetRowDayType(0));
    // A cycle row stands for no single day, so it carries 0 where a day row carries its midnight.
    EXPECT_EQ(0u, List().GetItemData(0));
    EXPECT_EQ(2, Selected());

    EXPECT_FALSE(Enabled(IDC_TABLE_COLUMNS));
    EXPECT_FALSE(Enabled(IDC_TABLE_EDIT));
    ASSERT_NE(table.GetPopup(), nullptr);
    EXPECT_EQ(UINT(ID_TABLE_EDIT),
              ::GetMenuDefaultItem(table.GetPopup()->GetSafeHmenu(), FALSE, GMDI_USEDISABLED))
        << "the default item, drawn bold even while greyed";
    EXPECT_TRUE(Enabled(IDC_TABLE_SAVEAS));
    EXPECT_TRUE(Enabled(IDC_TABLE_PRINT));
    EXPECT_EQ(MF_GRAYED, table.GetPopup()->GetMenuState(ID_TABLE_EDIT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(MF_GRAYED, table.GetPopup()->GetMenuState(ID_TABLE_COLUMNS, MF_BYCOMMAND) & MF_GRAYED);
    // Sent straight to the table, past the disabled button: the command itself must do nothing for
    // a cycle row.
    table.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TABLE_EDIT, BN_CLICKED));
    EXPECT_TRUE(table.edited.empty());
    // The date is the start of a shown cycle, yet there is no day row to update in this mode.
    EXPECT_FALSE(table.UpdateDayRow(Day(2024, 3, 1)));
}

// Save As onto her earlier export, with the disk full half-way: the earlier file stays whole, nothing
// is left beside it, and she is told with the path. With room, the same Save As replaces it.
TEST_F(DayTableTest, SaveAsOntoAnEarlierExportThatFailsHalfWayKeepsItWhole)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    TestTempFolder folder;
    const std::string earlier = "<html>her earlier export</html>";
    folder.WriteFile("days.htm", earlier.c_str());
    const CString path = folder.PathOf("days.htm");
    // Answers the save dialog with a fixed path. The destructor takes the answer away again even
    // when an ASSERT ends the test early, so no later test gets this path.
    struct SaveDialog
    {
        explicit SaveDialog(const CString& path)
        {
            OverrideTableSaveDialog(
                [path](CString& chosen)
                {
                    chosen = path;
                    return TRUE;
                });
        }
        ~SaveDialog() { OverrideTableSaveDialog(nullptr); }
    } answer(path);
    testenv::MessageBoxRecorder boxes;
    FileWriteCutter cutter;
    ASSERT_TRUE(cutter.Installed());
    ASSERT_TRUE(Enabled(IDC_TABLE_SAVEAS));
    const HWND saveAs = table.GetDlgItem(IDC_TABLE_SAVEAS)->m_hWnd;

    // Applies to one write, so the first click meets the full disk and the second click below
    // writes normally.
    cutter.CutNextWrite();
    ::SendMessageA(saveAs, BM_CLICK, 0, 0);
    EXPECT_EQ(1, cutter.Cuts());
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_STREQ("Cannot save data to the file " + path +
                     ", your drive is probably read-only or does not have enough space",
                 boxes.Texts()[0]);
    EXPECT_EQ(TestFileBytes(path), earlier);
    // The folder holds the one name from before, so a failed save leaves no temporary file behind.
    EXPECT_EQ(TestFileNames(folder.Path()), std::vector<std::string>{"days.htm"});

    ::SendMessageA(saveAs, BM_CLICK, 0, 0);
    // Still the one message of the failed save: the successful one shows none.
    EXPECT_EQ(1u, boxes.Texts().size());
    // A position of 0 means the file begins with the new export's head, not merely that it
    // contains it.
    EXPECT_EQ(TestFileBytes(path).find("<html><head>"), 0u);
    EXPECT_NE(TestFileBytes(path), earlier);
    EXPECT_EQ(TestFileNames(folder.Path()), std::vector<std::string>{"days.htm"});
}

TEST_F(DayTableTest, AnEmptyCalendarGivesAnEmptyTableThatCannotBeSavedOrPrinted)
{
    // A calendar that could not be read holds no cycle.
    GetCurrentCalendar()->FreeCycles();
    ShowTable(DayTableAllDays);
    EXPECT_EQ(0, Rows());
    EXPECT_FALSE(Enabled(IDC_TABLE_SAVEAS));
    EXPECT_FALSE(Enabled(IDC_TABLE_PRINT));
    EXPECT_FALSE(Enabled(IDC_TABLE_EDIT));
    // Choosing columns depends on the table's mode and not on its rows, so it stays available on
    // an empty day table.
    EXPECT_TRUE(Enabled(IDC_TABLE_COLUMNS));
    ASSERT_NE(table.GetPopup(), nullptr);
    EXPECT_EQ(MF_GRAYED, table.GetPopup()->GetMenuState(ID_TABLE_PRINT, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DayTableTest, PeriodControlsAreEnabledByTheirKind)
{
    WriteCycles(kThreeCycles);
    // Kind 2 is the from-to period: its date field is enabled, and the count and units of the last
    // period are not.
    WriteSettingInt(SettingId::CritTablePeriodType, 2);
    ShowTable(DayTableAllDays);
    EXPECT_TRUE(Enabled(IDC_TABLE_FROM_DATE));
    EXPECT_FALSE(Enabled(IDC_TABLE_COUNT));
    EXPECT_FALSE(Enabled(IDC_TABLE_YEARS));
    // CheckRadioButton changes the marks but sends no notification, so the click is sent by hand
    // for the table to react.
    table.CheckRadioButton(IDC_TABLE_ENTIRE, IDC_TABLE_FROM, IDC_TABLE_LAST);
    table.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TABLE_LAST, BN_CLICKED));
    EXPECT_FALSE(Enabled(IDC_TABLE_FROM_DATE));
    EXPECT_TRUE(Enabled(IDC_TABLE_COUNT));
    EXPECT_TRUE(Enabled(IDC_TABLE_YEARS));
    // Last 1 cycle, the default unit.
    EXPECT_EQ(10, Rows());

    table.SaveSettings();
    // Kind 0 is the last period, chosen through the controls above; the stored 2 has been
    // replaced.
    EXPECT_EQ(0, ReadSettingInt(SettingId::CritTablePeriodType));
    EXPECT_EQ(1, ReadSettingInt(SettingId::CritTablePeriodLastCount));
}

// The count of the last days, weeks, months or cycles stands whole beside its arrows: three digits.
TEST_F(DayTableTest, TheCountFieldShowsItsLargestNumberWhole)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    table.ShowWindow(SW_SHOW);
    for (const CString& field : NumberFieldsTooNarrow(table.m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

// Clicked as a user clicks them: the three period radios are one group, the five units another.
TEST_F(DayTableTest, ThePeriodRadiosAreOneGroupOfThreeAndTheUnitsAnother)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    const UINT periods[] = {IDC_TABLE_LAST, IDC_TABLE_FROM, IDC_TABLE_ENTIRE};
    struct Step
    {
        UINT click;
        UINT period;
        UINT unit;
        int rows;
    };
    // The steps build on one another, so their order matters. The unit stays ticked while another
    // period is chosen: after Days, going to the entire calendar and back gives 1 row again, not
    // 10. Switching from Last to From keeps the 10 rows that were shown.
    const Step steps[] = {
        {IDC_TABLE_ENTIRE, IDC_TABLE_ENTIRE, IDC_TABLE_CYCLES, 66},
        {IDC_TABLE_LAST, IDC_TABLE_LAST, IDC_TABLE_CYCLES, 10},
        {IDC_TABLE_FROM, IDC_TABLE_FROM, IDC_TABLE_CYCLES, 10},
        {IDC_TABLE_LAST, IDC_TABLE_LAST, IDC_TABLE_CYCLES, 10},
        {IDC_TABLE_DAYS, IDC_TABLE_LAST, IDC_TABLE_DAYS, 1},
        {IDC_TABLE_ENTIRE, IDC_TABLE_ENTIRE, IDC_TABLE_DAYS, 66},
        {IDC_TABLE_LAST, IDC_TABLE_LAST, IDC_TABLE_DAYS, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "click " << step.click);
        // BM_CLICK lets the button do its own work, clearing the others of its group and notifying
        // the table, so wrong group borders in the template would show here.
        table.SendDlgItemMessage(step.click, BM_CLICK);
        for (UINT period : periods)
            EXPECT_EQ(table.IsDlgButtonChecked(period) != 0, period == step.period) << period;
        for (UINT unit :
             {IDC_TABLE_CYCLES, IDC_TABLE_DAYS, IDC_TABLE_WEEKS, IDC_TABLE_MONTHS, IDC_TABLE_YEARS})
            EXPECT_EQ(table.IsDlgButtonChecked(unit) != 0, unit == step.unit) << unit;
        EXPECT_EQ(step.rows, Rows());
        // The count belongs to the last period alone and is disabled for the other two.
        EXPECT_EQ(Enabled(IDC_TABLE_COUNT), step.period == IDC_TABLE_LAST);
    }
}

TEST_F(DayTableTest, EditingARowRewritesOnlyThatRowAndKeepsTheSelection)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    const int row = table.FindDateRow(Day(2024, 3, 5));
    ASSERT_GE(row, 0);
    // The fill selected today's row. This row is selected instead and today's cleared, so the edit
    // command has one row to work on.
    List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    List().SetItemState(Rows() - 1, 0, LVIS_SELECTED);
    EXPECT_TRUE(Enabled(IDC_TABLE_EDIT));
    table.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TABLE_EDIT, BN_CLICKED));
    ASSERT_EQ(1u, table.edited.size());
    EXPECT_EQ(Day(2024, 3, 5), table.edited[0]);

    // What the daily form saves, and a change to another day that nobody reported.
    GetCurrentCalendar()->SetInt(CalendarItem::bInter, 1, 2024, 3, 5, FALSE);
    GetCurrentCalendar()->SetInt(CalendarItem::bInter, 1, 2024, 3, 6, FALSE);
    // Only the reported day is read again: 5 March shows its new value while 6 March keeps the old
    // empty cell, although the calendar has changed for both.
    EXPECT_TRUE(table.UpdateDayRow(Day(2024, 3, 5)));
    EXPECT_STREQ("Yes", CellOf(Day(2024, 3, 5), "Intercourse"));
    EXPECT_STREQ("", CellOf(Day(2024, 3, 6), "Intercourse"));
    EXPECT_EQ(row, Selected());
    // A day outside the shown period has no row, and the call says so by returning FALSE.
    EXPECT_FALSE(table.UpdateDayRow(Day(2023, 3, 5)));
}

// Saving a day as the default changes every row that has no file of its own, not only the edited one.
TEST_F(DayTableTest, SavingTheDefaultDayRefillsEveryRow)
{
    WriteCycles(kThreeCycles);
    // Writing even a 0 gives 5 March a file of its own, which takes it out of the default day's
    // reach.
    GetCurrentCalendar()->SetInt(CalendarItem::bStress, 0, 2024, 3, 5, FALSE);
    ShowTable(DayTableAllDays);
    const int row = table.FindDateRow(Day(2024, 3, 5));
    List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    List().SetItemState(Rows() - 1, 0, LVIS_SELECTED);

    // The last argument makes this a write to the default day, in spite of the date passed with
    // it. 5 March keeps its own 0 and stays empty, while 2 and 9 March turn to Yes.
    GetCurrentCalendar()->SetInt(CalendarItem::bStress, 1, 2024, 3, 5, TRUE);
    EXPECT_TRUE(table.UpdateDayRow(Day(2024, 3, 5)));
    EXPECT_STREQ("Yes", CellOf(Day(2024, 3, 2), "Stress"));
    EXPECT_STREQ("Yes", CellOf(Day(2024, 3, 9), "Stress"));
    EXPECT_STREQ("", CellOf(Day(2024, 3, 5), "Stress"));
    // Refilling the rows must bring back the selection of the edited day, not move it to today's
    // row.
    EXPECT_EQ(row, Selected());
}

// The page creates its table before the frame loads the cycles: a from-to period is set and filled
// only once they are there.
TEST_F(DayTableTest, TheFirstFillOfAFromToPeriodWaitsForTheCycles)
{
    WriteCycles(kThreeCycles);
    // Puts the calendar in the state it has before loading: the cycles are on disk but not in
    // memory.
    GetCurrentCalendar()->FreeCycles();
    WriteSettingInt(SettingId::CritTablePeriodType, 2);
    CreateTable();
    table.SetMode(DayTableAllDays);
    // Nothing was filled: not even the columns are there.
    EXPECT_EQ(0, Columns());
    EXPECT_EQ(0, Rows());

    ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    // The first refresh with cycles present sets the start to the first cycle's, 5 January, and
    // fills all 66 days up to today.
    table.Refresh();
    ASSERT_EQ(66, Rows());
    EXPECT_EQ(0, table.FindDateRow(Day(2024, 1, 5)));
    COleDateTime from;
    ASSERT_TRUE(static_cast<CDateTimeCtrl*>(table.GetDlgItem(IDC_TABLE_FROM_DATE))->GetTime(from));
    // The control's value may carry a time of day; without removing it the comparison with
    // midnight could fail.
    UtilDateStripTime(from);
    EXPECT_EQ(Day(2024, 1, 5), from);

    // Later refreshes keep the period the user chose.
    static_cast<CDateTimeCtrl*>(table.GetDlgItem(IDC_TABLE_FROM_DATE))->SetTime(Day(2024, 3, 1));
    table.Refresh();
    EXPECT_EQ(10, Rows());
    // Unlike a refresh, this gives up the chosen start and goes back to the whole span of the
    // calendar.
    table.ResetPeriod();
    EXPECT_EQ(66, Rows());
}

TEST_F(DayTableTest, ThePageSelectsTheStoredTabAndHandsSavedDaysToTheTable)
{
    WriteCycles(kThreeCycles);
    WriteSettingInt(SettingId::CritDataPage, 2);
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "page host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    CDialogDayByDay page;
    ASSERT_TRUE(page.CreatePage(&host));
    page.ShowWindow(SW_SHOW);
    page.MoveWindow(0, 0, 900, 700);
    // The stored tab is selected during creation, and the table already has the matching mode
    // before anything is refreshed.
    EXPECT_EQ(2, page.GetSelectedTab());
    EXPECT_EQ(DayTableCycles, page.GetTable().GetMode());
    page.RefreshTable();
    // The period is still the default last cycle, so the table of cycles has one row.
    EXPECT_EQ(1, page.GetTable().GetList().GetItemCount());

    // There is no tab with this index; the call leaves the selection as it was.
    page.SelectTab(5);
    EXPECT_EQ(2, page.GetSelectedTab());
    page.SelectTab(0);
    EXPECT_EQ(10, page.GetTable().GetList().GetItemCount());
    // 30 February makes an invalid date, which is turned down before any row is looked for.
    EXPECT_FALSE(page.OnDaySaved(COleDateTime(2024, 2, 30, 0, 0, 0)));

    page.SaveSettings();
    EXPECT_EQ(0, ReadSettingInt(SettingId::CritDataPage));
    // The page is a local object and is gone by the time TearDown destroys the host, so its window
    // is destroyed here while the object still exists.
    page.DestroyWindow();
}

// Counts the fills of a list: each one starts by deleting every row.
class ListFillCounter
{
  public:
    int fills = 0;

    // Hooks the list at once, so the list must exist already. As with ListColumnRecorder, one
    // counter can live at a time.
    explicit ListFillCounter(CListCtrl& list) : m_list(list)
    {
        s_current = this;
        m_old = ::SetWindowLongPtrA(m_list.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    }
    ~ListFillCounter()
    {
        if (::IsWindow(m_list.GetSafeHwnd()))
            ::SetWindowLongPtrA(m_list.GetSafeHwnd(), GWLP_WNDPROC, m_old);
        s_current = nullptr;
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The message is counted on its way in and still passed on, so the rows really are
        // deleted.
        if (message == LVM_DELETEALLITEMS)
            ++s_current->fills;
        return ::CallWindowProcA(reinterpret_cast<WNDPROC>(s_current->m_old), hwnd, message, wParam, lParam);
    }

    static ListFillCounter* s_current;
    CListCtrl& m_list;
    LONG_PTR m_old = 0;
};
ListFillCounter* ListFillCounter::s_current = nullptr;

// As the main window makes and shows the page: its first refresh, then its tab selected.
TEST_F(DayTableTest, TheFirstShowOfThePageFillsTheTableOnce)
{
    WriteCycles(kThreeCycles);
    WriteSettingInt(SettingId::CritDataPage, 0);
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "page host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    CDialogDayByDay page;
    ASSERT_TRUE(page.CreatePage(&host));
    CListCtrl& list = page.GetTable().GetList();
    {
        // The inner block ends the counter before the page is destroyed, while the list can still
        // get its own procedure back.
        ListFillCounter counter(list);
        page.RefreshTable();
        page.ShowWindow(SW_SHOW);
        // This tab is already selected and filled; selecting it again must not cause a second
        // fill.
        page.SelectTab(0);
        EXPECT_EQ(1, counter.fills);
        EXPECT_EQ(10, list.GetItemCount());
        // Another tab is another table.
        page.SelectTab(1);
        EXPECT_EQ(2, counter.fills);
        // The Dates table of the last cycle up to 10 March has its 4 days of menstruation;
        // ovulation would be on 15 March.
        EXPECT_EQ(4, list.GetItemCount());
    }
    page.DestroyWindow();
}

// Many hundred rows read back through the list's messages, in order, then again after scrolling to the
// end: every cell, kind and day as the calendar holds them.
TEST_F(DayTableTest, EveryRowOfALongTableReadsBackTheSameAlsoAfterScrollingToTheEnd)
{
    // 29 cycles of 28 days from 1 January 2022; today is 10 March 2024: 800 days.
    const COleDateTime first = Day(2022, 1, 1);
    CString cycles;
    COleDateTime start = first;
    // 28 full cycles cover rows 0 to 783. The last one starts at row 784 and shows 16 days up to
    // row 799, so its ovulation day, row 798, is still included.
    for (int i = 0; i < 29; ++i, UtilDateAddDays(start, 28))
    {
        CString line;
        line.Format("%04d/%02d/%02d,05,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        cycles += line;
    }
    WriteCycles(cycles);
    CCalendar* calendar = GetCurrentCalendar();
    calendar->SetInt(CalendarItem::bTravel, 1, 0, 0, 0, TRUE);
    // Every seventh day has a file of its own.
    for (int r = 0; r < 800; r += 7)
    {
        COleDateTime day = first;
        UtilDateAddDays(day, r);
        // Groups the three values of a day into one write, which takes effect through Commit
        // below.
        CCalendarBatch writing(*calendar);
        calendar->SetInt(CalendarItem::bStress, 1, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        // Alternates between the files: row 0 gets 4, Lubricative, and row 7 gets 2, Moist.
        // Neighbouring files thus differ, and a row showing another file's value would be noticed.
        calendar->SetInt(CalendarItem::nVagina, (r / 7) % 2 ? 2 : 4, day.GetYear(), day.GetMonth(),
                         day.GetDay(), FALSE);
        CString note;
        note.Format("row{{r}}{{n}}%d", r);
        calendar->SetString(CalendarItem::sComment, note, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        ASSERT_TRUE(writing.Commit());
    }
    WriteSettingInt(SettingId::CritTablePeriodType, 1);
    ShowTable(DayTableAllDays);
    ASSERT_EQ(800, Rows());
    const int stress = Column("Stress"), vagina = Column("Vaginal Sensation"), travel = Column("Travel"),
              note = Column("Note of the Day");
    ASSERT_GE(stress, 0);
    // Row 1 has no file, so its cell gives the default text that the other rows without a file
    // must repeat.
    const CString plainVagina = Cell(1, vagina);

    // Works out from the row number alone what each column must show, so the same check serves
    // before and after scrolling.
    auto expectRow = [&](int r)
    {
        SCOPED_TRACE(testing::Message() << "row " << r);
        COleDateTime day = first;
        UtilDateAddDays(day, r);
        CString firstCell;
        firstCell.Format("%02d, %s", r % 28 + 1, static_cast<LPCSTR>(Short(day)));
        EXPECT_EQ(firstCell, Cell(r, 0));
        // Row 28 starts the second cycle: 28 % 28 is 0, menstruation. Row 14 is the first
        // ovulation day, and row 5 the first plain one.
        const int kind = r % 28 < 5 ? DayRowMenstruation : r % 28 == 14 ? DayRowOvulation : DayRowPlain;
        EXPECT_EQ(kind, table.GetRowDayType(r));
        __time64_t midnight = 0;
        day.GetAsTime(midnight);
        EXPECT_EQ(static_cast<DWORD_PTR>(midnight), List().GetItemData(r));
        const bool own = r % 7 == 0;
        EXPECT_STREQ(own ? "Yes" : "", Cell(r, stress));
        // The reverse of Stress: Travel is set on the default day only, and a day with its own
        // file does not inherit it.
        EXPECT_STREQ(own ? "" : "Yes", Cell(r, travel));
        EXPECT_EQ(own ? CString((r / 7) % 2 ? "Moist" : "Lubricative") : plainVagina, Cell(r, vagina));
        // Stays empty for a row without a file, which is also what its note cell must show.
        CString text;
        if (own)
            text.Format("row  %d", r);
        EXPECT_EQ(text, Cell(r, note));
    };
    for (int r = 0; r < 800; ++r)
        expectRow(r);
    // Today's row is selected and shown.
    EXPECT_EQ(799, Selected());
    EXPECT_LE(List().GetTopIndex(), 799);

    // Goes to the top and back to the end with a forced paint each time, so the list has really
    // drawn both places before the rows are read again.
    List().EnsureVisible(0, FALSE);
    List().UpdateWindow();
    List().EnsureVisible(799, FALSE);
    List().UpdateWindow();
    for (int r = 760; r < 800; ++r)
        expectRow(r);
    for (int r = 0; r < 3; ++r)
        expectRow(r);
    EXPECT_EQ(799, Selected());
}

TEST_F(DayTableTest, TheRowIconsAreTheFullColourOnesSince2000AndTheSixteenColourOnesBefore)
{
    struct Case
    {
        int windows2000OrLater;
        UINT icons[3]; // plain, menstruation, ovulation
        UINT flags;
    } cases[] = {{1, {IDI_DAY_PLAIN, IDI_TRAY_MENS, IDI_TRAY_OVUL}, 0},
                 {0, {IDI_DAY_PLAIN_VGA, IDI_DAY_MENS_VGA, IDI_DAY_OVUL_VGA}, LR_VGACOLOR}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.windows2000OrLater);
        // Set before the table is created, because the image list is chosen then. The case has its
        // own host and table for the same reason.
        UtilForceWindows2000OrLater(c.windows2000OrLater);
        CWnd caseHost;
        ASSERT_TRUE(caseHost.CreateEx(0, nullptr, "table host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                      nullptr, nullptr));
        TestDayTable caseTable;
        const BOOL made = caseTable.CreateTable(&caseHost);
        // Taken back before the ASSERT, so a failed creation cannot leave the forced answer to the
        // following tests.
        UtilForceWindows2000OrLater(-1);
        ASSERT_TRUE(made);
        HIMAGELIST images =
            reinterpret_cast<HIMAGELIST>(caseTable.GetList().SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
        ASSERT_NE(images, nullptr);
        ASSERT_EQ(3, ImageList_GetImageCount(images));
        // The index of an image is the kind of row it belongs to: plain, menstruation, ovulation.
        for (int kind = 0; kind < 3; ++kind)
        {
            const std::vector<COLORREF> shown =
                PixelsOf([&](HDC dc) { ImageList_Draw(images, kind, dc, 0, 0, ILD_NORMAL); });
            EXPECT_EQ(Middle(IconPixels(c.icons[kind], c.flags)), Middle(shown)) << "row kind " << kind;
        }
        caseTable.DestroyWindow();
        caseHost.DestroyWindow();
    }
    // The two sets differ, so the comparison tells them apart.
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_NE(Middle(IconPixels(cases[0].icons[kind], 0)),
                  Middle(IconPixels(cases[1].icons[kind], LR_VGACOLOR)))
            << "row kind " << kind;
}

// Edit, Save As and Print of the right-click menu each show their icon in the menu's icon column;
// Select Columns has none.
TEST_F(DayTableTest, TheMenusEditSaveAsAndPrintShowTheirIcons)
{
    WriteCycles(kThreeCycles);
    ShowTable(DayTableAllDays);
    CMenu* popup = table.GetPopup();
    ASSERT_NE(popup, nullptr);
    // The icon column's corner as the menu draws the item, through the owner window as a menu does.
    const auto iconColumn = [&](UINT command)
    {
        // The owner-drawn item's data is fetched from the menu and handed back in the draw
        // request, as Windows does; the table may need it to know what to draw.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        EXPECT_TRUE(::GetMenuItemInfoA(popup->GetSafeHmenu(), command, FALSE, &info)) << command;
        return PixelsOf(
            [&](HDC dc)
            {
                // Filled in as Windows fills it for a menu item, where hwndItem holds the menu's
                // handle. The item is 160 wide but the bitmap only 24, so just the left square
                // with the icon column is kept.
                DRAWITEMSTRUCT draw = {};
                draw.CtlType = ODT_MENU;
                draw.itemID = command;
                draw.itemAction = ODA_DRAWENTIRE;
                draw.hwndItem = reinterpret_cast<HWND>(popup->GetSafeHmenu());
                draw.hDC = dc;
                draw.rcItem = {0, 0, 160, 24};
                draw.itemData = info.dwItemData;
                // For a menu the first parameter of this message is 0; a control would put its id
                // there.
                table.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
            },
            24);
    };
    // Against an item without an icon, the icon column of one with it differs where the icon is.
    const std::vector<COLORREF> none = iconColumn(ID_TABLE_COLUMNS);
    for (UINT command : {ID_TABLE_EDIT, ID_TABLE_SAVEAS, ID_TABLE_PRINT})
    {
        const std::vector<COLORREF> drawn = iconColumn(command);
        // Both pictures have 24 * 24 = 576 pixels, compared place by place. More than 40 must
        // differ, so a few stray pixels do not pass for an icon.
        int differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            differing += drawn[i] != none[i] ? 1 : 0;
        EXPECT_GT(differing, 40) << command;
    }
}
