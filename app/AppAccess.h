// Access to the services that the one application object owns for the run.
#pragma once
#include <windows.h>

class CTranslator;
class CCalendar;
class CCalendarTheme;
class CUtilAnimate;

CTranslator* GetTranslator();
CCalendar* GetCurrentCalendar();
CCalendarTheme* GetThemeStore();
RECT* GetPageMargins();
CUtilAnimate* GetAnimateHelper();
// GetReminderEngine() waits for the reminder scheduler (CWndRemind).
