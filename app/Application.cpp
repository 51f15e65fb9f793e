#include "app/Application.h"

#include "app/AppAccess.h"
#include "app/AppCommandDialogs.h"
#include "app/AppHelp.h"
#include "app/AppWelcome.h"
#include "app/FrameApplication.h"
#include "app/PasswordGuard.h"
#include "data/DemoCalendar.h"
#include "data/PasswordStore.h"
#include "data/ProductInfo.h"
#include "data/Settings.h"
#include "dialogs/DialogRemind.h"
#include "dialogs/DialogWizard.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "util/UtilLocale.h"
#include "util/UtilPath.h"
#include "util/UtilRegistry.h"
#include "util/UtilShell.h"
#include "util/UtilUxTheme.h"
#include "util/UtilWindow.h"

BEGIN_MESSAGE_MAP(CApplication, CWinApp)
ON_COMMAND(ID_APP_EXIT_PROGRAM, OnAppExit)
ON_COMMAND(ID_SHOW_TOOLBAR, OnShowToolBar)
ON_COMMAND(ID_LARGE_ICONS, OnLargeIcons)
ON_COMMAND(ID_SHOW_STATUSBAR, OnShowStatusBar)
ON_COMMAND_RANGE(ID_SWITCH_MONTH, ID_SWITCH_HALFYEAR, OnSwitchTo)
ON_COMMAND(ID_SWITCH_DAYBYDAY, OnSwitchDayByDay)
ON_COMMAND(ID_SWITCH_CHART, OnSwitchChart)
ON_COMMAND_RANGE(ID_TRAY_OPEN, ID_TRAY_HALFYEAR, OnTrayView)
ON_COMMAND_RANGE(ID_TRAY_DAYBYDAY, ID_TRAY_CHART, OnTrayView)
ON_COMMAND(ID_INTERFACE_CLASSIC, OnInterfaceClassic)
ON_COMMAND(ID_INTERFACE_MODERN, OnInterfaceModern)
ON_COMMAND(ID_SHOW_LEGEND, OnShowLegend)
ON_COMMAND(ID_EDIT_DATE, OnEditDate)
ON_COMMAND(ID_CALENDAR_SELECT, OnCalendarSelect)
ON_COMMAND(ID_CALENDAR_NEW, OnCalendarNew)
ON_COMMAND(ID_CALENDAR_UPDATE, OnCalendarUpdate)
ON_COMMAND(ID_CALENDAR_DELETE, OnCalendarDelete)
ON_COMMAND(ID_CALENDAR_DUPLICATE, OnCalendarDuplicate)
ON_COMMAND(ID_CALENDAR_HIDE, OnCalendarHide)
ON_COMMAND_RANGE(ID_SAVE_ALLDAYS, ID_SAVE_CYCLES, OnSaveTable)
ON_COMMAND(ID_PRINT_MONTH, OnPrintMonth)
ON_COMMAND(ID_PRINT_HALFYEAR, OnPrintHalfYear)
ON_COMMAND(ID_PRINT_CHART, OnPrintChart)
ON_COMMAND_RANGE(ID_PRINT_ALLDAYS, ID_PRINT_CYCLES, OnPrintTable)
ON_COMMAND_RANGE(ID_TOOLBAR_SAVE, ID_TOOLBAR_SAVE, OnToolBarDropDown)
ON_COMMAND_RANGE(ID_TOOLBAR_PRINT, ID_TOOLBAR_PRINT, OnToolBarDropDown)
ON_COMMAND_RANGE(ID_TOOLBAR_THEME, ID_TOOLBAR_THEME, OnToolBarDropDown)
ON_COMMAND(ID_REMINDER_SETTINGS, OnReminderSettings)
ON_COMMAND(ID_EDIT_THEME, OnEditTheme)
ON_COMMAND(ID_STATISTICS, OnStatistics)
ON_COMMAND(ID_CHILDBIRTH, OnChildbirth)
ON_COMMAND(ID_GENDER, OnGender)
ON_COMMAND(ID_DATE_CALC, OnDateCalc)
ON_COMMAND(ID_CHANGE_PASSWORD, OnChangePassword)
ON_COMMAND(ID_OPTIONS, OnOptions)
ON_COMMAND(ID_QUICK_INTRO, OnQuickIntro)
ON_COMMAND(ID_TIP_OF_THE_DAY, OnTipOfTheDay)
ON_COMMAND(ID_WEBSITE, OnWebSite)
ON_COMMAND(ID_FORUM, OnForum)
ON_COMMAND(ID_QUESTION, OnQuestion)
ON_COMMAND(ID_GUIDE_BOOK, OnGuideBook)
ON_COMMAND(ID_FEEDBACK, OnFeedback)
ON_COMMAND(ID_APP_ABOUT_LUNAVELL, OnAbout)
END_MESSAGE_MAP()

namespace
{
// The Calendar popup's Save As and Print submenus and the View popup's Calendar Theme submenu.
struct DropDown
{
    UINT button;
    int popup;
    int position;
};
const DropDown kDropDowns[] = {
    {ID_TOOLBAR_SAVE, 0, 6},
    {ID_TOOLBAR_PRINT, 0, 7},
    {ID_TOOLBAR_THEME, 1, 8},
};

int TableTab(UINT id, UINT first)
{
    return static_cast<int>(id - first);
}

// The view that prints, switched to (with the tab) only when another is shown; NULL without a main
// window.
CFrameApplication* ShowViewToPrint(int view, int tab)
{
    CFrameApplication* frame = GetMainFrame();
    if (frame != nullptr && frame->GetCurrentView() != view)
        frame->SwitchView(view, TRUE, FALSE, tab);
    return frame;
}
} // namespace

CApplication::CApplication() : m_startDate(0.0) // the zero date, valid, until start-up records the real start
{
    m_remind.SetPopupFactory([] { return std::unique_ptr<CRemindPopup>(new CDialogRemindPopup()); });
    CUtilDialog::SetHelpOpener([](LPCSTR topic) { ShowHelpTopic(topic, nullptr); });
    SetDataContext({&m_translator, &m_calendar});
    SetDialogsContext({&m_theme, &m_margins, &m_animate});
}

CApplication::~CApplication() = default;

CApplication* GetApplication()
{
    return static_cast<CApplication*>(AfxGetApp());
}

CWndRemind* GetReminderEngine()
{
    return GetApplication()->ReminderEngine();
}

void CApplication::SetStartDate(const COleDateTime* date)
{
    if (date)
        m_startDate = *date;
}

int CApplication::GetStartDate(COleDateTime* date) const
{
    if (date)
        *date = m_startDate;
    return 1;
}

RECT CApplication::DefaultMainWindowRect(const RECT& workArea, int width, int height)
{
    RECT r;
    r.left = workArea.left + (workArea.right - workArea.left) / 2 - width / 2;
    r.top = workArea.top + (workArea.bottom - workArea.top) / 2 - height / 2;
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

RECT CApplication::MainWindowDefaults()
{
    RECT workArea{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    return DefaultMainWindowRect(workArea, DluToPixels(367, TRUE), DluToPixels(263, FALSE));
}

RECT CApplication::DefaultMargins(BOOL usMeasure)
{
    const LONG m = usMeasure ? 700 : 1500;
    return RECT{m, m, m, m};
}

BOOL CApplication::IsAnotherInstanceRunning()
{
    // While the main window is guarded by the password, a running instance
    // that lives hidden in the tray must stay hidden: look at visible windows only.
    return UtilActivatePreviousInstance(static_cast<DWORD>(kInstanceMarker),
                                        !IsGuardedByPassword(SettingId::DataMainShow));
}

BOOL CApplication::InitInstance()
{
    const CUtilUxTheme visualStyles;

    free(const_cast<LPSTR>(m_pszAppName));
    m_pszAppName = _strdup("Lunavell");

    m_helpCookie = 0;
    CallHtmlHelp(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&m_helpCookie));

    SetRegistryKey("Korvane");
    // Start-up reads many settings: they share one open key until the window is shown.
    const CSettingsKeyHold settingsKey;

    if (IsAnotherInstanceRunning())
        return FALSE;

    CString language;
    ReadSettingString(SettingId::Lang, language);
    if (language.IsEmpty())
        language = "english";
    // english.lng is written once the main window has its first picture.
    m_translator.HoldEnglish();
    m_translator.LoadLanguage(language);

    // Written at once, so that a cancelled start still counts as the first one.
    const BOOL firstStart = ReadSettingInt(SettingId::FirstStart) == 0;
    WriteSettingInt(SettingId::FirstStart, 1);

    // Only the instance that goes on running rewrites a password kept in the clear by earlier versions.
    PasswordUpgradeStored();
    // Without a password the prompt would end by itself unseen: it is not made before the first picture.
    if (!PassPasswordGuard(SettingId::DataLaunch))
        return FALSE;
    // Its day files take long to write: unless the welcome pages may open it, a thread writes them after
    // the main window's first picture, and whatever lists or opens the calendars waits for them.
    LeaveDemoCalendarToMake();
    if (firstStart)
        WaitForDemoCalendar();

    // No switch for three-dimensional controls or control containment: the common controls draw
    // themselves so, and the class library hosts its controls without a container.

    auto* frame = new CFrameApplication;
    m_pMainWnd = frame;
    HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_APPSTARTING));
    const BOOL created = frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr);
    ::SetCursor(oldCursor);
    if (!created)
    {
        // Without its main window the program cannot go on.
        m_pMainWnd = nullptr;
        return FALSE;
    }

    const COleDateTime now = UtilGetNow();
    SetStartDate(&now);

    ::SetWindowLongPtrA(frame->GetSafeHwnd(), GWLP_USERDATA, kInstanceMarker);

    m_margins = DefaultMargins(UtilIsUSMeasure());

    if (firstStart)
        RunWelcomePages(visualStyles.IsThemed());
    if (ReadSettingInt(SettingId::TipsShow) != 0)
        GetCommandDialogs().tipOfTheDay();

    ShowMainWindow();
    return TRUE;
}

DWORD WINAPI CApplication::MakeDemoCalendar(LPVOID app)
{
    // What could not be written is told on the window's thread, once this one has ended.
    CreateDemoCalendar(&static_cast<CApplication*>(app)->m_demoErrors);
    return 0;
}

void CApplication::StartDemoCalendar()
{
    if (!m_demoPending)
        return;
    m_demoPending = FALSE;
    m_demoThread = ::CreateThread(nullptr, 0, MakeDemoCalendar, this, 0, nullptr);
    if (m_demoThread == nullptr)
        MakeDemoCalendar(this);
    TellDemoErrorsWhenMade();
}

void CApplication::WaitForDemoCalendar()
{
    if (m_demoPending)
    {
        m_demoPending = FALSE;
        MakeDemoCalendar(this);
    }
    if (m_demoThread != nullptr)
        ::WaitForSingleObject(m_demoThread, INFINITE);
    TellDemoErrorsWhenMade();
}

void CApplication::TellDemoErrorsWhenMade()
{
    if (m_demoThread != nullptr)
    {
        if (::WaitForSingleObject(m_demoThread, 0) != WAIT_OBJECT_0)
            return;
        ::CloseHandle(m_demoThread);
        m_demoThread = nullptr;
    }
    FileErrors errors;
    errors.swap(m_demoErrors);
    ShowFileErrors(errors);
}

BOOL CApplication::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr)
        WaitForDemoCalendar();
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CApplication::ShowMainWindow()
{
    if (ReadSettingInt(SettingId::Minimized) != 0)
    {
        // Only the tray icon shows, with the note about it.
        if (CFrameApplication* frame = GetMainFrame())
            frame->FinishStart();
        GetCommandDialogs().note();
        return;
    }
    CFrameApplication* frame = GetMainFrame();
    if (frame == nullptr || !frame->ShowAtStartPlace())
        UtilRegLoadMainWindow(m_pMainWnd, MainWindowDefaults(), 1);
}

int CApplication::ExitInstance()
{
    // The demonstration calendar is left whole.
    WaitForDemoCalendar();
    m_translator.ReleaseEnglish();
    if (m_helpCookie != 0)
        CallHtmlHelp(nullptr, nullptr, HH_UNINITIALIZE, m_helpCookie);
    return CWinApp::ExitInstance();
}

BOOL CApplication::OnIdle(LONG count)
{
    if (count == 0)
    {
        if (CFrameApplication* frame = GetMainFrame())
            frame->FinishStart();
        TellDemoErrorsWhenMade();
    }
    return CWinApp::OnIdle(count);
}

BOOL CApplication::PreTranslateMessage(MSG* msg)
{
    const UINT message = msg->message;
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                       (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
    if (input)
    {
        if (CFrameApplication* frame = GetMainFrame())
            frame->FinishStart();
    }
    return CWinApp::PreTranslateMessage(msg);
}

void CApplication::OnAppExit()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->ExitProgram();
}

void CApplication::OnShowToolBar()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->ShowToolBar(!frame->IsToolBarVisible());
}

void CApplication::OnSwitchTo(UINT id)
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->SwitchView(id == ID_SWITCH_MONTH ? ViewMonth : ViewHalfYear, TRUE, FALSE, 0);
}

void CApplication::OnSwitchDayByDay()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->SwitchView(ViewDayByDay, TRUE, FALSE, 0);
}

void CApplication::OnSwitchChart()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->SwitchView(ViewChart, TRUE, FALSE, 0);
}

void CApplication::OnTrayView(UINT id)
{
    CFrameApplication* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    if (!frame->IsWindowVisible() && !PassPasswordGuard(SettingId::DataMainShow))
        return;
    const int view = id == ID_TRAY_HALFYEAR   ? ViewHalfYear
                     : id == ID_TRAY_DAYBYDAY ? ViewDayByDay
                     : id == ID_TRAY_CHART    ? ViewChart
                                              : ViewMonth;
    frame->ActivateView(view);
}

void CApplication::OnInterfaceClassic()
{
    WriteSettingInt(SettingId::InterfaceModern, 0);
    if (CFrameApplication* frame = GetMainFrame())
        frame->ApplyInterfaceStyle(0);
}

void CApplication::OnInterfaceModern()
{
    WriteSettingInt(SettingId::InterfaceModern, 1);
    if (CFrameApplication* frame = GetMainFrame())
        frame->ApplyInterfaceStyle(1);
}

void CApplication::OnShowLegend()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->GetMonthPage().ShowLegend(!frame->GetMonthPage().IsLegendShown());
}

void CApplication::OnEditDate()
{
    // Always today, whatever month or view is shown; a save posts the day to the main window.
    const COleDateTime today = UtilGetToday();
    CDialogRemind form;
    form.SetDay(&today, nullptr);
    form.DoModal();
}

void CApplication::OnLargeIcons()
{
    CFrameApplication* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    // A hidden toolbar is rebuilt in the other size and stays hidden.
    const BOOL shown = frame->IsToolBarVisible();
    const int large = ReadSettingInt(SettingId::ToolBarLarge) != 0;
    frame->RebuildToolBar(!large);
    WriteSettingInt(SettingId::ToolBarLarge, !large);
    if (!shown)
        frame->ShowToolBar(FALSE);
}

void CApplication::OnShowStatusBar()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->ShowStatusBar(!frame->IsStatusBarVisible());
}

void CApplication::OnCalendarSelect()
{
    if (!SaveWorkBeforeSwitch())
        return;
    CString selected;
    if (GetCommandDialogs().selectCalendar(selected) == IDOK)
        OpenCalendar(selected);
}

BOOL CApplication::ClosePopupForSwitch()
{
    m_remind.ClosePopup();
    if (!m_remind.HasPopup())
        return TRUE;
    CDialogRemind::ReportUnsavedForm();
    return FALSE;
}

BOOL CApplication::SaveWorkBeforeSwitch()
{
    return !m_remind.PopupHoldsWork() || ClosePopupForSwitch();
}

BOOL CApplication::OpenCalendar(LPCSTR name)
{
    if (!ClosePopupForSwitch())
        return FALSE;
    // The user is told when the calendar cannot be opened; the one shown stays.
    if (!OpenCalendarTelling(m_calendar, name))
        return FALSE;
    if (CFrameApplication* frame = GetMainFrame())
        frame->RefreshAll(0);
    return TRUE;
}

void CApplication::OnCalendarNew()
{
    if (!SaveWorkBeforeSwitch())
        return;
    NewCalendarInfo info;
    if (!GetCommandDialogs().newCalendar(info))
        return;
    // A pop-up may have come while the wizard was open.
    if (!ClosePopupForSwitch())
        return;
    if (!StoreNewCalendar(m_calendar, info))
        return;
    if (CFrameApplication* frame = GetMainFrame())
        frame->RefreshAll(0);
    // The text may come from a language file: the name goes in without treating it as a format.
    CString text = m_translator.GetString(TextId::CalendarCreated);
    text.Replace("%s", m_calendar.GetName());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CApplication::OnCalendarUpdate()
{
    if (GetCommandDialogs().updateCalendar() != IDOK)
        return;
    if (CFrameApplication* frame = GetMainFrame())
        frame->RefreshAll(0);
}

void CApplication::OnCalendarDelete()
{
    GetCommandDialogs().deleteCalendar();
}

void CApplication::OnCalendarDuplicate()
{
    // The dialog refreshes the window itself.
    GetCommandDialogs().duplicateCalendar();
}

void CApplication::OnCalendarHide()
{
    if (CFrameApplication* frame = GetMainFrame())
        frame->HideToTray();
}

void CApplication::OnSaveTable(UINT id)
{
    CFrameApplication* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    frame->SwitchView(ViewDayByDay, TRUE, FALSE, TableTab(id, ID_SAVE_ALLDAYS));
    frame->GetDayByDayPage().SaveAs();
}

void CApplication::OnPrintMonth()
{
    if (CFrameApplication* frame = ShowViewToPrint(ViewMonth, 0))
        frame->GetMonthPage().PrintMonth();
}

void CApplication::OnPrintHalfYear()
{
    if (CFrameApplication* frame = ShowViewToPrint(ViewHalfYear, 0))
        frame->GetHalfYearPage().PrintHalfYear();
}

void CApplication::OnPrintChart()
{
    if (CFrameApplication* frame = ShowViewToPrint(ViewChart, 0))
        frame->GetChartPage().PrintChart();
}

void CApplication::OnPrintTable(UINT id)
{
    // On the Day by Day page the table shown is printed, whichever of the three was chosen.
    if (CFrameApplication* frame = ShowViewToPrint(ViewDayByDay, TableTab(id, ID_PRINT_ALLDAYS)))
        frame->GetDayByDayPage().Print();
}

void CApplication::OnToolBarDropDown(UINT id)
{
    CFrameApplication* frame = GetMainFrame();
    CMenu* menu = frame != nullptr ? frame->GetMenu() : nullptr;
    for (const DropDown& drop : kDropDowns)
    {
        if (drop.button != id || menu == nullptr)
            continue;
        CMenu* popup = menu->GetSubMenu(drop.popup);
        CMenu* submenu = popup != nullptr ? popup->GetSubMenu(drop.position) : nullptr;
        if (submenu == nullptr)
            return;
        frame->SetToolBarButtonPressed(id, TRUE);
        // A tip still on its way would come up over the menu's first item.
        frame->ActivateToolBarTips(FALSE);
        RECT button;
        if (frame->GetToolBarButtonRect(id, &button))
            UtilTrackContextMenu(button.left - 3, button.bottom + 1, frame, submenu, FALSE);
        frame->ActivateToolBarTips(TRUE);
        frame->SetToolBarButtonPressed(id, FALSE);
        return;
    }
}

void CApplication::OnReminderSettings()
{
    if (GetCommandDialogs().reminderSettings() == IDOK)
        m_remind.Start(&m_calendar);
}

void CApplication::OnEditTheme()
{
    CFrameApplication* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    // The theme editor shows the calendar: from the tray, the window's password comes first.
    if (!frame->IsWindowVisible() && !PassPasswordGuard(SettingId::DataMainShow))
        return;
    // Where the theme's effect can be seen.
    const int view = frame->GetCurrentView();
    if (view != ViewMonth && view != ViewHalfYear)
        frame->SwitchView(ViewMonth, TRUE, TRUE, 0);
    else
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GetCommandDialogs().editTheme();
}

void CApplication::OnStatistics()
{
    GetCommandDialogs().statistics();
}

void CApplication::OnChildbirth()
{
    GetCommandDialogs().childbirth();
}

void CApplication::OnGender()
{
    GetCommandDialogs().gender();
}

void CApplication::OnDateCalc()
{
    GetCommandDialogs().dateCalculator();
}

void CApplication::OnChangePassword()
{
    GetCommandDialogs().changePassword();
}

void CApplication::OnOptions()
{
    GetCommandDialogs().options();
}

void CApplication::OnQuickIntro()
{
    CPathParts file;
    CString path;
    file.SetName("intro");
    file.SetExt("wav");
    file.MakePath(path);
    CWnd* main = AfxGetMainWnd();
    m_sound.Create(main);
    m_sound.Play(TRUE, path, 0, 1, 0xFFFF);

    file.SetName("Zelvo");
    file.SetExt("exe");
    file.MakePath(path);
    UtilShellExecute(main != nullptr ? main->GetSafeHwnd() : nullptr, "open", path, nullptr, nullptr,
                     SW_SHOWNORMAL);
}

void CApplication::OnTipOfTheDay()
{
    GetCommandDialogs().tipOfTheDay();
}

void CApplication::OnWebSite()
{
    m_translator.OpenWebSite();
}

void CApplication::OnForum()
{
    CWnd* main = AfxGetMainWnd();
    UtilShellExecute(main != nullptr ? main->GetSafeHwnd() : nullptr, "open", kProductForum, nullptr, nullptr,
                     SW_SHOWNORMAL);
}

void CApplication::OnQuestion()
{
    // The user writes the question in the mail program's own window.
    m_mail.SendMail(kProductFeedbackAddress, "Lunavell Question", "");
}

void CApplication::OnGuideBook()
{
    ShowHelpTopic(kHelpGuideBook, nullptr);
}

void CApplication::OnFeedback()
{
    GetCommandDialogs().feedback();
}

void CApplication::OnAbout()
{
    GetCommandDialogs().about();
}
