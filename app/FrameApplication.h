// The main window of Lunavell: the navigation pane, the four view pages, the status bar, the menus
// and the tray icon. It lives in the tray and ends only by Exit.
#pragma once
#include "classlib/Afx.h"
#include "util/UtilMenu.h"
#include "util/UtilTrayIcon.h"
#include "util/UtilUxTheme.h"
#include "views/CalendarMonthCtrl.h"
#include "views/DialogChart.h"
#include "views/DialogDayByDay.h"
#include "views/DialogHalfYear.h"
#include "views/DialogMonth.h"
#include "views/DialogNavigator.h"

// Posted by the daily form with the saved day as the time_t of its local midnight.
#define WM_APP_DAYSAVED 0x422

// The tray icon's states: 0 ordinary, 1 the day before menstruation, 2 menstruation, 3 ovulation.
enum TrayIconState
{
    TrayOrdinary = 0,
    TrayBeforeMenstruation = 1,
    TrayMenstruation = 2,
    TrayOvulation = 3,
};

class CFrameApplication : public CFrameWnd
{
    DECLARE_DYNAMIC(CFrameApplication)
  public:
    CFrameApplication();
    ~CFrameApplication() override;

    // Loads the current calendar again and shows it everywhere; flag 1 keeps the Day by Day period.
    void RefreshAll(int flag);
    void ApplyLanguage(int write);
    void ApplyInterfaceStyle(int modern);
    // view: a ViewPageIndex (any value above 2 is the Chart); tab: the Day by Day table.
    void SwitchView(int view, BOOL select, BOOL front, int tab);
    void ActivateView(int view) { SwitchView(view, TRUE, TRUE, 0); }
    int GetCurrentView() const;
    void BringToFront();
    void ExitProgram();
    void ShowStatusBar(BOOL show);
    void BuildMainMenu(int write);

    CDialogMonth& GetMonthPage() { return m_month; }
    CDialogNavigator& GetNavigator() { return m_navigator; }
    CWnd* GetViewPage(int view);
    CUtilMenu& GetTrayMenu() { return m_trayMenu; }
    int GetTrayState() const { return m_trayState; }

  protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnTimeChange();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDaySaved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void HideToTray();
    void ShowTrayMenu();
    void LayoutChildren();
    int TodayTrayState();
    void DestroyMainMenu();
    void BuildTrayMenu(int write);

    // Members in the order of construction; destroyed in reverse.
    CDialogMonth m_month;
    CDialogHalfYear m_halfYear;
    CDialogDayByDay m_dayByDay;
    CDialogChart m_chart;
    CStatusBar m_statusBar;
    CUtilTrayIcon m_trayIcon;
    CUtilMenu m_trayMenu;
    CUtilMenu m_mainMenu;
    CUtilUxTheme m_uxTheme;
    CDialogNavigator m_navigator;
    // A month grid that is never shown: the fertility rules mark today's month in it for the tray icon
    // while the Month page shows another month.
    CCalendarMonthCtrl m_todayGrid;

    HICON m_windowIcon = nullptr;
    HICON m_trayIcons[4] = {};
    int m_trayState = TrayOrdinary;
    // Only a window that was shown has a placement worth keeping.
    BOOL m_shownOnce = FALSE;
};

// The application's main window, or NULL when the thread has none.
CFrameApplication* GetMainFrame();
