// The Chart page of the main window: how many of the last cycles are averaged, which curves the chart
// window draws, the period covered, the recommended luteal phase length and the printed chart.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/Gdi.h"
#include "classlib/String.h"
#include "res/resource.h"
#include "util/UtilLabels.h"
#include "views/DialogViewPage.h"
#include "views/WndChart.h"

class CDialogChart : public CDialogViewPage
{
  public:
    CDialogChart() : CDialogViewPage(IDD_CHART) {}

    // Recomputes the chart now.
    void Recalculate();
    // 0 and nothing done for an invalid date; else recomputes and returns 1.
    int OnDaySaved(const COleDateTime* day);
    void ApplyLanguage(int write, LPCSTR title) override;
    void SetModernStyle(BOOL modern) override;
    // Called once when the program ends.
    void SaveSettings();
    // 1 when the chart went to the printer.
    int PrintChart();

  protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The number of cycles typed, 1 for anything outside 1..999.
    int CyclesToAverage() const;
    // A control's text without its mnemonic and colon, as printed.
    CString PlainText(int id) const;
    void PrintTexts(CDC& dc);

    afx_msg void OnChartOptionChanged();
    afx_msg void OnUpdateCalendar();
    afx_msg void OnPrint();
    afx_msg void OnHelpLink();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    CUtilStaticColored m_intro;
    CUtilLink m_link;
    CBrush m_whiteBrush;
    CWndChart m_chart;
    HACCEL m_accelerators = nullptr;
    BOOL m_initialising = FALSE;
    CSpinButtonCtrl m_cycles;

    DECLARE_MESSAGE_MAP()
};
