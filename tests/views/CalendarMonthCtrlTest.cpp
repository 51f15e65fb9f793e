#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "dialogs/DialogsContext.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestPicture.h"
#include "tests/views/MonthGridTestSupport.h"
#include "util/UtilDraw.h"

using namespace monthgrid;

namespace
{
const UINT kGridId = 1110;

std::string Text(const COleDateTime& date)
{
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(),
             date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
    return text;
}

std::string Text(const RECT& r)
{
    char text[64];
    snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

class MonthGridTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(host.CreateHost(600, 500)); }

    BOOL CreateGrid(const RECT& rect, BOOL buttons = TRUE, BOOL prev = TRUE, BOOL next = TRUE,
                    BOOL hover = TRUE, BOOL large = TRUE, CMenu* menu = nullptr)
    {
        return grid.Create(&host, kGridId, &rect, menu, buttons, prev, next, hover, large);
    }

    // Client point of the grid in the middle of a day's cell.
    POINT Centre(const COleDateTime& day)
    {
        RECT r;
        EXPECT_TRUE(grid.GetDayRect(day, &r)) << Text(day);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void PutCursorOn(POINT client)
    {
        grid.ClientToScreen(&client);
        ASSERT_TRUE(::SetCursorPos(client.x, client.y));
    }

    BOOL GridNeedsPaint()
    {
        RECT r;
        return ::GetUpdateRect(grid.m_hWnd, &r, FALSE);
    }

    GridHost host;
    TestGrid grid;
};

const RECT kGridRect = {0, 0, 400, 320};

// The weekday of the 1st and the column it lands in, for both first days of the week.
struct LayoutCase
{
    int year;
    int month;
    int weekdayOfFirst; // 1 = Sunday
    int firstSun;
    int lead;
};

const LayoutCase kLayoutCases[] = {
    {2024, 9, 1, 0, 6},  {2024, 9, 1, 1, 0},  // Sunday
    {2024, 1, 2, 0, 0},  {2024, 1, 2, 1, 1},  // Monday
    {2024, 10, 3, 0, 1}, {2024, 10, 3, 1, 2}, // Tuesday
    {2024, 5, 4, 0, 2},  {2024, 5, 4, 1, 3},  // Wednesday
    {2024, 2, 5, 0, 3},  {2024, 2, 5, 1, 4},  // Thursday (leap February)
    {2024, 3, 6, 0, 4},  {2024, 3, 6, 1, 5},  // Friday
    {2024, 6, 7, 0, 5},  {2024, 6, 7, 1, 6},  // Saturday
};

TEST_F(MonthGridTest, LaysOutFortyTwoDaysFromTheColumnOfTheFirst)
{
    for (const LayoutCase& c : kLayoutCases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " FirstSun " << c.firstSun);
        GridClock clock(COleDateTime(2030, 7, 10, 9, 0, 0), c.firstSun);
        ASSERT_TRUE(CreateGrid(kGridRect, TRUE, FALSE, TRUE));
        ASSERT_EQ(COleDateTime(c.year, c.month, 1, 0, 0, 0).GetDayOfWeek(), c.weekdayOfFirst);

        host.ranges.clear();
        // Any moment inside the month shows it.
        ASSERT_TRUE(grid.SetMonth(COleDateTime(c.year, c.month, 15, 13, 30, 0)));
        ASSERT_EQ(host.ranges.size(), 1u);
        EXPECT_EQ(host.ranges[0].id, kGridId);

        const COleDateTime first =
            COleDateTime(c.year, c.month, 1, 0, 0, 1) - COleDateTimeSpan(c.lead, 0, 0, 0);
        const COleDateTime last = first + COleDateTimeSpan(41, 0, 0, 0);
        EXPECT_EQ(Text(host.ranges[0].first), Text(first));
        EXPECT_EQ(Text(host.ranges[0].last), Text(last));
        COleDateTime date;
        EXPECT_TRUE(grid.GetFirstDate(date));
        EXPECT_EQ(Text(date), Text(first));
        EXPECT_TRUE(grid.GetLastDate(date));
        EXPECT_EQ(Text(date), Text(last));
        EXPECT_EQ(Text(grid.Cell(c.lead, 0).date), Text(COleDateTime(c.year, c.month, 1, 0, 0, 1)));

        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column < 7; ++column)
            {
                const MonthDayCell& cell = grid.Cell(column, row);
                const COleDateTime expected = ShownDay(first, column, row);
                ASSERT_TRUE(SameDay(cell.date, expected)) << column << "," << row;
                const int weekday = c.firstSun ? column + 1 : (column + 1) % 7 + 1;
                EXPECT_EQ(cell.date.GetDayOfWeek(), weekday);
                const bool before = expected < COleDateTime(c.year, c.month, 1, 0, 0, 0);
                const bool inMonth = expected.GetMonth() == c.month;
                EXPECT_EQ(cell.flags, inMonth ? DayFlag::Act : DayFlag::Inact) << Text(expected);
                // Hidden leading days, shown trailing days.
                EXPECT_EQ(cell.visible, before ? 0 : 1) << Text(expected);
                EXPECT_EQ(cell.today, 0);
                EXPECT_EQ(cell.marks, 0u);
                EXPECT_EQ(cell.fraction, 0.0);
            }
        }
    }
}

TEST_F(MonthGridTest, MonthStartingInTheFirstColumnIsLaidOutFromItsFirst)
{
    // The 1st in the first column leaves no leading day; the walk still starts at the 1st,
    // not at the cleared value of the first cell.
    GridClock clock(COleDateTime(2024, 1, 20, 8, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh();
    ASSERT_EQ(host.ranges.size(), 1u);
    EXPECT_EQ(Text(host.ranges[0].first), "2024-01-01 00:00:01");
    EXPECT_EQ(Text(host.ranges[0].last), "2024-02-11 00:00:01");
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 7; ++column)
            EXPECT_NE(grid.Cell(column, row).date.GetYear(), 1970);
    }
}

TEST_F(MonthGridTest, YearBoundaryNeighboursAreInactAndFollowTheirShowFlags)
{
    struct Case
    {
        int month;
        BOOL prev;
        BOOL next;
    };
    const Case cases[] = {{1, TRUE, FALSE}, {1, FALSE, TRUE}, {12, TRUE, FALSE}, {12, FALSE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " prev " << c.prev << " next " << c.next);
        GridClock clock(COleDateTime(2030, 7, 10, 9, 0, 0), 1);
        ASSERT_TRUE(CreateGrid(kGridRect, FALSE, c.prev, c.next, FALSE, FALSE));
        ASSERT_TRUE(grid.SetMonth(COleDateTime(2025, c.month, 1, 0, 0, 0)));
        int leading = 0;
        int trailing = 0;
        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column < 7; ++column)
            {
                const MonthDayCell& cell = grid.Cell(column, row);
                if (cell.date.GetYear() == 2025 && cell.date.GetMonth() == c.month)
                {
                    EXPECT_EQ(cell.flags, DayFlag::Act);
                    EXPECT_EQ(cell.visible, 1);
                    continue;
                }
                EXPECT_EQ(cell.flags, DayFlag::Inact) << Text(cell.date);
                const bool before = cell.date < COleDateTime(2025, c.month, 1, 0, 0, 0);
                before ? ++leading : ++trailing;
                EXPECT_EQ(cell.visible, before ? c.prev : c.next) << Text(cell.date);
                // December 2024 before January, January 2026 after December.
                EXPECT_EQ(cell.date.GetYear(),
                          before ? (c.month == 1 ? 2024 : 2025) : (c.month == 12 ? 2026 : 2025));
            }
        }
        // 1 January 2025 is a Wednesday, 1 December 2025 a Monday (Sunday first).
        EXPECT_EQ(leading, c.month == 1 ? 3 : 1);
        EXPECT_EQ(trailing, 42 - leading - 31);
    }
}

// Start-up lists the day files of these years before the grid is laid out.
TEST_F(MonthGridTest, TheDaysShownHoldEveryDayOfTheGridWhicheverDayStartsTheWeek)
{
    GridClock clock(COleDateTime(2030, 7, 10, 9, 0, 0), 1);
    ASSERT_TRUE(CreateGrid(kGridRect, FALSE, TRUE, TRUE, FALSE, FALSE));
    for (int firstSunday : {0, 1})
    {
        WriteSettingInt(SettingId::FirstSun, firstSunday);
        for (int month = 1; month <= 12; ++month)
        {
            SCOPED_TRACE(testing::Message() << "month " << month << " Sunday first " << firstSunday);
            const COleDateTime date(2025, month, 15, 0, 0, 0);
            ASSERT_TRUE(grid.SetMonth(date));
            COleDateTime first, last;
            CCalendarMonthCtrl::DaysShown(date, first, last);
            for (int row = 0; row < 6; ++row)
                for (int column = 0; column < 7; ++column)
                {
                    const COleDateTime cell = grid.Cell(column, row).date;
                    const COleDateTime day(cell.GetYear(), cell.GetMonth(), cell.GetDay(), 0, 0, 0);
                    EXPECT_TRUE(first <= day && day <= last) << day.Format();
                }
            // Six days at most beyond the grid at either end.
            EXPECT_LE((grid.Cell(0, 0).date - first).GetDays(), 6);
            EXPECT_LE((last - grid.Cell(6, 5).date).GetDays(), 6);
        }
    }
    WriteSettingInt(SettingId::FirstSun, 1);
}

TEST_F(MonthGridTest, TodayIsMarkedWhereverItIsShown)
{
    struct Case
    {
        COleDateTime now;
        int month; // shown month of 2024
        int column;
        int row;
    };
    // Monday first: June 2024 starts on Saturday, so 27 May is its first cell.
    const Case cases[] = {
        {COleDateTime(2024, 5, 15, 23, 59, 59), 5, 2, 2},
        {COleDateTime(2024, 5, 27, 0, 0, 0), 6, 0, 0},
        {COleDateTime(2024, 7, 7, 12, 0, 0), 6, 6, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.now));
        GridClock clock(c.now, 0);
        ASSERT_TRUE(CreateGrid(kGridRect));
        ASSERT_TRUE(grid.SetMonth(COleDateTime(2024, c.month, 1, 0, 0, 0)));
        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column < 7; ++column)
                EXPECT_EQ(grid.Cell(column, row).today, column == c.column && row == c.row ? 1 : 0)
                    << column << "," << row;
        }
    }
}

TEST_F(MonthGridTest, GeometryCentresTheCellsBelowTheCaptionAndWeekdayBands)
{
    struct Case
    {
        int width;
        int height;
        RECT prev;
        RECT next;
        RECT first;
        RECT last;
    };
    const Case cases[] = {
        {400, 320, {2, 2, 57, 42}, {343, 2, 398, 42}, {4, 83, 60, 122}, {340, 278, 396, 317}},
        {301, 250, {2, 2, 43, 33}, {258, 2, 299, 33}, {3, 66, 45, 96}, {255, 216, 297, 246}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
        ASSERT_TRUE(CreateGrid(RECT{0, 0, c.width, c.height}));
        grid.Refresh();
        const int cellW = c.first.right - c.first.left;
        const int cellH = c.first.bottom - c.first.top;
        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column < 7; ++column)
            {
                const RECT expected = {c.first.left + column * cellW, c.first.top + row * cellH,
                                       c.first.left + (column + 1) * cellW, c.first.top + (row + 1) * cellH};
                EXPECT_EQ(Text(grid.Cell(column, row).rect), Text(expected)) << column << "," << row;
            }
        }
        EXPECT_EQ(Text(grid.Cell(6, 5).rect), Text(c.last));

        const struct
        {
            int id;
            RECT expected;
        } buttons[] = {{IDC_MONTH_PREV, c.prev}, {IDC_MONTH_NEXT, c.next}};
        for (const auto& b : buttons)
        {
            HWND button = ::GetDlgItem(grid.m_hWnd, b.id);
            ASSERT_NE(button, nullptr);
            RECT r;
            ::GetWindowRect(button, &r);
            ::MapWindowPoints(HWND_DESKTOP, grid.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(Text(r), Text(b.expected)) << b.id;
        }
        char text[8] = "";
        ::GetDlgItemTextA(grid.m_hWnd, IDC_MONTH_PREV, text, sizeof text);
        EXPECT_STREQ(text, "<");
        ::GetDlgItemTextA(grid.m_hWnd, IDC_MONTH_NEXT, text, sizeof text);
        EXPECT_STREQ(text, ">");
    }
}

TEST_F(MonthGridTest, CreateRefusesAMissingRectangleAndReplacesAnEarlierWindow)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    EXPECT_FALSE(grid.Create(&host, kGridId, nullptr, nullptr, TRUE, TRUE, TRUE, TRUE, TRUE));
    EXPECT_FALSE(grid.IsWindow());
    EXPECT_FALSE(grid.SetMonth(COleDateTime(2024, 5, 1, 0, 0, 0)));

    ASSERT_TRUE(CreateGrid(kGridRect));
    HWND firstWindow = grid.m_hWnd;
    ASSERT_TRUE(grid.SetMonth(COleDateTime(2025, 2, 1, 0, 0, 0)));
    ASSERT_TRUE(CreateGrid(RECT{10, 10, 300, 250}, FALSE));
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(::GetDlgItem(grid.m_hWnd, IDC_MONTH_PREV), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(grid.m_hWnd), static_cast<int>(kGridId));
    const DWORD style = ::GetWindowLongA(grid.m_hWnd, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    // A new window shows the current month again.
    EXPECT_EQ(grid.Month().GetYear(), 2024);
    EXPECT_EQ(grid.Month().GetMonth(), 5);
}

TEST_F(MonthGridTest, FindDayIgnoresTheTimeAndRefusesTheNoDateValue)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh(); // 29 April to 9 June 2024

    struct Case
    {
        COleDateTime date;
        BOOL found;
        int column;
        int row;
    };
    const Case cases[] = {
        {COleDateTime(2024, 4, 29, 0, 0, 0), TRUE, 0, 0},
        {COleDateTime(2024, 5, 1, 23, 59, 59), TRUE, 2, 0},
        {COleDateTime(2024, 6, 9, 12, 0, 0), TRUE, 6, 5},
        {COleDateTime(2024, 4, 28, 23, 59, 59), FALSE, 0, 0},
        {COleDateTime(2024, 6, 10, 0, 0, 0), FALSE, 0, 0},
        {COleDateTime(2025, 5, 15, 0, 0, 0), FALSE, 0, 0},
        {CCalendarMonthCtrl::NoDate(), FALSE, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.date));
        int column = -1;
        int row = -1;
        EXPECT_EQ(grid.FindDay(c.date, column, row), c.found);
        if (c.found)
        {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
        RECT r = {1, 2, 3, 4};
        EXPECT_EQ(grid.GetDayRect(c.date, &r), c.found);
        if (c.found)
            EXPECT_EQ(Text(r), Text(grid.Cell(c.column, c.row).rect));
        else
            EXPECT_TRUE(::IsRectEmpty(&r));
    }
}

TEST_F(MonthGridTest, SettersChangeOnlyTheCellOfTheirDay)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh(); // 29 April to 9 June 2024

    const COleDateTime day(2024, 5, 10, 0, 0, 0);
    EXPECT_TRUE(grid.AddDayFlags(day, DayFlag::Crit));
    EXPECT_TRUE(grid.AddDayFlags(day, DayFlag::Ovul | DayFlag::Safe));
    EXPECT_TRUE(grid.RemoveDayFlags(COleDateTime(2024, 5, 10, 18, 0, 0), DayFlag::Safe | DayFlag::Before));
    EXPECT_TRUE(grid.AddDayMarks(day, DayMark::Boy));
    EXPECT_TRUE(grid.AddDayMarks(day, DayMark::Inter));
    EXPECT_TRUE(grid.SetDayFraction(day, 0.5));
    EXPECT_TRUE(grid.SetDayFraction(COleDateTime(2024, 5, 10, 18, 0, 0), 0.2)); // the last write wins
    EXPECT_EQ(grid.GetDayFlags(day), DWORD(DayFlag::Act | DayFlag::Crit | DayFlag::Ovul));
    const MonthDayCell& cell = grid.Cell(4, 1);
    EXPECT_EQ(cell.marks, DWORD(DayMark::Boy | DayMark::Inter));
    EXPECT_EQ(cell.fraction, 0.2);

    // Days that no cell holds: before, after, six weeks away, and the no-date value.
    const COleDateTime outside[] = {COleDateTime(2024, 4, 28, 0, 0, 0), COleDateTime(2024, 6, 10, 0, 0, 0),
                                    day + COleDateTimeSpan(42, 0, 0, 0), CCalendarMonthCtrl::NoDate()};
    for (const COleDateTime& date : outside)
    {
        SCOPED_TRACE(Text(date));
        EXPECT_FALSE(grid.AddDayFlags(date, DayFlag::Safe));
        EXPECT_FALSE(grid.RemoveDayFlags(date, DayFlag::Act | DayFlag::Inact));
        EXPECT_FALSE(grid.AddDayMarks(date, DayMark::Girl));
        EXPECT_FALSE(grid.SetDayFraction(date, 0.9));
        EXPECT_EQ(grid.GetDayFlags(date), 0u);
    }
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 7; ++column)
        {
            if (column == 4 && row == 1)
                continue;
            const MonthDayCell& other = grid.Cell(column, row);
            EXPECT_EQ(other.flags & ~DWORD(DayFlag::Act | DayFlag::Inact), 0u) << column << "," << row;
            EXPECT_EQ(other.marks, 0u);
            EXPECT_EQ(other.fraction, 0.0);
        }
    }

    // Refresh clears what the setters wrote.
    grid.Refresh();
    EXPECT_EQ(grid.GetDayFlags(day), DWORD(DayFlag::Act));
    EXPECT_EQ(grid.Cell(4, 1).marks, 0u);
    EXPECT_EQ(grid.Cell(4, 1).fraction, 0.0);
}

TEST_F(MonthGridTest, HolderMarksDuringTheRangeMessage)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 1);
    ASSERT_TRUE(CreateGrid(kGridRect));
    host.onRange = [this](const RangeCall& call)
    {
        // The cells are laid out and cleared when the holder is told.
        EXPECT_EQ(grid.GetDayFlags(call.first), DWORD(DayFlag::Inact));
        EXPECT_TRUE(grid.AddDayFlags(call.first, DayFlag::Safe));
        EXPECT_TRUE(grid.AddDayFlags(call.last, DayFlag::Before));
    };
    ASSERT_TRUE(grid.SetMonth(COleDateTime(2024, 5, 1, 0, 0, 0)));
    ASSERT_EQ(host.ranges.size(), 1u);
    EXPECT_EQ(grid.GetDayFlags(COleDateTime(2024, 4, 28, 0, 0, 0)), DWORD(DayFlag::Inact | DayFlag::Safe));
    EXPECT_EQ(grid.GetDayFlags(COleDateTime(2024, 6, 8, 0, 0, 0)), DWORD(DayFlag::Inact | DayFlag::Before));
}

TEST_F(MonthGridTest, DayFromPointFindsTheCellUnderAPointVisibleOrNot)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect, TRUE, FALSE, FALSE)); // neighbouring days hidden
    grid.Refresh(); // cell (0, 0) = (4, 83, 60, 122), 29 April, hidden

    struct Case
    {
        POINT point;
        const char* expected; // nullptr: no cell
    };
    const Case cases[] = {
        {{4, 83}, "2024-04-29 00:00:01"},
        {{59, 121}, "2024-04-29 00:00:01"},
        {{60, 83}, "2024-04-30 00:00:01"},
        {{4, 122}, "2024-05-06 00:00:01"},
        {{395, 316}, "2024-06-09 00:00:01"},
        {{3, 100}, nullptr},
        {{396, 316}, nullptr},
        {{200, 60}, nullptr}, // weekday header
        {{200, 317}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        COleDateTime date(2000, 1, 1, 0, 0, 0);
        EXPECT_EQ(grid.DayFromPoint(&c.point, date), c.expected != nullptr);
        if (c.expected != nullptr)
            EXPECT_EQ(Text(date), c.expected);
        else
            EXPECT_TRUE(date == CCalendarMonthCtrl::NoDate());
    }
    COleDateTime date(2000, 1, 1, 0, 0, 0);
    EXPECT_FALSE(grid.DayFromPoint(nullptr, date));
    EXPECT_TRUE(date == CCalendarMonthCtrl::NoDate());
}

TEST_F(MonthGridTest, SetMonthAndSetMinDateAcceptOnlyTheirRange)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    struct Case
    {
        COleDateTime date;
        BOOL accepted;
    };
    const Case cases[] = {
        {COleDateTime(1973, 1, 1, 0, 0, 0), FALSE},
        {COleDateTime(1973, 1, 1, 1, 1, 1), FALSE},
        {COleDateTime(1973, 1, 1, 1, 1, 2), TRUE},
        {COleDateTime(2035, 12, 31, 0, 0, 0), TRUE},
        {COleDateTime(2036, 1, 1, 1, 1, 0), TRUE},
        {COleDateTime(2036, 1, 1, 1, 1, 1), FALSE},
        {COleDateTime(1972, 12, 31, 23, 0, 0), FALSE},
        {COleDateTime(2050, 6, 1, 0, 0, 0), FALSE},
        {invalid, FALSE},
    };
    ASSERT_TRUE(CreateGrid(kGridRect));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.date));
        ASSERT_TRUE(grid.SetMonth(COleDateTime(2024, 5, 1, 0, 0, 0)));
        host.ranges.clear();
        EXPECT_EQ(grid.SetMonth(c.date), c.accepted);
        EXPECT_EQ(host.ranges.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(grid.Month().GetYear(), c.accepted ? c.date.GetYear() : 2024);
        EXPECT_EQ(grid.SetMinDate(c.date), c.accepted);
        EXPECT_EQ(host.ranges.size(), c.accepted ? 1u : 0u); // SetMinDate repaints nothing
    }
}

TEST_F(MonthGridTest, MonthButtonsStepAcrossYearsAndStopAtTheirLimits)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    struct Case
    {
        COleDateTime shown;
        bool next;
        int year; // shown afterwards
        int month;
        bool refreshed;
    };
    const Case cases[] = {
        {COleDateTime(2024, 12, 31, 23, 0, 0), true, 2025, 1, true},
        {COleDateTime(2025, 1, 15, 0, 0, 0), false, 2024, 12, true},
        {COleDateTime(2024, 3, 31, 0, 0, 0), false, 2024, 2, true},
        {COleDateTime(1973, 1, 2, 0, 0, 0), false, 1972, 12, true},
        {COleDateTime(2035, 12, 5, 0, 0, 0), true, 2036, 1, true},
        {COleDateTime(2036, 1, 1, 0, 0, 0), true, 2036, 1, false},
        {COleDateTime(2036, 1, 1, 0, 0, 0), false, 2035, 12, true},
    };
    ASSERT_TRUE(CreateGrid(kGridRect));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Text(c.shown) << (c.next ? " next" : " prev"));
        ASSERT_TRUE(grid.SetMonth(c.shown));
        host.ranges.clear();
        c.next ? grid.NextMonth() : grid.PrevMonth();
        EXPECT_EQ(grid.Month().GetYear(), c.year);
        EXPECT_EQ(grid.Month().GetMonth(), c.month);
        EXPECT_EQ(host.ranges.size(), c.refreshed ? 1u : 0u);
        if (c.refreshed)
        {
            EXPECT_EQ(Text(grid.Month()), Text(COleDateTime(c.year, c.month, 1, 0, 0, 0)));
        }
    }

    // December 1972 and January 2036 are the ends: one more step does nothing.
    ASSERT_TRUE(grid.SetMonth(COleDateTime(1973, 1, 2, 0, 0, 0)));
    grid.PrevMonth();
    host.ranges.clear();
    grid.PrevMonth();
    EXPECT_EQ(grid.Month().GetYear(), 1972);
    EXPECT_EQ(grid.Month().GetMonth(), 12);
    EXPECT_TRUE(host.ranges.empty());
    // From December 1972 forward again.
    grid.NextMonth();
    EXPECT_EQ(grid.Month().GetYear(), 1973);
}

TEST_F(MonthGridTest, ClickingTheButtonsStepsTheMonth)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    ASSERT_TRUE(grid.SetMonth(COleDateTime(2024, 5, 1, 0, 0, 0)));
    ::SendMessageA(::GetDlgItem(grid.m_hWnd, IDC_MONTH_NEXT), BM_CLICK, 0, 0);
    EXPECT_EQ(grid.Month().GetMonth(), 6);
    ::SendMessageA(::GetDlgItem(grid.m_hWnd, IDC_MONTH_PREV), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(grid.m_hWnd, IDC_MONTH_PREV), BM_CLICK, 0, 0);
    EXPECT_EQ(grid.Month().GetMonth(), 4);
}

TEST_F(MonthGridTest, WithoutButtonsNextAndPrevDoNothing)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect, FALSE));
    ASSERT_TRUE(grid.SetMonth(COleDateTime(2024, 5, 1, 0, 0, 0)));
    host.ranges.clear();
    grid.NextMonth();
    grid.PrevMonth();
    EXPECT_EQ(grid.Month().GetMonth(), 5);
    EXPECT_TRUE(host.ranges.empty());
}

TEST_F(MonthGridTest, ResizingLaysOutAgainButKeepsMarksAndColours)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh();
    const COleDateTime day(2024, 5, 20, 0, 0, 0);
    grid.AddDayFlags(day, DayFlag::Crit | DayFlag::Cycle);
    grid.AddDayMarks(day, DayMark::Edited);
    grid.SetDayFraction(day, 0.41);
    host.ranges.clear();

    grid.MoveWindow(0, 0, 301, 250);

    EXPECT_TRUE(host.ranges.empty()); // a resize does not refresh
    int column = 0;
    int row = 0;
    ASSERT_TRUE(grid.FindDay(day, column, row));
    const MonthDayCell& cell = grid.Cell(column, row);
    EXPECT_EQ(cell.flags, DWORD(DayFlag::Act | DayFlag::Crit | DayFlag::Cycle));
    EXPECT_EQ(cell.marks, DWORD(DayMark::Edited));
    EXPECT_EQ(cell.fraction, 0.41);
    EXPECT_EQ(cell.today, 0);
    EXPECT_EQ(grid.Cell(2, 2).today, 1);
    EXPECT_EQ(Text(grid.Cell(0, 0).rect), "(3, 66, 45, 96)");
    RECT prev;
    ::GetWindowRect(::GetDlgItem(grid.m_hWnd, IDC_MONTH_NEXT), &prev);
    ::MapWindowPoints(HWND_DESKTOP, grid.m_hWnd, reinterpret_cast<POINT*>(&prev), 2);
    EXPECT_EQ(Text(prev), "(258, 2, 299, 33)");
}

TEST_F(MonthGridTest, HoverHighlightsSelectableDaysAndRepaintsOnlyOnChange)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh(); // 29 April to 9 June 2024
    grid.UpdateWindow();
    const COleDateTime may10(2024, 5, 10, 0, 0, 0);
    const COleDateTime may11(2024, 5, 11, 0, 0, 0);

    auto setCursor = [this]
    { grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)); };
    auto tick = [this] { grid.SendMessage(WM_TIMER, IDT_MONTH_HOVER, 0); };

    PutCursorOn(Centre(may10));
    setCursor();
    EXPECT_TRUE(SameDay(grid.HoverDay(), may10));
    EXPECT_TRUE(GridNeedsPaint());
    grid.UpdateWindow();

    // Still on the same day: neither the cursor message nor the timer repaints.
    setCursor();
    tick();
    EXPECT_TRUE(SameDay(grid.HoverDay(), may10));
    EXPECT_FALSE(GridNeedsPaint());

    PutCursorOn(Centre(may11));
    setCursor();
    EXPECT_TRUE(SameDay(grid.HoverDay(), may11));
    EXPECT_TRUE(GridNeedsPaint());
    grid.UpdateWindow();

    // A leading day is not selectable: the cursor message keeps the highlight, the timer drops it once.
    PutCursorOn(Centre(COleDateTime(2024, 4, 30, 0, 0, 0)));
    setCursor();
    EXPECT_TRUE(SameDay(grid.HoverDay(), may11));
    EXPECT_FALSE(GridNeedsPaint());
    tick();
    EXPECT_TRUE(grid.HoverDay() == CCalendarMonthCtrl::NoDate());
    EXPECT_TRUE(GridNeedsPaint());
    grid.UpdateWindow();
    tick();
    EXPECT_FALSE(GridNeedsPaint());

    // While the context menu is open the timer leaves the highlight alone.
    PutCursorOn(Centre(may10));
    setCursor();
    grid.UpdateWindow();
    PutCursorOn(POINT{200, 20});
    grid.SetMenuOpen(1);
    tick();
    EXPECT_TRUE(SameDay(grid.HoverDay(), may10));
    grid.SetMenuOpen(0);
    tick();
    EXPECT_TRUE(grid.HoverDay() == CCalendarMonthCtrl::NoDate());
}

TEST_F(MonthGridTest, DaysBeforeTheEarliestSelectableDayAreNotHighlighted)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh();
    ASSERT_TRUE(grid.SetMinDate(COleDateTime(2024, 5, 12, 0, 0, 0)));
    PutCursorOn(Centre(COleDateTime(2024, 5, 11, 0, 0, 0)));
    grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(grid.HoverDay() == CCalendarMonthCtrl::NoDate());
    PutCursorOn(Centre(COleDateTime(2024, 5, 12, 0, 0, 0)));
    grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_TRUE(SameDay(grid.HoverDay(), COleDateTime(2024, 5, 12, 0, 0, 0)));
}

TEST_F(MonthGridTest, ClicksReportOnlySelectableDaysWhereTheCursorIs)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    struct Case
    {
        const char* what;
        BOOL hover;
        COleDateTime day; // where the cursor is
        bool reported;
    };
    const Case cases[] = {
        {"a day of the month", TRUE, COleDateTime(2024, 5, 12, 0, 0, 0), true},
        {"the earliest selectable day", TRUE, COleDateTime(2024, 5, 3, 0, 0, 0), true},
        {"a day before the earliest selectable day", TRUE, COleDateTime(2024, 5, 2, 0, 0, 0), false},
        {"a leading day", TRUE, COleDateTime(2024, 4, 30, 0, 0, 0), false},
        {"a trailing day", TRUE, COleDateTime(2024, 6, 3, 0, 0, 0), false},
        {"a grid without hover tracking", FALSE, COleDateTime(2024, 5, 12, 0, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CreateGrid(kGridRect, TRUE, TRUE, TRUE, c.hover));
        grid.Refresh();
        ASSERT_TRUE(grid.SetMinDate(COleDateTime(2024, 5, 3, 0, 0, 0)));
        host.clicks.clear();
        const POINT at = Centre(c.day);
        PutCursorOn(at);
        // The message's own point is ignored.
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        ASSERT_EQ(host.clicks.size(), c.reported ? 1u : 0u);
        if (c.reported)
        {
            EXPECT_EQ(host.clicks[0].x, at.x);
            EXPECT_EQ(host.clicks[0].y, at.y);
            COleDateTime date;
            EXPECT_TRUE(grid.DayFromPoint(&host.clicks[0], date));
            EXPECT_TRUE(SameDay(date, c.day));
        }
    }

    // A cursor outside the grid's window reports nothing.
    ASSERT_TRUE(CreateGrid(kGridRect));
    grid.Refresh();
    host.clicks.clear();
    PutCursorOn(POINT{450, 200});
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_TRUE(host.clicks.empty());
}

TEST_F(MonthGridTest, PrintLaysOutInThePrintRectangleAndRestoresTheScreenGrid)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    const COleDateTime day(2024, 5, 10, 0, 0, 0);
    std::vector<RECT> firstCells;
    host.onRange = [&](const RangeCall&)
    {
        firstCells.push_back(grid.Cell(0, 0).rect);
        grid.AddDayFlags(day, DayFlag::Crit);
        grid.AddDayMarks(day, DayMark::Inter);
        grid.SetDayFraction(day, 0.21);
    };
    grid.Refresh();
    const RECT screenRect = grid.Cell(4, 1).rect;

    LegendOwner owner;
    ASSERT_TRUE(owner.CreateOwner());
    CClientDC screen(nullptr);
    CUtilMemDC canvas;
    const RECT canvasRect = {0, 0, 720, 540};
    CDC* memory = canvas.Begin(&screen, &canvasRect);
    ASSERT_NE(memory, nullptr);

    struct Case
    {
        const char* title;
        bool legend;
        const char* firstCell; // of the print layout
    };
    // Print area (10, 20, 710, 520): the legend takes the lower half, the title
    // the top tenth of the rest.
    const Case cases[] = {
        {"", false, "(13, 146, 112, 208)"},
        {nullptr, false, "(13, 146, 112, 208)"},
        {"Lunavell (Ilsane)", false, "(13, 186, 112, 241)"},
        {"Lunavell (Ilsane)", true, "(13, 104, 112, 131)"},
        {"", true, "(13, 86, 112, 116)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.title ? c.title : "(null)") << (c.legend ? " with legend" : ""));
        host.ranges.clear();
        firstCells.clear();
        const RECT area = {10, 20, 710, 520};
        grid.Print(memory, c.title, &area, TRUE, c.legend ? &owner : nullptr);
        ASSERT_EQ(host.ranges.size(),
                  2u); // the print layout, then the screen layout again
        EXPECT_EQ(Text(firstCells[0]), c.firstCell);
        EXPECT_EQ(Text(firstCells[1]), "(4, 83, 60, 122)");
        EXPECT_EQ(Text(grid.Cell(4, 1).rect), Text(screenRect));
        EXPECT_EQ(grid.GetDayFlags(day), DWORD(DayFlag::Act | DayFlag::Crit));
        EXPECT_EQ(grid.Cell(4, 1).marks, DWORD(DayMark::Inter));
        EXPECT_EQ(grid.Cell(4, 1).fraction, 0.21);
        EXPECT_EQ(grid.Month().GetMonth(), 5);
    }

    // Nothing without a device context, a rectangle or a window.
    host.ranges.clear();
    const RECT area = {0, 0, 100, 100};
    grid.Print(nullptr, "", &area, TRUE, nullptr);
    grid.Print(memory, "", nullptr, TRUE, nullptr);
    TestGrid windowless;
    windowless.Print(memory, "", &area, TRUE, nullptr);
    EXPECT_TRUE(host.ranges.empty());
}

// What a printout wrote: each text with where it starts and how far it runs.
struct PrintedText
{
    CString text;
    int left;
    int right;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    auto* texts = reinterpret_cast<std::vector<PrintedText>*>(data);
    if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA)
    {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        const BYTE* base = reinterpret_cast<const BYTE*>(record);
        const int count = static_cast<int>(out->emrtext.nChars);
        CString text;
        if (record->iType == EMR_EXTTEXTOUTW)
        {
            const auto* wide = reinterpret_cast<const WCHAR*>(base + out->emrtext.offString);
            for (int i = 0; i < count; ++i)
                text += static_cast<char>(wide[i] < 128 ? wide[i] : '?');
        }
        else
            text = CString(reinterpret_cast<const char*>(base + out->emrtext.offString), count);
        const auto* advances = reinterpret_cast<const INT*>(base + out->emrtext.offDx);
        int width = 0;
        for (int i = 0; i < count; ++i)
            width += advances[i];
        const int left = out->emrtext.ptlReference.x;
        texts->push_back({text, left, left + width});
    }
    return 1;
}

TEST_F(MonthGridTest, ThePrintedLegendWrapsItsTextsInsideItsColumn)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    LegendOwner owner;
    ASSERT_TRUE(owner.CreateOwner());
    // A quarter of a page: the captions are longer than their column is wide.
    CDC printout;
    printout.Attach(::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr));
    const RECT area = {0, 0, 1200, 1600};
    grid.Print(&printout, "", &area, TRUE, &owner);
    HENHMETAFILE picture = ::CloseEnhMetaFile(printout.Detach());
    ASSERT_NE(picture, nullptr);
    std::vector<PrintedText> texts;
    ::EnumEnhMetaFile(nullptr, picture, CollectText, &texts, nullptr);
    // The legend half of the printout, for a person to look at.
    TestCanvas paper(area.right, area.bottom / 2, RGB(255, 255, 255));
    const RECT played = {0, -area.bottom / 2, area.right, area.bottom / 2};
    ::PlayEnhMetaFile(paper.dc()->m_hDC, picture, &played);
    TestPicture legend;
    EXPECT_TRUE(legend.Capture(paper.dc()->m_hDC, area.right, area.bottom / 2) &&
                legend.SaveBesideTheTests("printed-legend.bmp"));
    ::DeleteEnhMetaFile(picture);

    CString printed;
    for (const PrintedText& text : texts)
    {
        EXPECT_LE(text.right, area.right) << static_cast<LPCSTR>(text.text);
        printed += text.text + " ";
    }
    // Every word of every caption is there, in its order.
    for (const LegendOwner::Label& label : LegendOwner::kLabels)
    {
        CString words = label.text;
        int at = 0;
        for (CString word = words.Tokenize(" ", at); !word.IsEmpty(); word = words.Tokenize(" ", at))
            EXPECT_GE(printed.Find(word), 0) << word.GetString() << " of " << label.text;
    }
}
} // namespace

namespace
{
// The context menu closes itself as soon as its loop runs, and says whether it ran.
CCalendarMonthCtrl* g_menuGrid = nullptr;
bool g_menuShown = false;
int g_menuOpenWhileShown = 0;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    g_menuShown = true;
    g_menuOpenWhileShown = static_cast<TestGrid*>(g_menuGrid)->MenuOpen();
    ::EndMenu();
}

bool RightClick(TestGrid& grid, POINT client)
{
    g_menuGrid = &grid;
    g_menuShown = false;
    g_menuOpenWhileShown = 0;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CloseMenu);
    grid.ClientToScreen(&client);
    grid.SendMessage(WM_CONTEXTMENU, (WPARAM)grid.m_hWnd, MAKELPARAM(client.x, client.y));
    ::KillTimer(nullptr, timer);
    return g_menuShown;
}
} // namespace

TEST_F(MonthGridTest, ContextMenuKeepsTheClickForTheEditCommand)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, 32921, "Edit...");
    ::AppendMenuA(menu.m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Month");

    struct Case
    {
        const char* what;
        BOOL hover;
        POINT point;
        bool shown;
        bool pending;
    };
    // 29 April to 9 June 2024; cell (4, 1) is 10 May, cell (1, 0) 30 April.
    const Case cases[] = {
        {"a day of the month", TRUE, {4 + 4 * 56 + 20, 83 + 39 + 20}, true, true},
        {"a leading day", TRUE, {4 + 56 + 20, 83 + 20}, true, false},
        {"outside every cell", TRUE, {200, 60}, false, false},
        {"outside every cell without hover tracking", FALSE, {200, 60}, true, false},
        {"a day without hover tracking", FALSE, {4 + 4 * 56 + 20, 83 + 39 + 20}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CreateGrid(kGridRect, TRUE, TRUE, TRUE, c.hover, TRUE, &menu));
        grid.Refresh();
        host.clicks.clear();
        EXPECT_EQ(RightClick(grid, c.point), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(g_menuOpenWhileShown, 1);
        }
        EXPECT_EQ(grid.MenuOpen(), 0);
        EXPECT_EQ(grid.HasPendingClick(), c.pending);
        grid.SendPendingClick();
        ASSERT_EQ(host.clicks.size(), c.pending ? 1u : 0u);
        if (c.pending)
        {
            EXPECT_EQ(host.clicks[0].x, c.point.x);
            EXPECT_EQ(host.clicks[0].y, c.point.y);
            // Sent once only.
            EXPECT_FALSE(grid.HasPendingClick());
            grid.SendPendingClick();
            EXPECT_EQ(host.clicks.size(), 1u);
        }
    }

    // No menu at all, or one that is gone: nothing opens.
    CMenu gone;
    gone.CreatePopupMenu();
    CMenu* const menus[] = {nullptr, &gone};
    for (CMenu* attached : menus)
    {
        TestGrid fresh;
        ASSERT_TRUE(fresh.Create(&host, kGridId, &kGridRect, attached, TRUE, TRUE, TRUE, TRUE, TRUE));
        fresh.Refresh();
        if (attached == &gone)
            ::DestroyMenu(gone.m_hMenu); // the object still holds the handle
        EXPECT_FALSE(RightClick(fresh, POINT{4 + 4 * 56 + 20, 83 + 39 + 20}));
        EXPECT_FALSE(fresh.HasPendingClick());
    }
    gone.Detach();
}

namespace
{
COLORREF ThemeColor(ThemeItem item)
{
    return static_cast<COLORREF>(GetThemeStore()->GetInt(item));
}

// A pixel inside a day's box, clear of its frame and of its centred number.
COLORREF BoxPixel(const TestPicture& pixels, const RECT& cell)
{
    return pixels.At(cell.left + 4, (cell.top + cell.bottom) / 2);
}
} // namespace

TEST_F(MonthGridTest, PaintsTheMonthInTheThemeColoursWithTheButtonsBesideTheCaption)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    ASSERT_TRUE(CreateGrid(kGridRect));
    host.onRange = [this](const RangeCall&)
    {
        grid.AddDayFlags(Day(2024, 5, 10), DayFlag::Crit);
        grid.SetDayFraction(Day(2024, 5, 10), 0.21);
        grid.AddDayFlags(Day(2024, 5, 22), DayFlag::Safe);
    };
    grid.Refresh();
    grid.UpdateWindow();
    TestPicture screen;
    ASSERT_TRUE(screen.CaptureWindow(grid.m_hWnd));

    // The caption box runs between the buttons: from 57 to 343 on a 400 px wide grid.
    EXPECT_EQ(screen.At(57, 20), ThemeColor(CaptionBorder));
    EXPECT_EQ(screen.At(58, 20), ThemeColor(CaptionBack));
    EXPECT_EQ(screen.At(341, 20), ThemeColor(CaptionBack));
    EXPECT_EQ(screen.At(342, 20), ThemeColor(CaptionBorder));
    EXPECT_EQ(BoxPixel(screen, grid.Cell(4, 1).rect), UtilColorLighten(ThemeColor(CritBack), 0.21));
    EXPECT_EQ(BoxPixel(screen, grid.Cell(2, 3).rect), ThemeColor(SafeBack));
    EXPECT_EQ(BoxPixel(screen, grid.Cell(3, 2).rect), ThemeColor(ActBack));
    // Today (cell (2, 2)) has a black frame.
    const RECT today = grid.Cell(2, 2).rect;
    EXPECT_EQ(screen.At(today.left, (today.top + today.bottom) / 2), RGB(0, 0, 0));

    // The hovered day is painted in another way, and a printout never shows the hover.
    PutCursorOn(Centre(Day(2024, 5, 16)));
    grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    grid.UpdateWindow();
    TestPicture hovered;
    ASSERT_TRUE(hovered.CaptureWindow(grid.m_hWnd));
    EXPECT_NE(BoxPixel(hovered, grid.Cell(3, 2).rect), ThemeColor(ActBack));
    EXPECT_EQ(BoxPixel(hovered, grid.Cell(4, 1).rect), UtilColorLighten(ThemeColor(CritBack), 0.21));

    CClientDC screenDC(nullptr);
    CUtilMemDC canvas;
    const RECT area = {0, 0, 1400, 1120};
    CDC* memory = canvas.Begin(&screenDC, &area);
    ASSERT_NE(memory, nullptr);
    grid.Print(memory, "", &area, TRUE, nullptr);
    TestPicture printed;
    ASSERT_TRUE(printed.Capture(memory->m_hDC, 1400, 1120));
    // Without buttons on paper the caption starts at 2. Cells of the print layout are 199 x 139 from (3,
    // 283).
    EXPECT_EQ(printed.At(2, 60), ThemeColor(CaptionBorder));
    EXPECT_EQ(printed.At(3, 60), ThemeColor(CaptionBack));
    const RECT may16 = {3 + 3 * 199, 283 + 2 * 139, 3 + 4 * 199, 283 + 3 * 139};
    EXPECT_EQ(BoxPixel(printed, may16), ThemeColor(ActBack));
    const RECT may10 = {3 + 4 * 199, 283 + 139, 3 + 5 * 199, 283 + 2 * 139};
    EXPECT_EQ(BoxPixel(printed, may10), UtilColorLighten(ThemeColor(CritBack), 0.21));
}
