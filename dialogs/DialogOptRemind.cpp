/*
 * Edits the reminder settings of one calendar on three pages inside a child sheet. The constructor
 * gives the pages their calendar, OnInitDialog builds the sheet and has them fill their controls,
 * and OnOK has them write back within one batch. The dialog closes through OnOK only once that
 * batch is committed.
 */
#include "dialogs/DialogOptRemind.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"

namespace
{
const int kTabWidth = 50;
} // namespace

CDialogOptRemind::CDialogOptRemind(CWnd* parent, CCalendar* calendar)
    : CUtilDialog(IDD_OPTREMIND, parent), m_calendar(calendar != nullptr ? calendar : GetCurrentCalendar())
{
    // The casts give the list one element type. Without a calendar the pages would neither load
    // nor save.
    for (CDialogOptRemindPage* page :
         {static_cast<CDialogOptRemindPage*>(&m_sched), static_cast<CDialogOptRemindPage*>(&m_sound),
          static_cast<CDialogOptRemindPage*>(&m_action)})
        page->SetCalendar(m_calendar);
}

CDialogOptRemind::~CDialogOptRemind()
{
    // The pages and the sheet go before the members they use.
    if (IsWindow())
        CUtilDialog::DestroyWindow();
}

BOOL CDialogOptRemind::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_REMINDER, IDI_DIALOG_HELP, kHelpReminderSettings))
        return FALSE;
    m_okButton.SubclassDlgItem(IDOK, this);
    m_sheet.AddPage(&m_sched);
    m_sheet.AddPage(&m_sound);
    m_sheet.AddPage(&m_action);
    m_sheet.CreateInDialog(this, 6, 28);
    m_sheet.SetTabWidth(kTabWidth);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_OPTREMIND);
    // Loading waits for CreateInDialog, since LoadSettings fills nothing on a page without a
    // window.
    m_sched.LoadSettings();
    m_sound.LoadSettings();
    m_action.LoadSettings();
    return TRUE;
}

void CDialogOptRemind::OnOK()
{
    CCalendarBatch writing(*m_calendar);
    m_sched.SaveSettings();
    m_sound.SaveSettings();
    m_action.SaveSettings();
    if (!writing.Commit())
    {
        // Silence here would mean no reminder on the day it matters: she is told, and keeps what she typed.
        CString path;
        m_calendar->GetDayFilePath(0, 0, 0, path);
        ShowFileError(TextId::CannotSaveFile, path);
        return;
    }
    CUtilDialog::OnOK();
}
