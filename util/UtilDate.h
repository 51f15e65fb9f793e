// Calendar arithmetic on COleDateTime: now and today, whole days and months, differences,
// localised names and long dates, and reading date-time pickers.
#pragma once

#include <windows.h>

#include "classlib/DateTime.h"
#include "classlib/String.h"

// The range of the date pickers: 1753-01-01 00:00:00 to 9998-12-31 23:59:59.
extern const COleDateTime UtilDateMin;
extern const COleDateTime UtilDateMax;

// The local date and time to whole seconds, or the injected test time.
COleDateTime UtilGetNow();
// UtilGetNow at 00:00:00.
COleDateTime UtilGetToday();
// Test seam: every later UtilGetNow gives *now; NULL returns to the real clock.
void UtilSetTestNow(const COleDateTime* now);

void UtilDateStripTime(COleDateTime& date);
BOOL UtilIsLeapYear(int year);
// Days of month index 0..11 of a common year; 0 outside that range.
int UtilDaysInMonth(int monthIndex);
int UtilDaysInMonthOf(const COleDateTime& date);

// Whole days at 00:00:00; FALSE and nothing changed for n <= 0 or an invalid date.
BOOL UtilDateAddDays(COleDateTime& date, int n);
BOOL UtilDateSubDays(COleDateTime& date, int n);
// The day is clamped to the length of the new month; n <= 0 changes nothing and gives TRUE.
BOOL UtilDateAddMonths(COleDateTime& date, int n);
BOOL UtilDateSubMonths(COleDateTime& date, int n);
// FALSE, and an invalid date, when the day does not exist in that year (29 February).
BOOL UtilDateSubYears(COleDateTime& date, int n);

// Calendar years, months and days; a borrowed month has the length of the month of "from".
// FALSE unless "to" is later than "from", and for a "from" of 1899-12-30 00:00:00.
BOOL UtilDateDiffYMD(const COleDateTime& from, const COleDateTime& to, int& years, int& months, int& days);
// Weeks and days since the last anniversary of "from" on or before "to".
BOOL UtilDateDiffWeeks(const COleDateTime& from, const COleDateTime& to, int& weeks, int& days);
// Whole seconds of a span; 0 for a NULL or invalid span.
LONGLONG UtilSpanToSeconds(const COleDateTimeSpan* span);

BOOL UtilFormatLongDate(const COleDateTime& date, BOOL withWeekday, CString& text);
BOOL UtilGetNameOfDate(const SYSTEMTIME& date, BOOL month, BOOL longName, CString& text);
BOOL UtilGetMonthOrWeekdayName(const COleDateTime& date, BOOL month, BOOL longName, CString& text);
// Month n = 1..12, or weekday n = 1..7 with 1 = Sunday.
BOOL UtilGetMonthOrWeekdayNameByIndex(int n, BOOL month, BOOL longName, CString& text);

BOOL UtilDateFromPicker(HWND picker, COleDateTime& date);
BOOL UtilDateFromPickers(HWND datePicker, HWND timePicker, COleDateTime& date);
