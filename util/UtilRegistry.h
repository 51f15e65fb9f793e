// The application's registry key and typed access to its values, string lists,
// the main window's placement and the start-with-Windows value.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/String.h"

class CWnd;

// Opens or creates a subkey under the current user's keys; the caller closes it. NULL on failure.
HKEY UtilRegCreateSubKey(HKEY parent, LPCSTR name);
// HKEY_CURRENT_USER\Software\<registry key>\<profile name> of the application, created when
// missing; the caller closes it. NULL when the names are empty or the key cannot be opened.
HKEY UtilRegOpenAppKey();

BOOL UtilRegWriteDWord(HKEY key, LPCSTR name, DWORD value);
BOOL UtilRegWriteString(HKEY key, LPCSTR name, LPCSTR text);
// A missing value or one that is not a REG_DWORD of 4 bytes gives the default.
DWORD UtilRegReadDWord(HKEY key, LPCSTR name, DWORD defaultValue);
// TRUE when a REG_SZ value was read into text; otherwise text receives the default.
BOOL UtilRegReadString(HKEY key, LPCSTR name, CString& text, LPCSTR defaultText);

// Replaces the subkey with one value "Item<i>" per element.
BOOL UtilRegWriteStringList(HKEY parent, LPCSTR name, const CStringArray& list);
// Reads the subkey's text values in item order; TRUE when the subkey could be opened.
BOOL UtilRegReadStringList(HKEY parent, LPCSTR name, CStringArray& list);

BOOL UtilRegSaveMainWindow(CWnd* wnd);
// Places and shows the window as stored; state: 1 normal, 2 minimised, 3 maximised. A stored
// rectangle off the work area or too small for a window, and keys that cannot be opened, give the
// defaults. TRUE when the application key could be opened.
BOOL UtilRegLoadMainWindow(CWnd* wnd, const RECT& defaultRect, int defaultState);
// The rectangle and state that UtilRegLoadMainWindow gives the window, without placing it.
BOOL UtilRegReadMainWindow(CWnd* wnd, const RECT& defaultRect, int defaultState, RECT& rect, int& state);
// The same for a main window of these styles, before it is made.
BOOL UtilRegReadMainWindowOf(DWORD style, DWORD exStyle, const RECT& defaultRect, int defaultState,
                             RECT& rect, int& state);

// Adds (on) or removes the program from the machine's Run key. The registry result code.
LONG UtilSetAutoload(BOOL on);
