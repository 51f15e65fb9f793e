// Opening help topics and translating accelerators for the view pages.
#pragma once
#include <windows.h>
#include <htmlhelp.h>

class CWnd;

// Opens "<program><help suffix>.chm::/<topic>.htm". With a message, only the release of F1 acts.
void ShowHelpTopic(LPCSTR topic, const MSG* msg);

// 1 when the accelerator table translated a keyboard message for the visible window.
int TranslateAccelIfVisible(CWnd* wnd, HACCEL accel, MSG* msg);

// The keys of a page: F1 (pressed and released) opens the page's topic; the others go through the
// accelerator table while the page shows. 1 when the page took the key.
int TranslatePageKeys(CWnd* page, HACCEL accel, LPCSTR topic, MSG* msg);

// Test seam: the function that reaches HTML Help (NULL restores HtmlHelpA).
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
void SetHtmlHelpFunction(HtmlHelpFunction fn);
HWND CallHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
