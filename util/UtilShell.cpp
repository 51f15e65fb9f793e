/*
 * Passes shell requests on unchanged, either to ShellExecuteA or to a replacement function held in
 * one process-wide pointer that stays in force until it is set again.
 */
#include "util/UtilShell.h"

#include <shellapi.h>

namespace
{
UtilShellExecuteHook g_shellExecuteHook = nullptr;
}

HINSTANCE UtilShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                           int show)
{
    if (g_shellExecuteHook)
        return g_shellExecuteHook(owner, verb, file, parameters, directory, show);
    return ::ShellExecuteA(owner, verb, file, parameters, directory, show);
}

void UtilSetShellExecuteHook(UtilShellExecuteHook hook)
{
    g_shellExecuteHook = hook;
}
