#include "app/AppWelcome.h"

#include "app/AppCommandDialogs.h"
#include "app/Application.h"
#include "classlib/App.h"
#include "data/Settings.h"
#include "res/resource.h"

namespace
{
const char kDemoCalendar[] = "Ilsane";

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
    else if (calendar == IDR_WELCOME_DEMO)
        GetApplication()->OpenCalendar(kDemoCalendar);
    if (intro == 1)
        RunCommand(ID_QUICK_INTRO);
}
