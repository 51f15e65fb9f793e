/*
 * Builds the sample calendar by storing invented observations for the days of its cycles.
 * CreateDemoCalendar opens an unlisted calendar, lets Load make the cycle list, has WriteItems
 * fill the days, and lists the result only when no error was collected. WriteItems turns each day
 * into a phase through PhaseOfDay and hands it to GenerateDemoDay, which combines the phase tables
 * with random draws. The day writers share m_current, so SetCurrentDate must come before them.
 */
#include "data/DemoCalendar.h"

#include <cstdlib>

#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "util/UtilDate.h"

const char kDemoCalendarName[] = "Ilsane";

namespace
{
const int kDemoDaysBack = 90;

DemoRandomFunction& RandomOverride()
{
    static DemoRandomFunction function;
    return function;
}

// One phase row: the items and the draws of a day of that phase. A negative value stands for a draw of
// 0 or 1 added to its absolute value less one (-1: r2, -3: r2 + 2); the mucus of phase 8 draws r3.
struct PhaseItems
{
    int cervix;
    int mucus;
    int sensation;
    int temperature;
    // -1: the signs are not written.
    int symptoms;
};

const int kR2 = -1;
const int kR2Plus1 = -2;
const int kR2Plus2 = -3;
const int kR2Plus3 = -4;
const int kR3Plus2 = -100;

// Row i serves phase i + 1, so the order has to match the numbers PhaseOfDay returns.
const PhaseItems kPhases[11] = {
    {0, 0, 0, 0, 1},                 // 1 first day of menstruation
    {0, 0, 0, 0, 0},                 // 2
    {0, 0, 0, 0, 0},                 // 3
    {0, 0, 0, 0, -1},                // 4 end of menstruation
    {0, 0, kR2, 0, -1},              // 5 dry days
    {0, kR2, kR2, 0, 0},             // 6
    {0, kR2Plus1, kR2Plus1, 0, 0},   // 7
    {0, kR3Plus2, kR2Plus2, 0, 1},   // 8
    {kR2, kR2Plus3, kR2Plus3, 1, 1}, // 9
    {2, 4, 4, 2, 2},                 // 10 ovulation
    {1, kR2Plus2, kR2Plus2, 0, 0},   // 11
};

const CalendarItem kSymptomItems[9] = {
    CalendarItem::bIrr,        CalendarItem::bDiz,         CalendarItem::bSick,
    CalendarItem::bBreastPain, CalendarItem::bBreastSwell, CalendarItem::bHyper,
    CalendarItem::bHeight,     CalendarItem::bAbd,         CalendarItem::bSex,
};
// Per item and level: 0 always 0, 1 a draw of 0 or 1.
const int kSymptomDraws[9][3] = {
    {0, 1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 1, 1},
};

bool IsListed(CCalendar& calendar)
{
    CStringArray names;
    calendar.GetCalendarList(names);
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(kDemoCalendarName) == 0)
            return true;
    return false;
}

// The half day added away from zero makes the cast round instead of truncate: 2.9999 gives 3,
// -2.9999 gives -3.
int Days(const COleDateTime& from, const COleDateTime& to)
{
    COleDateTime a = from;
    COleDateTime b = to;
    UtilDateStripTime(a);
    UtilDateStripTime(b);
    return static_cast<int>((b - a).GetTotalDays() + (b >= a ? 0.5 : -0.5));
}
} // namespace

void OverrideDemoRandom(DemoRandomFunction function)
{
    RandomOverride() = std::move(function);
}

int CreateDemoCalendar(FileErrors* errors)
{
    // A calendar object of its own: the one shown stays as it is.
    CCalendar calendar;
    CDemoCalendarGenerator generator(calendar);
    return generator.CreateDemoCalendar(errors);
}

BOOL DemoCalendarExists()
{
    CCalendar calendar;
    return IsListed(calendar);
}

CDemoCalendarGenerator::CDemoCalendarGenerator(CCalendar& calendar) : m_calendar(calendar)
{
    m_current.SetStatus(COleDateTime::valid);
}

// n must be at least 1. Without an override the numbers follow the srand call in Load; the cycle
// lengths drawn inside Load use rand directly and ignore the override.
int CDemoCalendarGenerator::Draw(int n) const
{
    if (RandomOverride())
        return RandomOverride()(n);
    return rand() % n;
}

int CDemoCalendarGenerator::CreateDemoCalendar(FileErrors* errors)
{
    if (IsListed(m_calendar))
        return 0;

    // Written where no listing shows it: a calendar cut short (a full disk, the program ended) is never
    // taken for the whole one, which the next start then makes anew.
    FileErrors failed;
    if (m_calendar.OpenUnlisted(kDemoCalendarName, &failed))
    {
        const BOOL celsius = ReadSettingInt(SettingId::TemperCel) != 0;
        const COleDateTime today = UtilGetToday();
        COleDateTime start = today;
        UtilDateSubDays(start, kDemoDaysBack);
        // Success is judged by failed, not by the result: Load can return TRUE although it met an
        // unreadable line, but it then adds an error.
        m_calendar.Load(&start, &failed);
        if (failed.empty())
            WriteItems(today, celsius, failed);
        m_calendar.FreeCycles();
        if (failed.empty() && m_calendar.MakeListed(&failed))
            return 1;
        m_calendar.DeleteUnlisted();
    }
    // Told once, by the first that failed: the others failed alike.
    if (errors != nullptr && !failed.empty())
        errors->push_back(failed.front());
    return 0;
}

void CDemoCalendarGenerator::WriteItems(const COleDateTime& today, BOOL celsius, FileErrors& failed)
{
    // Each file written once rather than once per item.
    CCalendarBatch writing(m_calendar);
    m_calendar.SetString(CalendarItem::sOptName, "Ilsane Varrow", 0, 0, 0, FALSE);
    m_calendar.SetInt(CalendarItem::nOptAge, 28, 0, 0, 0, FALSE);
    m_calendar.SetString(CalendarItem::sOptData,
                         "22 years and 25 years - abortions, 26 years - cervical erosion (cured)", 0, 0, 0,
                         FALSE);
    for (int j = 0; j < m_calendar.GetCycleCount(); ++j)
    {
        COleDateTime first;
        int nMens = 0, nLuteal = 0, nCycle = 0;
        if (!m_calendar.GetCycle(j, first, nMens, nLuteal, nCycle))
            continue;
        COleDateTime day = first;
        // Stops at today inside the last cycle. With lengths of 28 or 29 days the cycles begin on
        // days 0, 28, 56 or 57, and 84 to 86, while today is day 90.
        for (int d = 0; d < nCycle && day <= today; ++d)
        {
            SetCurrentDate(day);
            GenerateDemoDay(PhaseOfDay(first, nMens, nLuteal, nCycle, day), celsius);
            if (!UtilDateAddDays(day, 1))
                break;
        }
    }
    // The setters' results are not looked at; unwritten files are reported here, before the caller
    // tests failed.
    writing.Commit(&failed);
}

// The first matching range wins, so the order of the tests matters. For 3, 14 and 28, ovulation is
// day 14 counted from 0: days 0 to 2 give phases 1 to 3, days 3 to 5 phase 4, days 6 and 7 phase
// 5, days 8 and 9 phase 6, days 11 to 15 phases 7 to 11, and the rest phase 5.
int CDemoCalendarGenerator::PhaseOfDay(const COleDateTime& start, int nMens, int nLuteal, int nCycle,
                                       const COleDateTime& day)
{
    const int d = Days(start, day);
    if (d < 0)
        return 0;
    const int ovulation = nCycle - nLuteal;
    if (d <= 2)
        return d + 1;
    if (d >= nMens && d <= nMens + 2)
        return 4;
    if (d >= nMens + 3 && d <= nMens + 4)
        return 5;
    if (d >= nMens + 5 && d <= nMens + 6)
        return 6;
    if (d >= ovulation - 3 && d <= ovulation + 1)
        return 7 + d - (ovulation - 3);
    return 5;
}

// A result of 1 means that the date was valid, not that the value was stored.
int CDemoCalendarGenerator::SetDemoDayValue(CalendarItem item, int value)
{
    if (m_current.GetStatus() != COleDateTime::valid)
        return 0;
    m_calendar.SetInt(item, value, m_current.GetYear(), m_current.GetMonth(), m_current.GetDay(), FALSE);
    return 1;
}

int CDemoCalendarGenerator::GenerateDemoDay(int phase, BOOL celsius)
{
    // The time of measuring: 07:00 to 07:09 of 1 January 2000, local time.
    struct tm measured = {};
    measured.tm_year = 100;
    measured.tm_mday = 1;
    measured.tm_hour = 7;
    measured.tm_min = Draw(10);
    // Lets mktime find out whether summer time applies; 0 would shift the hour where it is in
    // force in January.
    measured.tm_isdst = -1;
    const int time = static_cast<int>(mktime(&measured));

    SetDemoDayValue(CalendarItem::bEdited, 1);
    SetDemoDayValue(CalendarItem::bTravel, 0);
    SetDemoDayValue(CalendarItem::nPregTest, 0);
    SetDemoDayValue(CalendarItem::nTime, time);
    if (m_current.GetStatus() == COleDateTime::valid)
        m_calendar.SetString(CalendarItem::sComment, "", m_current.GetYear(), m_current.GetMonth(),
                             m_current.GetDay(), FALSE);
    SetDemoDayValue(CalendarItem::nOvulTest, phase == 10 ? 1 : 0);
    SetDemoDayValue(CalendarItem::bOvulPain, phase == 10 ? 1 : 0);
    SetDemoDayValue(CalendarItem::bMensPain, phase == 1 ? 1 : 0);
    GenerateDemoLifestyle();
    // The items common to all phases are already written; this keeps the table index within 0 to
    // 10.
    if (phase < 1 || phase > 11)
        return 0;

    const PhaseItems& items = kPhases[phase - 1];
    auto value = [this](int code)
    {
        // Must come before the general rule, which would turn -100 into 99 or 100.
        if (code == kR3Plus2)
            return Draw(3) + 2;
        return code >= 0 ? code : Draw(2) + (-code - 1);
    };
    SetDemoDayValue(CalendarItem::nCervix, value(items.cervix));
    SetDemoDayValue(CalendarItem::nMucus, value(items.mucus));
    SetDemoDayValue(CalendarItem::nVagina, value(items.sensation));
    GenerateDemoTemperature(items.temperature, celsius);
    if (items.symptoms >= 0)
        GenerateDemoSymptoms(items.symptoms);
    return 1;
}

// Whole degrees and tenths are stored as separate items. Level 0 gives 36.5 or 36.6 Celsius, or
// 98.0 to 98.2 Fahrenheit; an unknown level writes nothing.
int CDemoCalendarGenerator::GenerateDemoTemperature(int level, BOOL celsius)
{
    int whole = 0;
    int tenths = 0;
    switch (level)
    {
    case 0:
        whole = celsius ? 36 : 98;
        tenths = celsius ? 5 + Draw(2) : Draw(3);
        break;
    case 1:
        whole = celsius ? 36 : 98;
        tenths = celsius ? 7 + Draw(2) : 5 + Draw(2);
        break;
    case 2:
        whole = celsius ? 36 : 98;
        tenths = celsius ? 9 : 8 + Draw(2);
        break;
    default:
        return 0;
    }
    SetDemoDayValue(CalendarItem::nTemper0, whole);
    SetDemoDayValue(CalendarItem::nTemper1, tenths);
    return 1;
}

void CDemoCalendarGenerator::GenerateDemoLifestyle()
{
    // One draw decides all seven items: 0 sets only bInter, 1 sets bInter and bTravel, and 2 to 6
    // set one later entry of the list each.
    const int b = Draw(7);
    SetDemoDayValue(CalendarItem::bInter, b <= 1 ? 1 : 0);
    const CalendarItem lifestyle[6] = {CalendarItem::bTravel, CalendarItem::bExercise, CalendarItem::bStress,
                                       CalendarItem::bOver,   CalendarItem::bInsom,    CalendarItem::bDis};
    for (int i = 0; i < 6; ++i)
        SetDemoDayValue(lifestyle[i], b == i + 1 ? 1 : 0);
}

void CDemoCalendarGenerator::GenerateDemoSymptoms(int level)
{
    if (level < 0 || level > 2)
        return;
    // Items and draws are matched by index, so both tables need the same order. A 0 in the table
    // still writes the item but uses no draw: level 0 draws twice, level 1 five times, level 2
    // nine times.
    for (int i = 0; i < 9; ++i)
        SetDemoDayValue(kSymptomItems[i], kSymptomDraws[i][level] ? Draw(2) : 0);
}
