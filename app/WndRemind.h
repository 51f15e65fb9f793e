// The reminder scheduler: once a second it decides whether the reminder to fill out the daily form is
// due; then it starts the listed applications and documents and opens the form as a pop-up for today.
#pragma once

#include <functional>
#include <memory>

#include "classlib/Afx.h"
#include "dialogs/RemindPopup.h"

class CCalendar;

const UINT IDT_REMIND_TICK = 777;

class CWndRemind : public CWnd
{
  public:
    CWndRemind();
    ~CWndRemind() override;
    CWndRemind(const CWndRemind&) = delete;
    CWndRemind& operator=(const CWndRemind&) = delete;

    // (Re)creates the window under the main window, reads the schedule and starts the tick. FALSE
    // only for no calendar; without a window nothing runs until the next start.
    BOOL Start(CCalendar* calendar);
    BOOL Stop();
    // Destroys an open pop-up, saving what the user entered first. FALSE when there was none, or when it
    // stays open with what she typed: it could not save (she was told) or it is asking her something.
    BOOL ClosePopup();
    BOOL HasPopup() const { return m_popup != nullptr; }
    // Whether ClosePopup could leave the pop-up open: it holds what was typed or is asking something.
    BOOL PopupHoldsWork() const { return m_popup != nullptr && m_popup->HoldsWork(); }
    // Starts the applications and opens a pop-up for today; TRUE when one was shown.
    BOOL ShowReminder();
    BOOL IsRemindDay();
    void LaunchApplications();

    typedef std::function<std::unique_ptr<CRemindPopup>()> PopupFactory;
    // Where the pop-ups come from; without a factory a due reminder starts the applications only.
    void SetPopupFactory(PopupFactory factory) { m_makePopup = std::move(factory); }

  protected:
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnReminderClosed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void ReadSchedule();

    CCalendar* m_calendar = nullptr;
    std::unique_ptr<CRemindPopup> m_popup;
    // ClosePopup is saving the pop-up: a nested close leaves it to the one that saves.
    BOOL m_savingPopup = FALSE;
    PopupFactory m_makePopup;
    int m_active = 0;
    int m_critBefore = 0;
    int m_critBeforeDays = 0;
    int m_crit = 0;
    int m_ovulBefore = 0;
    int m_ovulBeforeDays = 0;
    int m_ovul = 0;
    int m_delayMinutes = 1;
    int m_repeat = 0;
    int m_intervalMinutes = 1;
    int m_scheduleKind = 0;
    // Seconds of reminder days counted towards the next repeat; kept across restarts.
    int m_ticks = 0;
};
