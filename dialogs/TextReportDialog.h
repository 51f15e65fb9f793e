// The base of the tool dialogs whose report is saved as a text file and printed (statistics,
// childbirth date): one Save As flow and one Print flow around the report each dialog builds.
#pragma once

#include <windows.h>

#include "classlib/String.h"
#include "util/UtilDialog.h"
#include "util/UtilPrint.h"

class CTextReportDialog : public CUtilDialog
{
  public:
    // The report, lines ending in CR LF, as the dialog shows it now.
    virtual CString BuildReport() const = 0;
    // The text report into a file the user chooses; FALSE when nothing was written.
    BOOL OnSaveAs();
    // The print options, then the copies on the application's printer; the stop message when there
    // is none.
    void OnPrint();
    // Every copy on a page of its own; FALSE when nothing or not every copy was printed.
    virtual BOOL PrintReport(CUtilPrinter& printer, LPCRECT rect, BOOL title, int copies) = 0;

  protected:
    CTextReportDialog(UINT templateId, CWnd* parent) : CUtilDialog(templateId, parent) {}

    // Where the report goes; FALSE when the user cancelled.
    virtual BOOL ChooseReportPath(CString& path);
    // The title flag and the number of copies from the print options without their extras (the
    // reports have no private data and no page numbers); FALSE unless the user accepted.
    virtual BOOL AskPrintOptions(BOOL& title, int& copies);

    afx_msg void OnSaveAsClicked();
    afx_msg void OnPrintClicked();
};
