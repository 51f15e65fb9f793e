// Access to the services that the one application object owns for the run: those that the lower
// floors share through their contexts, and the reminder scheduler, which only this floor reaches.
#pragma once
#include "data/DataContext.h"
#include "dialogs/DialogsContext.h"

class CWndRemind;

CWndRemind* GetReminderEngine();
