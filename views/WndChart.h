// The chart window of the Chart page: the last cycles of the current calendar averaged day by day into
// temperature, score and LH curves, and the luteal phase length their peaks suggest.
#pragma once

#include <memory>
#include <vector>

#include <windows.h>

#include "classlib/DateTime.h"
#include "classlib/Wnd.h"
#include "views/ChartGraph.h"

// One day of the averaged cycle.
struct ChartDayRecord
{
    // Degrees with tenths, in the calendar's unit.
    double temperature;
    // Cervical mucus + cervix position + vaginal sensation.
    int score;
    int lhTest;
};

const COLORREF ChartTemperatureColor = RGB(196, 26, 30);
const COLORREF ChartScoreColor = RGB(0, 0, 255);
const COLORREF ChartLHTestColor = RGB(90, 182, 38);

// The temperature curve's value, 3 to 13, of a day's middle temperature between the lowest and the
// lowest + span; 3 when there is no span to scale by.
int ChartTemperatureLevel(double middle, double lowest, double span);

class CWndChart : public CWnd
{
  public:
    CWndChart() = default;
    ~CWndChart() override;

    BOOL Create(CWnd* parent, UINT id, const RECT& rect);

    int ApplyLanguage();
    // The recommended luteal phase length of the last cycles; from gets the first cycle's start and
    // to today. 0, with the dates untouched and no curves left, without a window or any cycle.
    int Calculate(int cycles, BOOL temperature, BOOL score, BOOL lhTest, COleDateTime& from,
                  COleDateTime& to);
    // Draws into a band of a started printer page; returns the band's new bottom, or 0.
    int Print(CDC* dc, const RECT* band);

  protected:
    int CollectDayData(int cycles);
    int AllocArrays();
    void FreeArrays();
    // Adds one day of one cycle to the lowest and highest values and the first LH test.
    void AddDay(int j, const COleDateTime& date);

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);

    std::unique_ptr<CChartGraph> m_graph;
    COleDateTime m_firstStart;
    COleDateTime m_today;
    int m_dayCount = 0;
    std::vector<ChartDayRecord> m_lowest;
    std::vector<ChartDayRecord> m_highest;
    std::vector<ChartDayRecord> m_middle;

    DECLARE_MESSAGE_MAP()
};
