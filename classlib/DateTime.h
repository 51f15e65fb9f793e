// COleDateTime and COleDateTimeSpan: the OLE automation DATE (days since
// 1899-12-30 as a double) with a validity status, from 100-01-01 to 9999-12-31.
#pragma once

#include "classlib/String.h"

#include <windows.h>
#include <oleauto.h>
#include <ctime>

// winbase.h maps this name to GetTickCount.
#undef GetCurrentTime

class COleDateTimeSpan
{
  public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days);
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // The parts of the span rounded to whole seconds; all carry the span's sign.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

  private:
    long long TotalSeconds() const;
};

class COleDateTime
{
  public:
    enum DateTimeStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    // 1899-12-30 00:00:00, valid.
    COleDateTime() = default;
    COleDateTime(DATE dt);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    // Local time; invalid when the C run time cannot break the value down.
    COleDateTime(__time64_t time);
    COleDateTime(__time32_t time);
    // Milliseconds are ignored.
    COleDateTime(const SYSTEMTIME& time);
    // The file time is UTC and becomes local time.
    COleDateTime(const FILETIME& time);

    COleDateTime& operator=(DATE dt);
    COleDateTime& operator=(__time64_t time);
    COleDateTime& operator=(__time32_t time);
    COleDateTime& operator=(const SYSTEMTIME& time);
    COleDateTime& operator=(const FILETIME& time);

    // The current local date and time to whole seconds (C run time).
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // These return 0 when the parts were taken; otherwise the object becomes invalid
    // and 1 is returned.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    // The time of day on 1899-12-30.
    int SetTime(int hour, int minute, int second);

    // -1 when the date is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 = Sunday to 7 = Saturday.
    int GetDayOfWeek() const;
    // 1 = January 1st.
    int GetDayOfYear() const;

    bool GetAsSystemTime(SYSTEMTIME& time) const;
    // Local time through the C run time; false for a date it cannot represent.
    bool GetAsTime(__time64_t& time) const;
    bool GetAsTime32(__time32_t& time) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Equal means the same status and the same moment.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    // The locale's short date and long time; the time is left out at midnight and
    // the date on 1899-12-30. VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY choose one part,
    // LOCALE_NOUSEROVERRIDE the locale's own formats. Empty when not valid.
    CString Format(DWORD flags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime-style fields with the C locale's names: %a %A %b %B %c %d %H %I %j %m %M
    // %p %S %x %X %y %Y %%, and '#' (e.g. %#d) dropping leading zeros or, with
    // %#c and %#x, giving the long date. Empty when not valid.
    CString Format(LPCSTR pattern) const;
    // Whatever the system's OLE date parser accepts for the locale: numeric dates
    // in the locale's order, month names, times with or without seconds.
    // false and an invalid status when the text is not a date.
    bool ParseDateTime(LPCSTR text, DWORD flags = 0, LCID lcid = LANG_USER_DEFAULT);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
