// Menus opened on the test display in both looks, saved as pictures for a person to look at.
#include <gtest/gtest.h>

#include <string.h>

#include "classlib/Wnd.h"
#include "resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDraw.h"
#include "util/UtilMenu.h"

namespace
{
// TrackPopupMenu sends WM_MEASUREITEM to its owner window, so this window passes it on to the menu
// object. What HandleMeasureItem refuses, or what comes while no menu is set, goes to CWnd.
class MenuHost : public CWnd
{
  public:
    CUtilMenu* menu = nullptr;

  protected:
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure)
    {
        if (!menu || !menu->HandleMeasureItem(measure))
            CWnd::OnMeasureItem(id, measure);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuHost, CWnd)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// What the timer does while the menu is open: highlight the first item, then capture and close.
struct OpenMenu
{
    HWND host = nullptr;
    int ticks = 0;
    TestPicture picture;
    BOOL captured = FALSE;
};
OpenMenu g_open;

// Other test programs open menus on the same display; this thread's is the one to capture.
HWND OwnMenuWindow()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL
        {
            // The buffer starts empty, so a failed class name query compares as no match.
            char name[16] = "";
            ::GetClassNameA(window, name, sizeof name);
            // "#32768" is the class name Windows gives to its popup menu windows.
            if (strcmp(name, "#32768") != 0 || !::IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            // FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs inside the menu's own message loop while TrackPopupMenu has not yet returned. A timer
// callback gets no pointer of the caller's, so its state is kept in g_open.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND window = OwnMenuWindow();
    if (!window)
    {
        // Gives up at the 101st tick without a menu window, about five seconds at 50 ms a tick.
        if (++g_open.ticks > 100)
            ::EndMenu();
        return;
    }
    if (g_open.ticks++ == 0)
    {
        ::PostMessageA(g_open.host, WM_KEYDOWN, VK_DOWN, 0);
        // Leaves the capture to a later tick, so that the menu loop can handle the posted key
        // first.
        return;
    }
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW has the window painted before RedrawWindow returns, so the picture shows the
    // current state.
    g_open.captured = g_open.picture.CaptureWindow(window);
    ::EndMenu();
}

// Opens the "Calendar" menu of the main window's menu bar, with icons, a checked and a greyed item.
TestPicture OpenAndCapture(BOOL modern)
{
    MenuHost host;
    EXPECT_TRUE(
        host.CreateEx(0, nullptr, "menu host", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CUtilMenu menu;
    EXPECT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    EXPECT_TRUE(menu.EnableOwnerDraw());
    menu.SetItemIcon(ID_CALENDAR_SELECT, IDR_MAINFRAME);
    menu.SetItemIcon(ID_CALENDAR_NEW, IDI_TRAY_OVUL);
    menu.SetItemIcon(ID_CALENDAR_DELETE, IDI_TRAY_MENS);
    menu.SetItemIcon(ID_CALENDAR_UPDATE, IDI_TRAY_PREMENS);
    menu.SetModern(modern);
    host.menu = &menu;
    HMENU calendar = ::GetSubMenu(menu.m_hMenu, 0);
    ::EnableMenuItem(calendar, ID_CALENDAR_DELETE, MF_BYCOMMAND | MF_GRAYED);
    ::CheckMenuItem(calendar, ID_CALENDAR_HIDE, MF_BYCOMMAND | MF_CHECKED);

    // Clears the ticks, the flag and the picture of the previous look before the timer can run.
    g_open = OpenMenu();
    g_open.host = host.m_hWnd;
    // Without a window the timer gets a new id from the system, which KillTimer needs later.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CaptureOpenMenu);
    ::TrackPopupMenu(calendar, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 100, 100, 0, host.m_hWnd,
                     nullptr);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_open.captured);
    // The menu is declared after the host and so is destructed before it. Closing the window here
    // means no message can reach host.menu once the menu is gone.
    host.DestroyWindow();
    return g_open.picture;
}

int CountColour(const TestPicture& picture, COLORREF color)
{
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            count += picture.At(x, y) == color;
    return count;
}
} // namespace

TEST(UtilMenuPicture, ClassicAndModernMenusOpenOwnerDrawnOnTheDisplay)
{
    const struct
    {
        BOOL modern;
        const char* file;
    } looks[] = {{FALSE, "menu-classic.bmp"}, {TRUE, "menu-modern.bmp"}};
    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.file);
        ScopedFakeVisualStyle style;
        const TestPicture picture = OpenAndCapture(look.modern);
        ASSERT_GT(picture.Width(), 100);
        // Seven commands, two popups and four separators.
        EXPECT_GE(picture.Height(), 9 * CUtilMenu::kItemHeight + 4 * CUtilMenu::kSeparatorHeight);
        EXPECT_TRUE(picture.SaveBesideTheTests(look.file));

        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        const COLORREF separator =
            look.modern ? highlight
                        : UtilColorDarken(UtilColorLighten(GetSysColor(COLOR_BTNFACE), 0.16), 0.18);
        const COLORREF selectedFrame = look.modern ? UtilColorDarken(highlight, 0.4) : highlight;
        const int lineLength = picture.Width() - CUtilMenu::kLabelStart - 8;
        // Four separators give at least four lines from the label start, with 8 pixels left off.
        // More is allowed because the modern look uses the highlight colour elsewhere too.
        EXPECT_GE(CountColour(picture, separator), 4 * lineLength) << "separator lines";
        // Two lines stand for the top and bottom of the frame; in the classic look the highlight
        // colour is the one counted.
        EXPECT_GE(CountColour(picture, selectedFrame), 2 * lineLength) << "the highlighted first item";
    }
}
