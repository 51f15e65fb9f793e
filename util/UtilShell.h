// Opening files, programs and web addresses through the shell.
#pragma once

#include <windows.h>

// ShellExecuteA; the result above 32 means success.
HINSTANCE UtilShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);

// Test seam: every UtilShellExecute call goes to the hook instead of the shell. NULL puts the
// shell back.
typedef HINSTANCE (*UtilShellExecuteHook)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                          LPCSTR folder, int show);
void UtilSetShellExecuteHook(UtilShellExecuteHook hook);
