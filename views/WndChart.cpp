/*
 * Draws a chart of an averaged cycle from the latest cycles of the current calendar. Calculate
 * collects per-day extremes, reduces them to midpoints, scales these to the graph's axis and
 * estimates a peak day. The graph object is created with the window and holds what was last
 * calculated, so painting and printing only render it. Calculate must run again to show changed
 * calendar data, whereas a change of language needs only new captions.
 */
#include "views/WndChart.h"

#include <algorithm>

#include "classlib/App.h"
#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

namespace
{

// The printed band always starts half an inch below the top of the printable area.
const int kPrintBandTop = -720;

struct DayValues
{
    double temperature;
    int score;
    int lhTest;
};

DayValues ReadDay(const CCalendar* calendar, const COleDateTime& date)
{
    const int y = date.GetYear();
    const int m = date.GetMonth();
    const int d = date.GetDay();
    auto item = [&](CalendarItem which) { return calendar->GetInt(which, y, m, d); };
    DayValues values;
    // Two stored integers make one reading, the second counting tenths: 36 and 7 give 36.7.
    values.temperature = static_cast<UINT32>(item(CalendarItem::nTemper0)) +
                         static_cast<UINT32>(item(CalendarItem::nTemper1)) * 0.1;
    values.score = item(CalendarItem::nVagina) + item(CalendarItem::nMucus) + item(CalendarItem::nCervix);
    values.lhTest = item(CalendarItem::nOvulTest);
    return values;
}

// The earliest day of the greatest value; day 0 when no value rises above 0.
template <class Value> int PeakDay(const std::vector<ChartDayRecord>& days, Value value)
{
    double best = 0;
    int peak = 0;
    for (int j = 0; j < static_cast<int>(days.size()); ++j)
        if (value(days[j]) > best)
        {
            best = value(days[j]);
            peak = j;
        }
    return peak;
}
} // namespace

int ChartTemperatureLevel(double middle, double lowest, double span)
{
    // Checked before dividing: a flat curve must not pass a NaN on to the integer conversion.
    if (!(span > 0))
        return 3;
    // Spreads the curve over levels 3 to 13: middle 36.5, lowest 36.25 and span 0.5 give 0.5 * 10
    // + 3 = 8.
    const double level = (middle - lowest) / span * 10.0 + 3.0;
    // Written as a negation so that a NaN also ends up at level 3.
    if (!(level > 3.0))
        return 3;
    if (level >= 13.0)
        return 13;
    return static_cast<int>(level);
}

BEGIN_MESSAGE_MAP(CWndChart, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CWndChart::~CWndChart()
{
    FreeArrays();
}

BOOL CWndChart::Create(CWnd* parent, UINT id, const RECT& rect)
{
    LPCSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CWndChart::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    m_graph = std::make_unique<CChartGraph>();
    m_graph->SetLabelAngle(0);
    const CTranslator* translator = GetTranslator();
    m_graph->SetXCaption(translator->GetString(TextId::ChartXCaption));
    m_graph->SetYCaption(translator->GetString(TextId::ChartYCaption));
    // The scaled temperature levels of 3 to 13 lie inside this range.
    m_graph->SetYRange(0, 14, 1);
    m_graph->SetHeading(translator->GetString(TextId::ChartHeading));
    return 0;
}

int CWndChart::ApplyLanguage()
{
    if (!IsWindow() || !m_graph)
        return 0;
    const CTranslator* translator = GetTranslator();
    m_graph->SetXCaption(translator->GetString(TextId::ChartXCaption));
    m_graph->SetYCaption(translator->GetString(TextId::ChartYCaption));
    m_graph->SetHeading(translator->GetString(TextId::ChartHeading));
    Invalidate(TRUE);
    return 0;
}

void CWndChart::FreeArrays()
{
    m_lowest.clear();
    m_highest.clear();
    m_middle.clear();
}

int CWndChart::AllocArrays()
{
    FreeArrays();
    if (m_dayCount <= 0)
        return 0;
    // The extremes start at opposite ends, so that the first reading of a day replaces both
    // temperatures. The values in m_middle are overwritten later, except lhTest, which AddDay
    // fills directly.
    m_lowest.assign(m_dayCount, ChartDayRecord{1000.0, 10, 0});
    m_highest.assign(m_dayCount, ChartDayRecord{0.0, 0, 0});
    m_middle.assign(m_dayCount, ChartDayRecord{-1.0, 0, 0});
    return 1;
}

// j counts days from the start of a cycle and must be below m_dayCount. Called once per cycle for
// the same j, it widens that day's range.
void CWndChart::AddDay(int j, const COleDateTime& date)
{
    const DayValues day = ReadDay(GetCurrentCalendar(), date);
    m_lowest[j].temperature = std::min(m_lowest[j].temperature, day.temperature);
    m_highest[j].temperature = std::max(m_highest[j].temperature, day.temperature);
    m_lowest[j].score = std::min(m_lowest[j].score, day.score);
    m_highest[j].score = std::max(m_highest[j].score, day.score);
    // The first result other than 0 stands; later cycles do not change it.
    if (day.lhTest != 0 && m_middle[j].lhTest == 0)
        m_middle[j].lhTest = day.lhTest;
}

int CWndChart::CollectDayData(int cycles)
{
    if (!IsWindow() || cycles < 1)
        return 0;
    m_today = UtilGetToday();
    const CCalendar* calendar = GetCurrentCalendar();
    const int count = calendar->GetCycleCount();
    // Without a cycle there is nothing to average: no made-up cycle of 50 days.
    if (count == 0)
    {
        m_dayCount = 0;
        FreeArrays();
        return 0;
    }
    // With 10 cycles stored, a request for 3 reads indexes 7 to 9, and a request for 20 reads them
    // all.
    const int first = std::max(count - cycles, 0);
    // The first cycle sets both ends, so that a cycle longer or shorter than usual keeps its length.
    int longest = 0;
    int shortest = 0;
    std::vector<COleDateTime> starts;
    for (int i = first; i < count; ++i)
    {
        COleDateTime start;
        int nMens, nLuteal, nCycle;
        calendar->GetCycle(i, start, nMens, nLuteal, nCycle);
        longest = i == first ? nCycle : std::max(longest, nCycle);
        shortest = i == first ? nCycle : std::min(shortest, nCycle);
        starts.push_back(start);
    }
    m_firstStart = starts.front();
    UtilDateStripTime(m_firstStart);
    // The midpoint of the extremes, not the mean of all lengths: cycles of 26, 27 and 34 days give
    // 30.
    m_dayCount = (shortest + longest) / 2;
    if (!AllocArrays())
        return 0;
    // Each day file is checked and read once, though a short cycle lends its last days to the next.
    const CCalendarBatch reading(*calendar);
    // date is a copy, so stripping the time and moving it on leave starts unchanged. Every cycle
    // is read for m_dayCount days, whatever its own length.
    for (COleDateTime date : starts)
    {
        UtilDateStripTime(date);
        for (int j = 0; j < m_dayCount; ++j, UtilDateAddDays(date, 1))
            AddDay(j, date);
    }
    for (int j = 0; j < m_dayCount; ++j)
    {
        // Only the two extremes count: 36.2, 36.4 and 37.0 give 36.6. The score is halved as an
        // integer, so 3 and 6 give 4.
        m_middle[j].temperature = (m_lowest[j].temperature + m_highest[j].temperature) * 0.5;
        m_middle[j].score = (m_lowest[j].score + m_highest[j].score) / 2;
    }
    return 1;
}

// Gives 0 when there is nothing to show, and from and to are then left untouched. Otherwise the
// result is the number of days from the estimated peak to the end of the averaged cycle, at least
// 1.
int CWndChart::Calculate(int cycles, BOOL temperature, BOOL score, BOOL lhTest, COleDateTime& from,
                         COleDateTime& to)
{
    if (!IsWindow() || !m_graph)
        return 0;
    if (!CollectDayData(cycles))
    {
        // Removes the previous curves, which would otherwise stay on screen as if they were
        // current.
        m_graph->Clear();
        Invalidate(TRUE);
        return 0;
    }
    from = m_firstStart;
    to = m_today;

    // Starting values beyond the expected readings. Without the temperature curve they stay as
    // they are, and the span made from them is not used.
    double lowest = 200.0;
    double highest = 0.0;
    if (temperature)
        for (const ChartDayRecord& day : m_middle)
        {
            lowest = std::min(lowest, day.temperature);
            highest = std::max(highest, day.temperature);
        }
    const double span = highest - lowest;

    m_graph->Clear();
    for (int j = 0; j < m_dayCount; ++j)
    {
        CChartSeries* series = new CChartSeries;
        CString name;
        name.Format("%d", j + 1);
        series->SetName(name);
        // Only selected curves take a key, so the keys have no gaps. The legends below must be
        // added in the same order to match their curves.
        int key = 0;
        if (temperature)
            series->AddPoint(key++, ChartTemperatureLevel(m_middle[j].temperature, lowest, span));
        // Scores and test results are shifted onto the shared axis: a score of 0 is drawn at 2,
        // and a test value of 1 at 5.
        if (score)
            series->AddPoint(key++, m_middle[j].score + 2);
        if (lhTest)
            series->AddPoint(key++, m_middle[j].lhTest * 4 + 1);
        m_graph->AddSeries(series);
    }
    int key = 0;
    if (temperature)
        m_graph->AddLegend(key++, ChartTemperatureColor);
    if (score)
        m_graph->AddLegend(key++, ChartScoreColor);
    if (lhTest)
        m_graph->AddLegend(key++, ChartLHTestColor);

    // Day 0 stands for no peak and is left out of the average. Peaks on days 14 and 12 with no
    // third one give 13, and a cycle of 28 days then returns 15.
    const int peaks[] = {
        temperature ? PeakDay(m_middle, [](const ChartDayRecord& d) { return d.temperature; }) : 0,
        score ? PeakDay(m_middle, [](const ChartDayRecord& d) { return double(d.score); }) : 0,
        lhTest ? PeakDay(m_middle, [](const ChartDayRecord& d) { return double(d.lhTest); }) : 0};
    int sum = 0;
    int counted = 0;
    for (int peak : peaks)
        if (peak > 0)
        {
            sum += peak;
            ++counted;
        }
    const int ovulation = counted > 0 && sum > 0 ? sum / counted : 0;
    Invalidate(TRUE);
    return std::max(m_dayCount - ovulation, 1);
}

int CWndChart::Print(CDC* dc, const RECT* band)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr || !m_graph || !IsWindow() || band == nullptr)
        return 0;
    // Hands over the edges as top, bottom, left, right, which is not the order of a RECT.
    m_graph->SetPrintBand(band->top, band->bottom, band->left, band->right, kPrintBandTop);
    return m_graph->Print(dc, 0);
}

void CWndChart::OnPaint()
{
    // Created before the early return, because it validates the update region; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty() || !m_graph)
        return;
    CUtilMemDC buffer;
    // The graph is drawn off screen and copied in one step, which avoids flicker.
    if (CDC* memory = buffer.Begin(&dc, &client))
    {
        m_graph->Draw(memory, client.Width(), client.Height());
        buffer.Blit();
    }
}

void CWndChart::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // No background erase is requested, since OnPaint covers the client area from its buffer.
    Invalidate(FALSE);
}
