/*
 * Turns a topic name into an address inside the help file and opens it through one replaceable
 * function, which falls back to HtmlHelpA when none is set.
 */
#include "app/AppHelp.h"

#include "app/AppAccess.h"
#include "classlib/Afx.h"
#include "data/Translator.h"
#include "util/UtilPath.h"

namespace
{
HtmlHelpFunction g_htmlHelp = nullptr;
}

void SetHtmlHelpFunction(HtmlHelpFunction fn)
{
    g_htmlHelp = fn;
}

HWND CallHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data)
{
    return g_htmlHelp ? g_htmlHelp(owner, file, command, data) : HtmlHelpA(owner, file, command, data);
}

void ShowHelpTopic(LPCSTR topic, const MSG* msg)
{
    // The topic opens when F1 is released, so that one press opens it once.
    if (msg && !(msg->message == WM_KEYUP && msg->wParam == VK_F1))
        return;

    CString suffix;
    GetTranslator()->GetHelpSuffix(suffix);
    CPathParts program;
    // The suffix joins the name before the extension is set: App with suffix _x and topic tips
    // ends as App_x.chm::/tips.htm.
    program.SetName(program.name + suffix);
    program.SetExt("chm");
    CString path;
    program.MakePath(path);
    path += CString("::/") + topic + ".htm";
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    CallHtmlHelp(owner, path, HH_DISPLAY_TOPIC, 0);
}
