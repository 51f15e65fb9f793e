/*
 * Checks date arithmetic, names, formatting and picker reading by comparing results with fixed
 * values or with what Windows itself returns. Dates are built with Date and mostly compared as
 * text through Text, so an invalid status and a wrong field show up in the same comparison. Larger
 * sets of cases are tables run through a loop, and a failing case prints its own input. Names and
 * long dates depend on the user's locale, so SystemDate asks Windows for the expected string. The
 * picker tests use real date and time controls that a fixture creates and destroys.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "util/UtilDate.h"

namespace
{
// A time left out means midnight, so date-only cases fall on a whole day count.
COleDateTime Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, mi, s);
}

// Any status but valid gives the word "invalid", null included, so a table can expect a failed
// result as plain text.
std::string Text(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(),
             date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
    return text;
}

// The expected text for results that depend on the locale. A NULL format selects the layout that
// flags names, as DATE_LONGDATE does. The buffer starts zeroed, so a failed call gives an empty
// string.
std::string SystemDate(int y, int m, int d, LPCSTR format, DWORD flags = 0)
{
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    char text[256] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, format, text, sizeof text);
    return text;
}
} // namespace

TEST(UtilDate, LimitsOfThePickers)
{
    EXPECT_EQ(Text(UtilDateMin), "1753-01-01 00:00:00");
    // The upper limit lies a year below 9999-12-31, the last day COleDateTime itself can hold.
    EXPECT_EQ(Text(UtilDateMax), "9998-12-31 23:59:59");
}

TEST(UtilDate, TestClockReplacesTheRealOneUntilReset)
{
    const COleDateTime fixed = Date(2024, 2, 29, 13, 45, 10);
    // Sets a fixed clock for both UtilGetNow and UtilGetToday; NULL brings the real one back. The
    // checks in between are EXPECT, which carry on after a failure, so the reset is reached and
    // later tests don't run on the fixed time.
    UtilSetTestNow(&fixed);
    EXPECT_EQ(Text(UtilGetNow()), "2024-02-29 13:45:10");
    EXPECT_EQ(Text(UtilGetToday()), "2024-02-29 00:00:00");
    UtilSetTestNow(NULL);

    // Two readings of the system clock bracket the call, so the test needs no exact time to
    // compare with.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    const COleDateTime now = UtilGetNow();
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    const COleDateTime today = UtilGetToday();
    EXPECT_EQ(today.GetHour() + today.GetMinute() + today.GetSecond(), 0);
    // now is read before today, so a midnight between the two makes the difference negative, which
    // still passes.
    EXPECT_LE((now - today).GetTotalDays(), 1.0);
}

TEST(UtilDate, StripTimeKeepsInvalidDates)
{
    // Dates before 30 December 1899 have a negative day count whose fraction is counted by size:
    // 29 December 1899 18:00 is -1.75. Rounding down would give -2, the day before; cutting off
    // the fraction gives -1, the right day.
    COleDateTime date = Date(1850, 7, 4, 18, 30, 5);
    UtilDateStripTime(date);
    EXPECT_EQ(Text(date), "1850-07-04 00:00:00");

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    UtilDateStripTime(invalid);
    EXPECT_EQ(invalid.GetStatus(), COleDateTime::invalid);
}

TEST(UtilDate, LeapYearsAndMonthLengths)
{
    // The years 4 and 1 lie below 100, the first year COleDateTime can hold, so the rule has to
    // work on the bare number. 1900 and 2100 divide by 100 but not by 400 and are common years;
    // 2000 and 2400 divide by 400.
    struct Case
    {
        int year;
        BOOL leap;
    } cases[] = {{1900, FALSE}, {2000, TRUE}, {2004, TRUE}, {2005, FALSE},
                 {2100, FALSE}, {2400, TRUE}, {4, TRUE},    {1, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(UtilIsLeapYear(c.year), c.leap) << c.year;

    // The index counts from zero: 8 is September with 30 days. There is no year to go by, so
    // February gives 28, and an index outside 0 to 11 gives 0.
    EXPECT_EQ(UtilDaysInMonth(0), 31);
    EXPECT_EQ(UtilDaysInMonth(1), 28);
    EXPECT_EQ(UtilDaysInMonth(8), 30);
    EXPECT_EQ(UtilDaysInMonth(11), 31);
    EXPECT_EQ(UtilDaysInMonth(-1), 0);
    EXPECT_EQ(UtilDaysInMonth(12), 0);

    // Here the date supplies the year, so February has 29 days in 2004 and 1600 but 28 in 2100.
    EXPECT_EQ(UtilDaysInMonthOf(Date(2004, 2, 10)), 29);
    EXPECT_EQ(UtilDaysInMonthOf(Date(2100, 2, 10)), 28);
    EXPECT_EQ(UtilDaysInMonthOf(Date(1600, 2, 1)), 29);
    EXPECT_EQ(UtilDaysInMonthOf(Date(2005, 4, 30)), 30);
}

// FALSE comes in two forms. With n zero or negative the date keeps its value, time included; when
// the result leaves the years 100 to 9999 the date turns invalid. A successful step sets the time
// to midnight. The cases around 1899 need the fraction dropped first: 29 December 10:00 is about
// -1.42, and adding 2 gives 0.58, still 30 December, while -1 + 2 = 1 is the expected 31 December.
TEST(UtilDate, AddAndSubtractDays)
{
    struct Case
    {
        COleDateTime from;
        int n;
        bool add;
        BOOL result;
        const char* expected;
    } cases[] = {
        {Date(2006, 5, 4, 9, 30, 0), 0, true, FALSE, "2006-05-04 09:30:00"},
        {Date(2006, 5, 4, 9, 30, 0), -2, true, FALSE, "2006-05-04 09:30:00"},
        {Date(2006, 5, 4, 9, 30, 0), 0, false, FALSE, "2006-05-04 09:30:00"},
        {Date(2006, 5, 4, 9, 30, 0), 1, true, TRUE, "2006-05-05 00:00:00"},
        {Date(2004, 2, 28, 23, 59, 59), 1, true, TRUE, "2004-02-29 00:00:00"},
        {Date(1800, 2, 28), 1, true, TRUE, "1800-03-01 00:00:00"},
        // Across the zero of the day count, where the fraction of a day counts backwards.
        {Date(1899, 12, 29, 10, 0, 0), 2, true, TRUE, "1899-12-31 00:00:00"},
        {Date(1899, 12, 31, 18, 0, 0), 3, false, TRUE, "1899-12-28 00:00:00"},
        {Date(1900, 3, 1, 6, 0, 0), 1, false, TRUE, "1900-02-28 00:00:00"},
        {Date(2024, 1, 10), 3650, true, TRUE, "2034-01-07 00:00:00"},
        {Date(9999, 12, 31), 1, true, FALSE, "invalid"},
        {Date(100, 1, 1), 1, false, FALSE, "invalid"},
    };
    for (const Case& c : cases)
    {
        // The functions change their argument in place, so each case works on a copy and c.from
        // stays intact for the message.
        COleDateTime date = c.from;
        const BOOL result = c.add ? UtilDateAddDays(date, c.n) : UtilDateSubDays(date, c.n);
        EXPECT_EQ(result, c.result) << Text(c.from) << (c.add ? " + " : " - ") << c.n;
        EXPECT_EQ(Text(date), c.expected) << Text(c.from) << (c.add ? " + " : " - ") << c.n;
    }

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(UtilDateAddDays(invalid, 1));
    EXPECT_FALSE(UtilDateSubDays(invalid, 1));
}

// Unlike the day functions, these keep the time of day and return TRUE for n = 0; adding a
// negative n also returns TRUE and changes nothing. The day is cut down to the length of the
// target month: 31 December 2004 plus 14 months reaches February 2006 and becomes the 28th, and 31
// March 2005 minus 13 months reaches February 2004 and becomes the 29th. Leaving the range of
// COleDateTime gives FALSE and an invalid date.
TEST(UtilDate, AddAndSubtractMonthsClampToTheMonthEnd)
{
    struct Case
    {
        COleDateTime from;
        int n;
        bool add;
        BOOL result;
        const char* expected;
    } cases[] = {
        {Date(2004, 1, 31), 1, true, TRUE, "2004-02-29 00:00:00"},
        {Date(2005, 1, 31), 1, true, TRUE, "2005-02-28 00:00:00"},
        {Date(2004, 6, 15), 12, true, TRUE, "2005-06-15 00:00:00"},
        {Date(2004, 6, 15, 8, 9, 10), 0, true, TRUE, "2004-06-15 08:09:10"},
        {Date(2004, 6, 15), -4, true, TRUE, "2004-06-15 00:00:00"},
        {Date(2004, 11, 30, 14, 0, 0), 3, true, TRUE, "2005-02-28 14:00:00"},
        {Date(2004, 12, 31), 14, true, TRUE, "2006-02-28 00:00:00"},
        {Date(2004, 7, 31), 6, true, TRUE, "2005-01-31 00:00:00"},
        {Date(9999, 12, 1), 1, true, FALSE, "invalid"},
        {Date(2003, 3, 31), 13, false, TRUE, "2002-02-28 00:00:00"},
        {Date(2005, 3, 31), 13, false, TRUE, "2004-02-29 00:00:00"},
        {Date(2004, 1, 15, 23, 0, 0), 1, false, TRUE, "2003-12-15 23:00:00"},
        {Date(2004, 3, 31), 1, false, TRUE, "2004-02-29 00:00:00"},
        {Date(2005, 7, 31), 6, false, TRUE, "2005-01-31 00:00:00"},
        {Date(2005, 6, 30), 24, false, TRUE, "2003-06-30 00:00:00"},
        {Date(2004, 6, 15), 0, false, TRUE, "2004-06-15 00:00:00"},
        {Date(100, 1, 15), 1, false, FALSE, "invalid"},
    };
    for (const Case& c : cases)
    {
        COleDateTime date = c.from;
        const BOOL result = c.add ? UtilDateAddMonths(date, c.n) : UtilDateSubMonths(date, c.n);
        EXPECT_EQ(result, c.result) << Text(c.from) << (c.add ? " + " : " - ") << c.n;
        EXPECT_EQ(Text(date), c.expected) << Text(c.from) << (c.add ? " + " : " - ") << c.n;
    }
}

// Nothing is clamped here, unlike with months: 29 February 2003 does not exist, so the call fails
// and the date turns invalid.
TEST(UtilDate, SubtractYearsFailsOnAMissingLeapDay)
{
    COleDateTime date = Date(2004, 2, 29, 7, 0, 0);
    EXPECT_FALSE(UtilDateSubYears(date, 1));
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);

    // The failed call left the date invalid, so it is set afresh. Four years back is 2000, a leap
    // year, where the day exists.
    date = Date(2004, 2, 29, 7, 0, 0);
    EXPECT_TRUE(UtilDateSubYears(date, 4));
    EXPECT_EQ(Text(date), "2000-02-29 07:00:00");

    date = Date(2005, 6, 15, 10, 11, 12);
    EXPECT_TRUE(UtilDateSubYears(date, 2));
    EXPECT_EQ(Text(date), "2003-06-15 10:11:12");
}

// The parts are differences of the fields with borrowing. From 20 May 2000 to 15 March 2002 the
// days give 15 - 20 = -5, and May's 31 makes that 26; the borrow takes the months from -2 to -3,
// and 12 more make 9; the years drop from 2 to 1. The time of day doesn't count: 10:00 to 9:00 the
// next day is one day.
TEST(UtilDate, DifferenceInYearsMonthsAndDays)
{
    struct Case
    {
        COleDateTime from, to;
        BOOL result;
        int years, months, days;
    } cases[] = {
        {Date(2000, 5, 20), Date(2002, 3, 15), TRUE, 1, 9, 26},
        {Date(2006, 1, 1), Date(2007, 1, 1), TRUE, 1, 0, 0},
        {Date(2005, 1, 31), Date(2005, 2, 1), TRUE, 0, 0, 1},
        {Date(2004, 12, 31), Date(2005, 1, 1), TRUE, 0, 0, 1},
        {Date(2000, 3, 15), Date(2001, 3, 10), TRUE, 0, 11, 26},
        // The borrowed month is the month of "from" (January: 31 days).
        {Date(2000, 1, 10), Date(2000, 3, 5), TRUE, 0, 1, 26},
        {Date(2000, 1, 1, 10, 0, 0), Date(2000, 1, 2, 9, 0, 0), TRUE, 0, 0, 1},
        {Date(1990, 8, 8), Date(2024, 8, 8), TRUE, 34, 0, 0},
        {Date(2006, 6, 6), Date(2006, 6, 6), FALSE, 0, 0, 0},
        {Date(2007, 1, 1), Date(2006, 1, 1), FALSE, 0, 0, 0},
        {Date(1899, 12, 30), Date(2000, 1, 1), FALSE, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Starting at -1 shows that the outputs are set to 0 in the FALSE cases too: equal dates,
        // a reversed pair, and a start on 30 December 1899, whose day count is zero.
        int years = -1, months = -1, days = -1;
        EXPECT_EQ(UtilDateDiffYMD(c.from, c.to, years, months, days), c.result)
            << Text(c.from) << " " << Text(c.to);
        EXPECT_EQ(years, c.years) << Text(c.from) << " " << Text(c.to);
        EXPECT_EQ(months, c.months) << Text(c.from) << " " << Text(c.to);
        EXPECT_EQ(days, c.days) << Text(c.from) << " " << Text(c.to);
    }
}

// Weeks and days since the last anniversary of "from": the real count of days, also when the span
// crosses into or out of a leap year.
TEST(UtilDate, DifferenceInWeeksCountsRealDaysSinceTheLastAnniversary)
{
    // Whole years are left out of the result: 20 June 2005 to 10 June 2007 counts from 20 June
    // 2006, which is 355 days, or 50 weeks and 5 days. TRUE with 0 and 0 is therefore a real
    // answer, given on an anniversary and also for two times on the same day; identical or
    // reversed dates give FALSE.
    struct Case
    {
        COleDateTime from, to;
        BOOL result;
        int weeks, days;
    } cases[] = {
        {Date(2003, 12, 15), Date(2004, 1, 15), TRUE, 4, 3},
        {Date(2004, 12, 15), Date(2005, 1, 15), TRUE, 4, 3},
        {Date(2003, 3, 1), Date(2004, 2, 29), TRUE, 52, 1},
        {Date(2004, 2, 1), Date(2004, 3, 1), TRUE, 4, 1},
        {Date(2006, 1, 1), Date(2007, 1, 1), TRUE, 0, 0},
        {Date(2005, 6, 10), Date(2007, 6, 20), TRUE, 1, 3},
        {Date(2005, 6, 20), Date(2007, 6, 10), TRUE, 50, 5},
        // 29 February has its anniversary on 1 March of a common year.
        {Date(2004, 2, 29), Date(2005, 2, 28), TRUE, 52, 1},
        {Date(2004, 2, 29), Date(2005, 3, 1), TRUE, 0, 0},
        {Date(2004, 2, 29), Date(2008, 2, 29), TRUE, 0, 0},
        {Date(2006, 3, 3, 10, 0, 0), Date(2006, 3, 3, 11, 0, 0), TRUE, 0, 0},
        {Date(2006, 3, 3), Date(2006, 3, 3), FALSE, 0, 0},
        {Date(2006, 3, 4), Date(2006, 3, 3), FALSE, 0, 0},
    };
    for (const Case& c : cases)
    {
        int weeks = -1, days = -1;
        EXPECT_EQ(UtilDateDiffWeeks(c.from, c.to, weeks, days), c.result)
            << Text(c.from) << " " << Text(c.to);
        EXPECT_EQ(weeks, c.weeks) << Text(c.from) << " " << Text(c.to);
        EXPECT_EQ(days, c.days) << Text(c.from) << " " << Text(c.to);
    }
}

TEST(UtilDate, SpanToSeconds)
{
    // A missing span counts as 0 seconds, and so does an invalid one below, whatever it held
    // before.
    EXPECT_EQ(UtilSpanToSeconds(NULL), 0);
    const COleDateTimeSpan span(1, 2, 3, 4);
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784.
    EXPECT_EQ(UtilSpanToSeconds(&span), 93784);
    const COleDateTimeSpan backwards(-1, -2, 0, 0);
    EXPECT_EQ(UtilSpanToSeconds(&backwards), -93600);
    // 36500 days are 3,153,600,000 seconds, more than a signed 32-bit number holds, so the result
    // must be wider; the extra second shows that it is exact.
    const COleDateTimeSpan years(36500, 0, 0, 1);
    EXPECT_EQ(UtilSpanToSeconds(&years), 36500LL * 86400 + 1);
    COleDateTimeSpan invalid(1, 0, 0, 0);
    invalid.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ(UtilSpanToSeconds(&invalid), 0);
}

// Indexes start at 1 here, unlike in UtilDaysInMonth. The first flag chooses between month and
// weekday, the second between the full and the short name.
TEST(UtilDate, NamesOfMonthsAndWeekdaysAreTheLocalesOwn)
{
    CString text;
    // 2 January 2000 is a Sunday, 8 January a Saturday.
    EXPECT_TRUE(UtilGetMonthOrWeekdayNameByIndex(1, FALSE, FALSE, text));
    EXPECT_EQ(std::string(text), SystemDate(2000, 1, 2, "ddd"));
    EXPECT_TRUE(UtilGetMonthOrWeekdayNameByIndex(7, FALSE, TRUE, text));
    EXPECT_EQ(std::string(text), SystemDate(2000, 1, 8, "dddd"));
    EXPECT_TRUE(UtilGetMonthOrWeekdayNameByIndex(12, TRUE, TRUE, text));
    EXPECT_EQ(std::string(text), SystemDate(2000, 12, 1, "MMMM"));
    EXPECT_TRUE(UtilGetMonthOrWeekdayNameByIndex(2, TRUE, FALSE, text));
    EXPECT_EQ(std::string(text), SystemDate(2000, 2, 1, "MMM"));
    EXPECT_FALSE(text.IsEmpty());

    for (int n : {0, 13, -1})
    {
        // The text is filled first, so that finding it empty proves the failed call cleared it.
        text = "x";
        EXPECT_FALSE(UtilGetMonthOrWeekdayNameByIndex(n, TRUE, TRUE, text)) << n;
        EXPECT_TRUE(text.IsEmpty());
    }
    // 8 is a valid month but not a weekday, so the upper limit has to follow the flag.
    for (int n : {0, 8})
    {
        text = "x";
        EXPECT_FALSE(UtilGetMonthOrWeekdayNameByIndex(n, FALSE, TRUE, text)) << n;
        EXPECT_TRUE(text.IsEmpty());
    }

    EXPECT_TRUE(UtilGetMonthOrWeekdayName(Date(2006, 10, 16, 12, 0, 0), FALSE, TRUE, text));
    EXPECT_EQ(std::string(text), SystemDate(2006, 10, 16, "dddd"));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(UtilGetMonthOrWeekdayName(invalid, TRUE, TRUE, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(UtilDate, LongDateWithAndWithoutTheWeekday)
{
    CString text;
    ASSERT_TRUE(UtilFormatLongDate(Date(2006, 10, 16, 15, 0, 0), TRUE, text));
    const std::string full = SystemDate(2006, 10, 16, NULL, DATE_LONGDATE);
    EXPECT_EQ(std::string(text), full);

    ASSERT_TRUE(UtilFormatLongDate(Date(2006, 10, 16), FALSE, text));
    const std::string weekday = SystemDate(2006, 10, 16, "dddd");
    // The comma in the system's long date decides what to expect. From a text such as "Monday,
    // October 16, 2006" the weekday must go together with the space after its comma; a long date
    // without a comma comes back whole.
    const size_t comma = full.find(',');
    if (comma != std::string::npos)
    {
        EXPECT_EQ(std::string(text).find(weekday), std::string::npos) << text;
        EXPECT_NE(text[0], ' ');
        EXPECT_NE(std::string(text).find("2006"), std::string::npos);
    }
    else
        EXPECT_EQ(std::string(text), full);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    text = "x";
    EXPECT_FALSE(UtilFormatLongDate(invalid, TRUE, text));
    EXPECT_TRUE(text.IsEmpty());
}

// Gives every test its own pair of picker windows, one for dates and one in time format. They are
// created without WS_VISIBLE, and the tests reach them through their handles.
class UtilDatePickers : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The picker class has to be registered before CreateWindowExA can find it.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
        m_date = CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_POPUP, 0, 0, 200, 24, NULL, NULL, NULL, NULL);
        m_time = CreateWindowExA(0, DATETIMEPICK_CLASSA, "", WS_POPUP | DTS_TIMEFORMAT, 0, 0, 200, 24, NULL,
                                 NULL, NULL, NULL);
        ASSERT_NE(m_date, (HWND)NULL);
        ASSERT_NE(m_time, (HWND)NULL);
    }
    void TearDown() override
    {
        DestroyWindow(m_date);
        DestroyWindow(m_time);
    }
    // Fills date and time alike, so a test can put values in the fields that must be ignored.
    // ASSERT_TRUE needs a void function, and its failure returns from Set, not from the calling
    // test.
    static void Set(HWND picker, int y, int m, int d, int h, int mi, int s)
    {
        SYSTEMTIME st = {};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(m);
        st.wDay = static_cast<WORD>(d);
        st.wHour = static_cast<WORD>(h);
        st.wMinute = static_cast<WORD>(mi);
        st.wSecond = static_cast<WORD>(s);
        ASSERT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &st));
    }
    HWND m_date = NULL;
    HWND m_time = NULL;
};

TEST_F(UtilDatePickers, DateOfOnePickerAtMidnight)
{
    Set(m_date, 2010, 5, 6, 13, 14, 15);
    COleDateTime date;
    EXPECT_TRUE(UtilDateFromPicker(m_date, date));
    EXPECT_EQ(Text(date), "2010-05-06 00:00:00");

    EXPECT_FALSE(UtilDateFromPicker(NULL, date));
    // Failure sets the date to second zero of the C clock, which the constructor converts to local
    // time. Comparing with the same constructor keeps the check independent of the time zone.
    EXPECT_EQ(date, COleDateTime(static_cast<__time64_t>(0)));
}

TEST_F(UtilDatePickers, DateOfOnePickerWithTheTimeOfTheOther)
{
    // Each picker carries a part that must not reach the result: 01:02:03 in one, 1 January 2020
    // in the other. The year 1760 has a negative day count, where simply adding the fraction for
    // the time would land on another day.
    Set(m_date, 1760, 2, 29, 1, 2, 3);
    Set(m_time, 2020, 1, 1, 22, 33, 44);
    COleDateTime date;
    EXPECT_TRUE(UtilDateFromPickers(m_date, m_time, date));
    EXPECT_EQ(Text(date), "1760-02-29 22:33:44");

    EXPECT_FALSE(UtilDateFromPickers(m_date, NULL, date));
    EXPECT_EQ(date, COleDateTime(static_cast<__time64_t>(0)));
    EXPECT_FALSE(UtilDateFromPickers(NULL, m_time, date));
}
