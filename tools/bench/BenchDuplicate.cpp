// Times duplicating a calendar of 10 years with a day file for every day beside the floor of
// copying those files once with the system's copy.
// Run by hand: tools/wine-run.sh build/BenchDuplicate.exe
#include <stdio.h>

#include <windows.h>

#include "data/CalendarStore.h"
#include "dialogs/DialogCalDuplicate.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
const int kYears = 10;
const int kRuns = 5;
// What the daily form leaves in a day's file.
const char kDayFile[] = "[data]\r\nnCervix=1\r\nnMucus=2\r\nbInter=0\r\nbTravel=0\r\nbExercise=1\r\n"
                        "bStress=0\r\nbOver=0\r\nbInsom=0\r\nbDis=0\r\nbIrr=0\r\nbDiz=0\r\nbSick=0\r\n"
                        "bOvulPain=0\r\nbMensPain=0\r\nbBreastPain=0\r\nbBreastSwell=0\r\nbHyper=0\r\n"
                        "bHeight=0\r\nbAbd=0\r\nbSex=0\r\nnOvulTest=0\r\nnPregTest=0\r\nnTemper0=36\r\n"
                        "nTemper1=6\r\nnTime=37800\r\nnVagina=1\r\nbEdited=1\r\nsComment=a day\r\n";

// A day file for every day of the ten years, as the daily form writes them.
void WriteDayFiles(CCalendar& calendar)
{
    COleDateTime day = UtilGetToday();
    UtilDateSubDays(day, kYears * 365 + kYears / 4);
    const COleDateTime today = UtilGetToday();
    for (; day <= today; UtilDateAddDays(day, 1))
    {
        CString path;
        calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        FILE* file = fopen(path, "wb");
        fputs(kDayFile, file);
        fclose(file);
    }
}

// The floor: the same files copied one by one into a new folder, the list already known.
double TimeFloor(const CStringArray& files, const CString& calendars)
{
    double total = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        const CString target = calendars + "\\Floor\\";
        const double begin = Seconds();
        CreateDirectoryA(target, NULL);
        for (INT_PTR i = 0; i < files.GetSize(); ++i)
        {
            const CString& source = files[i];
            CopyFileA(source, target + source.Mid(source.ReverseFind('\\') + 1), FALSE);
        }
        total += Seconds() - begin;
        UtilShellDelete(calendars + "\\Floor", FALSE);
    }
    return total * 1000 / kRuns;
}

double TimeDuplicate(const CString& source, const CString& calendars)
{
    double total = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        CString failed;
        const double begin = Seconds();
        const DuplicateResult result = DuplicateCalendarFiles(source, calendars + "\\Copy\\", failed);
        total += Seconds() - begin;
        if (result != DuplicateResult::Done)
            printf("duplication failed at %s\n", static_cast<LPCSTR>(failed));
        UtilShellDelete(calendars + "\\Copy", FALSE);
    }
    return total * 1000 / kRuns;
}
} // namespace

int main()
{
    const CString program = MakeBenchProgramFolder();
    CCalendar calendar;
    if (!calendar.Open("Bench"))
        return 1;
    AppendCycles(calendar, kYears);
    WriteDayFiles(calendar);
    CStringArray files;
    UtilListFiles(calendar.GetPath(), "*.dat", files, TRUE, FALSE);
    const CString calendars = program + "\\Calendars";

    const double floor = TimeFloor(files, calendars);
    const double duplicate = TimeDuplicate(calendar.GetPath(), calendars);
    printf("duplicating %d files (%d years of day files): %.1f ms; floor (copying them once): %.1f ms; "
           "ratio %.2f\n",
           static_cast<int>(files.GetSize()), kYears, duplicate, floor, duplicate / floor);
    UtilShellDelete(program, FALSE);
    return 0;
}
