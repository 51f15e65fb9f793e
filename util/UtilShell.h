// Opening programs, documents and addresses through the shell.
#pragma once

#include <windows.h>

// ShellExecuteA, or the test hook while one is set.
HINSTANCE UtilShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                           int show);

// Test seam: every UtilShellExecute goes to the hook instead of the shell; NULL puts the shell back.
typedef HINSTANCE (*UtilShellExecuteHook)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                          LPCSTR directory, int show);
void UtilSetShellExecuteHook(UtilShellExecuteHook hook);
