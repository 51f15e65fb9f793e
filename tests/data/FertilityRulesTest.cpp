#include "views/MonthGridMarks.h"

#include "app/AppAccess.h"
#include "data/CalendarStore.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "views/CalendarMonthCtrl.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const DWORD Before = DayFlag::Before;
const DWORD Crit = DayFlag::Crit;
const DWORD Ovul = DayFlag::Ovul;
const DWORD Cycle = DayFlag::Cycle;
const DWORD Safe = DayFlag::Safe;
const DWORD Boy = DayMark::Boy;
const DWORD Girl = DayMark::Girl;
const DWORD Edited = DayMark::Edited;
const DWORD Inter = DayMark::Inter;

const int kYear = 2024; // every shown month of these tests lies in it

// What the rules should leave on one shown day of kYear, besides Act or Inact.
struct DayKind
{
    int month;
    int day;
    DWORD flags;
    double fraction;
    DWORD marks;
};

struct RecordedCycle
{
    int year;
    int month;
    int day;
    int nMens;
    int nLuteal;
    int nCycle;
};

std::string Text(const COleDateTime& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// Reaches the cells of the grid.
class RulesGrid : public CCalendarMonthCtrl
{
  public:
    const MonthDayCell& Cell(int column, int row) const { return m_cells[row][column]; }
};

// Holds the grid and marks its days when it reports them, as the pages do.
class RulesHost : public CWnd
{
  public:
    CCalendarMonthCtrl* grid = nullptr;
    BOOL marks = TRUE;
    int rangeMessages = 0;

  protected:
    afx_msg LRESULT OnMonthRange(WPARAM, LPARAM lParam)
    {
        const MonthRangeTimes* times = reinterpret_cast<const MonthRangeTimes*>(lParam);
        const COleDateTime first(times->first);
        const COleDateTime last(times->last);
        ++rangeMessages;
        MarkCycles(grid, &first, &last, marks);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RulesHost, CWnd)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRange)
END_MESSAGE_MAP()

std::string DayFileName(const COleDateTime& date)
{
    char name[32];
    std::snprintf(name, sizeof name, "day%04d%02d%02d.dat", date.GetYear(), date.GetMonth(), date.GetDay());
    return name;
}

// A calendar of given cycles and a grid that shows one month of kYear, its weeks starting on Monday.
class FertilityRulesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        firstSun = ReadSettingInt(SettingId::FirstSun);
        ASSERT_TRUE(WriteSettingInt(SettingId::FirstSun, 0));
        // A new calendar in the test's own program folder; the list still holds the last one's cycles.
        calendar = GetCurrentCalendar();
        ASSERT_TRUE(calendar->Open("Rules"));
        calendar->FreeCycles();
        SetToday(2030, 1, 1);

        ASSERT_TRUE(host.CreateEx(0, nullptr, "rules host", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr));
        host.grid = &grid;
        const RECT rect = {0, 0, 420, 320};
        ASSERT_TRUE(grid.Create(&host, 1110, &rect, nullptr, FALSE, TRUE, TRUE, FALSE, TRUE));
    }

    void TearDown() override
    {
        grid.DestroyWindow();
        host.DestroyWindow();
        UtilSetTestNow(nullptr);
        WriteSettingInt(SettingId::FirstSun, firstSun);
    }

    void SetToday(int year, int month, int day)
    {
        const COleDateTime now(year, month, day, 9, 30, 0);
        UtilSetTestNow(&now);
    }

    void AddCycles(std::initializer_list<RecordedCycle> lines)
    {
        for (const RecordedCycle& line : lines)
        {
            const COleDateTime start(line.year, line.month, line.day, 0, 0, 0);
            ASSERT_TRUE(calendar->SetCycle(-3, &start, line.nMens, line.nLuteal, line.nCycle));
        }
    }

    void SaveDay(int month, int day, int edited, int inter)
    {
        ASSERT_TRUE(calendar->SetInt(CalendarItem::bEdited, edited, kYear, month, day, FALSE));
        ASSERT_TRUE(calendar->SetInt(CalendarItem::bInter, inter, kYear, month, day, FALSE));
    }

    // Shows the month; the host marks it.
    void Show(int month, BOOL marks)
    {
        host.marks = marks;
        host.rangeMessages = 0;
        ASSERT_TRUE(grid.SetMonth(COleDateTime(kYear, month, 15, 12, 0, 0)));
        ASSERT_EQ(host.rangeMessages, 1);
    }

    // Every shown day carries what `days` lists for it and nothing else; unlisted days only Act or Inact.
    void ExpectShownDays(const std::vector<DayKind>& days)
    {
        std::map<std::pair<int, int>, const DayKind*> byDate;
        for (const DayKind& day : days)
            byDate[{day.month, day.day}] = &day;

        const int shownMonth = grid.Cell(6, 2).date.GetMonth();
        size_t found = 0;
        for (int row = 0; row < CCalendarMonthCtrl::Rows; ++row)
        {
            for (int column = 0; column < CCalendarMonthCtrl::Columns; ++column)
            {
                const MonthDayCell& cell = grid.Cell(column, row);
                SCOPED_TRACE(Text(cell.date));
                const DWORD base = cell.date.GetMonth() == shownMonth ? DayFlag::Act : DayFlag::Inact;
                const auto it = byDate.find({cell.date.GetMonth(), cell.date.GetDay()});
                const DayKind plain = {0, 0, 0, 0.0, 0};
                const DayKind& expected = it != byDate.end() ? *it->second : plain;
                found += it != byDate.end();
                EXPECT_EQ(cell.flags, base | expected.flags);
                EXPECT_EQ(cell.marks, expected.marks);
                EXPECT_NEAR(cell.fraction, expected.fraction, 1e-9);
            }
        }
        EXPECT_EQ(found, days.size()) << "a listed day is not shown";
    }

    // The shown days that carry all of the flags.
    std::vector<std::string> DaysWith(DWORD flags)
    {
        std::vector<std::string> result;
        for (int row = 0; row < CCalendarMonthCtrl::Rows; ++row)
            for (int column = 0; column < CCalendarMonthCtrl::Columns; ++column)
                if ((grid.Cell(column, row).flags & flags) == flags)
                    result.push_back(Text(grid.Cell(column, row).date));
        return result;
    }

    TestProgramFolder program;
    int firstSun = 0;
    CCalendar* calendar = nullptr;
    RulesHost host;
    RulesGrid grid;
};

// January 2024 begins on a Monday, so its grid shows 1 January to 11 February.
TEST_F(FertilityRulesTest, RegularCalendarMarksEveryShownDay)
{
    AddCycles({{2024, 1, 1, 3, 14, 28}});
    SetToday(2024, 1, 10);
    SaveDay(1, 5, 1, 0);
    SaveDay(1, 14, 1, 1);
    SaveDay(1, 20, 0, 0);
    SaveDay(2, 3, 0, 1);
    Show(1, TRUE);

    ExpectShownDays({
        {1, 1, Cycle | Crit, 0.01, 0},
        {1, 2, Cycle | Crit, 0.21, 0},
        {1, 3, Cycle | Crit, 0.41, 0},
        {1, 4, Cycle | Safe, 0.0, 0},
        {1, 5, Cycle | Safe, 0.0, Edited},
        {1, 6, Cycle | Safe, 0.0, 0},
        {1, 7, Cycle | Safe, 0.0, 0},
        {1, 8, Cycle | Safe, 0.0, 0},
        {1, 9, Cycle, 0.0, 0},
        {1, 10, Cycle, 0.0, 0},
        {1, 11, Cycle, 0.0, 0},
        {1, 12, Cycle | Ovul, 0.5, Girl},
        {1, 13, Cycle | Ovul, 0.38, Girl},
        {1, 14, Cycle | Ovul, 0.2, Boy | Edited | Inter},
        {1, 15, Cycle | Ovul, 0.0, Boy},
        {1, 16, Cycle | Ovul, 0.5, 0},
        {1, 17, Cycle, 0.0, 0},
        {1, 18, Cycle, 0.0, 0},
        {1, 19, Cycle, 0.0, 0},
        {1, 20, Cycle, 0.0, 0},
        {1, 21, Cycle, 0.0, 0},
        {1, 22, Cycle, 0.0, 0},
        {1, 23, Cycle, 0.0, 0},
        {1, 24, Cycle | Safe, 0.0, 0},
        {1, 25, Cycle | Safe, 0.0, 0},
        {1, 26, Cycle | Safe, 0.0, 0},
        {1, 27, Cycle | Safe, 0.0, 0},
        {1, 28, Cycle | Before, 0.0, 0},
        {1, 29, Crit, 0.01, 0},
        {1, 30, Crit, 0.21, 0},
        {1, 31, Crit, 0.41, 0},
        {2, 1, Safe, 0.0, 0},
        {2, 2, Safe, 0.0, 0},
        {2, 3, Safe, 0.0, Inter},
        {2, 4, Safe, 0.0, 0},
        {2, 5, Safe, 0.0, 0},
        {2, 6, 0, 0.0, 0},
        {2, 7, 0, 0.0, 0},
        {2, 8, 0, 0.0, 0},
        {2, 9, Ovul, 0.5, Girl},
        {2, 10, Ovul, 0.38, Girl},
        {2, 11, Ovul, 0.2, Boy},
    });
}

// Short cycles make the rules of neighbouring days meet: flags pile up, the menstruation written after
// the fertile window decides the fraction, and a fertile or menstruation day never stays safe: a day
// shown safe and fertile at once could lead someone to an unplanned pregnancy.
TEST_F(FertilityRulesTest, ShortCyclesAccumulateButNeverLeaveARiskyDaySafe)
{
    AddCycles({{2024, 1, 1, 5, 14, 21}}); // cycles from 1 and 22 January and 12 February
    Show(1, FALSE);

    ExpectShownDays({
        {1, 1, Crit, 0.01, 0},  {1, 2, Crit, 0.13, 0},         {1, 3, Crit, 0.25, 0},
        {1, 4, Crit, 0.37, 0},  {1, 5, Crit | Ovul, 0.49, 0},  {1, 6, Ovul, 0.38, 0},
        {1, 7, Ovul, 0.2, 0},   {1, 8, Ovul, 0.0, 0},          {1, 9, Ovul, 0.5, 0},
        {1, 10, Safe, 0.0, 0},  {1, 17, Safe, 0.0, 0},         {1, 18, Safe, 0.0, 0},
        {1, 19, Safe, 0.0, 0},  {1, 20, Safe, 0.0, 0},         {1, 21, Before, 0.0, 0},
        {1, 22, Crit, 0.01, 0}, {1, 23, Crit, 0.13, 0},        {1, 24, Crit, 0.25, 0},
        {1, 25, Crit, 0.37, 0}, {1, 26, Crit | Ovul, 0.49, 0}, {1, 27, Ovul, 0.38, 0},
        {1, 28, Ovul, 0.2, 0},  {1, 29, Ovul, 0.0, 0},         {1, 30, Ovul, 0.5, 0},
        {1, 31, Safe, 0.0, 0},  {2, 7, Safe, 0.0, 0},          {2, 8, Safe, 0.0, 0},
        {2, 9, Safe, 0.0, 0},   {2, 10, Safe, 0.0, 0},         {2, 11, Before, 0.0, 0},
    });
}

// Ten-day cycles with a week of menstruation: every day is one of menstruation or of a fertile window,
// and the safe days that the neighbouring cycles put on them must all go.
TEST_F(FertilityRulesTest, OverlappingCyclesLeaveNoSafeDay)
{
    AddCycles({{2023, 12, 2, 7, 10, 10}});
    Show(1, FALSE);

    EXPECT_TRUE(DaysWith(Safe).empty());
    std::vector<std::string> risky = DaysWith(Crit);
    for (const std::string& day : DaysWith(Ovul))
        risky.push_back(day);
    EXPECT_EQ(std::set<std::string>(risky.begin(), risky.end()).size(), 42u);
}

struct LookBackCase
{
    const char* what;
    RecordedCycle cycle;
    std::vector<DayKind> days; // the days that must carry exactly this
};

// Which past cycles still mark days of a grid showing 1 January to 11 February. The shown range reaches
// the rules at 00:00:01; the look-back counts whole days, so that a cycle that began 31 days before the
// first shown day still marks its fertile days below instead of leaving them ordinary.
TEST_F(FertilityRulesTest, PastCyclesAreMarkedWhereverTheirDaysAreShown)
{
    const LookBackCase cases[] = {
        {"45-day cycle that began 31 days before the first shown day",
         {2023, 12, 1, 3, 14, 45},
         {{1, 1, Ovul, 0.0, Boy}, {1, 2, Ovul, 0.5, 0}, {1, 3, 0, 0.0, 0}}},
        {"45-day cycle whose last fertile day is the first shown day",
         {2023, 11, 30, 3, 14, 45},
         {{1, 1, Ovul, 0.5, 0}, {1, 2, 0, 0.0, 0}}},
        {"60-day cycle that began 40 days before",
         {2023, 11, 22, 3, 14, 60},
         {{1, 3, 0, 0.0, 0},
          {1, 4, Ovul, 0.5, Girl},
          {1, 5, Ovul, 0.38, Girl},
          {1, 6, Ovul, 0.2, Boy},
          {1, 7, Ovul, 0.0, Boy},
          {1, 8, Ovul, 0.5, 0},
          {1, 9, 0, 0.0, 0}}},
        {"long menstruation whose safe days run into the shown range",
         {2023, 12, 14, 14, 14, 28},
         {{1, 1, Safe, 0.0, 0}, {1, 2, 0, 0.0, 0}}},
        {"first cycle beginning five days after the last shown day",
         {2024, 2, 16, 3, 14, 28},
         {{2, 10, 0, 0.0, 0}, {2, 11, Safe, 0.0, 0}}},
    };
    for (const LookBackCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        calendar->FreeCycles();
        AddCycles({c.cycle});
        Show(1, TRUE);
        for (const DayKind& day : c.days)
        {
            const COleDateTime date(kYear, day.month, day.day, 0, 0, 0);
            SCOPED_TRACE(Text(date));
            int column = 0, row = 0;
            ASSERT_TRUE(grid.FindDay(date, column, row));
            const MonthDayCell& cell = grid.Cell(column, row);
            EXPECT_EQ(cell.flags & ~(DayFlag::Act | DayFlag::Inact), day.flags);
            EXPECT_EQ(cell.marks, day.marks);
            EXPECT_NEAR(cell.fraction, day.fraction, 1e-9);
        }
    }
}

// Past the last recorded cycle the grid gets the last cycle repeated, with its own lengths. June 2024 is
// shown from 27 May to 7 July; the last cycle (30 days, menstruation 5, luteal phase 12) began on
// 1 January, so the repeats begin on 30 April, 30 May, 29 June and 29 July.
TEST_F(FertilityRulesTest, DaysBeyondTheRecordsRepeatTheLastCycle)
{
    AddCycles({{2023, 12, 4, 3, 14, 28}, {2024, 1, 1, 5, 12, 30}});
    Show(6, FALSE);

    ExpectShownDays({
        {5, 27, Safe, 0.0, 0},  {5, 28, Safe, 0.0, 0}, {5, 29, Before, 0.0, 0}, {5, 30, Crit, 0.01, 0},
        {5, 31, Crit, 0.13, 0}, {6, 1, Crit, 0.25, 0}, {6, 2, Crit, 0.37, 0},   {6, 3, Crit, 0.49, 0},
        {6, 4, Safe, 0.0, 0},   {6, 5, Safe, 0.0, 0},  {6, 6, Safe, 0.0, 0},    {6, 7, Safe, 0.0, 0},
        {6, 8, Safe, 0.0, 0},   {6, 14, Ovul, 0.5, 0}, {6, 15, Ovul, 0.38, 0},  {6, 16, Ovul, 0.2, 0},
        {6, 17, Ovul, 0.0, 0},  {6, 18, Ovul, 0.5, 0}, {6, 24, Safe, 0.0, 0},   {6, 25, Safe, 0.0, 0},
        {6, 26, Safe, 0.0, 0},  {6, 27, Safe, 0.0, 0}, {6, 28, Before, 0.0, 0}, {6, 29, Crit, 0.01, 0},
        {6, 30, Crit, 0.13, 0}, {7, 1, Crit, 0.25, 0}, {7, 2, Crit, 0.37, 0},   {7, 3, Crit, 0.49, 0},
        {7, 4, Safe, 0.0, 0},   {7, 5, Safe, 0.0, 0},  {7, 6, Safe, 0.0, 0},    {7, 7, Safe, 0.0, 0},
    });
}

struct TodayCase
{
    const char* what;
    int year; // today
    int month;
    int day;
    int fromMonth; // the shown days that carry Cycle; 0 for none
    int fromDay;
    int toMonth;
    int toDay;
};

TEST_F(FertilityRulesTest, OnlyTheCycleThatHoldsTodayIsMarkedCycle)
{
    AddCycles({{2023, 12, 4, 3, 14, 28}, {2024, 1, 1, 3, 14, 28}});
    const TodayCase cases[] = {
        {"in a recorded cycle", 2024, 1, 10, 1, 1, 1, 28},
        {"on the last day of a cycle", 2024, 1, 28, 1, 1, 1, 28},
        {"in a repeated cycle", 2024, 2, 5, 1, 29, 2, 11},
        {"in a cycle that ended before the shown range", 2023, 12, 20, 0, 0, 0, 0},
        {"in the cycle after the shown range", 2024, 3, 20, 0, 0, 0, 0},
    };
    for (const TodayCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetToday(c.year, c.month, c.day);
        Show(1, FALSE);
        std::vector<std::string> expected;
        if (c.fromMonth != 0)
        {
            for (COleDateTime day(kYear, c.fromMonth, c.fromDay, 0, 0, 0);
                 day <= COleDateTime(kYear, c.toMonth, c.toDay, 0, 0, 0); day += COleDateTimeSpan(1, 0, 0, 0))
                expected.push_back(Text(day));
        }
        EXPECT_EQ(DaysWith(Cycle), expected);
    }
}

// Day files say that every day from December to March was saved with intercourse. Without marks not one
// of them is opened; with marks only the shown days are, since each read opens a file: every day of
// every handled cycle, 20 December to 12 March here, would make each month slow to show.
TEST_F(FertilityRulesTest, DayFilesAreReadOnlyForShownDaysAndOnlyWithMarks)
{
    AddCycles({{2023, 12, 20, 3, 14, 28}}); // cycles from 20 December, 17 January and 14 February
    for (COleDateTime day(2023, 12, 1, 0, 0, 0); day < COleDateTime(2024, 3, 31, 0, 0, 0);
         day += COleDateTimeSpan(1, 0, 0, 0))
    {
        ASSERT_TRUE(
            calendar->SetInt(CalendarItem::bEdited, 1, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE));
        ASSERT_TRUE(
            calendar->SetInt(CalendarItem::bInter, 1, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE));
    }

    {
        FileOpenRecorder reads;
        ASSERT_TRUE(reads.Installed());
        Show(1, FALSE);
        EXPECT_TRUE(reads.Reads().empty()) << reads.Reads().front();
        for (int row = 0; row < CCalendarMonthCtrl::Rows; ++row)
            for (int column = 0; column < CCalendarMonthCtrl::Columns; ++column)
                EXPECT_EQ(grid.Cell(column, row).marks, 0u) << Text(grid.Cell(column, row).date);
    }
    {
        FileOpenRecorder reads;
        ASSERT_TRUE(reads.Installed());
        Show(1, TRUE);
        std::map<std::string, int> readsPerFile;
        for (const std::string& file : reads.Reads())
            ++readsPerFile[file];
        std::map<std::string, int> expected;
        for (COleDateTime day(2024, 1, 1, 0, 0, 0); day <= COleDateTime(2024, 2, 11, 0, 0, 0);
             day += COleDateTimeSpan(1, 0, 0, 0))
            expected[DayFileName(day)] = 1;
        EXPECT_EQ(readsPerFile, expected);
        for (int row = 0; row < CCalendarMonthCtrl::Rows; ++row)
            for (int column = 0; column < CCalendarMonthCtrl::Columns; ++column)
                EXPECT_EQ(grid.Cell(column, row).marks & (Edited | Inter), Edited | Inter)
                    << Text(grid.Cell(column, row).date);
    }
}

// A cycle length below 1 (only a calendar.dat edited by hand holds one) would keep the walk through the
// cycles from ever passing the shown range.
TEST_F(FertilityRulesTest, CycleLengthBelowOneMarksNothing)
{
    const char* files[] = {
        "2024/01/01,03,14,00\r\n",
        "2024/01/01,03,14,-5\r\n",
        "2023/11/01,03,14,28\r\n2023/12/01,03,14,00\r\n2024/01/01,03,14,28\r\n",
    };
    SetToday(2024, 1, 10);
    for (const char* bytes : files)
    {
        SCOPED_TRACE(bytes);
        CString path;
        ASSERT_TRUE(calendar->GetCycleFilePath(path));
        ASSERT_TRUE(UtilWriteTextFile(path, bytes));
        ASSERT_TRUE(calendar->Load(nullptr));
        Show(1, TRUE);
        ExpectShownDays({});
    }
}

// Before any calendar is open there is nothing to mark; an empty calendar's cycle of today must
// not be made up for it.
TEST_F(FertilityRulesTest, NoOpenCalendarMarksNothing)
{
    SetToday(2024, 1, 10);
    testenv::ResetCurrentCalendar();
    Show(1, TRUE);
    ExpectShownDays({});
    const COleDateTime first = grid.Cell(0, 0).date;
    const COleDateTime last = grid.Cell(6, 5).date;
    MarkCycles(&grid, &first, &last, FALSE);
    ExpectShownDays({});
    CString path;
    EXPECT_FALSE(calendar->GetCycleFilePath(path));
}

TEST_F(FertilityRulesTest, MissingGridOrDatesMarkNothing)
{
    AddCycles({{2024, 1, 1, 3, 14, 28}});
    host.grid = nullptr; // the host's own call has no grid
    Show(1, TRUE);
    const COleDateTime first = grid.Cell(0, 0).date;
    const COleDateTime last = grid.Cell(6, 5).date;
    COleDateTime invalid = first;
    invalid.SetStatus(COleDateTime::invalid);

    RulesGrid withoutWindow;
    MarkCycles(&withoutWindow, &first, &last, TRUE);
    MarkCycles(&grid, nullptr, &last, TRUE);
    MarkCycles(&grid, &first, nullptr, TRUE);
    MarkCycles(&grid, &invalid, &last, TRUE);
    MarkCycles(&grid, &first, &invalid, TRUE);
    for (int nMens : {0, -1})
        MarkMenstruation(&grid, first, nMens);
    MarkMenstruation(nullptr, first, 3);
    MarkMenstruation(&withoutWindow, first, 3);
    ExpectShownDays({});

    MarkCycles(&grid, &first, &last, TRUE);
    EXPECT_EQ(grid.GetDayFlags(first), DayFlag::Act | Crit);
}
} // namespace
