#include "util/UtilShell.h"

#include <shellapi.h>

namespace
{
UtilShellExecuteFunction g_shellExecute = NULL;
}

void UtilSetShellExecuteFunction(UtilShellExecuteFunction function)
{
    g_shellExecute = function;
}

BOOL UtilShellOpen(HWND owner, LPCSTR target)
{
    if (!target || !*target)
        return FALSE;
    UtilShellExecuteFunction shellExecute = g_shellExecute ? g_shellExecute : ShellExecuteA;
    // The shell reports success by a value above 32.
    return (INT_PTR)shellExecute(owner, "open", target, NULL, NULL, SW_SHOW) > 32;
}
