/*
 * Takes a finished text report to a file or to the printer. The asking functions return FALSE on
 * cancel so that the caller stops there, and the working ones show their own messages. Printing
 * draws nothing itself: it prepares fonts, document and pages and calls drawCopy once for each
 * copy.
 */
#include "dialogs/TextReport.h"

#include "classlib/App.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogPrintTable.h"
#include "util/UtilDialogs.h"
#include "util/UtilFiles.h"
#include "util/UtilPrint.h"

BOOL ChooseTextReportPath(CWnd* parent, CString& path)
{
    CString filter;
    filter.Format("%s (*.txt)|*.txt||", static_cast<LPCSTR>(GetTranslator()->GetString(TextId::TextFiles)));
    path.Empty();
    return UtilFileDialog(TRUE, path, filter, "txt", parent);
}

BOOL SaveTextReport(const CString& path, const CString& report)
{
    const BOOL written = UtilWriteTextFile(path, report);
    if (!written)
    {
        CString text = GetTranslator()->GetString(TextId::CannotSaveFile);
        // Replace puts the path in as plain text, so a percent sign in it is not taken for a
        // format.
        text.Replace("%s", path);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return written;
}

BOOL AskTextReportPrintOptions(CWnd* parent, BOOL& title, int& copies)
{
    CDialogPrintTable dialog(parent);
    dialog.SetExtras(FALSE);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    int titleChosen = 1, pageNumbers = 0, privateData = 0;
    dialog.GetResult(titleChosen, pageNumbers, copies, privateData);
    title = titleChosen ? TRUE : FALSE;
    return TRUE;
}

void ShowReportStopMessage(UINT textId)
{
    AfxMessageBox(GetTranslator()->GetString(textId), MB_OK | MB_ICONSTOP);
}

BOOL PrintTextReport(CUtilPrinter& printer, LPCRECT rect, int fontHeight, int copies,
                     const std::function<void(const TextReportPage&)>& drawCopy)
{
    CDC* dc = printer.GetDC();
    if (copies <= 0 || dc->m_hDC == NULL || rect == NULL)
        return FALSE;
    LOGFONTA logFont = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    // The remaining fields, such as the character set, stay those of the system's GUI font.
    lstrcpynA(logFont.lfFaceName, "Verdana", LF_FACESIZE);
    logFont.lfHeight = fontHeight;
    CFont normal, bold;
    normal.CreateFontIndirect(&logFont);
    logFont.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&logFont);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* old = dc->SelectObject(&normal);
    auto restore = [&]
    {
        dc->SetBkMode(oldMode);
        // The fonts are locals and must not be selected when they are destroyed, so each return
        // below this point calls restore first.
        dc->SelectObject(old);
    };

    TEXTMETRICA metrics = {};
    dc->GetTextMetrics(&metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int pitch = lineHeight > 0 ? dc->GetDeviceCaps(VERTRES) / lineHeight : 0;
    const CRect page(*rect);
    // StartDoc is tried last, so this branch has no open document to abort.
    if (pitch <= 0 || page.Height() < pitch || printer.StartDoc(AfxGetApp()->m_pszAppName) <= 0)
    {
        restore();
        ShowReportStopMessage(TextId::NoPrinter);
        return FALSE;
    }

    CWaitCursor wait;
    for (int copy = 0; copy < copies; ++copy)
    {
        if (printer.StartPage() <= 0)
        {
            ShowReportStopMessage(TextId::PageNotStarted);
            // Aborting drops the whole job, the copies already drawn included.
            printer.AbortDoc();
            restore();
            return FALSE;
        }
        // The previous copy may have left the bold font selected.
        dc->SelectObject(&normal);
        drawCopy(TextReportPage{dc, page, page.top, pitch, &normal, &bold});
        printer.EndPage();
    }
    printer.EndDoc();
    restore();
    return TRUE;
}
