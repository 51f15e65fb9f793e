// Printer names and the printable rectangle of a page.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"

class CDC;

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
