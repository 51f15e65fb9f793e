#include "app/FrameApplication.h"

#include "app/AppAccess.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "util/UtilRegistry.h"

// The navigation pane, the four view pages, the toolbar, the status bar, the
// owner-drawn menus and the reminder scheduler join this window when they exist
// (CDialogNavigator, CDialogMonth, CDialogHalfYear, CDialogDayByDay, CDialogChart,
// CUtilToolBar, CUtilMenu, CWndRemind).

IMPLEMENT_DYNAMIC(CFrameApplication, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameApplication, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SYSCOMMAND()
    ON_WM_TIMECHANGE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_APP_TRAYNOTIFY, OnTrayNotify)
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
    auto load = [](int id) {
        return static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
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
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_windowIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_windowIcon));

    CString name;
    ReadSettingString(SettingId::CurCal, name);
    GetCurrentCalendar()->Open(name);
    CString preset;
    ReadSettingString(SettingId::Preset, preset);
    GetThemeStore()->Open(preset);

    m_trayIcon.Create(this, AfxGetApp()->m_pszAppName, m_trayIcons[0], m_trayIcons[1], m_trayIcons[2], m_trayIcons[3]);

    RefreshAll(1);
    return 0;
}

void CFrameApplication::RefreshAll(int /*flag*/)
{
    CWaitCursor wait;
    CCalendar* calendar = GetCurrentCalendar();
    calendar->Load(nullptr);

    CString caption;
    caption.Format("%s - %s", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(calendar->GetName()));
    SetWindowText(caption);
    // An unopened calendar has no name; never store an empty current calendar.
    if (!calendar->GetName().IsEmpty())
        WriteSettingString(SettingId::CurCal, calendar->GetName());
}

void CFrameApplication::OnPaint()
{
    // The view pages (CDialogMonth and the others) will cover the client area;
    // until they exist it shows the plain dialog colour.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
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
    // The note about the tray icon (CDialogNote) shows here when it exists.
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
    // The plain tray menu until the owner-drawn one (CUtilMenu) exists.
    HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_TRAYMENU));
    if (!menu)
        return;
    HMENU popup = ::GetSubMenu(menu, 0);
    ::SetMenuDefaultItem(popup, ID_TRAY_OPEN, FALSE);
    POINT pt;
    ::GetCursorPos(&pt);
    ::SetForegroundWindow(m_hWnd);
    const UINT command = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    if (command == ID_TRAY_OPEN)
        BringToFront();
    else if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

void CFrameApplication::ExitProgram()
{
    UtilRegSaveMainWindow(this);
    m_trayIcon.Remove();
    // The pages' settings, the menus, the toolbar and the reminder scheduler
    // are saved and freed here when they exist.
    DestroyWindow();
}
