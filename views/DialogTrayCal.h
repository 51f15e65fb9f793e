// The small calendar that pops up over the tray icon while the main window is hidden: today's month,
// the two countdowns, a Today button, and buttons for a menu, the main window and closing.
#pragma once

#include <functional>

#include "classlib/Afx.h"
#include "util/UtilButtonThemed.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"
#include "util/UtilLabels.h"
#include "util/UtilMenu.h"
#include "views/CalendarMonthCtrl.h"

class CDialogMonth;

// Checks whether the mouse has left the pop-up and the tray icon.
#define IDT_TRAYCAL_LEAVE 0
const UINT kTrayCalLeavePeriod = 300;

// Posted by the pop-up to itself: a close asked for inside one of its own handlers happens once that
// handler has returned.
#define WM_APP_TRAYCAL_CLOSE 0x423

// What the pop-up takes from the main window.
struct TrayCalendarHost
{
    CWnd* owner = nullptr;               // the main window
    const CDialogMonth* month = nullptr; // the Month page, for its countdowns and its Today text
    std::function<void()> bringToFront;  // shows the main window in front
};

class CDialogTrayCal : public CDialog
{
  public:
    explicit CDialogTrayCal(const TrayCalendarHost& host);
    ~CDialogTrayCal() override;

    BOOL OnInitDialog() override;

    CCalendarMonthCtrl& GetGrid() { return m_grid; }
    CUtilMenu& GetPopupMenu() { return m_popup; }
    BOOL IsMenuOpen() const { return m_menuOpen; }
    // Hides and destroys the window; the object is deleted once the window is gone.
    void HidePopup();
    // What the leave timer checks, with the cursor at a screen point.
    BOOL ShouldCloseAt(POINT cursor) const;

  protected:
    void PostNcDestroy() override;
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMenuButton();
    afx_msg void OnOpenButton();
    afx_msg void OnCloseButton();
    afx_msg void OnToday();
    afx_msg LRESULT OnMonthRangeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void LoadPopupMenu();
    void SetLabels();

    TrayCalendarHost m_host;
    CCalendarMonthCtrl m_grid;
    CUtilButtonThemed m_openButton;
    CUtilButtonThemed m_menuButton;
    CUtilButtonThemed m_closeButton;
    CUtilStaticColored m_title;
    CUtilStaticColored m_countMens;
    CUtilStaticColored m_countOvul;
    CUtilMenu m_popup;
    BOOL m_menuOpen = FALSE;
    CUtilIconList m_icons;
    CUtilItemPainter m_painter;
    BOOL m_modern = FALSE;
};

// Shows the pop-up at the lower right of the work area; FALSE when nothing was made: the main window is
// guarded by the password or visible, or a pop-up exists.
BOOL ShowTrayCalendar(const TrayCalendarHost& host);
// Closes the pop-up that exists; FALSE when there is none.
BOOL CloseTrayCalendar();
// The one pop-up, NULL when there is none.
CDialogTrayCal* GetTrayCalendar();
// Around the cursor where the pop-up was opened; empty when there is none.
RECT GetTrayCalendarHotRect();

// The alpha of the pop-up for the setting TrayCalTransp (percent, kept to 20..100); FALSE for an opaque
// pop-up that gets no layering.
BOOL TrayCalAlpha(int percent, BYTE& alpha);
