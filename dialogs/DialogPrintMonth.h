// The Print Options dialog of the month printouts: how much of the page the calendar takes, how many
// copies, whether the calendar's title is printed, and the page setup of the printer and margins.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

// What the user chose; the three remembered settings hold the same.
struct PrintMonthOptions
{
    enum Share
    {
        ShareWhole = 1,
        ShareHalf = 2,
        ShareQuarter = 4,
    };

    int title = 1;
    int share = ShareWhole;
    int copies = 1;
};

class CDialogPrintMonth : public CUtilDialog
{
  public:
    explicit CDialogPrintMonth(CWnd* parent);

    // Before the dialog runs only: FALSE and nothing changed once the window exists.
    BOOL SetNoTitle(BOOL noTitle);
    // After the dialog has run only: FALSE and the outputs untouched while the window exists.
    BOOL GetResult(int& title, int& share, int& copies) const;

    // The remembered choices; a stored size other than half or quarter means the whole page.
    static PrintMonthOptions ReadStoredOptions();
    static void StoreOptions(const PrintMonthOptions& options);
    // The copies of an up-down's raw position answer: 1 for an invalid entry or one outside 1..999.
    static int CopiesFromPosition(int rawPosition);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Runs the system's page setup; tests answer it themselves.
    virtual BOOL RunPageSetup(PAGESETUPDLGA& setup);

    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()

  private:
    void UpdateTitleBox();

    CSpinButtonCtrl m_copies;
    BOOL m_noTitle = FALSE;
    PrintMonthOptions m_result;
};
