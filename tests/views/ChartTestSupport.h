// A chart window in a visible host over a fixture calendar with a fixed today.
#pragma once

#include <vector>

#include "classlib/DateTime.h"
#include "classlib/Wnd.h"
#include "tests/support/TestCalendar.h"
#include "views/WndChart.h"

namespace charttest
{
COleDateTime Date(int year, int month, int day);

struct FixtureCycle
{
    int year, month, day, length;
    // The date of day index j of the cycle.
    COleDateTime Day(int j) const;
};

// Makes the calendar current with exactly these cycles and no day files.
void OpenChartCalendar(LPCSTR name, const std::vector<FixtureCycle>& cycles);
void SetTemperature(const COleDateTime& date, int degrees, int tenths);
// Cervical mucus; cervix and sensation stay 0.
void SetScore(const COleDateTime& date, int mucus);
void SetLHTest(const COleDateTime& date, int value);

// Fixes today, at 10:30, and degrees Celsius for the life of the object.
class ChartClock
{
  public:
    explicit ChartClock(const COleDateTime& today);
    ~ChartClock();
    ChartClock(const ChartClock&) = delete;
    ChartClock& operator=(const ChartClock&) = delete;

  private:
    testenv::TestToday m_today;
    int m_celsius;
};

// Reaches the averaged days and the engine.
class TestChart : public CWndChart
{
  public:
    int DayCount() const { return m_dayCount; }
    const ChartDayRecord& Middle(int j) const { return m_middle.at(j); }
    const CChartGraph* Graph() const { return m_graph.get(); }
};

// The values of the curve with key in every category, in order.
std::vector<int> CurveOf(const TestChart& chart, int key);

class ChartHost : public CWnd
{
  public:
    TestChart chart;

    // A visible window with the chart filling it; TRUE when both exist.
    BOOL Create(int width = 700, int height = 450);
};
} // namespace charttest
