// Month printouts on the application's printer: the print options first, then one page per copy.
#pragma once

#include <functional>

#include "classlib/Afx.h"
#include "dialogs/DialogPrintMonth.h"

// The printer calls of a month printout, on the printer's device context; a test stands in for
// the printer.
class CMonthPrintDevice
{
  public:
    explicit CMonthPrintDevice(CDC* dc) : m_dc(dc) {}
    virtual ~CMonthPrintDevice() = default;

    CDC* GetDC() const { return m_dc; }
    virtual int StartDoc(LPCSTR name) { return m_dc->StartDoc(name); }
    virtual int StartPage() { return m_dc->StartPage(); }
    virtual int EndPage() { return m_dc->EndPage(); }
    virtual int EndDoc() { return m_dc->EndDoc(); }
    virtual int AbortDoc() { return m_dc->AbortDoc(); }

  private:
    CDC* m_dc;
};

// The options the user confirmed; FALSE when nothing is to be printed.
BOOL AskMonthPrintOptions(CWnd* parent, BOOL noTitle, PrintMonthOptions& options);

// The application's printer and the page inside its margins; TextId::NoPrinter shown when there is none.
BOOL CreateMonthPrinterDC(CDC& dc, RECT& printable);

// The part of the printable rectangle a share of the page uses: its upper half, or the left half of
// that for a quarter.
RECT MonthPrintArea(const RECT& printable, int share);

// The page set-up of the confirmed options: the application's printer, and print given its device and
// the part of the page the options' share takes. FALSE when there is no printer or print gives FALSE.
BOOL PrintOnMonthPrinter(const PrintMonthOptions& options,
                         const std::function<BOOL(CMonthPrintDevice& device, const RECT& area)>& print);

// One page per copy, each drawn by drawPage, in a job named after the application. A job that cannot
// start (TextId::NoPrinter) or a page that cannot (TextId::PageNotStarted) ends the printout at once; a
// started job is then aborted, never ended, and no further copy is tried. TRUE only when every copy reached
// the printer.
BOOL RunMonthPrintJob(CMonthPrintDevice& device, int copies, const std::function<void(CDC*)>& drawPage);
