#include "app/WndRemind.h"

#include <climits>
#include <time.h>
#include <vector>

#include "app/AppAccess.h"
#include "app/Application.h"
#include "data/CalendarStore.h"
#include "data/FertilityRules.h"
#include "data/Settings.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilShell.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
const UINT kRemindWindowId = 777;

// The start of the run once the start-up reminder has come.
COleDateTime DoneMarker()
{
    return COleDateTime(static_cast<time_t>(0));
}

// Hours and minutes of the settings as minutes, at least 1; so large that a tick count of them
// would not fit is cut to what fits.
int Minutes(int hours, int minutes)
{
    const long long total = static_cast<long long>(hours) * 60 + minutes;
    if (total < 1)
        return 1;
    return total > INT_MAX / 60 ? INT_MAX / 60 : static_cast<int>(total);
}

COleDateTime Shift(const COleDateTime& day, int days)
{
    return day + COleDateTimeSpan(days, 0, 0, 0);
}
} // namespace

BEGIN_MESSAGE_MAP(CWndRemind, CWnd)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(WM_APP_REMINDCLOSED, OnReminderClosed)
END_MESSAGE_MAP()

CWndRemind::CWndRemind() = default;

CWndRemind::~CWndRemind()
{
    ClosePopup();
}

BOOL CWndRemind::Start(CCalendar* calendar)
{
    if (calendar == nullptr)
        return FALSE;
    m_calendar = calendar;
    if (::IsWindow(m_hWnd))
    {
        KillTimer(IDT_REMIND_TICK);
        DestroyWindow();
    }
    const RECT rect{0, 0, 1, 1};
    if (!CWnd::Create(nullptr, "", WS_CHILD, rect, AfxGetMainWnd(), kRemindWindowId))
        return TRUE;
    ReadSchedule();
    SetTimer(IDT_REMIND_TICK, 1000);
    return TRUE;
}

void CWndRemind::ReadSchedule()
{
    auto item = [this](CalendarItem id) { return m_calendar->GetInt(id, 0, 0, 0); };
    m_critBefore = item(CalendarItem::bCritBefore);
    m_critBeforeDays = item(CalendarItem::nCritBefore);
    m_crit = item(CalendarItem::bCrit);
    m_ovulBefore = item(CalendarItem::bOvulBefore);
    m_ovulBeforeDays = item(CalendarItem::nOvulBefore);
    m_ovul = item(CalendarItem::bOvul);
    m_delayMinutes = Minutes(item(CalendarItem::nRemindHour), item(CalendarItem::nRemindMin));
    m_repeat = item(CalendarItem::bRepeat);
    m_intervalMinutes = Minutes(item(CalendarItem::nRepeatHour), item(CalendarItem::nRepeatMin));
    m_scheduleKind = item(CalendarItem::nSchedEvery);
    const BOOL anyDay = m_critBefore || m_crit || m_ovulBefore || m_ovul;
    m_active = m_scheduleKind == 1 || (m_scheduleKind == 2 && anyDay);
}

BOOL CWndRemind::Stop()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    return TRUE;
}

void CWndRemind::OnDestroy()
{
    KillTimer(IDT_REMIND_TICK);
    CWnd::OnDestroy();
}

void CWndRemind::OnTimer(UINT_PTR id)
{
    if (m_active && IsRemindDay())
    {
        CApplication* app = GetApplication();
        const COleDateTime now = UtilGetNow();
        const COleDateTime done = DoneMarker();
        COleDateTime start;
        app->GetStartDate(&start);

        BOOL fire = FALSE;
        if (start != done && now > start + COleDateTimeSpan(0, 0, m_delayMinutes, 0))
        {
            app->SetStartDate(&done);
            start = done;
            fire = TRUE;
        }
        if (m_repeat)
        {
            if (start == done)
            {
                if (++m_ticks > m_intervalMinutes * 60)
                {
                    m_ticks = 0;
                    ShowReminder();
                }
                else if (fire)
                    ShowReminder();
            }
        }
        else if (fire)
            ShowReminder();
    }
    CWnd::OnTimer(id);
}

BOOL CWndRemind::IsRemindDay()
{
    if (m_calendar == nullptr)
        return FALSE;
    if (m_scheduleKind == 1)
        return TRUE;

    // Past the last loaded cycle the last one repeats, as in the fertility rules: a run that goes on
    // into a cycle not yet predicted keeps its reminders. A record that cannot be walked (a length
    // below one day) silences only its own days.
    const COleDateTime today = UtilGetToday();
    std::vector<FertilityCycle> cycles;
    CollectWalkableCycles(*m_calendar, today, cycles);
    for (const FertilityCycle& cycle : cycles)
    {
        const COleDateTime next = Shift(cycle.start, cycle.nCycle);
        if (today < cycle.start || next < today)
            continue;
        const COleDateTime ovulation = OvulationDay(cycle);
        if (m_crit && today < Shift(cycle.start, cycle.nMens))
            return TRUE;
        if (m_critBefore && today >= Shift(next, -(m_critBeforeDays - 1)))
            return TRUE;
        if (m_ovul && today == ovulation)
            return TRUE;
        if (m_ovulBefore && Shift(ovulation, -m_ovulBeforeDays) <= today && today <= ovulation)
            return TRUE;
    }
    return FALSE;
}

BOOL CWndRemind::ShowReminder()
{
    if (m_popup)
        return FALSE;
    LaunchApplications();
    if (!m_makePopup)
        return FALSE;

    // A pop-up that could not be created is let go at once, so that the next due reminder comes.
    std::unique_ptr<CRemindPopup> popup = m_makePopup();
    if (!popup || !popup->CreatePopup(UtilGetNow(), this))
        return FALSE;
    CWnd* wnd = popup->GetPopupWnd();
    if (wnd == nullptr || !::IsWindow(wnd->GetSafeHwnd()))
        return FALSE;
    m_popup = std::move(popup);

    if (ReadSettingInt(SettingId::RemindAnim) != 0 && UtilIsWindows2000OrLater())
        GetAnimateHelper()->Animate(wnd, 300, AW_BLEND);
    else
        wnd->ShowWindow(SW_SHOW);
    wnd->Invalidate(TRUE);
    return TRUE;
}

BOOL CWndRemind::ClosePopup()
{
    if (!m_popup || m_savingPopup)
        return FALSE;
    CWnd* wnd = m_popup->GetPopupWnd();
    if (wnd != nullptr && ::IsWindow(wnd->GetSafeHwnd()) && wnd->IsWindowVisible())
    {
        // Still in front of the user: what was typed is saved, as when it closes by itself. The pop-up
        // stays the scheduler's meanwhile, so that a tick under a message of the save opens no other.
        m_savingPopup = TRUE;
        const BOOL saved = m_popup->SaveAndHide();
        m_savingPopup = FALSE;
        // What she typed must not go with the window.
        if (!saved)
            return FALSE;
    }
    const std::unique_ptr<CRemindPopup> popup = std::move(m_popup);
    wnd = popup->GetPopupWnd();
    if (wnd != nullptr && ::IsWindow(wnd->GetSafeHwnd()))
        wnd->DestroyWindow();
    return TRUE;
}

LRESULT CWndRemind::OnReminderClosed(WPARAM, LPARAM)
{
    ClosePopup();
    return 0;
}

void CWndRemind::LaunchApplications()
{
    CCalendar* calendar = GetCurrentCalendar();
    const CString text = calendar->GetString(CalendarItem::ActionFiles, 0, 0, 0);
    if (text.IsEmpty() || calendar->GetInt(CalendarItem::Action, 0, 0, 0) == 0)
        return;
    // A damaged remind.dat may hold a list of a megabyte: it is cut in one pass.
    CStringArray files;
    UtilStrSplit(text, "|", FALSE, files);
    // What cannot be opened is skipped without a word.
    for (int i = 0; i < files.GetSize(); ++i)
        UtilShellExecute(nullptr, "open", files[i], nullptr, nullptr, SW_SHOW);
}
