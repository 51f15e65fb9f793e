#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/Menu.h"
#include "tests/util/UtilTestWindows.h"
#include "util/UtilAnimate.h"
#include "util/UtilWindow.h"

namespace
{
typedef BOOL (*ClassTest)(CWnd*);

void InitControls()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(NULL))
        return "<cannot open>";
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data)
    {
        const char* p = static_cast<const char*>(GlobalLock(data));
        if (p)
            text = p;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

std::vector<std::string> ToVector(const CStringArray& names)
{
    std::vector<std::string> list;
    for (int i = 0; i < names.GetSize(); i++)
        list.push_back(static_cast<LPCSTR>(names[i]));
    return list;
}

struct FontFamilies
{
    std::set<std::string> trueType; // horizontal, not Macintosh-only
    std::set<std::string> vertical;
    std::set<std::string> other;
};

int CALLBACK SortFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM param)
{
    FontFamilies* families = reinterpret_cast<FontFamilies*>(param);
    if (font->lfFaceName[0] == '@')
        families->vertical.insert(font->lfFaceName);
    else if ((type & TRUETYPE_FONTTYPE) && font->lfCharSet != MAC_CHARSET)
        families->trueType.insert(font->lfFaceName);
    else
        families->other.insert(font->lfFaceName);
    return 1;
}

// Records the menu commands and the focus that reach windows of this class.
std::vector<WPARAM> g_commands;
std::vector<HWND> g_focused;

LRESULT CALLBACK RecordingFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && lParam == 0)
        g_commands.push_back(wParam);
    if (msg == WM_SETFOCUS)
        g_focused.push_back(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LPCSTR RecordingFrameClass()
{
    static ATOM atom = 0;
    if (!atom)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingFrameProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "UtilTestRecordingFrame";
        atom = RegisterClassA(&wc);
    }
    return "UtilTestRecordingFrame";
}

// What a pop-up menu did while it was tracked: a thread timer looks for it,
// notes where it is and picks its first item.
struct MenuWatch
{
    bool seen = false;
    RECT rect = {};
};
MenuWatch g_menuWatch;

void CALLBACK WatchForMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menu = FindWindowA("#32768", NULL);
    if (!menu || !IsWindowVisible(menu))
        return;
    g_menuWatch.seen = true;
    GetWindowRect(menu, &g_menuWatch.rect);
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

MenuWatch TrackWatched(int x, int y, CWnd* wnd, CMenu* menu, BOOL firstSubmenu)
{
    g_menuWatch = MenuWatch();
    g_commands.clear();
    g_focused.clear();
    UINT_PTR timer = SetTimer(NULL, 0, 50, WatchForMenu);
    UtilTrackContextMenu(x, y, wnd, menu, firstSubmenu);
    KillTimer(NULL, timer);
    // Let the posted command arrive.
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    return g_menuWatch;
}
} // namespace

TEST(UtilClassTests, RecogniseRealControls)
{
    InitControls();
    TestWindow<CWnd> frame("STATIC", WS_POPUP);
    struct Case
    {
        LPCSTR className;
        DWORD style;
        ClassTest expected;
    } cases[] = {
        {"BUTTON", BS_PUSHBUTTON, UtilIsButton},
        {"BUTTON", BS_AUTOCHECKBOX, UtilIsButton},
        {"BUTTON", BS_AUTORADIOBUTTON, UtilIsButton},
        {"STATIC", SS_LEFT, UtilIsStatic},
        {WC_LISTVIEWA, LVS_REPORT, UtilIsListView},
        {"COMBOBOX", CBS_DROPDOWNLIST, UtilIsComboBox},
        {"LISTBOX", 0, UtilIsListBox},
        {WC_TABCONTROLA, 0, UtilIsTabControl},
        {UPDOWN_CLASSA, 0, UtilIsUpDown},
        {"EDIT", 0, NULL},
    };
    const ClassTest tests[] = {UtilIsButton,  UtilIsStatic,     UtilIsListView, UtilIsComboBox,
                               UtilIsListBox, UtilIsTabControl, UtilIsUpDown};
    for (const Case& c : cases)
    {
        TestWindow<CWnd> control(c.className, WS_CHILD | c.style, frame.Hwnd());
        ASSERT_NE(nullptr, control.Hwnd()) << c.className;
        for (ClassTest test : tests)
            EXPECT_EQ(test == c.expected, !!test(control.Object())) << c.className << " " << c.style;
    }

    CWnd empty;
    for (ClassTest test : tests)
    {
        EXPECT_FALSE(test(NULL));
        EXPECT_FALSE(test(&empty));
    }
}

TEST(UtilClassTests, IgnoreCase)
{
    // A class of this program's own, registered in another case than the system's list box.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "lIsTbOx";
    ASSERT_NE(0, RegisterClassA(&wc));
    {
        TestWindow<CWnd> odd("lIsTbOx", WS_POPUP);
        EXPECT_TRUE(UtilIsListBox(odd.Object()));
        EXPECT_FALSE(UtilIsComboBox(odd.Object()));
    }
    UnregisterClassA("lIsTbOx", GetModuleHandleA(NULL));
}

TEST(UtilComboFindData, FindsTheFirstItemWithTheValue)
{
    TestWindow<CWnd> frame("STATIC", WS_POPUP);
    TestWindow<CComboBox> combo("COMBOBOX", WS_CHILD | CBS_DROPDOWNLIST, frame.Hwnd());
    const DWORD data[] = {7, 0xFFFFFFFF, 42, 7, 0};
    for (int i = 0; i < 5; i++)
    {
        int index = combo.Object()->AddString("item");
        combo.Object()->SetItemData(index, data[i]);
    }
    struct Case
    {
        DWORD value;
        int index;
    } cases[] = {{7, 0}, {0xFFFFFFFF, 1}, {42, 2}, {0, 4}, {8, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, UtilComboFindData(combo.Object(), c.value)) << c.value;

    TestWindow<CComboBox> emptyCombo("COMBOBOX", WS_CHILD | CBS_DROPDOWNLIST, frame.Hwnd());
    EXPECT_EQ(-1, UtilComboFindData(emptyCombo.Object(), 0));
}

TEST(UtilComboFindData, RefusesWhatIsNoComboBox)
{
    TestWindow<CWnd> frame("STATIC", WS_POPUP);
    TestWindow<CListBox> list("LISTBOX", WS_CHILD, frame.Hwnd());
    list.Object()->SetItemData(list.Object()->AddString("item"), 7);
    // A plain window object over a real combo box is no combo box object either.
    TestWindow<CWnd> plain("COMBOBOX", WS_CHILD | CBS_DROPDOWNLIST, frame.Hwnd());
    SendMessageA(plain.Hwnd(), CB_SETITEMDATA, SendMessageA(plain.Hwnd(), CB_ADDSTRING, 0, (LPARAM) "x"), 7);
    CComboBox detached;

    EXPECT_EQ(-1, UtilComboFindData(list.Object(), 7));
    EXPECT_EQ(-1, UtilComboFindData(plain.Object(), 7));
    EXPECT_EQ(-1, UtilComboFindData(&detached, 7));
    EXPECT_EQ(-1, UtilComboFindData(NULL, 7));
}

TEST(UtilEnableWindow, ReportsWhetherTheStateChanged)
{
    struct Case
    {
        BOOL enabledBefore;
        BOOL enable;
        BOOL changed;
    } cases[] = {{TRUE, TRUE, FALSE}, {TRUE, FALSE, TRUE}, {FALSE, FALSE, FALSE}, {FALSE, TRUE, TRUE}};
    TestWindow<CWnd> frame("STATIC", WS_POPUP);
    for (const Case& c : cases)
    {
        TestWindow<CWnd> button("BUTTON", WS_CHILD, frame.Hwnd());
        EnableWindow(button.Hwnd(), c.enabledBefore);
        EXPECT_EQ(c.changed, UtilEnableWindow(button.Object(), c.enable));
        EXPECT_EQ(!!c.enable, !!IsWindowEnabled(button.Hwnd()));
    }
    CWnd empty;
    EXPECT_FALSE(UtilEnableWindow(NULL, TRUE));
    EXPECT_FALSE(UtilEnableWindow(&empty, TRUE));
}

TEST(UtilTextMeasure, GrowsWithTextAndFont)
{
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    strcpy(lf.lfFaceName, "Tahoma");
    CFont small;
    ASSERT_TRUE(small.CreateFontIndirect(&lf));
    lf.lfHeight = -24;
    CFont large;
    ASSERT_TRUE(large.CreateFontIndirect(&lf));

    EXPECT_GT(UtilTextWidth(&small, "W"), 0);
    EXPECT_GT(UtilTextWidth(&small, "WW"), UtilTextWidth(&small, "W"));
    EXPECT_GT(UtilTextWidth(&large, "W"), UtilTextWidth(&small, "W"));
    EXPECT_EQ(0, UtilTextWidth(&small, ""));
    EXPECT_GE(UtilTextHeight(&small, "W"), 12);
    EXPECT_GT(UtilTextHeight(&large, "W"), UtilTextHeight(&small, "W"));

    // Measuring leaves the screen's font as it was.
    HDC screen = GetDC(NULL);
    HGDIOBJ before = GetCurrentObject(screen, OBJ_FONT);
    UtilTextWidth(&large, "W");
    EXPECT_EQ(before, GetCurrentObject(screen, OBJ_FONT));
    ReleaseDC(NULL, screen);
}

TEST(UtilGuiFont, CopiesTheDefaultGuiFontWithItsOwnOrAGivenWeight)
{
    LOGFONTA gui = {};
    ASSERT_TRUE(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui));
    CFont font;
    for (LONG weight : {0L, 700L, 0L})
    {
        // Making it again replaces the font the object held.
        ASSERT_TRUE(UtilCreateGuiFont(font, weight));
        ASSERT_NE(GetStockObject(DEFAULT_GUI_FONT), font.m_hObject);
        LOGFONTA copy = {};
        ASSERT_TRUE(font.GetLogFont(&copy));
        EXPECT_STREQ(gui.lfFaceName, copy.lfFaceName);
        EXPECT_EQ(gui.lfHeight, copy.lfHeight);
        EXPECT_EQ(weight != 0 ? weight : gui.lfWeight, copy.lfWeight);
    }
}

TEST(UtilClipboard, RoundTrip)
{
    const char* texts[] = {"Copied", "", "two\r\nlines"};
    for (const char* text : texts)
    {
        EXPECT_TRUE(UtilSetClipboardText(text));
        EXPECT_EQ(text, ClipboardText());
    }
    EXPECT_FALSE(UtilSetClipboardText(NULL));
    EXPECT_EQ("two\r\nlines", ClipboardText());
}

namespace
{
// A clipboard that refuses to open or to take the data, and the blocks freed meanwhile.
struct ClipboardLog
{
    BOOL opens = TRUE;
    BOOL takes = FALSE;
    int closes = 0;
    std::vector<HANDLE> offered;
    std::vector<HGLOBAL> freed;
} g_clipboardLog;

// x86-64 has one calling convention: plain lambdas serve as the system functions.
const UtilClipboardApi kRefusingClipboard = {
    [](HWND) -> BOOL { return g_clipboardLog.opens; },
    []() -> BOOL { return TRUE; },
    [](UINT, HANDLE data) -> HANDLE
    {
        g_clipboardLog.offered.push_back(data);
        return g_clipboardLog.takes ? data : NULL;
    },
    []() -> BOOL
    {
        ++g_clipboardLog.closes;
        return TRUE;
    },
    [](HGLOBAL block) -> HGLOBAL
    {
        g_clipboardLog.freed.push_back(block);
        return GlobalFree(block);
    },
};
} // namespace

// The memory block belongs to the clipboard only once it took it: otherwise it is freed here.
TEST(UtilClipboard, AFailedHandOverFreesTheBlock)
{
    UtilOverrideClipboard(&kRefusingClipboard);
    g_clipboardLog = ClipboardLog();
    EXPECT_FALSE(UtilSetClipboardText("refused"));
    ASSERT_EQ(1u, g_clipboardLog.offered.size());
    EXPECT_EQ(std::vector<HGLOBAL>{g_clipboardLog.offered[0]}, g_clipboardLog.freed);
    EXPECT_EQ(1, g_clipboardLog.closes);

    g_clipboardLog = ClipboardLog();
    g_clipboardLog.opens = FALSE;
    EXPECT_FALSE(UtilSetClipboardText("not opened"));
    EXPECT_TRUE(g_clipboardLog.offered.empty());
    EXPECT_EQ(1u, g_clipboardLog.freed.size());
    EXPECT_EQ(0, g_clipboardLog.closes);

    g_clipboardLog = ClipboardLog();
    g_clipboardLog.takes = TRUE;
    EXPECT_TRUE(UtilSetClipboardText("taken"));
    EXPECT_EQ(1u, g_clipboardLog.offered.size());
    EXPECT_TRUE(g_clipboardLog.freed.empty());
    UtilOverrideClipboard(NULL);
    if (!g_clipboardLog.offered.empty())
        GlobalFree(g_clipboardLog.offered[0]);
}

TEST(UtilClipboard, BusyClipboardIsLeftAlone)
{
    ASSERT_TRUE(UtilSetClipboardText("before"));
    HANDLE opened = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    // Another program's window holds the clipboard open.
    std::thread holder(
        [&]
        {
            HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
            OpenClipboard(other);
            SetEvent(opened);
            WaitForSingleObject(release, 5000);
            CloseClipboard();
            DestroyWindow(other);
        });
    WaitForSingleObject(opened, 5000);
    EXPECT_FALSE(UtilSetClipboardText("after"));
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ("before", ClipboardText());
}

TEST(UtilEnumFonts, ListsEachTrueTypeFamilyOnce)
{
    TestWindow<CWnd> frame("STATIC", WS_POPUP);
    CStringArray faces;
    faces.Add("stale");
    UtilEnumFonts(frame.Object(), faces);
    std::vector<std::string> list = ToVector(faces);
    ASSERT_FALSE(list.empty());

    // What the system offers, judged by the font type it reports to the callback.
    FontFamilies families;
    HDC dc = GetDC(frame.Hwnd());
    EnumFontFamiliesA(dc, NULL, reinterpret_cast<FONTENUMPROCA>(SortFamily),
                      reinterpret_cast<LPARAM>(&families));
    ReleaseDC(frame.Hwnd(), dc);
    ASSERT_FALSE(families.vertical.empty()) << "no vertical face to leave out here";

    std::set<std::string> listed(list.begin(), list.end());
    EXPECT_EQ(listed.size(), list.size()) << "a family is listed twice";
    EXPECT_EQ(families.trueType, listed);
    for (const std::string& face : families.vertical)
        EXPECT_EQ(0u, listed.count(face)) << face;
    for (const std::string& face : families.other)
        EXPECT_EQ(0u, listed.count(face)) << face;

    CWnd empty;
    UtilEnumFonts(&empty, faces);
    EXPECT_EQ(0, faces.GetSize());
}

TEST(UtilTrackContextMenu, PlacesTheMenuAndSendsCommandsToTheParent)
{
    TestWindow<CWnd> frame(RecordingFrameClass(), WS_POPUP | WS_VISIBLE, NULL, 100, 100, 400, 300);
    // The list of a dialog, recording its focus.
    TestWindow<CWnd> list(RecordingFrameClass(), WS_CHILD | WS_VISIBLE, frame.Hwnd(), 20, 30, 200, 150);
    RECT listRect;
    GetWindowRect(list.Hwnd(), &listRect);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 32809, "Copy");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Context");

    struct Case
    {
        const char* name;
        int x, y;
        bool shown;
        LONG left, top;
    } cases[] = {
        {"keyboard", -1, -1, true, listRect.left + 5, listRect.top + 5},
        {"inside", listRect.left + 40, listRect.top + 50, true, listRect.left + 40, listRect.top + 50},
        {"outside", listRect.right + 30, listRect.top + 10, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SetFocus(frame.Hwnd());
        MenuWatch watch = TrackWatched(c.x, c.y, list.Object(), &menu, TRUE);
        EXPECT_EQ(c.shown, watch.seen) << c.name;
        if (!c.shown)
        {
            EXPECT_TRUE(g_commands.empty());
            continue;
        }
        EXPECT_EQ(c.left, watch.rect.left) << c.name;
        EXPECT_EQ(c.top, watch.rect.top) << c.name;
        EXPECT_NE(g_focused.end(), std::find(g_focused.begin(), g_focused.end(), list.Hwnd())) << c.name;
        EXPECT_EQ(std::vector<WPARAM>{32809}, g_commands) << c.name;
    }
}

TEST(UtilTrackContextMenu, HiddenWindowTakesAnyPoint)
{
    TestWindow<CWnd> tray(RecordingFrameClass(), WS_POPUP);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32800, "Open");

    MenuWatch watch = TrackWatched(600, 500, tray.Object(), &menu, FALSE);
    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(600, watch.rect.left);
    EXPECT_EQ(500, watch.rect.top);
    EXPECT_EQ(std::vector<WPARAM>{32800}, g_commands);

    // A menu without a first popup, asked for it, shows nothing.
    watch = TrackWatched(600, 500, tray.Object(), &menu, TRUE);
    EXPECT_FALSE(watch.seen);
    watch = TrackWatched(600, 500, NULL, &menu, FALSE);
    EXPECT_FALSE(watch.seen);
    watch = TrackWatched(600, 500, tray.Object(), NULL, FALSE);
    EXPECT_FALSE(watch.seen);
}

TEST(UtilWindowsVersion, IsWindows2000OrLater)
{
    EXPECT_TRUE(UtilIsWindows2000OrLater());
}
