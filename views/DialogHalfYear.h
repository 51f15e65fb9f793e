// The Half a Year page of the main window: six small month grids, January to June or July to
// December, in the colours of the fertility rules, with stepping by half a year and printing.
#pragma once

#include "classlib/Afx.h"
#include "res/resource.h"
#include "util/UtilLabels.h"
#include "util/UtilMenu.h"
#include "views/CalendarMonthCtrl.h"
#include "views/DialogViewPage.h"
#include "views/MonthPrintJob.h"

class CDialogHalfYear : public CDialogViewPage
{
  public:
    static constexpr int GridCount = 6;
    static constexpr int Columns = 3;

    CDialogHalfYear();
    ~CDialogHalfYear() override;

    void GoToToday();
    // Shows the half-year that holds the anchor and sets what the commands may do there.
    void SetDate(const COleDateTime& anchor);
    BOOL OnDaySaved(const COleDateTime& date);
    void ReloadTheme();
    void SetModernStyle(BOOL modern) override;
    void ApplyLanguage(int write, LPCSTR title) override;
    // TRUE only when every copy reached the printer.
    BOOL PrintHalfYear();
    BOOL PrintPages(CMonthPrintDevice& device, const RECT& area, int copies);

    const COleDateTime& GetAnchor() const { return m_anchor; }
    CCalendarMonthCtrl& GetGrid(int index) { return m_grids[index]; }
    CUtilMenu& GetPopupMenu() { return m_popup; }
    // The cell of the printed page that the grid of index takes: three columns, two rows.
    static RECT PrintCell(const RECT& area, int index);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    virtual BOOL AskPrintOptions(PrintMonthOptions& options);
    virtual void PrintGrid(int index, CDC* dc, const RECT& cell);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnPrint();
    afx_msg LRESULT OnMonthRangeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    BOOL CanGoBack() const;
    BOOL CanGoForward() const;
    BOOL IsTodayShown() const;
    // The buttons and the menu items of Previous, Today and Next.
    void UpdateCommands();
    void LoadPopupMenu(int write);
    void Layout();
    void RepaintPage();

    CCalendarMonthCtrl m_grids[GridCount];
    COleDateTime m_anchor;
    CBrush m_white;
    CUtilStaticColored m_description;
    CUtilMenu m_popup;
    HACCEL m_accel = nullptr;
};
