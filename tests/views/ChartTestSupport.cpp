/*
 * Sets up what the chart tests stand on: a calendar with known cycles and day values, a fixed
 * today and a window holding the chart. OpenChartCalendar goes first, because the setters write
 * into whatever calendar is current. A ChartClock has to live as long as its chart is used, since
 * its destructor puts the earlier temperature setting back. CurveOf then reads the values out of
 * the chart's series.
 */
#include "tests/views/ChartTestSupport.h"

#include <gtest/gtest.h>

#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "util/UtilDate.h"

namespace charttest
{
namespace
{
const UINT kChartId = 4321;

void SetDayInt(CalendarItem item, const COleDateTime& date, int value)
{
    GetCurrentCalendar()->SetInt(item, value, date.GetYear(), date.GetMonth(), date.GetDay(), FALSE);
}
} // namespace

COleDateTime Date(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleDateTime FixtureCycle::Day(int j) const
{
    COleDateTime date = Date(year, month, this->day);
    UtilDateAddDays(date, j);
    return date;
}

void OpenChartCalendar(LPCSTR name, const std::vector<FixtureCycle>& cycles)
{
    CCalendar* calendar = GetCurrentCalendar();
    ASSERT_EQ(calendar->Open(name), 1);
    CString path;
    ASSERT_TRUE(calendar->GetCycleFilePath(path));
    // Keeps the trailing backslash, so that a file name can be appended directly.
    const CString folder = path.Left(path.ReverseFind('\\') + 1);
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(folder + "*.dat", &found);
    if (search != INVALID_HANDLE_VALUE)
    {
        // FindFirstFileA has already filled in the first match, so the body runs before the next
        // one is asked for.
        do
            ::DeleteFileA(folder + found.cFileName);
        while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    for (const FixtureCycle& cycle : cycles)
    {
        const COleDateTime start = cycle.Day(0);
        ASSERT_TRUE(calendar->SetCycle(-3, &start, 4, 14, cycle.length));
    }
    ASSERT_TRUE(calendar->Load(nullptr));
    ASSERT_EQ(calendar->GetCycleCount(), static_cast<int>(cycles.size()));
}

void SetTemperature(const COleDateTime& date, int degrees, int tenths)
{
    SetDayInt(CalendarItem::nTemper0, date, degrees);
    SetDayInt(CalendarItem::nTemper1, date, tenths);
}

void SetScore(const COleDateTime& date, int mucus)
{
    SetDayInt(CalendarItem::nMucus, date, mucus);
}

void SetLHTest(const COleDateTime& date, int value)
{
    SetDayInt(CalendarItem::nOvulTest, date, value);
}

ChartClock::ChartClock(const COleDateTime& today) : m_celsius(ReadSettingInt(SettingId::TemperCel))
{
    // The initializer list read the old setting into m_celsius before it is overwritten here; the
    // destructor needs that value.
    m_today.Set(today);
    WriteSettingInt(SettingId::TemperCel, 1);
}

ChartClock::~ChartClock()
{
    WriteSettingInt(SettingId::TemperCel, m_celsius);
}

std::vector<int> CurveOf(const TestChart& chart, int key)
{
    std::vector<int> values;
    const CChartGraph* graph = chart.Graph();
    for (int i = 0; i < graph->GetSeriesCount(); ++i)
        values.push_back(graph->GetSeries(i)->GetValue(key));
    return values;
}

BOOL ChartHost::Create(int width, int height)
{
    // A second call makes no new windows and reports whether the chart of the first call exists.
    if (IsWindow())
        return chart.IsWindow();
    if (!CreateEx(0, nullptr, "chart host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr))
        return FALSE;
    return chart.Create(this, kChartId, CRect(0, 0, width, height));
}
} // namespace charttest
