/*
 * Independent helpers that query windows, measure text, fill the clipboard, list fonts and show
 * context menus. A null window, menu or text ends in the negative or empty answer, or in no
 * action. The state they share is limited to a table of clipboard functions and a forced
 * system-version answer, both of which tests can set.
 */
#include "util/UtilWindow.h"

#include <string.h>

#include <set>
#include <string>

#include "classlib/App.h"
#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/Menu.h"
#include "classlib/Wnd.h"
#include "util/UtilAnimate.h"

namespace
{
HWND SafeHwnd(CWnd* wnd)
{
    return wnd ? wnd->GetSafeHwnd() : NULL;
}

BOOL HasClass(CWnd* wnd, LPCSTR className)
{
    CString name;
    return SafeHwnd(wnd) && UtilGetClassName(wnd, name) && name.CompareNoCase(className) == 0;
}

// Measures in pixels of the screen and as a single line: a line break in the text adds no height.
SIZE MeasureText(CFont* font, LPCSTR text)
{
    SIZE size = {0, 0};
    if (!text)
        return size;
    CClientDC screen(nullptr);
    if (!screen.m_hDC)
        return size;
    HGDIOBJ hfont = font ? font->GetSafeHandle() : NULL;
    // Without a font of its own the text is measured in the one the context holds.
    CScopedSelect select(screen.m_hDC, hfont ? hfont : ::GetCurrentObject(screen.m_hDC, OBJ_FONT));
    GetTextExtentPoint32A(screen.m_hDC, text, static_cast<int>(strlen(text)), &size);
    return size;
}

struct FaceCollection
{
    CStringArray* faces;
    // Some systems report a family once for each of its character sets.
    std::set<std::string> seen;
};

int CALLBACK CollectTrueTypeFace(const LOGFONTA* font, const TEXTMETRICA* metric, DWORD, LPARAM param)
{
    FaceCollection* collection = reinterpret_cast<FaceCollection*>(param);
    // Names that begin with @ are the variants for vertical writing. The insert stands last, so a
    // family first met in a rejected form, such as the Mac character set, is not marked as seen
    // and can still be added later.
    if (font->lfFaceName[0] != '\0' && font->lfFaceName[0] != '@' &&
        (metric->tmPitchAndFamily & TMPF_TRUETYPE) && font->lfCharSet != MAC_CHARSET &&
        collection->seen.insert(font->lfFaceName).second)
        collection->faces->Add(font->lfFaceName);
    // Any value but 0 keeps the enumeration going.
    return 1;
}
} // namespace

BOOL UtilIsButton(CWnd* wnd)
{
    return HasClass(wnd, "Button");
}

BOOL UtilIsStatic(CWnd* wnd)
{
    return HasClass(wnd, "Static");
}

BOOL UtilIsListView(CWnd* wnd)
{
    return HasClass(wnd, "SysListView32");
}

BOOL UtilIsComboBox(CWnd* wnd)
{
    return HasClass(wnd, "ComboBox");
}

BOOL UtilIsListBox(CWnd* wnd)
{
    return HasClass(wnd, "ListBox");
}

BOOL UtilIsTabControl(CWnd* wnd)
{
    return HasClass(wnd, "SysTabControl32");
}

BOOL UtilIsUpDown(CWnd* wnd)
{
    return HasClass(wnd, "msctls_updown32");
}

int UtilComboFindData(CWnd* combo, DWORD value)
{
    // The class of the object is tested, not that of the window, because the cast below needs a
    // real CComboBox; a combo box window held by a plain CWnd gives -1.
    if (!combo || !combo->GetSafeHwnd() || !combo->IsKindOf(RUNTIME_CLASS(CComboBox)))
        return -1;
    CComboBox* box = static_cast<CComboBox*>(combo);
    int count = box->GetCount();
    for (int i = 0; i < count; i++)
    {
        if (box->GetItemData(i) == static_cast<DWORD_PTR>(value))
            return i;
    }
    return -1;
}

BOOL UtilEnableWindow(CWnd* wnd, BOOL enable)
{
    HWND hwnd = SafeHwnd(wnd);
    if (!hwnd)
        return FALSE;
    // Negating both sides compares them as truth values, so an enable of 5 equals an enabled state
    // of 1.
    if (!IsWindowEnabled(hwnd) == !enable)
        return FALSE;
    EnableWindow(hwnd, enable);
    return TRUE;
}

int UtilTextWidth(CFont* font, LPCSTR text)
{
    return MeasureText(font, text).cx;
}

int UtilTextHeight(CFont* font, LPCSTR text)
{
    return MeasureText(font, text).cy;
}

BOOL UtilCreateGuiFont(CFont& font, LONG weight)
{
    LOGFONTA logFont = {};
    if (!GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont))
        return FALSE;
    if (weight != 0)
        logFont.lfWeight = weight;
    // A font the object already holds is released before the new one is made, but only after the
    // stock font could be read; a failed read leaves the caller's font as it was.
    font.DeleteObject();
    return font.CreateFontIndirect(&logFont);
}

namespace
{
const UtilClipboardApi kSystemClipboard = {OpenClipboard, EmptyClipboard, SetClipboardData, CloseClipboard,
                                           GlobalFree};
const UtilClipboardApi* g_clipboard = &kSystemClipboard;
} // namespace

void UtilOverrideClipboard(const UtilClipboardApi* api)
{
    g_clipboard = api ? api : &kSystemClipboard;
}

BOOL UtilSetClipboardText(LPCSTR text)
{
    if (!text)
        return FALSE;

    size_t bytes = strlen(text) + 1;
    // One byte more than the characters, for the null that ends CF_TEXT: "abc" takes 4. The
    // clipboard needs movable memory.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes);
    if (!block)
        return FALSE;
    void* data = GlobalLock(block);
    if (!data)
    {
        g_clipboard->globalFree(block);
        return FALSE;
    }
    memcpy(data, text, bytes);
    GlobalUnlock(block);

    CWnd* mainWnd = AfxGetMainWnd();
    if (!g_clipboard->openClipboard(SafeHwnd(mainWnd)))
    {
        g_clipboard->globalFree(block);
        return FALSE;
    }
    // Emptying drops the old contents in every format; otherwise a paste could still find an
    // earlier picture beside the new text.
    g_clipboard->emptyClipboard();
    // The clipboard owns the block only once it has taken it.
    BOOL taken = g_clipboard->setClipboardData(CF_TEXT, block) != NULL;
    g_clipboard->closeClipboard();
    if (!taken)
        g_clipboard->globalFree(block);
    return taken;
}

void UtilEnumFonts(CWnd* wnd, CStringArray& faces)
{
    faces.RemoveAll();
    HWND hwnd = SafeHwnd(wnd);
    if (!hwnd || !IsWindow(hwnd))
        return;
    CClientDC dc(wnd);
    if (!dc.m_hDC)
        return;
    FaceCollection collection = {&faces, {}};
    // The call returns only after the last face, so the collection can live on the stack.
    EnumFontFamiliesA(dc.m_hDC, NULL, reinterpret_cast<FONTENUMPROCA>(CollectTrueTypeFace),
                      reinterpret_cast<LPARAM>(&collection));
}

void UtilTrackContextMenu(int x, int y, CWnd* wnd, CMenu* menu, BOOL useFirstSubmenu)
{
    HWND hwnd = SafeHwnd(wnd);
    HMENU hmenu = menu ? menu->GetSafeHmenu() : NULL;
    if (!hwnd || !IsWindow(hwnd) || !hmenu || !IsMenu(hmenu))
        return;
    if (useFirstSubmenu)
    {
        // A menu loaded as a bar cannot pop up itself; its first submenu is the one to show.
        hmenu = GetSubMenu(hmenu, 0);
        if (!hmenu)
            return;
    }

    BOOL visible = IsWindowVisible(hwnd);
    RECT bounds;
    GetWindowRect(hwnd, &bounds);
    POINT point = {x, y};
    // The keyboard gives no position, so the menu opens just inside the window: with its corner at
    // 100, 200 it appears at 105, 205. A real point must lie within a visible window, while a
    // hidden one takes any point.
    if (x == -1 && y == -1)
    {
        point.x = bounds.left + 5;
        point.y = bounds.top + 5;
    }
    else if (!PtInRect(&bounds, point) && visible)
    {
        return;
    }

    if (visible)
        SetFocus(hwnd);
    // Menu commands go to the parent, or to the window itself when it has none.
    HWND owner = GetParent(hwnd);
    if (!owner)
        owner = hwnd;
    // A hidden owner, such as the tray icon's window, must be in front or the
    // menu would not close when the user clicks elsewhere.
    if (!visible)
        SetForegroundWindow(owner);

    TrackPopupMenu(hmenu, TPM_RIGHTBUTTON, point.x, point.y, 0, owner, NULL);

    // An empty message makes the owner's queue turn once after the menu; without it a menu opened
    // from the notification area may vanish at once the next time.
    if (!visible)
        PostMessageA(owner, WM_NULL, 0, 0);
}

namespace
{
int g_forcedWindows2000OrLater = -1;
}

void UtilForceWindows2000OrLater(int answer)
{
    g_forcedWindows2000OrLater = answer;
}

BOOL UtilIsWindows2000OrLater()
{
    if (g_forcedWindows2000OrLater >= 0)
        return g_forcedWindows2000OrLater != 0;
    OSVERSIONINFOEXA info;
    memset(&info, 0, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(info);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return FALSE;
    // Windows 2000 reports major version 5, NT 4 and Windows 95 to Me report 4.
    return info.dwMajorVersion > 4;
}
