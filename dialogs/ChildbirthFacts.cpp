/*
 * Turns a date or a number of days into the facts shown by the childbirth tool. Calendar facts
 * come from arithmetic or a table and are returned as text ids or short strings. The moon phase
 * counts seconds from one reference full moon, modulo the synodic month, and birthdays are read
 * from an INI-style file on each call. No function keeps state between calls.
 */
#include "dialogs/ChildbirthFacts.h"

#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "util/UtilString.h"

namespace
{
const int kBirthdayBufferSize = 200;

struct ZodiacRange
{
    UINT textId;
    int fromMonth, fromDay, toMonth, toDay;
};
// Capricorn takes every day that none of these does.
const ZodiacRange kZodiac[] = {
    {TextId::Aquarius, 1, 21, 2, 18},  {TextId::Pisces, 2, 19, 3, 20},        {TextId::Aries, 3, 21, 4, 20},
    {TextId::Taurus, 4, 21, 5, 21},    {TextId::Gemini, 5, 22, 6, 21},        {TextId::Cancer, 6, 22, 7, 22},
    {TextId::Leo, 7, 23, 8, 23},       {TextId::Virgo, 8, 24, 9, 23},         {TextId::Libra, 9, 24, 10, 23},
    {TextId::Scorpio, 10, 24, 11, 22}, {TextId::Sagittarius, 11, 23, 12, 21},
};

int MonthDay(int month, int day)
{
    // Gives numbers that sort in calendar order: 18 February becomes 218, 19 February 219.
    return month * 100 + day;
}

COleDateTime SecondsBefore(const COleDateTime& moment, LONGLONG seconds)
{
    return moment - COleDateTimeSpan(static_cast<double>(seconds) / 86400.0);
}
} // namespace

CString PregnancyPeriodText(int periodDays)
{
    // A remainder over 25 days counts as one more month: 267 is 8 * 30 + 27, so 9.
    const int months = periodDays / 30 + (periodDays % 30 > 25 ? 1 : 0);
    CString text;
    text.Format(GetTranslator()->GetString(TextId::PregnancyPeriod), periodDays / 7, periodDays % 7, months);
    return text;
}

int SundayWeekNumber(const COleDateTime& date)
{
    const int yearDay = date.GetDayOfYear() - 1;
    const int weekday = date.GetDayOfWeek() - 1; // 0 Sunday
    // The sum jumps by 7 on each Sunday. In a year starting on a Wednesday, 1 January gives (0 + 7
    // - 3) / 7 + 1 = 1 and Sunday the 5th gives (4 + 7 - 0) / 7 + 1 = 2.
    return (yearDay + 7 - weekday) / 7 + 1;
}

CString QuarterText(const COleDateTime& date)
{
    CString text;
    text.Format("%d", (date.GetMonth() - 1) / 3 + 1);
    return text;
}

UINT SeasonTextId(const COleDateTime& date)
{
    switch (date.GetMonth())
    {
    case 3:
    case 4:
    case 5:
        return TextId::Spring;
    case 6:
    case 7:
    case 8:
        return TextId::Summer;
    case 9:
    case 10:
    case 11:
        return TextId::Autumn;
    default:
        return TextId::Winter;
    }
}

UINT ZodiacTextId(const COleDateTime& date)
{
    const int day = MonthDay(date.GetMonth(), date.GetDay());
    for (const ZodiacRange& range : kZodiac)
        if (MonthDay(range.fromMonth, range.fromDay) <= day && day <= MonthDay(range.toMonth, range.toDay))
            return range.textId;
    return TextId::Capricorn;
}

UINT YearAnimalTextId(int year)
{
    // The animal texts must have consecutive ids. Adding 12 keeps earlier years in 0..11: 1999
    // gives -1, then 11.
    return TextId::FirstYearAnimal + static_cast<UINT>(((year - 2000) % 12 + 12) % 12);
}

COleDateTime MoonReferenceFullMoon()
{
    return COleDateTime(1996, 1, 5, 16, 15, 0);
}

MoonPhase ComputeMoonPhase(const COleDateTime& moment, int images)
{
    const LONGLONG period = kSynodicMonthSeconds;
    const COleDateTimeSpan sinceReference = moment - MoonReferenceFullMoon();
    const LONGLONG seconds = UtilSpanToSeconds(&sinceReference);
    // Seconds since the last full moon. Before the reference, an exact multiple of the period
    // gives q = period, not 0.
    const LONGLONG q = seconds >= 0 ? seconds % period : period - (-seconds) % period;
    const double t = static_cast<double>(q) / static_cast<double>(period) * 200.0;

    MoonPhase phase;
    // t runs from 0 at full moon through 100 at new moon to 200. At 200 the product equals images,
    // hence the cap.
    phase.image = static_cast<int>(images * t * 0.005);
    if (phase.image > images - 1)
        phase.image = images - 1;
    if (phase.image < 0)
        phase.image = 0;
    phase.illumination = t <= 100.0 ? 100.0 - t : t - 100.0;
    phase.previousFull = SecondsBefore(moment, q);
    phase.nextFull = SecondsBefore(phase.previousFull, -period);
    // New moon falls half a period after full moon; a negative result means the last one belongs
    // to the cycle before.
    LONGLONG sinceNew = q - period / 2;
    if (sinceNew < 0)
        sinceNew += period;
    phase.previousNew = SecondsBefore(moment, sinceNew);
    phase.nextNew = SecondsBefore(phase.previousNew, -period);
    return phase;
}

void ReadFamousBirthdays(const COleDateTime& date, LPCSTR language, CStringArray& names)
{
    names.RemoveAll();
    CPathParts parts;
    parts.SetName(language);
    parts.SetExt("bth");
    CString file;
    parts.MakePath(file);
    if (!UtilFileExists(file))
    {
        parts.SetName("english");
        parts.MakePath(file);
    }
    CString section, key;
    // 5 March is looked up as ID05 in section Month03.
    section.Format("Month%02d", date.GetMonth());
    key.Format("ID%02d", date.GetDay());
    char value[kBirthdayBufferSize] = "";
    ::GetPrivateProfileStringA(section, key, "", value, sizeof value, file);
    CStringArray pieces;
    UtilStrSplit(value, ",", FALSE, pieces);
    for (int i = 0; i < pieces.GetSize(); ++i)
    {
        CString name = pieces[i];
        name.Trim(" \t");
        names.Add(name);
    }
}
