// The real Lunavell.exe with a calendar of known cycles around the real today, looked at from outside:
// the Month page of this month in the theme's colours, the countdowns, and the navigation pane.
#include "app/AppAccess.h"
#include "data/CalendarTheme.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

#include <gtest/gtest.h>

namespace
{
const char kCalendar[] = "Known Cycles";
const int kGridId = 1110;
const int kNavigatorList = 1023;

class MainWindowTest : public LunavellRunTest
{
};
} // namespace

TEST_F(MainWindowTest, ShowsThisMonthInTheThemeColoursWithCountdownsAndSwitchesPages)
{
    // Cycles of 28 days from the 3rd of this month and the one before it: the 3rd (or the 4th, when
    // that is today) is a day of menstruation, the 17th (or 16th) a day of the fertile window.
    const COleDateTime today = UtilGetToday();
    const COleDateTime start(today.GetYear(), today.GetMonth(), 3, 0, 0, 0);
    UseCalendar(kCalendar, TwoCyclesUpToThisMonthsThird());

    // No day lights up under a cursor left over the grid by other tests.
    MoveTheMouseAway();
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND month = FindChild(main, kGridId, nullptr);
    ASSERT_NE(month, nullptr);
    ASSERT_TRUE(::IsWindowVisible(month));
    HWND grid = ::GetDlgItem(month, kGridId);
    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // This month is shown: Today has nothing to do.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(month, 1025)));

    // The countdowns: the cycle of 28 days that holds today begins a multiple of 28 days from the 3rd,
    // its ovulation 14 days after its start.
    const int fromStart = static_cast<int>((today - start).GetTotalDays() + (today < start ? -0.5 : 0.5));
    const int cycleStart = fromStart >= 0 ? fromStart / 28 * 28 : -28;
    const int toMenstruation = cycleStart + 28 - fromStart;
    const int toOvulation =
        fromStart < cycleStart + 14 ? cycleStart + 14 - fromStart : cycleStart + 42 - fromStart;
    CString menstruation, ovulation;
    menstruation.Format("Before next menstruation: %d day(s)", toMenstruation);
    ovulation.Format("Before next ovulation: %d day(s)", toOvulation);
    EXPECT_EQ(ItemText(month, 1050), menstruation);
    EXPECT_EQ(ItemText(month, 1054), ovulation);

    // A menstruation day and the ovulation day in the theme's colours, as the screen shows them.
    const BOOL todayIsFirst = today.GetDay() == 3;
    const COleDateTime mensDay = AddDays(start, todayIsFirst ? 1 : 0);
    const COleDateTime ovulDay = AddDays(start, today.GetDay() == 17 ? 13 : 14);
    const double mensFraction = todayIsFirst ? 0.01 + 0.6 / 4 : 0.01;
    const double ovulFraction = today.GetDay() == 17 ? 0.2 : 0.0;
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureFromScreen(grid));
    const CCalendarTheme* theme = GetThemeStore(); // the built-in default theme, as the program's
    EXPECT_EQ(DayBoxPixel(picture, DayCell(grid, today, mensDay)),
              UtilColorLighten(static_cast<COLORREF>(theme->GetInt(CritBack)), mensFraction));
    EXPECT_EQ(DayBoxPixel(picture, DayCell(grid, today, ovulDay)),
              UtilColorLighten(static_cast<COLORREF>(theme->GetInt(OvulBack)), ovulFraction));

    TestPicture window;
    ASSERT_TRUE(window.CaptureFromScreen(main));
    EXPECT_TRUE(window.SaveBesideTheTests("main-window.bmp"));

    // A click on the second row of the navigation list shows the Half a Year page.
    HWND list = FindChild(main, kNavigatorList, nullptr);
    ASSERT_NE(list, nullptr);
    list = ::GetDlgItem(list, kNavigatorList);
    const int row0 = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    const int row1Height = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 1, 0));
    const LPARAM row1 = MAKELPARAM(10, row0 + row1Height / 2);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, row1);
    ::SendMessageA(list, WM_LBUTTONUP, 0, row1);
    EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    HWND halfYear = FindChild(main, 0, "Half a Year");
    ASSERT_NE(halfYear, nullptr);
    EXPECT_TRUE(::IsWindowVisible(halfYear));
    EXPECT_FALSE(::IsWindowVisible(month));
}

namespace
{
const UINT kShowToolBar = 32886, kShowStatusBar = 32887;
const int kToolBarId = 0xE800, kStatusBarId = 0xE801;

CRect ClientOnScreen(HWND hwnd)
{
    CRect r;
    ::GetClientRect(hwnd, &r);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
} // namespace

TEST_F(MainWindowTest, TheToolBarAndTheStatusBarFrameThePagesAndTheViewMenuTogglesThem)
{
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND toolBar = ::GetDlgItem(main, kToolBarId);
    HWND status = ::GetDlgItem(main, kStatusBarId);
    HWND month = FindChild(main, kGridId, nullptr);
    ASSERT_NE(toolBar, nullptr);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(::IsWindowVisible(toolBar));
    EXPECT_TRUE(::IsWindowVisible(status));
    EXPECT_EQ(::SendMessageA(toolBar, TB_BUTTONCOUNT, 0, 0), 30);
    EXPECT_TRUE(WaitFor([&] { return WindowText(status) == "For help - press F1"; }));

    auto pageBetweenTheBars = [&]
    {
        const CRect client = ClientOnScreen(main), page = ScreenRect(month);
        const int top = ::IsWindowVisible(toolBar) ? ScreenRect(toolBar).bottom : client.top;
        const int bottom = ::IsWindowVisible(status) ? ScreenRect(status).top : client.bottom;
        return page.top == top && page.bottom == bottom;
    };
    EXPECT_TRUE(pageBetweenTheBars());
    const CRect withBars = ScreenRect(month);

    ::PostMessageA(main, WM_COMMAND, kShowToolBar, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(toolBar); }));
    EXPECT_TRUE(WaitFor(pageBetweenTheBars));
    EXPECT_LT(ScreenRect(month).top, withBars.top);

    ::PostMessageA(main, WM_COMMAND, kShowStatusBar, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(status); }));
    EXPECT_TRUE(WaitFor(pageBetweenTheBars));
    EXPECT_GT(ScreenRect(month).bottom, withBars.bottom);

    ::PostMessageA(main, WM_COMMAND, kShowToolBar, 0);
    ::PostMessageA(main, WM_COMMAND, kShowStatusBar, 0);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(toolBar) && ::IsWindowVisible(status); }));
    EXPECT_TRUE(WaitFor([&] { return pageBetweenTheBars() && ScreenRect(month) == withBars; }));

    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The whole window as the screen shows it: caption, menu bar, toolbar, pages and status bar.
    TestPicture window;
    ASSERT_TRUE(window.CaptureWholeWindow(main));
    EXPECT_TRUE(window.SaveBesideTheTests("main-window-with-bars.bmp"));
}

namespace
{
HWND ShownTipOf(const std::vector<HWND>& windows)
{
    for (HWND window : windows)
    {
        char name[32] = "";
        ::GetClassNameA(window, name, sizeof name);
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
            return window;
    }
    return nullptr;
}
} // namespace

// A window that opens under the resting mouse shows no tip a picture would catch before it is
// drawn; the tip comes once the mouse moves over a day.
TEST_F(MainWindowTest, NoDayTipShowsAtStartUnderTheRestingMouseOnlyWhenItMoves)
{
    // The window opens in the middle of the screen, its grid under the mouse.
    const POINT middle = {::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2};
    ::SetCursorPos(middle.x, middle.y);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND grid = ::GetDlgItem(FindChild(main, kGridId, nullptr), kGridId);
    ASSERT_TRUE(ScreenRect(grid).PtInRect(middle)) << "the grid is not under the mouse";
    EXPECT_FALSE(WaitFor([&] { return ShownTipOf(ShownWindowsOf(process)) != nullptr; }, 2000));

    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    move.mi.dx = 3;
    ASSERT_EQ(::SendInput(1, &move, sizeof(INPUT)), 1u);
    EXPECT_TRUE(WaitFor([&] { return ShownTipOf(ShownWindowsOf(process)) != nullptr; }));
    MoveTheMouseAway();
}
