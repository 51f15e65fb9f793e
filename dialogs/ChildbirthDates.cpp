#include "dialogs/ChildbirthDates.h"

#include "util/UtilDate.h"

namespace
{
COleDateTime DaysLater(const COleDateTime& date, int days)
{
    return date + COleDateTimeSpan(days, 0, 0, 0);
}

BOOL IsWithinThePickers(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && UtilDateMin <= date && date <= UtilDateMax;
}

BOOL FitsThePickers(const ChildbirthDates& dates)
{
    return IsWithinThePickers(dates.conception) && IsWithinThePickers(dates.childbirth);
}

// A period longer than the whole range fits nowhere: the dates stay as set and the one the type
// cannot hold shows no figures.
ChildbirthDates FittingOrAsSet(const ChildbirthDates& set, const ChildbirthDates& atTheLimit)
{
    return FitsThePickers(set) || !FitsThePickers(atTheLimit) ? set : atTheLimit;
}
} // namespace

ChildbirthDates ChildbirthDatesFromConception(const COleDateTime& conception, int period)
{
    COleDateTime lastDay = UtilDateMax;
    UtilDateStripTime(lastDay);
    return FittingOrAsSet({conception, DaysLater(conception, period)},
                          {DaysLater(lastDay, -period), lastDay});
}

ChildbirthDates ChildbirthDatesFromChildbirth(const COleDateTime& childbirth, int period)
{
    return FittingOrAsSet({DaysLater(childbirth, -period), childbirth},
                          {UtilDateMin, DaysLater(UtilDateMin, period)});
}
