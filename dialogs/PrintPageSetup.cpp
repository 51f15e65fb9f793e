/*
 * Turns an up-down's position into a number of copies, and passes the application's margins and
 * printer through a page setup, taking them back when it is accepted.
 */
#include "dialogs/PrintPageSetup.h"

#include "classlib/App.h"
#include "dialogs/DialogsContext.h"
#include "util/UtilLocale.h"

namespace
{
const int kMaxCopies = 999;
} // namespace

int PrintCopiesFromPosition(int rawPosition)
{
    if (HIWORD(rawPosition) != 0)
        return 1;
    // The low word is signed: 0xFFFF reads as -1 and gives 1 copy, as 1000 does, while 999 passes
    // unchanged.
    const int copies = static_cast<short>(LOWORD(rawPosition));
    return copies <= 0 || copies > kMaxCopies ? 1 : copies;
}

void RunPrintPageSetup(HWND owner, const std::function<BOOL(PAGESETUPDLGA&)>& run)
{
    CWinApp* app = AfxGetApp();
    RECT* margins = GetPageMargins();
    PRINTDLGA defaults = {};
    defaults.lStructSize = sizeof defaults;
    app->GetPrinterDeviceDefaults(&defaults);

    PAGESETUPDLGA setup = {};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = owner;
    setup.Flags =
        PSD_MARGINS | (UtilIsUSMeasure() ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS);
    // The rectangle has no unit of its own: it is read in the one that Flags names.
    setup.rtMargin = *margins;
    setup.hDevMode = app->m_hDevMode;
    setup.hDevNames = app->m_hDevNames;
    if (!run(setup))
        return;
    *margins = setup.rtMargin;
    // The dialog may have replaced the handles it was given: the old ones are no longer ours to free.
    app->SelectPrinter(setup.hDevNames, setup.hDevMode, FALSE);
}
