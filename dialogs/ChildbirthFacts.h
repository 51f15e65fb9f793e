// What the childbirth tool tells of a date: the pregnancy period in weeks and months, the week
// number, quarter, season, zodiac sign, year animal, moon phase and the famous birthdays of the day.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/DateTime.h"
#include "classlib/String.h"

// "38 weeks and 1 day(s) later (approximately 9 months)" for 267 days.
CString PregnancyPeriodText(int periodDays);

// The week of the year with weeks from Sunday, the days before the first Sunday in week 1.
int SundayWeekNumber(const COleDateTime& date);
// "1" to "4".
CString QuarterText(const COleDateTime& date);
// The built-in texts of the season, the zodiac sign and the year animal; the time of day is ignored.
UINT SeasonTextId(const COleDateTime& date);
UINT ZodiacTextId(const COleDateTime& date);
UINT YearAnimalTextId(int year);

// The moon at a moment, from a full moon of reference and the synodic month.
struct MoonPhase
{
    int image = 0;             // 0..images - 1, from full moon
    double illumination = 0.0; // per cent, 100 at full moon
    COleDateTime previousFull, nextFull, previousNew, nextNew;
};
MoonPhase ComputeMoonPhase(const COleDateTime& moment, int images);
// The reference full moon and the synodic month in seconds.
COleDateTime MoonReferenceFullMoon();
const LONGLONG kSynodicMonthSeconds = 29LL * 86400 + 12 * 3600 + 44 * 60 + 1;

// The names of the people born on the day of the year of date, from the birthday file of the
// language (else english.bth) in the program's folder, in file order.
void ReadFamousBirthdays(const COleDateTime& date, LPCSTR language, CStringArray& names);
