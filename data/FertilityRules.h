// The fertility rules: the kind of every shown day of a month grid, from the current calendar's cycles.
#pragma once

#include <vector>

#include <windows.h>

#include "classlib/DateTime.h"

class CCalendar;
class CCalendarMonthCtrl;

// One cycle as the rules count it; its start at midnight.
struct FertilityCycle
{
    COleDateTime start;
    int nMens = 0;
    int nLuteal = 0;
    int nCycle = 0;
};

// The calendar's cycles up to the first that begins after last: the recorded ones, then the last one
// repeated, so that days past the recorded cycles still belong to one. FALSE when a cycle length
// below 1 (or a date past the calendar's end) would keep the walk from advancing.
BOOL CollectFertilityCycles(const CCalendar& calendar, const COleDateTime& last,
                            std::vector<FertilityCycle>& cycles);

// The day that lies the luteal phase's length before the next cycle's first day.
COleDateTime OvulationDay(const FertilityCycle& cycle);

// Sets the day flags, fractions and, with bMarks, the day marks of the grid's days first to last (its
// first and last shown day; the time of day does not count) from every cycle of the current calendar.
// Nothing without a grid window, without either date or without an open calendar, and nothing at all
// when a cycle length below 1 would keep the walk through the cycles from advancing.
void MarkCycles(CCalendarMonthCtrl* grid, const COleDateTime* first, const COleDateTime* last, BOOL bMarks);

// Marks nMens days of menstruation from first, lighter toward the last.
void MarkMenstruation(CCalendarMonthCtrl* grid, const COleDateTime& first, int nMens);
