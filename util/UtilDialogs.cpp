/*
 * Shows the system's file and colour dialogs and returns once the user has closed them. Each call
 * fills a zeroed structure, takes its owner window through a helper that accepts NULL, and returns
 * FALSE both for a cancel and for a failure. The custom colours sit in one array that every colour
 * dialog reads and updates.
 */
#include "util/UtilDialogs.h"

#include <commdlg.h>
#include <string.h>

#include <string>

#include "classlib/Wnd.h"

namespace
{
HWND SafeHwnd(CWnd* wnd)
{
    return wnd ? wnd->GetSafeHwnd() : NULL;
}

// Custom colours of the colour dialog, kept for the run.
COLORREF g_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};
} // namespace

BOOL UtilFileDialog(BOOL save, CString& path, LPCSTR filter, LPCSTR defaultExt, CWnd* parent)
{
    // Emptied up front, so a cancelled dialog also clears the path the caller passed in.
    path.Empty();
    if (!filter || !filter[0])
        return FALSE;

    // "A|a|B|b||" -> "A\0a\0B\0b\0\0": every trailing bar goes, then exactly one
    // ends the list, and each bar becomes the terminator the dialog expects.
    std::string pairs(filter);
    while (!pairs.empty() && pairs.back() == '|')
        pairs.pop_back();
    // This bar becomes the 0 behind the last pattern; the string's own closing 0 is the second
    // one, which ends the list.
    pairs += '|';
    for (char& c : pairs)
    {
        if (c == '|')
            c = '\0';
    }

    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = SafeHwnd(parent);
    ofn.lpstrFilter = pairs.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrDefExt = defaultExt && defaultExt[0] ? defaultExt : NULL;

    BOOL ok;
    if (save)
    {
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        ok = GetSaveFileNameA(&ofn);
    }
    else
    {
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        ok = GetOpenFileNameA(&ofn);
    }
    if (!ok)
        return FALSE;
    path = file;
    return TRUE;
}

BOOL UtilChooseColor(COLORREF& color, CWnd* owner)
{
    HWND hwnd = SafeHwnd(owner);
    CHOOSECOLORA cc;
    memset(&cc, 0, sizeof(cc));
    cc.lStructSize = sizeof(cc);
    // A window already destroyed is replaced by no owner.
    cc.hwndOwner = hwnd && IsWindow(hwnd) ? hwnd : NULL;
    cc.rgbResult = color;
    cc.lpCustColors = g_customColors;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&cc))
        return FALSE;
    // Written only on OK; after a cancel the caller keeps its colour.
    color = cc.rgbResult;
    return TRUE;
}
