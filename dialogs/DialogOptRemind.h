// Reminder Settings: the reminder's schedule, sound and applications for one calendar, on three pages.
#pragma once

#include "classlib/Controls.h"
#include "classlib/PropertySheet.h"
#include "dialogs/DialogOptRemindPages.h"
#include "util/UtilChildSheet.h"
#include "util/UtilDialog.h"

class CCalendar;

class CDialogOptRemind : public CUtilDialog
{
  public:
    // The calendar whose remind.dat the dialog edits: the current one when none is given.
    explicit CDialogOptRemind(CWnd* parent = nullptr, CCalendar* calendar = nullptr);
    ~CDialogOptRemind() override;

    CDialogOptRemindSched& GetSchedPage() { return m_sched; }
    CDialogOptRemindSound& GetSoundPage() { return m_sound; }
    CDialogOptRemindAction& GetActionPage() { return m_action; }
    CPropertySheet& GetSheet() { return m_sheet; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    CCalendar* m_calendar;
    CButton m_okButton;
    CUtilChildSheet m_sheet;
    CDialogOptRemindSound m_sound;
    CDialogOptRemindSched m_sched;
    CDialogOptRemindAction m_action;
};
