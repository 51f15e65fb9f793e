// The calendar that a start of the program opens.
#pragma once

#include <windows.h>

#include <functional>

#include "data/FileError.h"

class CCalendar;

// Opens the stored current calendar. When the store refuses its name (empty, a device, too long, with a
// character no folder name holds) or cannot make its folder, the first existing calendar by name is
// opened instead, else the calendar a first start makes (only after a refused name: a folder that
// could not be made has been reported once already). 1 when a calendar is open. The folders that
// could not be made are added to errors, for the caller to report. beforeListing, when given, runs
// before the existing calendars are listed.
int OpenStartCalendar(CCalendar& calendar, LPCSTR storedName, FileErrors* errors = nullptr,
                      const std::function<void()>& beforeListing = std::function<void()>());
