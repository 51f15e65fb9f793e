// The sample calendar "Ilsane" that every start makes sure of: cycles from 90 days ago and a
// plausible day of observations for every day of them up to today.
#pragma once

#include <functional>

#include "classlib/DateTime.h"
#include "data/CalendarItem.h"
#include "data/FileError.h"

class CCalendar;

// 0 when a calendar of that name (in any letter case) exists, 1 when it was generated; the current
// calendar stays as it is. The calendar is listed only once it is whole: when a folder or file could
// not be written, nothing of it stays, the next call makes it anew, 0 comes back and the first of
// them is added to errors (once, however many failed), for the caller to report.
int CreateDemoCalendar(FileErrors* errors = nullptr);
// Whether a calendar of the sample's name (in any letter case) exists.
BOOL DemoCalendarExists();
// The sample's name.
extern const char kDemoCalendarName[];

// A random draw of 0 .. n - 1.
typedef std::function<int(int n)> DemoRandomFunction;
// Test seam: later generators draw from this function; an empty one returns to the C run time's.
void OverrideDemoRandom(DemoRandomFunction function);

class CDemoCalendarGenerator
{
  public:
    explicit CDemoCalendarGenerator(CCalendar& calendar);

    int CreateDemoCalendar(FileErrors* errors = nullptr);

    // The day whose items the writers below write.
    void SetCurrentDate(const COleDateTime& date) { m_current = date; }
    // The phase (1 to 11) of a day of the cycle that starts on start: 0 when the day lies before it.
    static int PhaseOfDay(const COleDateTime& start, int nMens, int nLuteal, int nCycle,
                          const COleDateTime& day);

    int GenerateDemoDay(int phase, BOOL celsius);
    int GenerateDemoTemperature(int level, BOOL celsius);
    void GenerateDemoLifestyle();
    void GenerateDemoSymptoms(int level);
    int SetDemoDayValue(CalendarItem item, int value);

  private:
    int Draw(int n) const;
    // The calendar's options and the days of its cycles up to today, in one batch; the files that could
    // not be written are added to failed.
    void WriteItems(const COleDateTime& today, BOOL celsius, FileErrors& failed);

    CCalendar& m_calendar;
    COleDateTime m_current;
};
