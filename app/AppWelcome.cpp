#include "app/AppWelcome.h"

#include "app/AppCommandDialogs.h"
#include "app/Application.h"
#include "classlib/App.h"
#include "data/DemoCalendar.h"
#include "data/Settings.h"
#include "res/resource.h"

namespace
{
void RunCommand(UINT id)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, id, 0);
}
} // namespace

void RunWelcomePages(BOOL visualStyles)
{
    AppCommandDialogs& dialogs = GetCommandDialogs();
    dialogs.welcome(1);
    if (visualStyles)
        dialogs.welcome(2);
    else
        WriteSettingInt(SettingId::InterfaceModern, 0);
    const INT_PTR intro = dialogs.welcome(3);
    const INT_PTR calendar = dialogs.welcome(4);
    if (calendar == IDR_WELCOME_WIZARD)
        RunCommand(ID_CALENDAR_NEW);
    // A demonstration calendar that could not be made (the user was told why) is not made empty by
    // opening it: the next start makes it whole.
    else if (calendar == IDR_WELCOME_DEMO && DemoCalendarExists())
        GetApplication()->OpenCalendar(kDemoCalendarName);
    if (intro == 1)
        RunCommand(ID_QUICK_INTRO);
}
