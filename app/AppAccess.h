// Access to the services that the one application object owns for the run.
#pragma once
#include <windows.h>

class CTranslator;
class CCalendar;
class CCalendarTheme;
class CUtilAnimate;
class CWndRemind;

CTranslator* GetTranslator();
CCalendar* GetCurrentCalendar();
CCalendarTheme* GetThemeStore();
RECT* GetPageMargins();
CUtilAnimate* GetAnimateHelper();
CWndRemind* GetReminderEngine();
