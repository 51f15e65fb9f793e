// The main window of Lunavell: the navigation pane, the four view pages, the status bar, the menus
// and the tray icon. It lives in the tray and ends only by Exit.
#pragma once
#include <memory>

#include "classlib/Afx.h"
#include "dialogs/RemindPopup.h"
#include "util/UtilMenu.h"
#include "util/UtilToolBar.h"
#include "util/UtilTrayIcon.h"
#include "util/UtilUxTheme.h"
#include "views/CalendarMonthCtrl.h"
#include "views/DialogChart.h"
#include "views/DialogDayByDay.h"
#include "views/DialogHalfYear.h"
#include "views/DialogMonth.h"
#include "views/DialogNavigator.h"

// Puts the idle text back into the status bar once a prompt has gone.
const UINT IDT_FRAME_STATUS = 778;
const UINT kFrameStatusPeriod = 200;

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
    // Hides the window; the note about the tray icon follows.
    void HideToTray();
    // Ends the program once the daily forms have saved what they hold; a form that could not save, or
    // that is asking something, keeps it running (the user is told).
    void ExitProgram();
    void BuildMainMenu(int write);
    // Makes what the window's first picture does not show: the tray icon and the tray menu, the
    // menus' item icons, the Month page's pop-up menu and day tips, and the reminder scheduler's start.
    // Once, when the application first has nothing else to do, or earlier where one of them is needed.
    void FinishStart();
    // Shows the window in the place and state read while it was made, the first time; FALSE when it
    // was made without them (it started in the tray).
    BOOL ShowAtStartPlace();

    // large: the 24-pixel buttons, else 16. Without a toolbar resource the frame has no toolbar.
    void RebuildToolBar(int large);
    // FALSE, and nothing stored, when there is no such bar.
    BOOL ShowToolBar(BOOL show);
    BOOL ShowStatusBar(BOOL show);
    BOOL IsToolBarVisible() const;
    BOOL IsStatusBarVisible() const;
    // In screen coordinates; FALSE and an empty rectangle without toolbar or button.
    BOOL GetToolBarButtonRect(UINT id, RECT* rect) const;
    BOOL SetToolBarButtonPressed(UINT id, BOOL pressed);
    // Off, the toolbar's tips neither show nor stay shown.
    void ActivateToolBarTips(BOOL active);
    void GetMessageString(UINT nID, CString& rMessage) const override;

    CDialogMonth& GetMonthPage() { return m_month; }
    CDialogHalfYear& GetHalfYearPage() { return m_halfYear; }
    CDialogDayByDay& GetDayByDayPage() { return m_dayByDay; }
    CDialogChart& GetChartPage() { return m_chart; }
    CDialogNavigator& GetNavigator() { return m_navigator; }
    CWnd* GetViewPage(int view);
    CUtilMenu& GetTrayMenu() { return m_trayMenu; }
    int GetTrayState() const { return m_trayState; }
    CUtilToolBar* GetToolBar() { return m_toolBar.get(); }
    CStatusBar& GetStatusBar() { return m_statusBar; }

  protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    // Gives the focus back to the child that had it before the window was deactivated; FALSE when
    // that child can no longer take it.
    BOOL TakeBackFocus();
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL ending);
    afx_msg void OnTimeChange();
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDaySaved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnUpdateShowToolBar(CCmdUI* cmd);
    afx_msg void OnUpdateShowStatusBar(CCmdUI* cmd);
    afx_msg void OnUpdateLargeIcons(CCmdUI* cmd);
    afx_msg void OnUpdateInterfaceStyle(CCmdUI* cmd);
    afx_msg void OnUpdateSwitchView(CCmdUI* cmd);
    afx_msg void OnUpdateShowLegend(CCmdUI* cmd);
    afx_msg void OnHelp();
    afx_msg void OnThemeMenu(UINT id);
    afx_msg void OnUpdateThemeMenu(CCmdUI* cmd);
    DECLARE_MESSAGE_MAP()

  private:
    // The page of the view, made, translated, styled and filled the first time; FALSE when it cannot
    // be made.
    BOOL MakePage(int view);
    void ReportPageNotMade(int view);
    // The setting InterfaceModern, while visual styles are active.
    BOOL ModernLookChosen() const;
    void ShowTrayMenu();
    // Closes everything and destroys the window, which ends the message loop.
    void EndProgram();
    void WriteStartPromptTexts();
    void LayoutChildren();
    void RepaintShown();
    // Makes the window in its stored place.
    void TakeStartPlace(CREATESTRUCTA& cs);
    // Opens the theme of the setting Preset.
    void OpenStartTheme();
    int TodayTrayState();
    void DestroyMainMenu();
    void BuildTrayMenu(int write);

    // Members in the order of construction; destroyed in reverse.
    CDialogMonth m_month;
    CDialogHalfYear m_halfYear;
    CDialogDayByDay m_dayByDay;
    CDialogChart m_chart;
    CStatusBar m_statusBar;
    std::unique_ptr<CUtilToolBar> m_toolBar;
    CToolTipCtrl m_toolTip;
    // The presets of the Calendar Theme submenu, by command id from ID_THEME_PRESET_FIRST.
    CStringArray m_themeNames;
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
    // The program is ending, or asks the daily forms to save before it does.
    BOOL m_exiting = FALSE;
    // The view whose page shows; -1 before the first.
    int m_shownView = -1;
    // The write flag of the last language applied, for pages made later.
    int m_languageWrite = 1;
    // The look last applied, for menus made later.
    int m_modern = 0;
    // While the window is made: what creation does once at its end is not done on the way.
    BOOL m_creating = FALSE;
    // The stored place and state, read once while the window is made.
    BOOL m_startPlaceTaken = FALSE;
    RECT m_startRect = {0, 0, 0, 0};
    int m_startState = 1;
    // While the window is made its children are laid out once, at the end, not at every change.
    BOOL m_layoutHeld = FALSE;
    // The navigator takes the focus when the window is first activated, not while it is made: a
    // focused child would activate the hidden window, which then draws its menu bar unseen.
    BOOL m_focusOnActivation = FALSE;
    // The child that had the focus when the window was last deactivated (a modal dialog opened, another
    // program came to the front): it takes the focus back on the next activation.
    HWND m_focusBeforeDeactivation = nullptr;
    BOOL m_startPending = TRUE;
};

// The application's main window, or NULL when the thread has none.
CFrameApplication* GetMainFrame();
