#include "data/FertilityRules.h"

#include "app/AppAccess.h"
#include "data/CalendarStore.h"
#include "data/DayFlags.h"
#include "util/UtilDate.h"
#include "views/CalendarMonthCtrl.h"

#include <vector>

namespace
{
// The fertile window around the ovulation day: offset from it, fraction and mark.
struct WindowDay
{
    int offset;
    double fraction;
    DWORD mark;
};

const WindowDay kFertileWindow[] = {
    {1, 0.5, 0},
    {0, 0.0, DayMark::Boy},
    {-1, 0.2, DayMark::Boy},
    {-2, 0.38, DayMark::Girl},
    {-3, 0.5, DayMark::Girl},
};

const int kSafeDaysBefore = 4; // before the day before menstruation
const int kSafeDaysAfter = 5;  // from the day after menstruation

// Whole days; 0 or a negative number of days leaves the date as it is.
COleDateTime AddDays(COleDateTime date, int n)
{
    UtilDateAddDays(date, n);
    return date;
}

COleDateTime SubDays(COleDateTime date, int n)
{
    UtilDateSubDays(date, n);
    return date;
}

COleDateTime Shift(const COleDateTime& date, int n)
{
    return n < 0 ? SubDays(date, -n) : AddDays(date, n);
}

COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}

COleDateTime Earlier(const COleDateTime& a, const COleDateTime& b)
{
    return a < b ? a : b;
}

COleDateTime Later(const COleDateTime& a, const COleDateTime& b)
{
    return a < b ? b : a;
}

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// Cycle on the days of the cycle that holds today; with marks, what the daily form saved. Only the shown
// days are looked at.
void MarkCycleDays(CCalendarMonthCtrl& grid, CCalendar& calendar, const FertilityCycle& cycle,
                   const COleDateTime& first, const COleDateTime& last, const COleDateTime& today,
                   BOOL bMarks)
{
    const COleDateTime end = AddDays(cycle.start, cycle.nCycle - 1);
    const bool holdsToday = cycle.start <= today && today <= end;
    if (!holdsToday && !bMarks)
        return;
    const COleDateTime to = Earlier(end, last);
    for (COleDateTime day = Later(cycle.start, first); day <= to; day = AddDays(day, 1))
    {
        if (holdsToday)
            grid.AddDayFlags(day, DayFlag::Cycle);
        if (!bMarks)
            continue;
        const int y = day.GetYear(), m = day.GetMonth(), d = day.GetDay();
        if (calendar.GetInt(CalendarItem::bEdited, y, m, d) != 0)
            grid.AddDayMarks(day, DayMark::Edited);
        if (calendar.GetInt(CalendarItem::bInter, y, m, d) != 0)
            grid.AddDayMarks(day, DayMark::Inter);
    }
}

// The fertile window, menstruation, the day before it and the safe days around it. A cycle counts
// whenever one of these days is shown, however long ago it began: a long cycle's window may lie
// weeks after its start.
void MarkCycleKinds(CCalendarMonthCtrl& grid, const FertilityCycle& cycle, const COleDateTime& first,
                    const COleDateTime& last, BOOL bMarks)
{
    const COleDateTime ovulation = OvulationDay(cycle);
    const COleDateTime afterMens = AddDays(cycle.start, cycle.nMens);
    const COleDateTime from = Earlier(SubDays(ovulation, 3), SubDays(cycle.start, 1 + kSafeDaysBefore));
    const COleDateTime to = Later(AddDays(ovulation, 1), AddDays(afterMens, kSafeDaysAfter - 1));
    if (to < first || last < from)
        return;

    for (const WindowDay& window : kFertileWindow)
    {
        const COleDateTime day = Shift(ovulation, window.offset);
        grid.SetDayFraction(day, window.fraction);
        grid.AddDayFlags(day, DayFlag::Ovul);
        if (bMarks && window.mark != 0)
            grid.AddDayMarks(day, window.mark);
    }
    MarkMenstruation(&grid, cycle.start, cycle.nMens);
    grid.AddDayFlags(SubDays(cycle.start, 1), DayFlag::Before);
    for (int i = 0; i < kSafeDaysBefore; ++i)
        grid.AddDayFlags(SubDays(cycle.start, 2 + i), DayFlag::Safe);
    for (int i = 0; i < kSafeDaysAfter; ++i)
        grid.AddDayFlags(AddDays(afterMens, i), DayFlag::Safe);
}

// A day of menstruation or of the fertile window is never shown as safe, whichever cycles overlap.
void ClearSafeOnRiskyDays(CCalendarMonthCtrl& grid)
{
    COleDateTime day, last;
    grid.GetFirstDate(day);
    grid.GetLastDate(last);
    for (day = DateOf(day); day <= last; day = AddDays(day, 1))
    {
        if (grid.GetDayFlags(day) & (DayFlag::Ovul | DayFlag::Crit))
            grid.RemoveDayFlags(day, DayFlag::Safe);
    }
}

bool HasWindow(const CCalendarMonthCtrl* grid)
{
    return grid != NULL && ::IsWindow(grid->GetSafeHwnd());
}
} // namespace

BOOL CollectFertilityCycles(const CCalendar& calendar, const COleDateTime& last,
                            std::vector<FertilityCycle>& cycles)
{
    COleDateTime start; // the zero date, before any shown day
    int repeat = 1;
    for (int k = 0; start <= last; ++k)
    {
        FertilityCycle cycle;
        const BOOL recorded = calendar.GetCycle(k, cycle.start, cycle.nMens, cycle.nLuteal, cycle.nCycle);
        if (cycle.nCycle < 1 || !IsValid(cycle.start))
            return FALSE;
        cycle.start = DateOf(cycle.start);
        if (!recorded)
            cycle.start = AddDays(cycle.start, cycle.nCycle * repeat++);
        if (!IsValid(cycle.start))
            return FALSE;
        cycles.push_back(cycle);
        start = cycle.start;
    }
    return TRUE;
}

COleDateTime OvulationDay(const FertilityCycle& cycle)
{
    return SubDays(AddDays(cycle.start, cycle.nCycle), cycle.nLuteal);
}

void MarkCycles(CCalendarMonthCtrl* grid, const COleDateTime* first, const COleDateTime* last, BOOL bMarks)
{
    if (!HasWindow(grid) || first == NULL || last == NULL || !IsValid(*first) || !IsValid(*last))
        return;
    CCalendar* calendar = GetCurrentCalendar();
    if (calendar == NULL || calendar->GetName().IsEmpty())
        return;

    // The grid hands its days over at 00:00:01; the rules count whole days.
    const COleDateTime firstDay = DateOf(*first);
    const COleDateTime lastDay = DateOf(*last);
    std::vector<FertilityCycle> cycles;
    if (!CollectFertilityCycles(*calendar, lastDay, cycles))
        return;

    const COleDateTime today = UtilGetToday();
    // Each shown day's file is checked and read once for the whole marking.
    const CCalendarBatch reading(*calendar);
    for (const FertilityCycle& cycle : cycles)
    {
        MarkCycleDays(*grid, *calendar, cycle, firstDay, lastDay, today, bMarks);
        MarkCycleKinds(*grid, cycle, firstDay, lastDay, bMarks);
    }
    ClearSafeOnRiskyDays(*grid);
}

void MarkMenstruation(CCalendarMonthCtrl* grid, const COleDateTime& first, int nMens)
{
    if (!HasWindow(grid) || nMens <= 0)
        return;
    const double step = 0.6 / nMens;
    COleDateTime day = DateOf(first);
    for (int i = 0; i < nMens; ++i, day = AddDays(day, 1))
    {
        grid->AddDayFlags(day, DayFlag::Crit);
        grid->SetDayFraction(day, 0.01 + i * step);
    }
}
