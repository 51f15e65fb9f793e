// What the two print options dialogs share: the copies of their up-down and the page setup of the
// application's printer and margins.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>

// The copies of an up-down's raw position answer: 1 for an invalid entry or one outside 1..999.
int PrintCopiesFromPosition(int rawPosition);

// Runs the page setup through run, starting from the application's margins and printer defaults; on
// OK the margins and the chosen printer and paper become the application's.
void RunPrintPageSetup(HWND owner, const std::function<BOOL(PAGESETUPDLGA&)>& run);
