// The tray mini calendar: when it shows and where, its translucency, its Today button, its menu, and
// how it closes.
#include <gtest/gtest.h>

#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "views/DialogTrayCal.h"

namespace
{
// Outside the hot square, which spans 285 to 315 around the cursor's place at 300, and at the
// opposite corner of the screen from the pop-up at the lower right.
const POINT kFarAway = {5, 5};

// Handles what is waiting in the queue and returns once it is empty. Closes that the pop-up asks
// for in its own handlers are carried out only here.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class TrayCalendarTest : public testing::Test
{
  protected:
    // The owner is created without WS_VISIBLE, since a visible main window keeps the pop-up from
    // showing. The cursor is placed last, before any pop-up is made, because the hot square is
    // laid around it at that moment.
    void SetUp() override
    {
        testenv::ClearSettings();
        m_today.Set(COleDateTime(2024, 3, 10, 0, 0, 0));
        ASSERT_EQ(GetCurrentCalendar()->Open("TrayCal"), 1);
        // The main window, hidden in the tray.
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
        // Where the pop-up will not be: the hot square lies around it.
        ::SetCursorPos(300, 300);
    }

    void TearDown() override
    {
        // Comes before the owner is destroyed, as the pop-up belongs to that window. When no
        // pop-up is showing, the call just returns FALSE, so tests may close it themselves.
        CloseTrayCalendar();
        Pump();
        if (owner.IsWindow())
            owner.DestroyWindow();
        testenv::ClearSettings();
    }

    TrayCalendarHost Host()
    {
        TrayCalendarHost host;
        host.owner = &owner;
        // The callback keeps a pointer to the fixture, so the pop-up must not outlive the test;
        // TearDown sees to that.
        host.bringToFront = [this] { ++broughtToFront; };
        return host;
    }

    CDialogTrayCal* Show()
    {
        // A refusal gives a null pointer, even if an earlier pop-up is still there, so a test
        // cannot mistake the old one for a new one.
        if (!ShowTrayCalendar(Host()))
            return nullptr;
        return GetTrayCalendar();
    }

    static BOOL Alpha(HWND popup, BYTE& alpha)
    {
        DWORD flags = 0;
        COLORREF key = 0;
        // The call fails for a window without the layered style, and LWA_ALPHA tells whether the
        // alpha value is in use at all. Both are needed before the number means anything.
        return ::GetLayeredWindowAttributes(popup, &key, &alpha, &flags) && (flags & LWA_ALPHA) != 0;
    }

    CWnd owner;
    int broughtToFront = 0;
    testenv::TestToday m_today;
};
} // namespace

TEST(TrayCalAlphaTest, PercentBecomesAlphaKeptVisibleAndWithoutWrap)
{
    const struct
    {
        int percent;
        BOOL layered;
        // The values follow percent times 2.5 with the fraction dropped: 40 gives 100, and 99
        // gives 247 from 247.5. Below 20 percent the result stays at 50, so the pop-up can still
        // be seen. From 100 up there is no layering; 103 would otherwise become 257, which wraps
        // round to 1 in a byte and makes the window all but vanish.
        int alpha;
    } cases[] = {{40, TRUE, 100}, {99, TRUE, 247}, {20, TRUE, 50},  {0, TRUE, 50},
                 {-5, TRUE, 50},  {100, FALSE, 0}, {103, FALSE, 0}, {250, FALSE, 0}};
    for (const auto& c : cases)
    {
        BYTE alpha = 0;
        EXPECT_EQ(c.layered, TrayCalAlpha(c.percent, alpha)) << c.percent;
        // For an opaque pop-up the alpha value has no meaning, so only the return value is
        // checked.
        if (c.layered)
        {
            EXPECT_EQ(c.alpha, alpha) << c.percent;
        }
    }
}

TEST_F(TrayCalendarTest, ShowsAtTheLowerRightOfTheWorkAreaWithTheSettingsAlpha)
{
    // The setting is read when the pop-up is made, so it has to be written before Show.
    WriteSettingInt(SettingId::TrayCalTransp, 40);
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(popup->GetParent() != nullptr ? popup->GetParent()->m_hWnd : nullptr, owner.m_hWnd);
    // Moved in by two pixels and made two smaller.
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect r;
    popup->GetWindowRect(&r);
    // Two pixels from the move and two from the smaller size add up to a gap of four at the right
    // and at the bottom.
    EXPECT_EQ(work.right - 4, r.right);
    EXPECT_EQ(work.bottom - 4, r.bottom);
    EXPECT_TRUE(popup->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_FALSE(popup->GetGrid().GetStyle() & WS_CLIPCHILDREN);
    BYTE alpha = 0;
    ASSERT_TRUE(Alpha(popup->m_hWnd, alpha));
    EXPECT_EQ(100, alpha);
    const RECT hot = GetTrayCalendarHotRect();
    // The cursor stood at 300, 300, and the square reaches 15 pixels to each side of it.
    EXPECT_EQ(285, hot.left);
    EXPECT_EQ(315, hot.bottom);
}

TEST_F(TrayCalendarTest, OpaqueWithoutLayeringAndATransparencyBelowTheFloorStaysVisible)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    // No transparency has been stored here, so this is the look that a user who never touched the
    // setting gets.
    EXPECT_FALSE(popup->GetExStyle() & WS_EX_LAYERED);
    ASSERT_TRUE(CloseTrayCalendar());
    Pump();

    WriteSettingInt(SettingId::TrayCalTransp, 0);
    popup = Show();
    ASSERT_NE(popup, nullptr);
    BYTE alpha = 0;
    ASSERT_TRUE(Alpha(popup->m_hWnd, alpha));
    // A stored 0 would make the pop-up invisible if taken literally; the floor of 50 applies to
    // the real window too.
    EXPECT_EQ(50, alpha);
}

TEST_F(TrayCalendarTest, NoneWhileTheMainWindowIsVisibleAGuardHoldsItOrOneIsShown)
{
    owner.ShowWindow(SW_SHOW);
    EXPECT_FALSE(ShowTrayCalendar(Host()));
    EXPECT_EQ(GetTrayCalendar(), nullptr);
    owner.ShowWindow(SW_HIDE);

    ASSERT_NE(Show(), nullptr);
    CDialogTrayCal* first = GetTrayCalendar();
    EXPECT_FALSE(ShowTrayCalendar(Host()));
    // The refused call must leave the pop-up that is showing alone, neither replacing nor closing
    // it.
    EXPECT_EQ(GetTrayCalendar(), first);
    ASSERT_TRUE(CloseTrayCalendar());
    // The first call closes and says so, while the second finds nothing left to close. No messages
    // are pumped in between, so a close asked for from outside takes effect at once.
    EXPECT_FALSE(CloseTrayCalendar());

    ASSERT_TRUE(PasswordSave("Rose"));
    // The password alone does not keep the pop-up away: with this setting at 0 it shows a few
    // lines further down, although the password is still saved.
    WriteSettingInt(SettingId::DataMainShow, 1);
    EXPECT_FALSE(ShowTrayCalendar(Host()));
    EXPECT_EQ(GetTrayCalendar(), nullptr);
    WriteSettingInt(SettingId::DataMainShow, 0);
    EXPECT_NE(Show(), nullptr);
    PasswordSave("");
}

TEST_F(TrayCalendarTest, TodayShownAfterNextAndHiddenOnceItBringsTodaysMonthBack)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    CWnd* today = popup->GetDlgItem(IDC_TRAYCAL_TODAY);
    ASSERT_NE(today, nullptr);
    EXPECT_FALSE(today->IsWindowVisible());

    // The grid is moved directly and not through a button of the pop-up, so the pop-up has to
    // learn of the new month from the grid to show Today.
    popup->GetGrid().NextMonth();
    EXPECT_TRUE(today->IsWindowVisible());
    COleDateTime first;
    ASSERT_TRUE(popup->GetGrid().GetFirstDate(first));
    // The grid for April starts with the week that holds 1 April, so its first day lies at the end
    // of March or on 1 April itself. Any date after 20 March proves that the month has changed,
    // whichever day the week starts on.
    EXPECT_GT(first, COleDateTime(2024, 3, 20, 0, 0, 0));

    popup->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAYCAL_TODAY, BN_CLICKED), (LPARAM)today->m_hWnd);
    EXPECT_FALSE(today->IsWindowVisible());
    ASSERT_TRUE(popup->GetGrid().GetFirstDate(first));
    // The grid for March starts on 1 March or in the days before it, which again holds for any
    // first day of the week.
    EXPECT_LE(first, COleDateTime(2024, 3, 1, 0, 0, 0));
}

TEST_F(TrayCalendarTest, MenuHoldsTheSevenCommandsWithOpenAsDefault)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMenu* sub = popup->GetPopupMenu().GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    // The zeros stand for separators, for which GetMenuItemID returns 0. Seven commands and two
    // separators make the nine entries that are counted below.
    const UINT expected[] = {ID_TRAY_OPEN,
                             ID_TRAY_HALFYEAR,
                             ID_TRAY_DAYBYDAY,
                             ID_TRAY_CHART,
                             0,
                             ID_WEBSITE,
                             ID_APP_ABOUT_LUNAVELL,
                             0,
                             ID_APP_EXIT_PROGRAM};
    ASSERT_EQ(static_cast<int>(sizeof expected / sizeof expected[0]), sub->GetMenuItemCount());
    for (int i = 0; i < sub->GetMenuItemCount(); ++i)
        EXPECT_EQ(expected[i], sub->GetMenuItemID(i)) << i;
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_OPEN), ::GetMenuDefaultItem(sub->m_hMenu, FALSE, 0));
    EXPECT_TRUE(popup->GetPopupMenu().IsOwnerDraw());
}

namespace
{
// The starting values are the opposite of what the test expects. If the timer never ran while the
// menu was open, the checks would fail and not pass by accident.
struct MenuProbe
{
    CDialogTrayCal* popup = nullptr;
    BOOL open = FALSE;
    BOOL wouldClose = TRUE;
};
// A timer callback gets no pointer of the caller's own, so the pop-up and the findings have to
// pass through a global.
MenuProbe g_probe;

// Stops its own timer first, so it runs once. The questions are asked before EndMenu, as they are
// about the time when the menu is open.
void CALLBACK ProbeOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_probe.open = g_probe.popup->IsMenuOpen();
    g_probe.wouldClose = g_probe.popup->ShouldCloseAt(kFarAway);
    ::EndMenu();
}
} // namespace

TEST_F(TrayCalendarTest, AnOpenMenuKeepsItWhereverTheMouseIs)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    // The same point is asked before, during and after the menu, which shows that the open menu
    // alone makes the difference.
    EXPECT_TRUE(popup->ShouldCloseAt(kFarAway));
    g_probe = MenuProbe();
    g_probe.popup = popup;
    ::SetTimer(nullptr, 0, 100, ProbeOpenMenu);
    // Does not return until the menu has closed, so the timer set just before is what gets the
    // test out again, and the findings are complete on the next line.
    popup->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAYCAL_MENU, BN_CLICKED),
                       (LPARAM)popup->GetDlgItem(IDC_TRAYCAL_MENU)->m_hWnd);
    EXPECT_TRUE(g_probe.open);
    EXPECT_FALSE(g_probe.wouldClose);
    EXPECT_FALSE(popup->IsMenuOpen());
    EXPECT_TRUE(popup->ShouldCloseAt(kFarAway));
}

TEST_F(TrayCalendarTest, InsideThePopupOrTheHotSquareItStays)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    CRect r;
    popup->GetWindowRect(&r);
    EXPECT_FALSE(popup->ShouldCloseAt(r.CenterPoint()));
    // Inside the square from 285 to 315 in both directions; the point after it, at 320, is just
    // outside to the right.
    EXPECT_FALSE(popup->ShouldCloseAt(POINT{310, 290}));
    EXPECT_TRUE(popup->ShouldCloseAt(POINT{320, 300}));
}

// Closes asked for inside the pop-up's own handlers happen after them, and free the pop-up once its
// window is gone.
TEST_F(TrayCalendarTest, TimerCloseButtonAndEscapeCloseOnlyAfterTheirHandler)
{
    ::SetCursorPos(kFarAway.x, kFarAway.y);
    // The timer that notices the mouse has left, the close button and Escape, which a dialog
    // reports as IDCANCEL.
    const UINT sources[] = {WM_TIMER, IDC_TRAYCAL_CLOSE, IDCANCEL};
    for (UINT source : sources)
    {
        ::SetCursorPos(300, 300);
        CDialogTrayCal* popup = Show();
        ASSERT_NE(popup, nullptr) << source;
        // Kept apart because the pop-up object is freed during Pump; after that only the handle
        // may still be asked about.
        HWND window = popup->m_hWnd;
        ::SetCursorPos(kFarAway.x, kFarAway.y);
        // The timer message is sent directly, so the test need not wait for it. It closes the
        // pop-up only because the cursor has been moved out of the hot square.
        if (source == WM_TIMER)
            popup->SendMessage(WM_TIMER, IDT_TRAYCAL_LEAVE, 0);
        else
            popup->SendMessage(WM_COMMAND, MAKEWPARAM(source, BN_CLICKED), 0);
        // The handler has returned, yet object and window must still exist. Freeing them inside
        // the handler would leave it running on a deleted object.
        EXPECT_EQ(popup, GetTrayCalendar()) << source;
        EXPECT_TRUE(::IsWindow(window)) << source;
        Pump();
        EXPECT_EQ(nullptr, GetTrayCalendar()) << source;
        EXPECT_FALSE(::IsWindow(window)) << source;
        // The hot square goes with the pop-up, so a later question finds an empty rectangle and
        // not the old place.
        const RECT hot = GetTrayCalendarHotRect();
        EXPECT_TRUE(::IsRectEmpty(&hot)) << source;
    }
}

TEST_F(TrayCalendarTest, OpenButtonBringsTheMainWindowToTheFront)
{
    CDialogTrayCal* popup = Show();
    ASSERT_NE(popup, nullptr);
    popup->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TRAYCAL_OPEN, BN_CLICKED), 0);
    // The pop-up does not touch the main window itself but calls the host's callback, and does so
    // exactly once for a click.
    EXPECT_EQ(1, broughtToFront);
}

TEST_F(TrayCalendarTest, ANewOneAfterTheOldHasGone)
{
    ASSERT_NE(Show(), nullptr);
    ASSERT_TRUE(CloseTrayCalendar());
    Pump();
    // Only one pop-up may exist at a time, so this succeeds only if closing has also cleared the
    // record of the old one.
    EXPECT_NE(Show(), nullptr);
}
