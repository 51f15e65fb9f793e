// The Day by Day page of the main window: the tabs All Days, Dates and Cycles over the day table.
#pragma once

#include "res/resource.h"
#include "util/UtilLabels.h"
#include "views/DialogDayTable.h"
#include "views/DialogViewPage.h"

class CDialogDayByDay : public CDialogViewPage
{
  public:
    CDialogDayByDay();
    ~CDialogDayByDay() override;

    void SelectTab(int tab);
    int GetSelectedTab() const { return m_selectedTab; }
    // The table's period becomes the calendar's first cycle up to today.
    void ReloadTable();
    // After the calendar was loaded, keeping the period the user chose; the first call sets it.
    void RefreshTable();
    BOOL OnDaySaved(const COleDateTime& day);
    void SaveSettings();
    void SaveAs();
    void Print();
    void SetModernStyle(BOOL modern) override;
    void ApplyLanguage(int write, LPCSTR title) override;

    CDialogDayTable& GetTable() { return m_table; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
    // The table's right-click menu has the page as its owner window: its commands come here and go
    // on to the table.
    afx_msg void OnTableEdit();
    afx_msg void OnTableSaveAs();
    afx_msg void OnTablePrint();
    afx_msg void OnTableColumns();
    DECLARE_MESSAGE_MAP()

  private:
    void ForwardToTable(UINT command);

    CUtilStaticColored m_intro;
    CTabCtrl m_tabs;
    CBrush m_white;
    CDialogDayTable m_table;
    int m_selectedTab = -1;
    HACCEL m_accel = nullptr;
};
