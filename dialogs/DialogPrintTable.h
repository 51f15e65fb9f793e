// The Print Options dialog of the tables and reports: the calendar title, the private data, page
// numbers, the number of copies, and the page setup of the printer and margins.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

// What the user chose; the four remembered settings hold the same.
struct PrintTableOptions
{
    int title = 1;
    int pageNumbers = 0;
    int copies = 1;
    int privateData = 0;
};

class CDialogPrintTable : public CUtilDialog
{
  public:
    explicit CDialogPrintTable(CWnd* parent = nullptr);

    // Before the dialog runs only: whether private data and page numbers may be chosen.
    BOOL SetExtras(BOOL extras);
    // After the dialog has run only: FALSE and the outputs untouched while the window exists.
    BOOL GetResult(int& title, int& pageNumbers, int& copies, int& privateData) const;

    static PrintTableOptions ReadStoredOptions();
    static void StoreOptions(const PrintTableOptions& options);

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Runs the system's page setup; tests answer it themselves.
    virtual BOOL RunPageSetup(PAGESETUPDLGA& setup);

    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()

  private:
    CSpinButtonCtrl m_copies;
    // Before the dialog runs: whether the extras may be chosen; after OK: the page-numbers choice.
    int m_extras = 0;
    int m_title = 1;
    int m_privateData = 0;
    int m_copiesChosen = 1;
};
