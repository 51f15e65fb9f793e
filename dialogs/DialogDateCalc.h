// The Date/Time Calculator: the signed difference between two moments, as one combined result and
// as totals in each unit.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "util/UtilDialog.h"

// The figures the calculator shows, each already carrying the sign of the difference.
struct DateDifference
{
    // Combined: years, months and days of the calendar, weeks with the days left over, and the part
    // of the span below a day.
    int years = 0, months = 0, days = 0, weeks = 0, weekDays = 0;
    int hours = 0, minutes = 0, seconds = 0;
    // Totals in each unit.
    int totalYears = 0, totalMonths = 0, totalWeeks = 0, totalDays = 0;
    LONGLONG totalHours = 0, totalMinutes = 0, totalSeconds = 0;
};

// The difference from "from" to "to", negative when "to" is earlier. The calendar figures count
// whole days only: when the time of day of the later moment is earlier than that of the other, its
// day is not yet complete and does not count (12:00 one day to 06:00 the next is 0 days 18 hours).
DateDifference ComputeDateDifference(const COleDateTime& from, const COleDateTime& to);

class CDialogDateCalc : public CUtilDialog
{
  public:
    explicit CDialogDateCalc(CWnd* parent = nullptr);

    // Every result from the four pickers; "*" in each when a moment lies outside the pickers' range.
    void Recalculate();
    // Every one of the 15 results shows "*".
    void ClearResults();
    // The decimal number into the edit; nothing when the edit has no window.
    static void SetIntText(CWnd* edit, int value);
    static void SetInt64Text(CWnd* edit, LONGLONG value);

  protected:
    BOOL OnInitDialog() override;

    afx_msg void OnDateTimeChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    void ShowResults(const DateDifference& difference);
    void SetResult(UINT id, int value);
    void SetResult64(UINT id, LONGLONG value);

    CDateTimeCtrl m_fromDate;
    CDateTimeCtrl m_fromTime;
    CDateTimeCtrl m_toDate;
    CDateTimeCtrl m_toTime;
};
