// Puts what the fertility rules give the shown days into a month grid's cells.
#pragma once

#include <windows.h>

#include "classlib/DateTime.h"

class CCalendarMonthCtrl;

// Sets the day flags, fractions and, with bMarks, the day marks of the grid's days first to last (its
// first and last shown day; the time of day does not count) from every cycle of the current calendar.
// Nothing without a grid window, without either date or without an open calendar, and nothing at all
// when a cycle length below 1 would keep the walk through the cycles from advancing.
void MarkCycles(CCalendarMonthCtrl* grid, const COleDateTime* first, const COleDateTime* last, BOOL bMarks);

// Marks nMens days of menstruation from first, lighter toward the last.
void MarkMenstruation(CCalendarMonthCtrl* grid, const COleDateTime& first, int nMens);
