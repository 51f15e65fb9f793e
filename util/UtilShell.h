// Opening a file, folder, program or address through the shell.
#pragma once

#include <windows.h>

// Opens the target with the verb "open", shown normally, owned by the window; TRUE when the shell
// started it.
BOOL UtilShellOpen(HWND owner, LPCSTR target);

// Test seam: the function that reaches the shell (NULL restores ShellExecuteA).
typedef HINSTANCE(WINAPI* UtilShellExecuteFunction)(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                                    LPCSTR folder, INT show);
void UtilSetShellExecuteFunction(UtilShellExecuteFunction function);
