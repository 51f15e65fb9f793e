// The Statistics dialog: for a period of the current calendar, the counts of menstruations and
// ovulations, the longest and shortest cycles, menstruations and luteal phases and the averages,
// saved as a text report or printed.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/Gdi.h"
#include "classlib/String.h"
#include "dialogs/TextReportDialog.h"
#include "util/UtilPrint.h"

class CDialogStats : public CTextReportDialog
{
  public:
    // The field of a cycle that a figure is about.
    enum LengthKind
    {
        MensLength = 0x200,
        LutealLength = 0x1000,
        CycleLength = 0x8000,
    };

    explicit CDialogStats(CWnd* parent);

    // Fills every figure from the calendar and the period of the two pickers.
    void Compute();
    // The cycle with the largest (or smallest) length of the kind among those that start in the
    // period, the later one on a tie; -1 when none does or a date is invalid.
    virtual int FindExtremeCycle(const COleDateTime& from, const COleDateTime& to, BOOL shortest,
                                 int kind) const;
    // The mean length of the kind over the cycles that start in the period; 0 when there is none.
    double AverageOf(const COleDateTime& from, const COleDateTime& to, int kind) const;

    // The text of one extreme row, such as "30 days, from 5 January 2006, to 3 February 2006"; FALSE
    // when a control but the unit is missing.
    BOOL FormatFromTo(CWnd* value, CWnd* unit, CWnd* fromLabel, CWnd* fromDate, CWnd* toLabel, CWnd* toDate,
                      CString& text) const;
    CString BuildReport() const override;
    BOOL PrintReport(CUtilPrinter& printer, LPCRECT rect, BOOL title, int copies) override;

  protected:
    BOOL OnInitDialog() override;

    void PrintTitle(CDC* dc, const CRect& row, CFont* bold) const;
    void PrintBody(CDC* dc, const CRect& rect, int top, int pitch, CFont* normal, CFont* bold) const;
    void PrintRow(CDC* dc, const CRect& row, const CString& label, const CString& value) const;

    afx_msg void OnDateChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    CString ItemText(UINT id) const;
    // "Statistics for the period from 1 May 2024, to 31 May 2024".
    CString PeriodLine() const;
    // The extreme row's text; the unit only when withUnit.
    CString ExtremeRowText(int row, BOOL withUnit) const;
    // The average row's value with its unit in lower case, or alone.
    CString AverageRowText(int row, BOOL withUnit) const;

    CDateTimeCtrl m_from;
    CDateTimeCtrl m_to;
};
