// The two dates of the childbirth tool: the period apart, and both where the pickers can show them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dialogs/ChildbirthDates.h"

namespace
{
// The time is left at midnight, so the day arithmetic in the tables works on whole days.
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Only a date whose status is valid is formatted; any other status becomes the word "invalid",
// which lets the table expect a missing partner date as plain text. The formatted string is a
// temporary that lives until the returned std::string has copied it.
std::string Shown(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid ? static_cast<LPCSTR>(date.Format("%Y-%m-%d")) : "invalid";
}
} // namespace

TEST(ChildbirthDates, ADateWhosePartnerLiesBeyondThePickersMovesUntilItDoesNot)
{
    // The limits in these rows are 1753-01-01 and 9998-12-31. From 9998-04-08, 267 days reach
    // exactly the last day; from 9998-04-09 they would pass it, so the set date itself moves back
    // by one day. With 9999 days the childbirth stays on the last day and the conception falls to
    // 9971-08-16, which is 9999 days earlier.
    const struct
    {
        const char* name;
        // Tells which of the two dates `set` is and so which function is called: true for the
        // conception, false for the childbirth. The partner is then counted forwards or backwards.
        bool fromConception;
        COleDateTime set;
        int period;
        const char* conception;
        const char* childbirth;
    } cases[] = {
        {"ordinary", true, Day(2005, 1, 1), 267, "2005-01-01", "2005-09-25"},
        {"ordinary, back", false, Day(2005, 9, 25), 267, "2005-01-01", "2005-09-25"},
        {"ends on the last day", true, Day(9998, 4, 8), 267, "9998-04-08", "9998-12-31"},
        {"a day later", true, Day(9998, 4, 9), 267, "9998-04-08", "9998-12-31"},
        {"the last day, no period", true, Day(9998, 12, 31), 0, "9998-12-31", "9998-12-31"},
        {"past what the date type holds", true, Day(9990, 6, 1), 9999, "9971-08-16", "9998-12-31"},
        {"begins on the first day", false, Day(1753, 9, 25), 267, "1753-01-01", "1753-09-25"},
        {"a day earlier", false, Day(1753, 9, 24), 267, "1753-01-01", "1753-09-25"},
        {"the first day, no period", false, Day(1753, 1, 1), 0, "1753-01-01", "1753-01-01"},
        // More days than the whole range: no pair fits, the set date stays.
        {"a period beyond the range", true, Day(2005, 1, 1), 3100000, "2005-01-01", "invalid"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ChildbirthDates dates = c.fromConception ? ChildbirthDatesFromConception(c.set, c.period)
                                                       : ChildbirthDatesFromChildbirth(c.set, c.period);
        EXPECT_EQ(Shown(dates.conception), c.conception);
        EXPECT_EQ(Shown(dates.childbirth), c.childbirth);
    }
}

TEST(ChildbirthDates, TheTimeOfDayOfTheSetDateIsKeptUnlessItMoves)
{
    const ChildbirthDates now = ChildbirthDatesFromConception(COleDateTime(2024, 4, 20, 15, 30, 0), 267);
    EXPECT_EQ(now.childbirth, COleDateTime(2025, 1, 12, 15, 30, 0));
    // The limit is one of days and not of moments: 15:30 on the last day still counts as within
    // it, so neither date moves and both keep their time.
    const ChildbirthDates late = ChildbirthDatesFromConception(COleDateTime(9998, 4, 8, 15, 30, 0), 267);
    EXPECT_EQ(late.conception, COleDateTime(9998, 4, 8, 15, 30, 0))
        << "the childbirth at 15:30 of the last day";
    EXPECT_EQ(late.childbirth, COleDateTime(9998, 12, 31, 15, 30, 0));
}
