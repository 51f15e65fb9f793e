// The text reports of the tool dialogs (statistics, childbirth date): saved as a text file of the
// user's choice and printed in copies, one copy a page.
#pragma once
#include <functional>

#include <windows.h>

#include "classlib/String.h"

class CDC;
class CFont;
class CRect;
class CUtilPrinter;
class CWnd;

// Asks for the .txt file to write; FALSE when the user cancelled.
BOOL ChooseTextReportPath(CWnd* parent, CString& path);

// Writes the report; an earlier file of the path is replaced only by the whole report. A failure is
// reported with the path (TextId::CannotSaveFile), so the user never believes it saved. TRUE when written.
BOOL SaveTextReport(const CString& path, const CString& report);

// The print options without page numbers and private data: the title flag and the copies; FALSE
// unless the user accepted.
BOOL AskTextReportPrintOptions(CWnd* parent, BOOL& title, int& copies);

// A stop message of printing (TextId::NoPrinter, TextId::PageNotStarted).
void ShowReportStopMessage(UINT textId);

// One copy of a report to draw: the page rectangle, the first free line and the line pitch, the
// report's normal and bold fonts (the normal one selected).
struct TextReportPage
{
    CDC* dc;
    const CRect& page;
    int top;
    int pitch;
    CFont* normal;
    CFont* bold;
};

// Prints copies of a report in Verdana of the given height, each copy a page drawn by drawCopy.
// FALSE with the stop message when the printer cannot take the document or a page.
BOOL PrintTextReport(CUtilPrinter& printer, LPCRECT rect, int fontHeight, int copies,
                     const std::function<void(const TextReportPage&)>& drawCopy);
