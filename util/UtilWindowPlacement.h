// Where a window may be placed among the monitors: a stored rectangle is used only where the user can
// reach the window.
#pragma once

#include <windows.h>

// Whether a window of these styles at that rectangle is one the user can find and grab: of at least
// the smallest window size, with a strip of its caption on the work area of a monitor.
bool UtilIsUsableWindowRect(DWORD style, DWORD exStyle, int left, int top, int width, int height);
// Moves the window to the rectangle and shows it in the state (1 normal, 2 minimised, 3 maximised).
void UtilPlaceMainWindow(HWND hwnd, const RECT& rect, int state);
// Shows the window where it is, in the state.
void UtilShowMainWindow(HWND hwnd, int state);
