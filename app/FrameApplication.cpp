#include "app/FrameApplication.h"

#include "app/AppAccess.h"
#include "app/WndRemind.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/FertilityRules.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilRegistry.h"

// Waiting for their classes: the toolbar (CUtilToolBar) with its tips, the status timer and the tray mini
// calendar join this window where marked below.

namespace
{
const UINT kStatusIndicators[] = {ID_SEPARATOR};
const UINT kTodayGridId = 1111;

void DestroyOwnerDrawnMenu(CUtilMenu& menu)
{
    menu.Destroy();
    if (menu.GetSafeHmenu() != nullptr)
        menu.DestroyMenu();
}
} // namespace

IMPLEMENT_DYNAMIC(CFrameApplication, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameApplication, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_SHOWWINDOW()
ON_WM_MEASUREITEM()
ON_WM_SYSCOMMAND()
ON_WM_TIMECHANGE()
ON_MESSAGE(WM_APP_TRAYNOTIFY, OnTrayNotify)
ON_MESSAGE(WM_APP_DAYSAVED, OnDaySaved)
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
    auto load = [](int id)
    {
        return static_cast<HICON>(
            ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
    };
    m_windowIcon = load(IDR_MAINFRAME);
    m_trayIcons[0] = load(IDR_MAINFRAME);
    m_trayIcons[1] = load(IDI_TRAY_PREMENS);
    m_trayIcons[2] = load(IDI_TRAY_MENS);
    m_trayIcons[3] = load(IDI_TRAY_OVUL);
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
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return TRUE;
}

int CFrameApplication::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;

    if (HMENU menu = ::GetMenu(m_hWnd))
    {
        ::SetMenu(m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }
    m_hMenuDefault = nullptr;
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_windowIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_windowIcon));

    CString name;
    ReadSettingString(SettingId::CurCal, name);
    GetCurrentCalendar()->Open(name);
    CString preset;
    ReadSettingString(SettingId::Preset, preset);
    GetThemeStore()->Open(preset);

    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kStatusIndicators, 1))
        return -1;
    m_statusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    if (!m_navigator.CreatePane(this) || !m_month.CreatePage(this) || !m_dayByDay.CreatePage(this) ||
        !m_chart.CreatePage(this) || !m_halfYear.CreatePage(this))
        return -1;
    m_navigator.ShowWindow(SW_SHOW);

    // The toolbar (CUtilToolBar, RebuildToolBar with ToolBarLarge) is built here once it exists.

    m_trayIcon.Create(this, AfxGetApp()->m_pszAppName, m_trayIcons[0], m_trayIcons[1], m_trayIcons[2],
                      m_trayIcons[3]);
    ApplyLanguage(1);
    RefreshAll(1);
    ApplyInterfaceStyle(m_uxTheme.IsThemed() && ReadSettingInt(SettingId::InterfaceModern) != 0);
    ShowStatusBar(ReadSettingInt(SettingId::StatusBarShow) != 0);
    SwitchView(ViewMonth, TRUE, FALSE, 0);
    // The status timer (IDT_FRAME_STATUS, every 200 ms) starts here with the toolbar's state updates.
    m_navigator.SetFocus();
    return 0;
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
    calendar->Load(nullptr);

    CString caption;
    caption.Format("%s - %s", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(calendar->GetName()));
    SetWindowText(caption);
    // An unopened calendar has no name; never store an empty current calendar.
    if (!calendar->GetName().IsEmpty())
        WriteSettingString(SettingId::CurCal, calendar->GetName());

    m_month.Refresh();
    // The first refresh sets the table's period too: before it the cycles were not loaded.
    if (flag == 0)
        m_dayByDay.ReloadTable();
    else
        m_dayByDay.RefreshTable();
    // The Half a Year page goes back to today here once it exists.
    m_chart.Recalculate();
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
    m_dayByDay.OnDaySaved(day);
    // The Half a Year page takes the day here once it exists.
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

    GetTranslator()->TranslateWindow(write, FALSE, &m_navigator, IDD_NAVIGATOR);
    m_navigator.Invalidate(TRUE);
    m_month.ApplyLanguage(write, m_navigator.GetViewName(ViewMonth));
    m_dayByDay.ApplyLanguage(write, m_navigator.GetViewName(ViewDayByDay));
    m_halfYear.ApplyLanguage(write, m_navigator.GetViewName(ViewHalfYear));
    m_chart.ApplyLanguage(write, m_navigator.GetViewName(ViewChart));

    BuildMainMenu(write);
    BuildTrayMenu(write);
    // The toolbar's tips are rebuilt and translated here (CTranslator::TranslateToolBar) once the
    // toolbar exists.
    m_month.UpdateCountdowns();
    ApplyInterfaceStyle(ReadSettingInt(SettingId::InterfaceModern));
}

void CFrameApplication::DestroyMainMenu()
{
    // A menu is taken off the window before it goes, so the window never holds a destroyed menu.
    if (m_mainMenu.GetSafeHmenu() != nullptr && ::GetMenu(m_hWnd) == m_mainMenu.GetSafeHmenu())
        ::SetMenu(m_hWnd, nullptr);
    DestroyOwnerDrawnMenu(m_mainMenu);
}

void CFrameApplication::BuildMainMenu(int write)
{
    DestroyMainMenu();
    if (!m_mainMenu.LoadMenu(IDR_MAINFRAME))
        return;
    GetTranslator()->TranslateMenu(write, &m_mainMenu, IDR_MAINFRAME);
    m_mainMenu.EnableOwnerDraw();
    ::SetMenu(m_hWnd, m_mainMenu.GetSafeHmenu());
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
}

void CFrameApplication::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure)
{
    if (m_mainMenu.HandleMeasureItem(measure) || m_trayMenu.HandleMeasureItem(measure))
        return;
    CFrameWnd::OnMeasureItem(id, measure);
}

void CFrameApplication::ApplyInterfaceStyle(int modern)
{
    // The toolbar takes the look here once it exists.
    m_mainMenu.SetModern(modern);
    m_trayMenu.SetModern(modern);
    m_navigator.SetModernStyle(modern);
    m_month.SetModernStyle(modern);
    m_halfYear.SetModernStyle(modern);
    m_dayByDay.SetModernStyle(modern);
    m_chart.SetModernStyle(modern);
    DrawMenuBar();
}

void CFrameApplication::ShowStatusBar(BOOL show)
{
    if (!m_statusBar.IsWindow())
        return;
    m_statusBar.ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
    LayoutChildren();
}

void CFrameApplication::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    LayoutChildren();
}

void CFrameApplication::LayoutChildren()
{
    if (!m_navigator.IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    // The toolbar's height comes off the top here once it exists.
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

void CFrameApplication::SwitchView(int view, BOOL select, BOOL front, int tab)
{
    CWnd* pages[] = {&m_month, &m_halfYear, &m_dayByDay, &m_chart};
    for (CWnd* page : pages)
        page->ShowWindow(SW_HIDE);
    CWnd* page = GetViewPage(view);
    if (front)
        BringToFront();
    page->ShowWindow(SW_SHOW);
    page->SendMessage(WM_SIZE, 0, 0);
    page->SetFocus();
    SetActiveView(page);
    if (view == ViewDayByDay)
        m_dayByDay.SelectTab(tab);
    if (select)
        m_navigator.SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, view);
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
    // The note about the tray icon (CDialogNote) runs here once it exists.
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

void CFrameApplication::OnTimeChange()
{
    Default();
    RefreshAll(0);
}

LRESULT CFrameApplication::OnTrayNotify(WPARAM, LPARAM lParam)
{
    // The password prompt for a guarded window (CDialogPassword) and the tray
    // mini calendar join here when they exist.
    switch (lParam)
    {
    case WM_LBUTTONUP:
        BringToFront();
        break;
    case WM_RBUTTONUP:
        ShowTrayMenu();
        break;
    }
    return 0;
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
    if (command == ID_TRAY_OPEN)
        BringToFront();
    else if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

void CFrameApplication::ExitProgram()
{
    // The tray mini calendar closes here once it exists.
    GetReminderEngine()->ClosePopup();
    if (m_shownOnce)
        UtilRegSaveMainWindow(this);
    m_dayByDay.SaveSettings();
    m_chart.SaveSettings();
    DestroyMainMenu();
    DestroyOwnerDrawnMenu(m_trayMenu);
    GetReminderEngine()->Stop();
    // The toolbar goes here once it exists.
    m_trayIcon.Remove();
    DestroyWindow();
}
