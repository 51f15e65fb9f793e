// The working copy of a calendar's cycles that the update dialog edits: one start moved by a day,
// the lengths of one cycle set, and every later cycle kept starting where the one before it ends.
#pragma once

#include <vector>

#include <windows.h>

#include "classlib/DateTime.h"
#include "data/CycleRecord.h"

class CCycleRows
{
  public:
    CCycleRows() = default;
    explicit CCycleRows(std::vector<CycleRecord> rows) : m_rows(std::move(rows)) {}

    const std::vector<CycleRecord>& Rows() const { return m_rows; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    const CycleRecord& At(int row) const { return m_rows[static_cast<size_t>(row)]; }

    // The lengths out of their ranges become 28, 3 and 14. The cycle before takes the days between
    // the two starts, when they lie in the range of a cycle; every later start follows.
    void SetLengths(int row, int nCycle, int nMens, int nLuteal);
    // The start one day earlier (days -1) or later (+1). FALSE and nothing changed when the cycle
    // before would leave the range of a cycle, or the date would leave the calendar.
    BOOL MoveStart(int row, int days);
    // Every cycle is longer (or shorter) than the range's end: one day more for one of them cannot
    // leave it.
    BOOL CanMoveEarlier() const;
    BOOL CanMoveLater() const;

    // Whole calendar days from one date to another, whatever their times of day.
    static int DaysBetween(const COleDateTime& from, const COleDateTime& to);
    static bool IsCycleLength(int days) { return days >= kCycleLow && days <= kCycleHigh; }

    static const int kCycleLow = 10, kCycleHigh = 90, kCycleUsual = 28;
    static const int kMensLow = 1, kMensHigh = 14, kMensUsual = 3;
    static const int kLutealLow = 10, kLutealHigh = 60, kLutealUsual = 14;

  private:
    void ChainAfter(int row);

    std::vector<CycleRecord> m_rows;
};
