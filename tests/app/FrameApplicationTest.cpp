// The main window in this process: its pages, layout, refresh, tray icon state, menu and placement.
#include "app/AppAccess.h"
#include "app/Application.h"
#include "app/FrameApplication.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilMenu.h"
#include "util/UtilRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
BOOL NoShell(DWORD, NOTIFYICONDATAA*)
{
    return TRUE;
}

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

class FrameTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        UtilSetShellNotifyIconHook(NoShell);
        SetToday(Day(2024, 3, 10));
        WriteSettingString(SettingId::CurCal, "FrameTest");
        ASSERT_EQ(GetCurrentCalendar()->Open("FrameTest"), 1);
        WriteCycles("2024/03/01,04,14,28\r\n");
    }

    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        AfxGetApp()->m_pMainWnd = nullptr;
        UtilSetShellNotifyIconHook(nullptr);
        testenv::ClearSettings();
    }

    void SetToday(const COleDateTime& day) { m_today.Set(day); }
    // The frame reads the file itself.
    void WriteCycles(LPCSTR bytes) { testenv::WriteCurrentCycles(bytes, FALSE); }

    void CreateFrame()
    {
        frame = new CFrameApplication;
        AfxGetApp()->m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr));
        m_hwnd = frame->GetSafeHwnd();
    }

    BOOL Visible(CWnd* wnd) const { return (wnd->GetStyle() & WS_VISIBLE) != 0; }

    CRect RectInFrame(CWnd* wnd) const
    {
        CRect r;
        wnd->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }

    TestProgramFolder program;
    CFrameApplication* frame = nullptr;
    HWND m_hwnd = nullptr;
    testenv::TestToday m_today;
};
} // namespace

TEST_F(FrameTest, CreationShowsTheMonthPageOfTheCurrentCalendar)
{
    CreateFrame();
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption.Right(12), " - FrameTest");
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);
    EXPECT_TRUE(Visible(&frame->GetMonthPage()));
    EXPECT_EQ(frame->GetMonthPage().GetTitle(), "Month");
    CString text;
    EXPECT_TRUE(frame->GetMonthPage().GetMenstruationCountdown(text));
    EXPECT_EQ(text, "Before next menstruation: 19 day(s)");
    EXPECT_FALSE(::IsWindowVisible(m_hwnd)); // start-up shows it
}

TEST_F(FrameTest, SwitchViewShowsExactlyOnePageAndAnyOtherNumberIsTheChart)
{
    CreateFrame();
    for (int view : {int(ViewHalfYear), int(ViewDayByDay), int(ViewChart), 7, int(ViewMonth)})
    {
        SCOPED_TRACE(view);
        frame->SwitchView(view, TRUE, FALSE, 0);
        const int shown = view > ViewChart ? ViewChart : view;
        for (int page = ViewMonth; page <= ViewChart; ++page)
            EXPECT_EQ(Visible(frame->GetViewPage(page)), page == shown) << page;
        if (view <= ViewChart)
        {
            EXPECT_EQ(frame->GetCurrentView(), view);
        }
    }

    // A row chosen in the list switches without bringing the window up.
    CDialogNavigator& pane = frame->GetNavigator();
    pane.SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, ViewChart);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NAV_VIEWS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(pane.GetDlgItem(IDC_NAV_VIEWS)->m_hWnd));
    EXPECT_TRUE(Visible(frame->GetViewPage(ViewChart)));
    EXPECT_FALSE(Visible(frame->GetViewPage(ViewMonth)));
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
}

TEST_F(FrameTest, PagesFillWhatThePaneAndTheStatusBarLeave)
{
    CreateFrame();
    frame->MoveWindow(0, 0, 900, 700);
    for (BOOL statusBar : {TRUE, FALSE})
    {
        SCOPED_TRACE(statusBar);
        frame->ShowStatusBar(statusBar);
        CRect client;
        frame->GetClientRect(&client);
        const int bottom = statusBar ? RectInFrame(frame->GetDlgItem(AFX_IDW_STATUS_BAR)).top : client.bottom;
        const CRect pane = RectInFrame(&frame->GetNavigator());
        EXPECT_EQ(pane.left, 0);
        EXPECT_EQ(pane.top, 0);
        EXPECT_EQ(pane.bottom, bottom);
        for (int view = ViewMonth; view <= ViewChart; ++view)
        {
            const CRect page = RectInFrame(frame->GetViewPage(view));
            EXPECT_EQ(page.left, pane.right);
            EXPECT_EQ(page.top, 0);
            EXPECT_EQ(page.right, client.right);
            EXPECT_EQ(page.bottom, bottom);
        }
    }
}

TEST_F(FrameTest, TrayIconFollowsTodayWhicheverMonthIsShownAndIsOrdinaryWithoutColour)
{
    SetToday(Day(2024, 3, 2)); // a day of menstruation
    CreateFrame();
    EXPECT_EQ(frame->GetTrayState(), TrayMenstruation);

    frame->GetMonthPage().SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    frame->RefreshAll(0);
    EXPECT_EQ(frame->GetTrayState(), TrayMenstruation);

    WriteSettingInt(SettingId::TrayColor, 0);
    frame->RefreshAll(0);
    EXPECT_EQ(frame->GetTrayState(), TrayOrdinary);

    struct Case
    {
        COleDateTime today;
        int state;
    };
    WriteSettingInt(SettingId::TrayColor, 1);
    const Case cases[] = {{Day(2024, 3, 28), TrayBeforeMenstruation},
                          {Day(2024, 3, 15), TrayOvulation},
                          {Day(2024, 3, 22), TrayOrdinary}};
    for (const Case& c : cases)
    {
        SetToday(c.today);
        frame->RefreshAll(0);
        EXPECT_EQ(frame->GetTrayState(), c.state) << c.today.GetDay();
    }
}

TEST_F(FrameTest, ASystemDateChangeAppendsTheCycleThatBecameDueAndShowsIt)
{
    CreateFrame();
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), 1);
    SetToday(Day(2024, 4, 5));
    frame->SendMessage(WM_TIMECHANGE);
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), 2);
    CString path, bytes;
    ASSERT_TRUE(GetCurrentCalendar()->GetCycleFilePath(path));
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    ASSERT_TRUE(GetCurrentCalendar()->GetCycle(1, start, nMens, nLuteal, nCycle));
    EXPECT_EQ(start.GetMonth(), 3);
    EXPECT_EQ(start.GetDay(), 29);
    CString text;
    EXPECT_TRUE(frame->GetMonthPage().GetMenstruationCountdown(text));
    EXPECT_EQ(text, "Before next menstruation: 21 day(s)");
}

TEST_F(FrameTest, ASavedDayIsTakenOnlyWhenItIsADate)
{
    CreateFrame();
    EXPECT_EQ(frame->SendMessage(WM_APP_DAYSAVED, 0), 0);
    __time64_t day = 0;
    ASSERT_TRUE(Day(2024, 3, 5).GetAsTime(day));
    EXPECT_EQ(frame->SendMessage(WM_APP_DAYSAVED, static_cast<WPARAM>(day)), 1);
}

namespace
{
HWND g_menuWindow = nullptr;
std::vector<bool> g_destroyedWhileAttached;

void RecordDestroyedMenu(HMENU root)
{
    g_destroyedWhileAttached.push_back(::GetMenu(g_menuWindow) == root);
}
} // namespace

TEST_F(FrameTest, TheMainMenuIsTakenOffTheWindowBeforeItIsDestroyed)
{
    CreateFrame();
    g_menuWindow = m_hwnd;
    g_destroyedWhileAttached.clear();
    UtilSetMenuDestroyHook(RecordDestroyedMenu);
    HMENU old = ::GetMenu(m_hwnd);
    frame->BuildMainMenu(0);
    HMENU rebuilt = ::GetMenu(m_hwnd);
    EXPECT_TRUE(::IsMenu(rebuilt));
    EXPECT_FALSE(::IsMenu(old));
    frame->ExitProgram();
    UtilSetMenuDestroyHook(nullptr);
    EXPECT_FALSE(::IsMenu(rebuilt));
    // The rebuild, then the exit with its menus: none was still the window's menu.
    ASSERT_GE(g_destroyedWhileAttached.size(), 2u);
    for (bool attached : g_destroyedWhileAttached)
        EXPECT_FALSE(attached);
}

namespace
{
bool PlacementSaved()
{
    HKEY app = UtilRegOpenAppKey();
    if (app == nullptr)
        return false;
    HKEY key = nullptr;
    const bool found = ::RegOpenKeyExA(app, "MainWindow", 0, KEY_READ, &key) == ERROR_SUCCESS &&
                       ::RegQueryValueExA(key, "State", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    if (key != nullptr)
        ::RegCloseKey(key);
    ::RegCloseKey(app);
    return found;
}
} // namespace

TEST_F(FrameTest, ThePlacementIsSavedOnlyWhenTheWindowWasShown)
{
    CreateFrame(); // started in the tray: never shown
    frame->ExitProgram();
    EXPECT_FALSE(PlacementSaved());

    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
    frame->ExitProgram();
    EXPECT_TRUE(PlacementSaved());
}

// A calendar that could not be opened has no name: storing it would lose the user's choice for
// every later start.
TEST(FrameApplication, AFailedCalendarOpenKeepsTheStoredCurrentCalendar)
{
    testenv::MessageBoxRecorder boxes;
    testenv::ResetCurrentCalendar();
    ASSERT_TRUE(WriteSettingString(SettingId::CurCal, "CON"));
    auto* frame = new CFrameApplication;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr));
    EXPECT_TRUE(GetCurrentCalendar()->GetName().IsEmpty());
    frame->RefreshAll(0);
    CString stored;
    EXPECT_TRUE(ReadSettingString(SettingId::CurCal, stored));
    EXPECT_STREQ("CON", stored);
    // Each load of the unopened calendar says that nothing could be saved.
    EXPECT_EQ(2u, boxes.Texts().size());
    frame->DestroyWindow();
    testenv::ClearSettings();
}
