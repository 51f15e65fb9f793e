/*
 * Carries the days worked out by the fertility rules into a month grid. Both entry points obtain a
 * list of day records and pass each one to Apply, the only place here that writes to the grid.
 * Without a live grid window they return before computing anything.
 */
#include "views/MonthGridMarks.h"

#include <vector>

#include "data/DataContext.h"
#include "data/FertilityRules.h"
#include "views/CalendarMonthCtrl.h"

namespace
{
bool HasWindow(const CCalendarMonthCtrl* grid)
{
    return grid != NULL && ::IsWindow(grid->GetSafeHwnd());
}

// The grid ignores days that it does not show.
void Apply(CCalendarMonthCtrl& grid, const DayKind& day)
{
    if (day.flags != 0)
        grid.AddDayFlags(day.date, day.flags);
    if (day.marks != 0)
        grid.AddDayMarks(day.date, day.marks);
    // A day without a fraction leaves the grid's value for that date untouched.
    if (day.hasFraction)
        grid.SetDayFraction(day.date, day.fraction);
}
} // namespace

void MarkCycles(CCalendarMonthCtrl* grid, const COleDateTime* first, const COleDateTime* last, BOOL bMarks)
{
    if (!HasWindow(grid) || first == NULL || last == NULL)
        return;
    const CCalendar* calendar = GetCurrentCalendar();
    std::vector<DayKind> days;
    // A FALSE result leaves the grid unmarked, whatever days holds by then.
    if (calendar == NULL || !ComputeDayKinds(*calendar, *first, *last, bMarks, days))
        return;
    for (const DayKind& day : days)
        Apply(*grid, day);
}

void MarkMenstruation(CCalendarMonthCtrl* grid, const COleDateTime& first, int nMens)
{
    if (!HasWindow(grid))
        return;
    for (const DayKind& day : MenstruationDays(first, nMens))
        Apply(*grid, day);
}
