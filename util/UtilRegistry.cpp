/*
 * Stores and reads settings below the application's key in HKEY_CURRENT_USER: single numbers and
 * texts, lists of texts, and the main window's rectangle and state. The key functions hand out
 * open handles that the caller closes; the value functions work on such a handle and refuse a null
 * key or an empty name. The window functions open the application key, then its MainWindow subkey,
 * run one action on it and close both. Loading checks the stored rectangle against the window's
 * styles before the window is placed. The start-with-Windows value is separate, under
 * HKEY_LOCAL_MACHINE.
 */
#include "util/UtilRegistry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "classlib/App.h"
#include "classlib/Wnd.h"
#include "util/UtilPath.h"
#include "util/UtilWindowPlacement.h"

namespace
{
const REGSAM kAppKeyAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
// Largest data accepted from one text value, its terminator included; the buffers that receive
// data are one byte longer.
const DWORD kRegTextBytes = 2056;
const char kMainWindowKey[] = "MainWindow";
const char* const kRunKeys[] = {"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                "Software\\Microsoft\\Windows NT\\CurrentVersion\\Run"};

bool HasName(LPCSTR text)
{
    return text != nullptr && text[0] != '\0';
}

// The number n of a value named "Item<n>"; values named otherwise sort after all items.
unsigned long ItemNumber(const char* name)
{
    // The digit test comes before strtoul because that would also accept a sign or blanks, as in
    // "Item-1". The prefix matches in any case, as registry names do.
    if (_strnicmp(name, "Item", 4) != 0 || name[4] < '0' || name[4] > '9')
        return ULONG_MAX;
    char* end = nullptr;
    unsigned long number = std::strtoul(name + 4, &end, 10);
    // "Item10" gives 10, while "Item5x" stops at the x and sorts last with ULONG_MAX.
    return *end == '\0' ? number : ULONG_MAX;
}
} // namespace

HKEY UtilRegCreateSubKey(HKEY parent, LPCSTR name)
{
    if (parent == nullptr || !HasName(name))
        return nullptr;
    HKEY key = nullptr;
    // RegCreateKeyExA opens an existing key or makes every missing level of a path, which
    // UtilRegOpenAppKey relies on.
    if (RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, kAppKeyAccess, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY UtilRegOpenAppKey()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !HasName(app->m_pszRegistryKey) || !HasName(app->m_pszProfileName))
        return nullptr;
    // The three levels in one request, each made when missing: every setting read goes through here.
    CString path;
    path.Format("Software\\%s\\%s", app->m_pszRegistryKey, app->m_pszProfileName);
    return UtilRegCreateSubKey(HKEY_CURRENT_USER, path);
}

BOOL UtilRegWriteDWord(HKEY key, LPCSTR name, DWORD value)
{
    if (key == nullptr || !HasName(name))
        return FALSE;
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

BOOL UtilRegWriteString(HKEY key, LPCSTR name, LPCSTR text)
{
    if (key == nullptr || !HasName(name) || text == nullptr)
        return FALSE;
    DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

DWORD UtilRegReadDWord(HKEY key, LPCSTR name, DWORD defaultValue)
{
    if (key == nullptr || !HasName(name))
        return defaultValue;
    DWORD value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    // Data longer than four bytes already fails here with ERROR_MORE_DATA. A three-character text
    // with its terminator also fills four bytes, so the type is checked as well as the size.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return defaultValue;
    // Anything but a whole DWORD (a text, a short or long binary) is not a stored number.
    if (type != REG_DWORD || size != sizeof value)
        return defaultValue;
    return value;
}

BOOL UtilRegReadString(HKEY key, LPCSTR name, CString& text, LPCSTR defaultText)
{
    // Set first, so that each FALSE below leaves the default in place.
    text = defaultText != nullptr ? defaultText : "";
    if (key == nullptr || !HasName(name))
        return FALSE;
    // One byte past the queried size stays zero: stored data need not be terminated.
    char data[kRegTextBytes + 1] = {};
    DWORD type = REG_NONE;
    DWORD size = kRegTextBytes;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return FALSE;
    if (type != REG_SZ)
        return FALSE;
    text = data;
    return TRUE;
}

BOOL UtilRegWriteStringList(HKEY parent, LPCSTR name, const CStringArray& list)
{
    if (parent == nullptr || !HasName(name))
        return FALSE;
    // Without the deletion, Item2 to Item4 of an earlier five-element list would survive the
    // writing of a two-element one. The name check above must stay ahead of it: with a null name
    // RegDeleteTreeA empties the parent key itself.
    RegDeleteTreeA(parent, name);
    HKEY key = UtilRegCreateSubKey(parent, name);
    if (key == nullptr)
        return FALSE;
    char valueName[32];
    for (INT_PTR i = 0; i < list.GetSize(); i++)
    {
        std::snprintf(valueName, sizeof valueName, "Item%d", static_cast<int>(i));
        UtilRegWriteString(key, valueName, list[i]);
    }
    RegCloseKey(key);
    return TRUE;
}

BOOL UtilRegReadStringList(HKEY parent, LPCSTR name, CStringArray& list)
{
    list.RemoveAll();
    if (parent == nullptr || !HasName(name))
        return FALSE;
    // A missing subkey is made here, so a list never written reads as empty with TRUE.
    HKEY key = UtilRegCreateSubKey(parent, name);
    if (key == nullptr)
        return FALSE;

    struct Item
    {
        unsigned long number;
        CString text;
    };
    std::vector<Item> items;
    char valueName[kRegTextBytes];
    char data[kRegTextBytes + 1];
    for (DWORD index = 0;; index++)
    {
        // Both sizes go in as capacities and come back as actual lengths, so they are set anew for
        // each value. Zeroing the data ends an unterminated text where its own bytes end, not in
        // the remains of a longer one.
        DWORD nameChars = sizeof valueName;
        DWORD dataBytes = kRegTextBytes;
        DWORD type = REG_NONE;
        std::memset(data, 0, sizeof data);
        if (RegEnumValueA(key, index, valueName, &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(data),
                          &dataBytes) != ERROR_SUCCESS)
            break;
        if (type == REG_SZ)
            items.push_back(Item{ItemNumber(valueName), CString(data)});
    }
    RegCloseKey(key);

    // Some registries enumerate values by name (Item10 before Item2): the list order is the item number.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.number < b.number; });
    // Only the order counts, not the numbers: Item0, Item2 and Item10 become elements 0, 1 and 2.
    for (const Item& item : items)
        list.Add(item.text);
    return TRUE;
}

namespace
{
// Runs action(key) on the "MainWindow" key when it opens; FALSE for a missing application key.
template <typename Action> BOOL WithMainWindowKey(Action action)
{
    HKEY appKey = UtilRegOpenAppKey();
    if (appKey == nullptr)
        return FALSE;
    HKEY key = UtilRegCreateSubKey(appKey, kMainWindowKey);
    // When this key does not open, the action is skipped and the result is still TRUE, so callers
    // set their outputs beforehand. The handle is closed right after the action, which must not
    // keep it.
    if (key != nullptr)
    {
        action(key);
        RegCloseKey(key);
    }
    RegCloseKey(appKey);
    return TRUE;
}

HWND WindowOf(CWnd* wnd)
{
    HWND hwnd = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    return hwnd != nullptr && IsWindow(hwnd) ? hwnd : nullptr;
}
} // namespace

BOOL UtilRegSaveMainWindow(CWnd* wnd)
{
    HWND hwnd = WindowOf(wnd);
    if (hwnd == nullptr)
        return FALSE;
    return WithMainWindowKey(
        [hwnd](HKEY key)
        {
            // A minimised or maximised window keeps the last normal rectangle.
            if (IsIconic(hwnd))
                UtilRegWriteDWord(key, "State", 2);
            else if (IsZoomed(hwnd))
                UtilRegWriteDWord(key, "State", 3);
            else
            {
                RECT rect;
                GetWindowRect(hwnd, &rect);
                UtilRegWriteDWord(key, "State", 1);
                // Coordinates can be negative on a screen left of or above the primary one: -8 is
                // stored as 0xFFFFFFF8 and becomes -8 again in the reader's cast to int.
                UtilRegWriteDWord(key, "Left", static_cast<DWORD>(rect.left));
                UtilRegWriteDWord(key, "Top", static_cast<DWORD>(rect.top));
                UtilRegWriteDWord(key, "Width", static_cast<DWORD>(rect.right - rect.left));
                UtilRegWriteDWord(key, "Height", static_cast<DWORD>(rect.bottom - rect.top));
            }
        });
}

BOOL UtilRegReadMainWindow(CWnd* wnd, const RECT& defaultRect, int defaultState, RECT& rect, int& state)
{
    rect = defaultRect;
    state = defaultState;
    HWND hwnd = WindowOf(wnd);
    if (hwnd == nullptr)
        return FALSE;
    return UtilRegReadMainWindowOf(static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)), defaultRect,
                                   defaultState, rect, state);
}

BOOL UtilRegReadMainWindowOf(DWORD style, DWORD exStyle, const RECT& defaultRect, int defaultState,
                             RECT& rect, int& state)
{
    rect = defaultRect;
    state = defaultState;
    return WithMainWindowKey(
        [&](HKEY key)
        {
            auto read = [key](LPCSTR name, LONG defaultValue)
            { return static_cast<int>(UtilRegReadDWord(key, name, static_cast<DWORD>(defaultValue))); };
            // Each missing value takes its own default, so the rectangle may mix stored and
            // default numbers; it is then accepted or refused as a whole.
            const int height = read("Height", defaultRect.bottom - defaultRect.top);
            const int width = read("Width", defaultRect.right - defaultRect.left);
            const int top = read("Top", defaultRect.top);
            const int left = read("Left", defaultRect.left);
            // A rectangle from another screen layout, or edited by hand, would leave the window
            // where nobody can see it.
            if (UtilIsUsableWindowRect(style, exStyle, left, top, width, height))
                rect = RECT{left, top, left + width, top + height};
            // The state is taken even when the rectangle was refused.
            state = read("State", defaultState);
        });
}

BOOL UtilRegLoadMainWindow(CWnd* wnd, const RECT& defaultRect, int defaultState)
{
    RECT rect;
    int state = defaultState;
    // rect is filled before any return of this call, so it is usable below even on FALSE.
    const BOOL opened = UtilRegReadMainWindow(wnd, defaultRect, defaultState, rect, state);
    // Without its keys the window is still shown, where a first start would show it.
    if (HWND hwnd = WindowOf(wnd))
        UtilPlaceMainWindow(hwnd, rect, state);
    return opened;
}

LONG UtilSetAutoload(BOOL on)
{
    HKEY key = nullptr;
    LONG result = ERROR_SUCCESS;
    for (const char* runKey : kRunKeys)
    {
        // When neither key opens, the code of the last attempt is returned. Writing under
        // HKEY_LOCAL_MACHINE normally needs administrator rights.
        result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, runKey, 0, KEY_WRITE, &key);
        if (result == ERROR_SUCCESS)
            break;
    }
    if (result != ERROR_SUCCESS)
        return result;

    // From here on the key is open, so errors are kept in result and control still reaches
    // RegCloseKey.
    CWinApp* app = AfxGetApp();
    LPCSTR appName = app != nullptr ? app->m_pszAppName : nullptr;
    if (!HasName(appName))
        result = ERROR_INVALID_NAME;
    else if (on)
    {
        CString path;
        CPathParts().MakePath(path);
        // Quoted, so that a path with blanks cannot be taken as another program and its arguments.
        CString command = CString("\"") + path + "\"";
        result = UtilRegWriteString(key, appName, command) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    }
    else
    {
        LONG deleted = RegDeleteValueA(key, appName);
        // Removing a value that is not there counts as success.
        if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
            result = deleted;
    }
    LONG closed = RegCloseKey(key);
    // An earlier error takes precedence over the result of closing.
    return result != ERROR_SUCCESS ? result : closed;
}
