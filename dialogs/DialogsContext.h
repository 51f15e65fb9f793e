// What the dialogs and the views share for the run besides the data objects: the current theme, the
// print page margins and the window-animation helper. Their owner (the application object) hands
// them over when it is made.
#pragma once
#include <windows.h>

class CCalendarTheme;
class CUtilAnimate;

struct DialogsContext
{
    CCalendarTheme* theme = nullptr;
    // Read and written in place by the print options.
    RECT* margins = nullptr;
    CUtilAnimate* animate = nullptr;
};

// Hands the shared objects over; they stay in place until the end of the run.
void SetDialogsContext(const DialogsContext& context);

CCalendarTheme* GetThemeStore();
RECT* GetPageMargins();
CUtilAnimate* GetAnimateHelper();
