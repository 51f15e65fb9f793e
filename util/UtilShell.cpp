#include "util/UtilShell.h"

#include <shellapi.h>

namespace
{
UtilShellExecuteHook g_executeHook = NULL;
} // namespace

void UtilSetShellExecuteHook(UtilShellExecuteHook hook)
{
    g_executeHook = hook;
}

HINSTANCE UtilShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show)
{
    if (g_executeHook)
        return g_executeHook(owner, verb, file, parameters, folder, show);
    return ShellExecuteA(owner, verb, file, parameters, folder, show);
}
