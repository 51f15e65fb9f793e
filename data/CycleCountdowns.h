// Where a day stands in its cycle: its number in the cycle and the days left to the next menstruation
// and the next ovulation, walked over the calendar's cycles; the Month page and the daily form show them.
#pragma once

#include <windows.h>

#include "classlib/DateTime.h"
#include "classlib/String.h"

class CCalendar;

struct CycleCountdowns
{
    enum Result
    {
        Found,
        NoCurrentCycle, // no cycle holds the day before the end of 2036
        NoWalk,         // no calendar, or a cycle the walk needs has a length below 1
    };
    Result result = NoWalk;
    int toMenstruation = 0;
    int toOvulation = 0;
    // The day's number in its cycle, from 1.
    int cycleDay = 0;
};

// The countdowns of the day (its time of day does not count). Past the recorded cycles the last one
// repeats.
CycleCountdowns ComputeCycleCountdowns(const CCalendar& calendar, const COleDateTime& day);

// "Before next menstruation: %d day(s)" and "Before next ovulation: %d day(s)" in the current language.
CString MenstruationCountdownText(int days);
CString OvulationCountdownText(int days);
