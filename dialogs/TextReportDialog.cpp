/*
 * Runs Save As and Print as fixed sequences that end quietly on cancel, while derived dialogs
 * supply the report and can replace the questions.
 */
#include "dialogs/TextReportDialog.h"

#include "data/TextIds.h"
#include "dialogs/DialogsContext.h"
#include "dialogs/TextReport.h"

BOOL CTextReportDialog::OnSaveAs()
{
    CString path;
    if (!ChooseReportPath(path))
        return FALSE;
    // The report is built after the file is chosen, so a cancelled choice costs no work.
    return SaveTextReport(path, BuildReport());
}

void CTextReportDialog::OnPrint()
{
    BOOL title = FALSE;
    int copies = 0;
    if (!AskPrintOptions(title, copies))
        return;
    // The pointer owns the printer until OnPrint returns, after PrintReport is done with it.
    std::unique_ptr<CUtilPrinter> printer = UtilOpenPrinter();
    if (!printer)
    {
        ShowReportStopMessage(TextId::NoPrinter);
        return;
    }
    RECT rect;
    UtilMarginsToPrintRect(printer->GetDC(), GetPageMargins(), &rect);
    PrintReport(*printer, &rect, title, copies);
}

BOOL CTextReportDialog::ChooseReportPath(CString& path)
{
    return ChooseTextReportPath(this, path);
}

BOOL CTextReportDialog::AskPrintOptions(BOOL& title, int& copies)
{
    return AskTextReportPrintOptions(this, title, copies);
}

void CTextReportDialog::OnSaveAsClicked()
{
    OnSaveAs();
}

void CTextReportDialog::OnPrintClicked()
{
    OnPrint();
}
