// Opening help topics of the program's help file.
#pragma once
#include <windows.h>
#include <htmlhelp.h>

class CWnd;

// Opens "<program><help suffix>.chm::/<topic>.htm". With a message, only the release of F1 acts.
void ShowHelpTopic(LPCSTR topic, const MSG* msg);

// Test seam: the function that reaches HTML Help (NULL restores HtmlHelpA).
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
void SetHtmlHelpFunction(HtmlHelpFunction fn);
HWND CallHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
