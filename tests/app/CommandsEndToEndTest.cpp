// The real Lunavell.exe driven with the real keyboard and mouse: accelerators, toolbar buttons with
// their drop-down menu, and the tray icon's clicks as the shell passes them on.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPicture.h"
#include "util/UtilTrayIcon.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
const int kToolBarId = 0xE800, kStatusBarId = 0xE801;

// A move of the real mouse, which the window under it is told of.
void MoveTo(POINT screen)
{
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    move.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    ASSERT_EQ(::SendInput(1, &move, sizeof(INPUT)), 1u);
}

// Out of the way of every window: no button or day lights up under it.
void ParkCursor()
{
    MoveTheMouseAway();
}

class CommandsEndToEnd : public LunavellRunTest
{
  protected:
    void StartAndFindTheWindows()
    {
        ParkCursor();
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
        m_toolBar = ::GetDlgItem(m_main, kToolBarId);
        m_status = ::GetDlgItem(m_main, kStatusBarId);
        m_month = FindChild(m_main, IDC_MONTH_GRID, nullptr);
        HWND navigator = FindChild(m_main, IDC_NAV_VIEWS, nullptr);
        ASSERT_NE(m_toolBar, nullptr);
        ASSERT_NE(m_status, nullptr);
        ASSERT_NE(m_month, nullptr);
        ASSERT_NE(navigator, nullptr);
        m_views = ::GetDlgItem(navigator, IDC_NAV_VIEWS);
    }

    // Made when first shown.
    HWND HalfYearPage() const { return FindChild(m_main, 0, "Half a Year"); }

    // The page is the one shown and its row of the navigation list is selected.
    bool Shows(HWND page, int row) const
    {
        HWND other = page == m_month ? HalfYearPage() : m_month;
        return ::IsWindowVisible(page) && !::IsWindowVisible(other) &&
               ::SendMessageA(m_views, LB_GETCURSEL, 0, 0) == row;
    }

    bool MakeForeground() const
    {
        ::SetForegroundWindow(m_main);
        return WaitFor([&] { return ::GetForegroundWindow() == m_main; });
    }

    // The button's rectangle on the screen, asked for through memory of the toolbar's process.
    CRect ButtonRect(UINT command) const
    {
        CRect r;
        const LRESULT index = ::SendMessageA(m_toolBar, TB_COMMANDTOINDEX, command, 0);
        RemoteMemory memory(m_toolBar, sizeof(RECT));
        if (index < 0 || memory.Address() == nullptr ||
            !::SendMessageA(m_toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(memory.Address())) ||
            !memory.Read(0, &r, sizeof(RECT)))
            return CRect();
        ::MapWindowPoints(m_toolBar, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // The menu that a click on the toolbar button with the real mouse drops, drawn; NULL when none.
    HWND ClickForMenu(UINT command) const
    {
        const CRect button = ButtonRect(command);
        EXPECT_FALSE(button.IsRectEmpty()) << command;
        return OpenMenuWith([&] { ClickAt(button.CenterPoint()); }, m_toolBar, m_process.dwProcessId,
                            "a click on the toolbar button");
    }

    bool ButtonPressed(UINT command) const
    {
        return (::SendMessageA(m_toolBar, TB_GETSTATE, command, 0) & TBSTATE_PRESSED) != 0;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
    HWND m_toolBar = nullptr;
    HWND m_status = nullptr;
    HWND m_month = nullptr;
    HWND m_views = nullptr;
};
} // namespace

TEST_F(CommandsEndToEnd, ShiftHAndShiftMSwitchToHalfAYearAndBackAndCtrlKDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartAndFindTheWindows());
    ASSERT_TRUE(MakeForeground());
    ASSERT_TRUE(Shows(m_month, 0));

    EXPECT_TRUE(PressKeysUntil({VK_SHIFT, 'H'}, [&] { return Shows(HalfYearPage(), 1); }, "the Half a Year page"));
    EXPECT_TRUE(PressKeysUntil({VK_SHIFT, 'M'}, [&] { return Shows(m_month, 0); }, "the Month page"));

    // Ctrl+K has no command behind it. Shift+L after it moves the grid aside for the legend, so once the
    // grid has moved the program has taken Ctrl+K as well.
    const std::vector<HWND> shownBefore = ShownWindowsOf(m_process);
    HWND grid = ::GetDlgItem(m_month, IDC_MONTH_GRID);
    const CRect gridBefore = ScreenRect(grid);
    PressKeys({VK_CONTROL, 'K'});
    PressKeys({VK_SHIFT, 'L'});
    ASSERT_TRUE(WaitFor([&] { return ScreenRect(grid) != gridBefore; }));
    EXPECT_TRUE(Shows(m_month, 0));
    EXPECT_EQ(ShownWindowsOf(m_process), shownBefore);
}

// The keys that the labels of the two Chart items name: Shift+S shows the Chart page, Ctrl+E prints the
// chart, from whichever page is shown.
TEST_F(CommandsEndToEnd, ShiftSShowsTheChartAndCtrlEPrintsIt)
{
    CString pdfFolder;
    const CString whyNot = WhyNoPdfPrinter(pdfFolder);
    if (!whyNot.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(whyNot);
    // Other programs print charts into the same folder: this one averages an unusual number of cycles.
    SetAppDword("CritDiagCycles", 17);
    ASSERT_NO_FATAL_FAILURE(StartAndFindTheWindows());
    ASSERT_TRUE(MakeForeground());
    ASSERT_TRUE(Shows(m_month, 0));

    HWND chart = nullptr;
    auto chartShown = [&]
    {
        chart = ::GetParent(FindChild(m_main, IDC_CHART_PRINT, nullptr));
        return chart != nullptr && ::IsWindowVisible(chart) && !::IsWindowVisible(m_month) &&
               ::SendMessageA(m_views, LB_GETCURSEL, 0, 0) == 3;
    };
    EXPECT_TRUE(PressKeysUntil({VK_SHIFT, 'S'}, chartShown, "the Chart page"));
    Shoot(m_main, "chart-by-shift-s.bmp");

    ASSERT_TRUE(PressKeysUntil({VK_SHIFT, 'M'}, [&] { return Shows(m_month, 0); }, "the Month page"));
    const PrinterTurn turn;
    PressKeys({VK_CONTROL, 'E'});
    const CString text = WaitForPrintedText(pdfFolder, turn.since, "Average values for last 17 Cycles");
    ASSERT_FALSE(text.IsEmpty()) << "no printed chart in " << static_cast<LPCSTR>(pdfFolder);
    EXPECT_NE(text.Find("Recommended luteal phase length"), -1) << static_cast<LPCSTR>(text);
    EXPECT_TRUE(chartShown()) << "the chart is printed from its page";
    EXPECT_TRUE(DialogsOf(m_process).empty());
}

TEST_F(CommandsEndToEnd, TheSaveButtonDropsItsMenuBelowItselfAndEditDateOpensTheDailyForm)
{
    ASSERT_NO_FATAL_FAILURE(StartAndFindTheWindows());
    ASSERT_TRUE(MakeForeground());

    // Where the button stands as the user sees it before the click.
    const CRect save = ButtonRect(ID_TOOLBAR_SAVE);
    HWND menu = ClickForMenu(ID_TOOLBAR_SAVE);
    ASSERT_NE(menu, nullptr);
    const CRect dropped = ScreenRect(menu);
    EXPECT_EQ(dropped.top, save.bottom + 1);
    EXPECT_EQ(dropped.left, save.left - 3);
    EXPECT_TRUE(ButtonPressed(ID_TOOLBAR_SAVE));

    // The keyboard walks the items and the status bar names each: the three Save As commands, and then
    // the first again.
    for (const char* table : {"All Days", "Dates", "Cycles", "All Days"})
    {
        ASSERT_TRUE(MoveInMenu(menu, VK_DOWN));
        const CString prompt =
            CString("Save data from the \"") + table + "\" table to an HTML, XML or Text file";
        EXPECT_TRUE(WaitFor([&] { return WindowText(m_status) == prompt; }))
            << prompt << "\nshown instead: " << static_cast<LPCSTR>(WindowText(m_status));
    }
    ASSERT_TRUE(PressKeyToCloseMenu(menu));
    EXPECT_TRUE(WaitFor([&] { return !ButtonPressed(ID_TOOLBAR_SAVE); }));
    EXPECT_TRUE(DialogsOf(m_process).empty());

    const CRect editDate = ButtonRect(ID_EDIT_DATE);
    ASSERT_FALSE(editDate.IsRectEmpty());
    HWND form = nullptr;
    ASSERT_TRUE(ClickAtUntil(
        editDate.CenterPoint(),
        [&]
        {
            const std::vector<HWND> dialogs = DialogsOf(m_process);
            form = dialogs.size() == 1 && ::IsWindowVisible(dialogs.front()) ? dialogs.front() : nullptr;
            return form != nullptr;
        },
        "the daily form"));
    ParkCursor();
    ::PostMessageA(form, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(form); }));
}

TEST_F(CommandsEndToEnd, TheSaveButtonsTipGivesWayToItsMenu)
{
    ASSERT_NO_FATAL_FAILURE(StartAndFindTheWindows());
    ASSERT_TRUE(MakeForeground());
    auto shownTip = [&]() -> HWND
    {
        for (HWND window : ShownWindowsOf(m_process))
        {
            char name[32] = "";
            ::GetClassNameA(window, name, sizeof name);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
                return window;
        }
        return nullptr;
    };

    // The mouse comes onto the button and clicks it before its tip shows.
    const CRect save = ButtonRect(ID_TOOLBAR_SAVE);
    ASSERT_FALSE(save.IsRectEmpty());
    ::SetCursorPos(save.CenterPoint().x - 3, save.CenterPoint().y - 3);
    MoveTo(save.CenterPoint());
    HWND menu = ClickForMenu(ID_TOOLBAR_SAVE);
    ASSERT_NE(menu, nullptr);

    // No tip stands over the menu while it is open.
    const bool covered = WaitFor(
        [&]
        {
            HWND tip = shownTip();
            CRect both;
            return tip != nullptr && both.IntersectRect(ScreenRect(tip), ScreenRect(menu));
        },
        1500);
    EXPECT_FALSE(covered) << "the tip covers the menu";
    EXPECT_TRUE(PressKeyToCloseMenu(menu));
    ParkCursor();
}

TEST_F(CommandsEndToEnd, TheTrayIconOpensItsMenuOnlyForTheHiddenWindowAndBringsBackTheMonth)
{
    ASSERT_NO_FATAL_FAILURE(StartAndFindTheWindows());

    // Sent rather than posted: the answer comes once the window has handled the click.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(
        ::SendMessageTimeoutA(m_main, WM_APP_TRAYNOTIFY, 0, WM_RBUTTONDOWN, SMTO_BLOCK, 5000, &answer));
    EXPECT_EQ(ShownMenuOf(m_process), nullptr);

    ::PostMessageA(m_main, WM_COMMAND, ID_SWITCH_HALFYEAR, 0);
    ASSERT_TRUE(WaitFor([&] { return Shows(HalfYearPage(), 1); }));
    ::PostMessageA(m_main, WM_COMMAND, ID_CALENDAR_HIDE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(m_main); }));
    // A click on the tray comes after the hidden window has given up the foreground: a menu opened
    // while that still goes on would be closed by it.
    WaitFor([&] { return ::GetForegroundWindow() != m_main; }, 1000);
    ::SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);

    HWND menu = OpenMenuWith([&] { ::PostMessageA(m_main, WM_APP_TRAYNOTIFY, 0, WM_RBUTTONDOWN); }, m_main,
                             m_process.dwProcessId, "a right-click on the tray icon");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PressKeyToCloseMenu(menu));
    EXPECT_FALSE(::IsWindowVisible(m_main));

    ::PostMessageA(m_main, WM_APP_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(m_main) && Shows(m_month, 0); }));
    EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_main; }));

    // The whole window once it is back: caption, menu bar, toolbar, navigation pane, Month page, status bar.
    EXPECT_TRUE(WaitFor([&] { return WindowText(m_status) == "For help - press F1"; }));
    ::RedrawWindow(m_main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
    TestPicture window;
    ASSERT_TRUE(window.CaptureWholeWindow(m_main));
    EXPECT_TRUE(window.SaveBesideTheTests("main-window-commands.bmp"));
}
