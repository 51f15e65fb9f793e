#include "data/FertilityRules.h"

#include <algorithm>

#include "data/CalendarStore.h"
#include "util/UtilDate.h"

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

bool IsWalkable(const FertilityCycle& cycle)
{
    return cycle.nCycle >= 1 && IsValid(cycle.start);
}

// The days being marked, each day once; the rules may name any date, and those outside are ignored.
class DaySpan
{
  public:
    DaySpan(const COleDateTime& first, const COleDateTime& last, std::vector<DayKind>& days) : m_days(days)
    {
        m_days.clear();
        for (COleDateTime day = first; IsValid(day) && day <= last; day = AddDays(day, 1))
        {
            m_days.emplace_back();
            m_days.back().date = day;
        }
    }

    void AddFlags(const COleDateTime& date, DWORD flags)
    {
        if (DayKind* day = Find(date))
            day->flags |= flags;
    }
    void AddMarks(const COleDateTime& date, DWORD marks)
    {
        if (DayKind* day = Find(date))
            day->marks |= marks;
    }
    void SetFraction(const COleDateTime& date, DayFraction fraction)
    {
        if (DayKind* day = Find(date))
        {
            day->fraction = fraction;
            day->hasFraction = true;
        }
    }
    void Add(const DayKind& kind)
    {
        AddFlags(kind.date, kind.flags);
        AddMarks(kind.date, kind.marks);
        if (kind.hasFraction)
            SetFraction(kind.date, kind.fraction);
    }
    std::vector<DayKind>& Days() { return m_days; }

  private:
    DayKind* Find(const COleDateTime& date)
    {
        const COleDateTime day = DateOf(date);
        auto found =
            std::lower_bound(m_days.begin(), m_days.end(), day,
                             [](const DayKind& kind, const COleDateTime& d) { return kind.date < d; });
        return found != m_days.end() && !(day < found->date) ? &*found : nullptr;
    }

    std::vector<DayKind>& m_days;
};

// Cycle on the days of the cycle that holds today; with marks, what the daily form saved. Only the
// days of the span are looked at.
void MarkCycleDays(DaySpan& span, const CCalendar& calendar, const FertilityCycle& cycle,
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
            span.AddFlags(day, DayFlag::Cycle);
        if (!bMarks)
            continue;
        const int y = day.GetYear(), m = day.GetMonth(), d = day.GetDay();
        if (calendar.GetInt(CalendarItem::bEdited, y, m, d) != 0)
            span.AddMarks(day, DayMark::Edited);
        if (calendar.GetInt(CalendarItem::bInter, y, m, d) != 0)
            span.AddMarks(day, DayMark::Inter);
    }
}

// The fertile window, menstruation, the day before it and the safe days around it. A cycle counts
// whenever one of these days is in the span, however long ago it began: a long cycle's window may lie
// weeks after its start.
void MarkCycleKinds(DaySpan& span, const FertilityCycle& cycle, const COleDateTime& first,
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
        span.SetFraction(day, window.fraction);
        span.AddFlags(day, DayFlag::Ovul);
        if (bMarks && window.mark != 0)
            span.AddMarks(day, window.mark);
    }
    for (const DayKind& day : MenstruationDays(cycle.start, cycle.nMens))
        span.Add(day);
    span.AddFlags(SubDays(cycle.start, 1), DayFlag::Before);
    for (int i = 0; i < kSafeDaysBefore; ++i)
        span.AddFlags(SubDays(cycle.start, 2 + i), DayFlag::Safe);
    for (int i = 0; i < kSafeDaysAfter; ++i)
        span.AddFlags(AddDays(afterMens, i), DayFlag::Safe);
}

// A day of menstruation or of the fertile window is never shown as safe, whichever cycles overlap.
void ClearSafeOnRiskyDays(std::vector<DayKind>& days)
{
    for (DayKind& day : days)
        if (day.flags & (DayFlag::Ovul | DayFlag::Crit))
            day.flags &= ~static_cast<DWORD>(DayFlag::Safe);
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
        if (!IsWalkable(cycle))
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

void CollectWalkableCycles(const CCalendar& calendar, const COleDateTime& last,
                           std::vector<FertilityCycle>& cycles)
{
    FertilityCycle cycle;
    int k = 0;
    for (; calendar.GetCycle(k, cycle.start, cycle.nMens, cycle.nLuteal, cycle.nCycle); ++k)
    {
        if (!IsWalkable(cycle))
            continue;
        cycles.push_back(cycle);
        cycles.back().start = DateOf(cycle.start);
    }
    // Past the records GetCycle answers with the last one's values, which then repeat.
    if (k == 0 || !IsWalkable(cycle))
        return;
    const COleDateTime lastStart = DateOf(cycle.start);
    for (int repeat = 1;; ++repeat)
    {
        const COleDateTime start = AddDays(lastStart, cycle.nCycle * repeat);
        if (!IsValid(start) || last < start)
            return;
        cycles.push_back(cycle);
        cycles.back().start = start;
    }
}

COleDateTime OvulationDay(const FertilityCycle& cycle)
{
    return SubDays(AddDays(cycle.start, cycle.nCycle), cycle.nLuteal);
}

BOOL ComputeDayKinds(const CCalendar& calendar, const COleDateTime& first, const COleDateTime& last,
                     BOOL bMarks, std::vector<DayKind>& days)
{
    days.clear();
    if (!IsValid(first) || !IsValid(last) || calendar.GetName().IsEmpty())
        return FALSE;
    // The grid hands its days over at 00:00:01; the rules count whole days.
    const COleDateTime firstDay = DateOf(first);
    const COleDateTime lastDay = DateOf(last);
    std::vector<FertilityCycle> cycles;
    if (lastDay < firstDay || !CollectFertilityCycles(calendar, lastDay, cycles))
        return FALSE;

    DaySpan span(firstDay, lastDay, days);
    const COleDateTime today = UtilGetToday();
    // Each day's file is checked and read once for the whole span.
    const CCalendarBatch reading(calendar);
    for (const FertilityCycle& cycle : cycles)
    {
        MarkCycleDays(span, calendar, cycle, firstDay, lastDay, today, bMarks);
        MarkCycleKinds(span, cycle, firstDay, lastDay, bMarks);
    }
    ClearSafeOnRiskyDays(days);
    return TRUE;
}

std::vector<DayKind> MenstruationDays(const COleDateTime& first, int nMens)
{
    std::vector<DayKind> days;
    if (nMens <= 0)
        return days;
    const double step = 0.6 / nMens;
    COleDateTime day = DateOf(first);
    for (int i = 0; i < nMens; ++i, day = AddDays(day, 1))
    {
        days.emplace_back();
        days.back().date = day;
        days.back().flags = DayFlag::Crit;
        days.back().fraction = 0.01 + i * step;
        days.back().hasFraction = true;
    }
    return days;
}
