#include "app/AppCommandDialogs.h"

#include "app/Application.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "dialogs/DialogCalDuplicate.h"
#include "dialogs/DialogCalSelect.h"
#include "dialogs/DialogCalUpdate.h"
#include "dialogs/DialogOptRemind.h"
#include "dialogs/DialogPassword.h"
#include "dialogs/DialogStats.h"
#include "dialogs/DialogWizard.h"

namespace
{
INT_PTR NotBuiltYet()
{
    return IDCANCEL;
}

AppCommandDialogs RealDialogs()
{
    AppCommandDialogs dialogs;
    dialogs.newCalendar = [](NewCalendarInfo& info) { return RunNewCalendarWizard(info); };
    dialogs.statistics = []
    {
        CDialogStats stats(nullptr);
        return stats.DoModal();
    };
    dialogs.selectCalendar = [](CString& selected)
    {
        CDialogCalSelect select(nullptr);
        const INT_PTR result = select.DoModal();
        selected = select.m_strSelected;
        return result;
    };
    dialogs.updateCalendar = []
    {
        CDialogCalUpdate update(nullptr);
        return update.DoModal();
    };
    dialogs.deleteCalendar = []
    {
        CDialogCalDelete deletion(nullptr);
        return deletion.DoModal();
    };
    dialogs.duplicateCalendar = []
    {
        // The copy is opened as Select opens a calendar.
        CDialogCalDuplicate duplicate(nullptr, [](const CString& name)
                                      { return GetApplication()->OpenCalendar(name); });
        return duplicate.DoModal();
    };
    // Waiting for their classes: CDialogNote, CDialogThemeEdit, CDialogChildbirth,
    // CDialogGender, CDialogDateCalc, CDialogOptions, CDialogTips,
    // CDialogFeedback, CDialogAbout.
    dialogs.note = NotBuiltYet;
    dialogs.reminderSettings = []
    {
        CDialogOptRemind dialog(nullptr);
        return dialog.DoModal();
    };
    dialogs.editTheme = NotBuiltYet;
    dialogs.childbirth = NotBuiltYet;
    dialogs.gender = NotBuiltYet;
    dialogs.dateCalculator = NotBuiltYet;
    dialogs.changePassword = []
    {
        CDialogSetPassword dialog(nullptr);
        return dialog.DoModal();
    };
    dialogs.options = NotBuiltYet;
    dialogs.tipOfTheDay = NotBuiltYet;
    dialogs.feedback = NotBuiltYet;
    dialogs.about = NotBuiltYet;
    dialogs.password = []
    {
        CDialogPassword prompt(nullptr);
        return prompt.DoModal();
    };
    return dialogs;
}
} // namespace

AppCommandDialogs& GetCommandDialogs()
{
    static AppCommandDialogs dialogs = RealDialogs();
    return dialogs;
}

void ResetCommandDialogs()
{
    GetCommandDialogs() = RealDialogs();
}

BOOL IsGuardedByPassword(SettingId guard)
{
    if (ReadSettingInt(guard) == 0)
        return FALSE;
    return PasswordIsSet();
}

BOOL PassPasswordGuard(SettingId guard)
{
    return !IsGuardedByPassword(guard) || GetCommandDialogs().password() == IDOK;
}
