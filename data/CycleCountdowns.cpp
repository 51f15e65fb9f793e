#include "data/CycleCountdowns.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilDate.h"

namespace
{

// No cycle is looked for from this day on.
const COleDateTime& WalkEnd()
{
    static const COleDateTime end(2036, 12, 31, 0, 0, 0);
    return end;
}

COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}

int DaysBetween(const COleDateTime& from, const COleDateTime& to)
{
    return static_cast<int>((to - from).GetTotalDays() + (to < from ? -0.5 : 0.5));
}

CString CountdownText(StringId id, int days)
{
    // The translator keeps to the English text's placeholders.
    CString text;
    text.Format(GetTranslator()->GetString(id), days);
    return text;
}
} // namespace

CycleCountdowns ComputeCycleCountdowns(const CCalendar& calendar, const COleDateTime& day)
{
    CycleCountdowns countdowns;
    if (calendar.GetName().IsEmpty())
        return countdowns;
    const COleDateTime today = DateOf(day);
    int misses = 0;
    for (int i = 0;; ++i)
    {
        COleDateTime start;
        int nMens = 0, nLuteal = 0, nCycle = 0;
        const BOOL recorded = calendar.GetCycle(i, start, nMens, nLuteal, nCycle);
        // Such a cycle would never move the walk on.
        if (nCycle < 1 || start.GetStatus() != COleDateTime::valid)
            return countdowns;
        start = DateOf(start);
        if (!recorded)
            UtilDateAddDays(start, nCycle * ++misses);
        if (!(start < WalkEnd()))
        {
            countdowns.result = CycleCountdowns::NoCurrentCycle;
            return countdowns;
        }
        COleDateTime end = start;
        UtilDateAddDays(end, nCycle - 1);
        if (today < start || end < today)
            continue;

        COleDateTime ovulation = start;
        UtilDateAddDays(ovulation, nCycle - nLuteal);
        int toOvulation = 0;
        if (today < ovulation)
        {
            toOvulation = DaysBetween(today, ovulation);
        }
        else
        {
            COleDateTime nextStart;
            int nextMens = 0, nextLuteal = 0, nextCycle = 0;
            calendar.GetCycle(i + 1, nextStart, nextMens, nextLuteal, nextCycle);
            toOvulation = DaysBetween(today, end) + 1 + nextCycle - nextLuteal;
            // A next cycle without length, or with a luteal phase that outlasts it, puts no ovulation
            // after this day: no countdown rather than a count into the past.
            if (nextCycle < 1 || toOvulation < 1)
                return countdowns;
        }
        countdowns.result = CycleCountdowns::Found;
        countdowns.cycleDay = DaysBetween(start, today) + 1;
        countdowns.toMenstruation = DaysBetween(today, end) + 1;
        countdowns.toOvulation = toOvulation;
        return countdowns;
    }
}

CString MenstruationCountdownText(int days)
{
    return CountdownText(TextId::MenstruationCountdown, days);
}

CString OvulationCountdownText(int days)
{
    return CountdownText(TextId::OvulationCountdown, days);
}
