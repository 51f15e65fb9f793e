// The chart window: the last cycles of a calendar averaged day by day, the curves handed to the
// engine and the recommended luteal phase length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <limits>
#include <string>
#include <vector>

#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/FileTimes.h"
#include "tests/support/RegistryReadRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/views/ChartTestSupport.h"
#include "util/UtilDate.h"

using namespace charttest;

namespace
{
// 27, 28 and 30 days; today is day 16 of the last.
const std::vector<FixtureCycle> kThreeCycles = {{2024, 3, 1, 27}, {2024, 3, 28, 28}, {2024, 4, 25, 30}};

class WndChartTest : public testing::Test
{
  protected:
    WndChartTest() : m_clock(Date(2024, 5, 10)) {}

    // The curve with key, one value per day.
    std::vector<int> Curve(int key) const { return CurveOf(m_host.chart, key); }

    TestProgramFolder m_program;
    ChartClock m_clock;
    ChartHost m_host;
};
} // namespace

TEST_F(WndChartTest, AveragesTheLastCyclesAndRecommendsTheLutealPhase)
{
    OpenChartCalendar("Averaged", kThreeCycles);
    // A temperature peak on day index 15 and a score peak on day index 12, in every cycle.
    for (const FixtureCycle& cycle : kThreeCycles)
    {
        SetTemperature(cycle.Day(15), 37, 5);
        SetTemperature(cycle.Day(14), 36, 4);
    }
    SetScore(kThreeCycles[0].Day(12), 3);
    ASSERT_TRUE(m_host.Create());

    COleDateTime from, to;
    EXPECT_EQ(m_host.chart.Calculate(3, TRUE, TRUE, FALSE, from, to), 28 - (15 + 12) / 2);
    EXPECT_EQ(m_host.chart.DayCount(), (27 + 30) / 2);
    EXPECT_EQ(from, Date(2024, 3, 1));
    EXPECT_EQ(to, Date(2024, 5, 10));
    // The score is the midrange of 3 and 0; curves take keys in the order temperature, score.
    EXPECT_EQ(m_host.chart.Middle(12).score, 1);
    EXPECT_EQ(Curve(1)[12], 1 + 2);
    EXPECT_EQ(Curve(0)[15], 13);
    EXPECT_EQ(m_host.chart.Graph()->GetSeries(27)->GetName(), "28");
    // A curve without a peak does not count.
    EXPECT_EQ(m_host.chart.Calculate(3, TRUE, TRUE, TRUE, from, to), 15);
}

TEST_F(WndChartTest, TakesTheCyclesThereAreAndAveragesOneOverItsOwnLength)
{
    struct Case
    {
        std::vector<FixtureCycle> cycles;
        int n;
        int dayCount;
        COleDateTime from;
    };
    const Case cases[] = {
        {{{2024, 4, 20, 28}}, 3, 28, Date(2024, 4, 20)},
        {kThreeCycles, 999, 28, Date(2024, 3, 1)},
        {kThreeCycles, 1, 30, Date(2024, 4, 25)},
        {kThreeCycles, 2, 29, Date(2024, 3, 28)},
        // A single long cycle keeps its whole length.
        {{{2024, 2, 20, 95}}, 3, 95, Date(2024, 2, 20)},
    };
    int calendar = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << calendar);
        CString name;
        name.Format("Cycles%d", ++calendar);
        OpenChartCalendar(name, c.cycles);
        ASSERT_TRUE(m_host.Create());
        COleDateTime from, to;
        EXPECT_EQ(m_host.chart.Calculate(c.n, FALSE, FALSE, FALSE, from, to), c.dayCount);
        EXPECT_EQ(m_host.chart.Graph()->GetSeriesCount(), c.dayCount);
        EXPECT_EQ(from, c.from);
    }
}

TEST_F(WndChartTest, FlatTemperatureLiesAtThreeWithoutAnInvalidOperation)
{
    OpenChartCalendar("Flat", kThreeCycles);
    ASSERT_TRUE(m_host.Create());
    // Every day reads the default temperature: no span to scale by.
    std::feclearexcept(FE_ALL_EXCEPT);
    COleDateTime from, to;
    m_host.chart.Calculate(3, TRUE, FALSE, FALSE, from, to);
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
    EXPECT_EQ(Curve(0), std::vector<int>(28, 3));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ChartTemperatureLevel(36.6, 36.6, 0.0), 3);
    EXPECT_EQ(ChartTemperatureLevel(nan, 36.6, 0.5), 3);
    EXPECT_EQ(ChartTemperatureLevel(36.85, 36.6, 0.5), 8);
    EXPECT_EQ(ChartTemperatureLevel(40.0, 36.6, 0.5), 13);
}

TEST_F(WndChartTest, DaysAfterTodayTakeTheDefaultDay)
{
    // Today is day 16 of the second cycle: its days 16 on lie ahead.
    OpenChartCalendar("Ahead", {{2024, 3, 27, 28}, {2024, 4, 24, 28}});
    const COleDateTime recorded = FixtureCycle{2024, 3, 27, 28}.Day(20);
    SetTemperature(recorded, 36, 2);
    SetScore(recorded, 4);
    ASSERT_TRUE(m_host.Create());
    COleDateTime from, to;
    m_host.chart.Calculate(2, TRUE, TRUE, TRUE, from, to);

    const COleDateTime ahead = FixtureCycle{2024, 4, 24, 28}.Day(20);
    CCalendar* calendar = GetCurrentCalendar();
    const double byDefault =
        calendar->GetInt(CalendarItem::nTemper0, ahead.GetYear(), ahead.GetMonth(), ahead.GetDay()) +
        0.1 * calendar->GetInt(CalendarItem::nTemper1, ahead.GetYear(), ahead.GetMonth(), ahead.GetDay());
    EXPECT_NEAR(m_host.chart.Middle(20).temperature, (36.2 + byDefault) / 2, 1e-9);
    EXPECT_EQ(m_host.chart.Middle(20).score, 2);
    EXPECT_EQ(Curve(2)[20], 1);
}

TEST_F(WndChartTest, PositiveLHTestOfAnyCycleAndTiesKeepingTheEarliestDay)
{
    OpenChartCalendar("Peaks", kThreeCycles);
    SetLHTest(kThreeCycles[1].Day(13), 1);
    for (const FixtureCycle& cycle : kThreeCycles)
    {
        SetTemperature(cycle.Day(10), 37, 9);
        SetTemperature(cycle.Day(14), 37, 9);
    }
    ASSERT_TRUE(m_host.Create());
    COleDateTime from, to;

    EXPECT_EQ(m_host.chart.Calculate(3, FALSE, FALSE, TRUE, from, to), 28 - 13);
    std::vector<int> expected(28, 1);
    expected[13] = 5;
    EXPECT_EQ(Curve(0), expected);

    EXPECT_EQ(m_host.chart.Calculate(3, TRUE, FALSE, FALSE, from, to), 28 - 10);
    EXPECT_EQ(m_host.chart.Calculate(3, TRUE, FALSE, TRUE, from, to), 28 - (10 + 13) / 2);
}

TEST_F(WndChartTest, WithoutCurvesTheChartIsEmptyAndTheLengthIsTheDayCount)
{
    OpenChartCalendar("Empty", kThreeCycles);
    SetTemperature(kThreeCycles[0].Day(15), 37, 5);
    ASSERT_TRUE(m_host.Create());
    COleDateTime from, to;
    EXPECT_EQ(m_host.chart.Calculate(3, FALSE, FALSE, FALSE, from, to), 28);
    ASSERT_EQ(m_host.chart.Graph()->GetSeriesCount(), 28);
    for (int j = 0; j < 28; ++j)
        EXPECT_EQ(m_host.chart.Graph()->GetSeries(j)->GetPointCount(), 0);
}

TEST_F(WndChartTest, ManyCyclesWithoutDayFilesAverageTheirItemsWithoutAskingForEachDay)
{
    // Twelve cycles of 27 to 31 days, the last the one of today; a few days recorded.
    std::vector<FixtureCycle> cycles(1, FixtureCycle{2024, 4, 25, 30});
    for (int i = 1; i < 12; ++i)
    {
        COleDateTime start = cycles.front().Day(0);
        UtilDateSubDays(start, 27 + i % 5);
        cycles.insert(cycles.begin(), {start.GetYear(), start.GetMonth(), start.GetDay(), 27 + i % 5});
    }
    OpenChartCalendar("Many", cycles);
    SetTemperature(cycles[1].Day(14), 37, 2);
    SetTemperature(cycles[5].Day(14), 36, 1);
    SetScore(cycles[2].Day(12), 3);
    SetLHTest(cycles[3].Day(13), 1);
    ASSERT_TRUE(m_host.Create());
    // A file came just now: the folder's time cannot tell whether more came.
    CCalendar* calendar = GetCurrentCalendar();
    ASSERT_TRUE(SetWrittenTime(calendar->GetPath(), FileTimeFromNow(60)));

    COleDateTime from, to;
    {
        FileOpenRecorder opens;
        RegistryReadRecorder reads;
        ASSERT_TRUE(opens.Installed());
        ASSERT_TRUE(reads.Installed());
        EXPECT_EQ(m_host.chart.Calculate(999, TRUE, TRUE, TRUE, from, to), 29 - (14 + 12 + 13) / 3);
        // Only the default day, which the days without a file fall back on, is looked for.
        EXPECT_EQ(opens.Misses(), std::vector<std::string>({"default.dat"}));
        EXPECT_EQ(reads.CountOf("TemperCel"), 1);
    }
    EXPECT_EQ(from, cycles.front().Day(0));

    // The midranges of the items as read one by one, day by day.
    ASSERT_EQ(m_host.chart.DayCount(), (27 + 31) / 2);
    for (int j = 0; j < m_host.chart.DayCount(); ++j)
    {
        ChartDayRecord lowest = {1000.0, 10, 0};
        ChartDayRecord highest = {0.0, 0, 0};
        int lhTest = 0;
        for (const FixtureCycle& cycle : cycles)
        {
            const COleDateTime day = cycle.Day(j);
            auto item = [&](CalendarItem which)
            { return calendar->GetInt(which, day.GetYear(), day.GetMonth(), day.GetDay()); };
            const double temperature = item(CalendarItem::nTemper0) + item(CalendarItem::nTemper1) * 0.1;
            const int score =
                item(CalendarItem::nVagina) + item(CalendarItem::nMucus) + item(CalendarItem::nCervix);
            lowest.temperature = std::min(lowest.temperature, temperature);
            highest.temperature = std::max(highest.temperature, temperature);
            lowest.score = std::min(lowest.score, score);
            highest.score = std::max(highest.score, score);
            lhTest = lhTest != 0 ? lhTest : item(CalendarItem::nOvulTest);
        }
        EXPECT_NEAR(m_host.chart.Middle(j).temperature, (lowest.temperature + highest.temperature) * 0.5,
                    1e-9)
            << j;
        EXPECT_EQ(m_host.chart.Middle(j).score, (lowest.score + highest.score) / 2) << j;
        EXPECT_EQ(m_host.chart.Middle(j).lhTest, lhTest) << j;
    }
}

TEST_F(WndChartTest, WithoutCyclesOrWindowNothingIsMadeUp)
{
    const COleDateTime untouched = Date(2000, 1, 1);
    COleDateTime from = untouched, to = untouched;
    CWndChart unborn;
    EXPECT_EQ(unborn.Calculate(3, TRUE, TRUE, TRUE, from, to), 0);

    OpenChartCalendar("Full", kThreeCycles);
    ASSERT_TRUE(m_host.Create());
    m_host.chart.Calculate(3, TRUE, TRUE, TRUE, from, to);
    // A calendar without a cycle leaves no curves of the one before and no cycle of 50 days.
    GetCurrentCalendar()->FreeCycles();
    from = untouched;
    to = untouched;
    EXPECT_EQ(m_host.chart.Calculate(3, TRUE, TRUE, TRUE, from, to), 0);
    EXPECT_EQ(from, untouched);
    EXPECT_EQ(to, untouched);
    EXPECT_EQ(m_host.chart.Graph()->GetSeriesCount(), 0);
    EXPECT_EQ(m_host.chart.DayCount(), 0);
}
