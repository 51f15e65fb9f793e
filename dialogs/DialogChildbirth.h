// The Childbirth Date tool: the conception and childbirth dates linked by the calendar's pregnancy
// period, the facts of the childbirth date, the famous birthdays of its day, the gender prediction,
// and the report as text file and on paper.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/DateTime.h"
#include "classlib/ImageList.h"
#include "classlib/ListCtrl.h"
#include "classlib/String.h"
#include "dialogs/ChildbirthDates.h"
#include "dialogs/TextReportDialog.h"
#include "util/UtilLabels.h"
#include "util/UtilMenu.h"
#include "util/UtilPrint.h"

class CDialogChildbirth : public CTextReportDialog
{
  public:
    explicit CDialogChildbirth(CWnd* parent = nullptr);

    // Fills every result from the childbirth date and the conception picker; a date the date type
    // cannot hold shows "*" in every fact.
    void Recalculate(const COleDateTime& childbirth);

    CString BuildReport() const override;
    BOOL PrintReport(CUtilPrinter& printer, LPCRECT rect, BOOL title, int copies) override;

    // The birthday list's menu commands.
    void OnCopy();
    void OnCopyAll();

    // The moon picture shown now; NULL for none.
    HICON GetMoonIcon() const { return m_moonIcon; }

  protected:
    BOOL OnInitDialog() override;

    // Runs the Changing a Period dialog.
    virtual INT_PTR RunPeriodDialog();

    afx_msg void OnDestroy();
    afx_msg void OnConceptionToday();
    afx_msg void OnChildbirthToday();
    afx_msg void OnChangePeriod();
    afx_msg void OnConceptionChange(NMHDR* header, LRESULT* result);
    afx_msg void OnChildbirthChange(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnGenderHelp();
    DECLARE_MESSAGE_MAP()

  private:
    void LoadMenu();
    void ShowMenu(int x, int y);
    // Both pickers set and everything recalculated.
    void ShowDates(const ChildbirthDates& dates);
    void ShowMoon(const COleDateTime& childbirth);
    void ShowFamousBirthdays(const COleDateTime& childbirth);
    void SetMoonIcon(HICON icon);
    COleDateTime ConceptionDate() const;
    CString ItemText(UINT id) const;
    // The label and value pairs of the report in their order: the two dates, then the facts.
    void ReportRows(CStringArray& labels, CStringArray& values) const;

    CDateTimeCtrl m_conception;
    CDateTimeCtrl m_childbirth;
    CListCtrl m_famous;
    CUtilLink m_periodText;
    CUtilLink m_genderHelp;
    CUtilMenu m_menu;
    CImageList m_moonImages;
    HICON m_moonIcon = NULL;
    HICON m_smallIcon = NULL;
    // The childbirth date of the last calculation, which its picker cannot show when it lies past
    // the last date the date type holds.
    COleDateTime m_childbirthDate;
};
