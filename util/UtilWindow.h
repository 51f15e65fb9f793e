// Window, text, clipboard, font and menu helpers over Win32 and the class library.
#pragma once

#include <windows.h>

#include "classlib/String.h"
#include "classlib/Collections.h"

class CWnd;
class CFont;
class CMenu;

// TRUE when the window's class is the named system class (ignoring case).
BOOL UtilIsButton(CWnd* wnd);
BOOL UtilIsStatic(CWnd* wnd);
BOOL UtilIsListView(CWnd* wnd);
BOOL UtilIsComboBox(CWnd* wnd);
BOOL UtilIsListBox(CWnd* wnd);
BOOL UtilIsTabControl(CWnd* wnd);
BOOL UtilIsUpDown(CWnd* wnd);

// Index of the first item whose data is the value; -1 when none or when wnd is no combo box object.
int UtilComboFindData(CWnd* combo, DWORD value);

// TRUE when the enabled state had to change.
BOOL UtilEnableWindow(CWnd* wnd, BOOL enable);

int UtilTextWidth(CFont* font, LPCSTR text);
int UtilTextHeight(CFont* font, LPCSTR text);
// A copy of the default GUI font; a weight of 0 keeps its own.
BOOL UtilCreateGuiFont(CFont& font, LONG weight = 0);

BOOL UtilSetClipboardText(LPCSTR text);

// The clipboard calls of UtilSetClipboardText and the release of its memory block.
struct UtilClipboardApi
{
    BOOL(WINAPI* openClipboard)(HWND);
    BOOL(WINAPI* emptyClipboard)();
    HANDLE(WINAPI* setClipboardData)(UINT, HANDLE);
    BOOL(WINAPI* closeClipboard)();
    HGLOBAL(WINAPI* globalFree)(HGLOBAL);
};

// Test seam: later calls use these functions in place of the system's; NULL returns to the system.
void UtilOverrideClipboard(const UtilClipboardApi* api);

// The TrueType face names of the window's device, in the system's order.
void UtilEnumFonts(CWnd* wnd, CStringArray& faces);

// x, y is a screen point, or -1, -1 when the menu was asked for from the keyboard.
void UtilTrackContextMenu(int x, int y, CWnd* wnd, CMenu* menu, BOOL useFirstSubmenu);

BOOL UtilIsWindows2000OrLater();
// Test seam: 1 or 0 forces the answer of UtilIsWindows2000OrLater; -1 asks the system again.
void UtilForceWindows2000OrLater(int answer);
