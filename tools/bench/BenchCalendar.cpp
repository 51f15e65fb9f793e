// Times the calendar store: loading 30 years of cycles and reading every daily item of 10 years of
// day files. Run by hand: tools/wine-run.sh build/BenchCalendar.exe
#include <stdio.h>

#include <windows.h>

#include "data/CalendarStore.h"
#include "util/UtilDate.h"
#include "util/UtilPath.h"
#include "tools/bench/BenchSupport.h"

namespace
{
// Cycles of 27 to 31 days from `years` years before today up to the cycle of today.
void WriteCycles(CCalendar& calendar, int years, bool upToToday)
{
    CString path;
    calendar.GetCycleFilePath(path);
    DeleteFileA(path);
    COleDateTime start = UtilGetToday();
    UtilDateSubDays(start, years * 365 + years / 4);
    const COleDateTime today = UtilGetToday();
    FILE* file = fopen(path, "wb");
    int i = 0;
    do
    {
        const int length = 27 + i++ % 5;
        fprintf(file, "%04d/%02d/%02d,%02d,%02d,%02d\r\n", start.GetYear(), start.GetMonth(), start.GetDay(),
                4, 14, length);
        UtilDateAddDays(start, length);
    } while (upToToday && start <= today);
    fclose(file);
}

void BenchLoad(CCalendar& calendar)
{
    WriteCycles(calendar, 30, true);
    const int runs = 200;
    const double begin = Seconds();
    for (int i = 0; i < runs; ++i)
        calendar.Load(NULL);
    const double each = (Seconds() - begin) / runs;
    printf("load of %d recorded cycles (30 years): %.2f ms per load\n", calendar.GetCycleCount(),
           each * 1000);

    const int predictRuns = 5;
    double predicting = 0;
    for (int i = 0; i < predictRuns; ++i)
    {
        WriteCycles(calendar, 30, false);
        const double start = Seconds();
        calendar.Load(NULL);
        predicting += Seconds() - start;
    }
    printf("load predicting %d cycles (30 years) from one: %.1f ms per load\n", calendar.GetCycleCount() - 1,
           predicting / predictRuns * 1000);
}

const CalendarItem kDailyInts[] = {
    CalendarItem::nCervix,   CalendarItem::nMucus,    CalendarItem::bInter,      CalendarItem::bTravel,
    CalendarItem::bExercise, CalendarItem::bStress,   CalendarItem::bOver,       CalendarItem::bInsom,
    CalendarItem::bDis,      CalendarItem::bIrr,      CalendarItem::bDiz,        CalendarItem::bSick,
    CalendarItem::bOvulPain, CalendarItem::bMensPain, CalendarItem::bBreastPain, CalendarItem::bBreastSwell,
    CalendarItem::bHyper,    CalendarItem::bHeight,   CalendarItem::bAbd,        CalendarItem::bSex,
    CalendarItem::nOvulTest, CalendarItem::nPregTest, CalendarItem::nTemper0,    CalendarItem::nTemper1,
    CalendarItem::nTime,     CalendarItem::nVagina,   CalendarItem::bEdited};

void BenchDays(CCalendar& calendar)
{
    const COleDateTime today = UtilGetToday();
    COleDateTime first = today;
    UtilDateSubDays(first, 3652);
    const double writeBegin = Seconds();
    int days = 0;
    for (COleDateTime day = first; day <= today; UtilDateAddDays(day, 1), ++days)
    {
        for (CalendarItem item : kDailyInts)
            calendar.SetInt(item, day.GetDay() % 3, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
        calendar.SetString(CalendarItem::sComment, "A comment of a day, some forty characters", day.GetYear(),
                           day.GetMonth(), day.GetDay(), FALSE);
    }
    printf("writing %d day files with %d items each: %.1f s\n", days,
           static_cast<int>(sizeof kDailyInts / sizeof kDailyInts[0]) + 1, Seconds() - writeBegin);

    const double begin = Seconds();
    long long sum = 0;
    int reads = 0;
    for (COleDateTime day = first; day <= today; UtilDateAddDays(day, 1))
    {
        for (CalendarItem item : kDailyInts)
        {
            sum += calendar.GetInt(item, day.GetYear(), day.GetMonth(), day.GetDay());
            ++reads;
        }
        sum += calendar.GetString(CalendarItem::sComment, day.GetYear(), day.GetMonth(), day.GetDay())
                   .GetLength();
        ++reads;
    }
    const double total = Seconds() - begin;
    printf("reading all daily items of %d days (10 years): %.2f s, %d reads, %.1f us per read (%lld)\n", days,
           total, reads, total / reads * 1e6, sum);
}
} // namespace

int main()
{
    const CString folder = MakeBenchProgramFolder();
    CCalendar calendar;
    if (!calendar.Open("Bench"))
    {
        printf("cannot open the calendar in %s\n", static_cast<LPCSTR>(folder));
        return 1;
    }
    BenchLoad(calendar);
    BenchDays(calendar);
    CCalendar other;
    other.Open("Other");
    other.DeleteCalendar("Bench");
    UtilOverrideProgramPath(NULL);
    CString calendars = folder + "\\Calendars\\Other";
    RemoveDirectoryA(calendars);
    RemoveDirectoryA(folder + "\\Calendars");
    RemoveDirectoryA(folder);
    return 0;
}
