/*
 * Converts between calendar fields, Windows and C time values, locale text and a DATE, whose
 * integer part counts days from 1899-12-30. Incoming fields pass through MakeDate, which checks
 * and encodes them; reading goes through SplitDate, which rounds to a whole second and yields a
 * DateParts for the getters, exporters and formatters. Arithmetic and comparison of dates first
 * move the value to a linear day axis, because a DATE before its epoch does not run in order.
 * Value and status travel together: assignments set both, readers test the status before they
 * decode, and sums combine the statuses of their operands.
 */
#include "classlib/DateTime.h"

#include <climits>
#include <cmath>
#include <vector>

namespace
{
const long long kSecondsPerDay = 86400;
// Day numbers relative to 1899-12-30.
const long long kFirstDay = -657434;    // 100-01-01
const long long kLastDay = 2958465;     // 9999-12-31
const long long kDayOf1970 = 25569;     // 1970-01-01
const int kFirstFormattableYear = 1601; // GetDateFormatA refuses earlier years
const int kYearsPerCycle = 400;         // the Gregorian calendar repeats, weekdays included

// Proleptic Gregorian day count from 1970-01-01.
long long DaysFromCivil(long long year, int month, int day)
{
    year -= month <= 2;
    // Division truncates toward zero, so a negative year is shifted first to get the floor;
    // yearOfEra then stays within 0 to 399.
    long long era = (year >= 0 ? year : year - 399) / 400;
    long long yearOfEra = year - era * 400;
    long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil, using the same March-based year and 400-year eras of 146097 days.
void CivilFromDays(long long days, int& year, int& month, int& day)
{
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    // The corrections take out leap days so that division by 365 does not run into the next year
    // early. Day-of-era 1460 is a February 29: (1460 - 1) / 365 gives year 3 and leaves
    // day-of-year 365, where plain division would give year 4.
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February sit at the end of the March-based year, so they belong to the next
    // calendar year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked and must be 1 to 12; MakeDate tests it earlier in the
    // same condition.
    return days[month - 1] + (month == 2 && IsLeapYear(year));
}

// A DATE before 1899-12-30 keeps its time of day as a positive fraction after a
// negative whole day; this is the same moment on a plain day axis.
double LinearFromDate(DATE dt)
{
    // For -1.25, which is 06:00 on 1899-12-29, whole is -1 and the result is -1 + 0.25 = -0.75.
    // Values between -1 and 0 come out positive, so -0.25 and 0.25 are the same moment.
    if (dt >= 0)
        return dt;
    double whole = std::trunc(dt);
    return whole + (whole - dt);
}

// Inverse of LinearFromDate: floor finds the day the moment falls in, and the time of day is then
// subtracted from it. -0.75 has floor -1 and fraction 0.25, giving -1.25.
DATE DateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    double whole = std::floor(linear);
    return whole - (linear - whole);
}

// Filled by SplitDate; the fields hold nothing usable when it returns false. The day number is
// kept beside the calendar fields because the weekday and the test for the epoch day are taken
// from it.
struct DateParts
{
    long long dayNumber; // from 1899-12-30, after rounding to the second
    int year, month, day, hour, minute, second;
};

// Splits a DATE, rounded to the nearest second; false outside 100-01-01 to 9999-12-31.
bool SplitDate(DATE dt, DateParts& parts)
{
    // NaN would slip through the range test below, since both of its comparisons are false for
    // NaN.
    if (!std::isfinite(dt))
        return false;
    double whole = std::trunc(dt);
    // Bounds the value before the integer cast, which is undefined for a double that does not fit.
    // The extra day on the lower side admits a time just before midnight that rounds up into
    // 100-01-01; the exact limits are tested after rounding.
    if (whole < kFirstDay - 1 || whole > kLastDay + 1)
        return false;
    long long dayNumber = static_cast<long long>(whole);
    long long seconds = std::llround(std::fabs(dt - whole) * kSecondsPerDay);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds and becomes day 2 at 00:00:00.
    // Adding one is right for negative days too, as the time of day runs forward there as well.
    if (seconds >= kSecondsPerDay)
    {
        ++dayNumber;
        seconds -= kSecondsPerDay;
    }
    if (dayNumber < kFirstDay || dayNumber > kLastDay)
        return false;
    parts.dayNumber = dayNumber;
    CivilFromDays(dayNumber - kDayOf1970, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return true;
}

bool IsValidDate(DATE dt)
{
    DateParts parts;
    return SplitDate(dt, parts);
}

// Encodes checked fields as a DATE; on false, dt is left as it was. Seconds stop at 59, so a leap
// second is refused.
bool MakeDate(int year, int month, int day, int hour, int minute, int second, DATE& dt)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    double dayNumber = static_cast<double>(DaysFromCivil(year, month, day) + kDayOf1970);
    double fraction = (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
    // Before the epoch the time of day is subtracted to keep the sign convention: 06:00 on
    // 1899-12-29 is -1 - 0.25 = -1.25.
    dt = dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction;
    return true;
}

SYSTEMTIME SystemTimeFromParts(const DateParts& parts)
{
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(parts.year);
    time.wMonth = static_cast<WORD>(parts.month);
    time.wDay = static_cast<WORD>(parts.day);
    // Day 0 was a Saturday, hence the 6 with Sunday as 0. The inner steps make the remainder
    // non-negative for days before the epoch: day -1 gives 6, then 12 % 7 = 5, a Friday.
    time.wDayOfWeek = static_cast<WORD>(((parts.dayNumber % 7 + 7) % 7 + 6) % 7);
    time.wHour = static_cast<WORD>(parts.hour);
    time.wMinute = static_cast<WORD>(parts.minute);
    time.wSecond = static_cast<WORD>(parts.second);
    return time;
}

// Runs a Windows formatting call twice, first with no buffer to learn the size including the
// terminator, then to fill it. Failure of either call gives an empty string.
template <class Formatter> CString CallFormatter(Formatter format)
{
    int size = format(nullptr, 0);
    if (size <= 0)
        return CString();
    std::vector<char> buffer(size);
    if (format(buffer.data(), size) <= 0)
        return CString();
    return CString(buffer.data());
}

// The locale picture with every year field replaced by the quoted digits of year.
CString PictureWithYear(const CString& picture, int year)
{
    CString result;
    for (int pos = 0; pos < picture.GetLength();)
    {
        char ch = picture[pos];
        // Quoted literals are copied with their quotes, so a y inside them is not taken for a year
        // field. Without a closing quote, end stops at the length and pos then passes it, which
        // ends the loop.
        if (ch == '\'')
        {
            int end = pos + 1;
            while (end < picture.GetLength() && picture[end] != '\'')
                ++end;
            result += picture.Mid(pos, end + 1 - pos);
            pos = end + 1;
        }
        else if (ch == 'y')
        {
            int run = 0;
            while (picture[pos + run] == 'y')
                ++run;
            CString digits;
            // The run length selects the form: for year 305, y gives 5, yy gives 05 and longer
            // runs give 305.
            if (run == 1)
                digits.Format("%d", year % 100);
            else if (run == 2)
                digits.Format("%02d", year % 100);
            else
                digits.Format("%d", year);
            result += "'" + digits + "'";
            pos += run;
        }
        else
        {
            result += ch;
            ++pos;
        }
    }
    return result;
}

// Years from 1601 go straight to the system. Earlier ones are formatted as a later year with the
// same calendar, while the picture already carries the real year as quoted text.
CString FormatDatePart(const DateParts& parts, DWORD localeFlags, LCID lcid)
{
    SYSTEMTIME time = SystemTimeFromParts(parts);
    if (parts.year >= kFirstFormattableYear)
    {
        return CallFormatter(
            [&](LPSTR out, int size)
            { return GetDateFormatA(lcid, DATE_SHORTDATE | localeFlags, &time, nullptr, out, size); });
    }
    CString picture =
        CallFormatter([&](LPSTR out, int size)
                      { return GetLocaleInfoA(lcid, LOCALE_SSHORTDATE | localeFlags, out, size); });
    CString shiftedPicture = PictureWithYear(picture, parts.year);
    // Rounds up to the fewest 400-year steps that reach 1601. Year 305 needs (1296 + 399) / 400 =
    // 4 and becomes 1905; year 1600 needs 1 and becomes 2000. Leap days and weekdays are unchanged
    // by the shift.
    int cycles = (kFirstFormattableYear - parts.year + kYearsPerCycle - 1) / kYearsPerCycle;
    time.wYear = static_cast<WORD>(parts.year + cycles * kYearsPerCycle);
    // The override flag was already applied when the picture was fetched, so no flags go with the
    // explicit picture.
    return CallFormatter([&](LPSTR out, int size)
                         { return GetDateFormatA(lcid, 0, &time, shiftedPicture, out, size); });
}

CString FormatTimePart(const DateParts& parts, DWORD localeFlags, LCID lcid)
{
    SYSTEMTIME time = SystemTimeFromParts(parts);
    // Only the time counts; some systems check the date too.
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    // 2000-01-01 was a Saturday, so the weekday agrees with the substituted date.
    time.wDayOfWeek = 6;
    return CallFormatter([&](LPSTR out, int size)
                         { return GetTimeFormatA(lcid, localeFlags, &time, nullptr, out, size); });
}

// Indexed by wDayOfWeek, so Sunday must stay first. The pattern formatter cuts its short names
// from the first three letters of these and the month names.
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

void AppendNumber(CString& out, int value, int width, bool dropZeros)
{
    // A width of 1 adds no padding, so 5 prints as 05 at width 2 and as 5 when zeros are dropped.
    out.AppendFormat("%0*d", dropZeros ? 1 : width, value);
}

// Invalid outranks null, and null outranks valid. It is a template because spans and dates have
// separate enums with the same enumerator names.
template <class Status> Status CombinedStatus(Status a, Status b)
{
    if (a == Status::invalid || b == Status::invalid)
        return Status::invalid;
    if (a == Status::null || b == Status::null)
        return Status::null;
    return Status::valid;
}
} // namespace

// ---- COleDateTimeSpan ----

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days) {}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

// The parts are not range-checked and may be negative or large: 0 days and 36 hours give 1.5. Any
// earlier status is replaced by valid.
void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // The long long factors widen the products before they can overflow an int.
    long long partSeconds = hours * 3600LL + minutes * 60LL + seconds;
    m_span = days + partSeconds / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

// The part getters all start from this rounded total, so they agree with one another and a
// fraction stored slightly low does not lose a second. A span of -1.5 days is -129600 seconds: -1
// day, -12 hours, 0 minutes and 0 seconds.
long long COleDateTimeSpan::TotalSeconds() const
{
    return std::llround(m_span * kSecondsPerDay);
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(TotalSeconds() / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const
{
    return static_cast<LONG>(TotalSeconds() / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(TotalSeconds() / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(TotalSeconds() % 60);
}

double COleDateTimeSpan::GetTotalDays() const
{
    // Returned unrounded, unlike the other totals, which are derived from whole seconds.
    return m_span;
}

double COleDateTimeSpan::GetTotalHours() const
{
    return TotalSeconds() / 3600.0;
}

double COleDateTimeSpan::GetTotalMinutes() const
{
    return TotalSeconds() / 60.0;
}

double COleDateTimeSpan::GetTotalSeconds() const
{
    return static_cast<double>(TotalSeconds());
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    // The constructor marks the result valid, so the operands' status has to be put in afterwards.
    result.m_status = CombinedStatus(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other)
{
    return *this = *this + other;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other)
{
    return *this = *this - other;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    // Compares the stored doubles exactly, without rounding to seconds.
    return m_status == other.m_status && m_span == other.m_span;
}

// ---- COleDateTime ----

COleDateTime::COleDateTime(DATE dt)
{
    *this = dt;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(__time64_t time)
{
    *this = time;
}

COleDateTime::COleDateTime(__time32_t time)
{
    *this = time;
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    *this = time;
}

COleDateTime::COleDateTime(const FILETIME& time)
{
    *this = time;
}

// Keeps the value even when it is out of range; only the status records that. The constructors
// that take one value delegate to the matching assignment.
COleDateTime& COleDateTime::operator=(DATE dt)
{
    m_dt = dt;
    m_status = IsValidDate(dt) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(__time64_t time)
{
    // The result points to storage owned by the run time, so its fields are read at once. tm_year
    // counts from 1900 and tm_mon from 0, hence the offsets.
    struct tm* local = _localtime64(&time);
    if (!local)
    {
        m_dt = 0;
        m_status = invalid;
    }
    else
        SetDateTime(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min,
                    local->tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(__time32_t time)
{
    return *this = static_cast<__time64_t>(time);
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& time)
{
    FILETIME local;
    SYSTEMTIME system;
    // The second conversion reads what the first one wrote, so it runs only after success; failure
    // of either resets the value to 0 and marks it invalid.
    if (FileTimeToLocalFileTime(&time, &local) && FileTimeToSystemTime(&local, &system))
        return *this = system;
    m_dt = 0;
    m_status = invalid;
    return *this;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    // Through the C run time, like every other time_t conversion, so "now" agrees
    // with dates converted from stored time values.
    return COleDateTime(_time64(nullptr));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (MakeDate(year, month, day, hour, minute, second, m_dt))
        m_status = valid;
    else
    {
        // MakeDate leaves the old value in place on failure, so it is cleared here.
        m_dt = 0;
        m_status = invalid;
    }
    return m_status;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    // This date is day 0, so the stored value is the bare fraction: 06:00 is 0.25.
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

// Each getter decodes the value afresh, and the expression argument refers to the local parts. The
// range is tested along with the status because both members are public and SetStatus can mark any
// value valid.
#define DATE_PART_GETTER(name, expression)                                                                   \
    int COleDateTime::name() const                                                                           \
    {                                                                                                        \
        DateParts parts;                                                                                     \
        if (m_status != valid || !SplitDate(m_dt, parts))                                                    \
            return -1;                                                                                       \
        return expression;                                                                                   \
    }

// The weekday moves from 0-6 to 1-7. The day of the year is the distance from January 1st plus
// one, so leap days are counted: 2000-03-01 gives 61.
DATE_PART_GETTER(GetYear, parts.year)
DATE_PART_GETTER(GetMonth, parts.month)
DATE_PART_GETTER(GetDay, parts.day)
DATE_PART_GETTER(GetHour, parts.hour)
DATE_PART_GETTER(GetMinute, parts.minute)
DATE_PART_GETTER(GetSecond, parts.second)
DATE_PART_GETTER(GetDayOfWeek, SystemTimeFromParts(parts).wDayOfWeek + 1)
DATE_PART_GETTER(GetDayOfYear, static_cast<int>(DaysFromCivil(parts.year, parts.month, parts.day) -
                                                DaysFromCivil(parts.year, 1, 1) + 1))

#undef DATE_PART_GETTER

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    DateParts parts;
    if (m_status != valid || !SplitDate(m_dt, parts))
        return false;
    // Written only on success; the milliseconds are 0 because the parts are whole seconds.
    time = SystemTimeFromParts(parts);
    return true;
}

bool COleDateTime::GetAsTime(__time64_t& time) const
{
    DateParts parts;
    if (m_status != valid || !SplitDate(m_dt, parts))
        return false;
    struct tm local = {};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A negative value lets the run time decide whether daylight saving time applies at that local
    // time.
    local.tm_isdst = -1;
    __time64_t result = _mktime64(&local);
    if (result == -1 && parts.year == 1969 && parts.month == 12 && parts.day == 31)
    {
        // West of Greenwich the first time values fall on local 1969-12-31, a year the
        // run time refuses; a day later is accepted and no zone changes its clocks then.
        struct tm nextDay = {};
        // The month stays 0 from the initializer, so this is 1970-01-01. Eight hours west of
        // Greenwich, local 16:00 on 1969-12-31 is tried as 16:00 a day later, giving 86400, and
        // the subtraction brings it to 0.
        nextDay.tm_year = 70;
        nextDay.tm_mday = 1;
        nextDay.tm_hour = parts.hour;
        nextDay.tm_min = parts.minute;
        nextDay.tm_sec = parts.second;
        nextDay.tm_isdst = -1;
        result = _mktime64(&nextDay);
        if (result != -1)
            result -= kSecondsPerDay;
    }
    // Covers both the run time's -1 for failure and moments before 1970 UTC reached by the retry
    // above; the caller's variable is not touched.
    if (result < 0)
        return false;
    time = result;
    return true;
}

bool COleDateTime::GetAsTime32(__time32_t& time) const
{
    __time64_t wide;
    // LONG has 32 bits on Windows, so moments after 2038-01-19 03:14:07 UTC are refused.
    if (!GetAsTime(wide) || wide < LONG_MIN || wide > LONG_MAX)
        return false;
    time = static_cast<__time32_t>(wide);
    return true;
}

// Adds on the linear axis, since a raw sum goes wrong before the epoch: -1.25 plus half a day is
// -0.75 + 0.5 = -0.25, stored as -1.75, 18:00 on the same day. Assigning the sum checks the range
// again, so leaving the supported years makes the result invalid.
COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    // The cast relies on both enums giving the same numbers to the same states.
    DateTimeStatus status = CombinedStatus(m_status, static_cast<DateTimeStatus>(span.m_status));
    if (status != valid)
        result.m_status = status;
    else
        result = DateFromLinear(LinearFromDate(m_dt) + span.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    return *this = *this + span;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    return *this = *this - span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan span(LinearFromDate(m_dt) - LinearFromDate(other.m_dt));
    span.m_status =
        static_cast<COleDateTimeSpan::DateTimeSpanStatus>(CombinedStatus(m_status, other.m_status));
    // Unless both dates are valid, the difference means nothing and is cleared.
    if (span.m_status != COleDateTimeSpan::valid)
        span.m_span = 0;
    return span;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // On the linear axis, -0.25 and 0.25 compare equal, as they name the same moment.
    return m_status == other.m_status && LinearFromDate(m_dt) == LinearFromDate(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // Orders by moment alone, without looking at the status; an object reset to 0 as invalid sorts
    // as 1899-12-30.
    return LinearFromDate(m_dt) < LinearFromDate(other.m_dt);
}

CString COleDateTime::Format(DWORD flags, LCID lcid) const
{
    DateParts parts;
    if (m_status != valid || !SplitDate(m_dt, parts))
        return CString();
    bool showDate, showTime;
    // The time-only flag wins when both flags are given.
    if (flags & VAR_TIMEVALUEONLY)
        showDate = false, showTime = true;
    else if (flags & VAR_DATEVALUEONLY)
        showDate = true, showTime = false;
    else
    {
        // Day 0 stands for a bare time, so its date is hidden and its time is shown even at
        // midnight, which keeps the text from being empty.
        showDate = parts.dayNumber != 0;
        showTime = !showDate || parts.hour != 0 || parts.minute != 0 || parts.second != 0;
    }
    // Only this flag is meant for the locale calls; the VAR_ flags have already been used up
    // above.
    DWORD localeFlags = flags & LOCALE_NOUSEROVERRIDE;
    CString text;
    if (showDate)
        text = FormatDatePart(parts, localeFlags, lcid);
    if (showTime)
    {
        if (!text.IsEmpty())
            text += ' ';
        text += FormatTimePart(parts, localeFlags, lcid);
    }
    return text;
}

CString COleDateTime::Format(LPCSTR pattern) const
{
    DateParts parts;
    if (m_status != valid || !SplitDate(m_dt, parts) || !pattern)
        return CString();
    int weekday = SystemTimeFromParts(parts).wDayOfWeek;
    CString out;
    for (LPCSTR p = pattern; *p; ++p)
    {
        // A percent sign at the very end has no field letter and is copied as it stands.
        if (*p != '%' || !p[1])
        {
            out += *p;
            continue;
        }
        // Remembers where the field began, so an unknown or cut-off one can be copied out whole.
        LPCSTR field = p;
        bool alternate = *++p == '#';
        // The pattern ended after "%#", so both characters are copied and the loop must stop
        // before it steps past the terminator.
        if (alternate && !*++p)
        {
            out += field;
            break;
        }
        switch (*p)
        {
        case 'a':
            out += CString(kDayNames[weekday], 3);
            break;
        case 'A':
            out += kDayNames[weekday];
            break;
        case 'b':
            out += CString(kMonthNames[parts.month - 1], 3);
            break;
        case 'B':
            out += kMonthNames[parts.month - 1];
            break;
        case 'c':
            // Calls itself with a fixed pattern that contains no composite field, so the recursion
            // ends one level down.
            out += Format(alternate ? "%A, %B %#d, %Y, %H:%M:%S" : "%m/%d/%y %H:%M:%S");
            break;
        case 'd':
            AppendNumber(out, parts.day, 2, alternate);
            break;
        case 'H':
            AppendNumber(out, parts.hour, 2, alternate);
            break;
        case 'I':
            // Maps 0-23 to a 12-hour clock: 0 gives 11 + 1 = 12, 12 gives 12, and 13 gives 0 + 1 =
            // 1.
            AppendNumber(out, (parts.hour + 11) % 12 + 1, 2, alternate);
            break;
        case 'j':
            AppendNumber(out, GetDayOfYear(), 3, alternate);
            break;
        case 'm':
            AppendNumber(out, parts.month, 2, alternate);
            break;
        case 'M':
            AppendNumber(out, parts.minute, 2, alternate);
            break;
        case 'p':
            out += parts.hour < 12 ? "AM" : "PM";
            break;
        case 'S':
            AppendNumber(out, parts.second, 2, alternate);
            break;
        case 'x':
            out += Format(alternate ? "%A, %B %#d, %Y" : "%m/%d/%y");
            break;
        case 'X':
            out += Format("%H:%M:%S");
            break;
        case 'y':
            AppendNumber(out, parts.year % 100, 2, alternate);
            break;
        case 'Y':
            AppendNumber(out, parts.year, 1, alternate);
            break;
        case '%':
            out += '%';
            break;
        default:
            // The length spans from the percent sign to the letter, so "%#q" is copied as three
            // characters.
            out += CString(field, static_cast<int>(p - field + 1));
            break;
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(LPCSTR text, DWORD flags, LCID lcid)
{
    // Set first so that each early return leaves the object invalid; the stored value keeps its
    // old content in those cases.
    m_status = invalid;
    if (!text)
        return false;
    // Length -1 makes the count include the terminator, which the parser needs. The first call
    // only measures, and the second fills the buffer.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return false;
    std::vector<WCHAR> wide(length);
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    DATE dt;
    if (FAILED(VarDateFromStr(wide.data(), lcid, flags, &dt)))
        return false;
    *this = dt;
    // The assignment has rechecked the range, so a parsed date can still be refused here.
    return m_status == valid;
}
