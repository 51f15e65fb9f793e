// The tests of the dialogs and the views: the tests' program folder, and the shared objects of the
// data and the dialogs that the application would own.
#include "data/CalendarTheme.h"
#include "dialogs/DialogsContext.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestProgram.h"
#include "util/UtilAnimate.h"

void testenv::PrepareFloors()
{
    UseDefaultProgramFolder();
    FillDataContext();
    static CCalendarTheme theme;
    static RECT margins = {};
    static CUtilAnimate animate;
    SetDialogsContext({&theme, &margins, &animate});
}
