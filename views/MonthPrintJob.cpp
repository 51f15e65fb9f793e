/*
 * Runs a month printout in steps that callers combine. PrintOnMonthPrinter opens the printer, cuts
 * the page to the chosen share and hands both to a callback; RunMonthPrintJob drives the document
 * and draws the same page once per copy.
 */
#include "views/MonthPrintJob.h"

#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "util/UtilPrint.h"

namespace
{

void ShowError(StringId id)
{
    AfxMessageBox(GetTranslator()->GetString(id), MB_OK | MB_ICONERROR);
}
} // namespace

BOOL AskMonthPrintOptions(CWnd* parent, BOOL noTitle, PrintMonthOptions& options)
{
    CDialogPrintMonth dialog(parent);
    dialog.SetNoTitle(noTitle);
    // A cancelled dialog leaves options as the caller passed it.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return dialog.GetResult(options.title, options.share, options.copies);
}

BOOL CreateMonthPrinterDC(CDC& dc, RECT& printable)
{
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    if (!AfxGetApp()->GetPrinterDeviceDefaults(&defaults) || !AfxGetApp()->CreatePrinterDC(dc))
    {
        ShowError(TextId::NoPrinter);
        return FALSE;
    }
    UtilMarginsToPrintRect(&dc, GetPageMargins(), &printable);
    return TRUE;
}

RECT MonthPrintArea(const RECT& printable, int share)
{
    RECT area = printable;
    // A quarter passes both tests: a printable area 800 wide and 1000 high is cut to a height of
    // 500 here, then to a width of 400. Any other share keeps the whole area.
    if (share == PrintMonthOptions::ShareHalf || share == PrintMonthOptions::ShareQuarter)
        area.bottom = area.top + (printable.bottom - printable.top) / 2;
    if (share == PrintMonthOptions::ShareQuarter)
        area.right = area.left + (printable.right - printable.left) / 2;
    return area;
}

BOOL PrintOnMonthPrinter(const PrintMonthOptions& options,
                         const std::function<BOOL(CMonthPrintDevice& device, const RECT& area)>& print)
{
    CDC dc;
    RECT printable{};
    if (!CreateMonthPrinterDC(dc, printable))
        return FALSE;
    // The device only points to the local dc, so print must finish with it before returning.
    CMonthPrintDevice device(&dc);
    return print(device, MonthPrintArea(printable, options.share));
}

BOOL RunMonthPrintJob(CMonthPrintDevice& device, int copies, const std::function<void(CDC*)>& drawPage)
{
    if (device.StartDoc(AfxGetApp()->m_pszAppName) <= 0)
    {
        ShowError(TextId::NoPrinter);
        return FALSE;
    }
    for (int copy = 0; copy < copies; ++copy)
    {
        if (device.StartPage() <= 0)
        {
            ShowError(TextId::PageNotStarted);
            // An aborted job is over: ending it as well would hand the spooler a finished document.
            device.AbortDoc();
            return FALSE;
        }
        CWaitCursor wait;
        drawPage(device.GetDC());
        // A page that fails to end aborts the job without a message, unlike one that fails to
        // start.
        if (device.EndPage() <= 0)
        {
            device.AbortDoc();
            return FALSE;
        }
    }
    return device.EndDoc() > 0;
}
