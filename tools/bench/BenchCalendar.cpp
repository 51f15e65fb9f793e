// Times the calendar store: loading 30 years of cycles, predicting centuries of them, writing a
// day's items and reading every daily item of 10 years of day files, each beside its floor.
// Run by hand: tools/wine-run.sh build/BenchCalendar.exe
#include <stdio.h>

#include <algorithm>
#include <string>

#include <windows.h>

#include <psapi.h>

#include "data/CalendarStore.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilPath.h"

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

// One-day cycles from 1 January of the year 100: hundreds of thousands of predicted cycles, beside the
// floor of writing the same bytes to the file in one go.
void BenchLongPrediction(CCalendar& calendar)
{
    CString path;
    calendar.GetCycleFilePath(path);
    FILE* file = fopen(path, "wb");
    fputs("0100/01/01,01,00,01\r\n", file);
    fclose(file);
    const double begin = Seconds();
    calendar.Load(NULL);
    const double loading = Seconds() - begin;

    std::string bytes;
    COleDateTime day(100, 1, 1, 0, 0, 0);
    const COleDateTime today = UtilGetToday();
    char line[32];
    for (; day <= today; UtilDateAddDays(day, 1))
    {
        snprintf(line, sizeof line, "%04d/%02d/%02d,01,00,01\r\n", day.GetYear(), day.GetMonth(),
                 day.GetDay());
        bytes += line;
    }
    const double floorBegin = Seconds();
    file = fopen(path, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    const double floor = Seconds() - floorBegin;
    printf(
        "load predicting %d one-day cycles from the year 100: %.2f s (floor, writing the %u bytes at once: "
        "%.2f s)\n",
        calendar.GetCycleCount() - 1, loading, static_cast<unsigned>(bytes.size()), floor);
}

const int kItemsPerDay = static_cast<int>(sizeof kDailyInts / sizeof kDailyInts[0]) + 1;

void WriteDay(CCalendar& calendar, const COleDateTime& day, int value)
{
    for (CalendarItem item : kDailyInts)
        calendar.SetInt(item, value, day.GetYear(), day.GetMonth(), day.GetDay(), FALSE);
    calendar.SetString(CalendarItem::sComment, "A comment of a day, some forty characters", day.GetYear(),
                       day.GetMonth(), day.GetDay(), FALSE);
}

long long ReadDay(CCalendar& calendar, const COleDateTime& day)
{
    long long sum = 0;
    for (CalendarItem item : kDailyInts)
        sum += calendar.GetInt(item, day.GetYear(), day.GetMonth(), day.GetDay());
    return sum + calendar.GetString(CalendarItem::sComment, day.GetYear(), day.GetMonth(), day.GetDay())
                     .GetLength();
}

// The floor of any writer of a day: the day file's bytes written once into a new file that then takes
// the old one's place.
double WriteEachFileOnce(CCalendar& calendar, const COleDateTime& first, int days)
{
    CString path;
    calendar.GetDayFilePath(first.GetYear(), first.GetMonth(), first.GetDay(), path);
    std::string bytes;
    HANDLE in = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    char buffer[4096];
    DWORD read = 0;
    ReadFile(in, buffer, sizeof buffer, &read, NULL);
    CloseHandle(in);
    bytes.assign(buffer, read);
    const double begin = Seconds();
    COleDateTime day = first;
    for (int i = 0; i < days; ++i, UtilDateAddDays(day, 1))
    {
        calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        const CString temporary = path + ".new";
        HANDLE file =
            CreateFileA(temporary, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, NULL);
        CloseHandle(file);
        MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING);
    }
    return Seconds() - begin;
}

SIZE_T MemoryInUse()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters);
    return counters.WorkingSetSize;
}

void BenchDays(CCalendar& calendar)
{
    const COleDateTime last = UtilGetToday();
    COleDateTime first = last;
    UtilDateSubDays(first, 3652);
    const double writeBegin = Seconds();
    int days = 0;
    for (COleDateTime day = first; day <= last; UtilDateAddDays(day, 1), ++days)
    {
        CCalendarBatch batch(calendar);
        WriteDay(calendar, day, day.GetDay() % 3);
        batch.Commit();
    }
    printf("writing %d day files of %d items, one batch per day: %.2f s\n", days, kItemsPerDay,
           Seconds() - writeBegin);

    // Writing a day's items again, with other values, so that every item changes.
    const int writeDays = 100;
    COleDateTime day = first;
    double begin = Seconds();
    for (int i = 0; i < writeDays; ++i, UtilDateAddDays(day, 1))
        WriteDay(calendar, day, 7);
    const double oneByOne = (Seconds() - begin) / writeDays;
    day = first;
    begin = Seconds();
    for (int i = 0; i < writeDays; ++i, UtilDateAddDays(day, 1))
    {
        CCalendarBatch batch(calendar);
        WriteDay(calendar, day, 8);
        batch.Commit();
    }
    const double batched = (Seconds() - begin) / writeDays;
    const double writeFloor = WriteEachFileOnce(calendar, first, writeDays) / writeDays;
    printf("writing a day's %d items: %.2f ms one by one, %.2f ms in one batch; floor (the file written once "
           "and put in place): %.2f ms\n",
           kItemsPerDay, oneByOne * 1000, batched * 1000, writeFloor * 1000);

    // Files written in the last two seconds are read again at every check, in case a write within the
    // same step of the file clock went unseen; a user's calendar holds settled files.
    Sleep(2100);

    // Best of five rounds, each calendar pass beside a floor pass, against the noise of other work.
    double floor = 1e9, cold = 1e9, warm = 1e9, unbatched = 1e9;
    long long sum = 0;
    SIZE_T memory = 0;
    for (int round = 0; round < 5; ++round)
    {
        floor = std::min(floor, ReadDayFilesOnce(calendar, first, last));
        // Another calendar and back: nothing parsed is kept.
        calendar.Open("Other");
        calendar.GetInt(CalendarItem::bInter, 2000, 1, 1);
        calendar.Open("Bench");
        const SIZE_T memoryBefore = MemoryInUse();
        double begin = Seconds();
        {
            const CCalendarBatch batch(calendar);
            for (COleDateTime d = first; d <= last; UtilDateAddDays(d, 1))
                sum += ReadDay(calendar, d);
        }
        cold = std::min(cold, Seconds() - begin);
        memory = MemoryInUse() - memoryBefore;
        begin = Seconds();
        {
            const CCalendarBatch batch(calendar);
            for (COleDateTime d = first; d <= last; UtilDateAddDays(d, 1))
                sum += ReadDay(calendar, d);
        }
        warm = std::min(warm, Seconds() - begin);
        begin = Seconds();
        for (COleDateTime d = first; d <= last; UtilDateAddDays(d, 1))
            sum += ReadDay(calendar, d);
        unbatched = std::min(unbatched, Seconds() - begin);
    }
    printf("reading all %d daily items of %d days (10 years) in one batch: %.3f s (%.2f x the floor), again "
           "%.3f s; without a batch, every read checking its file: %.3f s (%lld)\n",
           days * kItemsPerDay, days, cold, cold / floor, warm, unbatched, sum);
    printf(
        "  floor (each day file opened and read once): %.3f s; parsed tables of 10 years: about %.1f MiB\n",
        floor, static_cast<double>(memory) / (1024 * 1024));
}
} // namespace

int main()
{
    const std::string folder = static_cast<LPCSTR>(MakeBenchProgramFolder());
    CCalendar calendar;
    if (!calendar.Open("Bench"))
    {
        printf("cannot open the calendar in %s\n", folder.c_str());
        return 1;
    }
    BenchLoad(calendar);
    BenchLongPrediction(calendar);
    BenchDays(calendar);
    CCalendar other;
    other.Open("Other");
    other.DeleteCalendar("Bench");
    UtilOverrideProgramPath(NULL);
    CString calendars = CString(folder.c_str()) + "\\Calendars\\Other";
    RemoveDirectoryA(calendars);
    RemoveDirectoryA(CString(folder.c_str()) + "\\Calendars");
    RemoveDirectoryA(folder.c_str());
    return 0;
}
