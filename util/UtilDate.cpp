/*
 * Does calendar arithmetic by taking dates apart into year, month and day and building new ones,
 * whose status then tells whether the result exists. UtilGetNow is the one place that reads the
 * clock, so a test time set in the file's static variables also governs UtilGetToday. The name
 * functions end in the system's date formatting for the user's locale. The picker functions set a
 * fallback date first and replace it only after a successful read.
 */
#include "util/UtilDate.h"

#include <commctrl.h>

const COleDateTime UtilDateMin(1753, 1, 1, 0, 0, 0);
const COleDateTime UtilDateMax(9998, 12, 31, 23, 59, 59);

namespace
{
const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool g_hasTestNow = false;
COleDateTime g_testNow;

// What the picker readers give when they cannot read: the C time 0 in local time.
COleDateTime NoDate()
{
    return COleDateTime(static_cast<__time64_t>(0));
}

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

int DaysInMonthOfYear(int month, int year)
{
    // UtilDaysInMonth counts months from 0, this function from 1; its table has 28 days for
    // February, so the leap day is added here.
    int days = UtilDaysInMonth(month - 1);
    if (month == 2 && UtilIsLeapYear(year))
        ++days;
    return days;
}

// Day, month and time of the date in another year and month, the day clamped to that month.
COleDateTime MoveToMonth(const COleDateTime& date, int year, int month)
{
    int day = date.GetDay();
    const int last = DaysInMonthOfYear(month, year);
    if (day > last)
        day = last;
    return COleDateTime(year, month, day, date.GetHour(), date.GetMinute(), date.GetSecond());
}

// The same day `months` months later (earlier when negative), clamped to the new month's length.
BOOL MoveMonths(COleDateTime& date, long long months)
{
    if (!IsValid(date))
        return FALSE;
    // Months are counted through from year 0, so a step over a year's end needs no special case:
    // 31 January 2023 plus 1 gives 2023 * 12 + 0 + 1 = 24277, which is year 2023, month index 1,
    // and the day is clamped to 28 February.
    const long long index = date.GetYear() * 12LL + (date.GetMonth() - 1) + months;
    // Division in C++ rounds towards zero, so negative indexes need rounding down by hand: -1
    // gives year -1 and month index 11, which keeps the month within 1 to 12.
    const long long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    date = MoveToMonth(date, static_cast<int>(year), static_cast<int>(index - year * 12) + 1);
    return IsValid(date);
}

// The day in `year` that is the anniversary of `date`; 29 February falls on 1 March in a common year,
// the first day on which a whole year has passed.
COleDateTime Anniversary(const COleDateTime& date, int year)
{
    if (date.GetMonth() == 2 && date.GetDay() == 29 && !UtilIsLeapYear(year))
        return COleDateTime(year, 3, 1, 0, 0, 0);
    return COleDateTime(year, date.GetMonth(), date.GetDay(), 0, 0, 0);
}

BOOL NameOf(const SYSTEMTIME& date, LPCSTR format, CString& text)
{
    char buffer[256];
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, format, buffer, sizeof(buffer)) == 0)
    {
        text.Empty();
        return FALSE;
    }
    text = buffer;
    return TRUE;
}

BOOL ReadPicker(HWND picker, SYSTEMTIME& time)
{
    ZeroMemory(&time, sizeof(time));
    // A picker whose check box is off answers GDT_NONE, which counts as unreadable just like an
    // error.
    return DateTime_GetSystemtime(picker, &time) == GDT_VALID;
}
} // namespace

COleDateTime UtilGetNow()
{
    if (g_hasTestNow)
        return g_testNow;
    return COleDateTime::GetCurrentTime();
}

COleDateTime UtilGetToday()
{
    COleDateTime today = UtilGetNow();
    UtilDateStripTime(today);
    return today;
}

void UtilSetTestNow(const COleDateTime* now)
{
    g_hasTestNow = now != NULL;
    // The value is copied, so the caller's object need not outlive the call.
    if (now != NULL)
        g_testNow = *now;
}

void UtilDateStripTime(COleDateTime& date)
{
    if (IsValid(date))
        date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

BOOL UtilIsLeapYear(int year)
{
    // The test for a positive year covers only the four-year rule, so year 0 is a leap year
    // through the 400 rule. 1900 is a common year, 2000 a leap year.
    return (year > 0 && year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int UtilDaysInMonth(int monthIndex)
{
    if (monthIndex < 0 || monthIndex > 11)
        return 0;
    return kDaysInMonth[monthIndex];
}

int UtilDaysInMonthOf(const COleDateTime& date)
{
    return DaysInMonthOfYear(date.GetMonth(), date.GetYear());
}

BOOL UtilDateAddDays(COleDateTime& date, int n)
{
    if (!IsValid(date) || n <= 0)
        return FALSE;
    // The time of day is dropped before the step: 28 February 2024 15:30 plus 2 days gives 1 March
    // 2024 00:00. A step out of the valid range leaves the date invalid and gives FALSE.
    UtilDateStripTime(date);
    date += COleDateTimeSpan(n, 0, 0, 0);
    UtilDateStripTime(date);
    return IsValid(date);
}

BOOL UtilDateSubDays(COleDateTime& date, int n)
{
    if (!IsValid(date) || n <= 0)
        return FALSE;
    UtilDateStripTime(date);
    date -= COleDateTimeSpan(n, 0, 0, 0);
    UtilDateStripTime(date);
    return IsValid(date);
}

BOOL UtilDateAddMonths(COleDateTime& date, int n)
{
    // With n <= 0 the date is not even looked at, so an invalid one also gives TRUE.
    return n <= 0 || MoveMonths(date, n);
}

BOOL UtilDateSubMonths(COleDateTime& date, int n)
{
    return n <= 0 || MoveMonths(date, -static_cast<long long>(n));
}

BOOL UtilDateSubYears(COleDateTime& date, int n)
{
    if (!IsValid(date))
        return FALSE;
    // Nothing is clamped here, unlike in the month functions, and n is not checked: a negative n
    // moves the date forward.
    date = COleDateTime(date.GetYear() - n, date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                        date.GetSecond());
    return IsValid(date);
}

BOOL UtilDateDiffYMD(const COleDateTime& from, const COleDateTime& to, int& years, int& months, int& days)
{
    years = months = days = 0;
    if (!IsValid(from) || !IsValid(to) || from == COleDateTime(1899, 12, 30, 0, 0, 0) || !(to > from))
        return FALSE;
    years = to.GetYear() - from.GetYear();
    months = to.GetMonth() - from.GetMonth();
    // A year is lent to the months so that they cannot go negative, and is settled at the end.
    // From 20 November 2020 to 10 February 2022: 2 years and -9 + 12 = 3 months; the day borrow
    // leaves 2 months and 30 + 10 - 20 = 20 days; 2 is below 12, so the lent year comes off and 1
    // year remains.
    if (years != 0)
        months += 12;
    if (to.GetDay() < from.GetDay())
    {
        // The borrowed month is the start month.
        days = UtilDaysInMonthOf(from) + to.GetDay() - from.GetDay();
        --months;
    }
    else
        days = to.GetDay() - from.GetDay();
    if (months < 12 && years > 0)
        --years;
    else if (months >= 12)
        months -= 12;
    return TRUE;
}

BOOL UtilDateDiffWeeks(const COleDateTime& from, const COleDateTime& to, int& weeks, int& days)
{
    weeks = days = 0;
    if (!IsValid(from) || !IsValid(to) || !(to > from))
        return FALSE;
    // Counted from the last anniversary of `from`, so that leap days inside the span count.
    COleDateTime toDay = to;
    // Anniversaries lie at midnight, so the end loses its time before it is compared with them.
    // From 15 March 2023 to 10 March 2024 this year's anniversary is still ahead, so counting
    // starts at 15 March 2023: 361 days, or 51 weeks and 4 days.
    UtilDateStripTime(toDay);
    COleDateTime since = Anniversary(from, to.GetYear());
    if (since > toDay)
        since = Anniversary(from, to.GetYear() - 1);
    const int total = static_cast<int>((toDay - since).GetDays());
    weeks = total / 7;
    days = total % 7;
    return TRUE;
}

LONGLONG UtilSpanToSeconds(const COleDateTimeSpan* span)
{
    if (span == NULL || span->GetStatus() != COleDateTimeSpan::valid)
        return 0;
    // GetDays is the whole number of days, the other parts are what remains below a day, so
    // nothing counts twice. The cast comes before the first multiplication to keep long spans from
    // overflowing.
    return ((static_cast<LONGLONG>(span->GetDays()) * 24 + span->GetHours()) * 60 + span->GetMinutes()) * 60 +
           span->GetSeconds();
}

BOOL UtilFormatLongDate(const COleDateTime& date, BOOL withWeekday, CString& text)
{
    text.Empty();
    SYSTEMTIME st;
    if (!IsValid(date) || !date.GetAsSystemTime(st))
        return FALSE;
    char buffer[256];
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, NULL, buffer, sizeof(buffer)) == 0)
        return FALSE;
    text = buffer;
    if (!withWeekday)
    {
        // The part up to the first comma is taken as the weekday: "Monday, January 1, 2024"
        // becomes "January 1, 2024". A text without a comma stays whole.
        const int comma = text.Find(',');
        if (comma >= 0)
            text = text.Mid(comma + 1);
        text.TrimLeft();
    }
    return TRUE;
}

BOOL UtilGetNameOfDate(const SYSTEMTIME& date, BOOL month, BOOL longName, CString& text)
{
    LPCSTR format = month ? (longName ? "MMMM" : "MMM") : (longName ? "dddd" : "ddd");
    return NameOf(date, format, text);
}

BOOL UtilGetMonthOrWeekdayName(const COleDateTime& date, BOOL month, BOOL longName, CString& text)
{
    SYSTEMTIME st;
    if (!IsValid(date) || !date.GetAsSystemTime(st))
    {
        text.Empty();
        return FALSE;
    }
    return UtilGetNameOfDate(st, month, longName, text);
}

BOOL UtilGetMonthOrWeekdayNameByIndex(int n, BOOL month, BOOL longName, CString& text)
{
    COleDateTime date;
    if (month)
    {
        if (n < 1 || n > 12)
        {
            text.Empty();
            return FALSE;
        }
        date = COleDateTime(2000, n, 1, 0, 0, 0);
    }
    else
    {
        if (n < 1 || n > 7)
        {
            text.Empty();
            return FALSE;
        }
        date = COleDateTime(2000, 1, 1, 0, 0, 0);
        // 1 January 2000 was a Saturday, day 7, so n = 1 takes one step. The range check above is
        // what guarantees that the loop ends.
        while (date.GetDayOfWeek() != n)
            date += COleDateTimeSpan(1, 0, 0, 0);
    }
    return UtilGetMonthOrWeekdayName(date, month, longName, text);
}

BOOL UtilDateFromPicker(HWND picker, COleDateTime& date)
{
    // The fallback is itself a valid date, so callers must test the result of the call, not the
    // status of the date.
    date = NoDate();
    SYSTEMTIME st;
    if (!IsWindow(picker) || !ReadPicker(picker, st))
        return FALSE;
    date = COleDateTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
    return TRUE;
}

BOOL UtilDateFromPickers(HWND datePicker, HWND timePicker, COleDateTime& date)
{
    date = NoDate();
    SYSTEMTIME day, time;
    if (!IsWindow(datePicker) || !IsWindow(timePicker) || !ReadPicker(datePicker, day) ||
        !ReadPicker(timePicker, time))
        return FALSE;
    date = COleDateTime(day.wYear, day.wMonth, day.wDay, time.wHour, time.wMinute, time.wSecond);
    return IsValid(date);
}
