/*
 * Opens a printer context through the application object, lists printer names and turns page
 * margins into device pixels. Opening and listing go through replaceable functions kept in two
 * globals; the margin code keeps no state.
 */
#include "util/UtilPrint.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "util/UtilLocale.h"

#include <utility>

namespace
{
// Margins come in thousandths of an inch or hundredths of a millimetre. At 600 pixels per inch,
// 500 and 1270 both give 300; fractions are cut off.
int MarginToPixels(LONG margin, int pixelsPerInch, BOOL usMeasure)
{
    const float unitsPerInch = usMeasure ? 1000.0f : 2540.0f;
    return static_cast<int>(static_cast<float>(margin) * static_cast<float>(pixelsPerInch) / unitsPerInch);
}

UtilEnumPrintersFunction g_enumPrinters = EnumPrintersA;
UtilOpenPrinterFunction g_openPrinter;
} // namespace

std::unique_ptr<CUtilPrinter> UtilOpenPrinter()
{
    if (g_openPrinter)
        return g_openPrinter();
    std::unique_ptr<CUtilPrinter> printer(new CUtilPrinter());
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->CreatePrinterDC(*printer->GetDC()))
        return nullptr;
    return printer;
}

void UtilOverrideOpenPrinter(UtilOpenPrinterFunction function)
{
    g_openPrinter = std::move(function);
}

void UtilOverrideEnumPrinters(UtilEnumPrintersFunction function)
{
    g_enumPrinters = function ? function : EnumPrintersA;
}

BOOL UtilEnumPrinters(CStringArray& names)
{
    names.RemoveAll();
    // Connections too: a machine whose only printer is on the network can print.
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // Called only for the size, so its result is ignored; zero bytes needed means there is nothing
    // to list.
    g_enumPrinters(flags, NULL, 1, NULL, 0, &needed, &count);
    if (needed == 0)
        return FALSE;

    BYTE* block = static_cast<BYTE*>(LocalAlloc(LPTR, needed));
    if (!block)
        return FALSE;
    if (g_enumPrinters(flags, NULL, 1, block, needed, &needed, &count))
    {
        // pName points into the block, so the names are added before it is freed.
        const PRINTER_INFO_1A* printers = reinterpret_cast<const PRINTER_INFO_1A*>(block);
        for (DWORD i = 0; i < count; i++)
        {
            if (printers[i].pName)
                names.Add(printers[i].pName);
        }
    }
    LocalFree(block);
    return names.GetSize() > 0;
}

// Right and bottom margins are taken off the printable size: with 4800 pixels of width and
// one-inch margins at 600 pixels per inch, left is 600 and right 4200.
RECT UtilMarginsToDeviceRect(const RECT& margins, BOOL usMeasure, int pixelsPerInchX, int pixelsPerInchY,
                             int printableWidth, int printableHeight)
{
    RECT rect;
    rect.left = MarginToPixels(margins.left, pixelsPerInchX, usMeasure);
    rect.top = MarginToPixels(margins.top, pixelsPerInchY, usMeasure);
    rect.right = printableWidth - MarginToPixels(margins.right, pixelsPerInchX, usMeasure);
    rect.bottom = printableHeight - MarginToPixels(margins.bottom, pixelsPerInchY, usMeasure);
    return rect;
}

BOOL UtilMarginsToPrintRect(CDC* dc, const RECT* margins, RECT* rect)
{
    HDC hdc = dc ? dc->GetSafeHdc() : NULL;
    // On FALSE the rectangle is left untouched.
    if (!hdc || !margins || !rect)
        return FALSE;
    *rect = UtilMarginsToDeviceRect(*margins, UtilIsUSMeasure() == 1, GetDeviceCaps(hdc, LOGPIXELSX),
                                    GetDeviceCaps(hdc, LOGPIXELSY), GetDeviceCaps(hdc, HORZRES),
                                    GetDeviceCaps(hdc, VERTRES));
    return TRUE;
}
