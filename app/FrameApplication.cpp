#include "app/FrameApplication.h"

#include "app/AppAccess.h"
#include "app/AppCommandDialogs.h"
#include "app/AppHelp.h"
#include "app/Application.h"
#include "app/PasswordGuard.h"
#include "app/WndRemind.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "data/StartCalendar.h"
#include "data/Translator.h"
#include "dialogs/DialogPassword.h"
#include "dialogs/DialogRemind.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilRegistry.h"
#include "util/UtilWindowPlacement.h"
#include "util/UtilWindow.h"
#include "views/DialogTrayCal.h"
#include "views/MonthGridMarks.h"

namespace
{
const UINT kStatusIndicators[] = {ID_SEPARATOR};
const UINT kTodayGridId = 1111;
struct MenuIcon
{
    UINT command;
    UINT icon;
};
// The icon of every command that has one, in whichever menu it appears.
const MenuIcon kMenuIcons[] = {{ID_TRAY_OPEN, IDR_MAINFRAME},
                               {ID_TRAY_HALFYEAR, IDI_VIEW_HALFYEAR},
                               {ID_TRAY_DAYBYDAY, IDI_VIEW_DAYBYDAY},
                               {ID_TRAY_CHART, IDI_VIEW_CHART},
                               {ID_CALENDAR_SELECT, IDI_TB_CAL_SELECT},
                               {ID_CALENDAR_NEW, IDI_TB_CAL_NEW},
                               {ID_CALENDAR_UPDATE, IDI_TB_CAL_UPDATE},
                               {ID_CALENDAR_DELETE, IDI_TB_CAL_DELETE},
                               {ID_CALENDAR_DUPLICATE, IDI_TB_DUPLICATE},
                               {ID_CALENDAR_HIDE, IDI_MENU_HIDE},
                               {ID_EDIT_DATE, IDI_MENU_EDIT},
                               {ID_SWITCH_MONTH, IDI_VIEW_MONTH},
                               {ID_SWITCH_HALFYEAR, IDI_VIEW_HALFYEAR},
                               {ID_SWITCH_DAYBYDAY, IDI_VIEW_DAYBYDAY},
                               {ID_SWITCH_CHART, IDI_VIEW_CHART},
                               {ID_STATISTICS, IDI_STATS},
                               {ID_CHILDBIRTH, IDI_TB_CHILDBIRTH},
                               {ID_CHANGE_PASSWORD, IDI_TB_PASSWORD},
                               {ID_REMINDER_SETTINGS, IDI_TB_REMINDER},
                               {ID_EDIT_THEME, IDI_TB_THEME_EDIT},
                               {ID_GENDER, IDI_TB_GENDER},
                               {ID_DATE_CALC, IDI_TB_CALCULATOR},
                               {ID_OPTIONS, IDI_TB_OPTIONS},
                               {ID_HELP_CONTENTS, IDI_TB_HELP},
                               {ID_TIP_OF_THE_DAY, IDI_MENU_TIPS},
                               {ID_QUICK_INTRO, IDI_MENU_INTRO},
                               {ID_FORUM, IDI_MENU_FORUM},
                               {ID_FEEDBACK, IDI_TB_FEEDBACK},
                               {ID_WEBSITE, IDI_TB_WEBSITE}};

void SetMenuIcons(CUtilMenu& menu)
{
    for (const MenuIcon& item : kMenuIcons)
        menu.SetItemIcon(item.command, item.icon);
}

const int kViewPopup = 1;
const int kThemePopup = 8;
// The toolbar's images in the order of its buttons.
const UINT kToolBarImages[] = {IDI_TB_CAL_SELECT,   IDI_TB_CAL_NEW,    IDI_TB_CAL_UPDATE, IDI_TB_CAL_DELETE,
                               IDI_TB_SAVE,         IDI_TB_PRINT,      IDI_TB_DUPLICATE,  IDI_MENU_EDIT,
                               IDI_TB_THEME_SELECT, IDI_STATS,         IDI_TB_CHILDBIRTH, IDI_TB_PASSWORD,
                               IDI_TB_REMINDER,     IDI_TB_THEME_EDIT, IDI_TB_GENDER,     IDI_TB_CALCULATOR,
                               IDI_TB_OPTIONS,      IDI_TB_HELP,       IDI_TB_FEEDBACK,   IDI_TB_WEBSITE};

HICON LoadSmallIcon(UINT id)
{
    return static_cast<HICON>(
        ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
}

void DestroyOwnerDrawnMenu(CUtilMenu& menu)
{
    menu.Destroy();
    if (menu.GetSafeHmenu() != nullptr)
        menu.DestroyMenu();
}

BOOL ShowBar(CWnd* bar, BOOL show, SettingId setting)
{
    if (bar == nullptr || !bar->IsWindow())
        return FALSE;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    WriteSettingInt(setting, show ? 1 : 0);
    return TRUE;
}

BOOL BarShown(const CWnd* bar)
{
    return bar != nullptr && bar->IsWindow() && (bar->GetStyle() & WS_VISIBLE) != 0;
}
} // namespace

IMPLEMENT_DYNAMIC(CFrameApplication, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameApplication, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATE()
ON_WM_NCACTIVATE()
ON_WM_MEASUREITEM()
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_WM_TIMECHANGE()
ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
ON_WM_SYSCOLORCHANGE()
ON_MESSAGE(WM_APP_TRAYNOTIFY, OnTrayNotify)
ON_MESSAGE(WM_APP_DAYSAVED, OnDaySaved)
ON_WM_TIMER()
ON_UPDATE_COMMAND_UI(ID_SHOW_TOOLBAR, OnUpdateShowToolBar)
ON_UPDATE_COMMAND_UI(ID_SHOW_STATUSBAR, OnUpdateShowStatusBar)
ON_UPDATE_COMMAND_UI(ID_LARGE_ICONS, OnUpdateLargeIcons)
ON_UPDATE_COMMAND_UI(ID_INTERFACE_CLASSIC, OnUpdateInterfaceStyle)
ON_UPDATE_COMMAND_UI(ID_INTERFACE_MODERN, OnUpdateInterfaceStyle)
ON_UPDATE_COMMAND_UI(ID_SWITCH_MONTH, OnUpdateSwitchView)
ON_UPDATE_COMMAND_UI(ID_SWITCH_HALFYEAR, OnUpdateSwitchView)
ON_UPDATE_COMMAND_UI(ID_SWITCH_DAYBYDAY, OnUpdateSwitchView)
ON_UPDATE_COMMAND_UI(ID_SWITCH_CHART, OnUpdateSwitchView)
ON_UPDATE_COMMAND_UI(ID_SHOW_LEGEND, OnUpdateShowLegend)
ON_COMMAND(ID_HELP_CONTENTS, OnHelp)
ON_COMMAND_RANGE(ID_THEME_PRESET_FIRST, ID_THEME_PRESET_LAST, OnThemeMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_THEME_PRESET_FIRST, ID_THEME_PRESET_LAST, OnUpdateThemeMenu)
END_MESSAGE_MAP()

CFrameApplication* GetMainFrame()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !::IsWindow(main->GetSafeHwnd()))
        return nullptr;
    return static_cast<CFrameApplication*>(main);
}

CFrameApplication::CFrameApplication()
{
    // The tray's icons are loaded with the tray icon, after the window's first picture.
    m_windowIcon = LoadSmallIcon(IDR_MAINFRAME);
    // The window is made without a menu: the owner-drawn one replaces the resource's.
    m_bResourceMenu = FALSE;
}

CFrameApplication::~CFrameApplication()
{
    m_trayIcon.Remove();
    for (HICON icon : m_trayIcons)
        if (icon)
            ::DestroyIcon(icon);
    if (m_windowIcon)
        ::DestroyIcon(m_windowIcon);
}

BOOL CFrameApplication::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The class first, with the window's icon: the base then loads no icon for a class of its own,
    // and the system takes the icon once, with the window (setting it afterwards redoes the
    // window's icons, big and small, at each message). The icon is the small one already: given as
    // such, the system does not load it again to make one.
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, m_windowIcon, m_windowIcon);
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    TakeStartPlace(cs);
    return TRUE;
}

int CFrameApplication::OnCreate(LPCREATESTRUCTA cs)
{
    m_creating = TRUE;
    m_layoutHeld = TRUE;
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;

    CString name;
    ReadSettingString(SettingId::CurCal, name);
    FileErrors errors;
    // The calendars are listed with the demonstration calendar among them, as on a start that made it first.
    OpenStartCalendar(*GetCurrentCalendar(), name, &errors, [] { GetApplication()->WaitForDemoCalendar(); });
    ShowFileErrors(errors);
    // The day files of the Month page's first picture are listed and read while its windows are made.
    COleDateTime firstShown, lastShown;
    CCalendarMonthCtrl::DaysShown(UtilGetNow(), firstShown, lastShown);
    GetCurrentCalendar()->PrefetchDays(firstShown, lastShown);
    OpenStartTheme();

    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kStatusIndicators, 1))
        return -1;
    m_statusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    // The other pages are made when first shown: start-up waits for the Month page only.
    // Their controls show after the first picture, which the pane and the page paint with them.
    if (!m_navigator.CreatePane(this) || !m_month.CreatePageHeld(this))
        return -1;
    m_navigator.HoldControls(TRUE);
    m_navigator.ShowWindow(SW_SHOW);

    RebuildToolBar(ReadSettingInt(SettingId::ToolBarLarge));

    ApplyLanguage(1);
    RefreshAll(1);
    ApplyInterfaceStyle(ModernLookChosen());
    ShowBar(m_toolBar.get(), ReadSettingInt(SettingId::ToolBarShow) != 0, SettingId::ToolBarShow);
    ShowBar(&m_statusBar, ReadSettingInt(SettingId::StatusBarShow) != 0, SettingId::StatusBarShow);
    // The children are laid out once, with the menu and both bars in place.
    m_layoutHeld = FALSE;
    RecalcLayout();
    LayoutChildren();
    SwitchView(ViewMonth, TRUE, FALSE, 0);
    SetTimer(IDT_FRAME_STATUS, kFrameStatusPeriod);
    m_focusOnActivation = TRUE;
    m_creating = FALSE;
    return 0;
}

void CFrameApplication::OpenStartTheme()
{
    CCalendarTheme& theme = *GetThemeStore();
    CString preset;
    ReadSettingString(SettingId::Preset, preset);
    OpenThemeTelling(theme, preset);
    // No preset exists until one is saved: a fresh install keeps the built-in look as the current
    // theme's file, so that the Calendar Theme menu lists it. The list serves the menu made next.
    if (!theme.GetThemeList(m_themeNames) && theme.SaveDefaults())
        theme.GetThemeList(m_themeNames);
}

void CFrameApplication::TakeStartPlace(CREATESTRUCTA& cs)
{
    // The window is made where it is shown, and its children are laid out at that size, once; a window
    // that starts in the tray keeps its default place until it is shown.
    if (ReadSettingInt(SettingId::Minimized) != 0)
        return;
    UtilRegReadMainWindowOf(cs.style, cs.dwExStyle, CApplication::MainWindowDefaults(), 1, m_startRect,
                            m_startState);
    m_startPlaceTaken = TRUE;
    cs.x = m_startRect.left;
    cs.y = m_startRect.top;
    cs.cx = m_startRect.right - m_startRect.left;
    cs.cy = m_startRect.bottom - m_startRect.top;
}

BOOL CFrameApplication::ShowAtStartPlace()
{
    if (!m_startPlaceTaken || !IsWindow())
        return FALSE;
    m_startPlaceTaken = FALSE;
    // Made in its place already: it is only shown.
    UtilShowMainWindow(m_hWnd, m_startState);
    return TRUE;
}

CWnd* CFrameApplication::GetViewPage(int view)
{
    switch (view)
    {
    case ViewMonth:
        return &m_month;
    case ViewHalfYear:
        return &m_halfYear;
    case ViewDayByDay:
        return &m_dayByDay;
    default:
        return &m_chart;
    }
}

void CFrameApplication::RefreshAll(int flag)
{
    CWaitCursor wait;
    GetReminderEngine()->ClosePopup();
    CCalendar* calendar = GetCurrentCalendar();
    LoadCalendarTelling(*calendar);

    CString caption;
    caption.Format("%s - %s", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(calendar->GetName()));
    SetWindowText(caption);
    // An unopened calendar has no name; never store an empty current calendar.
    if (!calendar->GetName().IsEmpty())
        WriteSettingString(SettingId::CurCal, calendar->GetName());

    m_month.Refresh();
    // The first refresh sets the table's period too: before it the cycles were not loaded.
    if (m_dayByDay.IsWindow())
    {
        if (flag == 0)
            m_dayByDay.ReloadTable();
        else
            m_dayByDay.RefreshTable();
    }
    if (m_halfYear.IsWindow())
        m_halfYear.GoToToday();
    if (m_chart.IsWindow())
        m_chart.Recalculate();
    // At start-up the scheduler starts once the window is painted.
    if (!m_startPending)
        GetReminderEngine()->Start(calendar);

    m_trayState = ReadSettingInt(SettingId::TrayColor) != 0 ? TodayTrayState() : TrayOrdinary;
    m_trayIcon.SetState(m_trayState);
}

int CFrameApplication::TodayTrayState()
{
    // Today's kind as the fertility rules give it, not as the Month page happens to show it: the page's
    // grid when it holds today, else a grid of today's month that is never shown.
    const COleDateTime now = UtilGetNow();
    CCalendarMonthCtrl* grid = &m_month.GetGrid();
    int column = 0, row = 0;
    if (!grid->FindDay(now, column, row))
    {
        grid = &m_todayGrid;
        const CRect none(0, 0, 0, 0);
        if (!m_todayGrid.IsWindow() &&
            m_todayGrid.Create(this, kTodayGridId, none, nullptr, FALSE, TRUE, TRUE, FALSE, FALSE))
            m_todayGrid.ShowWindow(SW_HIDE);
        if (!m_todayGrid.IsWindow() || !m_todayGrid.SetMonth(now))
            return TrayOrdinary;
        COleDateTime first, last;
        m_todayGrid.GetFirstDate(first);
        m_todayGrid.GetLastDate(last);
        MarkCycles(&m_todayGrid, &first, &last, FALSE);
    }
    const DWORD flags = grid->GetDayFlags(now);
    if (flags & DayFlag::Crit)
        return TrayMenstruation;
    if (flags & DayFlag::Before)
        return TrayBeforeMenstruation;
    if (flags & DayFlag::Ovul)
        return TrayOvulation;
    return TrayOrdinary;
}

LRESULT CFrameApplication::OnDaySaved(WPARAM wParam, LPARAM)
{
    const COleDateTime day(static_cast<__time64_t>(wParam));
    if (wParam == 0 || day.GetStatus() != COleDateTime::valid)
        return 0;
    if (GetCurrentView() == ViewMonth)
        m_month.GetGrid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_month.OnDaySaved(day);
    // A page not made yet reads the day when it is made.
    if (m_dayByDay.IsWindow())
        m_dayByDay.OnDaySaved(day);
    if (m_halfYear.IsWindow())
        m_halfYear.OnDaySaved(day);
    if (m_chart.IsWindow())
        m_chart.OnDaySaved(&day);
    return 1;
}

void CFrameApplication::ApplyLanguage(int write)
{
    CWaitCursor wait;
    CString language;
    ReadSettingString(SettingId::Lang, language);
    if (language.IsEmpty())
        language = "english";
    GetTranslator()->LoadLanguage(language);
    m_languageWrite = write;

    GetTranslator()->TranslateWindow(write, FALSE, &m_navigator, IDD_NAVIGATOR);
    m_navigator.Invalidate(TRUE);
    m_month.ApplyLanguage(write, m_navigator.GetViewName(ViewMonth));
    m_dayByDay.ApplyLanguage(write, m_navigator.GetViewName(ViewDayByDay));
    m_halfYear.ApplyLanguage(write, m_navigator.GetViewName(ViewHalfYear));
    m_chart.ApplyLanguage(write, m_navigator.GetViewName(ViewChart));

    BuildMainMenu(write);
    // At start-up the tray menu and the toolbar's tips are made once the window is painted.
    if (!m_startPending)
        BuildTrayMenu(write);
    if (m_toolBar && !m_startPending)
        GetTranslator()->TranslateToolBar(write, m_toolBar.get(), &m_toolTip, m_toolBar->GetResourceID());
    m_month.UpdateCountdowns();
    // The new menus take the look again, modern only with visual styles as at start-up; the window
    // being made gets its look once, when everything is there.
    if (!m_creating)
        ApplyInterfaceStyle(ModernLookChosen());
}

BOOL CFrameApplication::ModernLookChosen() const
{
    return m_uxTheme.IsThemed() && ReadSettingInt(SettingId::InterfaceModern) != 0;
}

void CFrameApplication::DestroyMainMenu()
{
    // A menu is taken off the window before it goes, so the window never holds a destroyed menu.
    if (m_mainMenu.GetSafeHmenu() != nullptr && ::GetMenu(m_hWnd) == m_mainMenu.GetSafeHmenu())
        ::SetMenu(m_hWnd, nullptr);
    m_hMenuDefault = nullptr;
    DestroyOwnerDrawnMenu(m_mainMenu);
}

void CFrameApplication::BuildMainMenu(int write)
{
    DestroyMainMenu();
    if (!m_mainMenu.LoadMenu(IDR_MAINFRAME))
        return;
    GetTranslator()->TranslateMenu(write, &m_mainMenu, IDR_MAINFRAME);
    // The preset names go in after the translation: they are the user's file names.
    // The window being made listed them as it opened the theme.
    if (!m_creating)
        GetThemeStore()->GetThemeList(m_themeNames);
    CMenu* view = m_mainMenu.GetSubMenu(kViewPopup);
    CMenu* themes = view != nullptr ? view->GetSubMenu(kThemePopup) : nullptr;
    if (themes != nullptr)
    {
        for (int i = 0; i < m_themeNames.GetSize(); ++i)
            themes->AppendMenu(MF_STRING, ID_THEME_PRESET_FIRST + i, m_themeNames[i]);
        themes->DeleteMenu(ID_THEME_PLACEHOLDER, MF_BYCOMMAND);
    }
    // Owner-drawn before the window takes it: the menu bar gets the height of the drawn items at once.
    m_mainMenu.EnableOwnerDraw();
    ::SetMenu(m_hWnd, m_mainMenu.GetSafeHmenu());
    m_hMenuDefault = m_mainMenu.GetSafeHmenu();
    if (!m_startPending)
        SetMenuIcons(m_mainMenu);
}

void CFrameApplication::BuildTrayMenu(int write)
{
    DestroyOwnerDrawnMenu(m_trayMenu);
    if (!m_trayMenu.LoadMenu(IDR_TRAYMENU))
        return;
    if (CMenu* popup = m_trayMenu.GetSubMenu(0))
        popup->SetDefaultItem(ID_TRAY_OPEN);
    GetTranslator()->TranslateMenu(write, &m_trayMenu, IDR_TRAYMENU);
    m_trayMenu.EnableOwnerDraw();
    SetMenuIcons(m_trayMenu);
}

void CFrameApplication::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure)
{
    if (m_mainMenu.HandleMeasureItem(measure) || m_trayMenu.HandleMeasureItem(measure))
        return;
    CFrameWnd::OnMeasureItem(id, measure);
}

void CFrameApplication::ApplyInterfaceStyle(int modern)
{
    m_modern = modern;
    if (m_toolBar)
        m_toolBar->SetModern(modern);
    m_mainMenu.SetModern(modern);
    m_trayMenu.SetModern(modern);
    m_navigator.SetModernStyle(modern);
    m_month.SetModernStyle(modern);
    m_halfYear.SetModernStyle(modern);
    m_dayByDay.SetModernStyle(modern);
    m_chart.SetModernStyle(modern);
    // A hidden window paints its menu bar when shown; the look leaves the bar's height as it is.
    if (IsWindowVisible())
        DrawMenuBar();
}

void CFrameApplication::RebuildToolBar(int large)
{
    if (m_toolBar)
    {
        if (m_toolBar->IsWindow())
            m_toolBar->DestroyWindow();
        m_toolBar.reset();
    }
    if (m_toolTip.IsWindow())
        m_toolTip.DestroyWindow();
    auto bar = std::make_unique<CUtilToolBar>();
    const UINT resource = large ? IDR_TOOLBAR_LARGE : IDR_TOOLBAR_SMALL;
    if (!bar->CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, WS_CHILD | WS_VISIBLE, AFX_IDW_TOOLBAR))
        return;
    // The bar draws its images itself, from the icons: the resource's bitmap would go unused.
    if (!bar->LoadToolBarButtons(resource))
    {
        bar->DestroyWindow();
        return;
    }
    m_toolBar = std::move(bar);
    // The tips of the size shown, never those of the other size; at start-up they come later.
    if (!m_startPending)
        GetTranslator()->TranslateToolBar(FALSE, m_toolBar.get(), &m_toolTip, resource);
    if (m_toolBar->SetImageSize(large ? 24 : 16))
        for (UINT image : kToolBarImages)
            m_toolBar->AddImage(image);
    m_toolBar->SetModern(ReadSettingInt(SettingId::InterfaceModern) != 0);
    RecalcLayout();
    LayoutChildren();
    RepaintShown();
}

BOOL CFrameApplication::ShowToolBar(BOOL show)
{
    if (!ShowBar(m_toolBar.get(), show, SettingId::ToolBarShow))
        return FALSE;
    RecalcLayout();
    LayoutChildren();
    RepaintShown();
    return TRUE;
}

BOOL CFrameApplication::ShowStatusBar(BOOL show)
{
    if (!ShowBar(&m_statusBar, show, SettingId::StatusBarShow))
        return FALSE;
    RecalcLayout();
    LayoutChildren();
    RepaintShown();
    return TRUE;
}

BOOL CFrameApplication::IsToolBarVisible() const
{
    return BarShown(m_toolBar.get());
}

BOOL CFrameApplication::IsStatusBarVisible() const
{
    return BarShown(&m_statusBar);
}

BOOL CFrameApplication::GetToolBarButtonRect(UINT id, RECT* rect) const
{
    *rect = RECT{};
    const int index = m_toolBar && m_toolBar->IsWindow() ? m_toolBar->CommandToIndex(id) : -1;
    if (index < 0 || !m_toolBar->GetItemRect(index, rect))
        return FALSE;
    m_toolBar->ClientToScreen(rect);
    return TRUE;
}

BOOL CFrameApplication::SetToolBarButtonPressed(UINT id, BOOL pressed)
{
    if (!m_toolBar || !m_toolBar->IsWindow())
        return FALSE;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STATE;
    m_toolBar->GetButtonInfo(id, &info);
    info.fsState =
        static_cast<BYTE>(pressed ? (info.fsState | TBSTATE_PRESSED) : (info.fsState & ~TBSTATE_PRESSED));
    return m_toolBar->SetButtonInfo(id, &info);
}

void CFrameApplication::ActivateToolBarTips(BOOL active)
{
    if (!m_toolBar || !m_toolBar->IsWindow())
        return;
    HWND tips = reinterpret_cast<HWND>(m_toolBar->SendMessage(TB_GETTOOLTIPS));
    if (tips == nullptr)
        return;
    if (!active)
    {
        // A move over no tool ends a tip still on its way; some systems keep it through the
        // deactivation alone.
        MSG away = {};
        away.hwnd = m_toolBar->GetSafeHwnd();
        away.message = WM_MOUSEMOVE;
        away.lParam = MAKELPARAM(-1, -1);
        ::SendMessageA(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&away));
    }
    ::SendMessageA(tips, TTM_ACTIVATE, active, 0);
}

BOOL CFrameApplication::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_toolBar && UtilIsWindows2000OrLater() &&
        m_toolBar->HandleCustomDraw(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), result))
        return TRUE;
    return CFrameWnd::OnNotify(wParam, lParam, result);
}

void CFrameApplication::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = GetTranslator()->GetCommandPrompt(nID);
}

void CFrameApplication::OnTimer(UINT_PTR id)
{
    if (id == IDT_FRAME_STATUS && m_statusBar.IsWindow() && m_statusBar.GetPaneText(0).IsEmpty())
    {
        m_statusBar.SetPaneText(0, GetTranslator()->GetString(TextId::StatusIdle));
        m_statusBar.UpdateWindow();
    }
    Default();
}

void CFrameApplication::OnUpdateShowToolBar(CCmdUI* cmd)
{
    cmd->SetCheck(IsToolBarVisible());
}

void CFrameApplication::OnUpdateShowStatusBar(CCmdUI* cmd)
{
    cmd->SetCheck(IsStatusBarVisible());
}

void CFrameApplication::OnUpdateLargeIcons(CCmdUI* cmd)
{
    const BOOL visible = IsToolBarVisible();
    cmd->Enable(visible);
    cmd->SetCheck(visible && ReadSettingInt(SettingId::ToolBarLarge) != 0);
}

void CFrameApplication::OnUpdateInterfaceStyle(CCmdUI* cmd)
{
    const BOOL themed = m_uxTheme.IsThemed();
    const BOOL modern = ReadSettingInt(SettingId::InterfaceModern) != 0;
    cmd->Enable(themed);
    cmd->SetCheck(themed && modern == (cmd->m_nID == ID_INTERFACE_MODERN));
}

void CFrameApplication::OnUpdateSwitchView(CCmdUI* cmd)
{
    const int view = cmd->m_nID == ID_SWITCH_MONTH      ? ViewMonth
                     : cmd->m_nID == ID_SWITCH_HALFYEAR ? ViewHalfYear
                     : cmd->m_nID == ID_SWITCH_DAYBYDAY ? ViewDayByDay
                                                        : ViewChart;
    cmd->SetCheck((GetViewPage(view)->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameApplication::OnUpdateShowLegend(CCmdUI* cmd)
{
    cmd->SetCheck(m_month.IsLegendShown());
}

void CFrameApplication::OnHelp()
{
    static const LPCSTR kTopics[] = {kHelpMonth, kHelpHalfYear, kHelpDayByDay, kHelpChart};
    const int view = GetCurrentView();
    if (view < 0)
        ShowHelpTopic(kHelpOverview, nullptr);
    else
        ShowHelpTopic(view < 4 ? kTopics[view] : kTopics[0], nullptr);
}

void CFrameApplication::OnThemeMenu(UINT id)
{
    const int view = GetCurrentView();
    if (view != ViewMonth && view != ViewHalfYear)
        SwitchView(ViewMonth, TRUE, TRUE, 0);
    const int index = static_cast<int>(id - ID_THEME_PRESET_FIRST);
    if (index >= m_themeNames.GetSize() || m_themeNames[index].IsEmpty())
        return;
    // A preset that cannot be opened (its folder cannot be made) is not stored: the next start would
    // have no theme.
    if (!OpenThemeTelling(*GetThemeStore(), m_themeNames[index]))
        return;
    WriteSettingString(SettingId::Preset, m_themeNames[index]);
    m_month.ReloadTheme();
    // A page made later loads the theme then.
    if (m_halfYear.IsWindow())
        m_halfYear.ReloadTheme();
}

void CFrameApplication::OnUpdateThemeMenu(CCmdUI* cmd)
{
    if (cmd->m_pMenu == nullptr)
        return;
    const int index = static_cast<int>(cmd->m_nID - ID_THEME_PRESET_FIRST);
    cmd->SetCheck(index < m_themeNames.GetSize() &&
                  m_themeNames[index].CompareNoCase(GetThemeStore()->GetName()) == 0);
}

void CFrameApplication::RepaintShown()
{
    // A hidden window is painted whole when it shows.
    if (IsWindowVisible())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFrameApplication::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

void CFrameApplication::LayoutChildren()
{
    if (!m_navigator.IsWindow() || m_layoutHeld)
        return;
    CRect client;
    GetClientRect(&client);
    if (IsToolBarVisible())
    {
        CRect bar;
        m_toolBar->GetWindowRect(&bar);
        client.top += bar.Height();
    }
    if (m_statusBar.IsWindow() && (m_statusBar.GetStyle() & WS_VISIBLE))
    {
        CRect bar;
        m_statusBar.GetWindowRect(&bar);
        client.bottom -= bar.Height();
    }
    int left = client.left;
    if (m_navigator.GetStyle() & WS_VISIBLE)
    {
        CRect pane;
        m_navigator.GetWindowRect(&pane);
        m_navigator.MoveWindow(client.left, client.top, pane.Width(), client.Height());
        left += pane.Width();
    }
    CWnd* pages[] = {&m_month, &m_halfYear, &m_dayByDay, &m_chart};
    for (CWnd* page : pages)
    {
        if (!page->IsWindow())
            continue;
        page->MoveWindow(left, client.top, client.right - left, client.Height());
        page->Invalidate(TRUE);
    }
}

void CFrameApplication::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = DluToPixels(367, TRUE);
    info->ptMinTrackSize.y = DluToPixels(263, FALSE);
}

void CFrameApplication::OnShowWindow(BOOL show, UINT status)
{
    CFrameWnd::OnShowWindow(show, status);
    if (show)
        m_shownOnce = TRUE;
}

void CFrameApplication::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    if (state == WA_INACTIVE)
    {
        HWND focus = ::GetFocus();
        m_focusBeforeDeactivation = focus != nullptr && ::IsChild(m_hWnd, focus) ? focus : nullptr;
    }
    else if (!minimized && !m_focusOnActivation && TakeBackFocus())
    {
        // The default handling would give the focus to the frame itself.
        return;
    }
    CFrameWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && m_focusOnActivation)
    {
        m_focusOnActivation = FALSE;
        m_navigator.SetFocus();
    }
}

BOOL CFrameApplication::TakeBackFocus()
{
    HWND focus = m_focusBeforeDeactivation;
    m_focusBeforeDeactivation = nullptr;
    // A control of a page that was hidden meanwhile, or one that was disabled, cannot take it.
    if (focus == nullptr || !::IsWindow(focus) || !::IsChild(m_hWnd, focus) || !::IsWindowVisible(focus) ||
        !::IsWindowEnabled(focus))
        return FALSE;
    ::SetFocus(focus);
    return ::GetFocus() == focus;
}

BOOL CFrameApplication::OnNcActivate(BOOL active)
{
    // Activated before it is shown (so at start-up), the window has no frame on the screen to paint
    // in the new state: it takes the state, and showing the window paints the frame in it.
    if (!IsWindowVisible())
        return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, -1));
    return CFrameWnd::OnNcActivate(active);
}

BOOL CFrameApplication::MakePage(int view)
{
    auto* page = static_cast<CDialogViewPage*>(GetViewPage(view));
    if (page->IsWindow())
        return TRUE;
    if (!page->CreatePage(this))
        return FALSE;
    page->ApplyLanguage(m_languageWrite, m_navigator.GetViewName(view));
    page->SetModernStyle(page->IsModern());
    if (page == &m_halfYear)
        m_halfYear.GoToToday();
    else if (page == &m_dayByDay)
        m_dayByDay.RefreshTable();
    else if (page == &m_chart)
        m_chart.Recalculate();
    LayoutChildren();
    return TRUE;
}

void CFrameApplication::SwitchView(int view, BOOL select, BOOL front, int tab)
{
    if (!MakePage(view))
    {
        ReportPageNotMade(view);
        return;
    }
    CWnd* pages[] = {&m_month, &m_halfYear, &m_dayByDay, &m_chart};
    for (CWnd* page : pages)
    {
        if (page->IsWindow())
            page->ShowWindow(SW_HIDE);
    }
    CWnd* page = GetViewPage(view);
    if (front)
        BringToFront();
    page->ShowWindow(SW_SHOW);
    page->SendMessage(WM_SIZE, 0, 0);
    if (!m_creating)
        page->SetFocus();
    SetActiveView(page);
    if (view == ViewDayByDay)
        m_dayByDay.SelectTab(tab);
    if (select)
        m_navigator.SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, view);
    m_shownView = view > ViewDayByDay ? ViewChart : view;
}

void CFrameApplication::ReportPageNotMade(int view)
{
    // The list goes back to the page that stays shown; the user learns why nothing changed.
    m_navigator.SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, m_shownView);
    CString text;
    text.Format(GetTranslator()->GetString(TextId::PageNotMade),
                static_cast<LPCSTR>(m_navigator.GetViewName(view > ViewDayByDay ? ViewChart : view)));
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

int CFrameApplication::GetCurrentView() const
{
    if (!m_navigator.IsWindow())
        return -1;
    return static_cast<int>(m_navigator.SendDlgItemMessage(IDC_NAV_VIEWS, LB_GETCURSEL));
}

void CFrameApplication::BringToFront()
{
    ShowWindow(SW_SHOW);
    UpdateWindow();
    ::SetForegroundWindow(m_hWnd);
    ::BringWindowToTop(m_hWnd);
}

void CFrameApplication::HideToTray()
{
    ShowWindow(SW_HIDE);
    GetCommandDialogs().note();
}

void CFrameApplication::OnSysCommand(UINT id, LPARAM lParam)
{
    const UINT command = id & 0xFFF0;
    if (command == SC_MINIMIZE || command == SC_CLOSE)
    {
        HideToTray();
        return;
    }
    CFrameWnd::OnSysCommand(id, lParam);
}

void CFrameApplication::OnClose()
{
    // Only a close from outside the program comes here (the window's own close box hides it): the
    // program ends as by Exit, with what the forms hold saved.
    ExitProgram();
}

BOOL CFrameApplication::OnQueryEndSession()
{
    // Once every program has agreed, Windows may end this one without another word: what the forms hold
    // is saved now, and a form that could not save holds the session back.
    return CDialogRemind::SaveOpenForms();
}

void CFrameApplication::OnEndSession(BOOL ending)
{
    if (!ending || m_exiting)
        return;
    // The session ends whatever this program answers: what can still be saved is saved.
    m_exiting = TRUE;
    CDialogRemind::SaveOpenForms();
    EndProgram();
}

void CFrameApplication::OnTimeChange()
{
    Default();
    RefreshAll(0);
}

LRESULT CFrameApplication::OnTrayNotify(WPARAM, LPARAM lParam)
{
    FinishStart();
    switch (lParam)
    {
    case WM_LBUTTONDOWN:
        CloseTrayCalendar();
        if (PassPasswordGuard(SettingId::DataMainShow))
            ActivateView(ViewMonth);
        break;
    case WM_RBUTTONDOWN:
        // The tray menu belongs to the window in the tray only.
        if (!IsWindowVisible() && PassPasswordGuard(SettingId::DataTrayOpen))
            ShowTrayMenu();
        break;
    case WM_MOUSEMOVE:
        if (ReadSettingInt(SettingId::TrayCal) != 0)
            ShowTrayCalendar(TrayCalendarHost{this, &m_month, [this] { BringToFront(); }});
        break;
    }
    return 0;
}

LRESULT CFrameApplication::OnThemeChanged(WPARAM, LPARAM)
{
    UtilUxThemeChanged();
    return Default();
}

void CFrameApplication::OnSysColorChange()
{
    UtilUxThemeChanged();
    CFrameWnd::OnSysColorChange();
}

void CFrameApplication::FinishStart()
{
    if (!m_startPending || !IsWindow())
        return;
    m_startPending = FALSE;
    // The menus before the tray icon: its first click may come while the icon is being added.
    BuildTrayMenu(m_languageWrite);
    SetMenuIcons(m_mainMenu);
    m_month.BuildPopupAndTips(m_languageWrite);
    m_navigator.HoldControls(FALSE);
    m_month.HoldControls(FALSE);
    // A menu made owner-drawn puts every menu in the classic look.
    m_mainMenu.SetModern(m_modern);
    m_trayMenu.SetModern(m_modern);
    m_trayIcons[0] = LoadSmallIcon(IDR_MAINFRAME);
    m_trayIcons[1] = LoadSmallIcon(IDI_TRAY_PREMENS);
    m_trayIcons[2] = LoadSmallIcon(IDI_TRAY_MENS);
    m_trayIcons[3] = LoadSmallIcon(IDI_TRAY_OVUL);
    m_trayIcon.Create(this, AfxGetApp()->m_pszAppName, m_trayIcons[0], m_trayIcons[1], m_trayIcons[2],
                      m_trayIcons[3]);
    m_trayIcon.SetState(m_trayState);
    if (m_toolBar)
        GetTranslator()->TranslateToolBar(m_languageWrite, m_toolBar.get(), &m_toolTip,
                                          m_toolBar->GetResourceID());
    GetReminderEngine()->Start(GetCurrentCalendar());
    WriteStartPromptTexts();
    GetTranslator()->ReleaseEnglish();
    GetApplication()->StartDemoCalendar();
}

void CFrameApplication::WriteStartPromptTexts()
{
    // The start's password prompt ends by itself, unseen, when no password is set, so start-up skips
    // it; made here, hidden, it still leaves its texts in english.lng.
    if (ReadSettingInt(SettingId::DataLaunch) == 0 || PasswordIsSet())
        return;
    CDialogPassword prompt(nullptr);
    prompt.Create(IDD_PASSWORD);
}

void CFrameApplication::ShowTrayMenu()
{
    CMenu* popup = m_trayMenu.GetSafeHmenu() != nullptr ? m_trayMenu.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    ::SetForegroundWindow(m_hWnd);
    const UINT command = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, this);
    // Lets the menu close properly when the user clicks elsewhere.
    PostMessage(WM_NULL);
    if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

void CFrameApplication::ExitProgram()
{
    // A second close from outside while a form reports a failed save.
    if (m_exiting)
        return;
    m_exiting = TRUE;
    // What the daily forms hold is saved while their windows and the calendar are still there. A form
    // that could not save, or that is asking something, keeps the program running with what was typed.
    const BOOL saved = CDialogRemind::SaveOpenForms();
    m_exiting = FALSE;
    if (!saved)
    {
        CDialogRemind::ReportUnsavedForm();
        return;
    }
    EndProgram();
}

void CFrameApplication::EndProgram()
{
    m_exiting = TRUE;
    CloseTrayCalendar();
    GetReminderEngine()->ClosePopup();
    if (m_shownOnce)
        UtilRegSaveMainWindow(this);
    m_dayByDay.SaveSettings();
    m_chart.SaveSettings();
    DestroyMainMenu();
    DestroyOwnerDrawnMenu(m_trayMenu);
    GetReminderEngine()->Stop();
    KillTimer(IDT_FRAME_STATUS);
    if (m_toolBar && m_toolBar->IsWindow())
        m_toolBar->DestroyWindow();
    m_toolBar.reset();
    m_trayIcon.Remove();
    DestroyWindow();
}
