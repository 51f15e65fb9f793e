// Tells the user of a file or folder that could not be used, in an error box; and the calls of the
// data that can meet one, each telling what it met.
#pragma once

#include "data/FileError.h"

class CCalendar;
class CCalendarTheme;

void ShowFileError(UINT textId, LPCSTR path, int line = 0);
// One box an error, in the order they came.
void ShowFileErrors(const FileErrors& errors);

int OpenCalendarTelling(CCalendar& calendar, LPCSTR name);
BOOL LoadCalendarTelling(CCalendar& calendar);
BOOL OpenThemeTelling(CCalendarTheme& theme, LPCSTR name);
