/*
 * Edits a list of cycles in memory so that starts and lengths keep agreeing. MoveStart shifts only
 * the start of one row; SetLengths then fits the cycle before to that start and has ChainAfter
 * recompute the later starts. A move is therefore complete only once SetLengths has run for the
 * same row.
 */
#include "dialogs/CycleRows.h"

#include <math.h>

#include "util/UtilDate.h"

namespace
{
int InRangeOr(int value, int low, int high, int usual)
{
    // Falls back to the usual value instead of the nearest limit: a cycle of 95 becomes 28, not
    // 90.
    return value < low || value > high ? usual : value;
}

COleDateTime DateOnly(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}
} // namespace

int CCycleRows::DaysBetween(const COleDateTime& from, const COleDateTime& to)
{
    // Counted on dates, not on seconds: a day of 23 hours over a clock change is still a day.
    const COleDateTimeSpan span = DateOnly(to) - DateOnly(from);
    // Rounds to the nearest day; floor keeps this right for negative spans too, where a plain cast
    // would cut towards zero.
    return static_cast<int>(floor(span.GetTotalDays() + 0.5));
}

void CCycleRows::SetLengths(int row, int nCycle, int nMens, int nLuteal)
{
    if (row < 0 || row >= Count())
        return;
    CycleRecord& cycle = m_rows[static_cast<size_t>(row)];
    cycle.nCycle = InRangeOr(nCycle, kCycleLow, kCycleHigh, kCycleUsual);
    cycle.nMens = InRangeOr(nMens, kMensLow, kMensHigh, kMensUsual);
    cycle.nLuteal = InRangeOr(nLuteal, kLutealLow, kLutealHigh, kLutealUsual);
    if (row > 0)
    {
        // Stored starts that were not consecutive could give three digits, which no line holds.
        const int days = DaysBetween(m_rows[static_cast<size_t>(row) - 1].start, cycle.start);
        if (IsCycleLength(days))
            m_rows[static_cast<size_t>(row) - 1].nCycle = days;
    }
    // Must come last, as the later starts build on the nCycle just set.
    ChainAfter(row);
}

void CCycleRows::ChainAfter(int row)
{
    COleDateTime next = m_rows[static_cast<size_t>(row)].start;
    // When the date cannot be advanced, the remaining rows keep the starts they had.
    if (!UtilDateAddDays(next, m_rows[static_cast<size_t>(row)].nCycle))
        return;
    for (size_t j = static_cast<size_t>(row) + 1; j < m_rows.size(); ++j)
    {
        m_rows[j].start = next;
        if (!UtilDateAddDays(next, m_rows[j].nCycle))
            return;
    }
}

BOOL CCycleRows::MoveStart(int row, int days)
{
    if (row < 0 || row >= Count() || (days != 1 && days != -1))
        return FALSE;
    COleDateTime start = m_rows[static_cast<size_t>(row)].start;
    if (!(days > 0 ? UtilDateAddDays(start, 1) : UtilDateSubDays(start, 1)) || start < UtilDateMin ||
        start > UtilDateMax)
        return FALSE;
    // With the previous start 10 days back, one day earlier would leave 9, so the move is refused.
    if (row > 0 && !IsCycleLength(DaysBetween(m_rows[static_cast<size_t>(row) - 1].start, start)))
        return FALSE;
    m_rows[static_cast<size_t>(row)].start = start;
    return TRUE;
}

BOOL CCycleRows::CanMoveEarlier() const
{
    for (const CycleRecord& cycle : m_rows)
        if (cycle.nCycle <= kCycleLow)
            return FALSE;
    return TRUE;
}

BOOL CCycleRows::CanMoveLater() const
{
    for (const CycleRecord& cycle : m_rows)
        if (cycle.nCycle >= kCycleHigh)
            return FALSE;
    return TRUE;
}
