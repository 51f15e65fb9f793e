// The Month page of the main window: one large month grid marked by the fertility rules, its legend,
// the countdowns to the next menstruation and ovulation, day tooltips, a context menu and printing.
#pragma once

#include "classlib/Afx.h"
#include "util/UtilDialogTemplate.h"
#include "util/UtilHeldControls.h"
#include "util/UtilLabels.h"
#include "util/UtilMenu.h"
#include "views/CalendarMonthCtrl.h"
#include "views/DialogViewPage.h"
#include "views/MonthPrintJob.h"
#include "views/MonthPainters.h"

class CDialogMonth : public CDialogViewPage
{
  public:
    // Number of days a printout of the month covers: the whole page, its upper half or a quarter.
    enum PrintShare
    {
        ShareWhole = 1,
        ShareHalf = 2,
        ShareQuarter = 4,
    };

    CDialogMonth();
    ~CDialogMonth() override;

    void Refresh();
    void UpdateCountdowns();
    BOOL OnDaySaved(const COleDateTime& date);
    void ReloadTheme();
    void SetModernStyle(BOOL modern) override;
    void ApplyLanguage(int write, LPCSTR title) override;
    // The pop-up menu and the day tips, which show only on a click or a pause over a day: made once,
    // after the page's first picture; from then on kept up with the language and the days shown.
    void BuildPopupAndTips(int write);
    void ShowLegend(BOOL show);
    BOOL IsLegendShown() const { return m_legend; }
    // While held, the page's controls (and the grid's buttons) stay hidden and draw themselves into
    // the page's picture: the first picture at start-up waits for some twenty windows fewer. Released,
    // they show again over the same picture.
    void HoldControls(BOOL hold);
    // The page made with its controls held from the start: they are made hidden, the legend's labels
    // and the description only when the controls are released, the page painting their texts until then.
    BOOL CreatePageHeld(CWnd* parent);
    // TRUE only when every copy reached the printer.
    BOOL PrintMonth();
    BOOL PrintPages(CMonthPrintDevice& device, const RECT& area, LPCSTR title, int copies);

    BOOL IsMenstruationDay(const COleDateTime& date) const;
    BOOL IsDayBeforeMenstruation(const COleDateTime& date) const;
    BOOL IsOvulationDay(const COleDateTime& date) const;
    BOOL GetMenstruationCountdown(CString& text) const;
    BOOL GetOvulationCountdown(CString& text) const;
    BOOL GetTodayButtonText(CString& text) const;

    CCalendarMonthCtrl& GetGrid() { return m_grid; }
    CUtilMenu& GetPopupMenu() { return m_popup; }
    int GetDayTipCount() const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    // Runs the daily form for a day of the grid.
    virtual void OpenDailyForm(const COleDateTime& day);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnToday();
    afx_msg void OnPrint();
    afx_msg void OnNext();
    afx_msg void OnPrevious();
    afx_msg void OnEdit();
    afx_msg void OnCalendarCommand(UINT id);
    afx_msg LRESULT OnMonthRangeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditDay(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void UpdateDayTips();
    void FitCountdownsBeforeToday();
    // The page and its description, whose colours the page gives.
    void RepaintPage();
    void SetEarliestDay();
    void LoadPopupMenu(int write);
    void DrawLegend(CDC* dc, const CRect& rect) const;
    // Each label moved to its row of the legend, shown or hidden.
    void PlaceLegendLabels();
    CRect LegendRect() const;
    // Where the label of the legend's row stands.
    CRect LegendLabelRect(int row) const;
    BOOL CountdownText(UINT id, CString& text) const;
    // The description takes its colours from its object.
    void TakeDescription();
    void MakeLaterControls();
    void DrawLaterTexts(CDC* dc);

    CCalendarMonthCtrl m_grid;
    CBrush m_white;
    CUtilStaticColored m_description;
    CToolTipCtrl m_tips;
    CUtilMenu m_popup;
    CMonthDrawDays m_legendPainter;
    BOOL m_legend = TRUE;
    CUtilHeldControls m_held;
    // The template the page was made from when some of its controls come later.
    CUtilDialogTemplate m_later;
    BOOL m_laterPending = FALSE;
    BOOL m_popupAndTips = FALSE;
    HACCEL m_accel = nullptr;
    // Where the mouse rested, on the screen, when the page was made; the tips come once it has moved.
    POINT m_restingMouse = {};
    BOOL m_tipsActive = FALSE;
    // The countdown lines' width in the template; narrower only where the Today button stands.
    int m_countdownWidth = 0;
};
