/*
 * Fills a table of functions with the real modal dialogs and hands out the one copy that the
 * application's commands call through. Apart from the new-calendar wizard, an entry builds its
 * dialog as a local when called, runs it and passes on the result of DoModal, so no dialog object
 * outlives its call. The options and theme dialogs receive callbacks into the main window, and the
 * duplicate dialog receives callbacks into the application object. Callers look the table up when
 * a command runs, so a replaced entry takes effect at the next call.
 */
#include "app/AppCommandDialogs.h"

#include "app/Application.h"
#include "app/FrameApplication.h"
#include "data/Settings.h"
#include "dialogs/DialogCalDuplicate.h"
#include "dialogs/DialogCalSelect.h"
#include "dialogs/DialogAbout.h"
#include "dialogs/DialogCalUpdate.h"
#include "dialogs/DialogChildbirth.h"
#include "dialogs/DialogDateCalc.h"
#include "dialogs/DialogGender.h"
#include "dialogs/DialogOptRemind.h"
#include "dialogs/DialogPassword.h"
#include "dialogs/DialogFeedback.h"
#include "dialogs/DialogNote.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogStats.h"
#include "dialogs/DialogThemeEdit.h"
#include "dialogs/DialogThemeSave.h"
#include "dialogs/DialogThemeSelect.h"
#include "dialogs/DialogTips.h"
#include "dialogs/DialogWelcome.h"
#include "dialogs/DialogWizard.h"

namespace
{
// For dialogs whose constructor needs only a parent; an instantiation can be stored directly as a
// table entry.
template <class Dialog> INT_PTR RunModal()
{
    Dialog dialog(nullptr);
    return dialog.DoModal();
}

INT_PTR RunWelcomePage(int page)
{
    switch (page)
    {
    case 1:
        return RunModal<CDialogWelcome1>();
    case 2:
        return RunModal<CDialogWelcome2>();
    case 3:
        return RunModal<CDialogWelcome3>();
    // Any number other than 1 to 3 runs the fourth page, so 0 or 7 does too.
    default:
        return RunModal<CDialogWelcome4>();
    }
}

// What the options pages have the main window do after a change.
OptionsActions MainWindowActions()
{
    OptionsActions actions;
    actions.refreshAll = []
    {
        // The window is looked up when the action runs, not when it is handed over; without a main
        // window nothing happens.
        if (CFrameApplication* frame = GetMainFrame())
            frame->RefreshAll(0);
    };
    actions.applyLanguage = []
    {
        if (CFrameApplication* frame = GetMainFrame())
            frame->ApplyLanguage(0);
    };
    actions.firstWeekdayChanged = []
    {
        if (CFrameApplication* frame = GetMainFrame())
        {
            frame->GetMonthPage().Refresh();
            frame->GetMonthPage().ReloadTheme();
            frame->GetHalfYearPage().GoToToday();
            frame->GetHalfYearPage().ReloadTheme();
        }
    };
    actions.temperatureScaleChanged = []
    {
        if (CFrameApplication* frame = GetMainFrame())
            frame->GetDayByDayPage().ReloadTable();
    };
    return actions;
}

// What the theme editor has the main window do, and the dialogs it runs.
ThemeEditActions ThemeEditorActions()
{
    ThemeEditActions actions;
    actions.selectTheme = [](CString& name)
    {
        CDialogThemeSelect select;
        // The caller's name goes in as the first selection and is overwritten only on OK, so
        // Cancel leaves it as it was.
        select.SetInitialName(name);
        const INT_PTR result = select.DoModal();
        if (result == IDOK)
            name = select.GetThemeName();
        return result;
    };
    actions.saveTheme = [](CString& name)
    {
        // Here the name is output only: what the caller passes in is not shown to the dialog.
        CDialogThemeSave save;
        const INT_PTR result = save.DoModal();
        if (result == IDOK)
            name = save.GetNewName();
        return result;
    };
    actions.themeApplied = []
    {
        if (CFrameApplication* frame = GetMainFrame())
        {
            frame->GetMonthPage().ReloadTheme();
            // A page made later loads the theme then.
            if (frame->GetHalfYearPage().IsWindow())
                frame->GetHalfYearPage().ReloadTheme();
            frame->BuildMainMenu(0);
        }
    };
    return actions;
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
        // Set whatever the result, so after Cancel the caller's string may have changed too: test
        // for IDOK before using it.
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
        CDialogCalDuplicate duplicate(
            nullptr, [](const CString& name) { return GetApplication()->OpenCalendar(name); },
            [] { return GetApplication()->SaveWorkBeforeSwitch(); });
        return duplicate.DoModal();
    };
    dialogs.note = RunModal<CDialogNote>;
    dialogs.tipOfTheDay = RunModal<CDialogTips>;
    dialogs.feedback = RunModal<CDialogFeedback>;
    dialogs.about = []
    {
        // Feedback is looked up when About asks for it, so a replaced entry is used there as well.
        // Calling GetCommandDialogs directly in this function would re-enter the table's own first
        // construction.
        CDialogAbout about([] { GetCommandDialogs().feedback(); });
        return about.DoModal();
    };
    dialogs.options = []
    {
        CDialogOptions options(MainWindowActions());
        return options.DoModal();
    };
    dialogs.welcome = RunWelcomePage;
    dialogs.reminderSettings = []
    {
        CDialogOptRemind dialog(nullptr);
        return dialog.DoModal();
    };
    dialogs.editTheme = []
    {
        CDialogThemeEdit editor(ThemeEditorActions());
        return editor.DoModal();
    };
    dialogs.childbirth = RunModal<CDialogChildbirth>;
    dialogs.gender = RunModal<CDialogGender>;
    dialogs.dateCalculator = RunModal<CDialogDateCalc>;
    dialogs.changePassword = []
    {
        CDialogSetPassword dialog(nullptr);
        return dialog.DoModal();
    };
    dialogs.password = [](SettingId guard)
    {
        CDialogPassword prompt(nullptr, guard);
        return prompt.DoModal();
    };
    return dialogs;
}
} // namespace

AppCommandDialogs& GetCommandDialogs()
{
    // Built at the first call; every later call returns the same object, with any replaced entries
    // still in it.
    static AppCommandDialogs dialogs = RealDialogs();
    return dialogs;
}

void ResetCommandDialogs()
{
    // Assigns into the existing table, so references that callers already hold stay valid and see
    // the real dialogs again.
    GetCommandDialogs() = RealDialogs();
}
