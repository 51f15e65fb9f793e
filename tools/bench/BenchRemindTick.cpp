// Times one tick of the reminder scheduler for a calendar with 30 years of cycles: the selected
// days are found by walking the cycles held in memory, beside the floor of a tick on an every-day
// schedule, which walks nothing.
// Build and run by hand: cmake --build build --target BenchRemindTick
//                        tools/wine-run.sh build/BenchRemindTick.exe
#include <stdio.h>
#include <time.h>

#include <windows.h>

#include "app/Application.h"
#include "app/WndRemind.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "tools/bench/BenchSupport.h"
#include "util/UtilFiles.h"

namespace
{
CApplication g_app;

void SetSchedule(CCalendar& calendar, int kind)
{
    calendar.SetInt(CalendarItem::nSchedEvery, kind, 0, 0, 0, FALSE);
    calendar.SetInt(CalendarItem::bRepeat, 0, 0, 0, 0, FALSE);
}

// Milliseconds per tick of a freshly started scheduler.
double TimeTicks(CWndRemind& remind, CCalendar& calendar, int runs)
{
    remind.Start(&calendar);
    remind.KillTimer(IDT_REMIND_TICK);
    return Time(runs, [&] { remind.SendMessage(WM_TIMER, IDT_REMIND_TICK); });
}
} // namespace

int main()
{
    const CString folder = MakeBenchProgramFolder();
    CCalendar& calendar = *GetCurrentCalendar();
    calendar.Open("Bench");
    AppendCycles(calendar, 30);
    calendar.Load(nullptr);

    CWnd host;
    host.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    g_app.m_pMainWnd = &host;
    // The start-up reminder has come: a tick only decides.
    const COleDateTime done(static_cast<time_t>(0));
    g_app.SetStartDate(&done);

    CWndRemind remind;
    const int runs = 20000;
    SetSchedule(calendar, 2);
    const double selectedDays = TimeTicks(remind, calendar, runs);
    SetSchedule(calendar, 1);
    const double everyDay = TimeTicks(remind, calendar, runs);
    printf("one tick, selected days, %d cycles: %.4f ms\n", calendar.GetCycleCount(), selectedDays);
    printf("one tick, every day (floor):        %.4f ms\n", everyDay);

    remind.Stop();
    g_app.m_pMainWnd = nullptr;
    host.DestroyWindow();
    UtilOverrideProgramPath(nullptr);
    UtilShellDelete(folder, FALSE);
    return 0;
}
