/*
 * Checks dates and spans stored as a double, with whole days counted from 1899-12-30 and the time
 * of day as the fraction. Many tests are tables of cases: a value is built, rendered by Describe
 * into one text that includes the status, and compared with a fixed text or with the system's own
 * conversion. The recurring difficulty is dates before day zero, where the fraction still runs
 * forward, so raw numbers neither order nor subtract like moments. Tests that depend on the C run
 * time's zone first clear TZ, so that it agrees with the system's zone.
 */
#include "classlib/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const LCID kEnglishUS = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
const double kSecond = 1.0 / 86400;

struct Moment
{
    int year, month, day, hour, minute, second;
};

// Puts the parts and the status into one text, so a mismatch shows the whole value at once. Status
// 0 means valid.
std::string Describe(const COleDateTime& date)
{
    char text[64];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d status %d", date.GetYear(), date.GetMonth(),
             date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond(), date.GetStatus());
    return text;
}

// Writes status 0 whatever the parts are, so comparing with it also asserts that the date is
// valid.
std::string Describe(const Moment& m)
{
    char text[64];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d status 0", m.year, m.month, m.day, m.hour,
             m.minute, m.second);
    return text;
}

// What the system's own OLE conversion makes of a DATE, as a reference.
std::string OleText(DATE dt, DWORD flags, LCID lcid)
{
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(dt, lcid, flags, &text)))
        return "<failed>";
    char ansi[256] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    SysFreeString(text);
    return ansi;
}

// The local date and time of a C time value, through the system's time zone
// rules rather than the C run time.
Moment LocalMomentOf(__time64_t time)
{
    // File times count 100-nanosecond steps from 1601, so seconds are multiplied by 10,000,000 and
    // the distance to 1970 is added; time 0 becomes 116444736000000000.
    ULONGLONG ticks = static_cast<ULONGLONG>(time) * 10000000ULL + 116444736000000000ULL;
    FILETIME utcFile = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc, local;
    FileTimeToSystemTime(&utcFile, &utc);
    // A null zone means the system's current zone, including its daylight saving rules.
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}
} // namespace

TEST(COleDateTimeTest, DefaultIsTheValidZeroDate)
{
    COleDateTime date;
    EXPECT_EQ(COleDateTime::valid, date.GetStatus());
    EXPECT_EQ(0.0, date.m_dt);
    EXPECT_EQ("1899-12-30 00:00:00 status 0", Describe(date));
    // Days of the week run from 1 for Sunday to 7 for Saturday, and 1899-12-30 was a Saturday.
    EXPECT_EQ(7, date.GetDayOfWeek());
}

TEST(COleDateTimeTest, PartsAndDayNumbersAcrossTheRange)
{
    struct Case
    {
        Moment moment;
        double dt;
        int dayOfWeek, dayOfYear;
    };
    // The fraction counts forward from midnight even when the number is negative: 1899-12-29 06:00
    // is day -1 and a quarter, written -1.25. Numbers 60 and 61 are 28 February and 1 March 1900,
    // which was no leap year, while 2000 has its 29 February at 36585. The first and last rows
    // mark the ends of the range, years 100 and 9999.
    const Case cases[] = {
        {{100, 1, 1, 0, 0, 0}, -657434.0, 6, 1},
        {{100, 1, 1, 12, 0, 0}, -657434.5, 6, 1},
        {{1600, 5, 6, 18, 0, 0}, -109445.75, 7, 127},
        {{1753, 1, 1, 0, 0, 0}, -53688.0, 2, 1},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6, 363},
        {{1899, 12, 30, 12, 0, 0}, 0.5, 7, 364},
        {{1900, 1, 1, 0, 0, 0}, 2.0, 2, 1},
        {{1900, 2, 28, 0, 0, 0}, 60.0, 4, 59},
        {{1900, 3, 1, 0, 0, 0}, 61.0, 5, 60},
        {{2000, 2, 29, 0, 0, 0}, 36585.0, 3, 60},
        {{2000, 3, 1, 6, 0, 0}, 36586.25, 4, 61},
        {{2100, 3, 1, 0, 0, 0}, 73110.0, 2, 60},
        {{2000, 12, 31, 0, 0, 0}, 36891.0, 1, 366},
        {{9999, 12, 31, 0, 0, 0}, 2958465.0, 6, 365},
        {{9999, 12, 31, 23, 59, 59}, 2958465.0 + 86399 * kSecond, 6, 365},
    };
    for (const Case& c : cases)
    {
        const Moment& m = c.moment;
        SCOPED_TRACE(Describe(m));
        COleDateTime fromParts(m.year, m.month, m.day, m.hour, m.minute, m.second);
        EXPECT_DOUBLE_EQ(c.dt, fromParts.m_dt);
        COleDateTime fromDate(c.dt);
        EXPECT_EQ(Describe(m), Describe(fromDate));
        EXPECT_EQ(c.dayOfWeek, fromDate.GetDayOfWeek());
        EXPECT_EQ(c.dayOfYear, fromDate.GetDayOfYear());

        SYSTEMTIME st = {};
        st.wYear = m.year, st.wMonth = m.month, st.wDay = m.day;
        st.wHour = m.hour, st.wMinute = m.minute, st.wSecond = m.second;
        double reference = 0;
        // The system's conversion serves as a second opinion; 1e-9 days is less than a tenth of a
        // millisecond.
        ASSERT_TRUE(SystemTimeToVariantTime(&st, &reference));
        EXPECT_NEAR(reference, fromParts.m_dt, 1e-9);
    }
}

TEST(COleDateTimeTest, ImpossiblePartsMakeTheDateInvalid)
{
    // Each row breaks one limit: a day the month lacks, a year just outside 100 to 9999, or a
    // month, day, hour, minute or second one step out of range.
    const Moment cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2004, 4, 31, 0, 0, 0},
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2004, 0, 1, 0, 0, 0},  {2004, 13, 1, 0, 0, 0},
        {2004, 1, 0, 0, 0, 0},  {2004, 1, 1, 24, 0, 0}, {2004, 1, 1, 0, 60, 0}, {2004, 1, 1, 0, 0, 60},
        {2004, 1, 1, -1, 0, 0},
    };
    for (const Moment& m : cases)
    {
        SCOPED_TRACE(Describe(m));
        // Starts from a valid date, so the checks also show that a failed call leaves none of the
        // old parts readable.
        COleDateTime date(2004, 2, 29, 10, 0, 0);
        EXPECT_EQ(1, date.SetDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second));
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        EXPECT_EQ(-1, date.GetYear());
        EXPECT_EQ(-1, date.GetDayOfWeek());
        EXPECT_TRUE(date.Format().IsEmpty());
        EXPECT_TRUE(date.Format("%Y").IsEmpty());
        SYSTEMTIME st;
        EXPECT_FALSE(date.GetAsSystemTime(st));
    }

    COleDateTime date;
    EXPECT_EQ(0, date.SetDate(2000, 2, 29));
    EXPECT_EQ(1, date.SetDate(2001, 2, 29));
    // Setting just a time succeeds on an invalid date and puts the day back to 1899-12-30.
    EXPECT_EQ(0, date.SetTime(23, 59, 59));
    EXPECT_EQ("1899-12-30 23:59:59 status 0", Describe(date));
    EXPECT_EQ(1, date.SetTime(12, 61, 0));

    // The first two lie one day outside the range. The huge values do not fit an integer day
    // count, and NaN makes every less-than or greater-than test false, so a range check has to be
    // written to reject it.
    for (double dt : {-657435.0, 2958466.0, 1e300, -1e300, std::nan("")})
        EXPECT_EQ(COleDateTime::invalid, COleDateTime(dt).GetStatus()) << dt;
}

TEST(COleDateTimeTest, SplittingRoundsToTheNearestSecond)
{
    struct Case
    {
        double dt;
        const char* expected;
    };
    // Half a second is the turning point, and rounding may carry into the next day or even year:
    // 0.4 seconds before 2000-01-01 becomes that midnight. In the row -1.0 - (1 - 0.3 * kSecond)
    // the day is -1 and the time 23:59:59.7, so the result is midnight of 1899-12-30.
    const Case cases[] = {
        {0.5 + 0.49 * kSecond, "1899-12-30 12:00:00 status 0"},
        {0.5 + 0.51 * kSecond, "1899-12-30 12:00:01 status 0"},
        {36526.0 - 0.4 * kSecond, "2000-01-01 00:00:00 status 0"},
        {36526.0 - 0.6 * kSecond, "1999-12-31 23:59:59 status 0"},
        // Before 1899-12-30 the fraction still counts forward from the day.
        {-1.0 - 0.3 * kSecond, "1899-12-29 00:00:00 status 0"},
        {-1.0 - (1 - 0.3 * kSecond), "1899-12-30 00:00:00 status 0"},
        {-2.0 - (1 - 0.7 * kSecond), "1899-12-28 23:59:59 status 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Describe(COleDateTime(c.dt))) << c.dt;
}

TEST(COleDateTimeTest, ComparisonsOrderMomentsNotRawNumbers)
{
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);  // -1.25
    const COleDateTime evening(1899, 12, 29, 18, 0, 0); // -1.75
    const COleDateTime dayBefore(1899, 12, 28, 23, 0, 0);
    const COleDateTime zeroDay(1899, 12, 30, 1, 0, 0);
    // Confirms the trap: the later moment has the smaller number, -1.75 against -1.25, so
    // comparing the raw numbers would give the wrong order.
    ASSERT_LT(evening.m_dt, morning.m_dt);
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(dayBefore < morning);
    EXPECT_TRUE(evening < zeroDay);
    EXPECT_TRUE(morning <= morning);
    EXPECT_TRUE(evening >= morning);
    EXPECT_FALSE(evening <= morning);
    EXPECT_TRUE(morning != evening);

    // Both numbers name 1899-12-30 12:00.
    EXPECT_TRUE(COleDateTime(-0.5) == COleDateTime(0.5));

    COleDateTime invalid(2001, 2, 29, 0, 0, 0);
    COleDateTime zero;
    EXPECT_FALSE(invalid == zero); // same number, other status
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_TRUE(null != zero);
}

TEST(COleDateTimeTest, ArithmeticWithSpans)
{
    struct Case
    {
        COleDateTime start;
        COleDateTimeSpan span;
        const char* expected;
    };
    // The first row crosses day zero. 1899-12-29 18:00 is stored as -1.75 but lies a quarter day
    // before zero, so adding half a day gives 0.25, or 06:00 on the 30th; adding to the raw number
    // would give -1.25, which is 06:00 on the 29th. Further rows cover month ends in leap and
    // common years and the lower end of the range.
    const Case cases[] = {
        {COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTimeSpan(0, 12, 0, 0), "1899-12-30 06:00:00 status 0"},
        {COleDateTime(1899, 12, 30, 6, 0, 0), COleDateTimeSpan(0, -12, 0, 0), "1899-12-29 18:00:00 status 0"},
        {COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTimeSpan(-1, 0, 0, 0), "1899-12-28 06:00:00 status 0"},
        {COleDateTime(1900, 2, 28, 0, 0, 0), COleDateTimeSpan(1, 0, 0, 0), "1900-03-01 00:00:00 status 0"},
        {COleDateTime(2000, 2, 28, 0, 0, 0), COleDateTimeSpan(1, 0, 0, 0), "2000-02-29 00:00:00 status 0"},
        {COleDateTime(2100, 2, 28, 23, 0, 0), COleDateTimeSpan(0, 1, 0, 0), "2100-03-01 00:00:00 status 0"},
        {COleDateTime(100, 1, 1, 0, 0, 1), COleDateTimeSpan(0, 0, 0, -1), "0100-01-01 00:00:00 status 0"},
        {COleDateTime(1000, 1, 1, 0, 0, 0), COleDateTimeSpan(3000000.0), "9213-09-21 00:00:00 status 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.start));
        EXPECT_EQ(c.expected, Describe(c.start + c.span));
        COleDateTime moved(c.start);
        moved += c.span;
        EXPECT_EQ(c.expected, Describe(moved));
        moved -= c.span;
        EXPECT_TRUE(moved == c.start) << Describe(moved);
        EXPECT_NEAR(c.span.m_span, (c.start + c.span - c.start).m_span, 1e-6);
    }

    // Leaving the range, by half a day above or a second below, makes the result invalid.
    EXPECT_EQ(COleDateTime::invalid,
              (COleDateTime(9999, 12, 31, 12, 0, 0) + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTime::invalid,
              (COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus());

    COleDateTimeSpan between = COleDateTime(2000, 3, 1, 0, 0, 0) - COleDateTime(2000, 2, 1, 0, 0, 0);
    EXPECT_EQ(29, between.GetDays());
    // The raw numbers 0.25 and -1.75 differ by 2, but the moments are 12 hours apart.
    between = COleDateTime(1899, 12, 30, 6, 0, 0) - COleDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(0.5, between.GetTotalDays());
    between = COleDateTime(1899, 12, 28, 0, 0, 0) - COleDateTime(1899, 12, 29, 12, 0, 0);
    EXPECT_DOUBLE_EQ(-1.5, between.GetTotalDays());
}

TEST(COleDateTimeTest, StatusCarriesThroughArithmetic)
{
    COleDateTime invalid(2001, 2, 29, 0, 0, 0), null, valid(2001, 1, 1, 0, 0, 0);
    null.SetStatus(COleDateTime::null);
    COleDateTimeSpan day(1.0), invalidSpan(1.0);
    invalidSpan.SetStatus(COleDateTimeSpan::invalid);

    EXPECT_EQ(COleDateTime::invalid, (invalid + day).GetStatus());
    EXPECT_EQ(COleDateTime::null, (null + day).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (valid + invalidSpan).GetStatus());
    // The difference of two dates is a span, and it takes over the status of the operand that is
    // not valid, whichever side that is on.
    EXPECT_EQ(COleDateTimeSpan::invalid, (valid - invalid).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::null, (null - valid).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (day + invalidSpan).GetStatus());
}

TEST(COleDateTimeSpanTest, PartsRoundToSecondsAndKeepTheSign)
{
    struct Case
    {
        COleDateTimeSpan span;
        LONG days, hours, minutes, seconds;
        double totalHours;
    };
    // The parts share the sign of the span: -1.5 days is -1 day and -12 hours. Excess is carried,
    // so 25 hours, 61 minutes and 61 seconds make 1 day, 2 hours, 2 minutes and 1 second. A span
    // 1e-9 days short of a day counts as a full day, in the totals as well: unrounded, the total
    // would miss 24 hours by 2.4e-8, more than the tolerance below.
    const Case cases[] = {
        {COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26 + 3 / 60.0 + 4 / 3600.0},
        {COleDateTimeSpan(-1.5), -1, -12, 0, 0, -36},
        {COleDateTimeSpan(1.0 - 1e-9), 1, 0, 0, 0, 24},
        {COleDateTimeSpan(0, 25, 61, 61), 1, 2, 2, 1, 26 + 2 / 60.0 + 1 / 3600.0},
        {COleDateTimeSpan(2, -1, 0, 0), 1, 23, 0, 0, 47},
        {COleDateTimeSpan(), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.span.m_span);
        EXPECT_EQ(c.days, c.span.GetDays());
        EXPECT_EQ(c.hours, c.span.GetHours());
        EXPECT_EQ(c.minutes, c.span.GetMinutes());
        EXPECT_EQ(c.seconds, c.span.GetSeconds());
        EXPECT_NEAR(c.totalHours, c.span.GetTotalHours(), 1e-9);
        EXPECT_NEAR(c.totalHours * 60, c.span.GetTotalMinutes(), 1e-9);
        EXPECT_NEAR(c.totalHours * 3600, c.span.GetTotalSeconds(), 1e-6);
        EXPECT_EQ(COleDateTimeSpan::valid, c.span.GetStatus());
    }
}

TEST(COleDateTimeSpanTest, ArithmeticAndComparisons)
{
    COleDateTimeSpan a(1, 12, 0, 0), b(0, 6, 0, 0);
    EXPECT_DOUBLE_EQ(1.75, (a + b).m_span);
    EXPECT_DOUBLE_EQ(1.25, (a - b).m_span);
    EXPECT_DOUBLE_EQ(-1.5, (-a).m_span);
    a -= b;
    EXPECT_DOUBLE_EQ(1.25, a.m_span);
    a += b;
    EXPECT_TRUE(a == COleDateTimeSpan(1.5));
    EXPECT_TRUE(b < a && a > b && b <= b && a >= b && a != b);
    a.SetDateTimeSpan(0, 0, 0, 30);
    EXPECT_EQ(30, a.GetSeconds());
}

TEST(COleDateTimeTest, TimeValuesConvertAsLocalTime)
{
    // A Unix-style TZ inherited from the host means nothing to the C run time; without
    // it the run time follows the system's zone, which the reference uses.
    _putenv("TZ=");
    _tzset();

    // Covers the epoch, a leap day, the largest 32-bit time, a century year without a leap day,
    // and the last second of 2999 in UTC.
    const __time64_t times[] = {0,          86400LL * 365 * 30 + 12345,    951782400 /* 2000-02-29 */,
                                2147483647, 4107542400LL /* 2100-03-01 */, 32503679999LL};
    for (__time64_t t : times)
    {
        SCOPED_TRACE(t);
        COleDateTime date(t);
        ASSERT_EQ(COleDateTime::valid, date.GetStatus());
        EXPECT_EQ(Describe(LocalMomentOf(t)), Describe(date));
        __time64_t back = -1;
        EXPECT_TRUE(date.GetAsTime(back));
        EXPECT_EQ(t, back);

        __time32_t back32 = 0;
        bool fits = t <= 2147483647;
        // The 32-bit form must refuse what it cannot hold rather than cut it off; the last two
        // times exceed 2147483647.
        EXPECT_EQ(fits, date.GetAsTime32(back32));
        if (fits)
        {
            EXPECT_EQ(t, back32);
            EXPECT_TRUE(COleDateTime(back32) == date);
        }
    }

    // Two days is more than any time zone offset, so the local time lies before 1970 everywhere.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(static_cast<__time64_t>(-86400 * 2)).GetStatus());
    __time64_t t = 0;
    // A valid date can still have no time value: 1960 lies before the epoch and 5000 beyond what
    // the run time handles.
    EXPECT_FALSE(COleDateTime(1960, 1, 1, 0, 0, 0).GetAsTime(t));
    EXPECT_FALSE(COleDateTime(5000, 1, 1, 0, 0, 0).GetAsTime(t));
    COleDateTime invalid(2001, 2, 29, 0, 0, 0);
    EXPECT_FALSE(invalid.GetAsTime(t));
}

TEST(COleDateTimeTest, SystemTimeRoundTripsAcrossTheRange)
{
    // 36585.999988 is 2000-02-29 at about 23:59:58.96, which must round to 23:59:59 and stay on
    // that day.
    const double dates[] = {-657434.0, -109445.75, -1.25, 0.0, 0.5, 61.0, 36585.999988, 2958465.5};
    for (double dt : dates)
    {
        SCOPED_TRACE(dt);
        SYSTEMTIME ours = {}, reference = {};
        ASSERT_TRUE(COleDateTime(dt).GetAsSystemTime(ours));
        ASSERT_TRUE(VariantTimeToSystemTime(dt, &reference));
        EXPECT_EQ(reference.wYear, ours.wYear);
        EXPECT_EQ(reference.wMonth, ours.wMonth);
        EXPECT_EQ(reference.wDay, ours.wDay);
        EXPECT_EQ(reference.wDayOfWeek, ours.wDayOfWeek);
        EXPECT_EQ(reference.wHour, ours.wHour);
        EXPECT_EQ(reference.wMinute, ours.wMinute);
        EXPECT_EQ(reference.wSecond, ours.wSecond);
        EXPECT_EQ(0, ours.wMilliseconds);
        // The parts carry whole seconds, so going back may be off by up to half a second.
        EXPECT_NEAR(dt, COleDateTime(ours).m_dt, 0.5 * kSecond);
    }

    // Milliseconds are dropped, not rounded: 999 of them leave the second at 15.
    SYSTEMTIME withMilliseconds = {2004, 2, 0, 29, 13, 14, 15, 999};
    EXPECT_EQ("2004-02-29 13:14:15 status 0", Describe(COleDateTime(withMilliseconds)));
    SYSTEMTIME impossible = {2005, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(impossible).GetStatus());
}

TEST(COleDateTimeTest, FileTimeAndCurrentTimeAreLocal)
{
    _putenv("TZ=");
    _tzset();
    FILETIME utc;
    GetSystemTimeAsFileTime(&utc);
    SYSTEMTIME local;
    GetLocalTime(&local);
    // A file time is in UTC, so outside that zone a forgotten conversion would show as the zone's
    // offset. The clocks are read one after another, hence the leeway of five seconds.
    EXPECT_LT(std::fabs((COleDateTime(utc) - COleDateTime(local)).GetTotalSeconds()), 5.0);
    EXPECT_LT(std::fabs((COleDateTime::GetCurrentTime() - COleDateTime(local)).GetTotalSeconds()), 5.0);
}

TEST(COleDateTimeTest, LocaleFormatMatchesTheSystemsOwnConversion)
{
    const double dates[] = {
        0.0, 0.25, 36526.0, 36526.75, -1.25, -657434.0, -657434.5, -109445.75, 2958465 + 86399 * kSecond};
    const DWORD flagSets[] = {0, VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY};
    const LCID locales[] = {LOCALE_USER_DEFAULT, kEnglishUS, kGerman};
    // Nine dates, three flag sets and three locales make 81 combinations. The check below skips 15
    // of them: 0.0 and 0.25 when asked for the date, and the three midnights when asked for the
    // time.
    for (double dt : dates)
        for (DWORD flags : flagSets)
            for (LCID lcid : locales)
            {
                // Asked for the part that the default leaves out, Wine's conversion gives an
                // empty text; that case is checked against the locale formats below.
                bool zeroDate = std::trunc(dt) == 0, midnight = dt == std::trunc(dt);
                if ((flags == VAR_DATEVALUEONLY && zeroDate) || (flags == VAR_TIMEVALUEONLY && midnight))
                    continue;
                SCOPED_TRACE(testing::Message() << dt << " flags " << flags << " lcid " << lcid);
                EXPECT_EQ(OleText(dt, flags, lcid), COleDateTime(dt).Format(flags, lcid).GetString());
            }
}

TEST(COleDateTimeTest, DefaultFormatUsesTheShortDateAndTimeOfTheUserLocale)
{
    COleDateTime date(2005, 3, 4, 7, 8, 9);
    SYSTEMTIME st;
    ASSERT_TRUE(date.GetAsSystemTime(st));
    char day[100], time[100];
    // The expected parts are taken from the user's locale at run time, as fixed texts would hold
    // for one setting only.
    ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, day, sizeof day), 0);
    ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time), 0);
    EXPECT_EQ(std::string(day) + " " + time, date.Format().GetString());
    EXPECT_STREQ(day, date.Format(VAR_DATEVALUEONLY));
    EXPECT_STREQ(time, date.Format(VAR_TIMEVALUEONLY));

    // Midnight leaves the time out, the zero date leaves the date out.
    date.SetDate(2005, 3, 4);
    EXPECT_STREQ(day, date.Format());
    // SetTime moves the day to the zero date, so the default format shows just the time.
    date.SetTime(7, 8, 9);
    EXPECT_STREQ(time, date.Format());

    // Asked for, the left-out part is there.
    SYSTEMTIME zero = {1899, 12, 6, 30, 0, 0, 0, 0};
    ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &zero, nullptr, day, sizeof day), 0);
    ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &zero, nullptr, time, sizeof time), 0);
    EXPECT_STREQ(day, COleDateTime().Format(VAR_DATEVALUEONLY));
    EXPECT_STREQ(time, COleDateTime(2005, 3, 4, 0, 0, 0).Format(VAR_TIMEVALUEONLY));
    // With both parts at zero the time is shown, so the text is not empty.
    EXPECT_STREQ(time, COleDateTime().Format());
}

TEST(COleDateTimeTest, PatternFormat)
{
    const COleDateTime morning(2005, 3, 4, 7, 8, 9); // a Friday
    const COleDateTime night(2005, 12, 25, 0, 30, 0);
    const COleDateTime evening(100, 1, 1, 19, 0, 0);
    struct Case
    {
        const COleDateTime& date;
        LPCSTR pattern;
        LPCSTR expected;
    };
    // A # drops leading zeros from numbers and picks the long form for %x and %c. Unknown codes
    // and a lone % at the end are copied as they are. Hour 0 is 12 on the twelve-hour clock, 4
    // March 2005 is day 31 + 28 + 4 = 63, and the year 100 is written with three digits.
    const Case cases[] = {
        {morning, "%d.%m.%Y %H:%M:%S", "04.03.2005 07:08:09"},
        {morning, "%#d/%#m/%#y %#H", "4/3/5 7"},
        {morning, "%A %a %B %b", "Friday Fri March Mar"},
        {morning, "%j %#j %y", "063 63 05"},
        {morning, "%I %p", "07 AM"},
        {morning, "%x %X", "03/04/05 07:08:09"},
        {morning, "%c", "03/04/05 07:08:09"},
        {morning, "%#x", "Friday, March 4, 2005"},
        {morning, "%#c", "Friday, March 4, 2005, 07:08:09"},
        {morning, "100%% %q %", "100% %q %"},
        {morning, "", ""},
        {night, "%I:%M %p %A %j", "12:30 AM Sunday 359"},
        {evening, "%Y-%m-%d %I %p %a", "100-01-01 07 PM Fri"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.date.Format(c.pattern)) << c.pattern;
}

TEST(COleDateTimeTest, ParseDateTime)
{
    struct Case
    {
        LPCSTR text;
        DWORD flags;
        LCID lcid;
        const char* expected; // NULL: not a date
    };
    // The locale decides the order of day and month, and a text with just a time falls on
    // 1899-12-30.
    const Case cases[] = {
        {"3/14/2005", 0, kEnglishUS, "2005-03-14 00:00:00 status 0"},
        {"3/14/2005 1:45:10 PM", 0, kEnglishUS, "2005-03-14 13:45:10 status 0"},
        {"14.03.2005 13:45", 0, kGerman, "2005-03-14 13:45:00 status 0"},
        {"13:45:10", VAR_TIMEVALUEONLY, kEnglishUS, "1899-12-30 13:45:10 status 0"},
        {"2/29/2000", 0, kEnglishUS, "2000-02-29 00:00:00 status 0"},
        {"not a date", 0, kEnglishUS, nullptr},
        {"", 0, kEnglishUS, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        COleDateTime date;
        // The object starts out valid, so an invalid status afterwards comes from the failed
        // parse.
        EXPECT_EQ(c.expected != nullptr, date.ParseDateTime(c.text, c.flags, c.lcid));
        if (c.expected)
            EXPECT_EQ(c.expected, Describe(date));
        else
            EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
    }
    COleDateTime date;
    // A null text is refused like an unreadable one.
    EXPECT_FALSE(date.ParseDateTime(nullptr));
}
