/*
 * Makes, runs and closes the single pop-up that g_trayCal points to. ShowTrayCalendar creates and
 * places it without activating it and remembers a square around the cursor; a timer asks for
 * closing once the cursor is outside both the window and that square. Requests from inside the
 * dialog are posted as WM_APP_TRAYCAL_CLOSE, whose handler calls CloseTrayCalendar; that destroys
 * the window, and PostNcDestroy then deletes the object. When the grid reports a new range of
 * days, the cycles are marked and the Today button is shown or hidden.
 */
#include "views/DialogTrayCal.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilWindow.h"
#include "views/DialogMonth.h"
#include "views/MonthGridMarks.h"

namespace
{
CDialogTrayCal* g_trayCal = nullptr;
// In screen coordinates. No point lies in an empty rectangle, so once emptied it holds no pop-up
// open.
RECT g_hotRect = {0, 0, 0, 0};

const int kHotHalfSize = 15;
const DWORD kFadeMilliseconds = 300;

// The items the pop-up's menu keeps of the tray menu, in its order; 0 is a separator.
const UINT kMenuItems[] = {ID_TRAY_OPEN,
                           ID_TRAY_HALFYEAR,
                           ID_TRAY_DAYBYDAY,
                           ID_TRAY_CHART,
                           0,
                           ID_WEBSITE,
                           ID_APP_ABOUT_LUNAVELL,
                           0,
                           ID_APP_EXIT_PROGRAM};
// Commands of kMenuItems without a row here, such as ID_APP_EXIT_PROGRAM, get no icon.
const struct
{
    UINT command;
    UINT icon;
} kMenuIcons[] = {{ID_TRAY_OPEN, IDR_MAINFRAME},
                  {ID_TRAY_HALFYEAR, IDI_VIEW_HALFYEAR},
                  {ID_TRAY_DAYBYDAY, IDI_VIEW_DAYBYDAY},
                  {ID_TRAY_CHART, IDI_VIEW_CHART}};

// Both are needed: with the setting on but no password set, the pop-up may still show.
BOOL IsMainWindowGuarded()
{
    return ReadSettingInt(SettingId::DataMainShow) != 0 && PasswordIsSet();
}

void ShowTranslucent(CWnd* popup)
{
    BYTE alpha = 0;
    if (TrayCalAlpha(ReadSettingInt(SettingId::TrayCalTransp), alpha))
        UtilSetWindowTransparency(popup, 0, alpha, 1);
}
} // namespace

BOOL TrayCalAlpha(int percent, BYTE& alpha)
{
    // Below 20 she would not see it at all; above 100 the byte would wrap to almost nothing.
    const int clamped = percent < 20 ? 20 : percent > 100 ? 100 : percent;
    // alpha is left untouched here, so a caller may use it only after TRUE.
    if (clamped >= 100)
        return FALSE;
    // Two and a half steps per percent, in whole numbers: 20 gives 50, 75 gives 187 and 99 gives
    // 247, which all fit the byte.
    alpha = static_cast<BYTE>(clamped * 5 / 2);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDialogTrayCal, CDialog)
ON_WM_PAINT()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_TRAYCAL_MENU, OnMenuButton)
ON_BN_CLICKED(IDC_TRAYCAL_OPEN, OnOpenButton)
ON_BN_CLICKED(IDC_TRAYCAL_CLOSE, OnCloseButton)
ON_BN_CLICKED(IDC_TRAYCAL_TODAY, OnToday)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRangeChanged)
ON_MESSAGE(WM_APP_TRAYCAL_CLOSE, OnCloseRequest)
END_MESSAGE_MAP()

CDialogTrayCal::CDialogTrayCal(const TrayCalendarHost& host) : CDialog(IDD_TRAYCAL, host.owner), m_host(host)
{
}

// The test keeps an object that is not the registered pop-up from clearing the state of the one
// that is.
CDialogTrayCal::~CDialogTrayCal()
{
    m_popup.Destroy();
    if (g_trayCal == this)
    {
        g_trayCal = nullptr;
        ::SetRectEmpty(&g_hotRect);
    }
}

BOOL CDialogTrayCal::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_title.SubclassDlgItem(IDC_TRAYCAL_TITLE, this);
    m_countMens.SubclassDlgItem(IDC_TRAYCAL_COUNT_MENS, this);
    m_countOvul.SubclassDlgItem(IDC_TRAYCAL_COUNT_OVUL, this);
    // The three labels are left out before TranslateWindow runs, since SetLabels composes their
    // texts.
    ExcludeFromTranslation(&m_title);
    ExcludeFromTranslation(&m_countMens);
    ExcludeFromTranslation(&m_countOvul);
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_TRAYCAL);

    CRect area;
    GetClientRect(&area);
    // The bars above and below the grid; OnPaint fills the same 9 and 20 dialog units, so both
    // places must change together.
    area.top += DluToPixels(9, FALSE);
    area.bottom -= DluToPixels(20, FALSE);
    m_grid.Create(this, IDC_TRAYCAL_GRID, &area, nullptr, TRUE, TRUE, TRUE, FALSE, TRUE);
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    // The start of the cycle found is the earliest date of the grid. Its time of day is dropped,
    // so that the whole first day counts.
    if (GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle))
        m_grid.SetMinDate(COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0));
    m_grid.SetMonth(UtilGetNow());

    // Must be known before SetLabels, which fills the labels with the face colour of this style.
    m_modern = ReadSettingInt(SettingId::InterfaceModern) != 0;
    SetLabels();

    m_menuButton.SubclassDlgItem(IDC_TRAYCAL_MENU, this);
    m_openButton.SubclassDlgItem(IDC_TRAYCAL_OPEN, this);
    m_closeButton.SubclassDlgItem(IDC_TRAYCAL_CLOSE, this);
    m_menuButton.SetIcon(IDI_TRAYCAL_MENU, FALSE);
    m_openButton.SetIcon(IDI_TRAYCAL_OPEN, FALSE);
    m_closeButton.SetIcon(IDI_TRAYCAL_CLOSE, FALSE);

    LoadPopupMenu();
    m_icons.SetSize(32);
    m_icons.Add(IDR_MAINFRAME);
    SetTimer(IDT_TRAYCAL_LEAVE, kTrayCalLeavePeriod, nullptr);
    return TRUE;
}

// Without a Month page, or where it gives no text, the texts of the template stay.
void CDialogTrayCal::SetLabels()
{
    CString today;
    if (m_host.month != nullptr && m_host.month->GetTodayButtonText(today))
        SetDlgItemText(IDC_TRAYCAL_TODAY, today);

    CString date;
    UtilFormatLongDate(UtilGetToday(), TRUE, date);
    CString title;
    title.Format("%s - %s", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(date));
    m_title.SetWindowText(title);

    // As the Month page holds them, "_" included when it found no current cycle.
    CString mens, ovul;
    if (m_host.month != nullptr)
    {
        m_host.month->GetMenstruationCountdown(mens);
        m_host.month->GetOvulationCountdown(ovul);
    }
    if (!mens.IsEmpty())
        m_countMens.SetWindowText(mens);
    if (!ovul.IsEmpty())
        m_countOvul.SetWindowText(ovul);
    for (CUtilStaticColored* label : {&m_title, &m_countMens, &m_countOvul})
    {
        label->SetFont(nullptr, -1, TRUE, FALSE, FALSE);
        // Filled with the bars' face: the pop-up clips its children, so nothing would be under a
        // see-through label.
        label->SetColors(FALSE, ::GetSysColor(COLOR_BTNTEXT), m_painter.GetFaceColor(m_modern));
    }
}

void CDialogTrayCal::LoadPopupMenu()
{
    if (!m_popup.LoadMenu(IDR_TRAYMENU))
        return;
    // Translated while it still has the tray menu's shape.
    GetTranslator()->TranslateMenu(TRUE, &m_popup, IDR_TRAYMENU);
    CMenu* sub = m_popup.GetSubMenu(0);
    if (sub == nullptr)
        return;
    // The texts are fetched by command while the tray menu is still whole; the items are then
    // deleted and the chosen ones appended again, keeping their translated wording.
    CString texts[sizeof kMenuItems / sizeof kMenuItems[0]];
    for (size_t i = 0; i < sizeof kMenuItems / sizeof kMenuItems[0]; ++i)
    {
        if (kMenuItems[i] != 0)
            m_popup.GetMenuString(kMenuItems[i], texts[i], MF_BYCOMMAND);
    }
    // Each deletion moves the rest up, so position 0 is deleted until nothing is left.
    while (sub->GetMenuItemCount() > 0)
        sub->DeleteMenu(0, MF_BYPOSITION);
    for (size_t i = 0; i < sizeof kMenuItems / sizeof kMenuItems[0]; ++i)
    {
        if (kMenuItems[i] == 0)
            sub->AppendMenu(MF_SEPARATOR, 0, nullptr);
        else
            sub->AppendMenu(MF_STRING, kMenuItems[i], texts[i]);
    }
    sub->SetDefaultItem(ID_TRAY_OPEN);
    m_popup.EnableOwnerDraw();
    for (const auto& item : kMenuIcons)
        m_popup.SetItemIcon(item.command, item.icon);
    m_popup.SetModern(ReadSettingInt(SettingId::InterfaceModern));
}

void CDialogTrayCal::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    const CRect top(r.left, r.top, r.right, r.top + DluToPixels(9, FALSE));
    const CRect bottom(r.left, r.bottom - DluToPixels(20, FALSE), r.right, r.bottom);
    m_painter.Draw(&dc, &top, UtilItemToolbarFace, m_modern);
    m_painter.Draw(&dc, &bottom, UtilItemToolbarFace, m_modern);
    m_icons.Draw(&dc, 0, TRUE, r.left + DluToPixels(2, TRUE), bottom.top + DluToPixels(3, FALSE));
}

// Takes a screen point. An open menu reaches beyond the window, so the cursor may leave while it
// is used. Right and bottom edges count as outside: opened with the cursor at x = 1000, the square
// holds 985 to 1014.
BOOL CDialogTrayCal::ShouldCloseAt(POINT cursor) const
{
    if (m_menuOpen)
        return FALSE;
    CRect window;
    GetWindowRect(&window);
    return !window.PtInRect(cursor) && !::PtInRect(&g_hotRect, cursor);
}

void CDialogTrayCal::OnTimer(UINT_PTR id)
{
    if (id != IDT_TRAYCAL_LEAVE)
        return;
    POINT cursor;
    // When the cursor's position cannot be read, the pop-up stays and the next tick tries again.
    if (::GetCursorPos(&cursor) && ShouldCloseAt(cursor))
    {
        // Stopped first, so that further ticks do not post a second request while this one waits.
        KillTimer(IDT_TRAYCAL_LEAVE);
        PostMessage(WM_APP_TRAYCAL_CLOSE);
    }
}

void CDialogTrayCal::OnMenuButton()
{
    CRect button;
    m_menuButton.GetWindowRect(&button);
    // Its commands are posted to the main window, so an Exit closes this pop-up only after the menu
    // and this handler are done with it.
    m_menuOpen = TRUE;
    // The menu has its own message loop, in which the leave timer goes on ticking; the flag keeps
    // ShouldCloseAt from closing the pop-up beneath it.
    UtilTrackContextMenu(button.left, button.bottom + 1, this, &m_popup, TRUE);
    m_menuOpen = FALSE;
}

void CDialogTrayCal::OnOpenButton()
{
    // Calling an empty std::function would throw.
    if (m_host.bringToFront)
        m_host.bringToFront();
}

void CDialogTrayCal::OnCloseButton()
{
    PostMessage(WM_APP_TRAYCAL_CLOSE);
}

// Escape ends here too. The base handler is not called because it only ends a modal dialog; this
// one is modeless and has to be destroyed.
void CDialogTrayCal::OnCancel()
{
    PostMessage(WM_APP_TRAYCAL_CLOSE);
}

void CDialogTrayCal::OnToday()
{
    m_grid.SetMonth(UtilGetToday());
}

LRESULT CDialogTrayCal::OnMonthRangeChanged(WPARAM wParam, LPARAM lParam)
{
    // A missing range, or below an invalid date, leaves the marks and the button as they were.
    if (wParam == 0 || lParam == 0)
        return 0;
    const auto* range = reinterpret_cast<const MonthRangeTimes*>(lParam);
    const COleDateTime first(range->first);
    const COleDateTime last(range->last);
    if (first.GetStatus() != COleDateTime::valid || last.GetStatus() != COleDateTime::valid ||
        !m_grid.IsWindow())
        return 0;
    MarkCycles(&m_grid, &first, &last, FALSE);
    const COleDateTime today = UtilGetToday();
    // Both ends belong to the range: the button hides when today is its first or last day.
    if (CWnd* button = GetDlgItem(IDC_TRAYCAL_TODAY))
        button->ShowWindow(today < first || last < today ? SW_SHOW : SW_HIDE);
    return 0;
}

LRESULT CDialogTrayCal::OnCloseRequest(WPARAM, LPARAM)
{
    // CloseTrayCalendar works on g_trayCal, so another object must not ask for it. The call
    // deletes this object; no member may be used after it.
    if (g_trayCal == this)
        CloseTrayCalendar();
    return 0;
}

void CDialogTrayCal::HidePopup()
{
    m_popup.Destroy();
    if (!IsWindow())
        return;
    ::SetRectEmpty(&g_hotRect);
    KillTimer(IDT_TRAYCAL_LEAVE);
    if (ReadSettingInt(SettingId::TrayCalAnim) != 0)
        GetAnimateHelper()->Animate(this, kFadeMilliseconds, AW_HIDE | AW_BLEND);
    else
        ShowWindow(SW_HIDE);
    // Leads to PostNcDestroy, which deletes this object, so it has to stay the last statement.
    DestroyWindow();
}

// The object must come from new, as in ShowTrayCalendar; it cannot be a local variable or a
// member.
void CDialogTrayCal::PostNcDestroy()
{
    delete this;
}

BOOL ShowTrayCalendar(const TrayCalendarHost& host)
{
    if (IsMainWindowGuarded())
        return FALSE;
    if (host.owner == nullptr || host.owner->IsWindowVisible() || g_trayCal != nullptr)
        return FALSE;
    auto* popup = new CDialogTrayCal(host);
    // Set before Create, so that GetTrayCalendar already finds the pop-up while it is being made.
    g_trayCal = popup;
    if (!popup->Create(IDD_TRAYCAL, host.owner))
    {
        // Freed by its own window's end when it had one.
        if (popup->IsWindow())
            popup->DestroyWindow();
        else
            delete popup;
        g_trayCal = nullptr;
        return FALSE;
    }

    // The primary screen without the taskbar. If it ends at 1920, 1040 and the window is 200 by
    // 220, the pop-up stands at 1718, 818 with a size of 198 by 218, which leaves 4 pixels free at
    // the right and below.
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    popup->GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    ::SetWindowPos(popup->m_hWnd, HWND_TOPMOST, work.right - w - 2, work.bottom - h - 2, w - 2, h - 2,
                   SWP_NOACTIVATE);
    // Without this style the grid's painting also reaches the area under its own child windows.
    popup->GetGrid().ModifyStyle(WS_CLIPCHILDREN, 0);

    if (ReadSettingInt(SettingId::TrayCalAnim) != 0 && UtilIsWindows2000OrLater())
    {
        popup->ShowWindow(SW_SHOWNOACTIVATE);
        ShowTranslucent(popup);
    }
    else
    {
        // Made translucent while still hidden, so that it does not appear opaque first;
        // UpdateWindow then paints it without waiting for the message loop.
        ShowTranslucent(popup);
        popup->ShowWindow(SW_SHOWNOACTIVATE);
        popup->UpdateWindow();
    }
    popup->GetGrid().Invalidate();

    // The cursor usually rests on the tray icon, outside the window; without this square the first
    // tick of the timer would close the pop-up.
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::SetRect(&g_hotRect, cursor.x - kHotHalfSize, cursor.y - kHotHalfSize, cursor.x + kHotHalfSize,
              cursor.y + kHotHalfSize);
    return TRUE;
}

BOOL CloseTrayCalendar()
{
    CDialogTrayCal* popup = g_trayCal;
    if (popup == nullptr)
        return FALSE;
    if (popup->IsWindow())
    {
        // The object goes with its window.
        popup->HidePopup();
    }
    else
    {
        delete popup;
    }
    // After HidePopup or the delete, popup points to a freed object, so only the globals are
    // touched. The destructor has cleared them already; doing it again changes nothing.
    g_trayCal = nullptr;
    ::SetRectEmpty(&g_hotRect);
    return TRUE;
}

CDialogTrayCal* GetTrayCalendar()
{
    return g_trayCal;
}

// Returns a copy, so a caller that keeps it does not see the square emptied by a later close.
RECT GetTrayCalendarHotRect()
{
    return g_hotRect;
}
