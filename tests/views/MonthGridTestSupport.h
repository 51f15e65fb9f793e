// A month grid in a visible host window that records what the grid tells it.
#pragma once

#include <functional>
#include <vector>

#include "classlib/DateTime.h"
#include "data/Settings.h"
#include "classlib/Wnd.h"
#include "util/UtilDate.h"
#include "views/CalendarMonthCtrl.h"
#include "tests/support/TestPicture.h"

namespace monthgrid
{
// Reaches the grid's state for the tests.
class TestGrid : public CCalendarMonthCtrl
{
  public:
    const MonthDayCell& Cell(int column, int row) const { return m_cells[row][column]; }
    const COleDateTime& Month() const { return m_month; }
    const COleDateTime& HoverDay() const { return m_hoverDay; }
    int MenuOpen() const { return m_menuOpen; }
    void SetMenuOpen(int open) { m_menuOpen = open; }
};

struct RangeCall
{
    UINT id;
    COleDateTime first;
    COleDateTime last;
};

class GridHost : public CWnd
{
  public:
    std::vector<RangeCall> ranges;
    std::vector<POINT> clicks;
    // Runs inside WM_APP_MONTHRANGE, as the holders mark their days there.
    std::function<void(const RangeCall&)> onRange;

    BOOL CreateHost(int width, int height)
    {
        return CreateEx(0, nullptr, "grid host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                        nullptr);
    }

  protected:
    afx_msg LRESULT OnMonthRange(WPARAM wParam, LPARAM lParam)
    {
        const MonthRangeTimes* times = reinterpret_cast<const MonthRangeTimes*>(lParam);
        RangeCall call = {static_cast<UINT>(wParam), COleDateTime(times->first), COleDateTime(times->last)};
        ranges.push_back(call);
        if (onRange)
            onRange(call);
        return 0;
    }
    afx_msg LRESULT OnDayClick(WPARAM wParam, LPARAM lParam)
    {
        clicks.push_back(POINT{static_cast<LONG>(wParam), static_cast<LONG>(lParam)});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Fixes today and the first day of the week for the life of the object.
class GridClock
{
  public:
    GridClock(const COleDateTime& now, int firstSun);
    ~GridClock();
    GridClock(const GridClock&) = delete;
    GridClock& operator=(const GridClock&) = delete;

  private:
    int m_firstSun;
};

// A window with the Month page's legend labels, which a printout reads its legend texts from.
class LegendOwner : public CWnd
{
  public:
    struct Label
    {
        int id;
        const char* text;
    };
    static const Label kLabels[10];

    BOOL CreateOwner();
};

COleDateTime Day(int year, int month, int day);
BOOL SameDay(const COleDateTime& a, const COleDateTime& b);
// The date of cell (column, row) when the first shown day is first.
COleDateTime ShownDay(const COleDateTime& first, int column, int row);
} // namespace monthgrid
