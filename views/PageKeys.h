// The keys of the view pages: help on F1 and the page's accelerator table.
#pragma once
#include <windows.h>

class CWnd;

// Opens the topic through the help opener when the message is the release of F1, so that one press
// opens it once.
void OpenHelpOnF1Release(LPCSTR topic, const MSG* msg);

// 1 when the accelerator table translated a keyboard message for the visible window.
int TranslateAccelIfVisible(CWnd* wnd, HACCEL accel, MSG* msg);

// The keys of a page: F1 (pressed and released) opens the page's topic; the others go through the
// accelerator table while the page shows. 1 when the page took the key.
int TranslatePageKeys(CWnd* page, HACCEL accel, LPCSTR topic, MSG* msg);
