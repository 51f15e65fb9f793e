// Times one refresh of a large Month grid for a calendar with 10 years of cycles and a day file for
// every day: the layout, the marking by the fertility rules with marks (two items of each shown day)
// and the painting into the off-screen bitmap, beside the floor of reading each shown day's file once.
// Build and run by hand: cmake --build build --target BenchMonthGrid
//                        tools/wine-run.sh build/BenchMonthGrid.exe
#include <stdio.h>

#include <algorithm>

#include <windows.h>

#include "app/Application.h"
#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "tools/bench/BenchSupport.h"
#include "views/CalendarMonthCtrl.h"
#include "views/MonthGridMarks.h"

namespace
{
CApplication g_app;

class CBenchHost : public CWnd
{
  public:
    CCalendarMonthCtrl* grid = nullptr;
    BOOL marking = TRUE;
    BOOL marks = TRUE;
    // The shown days of the last refresh.
    COleDateTime first;
    COleDateTime last;

  protected:
    afx_msg LRESULT OnMonthRange(WPARAM, LPARAM lParam)
    {
        const MonthRangeTimes* times = reinterpret_cast<const MonthRangeTimes*>(lParam);
        first = COleDateTime(times->first);
        last = COleDateTime(times->last);
        if (marking)
            MarkCycles(grid, &first, &last, marks);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBenchHost, CWnd)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRange)
END_MESSAGE_MAP()

// Cycles of 27 to 31 days from ten years before today up to today's, and a day file for every day.
void MakeCalendar(CCalendar& calendar)
{
    calendar.Open("Bench");
    AppendCycles(calendar, 10);
    calendar.Load(nullptr);
    const COleDateTime today = UtilGetToday();
    COleDateTime day = today;
    UtilDateSubDays(day, 10 * 365 + 2);
    for (int i = 0; day <= today; ++i, UtilDateAddDays(day, 1))
    {
        CCalendarBatch batch(calendar);
        calendar.SetInt(CalendarItem::bEdited, 1, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        calendar.SetInt(CalendarItem::bInter, i % 3 == 0, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        batch.Commit();
    }
}

} // namespace

int main()
{
    const CString folder = MakeBenchProgramFolder();

    const double setupBegin = Seconds();
    MakeCalendar(*GetCurrentCalendar());
    printf("calendar: %d cycles, day files written in %.1f s\n", GetCurrentCalendar()->GetCycleCount(),
           Seconds() - setupBegin);

    CBenchHost host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    CCalendarMonthCtrl grid;
    host.grid = &grid;
    const RECT rect = {0, 0, 800, 600};
    grid.Create(&host, 1110, &rect, nullptr, TRUE, TRUE, TRUE, TRUE, TRUE);
    grid.SetMonth(UtilGetNow());
    grid.UpdateWindow();

    // Day files written in the last two seconds are read again at every check, in case a write within
    // the same step of the file clock went unseen; a user's calendar holds settled files.
    Sleep(2100);

    const int runs = 50;
    CCalendar& calendar = *GetCurrentCalendar();
    // With nothing parsed kept: another calendar and back before each refresh.
    const double cold = Time(runs,
                             [&]
                             {
                                 calendar.Open("Other");
                                 calendar.GetInt(CalendarItem::bInter, 2000, 1, 1);
                                 calendar.Open("Bench");
                                 grid.Refresh();
                                 grid.UpdateWindow();
                             });
    double floor = 1e9;
    for (int i = 0; i < runs; ++i)
        floor = std::min(floor, ReadDayFilesOnce(calendar, host.first, host.last) * 1000.0);
    const double whole = Time(runs,
                              [&]
                              {
                                  grid.Refresh();
                                  grid.UpdateWindow();
                              });
    host.marks = FALSE;
    const double withoutMarks = Time(runs,
                                     [&]
                                     {
                                         grid.Refresh();
                                         grid.ValidateRect(nullptr);
                                     });
    host.marking = FALSE;
    const double layout = Time(runs,
                               [&]
                               {
                                   grid.Refresh();
                                   grid.ValidateRect(nullptr);
                               });
    const double paint = Time(runs,
                              [&]
                              {
                                  grid.Invalidate(FALSE);
                                  grid.UpdateWindow();
                              });
    printf("one refresh of the Month grid (layout, marking with marks, painting): %.2f ms; with no day file "
           "parsed before: %.2f ms\n",
           whole, cold);
    printf("  layout: %.2f ms, painting: %.2f ms, marking without marks: %.2f ms, day-file reads: %.2f ms\n",
           layout, paint, withoutMarks - layout, whole - withoutMarks - paint);
    printf("  floor (each shown day's file opened and read once): %.2f ms\n", floor);

    grid.DestroyWindow();
    host.DestroyWindow();
    UtilShellDelete(folder, FALSE);
    return 0;
}
