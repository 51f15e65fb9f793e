// The fertility rules: the kind of every day of a span, from a calendar's cycles.
#pragma once

#include <vector>

#include <windows.h>

#include "classlib/DateTime.h"
#include "data/DayFlags.h"

class CCalendar;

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

// Every recorded cycle that can be walked on its own (a length of at least one day), then the last
// record repeated up to the one that holds last, when the last record can be walked. A record that
// cannot be walked is left out and hides nothing else.
void CollectWalkableCycles(const CCalendar& calendar, const COleDateTime& last,
                           std::vector<FertilityCycle>& cycles);

// The day that lies the luteal phase's length before the next cycle's first day.
COleDateTime OvulationDay(const FertilityCycle& cycle);

// What the rules give one day.
struct DayKind
{
    COleDateTime date; // at midnight
    DWORD flags = 0;   // DayFlag bits
    DWORD marks = 0;   // DayMark bits
    DayFraction fraction = 0.0;
    // Whether a rule set the fraction; the last one set counts.
    bool hasFraction = false;
};

// The kinds of the days first to last (the time of day does not count), one a day in their order, from
// every cycle of the calendar; with bMarks also the marks, which read the days' files. FALSE and no
// days for an unopened calendar, a date that is not valid, last before first, and when a cycle length
// below 1 would keep the walk through the cycles from advancing.
BOOL ComputeDayKinds(const CCalendar& calendar, const COleDateTime& first, const COleDateTime& last,
                     BOOL bMarks, std::vector<DayKind>& days);

// The nMens days of menstruation from first, lighter toward the last; none when nMens is below 1.
std::vector<DayKind> MenstruationDays(const COleDateTime& first, int nMens);
