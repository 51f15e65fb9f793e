// Printer names and the printable rectangle of a page.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "classlib/Collections.h"
#include "classlib/Gdi.h"

// Local printers and printer connections; TRUE when there is at least one.
BOOL UtilEnumPrinters(CStringArray& names);

// Test seam: later calls enumerate through this function in place of the system's; NULL returns
// to the system.
typedef BOOL(WINAPI* UtilEnumPrintersFunction)(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer,
                                               DWORD size, LPDWORD needed, LPDWORD returned);
void UtilOverrideEnumPrinters(UtilEnumPrintersFunction function);

// The page inside the margins, in device pixels of the printable area. The
// margins are thousandths of an inch when usMeasure, else hundredths of a millimetre.
RECT UtilMarginsToDeviceRect(const RECT& margins, BOOL usMeasure, int pixelsPerInchX, int pixelsPerInchY,
                             int printableWidth, int printableHeight);

// The same for a device context, in the locale's units.
BOOL UtilMarginsToPrintRect(CDC* dc, const RECT* margins, RECT* rect);

// The printer of one printout: a device context of the printer and the calls of the job on it.
class CUtilPrinter
{
  public:
    CUtilPrinter() = default;
    virtual ~CUtilPrinter() = default;
    CUtilPrinter(const CUtilPrinter&) = delete;
    CUtilPrinter& operator=(const CUtilPrinter&) = delete;

    CDC* GetDC() { return &m_dc; }
    virtual int StartDoc(LPCSTR name) { return m_dc.StartDoc(name); }
    virtual int StartPage() { return m_dc.StartPage(); }
    virtual int EndPage() { return m_dc.EndPage(); }
    virtual int EndDoc() { return m_dc.EndDoc(); }
    virtual int AbortDoc() { return m_dc.AbortDoc(); }

  protected:
    CDC m_dc;
};

// The printer of the application's printer defaults; NULL when there is none.
std::unique_ptr<CUtilPrinter> UtilOpenPrinter();

// Test seam: later printouts take their printer from this function; an empty one returns to the
// application's.
typedef std::function<std::unique_ptr<CUtilPrinter>()> UtilOpenPrinterFunction;
void UtilOverrideOpenPrinter(UtilOpenPrinterFunction function);
