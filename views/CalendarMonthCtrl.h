// The month grid: a caption, a weekday header and 6 x 7 day cells. The holder marks the shown
// days through the setters when the grid reports its range (WM_APP_MONTHRANGE).
#pragma once

#include <vector>

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/Gdi.h"
#include "classlib/Menu.h"
#include "classlib/Wnd.h"
#include "util/UtilHeldControls.h"
#include "views/MonthDayCell.h"
#include "views/MonthMessages.h"
#include "views/MonthPainters.h"

// Clears the hover highlight once the cursor has left it.
#define IDT_MONTH_HOVER 765
// The month buttons, children of the grid.
#define IDC_MONTH_PREV 1112
#define IDC_MONTH_NEXT 1114

class CCalendarMonthCtrl : public CWnd
{
  public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;

    CCalendarMonthCtrl();
    ~CCalendarMonthCtrl() override;

    // rect is in the parent's client coordinates. contextMenu stays the caller's; its first
    // submenu is the grid's context menu.
    BOOL Create(CWnd* parent, UINT id, LPCRECT rect, CMenu* contextMenu, BOOL withButtons, BOOL showPrevDays,
                BOOL showNextDays, BOOL hover, BOOL large);

    void ReloadTheme();
    void ReloadDayTheme();

    BOOL SetMonth(const COleDateTime& date);
    BOOL SetMinDate(const COleDateTime& date);
    void NextMonth();
    void PrevMonth();
    // Lays the month out in rect (the client rectangle when NULL) and lets the parent mark it.
    void Refresh(LPCRECT rect = nullptr);

    // For a date that no cell holds these return FALSE (GetDayFlags 0) and change nothing.
    BOOL SetDayFraction(const COleDateTime& date, double fraction);
    BOOL AddDayFlags(const COleDateTime& date, DWORD flags);
    BOOL AddDayMarks(const COleDateTime& date, DWORD marks);
    // Takes flags off a day that a later rule overrules.
    BOOL RemoveDayFlags(const COleDateTime& date, DWORD flags);
    DWORD GetDayFlags(const COleDateTime& date) const;
    BOOL GetDayRect(const COleDateTime& date, LPRECT rect) const;
    // The first cell, rows outer and columns inner, whose year, month and day are those of date.
    BOOL FindDay(const COleDateTime& date, int& column, int& row) const;
    // The date of the cell under a client point, visible or not; the no-date value otherwise.
    BOOL DayFromPoint(const POINT* point, COleDateTime& date) const;
    BOOL GetFirstDate(COleDateTime& date) const;
    BOOL GetLastDate(COleDateTime& date) const;

    // While held, the month buttons stay hidden and draw themselves into the grid's picture.
    void HoldButtons(BOOL hold);

    // A context-menu request on a selectable day that the parent's Edit command has not sent yet.
    BOOL HasPendingClick() const;
    void SendPendingClick();

    // Draws the month, with an optional title and the legend of legendOwner's labels, into rect of any
    // device context, through painters loaded for print.
    void Print(CDC* dc, LPCSTR title, LPCRECT rect, BOOL large, CWnd* legendOwner);

    // The first and the last day the grid of the date's month may show, whichever day starts its weeks.
    static void DaysShown(const COleDateTime& date, COleDateTime& first, COleDateTime& last);

    // Cleared cells and the hover day hold this value; no shown cell can.
    static COleDateTime NoDate();

  protected:
    struct Painters
    {
        CMonthDrawCaption caption;
        CMonthDrawWeekDays weekDays;
        CMonthDrawBack back;
        CMonthDrawDays days;

        void Load(BOOL large, BOOL print);
    };

    // Sets dates, rectangles and Act/Inact/today in R on top of what the cells hold.
    void ComputeGrid(const RECT& r, COleDateTime& first, COleDateTime& last);
    void ClearCells();
    void Draw(CDC* dc, const RECT& r);
    void DrawWith(CDC* dc, const RECT& r, const Painters& painters, BOOL print, int wl, int wr);
    void PlaceButtons();
    void StepMonth(int delta);
    BOOL HasButtons() const;
    // The cell whose rectangle contains a client point.
    MonthDayCell* CellAt(POINT point);
    const MonthDayCell* CellAt(POINT point) const;
    const MonthDayCell* FindCell(const COleDateTime& date) const;
    MonthDayCell* FindCell(const COleDateTime& date);
    BOOL IsSelectable(const MonthDayCell* cell) const;
    // The cell under the mouse cursor when the cursor is inside the window, with the client point.
    const MonthDayCell* CellUnderCursor(POINT& client) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint pos);
    afx_msg void OnDestroy();
    afx_msg void OnPrevMonth();
    afx_msg void OnNextMonth();

    COleDateTime m_month;
    COleDateTime m_minDate;
    CButton m_prev;
    CButton m_next;
    CUtilHeldControls m_heldButtons;
    int m_showPrevDays = 1;
    int m_showNextDays = 1;
    CMenu* m_contextMenu = nullptr;
    int m_hover = 0;
    int m_large = 0;
    COleDateTime m_hoverDay;
    int m_clickX = -100;
    int m_clickY = -100;
    int m_menuOpen = 0;
    Painters m_painters;
    MonthDayCell m_cells[Rows][Columns];

    DECLARE_MESSAGE_MAP()
};
