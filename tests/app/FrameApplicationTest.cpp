// The main window in this process: its pages, layout, refresh, tray icon state, menu and placement.
#include "app/AppAccess.h"
#include "app/AppHelp.h"
#include "app/Application.h"
#include "app/FrameApplication.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestPicture.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/app/FrameTestFixture.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilMenu.h"
#include "util/UtilRegistry.h"

#include <gtest/gtest.h>

#include <vector>

// Drives a real main window through messages and its public methods, then reads back the outcome:
// which page is visible, menu states, pixels, settings, registry values and files. Fixture tests
// start with CreateFrame, or with CreateFrameOnly where the start itself is examined, and then
// reach the window through frame and its handle m_hwnd. Settings and files that creation reads
// have to be written before that call. Callbacks passed as plain functions report through globals,
// which a test resets before it counts on them. Modal menus and message boxes are answered by a
// timer or a hook, because a test that waited for a user would never end.
TEST_F(FrameTest, CreationShowsTheMonthPageOfTheCurrentCalendar)
{
    CreateFrame();
    CString caption;
    frame->GetWindowText(caption);
    // Right(12) takes exactly the length of " - FrameTest", three characters plus nine, so
    // whatever stands before the calendar's name in the caption is left unchecked.
    EXPECT_EQ(caption.Right(12), " - FrameTest");
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);
    EXPECT_TRUE(Visible(&frame->GetMonthPage()));
    EXPECT_EQ(frame->GetMonthPage().GetTitle(), "Month");
    CString text;
    EXPECT_TRUE(frame->GetMonthPage().GetMenstruationCountdown(text));
    EXPECT_EQ(text, "Before next menstruation: 19 day(s)");
    EXPECT_FALSE(::IsWindowVisible(m_hwnd)); // start-up shows it
    // The window's small icon is its class's icon itself, not a copy the system made of it.
    const HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrA(m_hwnd, GCLP_HICON));
    // Checked first because two missing icons would also compare equal on the next line.
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrA(m_hwnd, GCLP_HICONSM)), icon);
}

TEST_F(FrameTest, SwitchViewShowsExactlyOnePageAndAnyOtherNumberIsTheChart)
{
    CreateFrame();
    // The number 7 stands for a view beyond the last page. ViewMonth comes last so that the list
    // selection further down starts from the Month page and has a change to make.
    for (int view : {int(ViewHalfYear), int(ViewDayByDay), int(ViewChart), 7, int(ViewMonth)})
    {
        SCOPED_TRACE(view);
        frame->SwitchView(view, TRUE, FALSE, 0);
        // Mirrors the rule under test: a number above ViewChart shows the chart, so 7 becomes
        // ViewChart while ViewHalfYear stays as it is.
        const int shown = view > ViewChart ? ViewChart : view;
        // Looks at each page, not just the expected one, so a page left visible underneath fails
        // as well. The loop relies on the views being numbered without a gap from ViewMonth to
        // ViewChart.
        for (int page = ViewMonth; page <= ViewChart; ++page)
            EXPECT_EQ(Visible(frame->GetViewPage(page)), page == shown) << page;
        // For 7 the visible page is settled above; which number GetCurrentView then gives is not
        // laid down here.
        if (view <= ViewChart)
        {
            EXPECT_EQ(frame->GetCurrentView(), view);
        }
    }

    // A row chosen in the list switches without bringing the window up.
    CDialogNavigator& pane = frame->GetNavigator();
    // LB_SETCURSEL changes the selection without notifying the parent, so the LBN_SELCHANGE a
    // user's click would cause has to be sent by hand afterwards.
    pane.SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, ViewChart);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NAV_VIEWS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(pane.GetDlgItem(IDC_NAV_VIEWS)->m_hWnd));
    EXPECT_TRUE(Visible(frame->GetViewPage(ViewChart)));
    EXPECT_FALSE(Visible(frame->GetViewPage(ViewMonth)));
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
}

TEST_F(FrameTest, PagesFillWhatThePaneAndTheBarsLeave)
{
    CreateFrame();
    // A page gets its window when it is first shown. Visiting each of the four here gives them
    // windows, so that the layout loop below can measure the hidden pages too.
    for (int view : {ViewDayByDay, ViewChart, ViewHalfYear, ViewMonth})
        frame->SwitchView(view, TRUE, FALSE, 0);
    frame->MoveWindow(0, 0, 900, 700);
    for (BOOL toolBar : {TRUE, FALSE})
        for (BOOL statusBar : {TRUE, FALSE})
        {
            SCOPED_TRACE(testing::Message() << "toolbar " << toolBar << ", status bar " << statusBar);
            EXPECT_TRUE(frame->ShowToolBar(toolBar));
            EXPECT_TRUE(frame->ShowStatusBar(statusBar));
            EXPECT_EQ(frame->IsToolBarVisible(), toolBar);
            EXPECT_EQ(frame->IsStatusBarVisible(), statusBar);
            // The settings are compared after each switch because showing or hiding a bar also
            // stores the choice for the next start.
            EXPECT_EQ(ReadSettingInt(SettingId::ToolBarShow), toolBar);
            EXPECT_EQ(ReadSettingInt(SettingId::StatusBarShow), statusBar);
            CRect client;
            frame->GetClientRect(&client);
            // A hidden bar must give up its space: without a toolbar the pages begin at 0, and
            // without a status bar they reach the bottom of the client area.
            const int top = toolBar ? RectInFrame(frame->GetDlgItem(AFX_IDW_TOOLBAR)).bottom : 0;
            const int bottom =
                statusBar ? RectInFrame(frame->GetDlgItem(AFX_IDW_STATUS_BAR)).top : client.bottom;
            EXPECT_GT(bottom, top);
            const CRect pane = RectInFrame(&frame->GetNavigator());
            EXPECT_EQ(pane.left, 0);
            EXPECT_EQ(pane.top, top);
            EXPECT_EQ(pane.bottom, bottom);
            // The hidden pages are measured along with the visible one: each must already have the
            // right place when it is switched to, whichever bars were toggled meanwhile.
            for (int view = ViewMonth; view <= ViewChart; ++view)
            {
                const CRect page = RectInFrame(frame->GetViewPage(view));
                EXPECT_EQ(page.left, pane.right);
                EXPECT_EQ(page.top, top);
                EXPECT_EQ(page.right, client.right);
                EXPECT_EQ(page.bottom, bottom);
            }
        }
}

TEST_F(FrameTest, TheToolBarComesInBothSizesWithAnImageForEveryButton)
{
    // Written before CreateFrame so that the toolbar made at creation is the small one, which the
    // first pass of the loop then examines.
    WriteSettingInt(SettingId::ToolBarLarge, 0);
    CreateFrame();
    for (int large : {0, 1, 0})
    {
        SCOPED_TRACE(large);
        // The first pass skips the rebuild because the bar is already small, so it checks the bar
        // made at creation. The second pass rebuilds to large and the third back to small, which
        // covers both directions.
        if (large || frame->GetToolBar()->GetResourceID() != IDR_TOOLBAR_SMALL)
            frame->RebuildToolBar(large);
        CUtilToolBar* bar = frame->GetToolBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetDlgCtrlID(), AFX_IDW_TOOLBAR);
        EXPECT_EQ(bar->GetResourceID(), large ? IDR_TOOLBAR_LARGE : IDR_TOOLBAR_SMALL);
        EXPECT_EQ(bar->GetImageSize(), large ? 24 : 16);
        EXPECT_EQ(bar->GetImageCount(), 20);
        EXPECT_EQ(bar->GetButtonCount(), 30) << "twenty buttons and ten separators";
        // Each button's image is the one of its own command.
        TBBUTTON last = {};
        // CommandToIndex counts separators as well, so a button's position differs from its image
        // number. The website button must carry image 19, the last of twenty counted from 0; an
        // image taken by position would be shifted.
        ASSERT_TRUE(bar->GetButton(bar->CommandToIndex(ID_WEBSITE), &last));
        EXPECT_EQ(last.iBitmap, 19);
        EXPECT_NE(bar->GetToolTips(), nullptr);
        EXPECT_TRUE(frame->IsToolBarVisible());
    }
}

TEST_F(FrameTest, ToolBarButtonsAreFoundAndPressedByCommand)
{
    CreateFrame();
    frame->MoveWindow(0, 0, 900, 700);
    // Starts as a non-empty, wrong rectangle, so the result shows that the method really wrote to
    // it.
    RECT rect = {1, 1, 1, 1};
    ASSERT_TRUE(frame->GetToolBarButtonRect(ID_TOOLBAR_PRINT, &rect));
    RECT item;
    CUtilToolBar* bar = frame->GetToolBar();
    // GetItemRect answers in the toolbar's client coordinates. Converting to screen coordinates
    // before the comparison fixes that GetToolBarButtonRect reports screen coordinates.
    bar->GetItemRect(bar->CommandToIndex(ID_TOOLBAR_PRINT), &item);
    bar->ClientToScreen(&item);
    EXPECT_TRUE(::EqualRect(&rect, &item));
    EXPECT_FALSE(frame->GetToolBarButtonRect(ID_APP_EXIT_PROGRAM, &rect)) << "no such button";
    EXPECT_TRUE(::IsRectEmpty(&rect));

    EXPECT_TRUE(frame->SetToolBarButtonPressed(ID_TOOLBAR_PRINT, TRUE));
    EXPECT_TRUE(bar->IsButtonPressed(ID_TOOLBAR_PRINT));
    EXPECT_TRUE(bar->IsButtonEnabled(ID_TOOLBAR_PRINT)) << "only the pressed state changes";
    EXPECT_TRUE(frame->SetToolBarButtonPressed(ID_TOOLBAR_PRINT, FALSE));
    EXPECT_FALSE(bar->IsButtonPressed(ID_TOOLBAR_PRINT));

    // Without a toolbar: nothing found, nothing pressed, and showing it stores nothing.
    bar->DestroyWindow();
    rect = {1, 1, 1, 1};
    EXPECT_FALSE(frame->GetToolBarButtonRect(ID_TOOLBAR_PRINT, &rect));
    EXPECT_TRUE(::IsRectEmpty(&rect));
    EXPECT_FALSE(frame->SetToolBarButtonPressed(ID_TOOLBAR_PRINT, TRUE));
    // The stored value is set to 1 and then hiding is asked for: had the failed call stored its
    // argument, 0 would be read back below.
    WriteSettingInt(SettingId::ToolBarShow, 1);
    EXPECT_FALSE(frame->ShowToolBar(FALSE));
    EXPECT_EQ(ReadSettingInt(SettingId::ToolBarShow), 1);
    EXPECT_FALSE(frame->IsToolBarVisible());
}

TEST_F(FrameTest, TheStatusBarShowsTheItemsPromptAndTheIdleTextSoonAfterTheMenuCloses)
{
    CreateFrame();
    CStatusBar& status = frame->GetStatusBar();
    HMENU menu = ::GetMenu(m_hwnd);
    // The low word of WPARAM names the item and the high word carries its flags, as Windows sends
    // it while the highlight moves through a menu.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CALENDAR_NEW, MF_STRING), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(status.GetPaneText(0), "Create and select a new calendar using the Wizard interface");
    // A popup has no prompt; the idle text is put back in its place.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(status.GetPaneText(0), "");

    // Puts a prompt back into the pane first, so that the closing message that follows has
    // something to replace.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CALENDAR_NEW, MF_STRING), reinterpret_cast<LPARAM>(menu));
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); // the menu closed
    const DWORD closed = ::GetTickCount();
    // The idle text does not come with the closing message itself but from a timer, so messages
    // must be pumped until it appears. The 1000 ms only bound the wait; the next line checks the
    // real delay.
    ASSERT_TRUE(PumpUntil([&] { return status.GetPaneText(0) == "For help - press F1"; }, 1000));
    EXPECT_LE(::GetTickCount() - closed, 200u + 100u) << "one timer period, with the test's own slack";
}

namespace
{
// The popup of the menu tree that holds the command itself.
HMENU PopupOf(HMENU menu, UINT id)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
    {
        // Entries that open a submenu are descended into instead of compared, since GetMenuItemID
        // gives -1 for them and not a command.
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub == nullptr)
        {
            if (::GetMenuItemID(menu, i) == id)
                return menu;
        }
        else if (HMENU found = PopupOf(sub, id))
            return found;
    }
    return nullptr;
}
} // namespace

TEST_F(FrameTest, MenuStatesFollowTheBarsTheViewAndTheVisualStyle)
{
    CreateFrame();
    // Sends WM_INITMENUPOPUP before reading, as Windows does when a popup is about to open,
    // because that is when the program brings checks and greying up to date. Reading without it
    // could show the state of an earlier moment.
    auto state = [&](UINT id)
    {
        HMENU popup = PopupOf(::GetMenu(m_hwnd), id);
        EXPECT_NE(popup, nullptr) << id;
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        return ::GetMenuState(popup, id, MF_BYCOMMAND);
    };
    frame->SwitchView(ViewHalfYear, TRUE, FALSE, 0);
    EXPECT_TRUE(state(ID_SWITCH_HALFYEAR) & MF_CHECKED);
    EXPECT_FALSE(state(ID_SWITCH_MONTH) & MF_CHECKED);
    EXPECT_TRUE(state(ID_SHOW_TOOLBAR) & MF_CHECKED);
    EXPECT_TRUE(state(ID_SHOW_STATUSBAR) & MF_CHECKED);
    // Checked together with not greyed, so that the change once the toolbar is hidden, further
    // down, is shown to come from the hiding.
    EXPECT_TRUE(state(ID_LARGE_ICONS) & MF_CHECKED);
    EXPECT_FALSE(state(ID_LARGE_ICONS) & MF_GRAYED);

    // Large Icons goes grey and unchecked with the toolbar hidden.
    frame->ShowToolBar(FALSE);
    frame->ShowStatusBar(FALSE);
    EXPECT_FALSE(state(ID_SHOW_TOOLBAR) & MF_CHECKED);
    EXPECT_FALSE(state(ID_SHOW_STATUSBAR) & MF_CHECKED);
    EXPECT_FALSE(state(ID_LARGE_ICONS) & MF_CHECKED);
    EXPECT_TRUE(state(ID_LARGE_ICONS) & MF_GRAYED);
}

TEST_F(FrameTest, EitherLookCanBeChosenOnlyWithVisualStyles)
{
    // The stored choice stays modern in both passes, so any difference in the menu comes from
    // whether visual styles are available.
    WriteSettingInt(SettingId::InterfaceModern, 1);
    for (BOOL themed : {TRUE, FALSE})
    {
        SCOPED_TRACE(themed);
        // Made before the frame, so that creation already sees the fake style.
        ScopedFakeVisualStyle style;
        style->themed = themed;
        CreateFrame();
        for (UINT id : {ID_INTERFACE_CLASSIC, ID_INTERFACE_MODERN})
        {
            HMENU popup = PopupOf(::GetMenu(m_hwnd), id);
            frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
            const UINT state = ::GetMenuState(popup, id, MF_BYCOMMAND);
            // Without visual styles both entries are grey. With them neither is, and just the
            // modern entry is checked, matching the stored 1.
            EXPECT_EQ((state & MF_GRAYED) != 0, !themed) << id;
            EXPECT_EQ((state & MF_CHECKED) != 0, themed && id == ID_INTERFACE_MODERN) << id;
        }
        // Ends this frame while its fake style still exists; the next pass then begins with a new
        // style and a new frame.
        frame->ExitProgram();
    }
}

TEST_F(FrameTest, TheModernLookStaysWhenAPageIsMadeAndNeedsVisualStylesWhenTheLanguageChanges)
{
    WriteSettingInt(SettingId::InterfaceModern, 1);
    {
        ScopedFakeVisualStyle style;
        CreateFrame();
        ASSERT_TRUE(CUtilMenu::IsModern());
        // The Day by Day page owner-draws its context menu when it is made.
        frame->SwitchView(ViewDayByDay, TRUE, FALSE, 0);
        EXPECT_TRUE(CUtilMenu::IsModern());
        EXPECT_TRUE(frame->GetDayByDayPage().IsModern());
        frame->ExitProgram();
    }
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    CreateFrame();
    EXPECT_FALSE(CUtilMenu::IsModern());
    // The stored choice is still 1 here. Applying the language must not take it at its word and
    // turn the modern look on while visual styles are off.
    frame->ApplyLanguage(0);
    EXPECT_FALSE(CUtilMenu::IsModern());
    EXPECT_FALSE(frame->GetMonthPage().IsModern());
    frame->ExitProgram();
}

TEST_F(FrameTest, NoControlOfAPageCoversAnotherAtTheSmallestAndALargeSize)
{
    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The smallest size the window takes, and most of the screen.
    const SIZE sizes[] = {{1, 1}, {1200, 950}};
    for (const SIZE& size : sizes)
    {
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        for (int view : {ViewMonth, ViewHalfYear, ViewDayByDay, ViewChart})
        {
            // The last argument of SwitchView selects the tab of the Day by Day page; the other
            // pages simply get laid out and checked twice.
            for (int tab : {0, 2})
            {
                frame->SwitchView(view, TRUE, FALSE, tab);
                // The size is read back for the failure message, because a request for 1 x 1 ends
                // up as the smallest size the window allows.
                CRect window;
                frame->GetWindowRect(&window);
                SCOPED_TRACE(testing::Message() << "view " << view << " tab " << tab << " at "
                                                << window.Width() << " x " << window.Height());
                // Each overlapping pair is added as a failure of its own without stopping, so one
                // run reports the trouble of several pages and sizes together.
                for (const CString& pair : OverlappingSiblings(frame->GetViewPage(view)->GetSafeHwnd()))
                    ADD_FAILURE() << static_cast<LPCSTR>(pair);
                for (const CString& cut : ControlsCutOff(frame->GetViewPage(view)->GetSafeHwnd()))
                    ADD_FAILURE() << "cut off: " << static_cast<LPCSTR>(cut);
            }
        }
    }
    frame->ExitProgram();
}

TEST_F(FrameTest, TheMonthButtonsArePaintedAgainWhenTheLookChanges)
{
    WriteSettingInt(SettingId::InterfaceModern, 1);
    ScopedFakeVisualStyle style;
    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
    PumpPending();
    // The button is a child of the month grid inside the page, so it has to be looked up from the
    // grid.
    HWND previous = ::GetDlgItem(frame->GetMonthPage().GetGrid().GetSafeHwnd(), IDC_MONTH_PREV);
    ASSERT_NE(previous, nullptr);
    // The button's face, not the page's white, all over it.
    auto painted = [&]
    {
        TestPicture picture;
        if (!picture.CaptureFromScreen(previous))
            return false;
        int face = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                face += picture.At(x, y) == ::GetSysColor(COLOR_BTNFACE);
        return face > picture.Width() * picture.Height() / 2;
    };
    ASSERT_TRUE(PumpUntil(painted));
    // The frame starts modern, so going to 0 first makes both steps real changes of look.
    for (int modern : {0, 1})
    {
        frame->ApplyInterfaceStyle(modern);
        PumpPending();
        EXPECT_TRUE(PumpUntil(painted)) << modern;
    }
    frame->ExitProgram();
}

TEST_F(FrameTest, AChangedStyleOrSystemColourMakesTheModernLookAskForItsColoursAgain)
{
    ScopedFakeVisualStyle style;
    CreateFrame();
    const CUtilUxTheme theme;
    for (UINT message : {static_cast<UINT>(WM_THEMECHANGED), static_cast<UINT>(WM_SYSCOLORCHANGE)})
    {
        // Asks once to have the colours fetched. The count is then taken, and the second, equal
        // question must leave it unchanged, which shows that the answer was kept and the style was
        // not asked again.
        theme.GetButtonColor(0);
        const int closes = style->closes;
        theme.GetButtonColor(0);
        EXPECT_EQ(closes, style->closes);
        frame->SendMessage(message);
        // After the message the same question must go to the style exactly once more, so closes
        // rises by one. An unchanged count would mean that colours of the old style were still in
        // use.
        theme.GetButtonColor(0);
        EXPECT_EQ(closes + 1, style->closes) << message;
    }
    frame->ExitProgram();
}

TEST_F(FrameTest, TrayIconFollowsTodayWhicheverMonthIsShownAndIsOrdinaryWithoutColour)
{
    SetToday(Day(2024, 3, 2)); // a day of menstruation
    CreateFrame();
    EXPECT_EQ(frame->GetTrayState(), TrayMenstruation);

    // Moves the shown month on, so that a tray state derived from the page instead of from today
    // would change here.
    frame->GetMonthPage().SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    frame->RefreshAll(0);
    EXPECT_EQ(frame->GetTrayState(), TrayMenstruation);

    // With colour switched off the same day of menstruation gives the ordinary icon, so the
    // setting outranks the day.
    WriteSettingInt(SettingId::TrayColor, 0);
    frame->RefreshAll(0);
    EXPECT_EQ(frame->GetTrayState(), TrayOrdinary);

    struct Case
    {
        COleDateTime today;
        int state;
    };
    WriteSettingInt(SettingId::TrayColor, 1);
    // The next menstruation is due on 29 March, so the 28th is the day before it. The 15th lies 14
    // days before it, the day of ovulation, and the 22nd is neither.
    const Case cases[] = {{Day(2024, 3, 28), TrayBeforeMenstruation},
                          {Day(2024, 3, 15), TrayOvulation},
                          {Day(2024, 3, 22), TrayOrdinary}};
    for (const Case& c : cases)
    {
        SetToday(c.today);
        // Moving the date alone does not update the icon in this test; the refresh recomputes the
        // state from the new today.
        frame->RefreshAll(0);
        EXPECT_EQ(frame->GetTrayState(), c.state) << c.today.GetDay();
    }
}

TEST_F(FrameTest, ASystemDateChangeAppendsTheCycleThatBecameDueAndShowsIt)
{
    CreateFrame();
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), 1);
    // The next cycle was due on 29 March, so on 5 April it has begun but is not in the calendar
    // yet. The WM_TIMECHANGE that follows is what makes the frame notice.
    SetToday(Day(2024, 4, 5));
    frame->SendMessage(WM_TIMECHANGE);
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), 2);
    CString path, bytes;
    ASSERT_TRUE(GetCurrentCalendar()->GetCycleFilePath(path));
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    // Cycles are numbered from 0, so 1 is the one just appended, after the single cycle counted at
    // the start.
    ASSERT_TRUE(GetCurrentCalendar()->GetCycle(1, start, nMens, nLuteal, nCycle));
    EXPECT_EQ(start.GetMonth(), 3);
    EXPECT_EQ(start.GetDay(), 29);
    CString text;
    EXPECT_TRUE(frame->GetMonthPage().GetMenstruationCountdown(text));
    // The page must count from the appended cycle: 29 March plus 28 days is 26 April, and that is
    // 21 days after 5 April.
    EXPECT_EQ(text, "Before next menstruation: 21 day(s)");
}

// Start-up waits for the Month page only; a page made later looks and reads as if made with it.
TEST_F(FrameTest, OtherPagesAreMadeWhenFirstShownInTheLookAndWithTheDataOfThatTime)
{
    CreateFrame();
    EXPECT_FALSE(frame->GetDayByDayPage().IsWindow());
    EXPECT_FALSE(frame->GetChartPage().IsWindow());
    EXPECT_FALSE(frame->GetViewPage(ViewHalfYear)->IsWindow());
    // Nothing that reaches every page needs the ones not made.
    __time64_t day = 0;
    // The saved day travels as a time value in WPARAM, and the frame answers 1 when it takes it.
    // This must work while the Month page is the one page that exists.
    ASSERT_TRUE(Day(2024, 3, 5).GetAsTime(day));
    EXPECT_EQ(frame->SendMessage(WM_APP_DAYSAVED, static_cast<WPARAM>(day)), 1);
    frame->ApplyInterfaceStyle(0);
    // Two cycles are written where the calendar had one. The table checked below can show two rows
    // only if the page, made later, reads the calendar as last loaded.
    WriteCycles("2024/02/02,04,14,28\r\n2024/03/01,04,14,28\r\n");
    frame->RefreshAll(0);
    EXPECT_FALSE(frame->GetDayByDayPage().IsWindow());

    // Set before the page is made, since the period decides which cycles its table lists; with the
    // whole calendar both are included.
    WriteSettingInt(SettingId::CritTablePeriodType, 1); // the whole calendar
    frame->SwitchView(ViewDayByDay, TRUE, FALSE, 2);
    CDialogDayByDay& table = frame->GetDayByDayPage();
    ASSERT_TRUE(table.IsWindow());
    EXPECT_FALSE(table.IsModern());
    EXPECT_EQ(table.GetSelectedTab(), 2);
    // The Cycles table of the calendar loaded last, from its first cycle.
    EXPECT_EQ(table.GetTable().GetList().GetItemCount(), 2);
    CRect page, client;
    table.GetWindowRect(&page);
    // The Month page is hidden by now but keeps its rectangle, which serves here as the measure of
    // the area where pages go.
    frame->GetMonthPage().GetWindowRect(&client);
    EXPECT_EQ(page, client) << "laid out where the pages go";

    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    EXPECT_TRUE(frame->GetChartPage().IsWindow());
    EXPECT_FALSE(frame->GetChartPage().IsModern());
}

TEST_F(FrameTest, ASavedDayIsTakenOnlyWhenItIsADate)
{
    CreateFrame();
    // A time value of 0 is refused and answered with 0, while a real date below gives 1, so the
    // sender can tell whether the day was taken.
    EXPECT_EQ(frame->SendMessage(WM_APP_DAYSAVED, 0), 0);
    __time64_t day = 0;
    ASSERT_TRUE(Day(2024, 3, 5).GetAsTime(day));
    EXPECT_EQ(frame->SendMessage(WM_APP_DAYSAVED, static_cast<WPARAM>(day)), 1);
}

TEST_F(FrameTest, TheHalfAYearPageComesBackToTodaysHalfYearOnASavedDayAndARefresh)
{
    CreateFrame();
    frame->SwitchView(ViewHalfYear, TRUE, FALSE, 0);
    CDialogHalfYear& page = frame->GetHalfYearPage();
    ASSERT_TRUE(page.IsWindow());
    EXPECT_EQ(page.GetAnchor().GetMonth(), 3) << "made on today's half-year";

    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    // One step forward moves the anchor by six months, from March to September. It is asserted
    // because the return to March below proves nothing if the page never left it.
    ASSERT_EQ(page.GetAnchor().GetMonth(), 9);
    __time64_t day = 0;
    ASSERT_TRUE(Day(2024, 3, 5).GetAsTime(day));
    frame->SendMessage(WM_APP_DAYSAVED, static_cast<WPARAM>(day));
    EXPECT_EQ(page.GetAnchor().GetMonth(), 3);

    // Moves away a second time, so that RefreshAll is tested by itself and not on the result of
    // the saved day.
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    ASSERT_EQ(page.GetAnchor().GetMonth(), 9);
    frame->RefreshAll(0);
    EXPECT_EQ(page.GetAnchor().GetMonth(), 3);
}

namespace
{
// The hook is a plain function without a context argument, so the window to ask and the answers
// have to be kept in globals.
HWND g_menuWindow = nullptr;
std::vector<bool> g_destroyedWhileAttached;

// Notes for each menu about to be destroyed whether the window still had it as its menu bar at
// that moment. Asking afterwards would not do, because the order of detaching and destroying can
// no longer be seen then.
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
    // The handle is kept from before the rebuild; afterwards GetMenu gives the new menu and the
    // old one could no longer be tested with IsMenu.
    HMENU old = ::GetMenu(m_hwnd);
    frame->BuildMainMenu(0);
    HMENU rebuilt = ::GetMenu(m_hwnd);
    EXPECT_TRUE(::IsMenu(rebuilt));
    EXPECT_FALSE(::IsMenu(old));
    frame->ExitProgram();
    // Removed only after ExitProgram, because the exit destroys menus too and those have to be
    // recorded as well.
    UtilSetMenuDestroyHook(nullptr);
    EXPECT_FALSE(::IsMenu(rebuilt));
    // The rebuild, then the exit with its menus: none was still the window's menu.
    ASSERT_GE(g_destroyedWhileAttached.size(), 2u);
    for (bool attached : g_destroyedWhileAttached)
        EXPECT_FALSE(attached);
}

namespace
{
// Looks in the registry for the State value under the MainWindow key, which exists once a
// placement has been stored. The key is opened for reading and never created, so asking cannot
// make a later call answer true.
bool PlacementSaved()
{
    HKEY app = UtilRegOpenAppKey();
    if (app == nullptr)
        return false;
    HKEY key = nullptr;
    // The value's presence is enough, so no buffer is passed. When the key is missing, the query
    // is skipped and key stays nullptr, which is why closing it is conditional.
    const bool found = ::RegOpenKeyExA(app, "MainWindow", 0, KEY_READ, &key) == ERROR_SUCCESS &&
                       ::RegQueryValueExA(key, "State", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    if (key != nullptr)
        ::RegCloseKey(key);
    ::RegCloseKey(app);
    return found;
}
} // namespace

namespace
{
HWND g_menuDrawsOf = nullptr;
int g_menuDraws = 0;

// Sees messages sent to windows of this thread before they arrive, and counts the WM_DRAWITEM
// requests for menu items owned by the watched window. Buttons and lists that draw themselves are
// ruled out by their CtlType.
LRESULT CALLBACK CountMenuDraws(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == g_menuDrawsOf && sent->message == WM_DRAWITEM &&
        reinterpret_cast<const DRAWITEMSTRUCT*>(sent->lParam)->CtlType == ODT_MENU)
        ++g_menuDraws;
    // Passed on whether counted or not, so that other hooks in the chain still see the message.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

// Start-up places and activates the window before it shows it: its frame and menu bar are painted
// once, when it shows, in the active state.
TEST_F(FrameTest, TheMenuBarIsMadeWithTheHeightOfItsDrawnItems)
{
    CreateFrameOnly();
    RECT made = {};
    ASSERT_TRUE(::GetClientRect(m_hwnd, &made));
    // Laid out afresh, the bar keeps the height the window was made with.
    ASSERT_TRUE(::DrawMenuBar(m_hwnd));
    RECT again = {};
    ASSERT_TRUE(::GetClientRect(m_hwnd, &again));
    // A bar that first got another height when drawn would take or give that difference in the
    // client area, so comparing the client height reveals it.
    EXPECT_EQ(made.bottom - made.top, again.bottom - again.top);
}

TEST_F(FrameTest, AWindowActivatedBeforeItIsShownPaintsItsFrameWhenShown)
{
    CreateFrame();
    g_menuDrawsOf = m_hwnd;
    g_menuDraws = 0;
    // Limited to this thread, which owns the window, so that no other program's messages are
    // examined.
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, CountMenuDraws, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    ::SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The SetWindowPos call above leaves out SWP_NOACTIVATE, so the window becomes active while it
    // is still hidden.
    EXPECT_EQ(::GetActiveWindow(), m_hwnd);
    // Nothing may have been drawn for the hidden window, so any count above zero further down
    // belongs to its being shown.
    EXPECT_EQ(g_menuDraws, 0);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    EXPECT_GT(g_menuDraws, 0);
    ::UnhookWindowsHookEx(hook);
    // Taken before the forced redraw below, so it holds what the first showing painted. If that
    // had been the inactive frame, the picture after the redraw would differ.
    TestPicture shown;
    ASSERT_TRUE(shown.CaptureWholeWindow(m_hwnd));
    // Painted again in the state the window has, the frame looks the same.
    frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    TestPicture again;
    ASSERT_TRUE(again.CaptureWholeWindow(m_hwnd));
    EXPECT_EQ(shown.DifferingPixels(again), 0);
}

TEST_F(FrameTest, ThePlacementIsSavedOnlyWhenTheWindowWasShown)
{
    CreateFrame(); // started in the tray: never shown
    frame->ExitProgram();
    // A window that was never shown has no position chosen by the user, so its exit must not store
    // one.
    EXPECT_FALSE(PlacementSaved());

    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Closing with SC_CLOSE hides the window and does not end the program. The exit therefore
    // happens with a hidden window, and the placement must still be saved because it was shown
    // earlier.
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
    frame->ExitProgram();
    EXPECT_TRUE(PlacementSaved());
}

// A calendar that could not be opened has no name: storing it would lose the user's choice for
// every later start.
TEST(FrameApplication, AFailedCalendarOpenKeepsTheStoredCurrentCalendar)
{
    TestProgramFolder program;
    // Nothing can be made where the calendars go.
    program.WriteFile("Calendars");
    testenv::MessageBoxRecorder boxes;
    testenv::ResetCurrentCalendar();
    ASSERT_TRUE(WriteSettingString(SettingId::CurCal, "CON"));
    // Made without the fixture, because the calendar has to fail while the frame is being loaded.
    // An MFC frame window deletes itself when its window is destroyed, so DestroyWindow below also
    // frees this object.
    auto* frame = new CFrameApplication;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr));
    // The unopened calendar has an empty name. RefreshAll follows so that a later refresh is shown
    // not to store this empty name either.
    EXPECT_TRUE(GetCurrentCalendar()->GetName().IsEmpty());
    frame->RefreshAll(0);
    CString stored;
    EXPECT_TRUE(ReadSettingString(SettingId::CurCal, stored));
    EXPECT_STREQ("CON", stored);
    // The folder is named once, then each load of the unopened calendar says that nothing could be saved.
    ASSERT_EQ(3u, boxes.Texts().size());
    EXPECT_EQ(boxes.Texts()[0], "Cannot create the folder " + program.PathOf("Calendars") +
                                    ", your drive is probably read-only or does not have enough space");
    frame->DestroyWindow();
    testenv::ClearSettings();
}

namespace
{
// The file of 5 March 2024 in the current calendar, removed.
CString NoDayFile()
{
    CString path;
    GetCurrentCalendar()->GetDayFilePath(2024, 3, 5, path);
    ::DeleteFileA(path);
    return path;
}

// The daily form of 5 March 2024 shown as the editor, with Creamy chosen on its mucus page: that
// choice's button, or NULL.
HWND ShowFormWithCreamy(CDialogRemind& form)
{
    const COleDateTime day = Day(2024, 3, 5);
    // The day is set before the window is created, and creation is not tried when SetDay fails. In
    // both failing cases the caller gets nullptr and has to stop.
    if (!form.SetDay(&day, nullptr) || !form.Create(IDD_REMIND, nullptr))
        return nullptr;
    form.ShowWindow(SW_SHOW);
    const int mucus = 1;
    // Choice buttons belong to the page and not to the form itself, so the lookup starts at the
    // page's window.
    const HWND creamy = ::GetDlgItem(form.GetPage(mucus)->m_hWnd, IDC_MUCUS_CREAMY);
    ::SendMessageA(creamy, BM_CLICK, 0, 0);
    return creamy;
}
} // namespace

// The daily form asks whether to save as default when the program is closed from outside: the
// program waits for her answer, and the next close saves what the answer decided.
TEST_F(FrameTest, ClosingWhileTheDailyFormAsksSomethingKeepsTheProgramAndTheForm)
{
    const CString path = NoDayFile();
    CreateFrame();
    CDialogRemind form;
    const HWND creamy = ShowFormWithCreamy(form);
    ASSERT_NE(creamy, nullptr);

    testenv::MessageBoxRecorder recorder;
    std::vector<CString> texts;
    BOOL runningAfterClose = FALSE;
    // Runs in place of each message box. During the first question it sends WM_CLOSE, which raises
    // the second box and so enters this function again with two texts. That inner call answers
    // IDOK, and after it the outer one answers IDCANCEL to the question about the default.
    AfxSetMessageBoxHook(
        [&](LPCSTR text, UINT)
        {
            texts.push_back(text);
            if (texts.size() == 1)
            {
                frame->SendMessage(WM_CLOSE);
                // Read while the first question is still open: closing from outside must leave
                // both windows alive at this very moment, not just after the answer.
                runningAfterClose = ::IsWindow(m_hwnd) && form.IsWindowVisible();
                return IDCANCEL;
            }
            return IDOK;
        });
    ::SendMessageA(form.GetDlgItem(IDC_REMIND_DEFAULT)->m_hWnd, BM_CLICK, 0, 0);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].Find("save it as default"), -1) << texts[0].GetString();
    EXPECT_EQ(texts[1], "The daily form that is open holds data that has not been saved. Please save the "
                        "daily form or cancel it first");
    EXPECT_TRUE(runningAfterClose);
    EXPECT_TRUE(::IsWindow(m_hwnd));
    EXPECT_TRUE(form.IsWindowVisible());
    EXPECT_EQ(::SendMessageA(creamy, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The refused close must not have written the day, although the choice is still checked in the
    // form.
    EXPECT_EQ(::GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);

    // Her answer left the box checked: the next close saves the day, and the default as well.
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_hwnd));
    // The count is unchanged, so the second close asked nothing more and went through.
    EXPECT_EQ(texts.size(), 2u);
    // The default of -1 is what a missing file or key would give, so 3 can come only from the
    // saved choice.
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, path), 3u);
    CString defaults;
    GetCurrentCalendar()->GetDefaultFilePath(defaults);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, defaults), 3u);
    MSG msg;
    // Ending the main window leaves a WM_QUIT in the thread's queue. It is taken out here, because
    // otherwise the next loop that pumps messages in this process would stop at once.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
}

TEST_F(FrameTest, ClosingFromOutsideOrTheEndOfTheSessionSavesWhatTheDailyFormHolds)
{
    enum End
    {
        Close,
        SessionEnd,
        FailedSave,
        FailedSaveAtSessionEnd,
    };
    // The two plain endings go straight to the second half. The two failing ones first run into a
    // save that cannot work, then end the same way once it can.
    for (End end : {Close, SessionEnd, FailedSave, FailedSaveAtSessionEnd})
    {
        SCOPED_TRACE(end);
        const CString path = NoDayFile();
        CreateFrame();
        CDialogRemind form;
        const HWND creamy = ShowFormWithCreamy(form);
        ASSERT_NE(creamy, nullptr);

        const BOOL failing = end == FailedSave || end == FailedSaveAtSessionEnd;
        // Cuts the file name off the day's path. Renaming that folder below takes away the place
        // the file must go to, so the save fails without touching the form.
        const CString folder = path.Left(path.ReverseFind('\\'));
        const CString moved = folder + " away";
        if (failing)
        {
            ASSERT_TRUE(::MoveFileA(folder, moved));
            // Kept inside this block, so the boxes of the failed attempt are not mixed with those
            // counted at the real end, where none may appear.
            testenv::MessageBoxRecorder boxes;
            if (end == FailedSave)
            {
                frame->SendMessage(WM_CLOSE);
                ASSERT_EQ(boxes.Texts().size(), 2u)
                    << "the failure is told first, then why the program stays";
                EXPECT_NE(boxes.Texts()[0].Find(path), -1) << boxes.Texts()[0].GetString();
                EXPECT_EQ(boxes.Texts()[1], "The daily form that is open holds data that has not been saved. "
                                            "Please save the daily form or cancel it first");
            }
            else
            {
                // Answering FALSE to WM_QUERYENDSESSION tells Windows that the program objects to
                // the session ending. Just the failed save is reported here, one box against the
                // two that WM_CLOSE brings.
                EXPECT_FALSE(frame->SendMessage(WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP))
                    << "the session waits for what could not be saved";
                EXPECT_EQ(boxes.Texts().size(), 1u);
            }
            // Moved back before the second half, which needs the folder to save the day and end
            // the program.
            ASSERT_TRUE(::MoveFileA(moved, folder));
            EXPECT_TRUE(::IsWindow(m_hwnd)) << "the program goes on";
            EXPECT_TRUE(form.IsWindowVisible());
            // The choice must have survived the failed save, since it now exists nowhere but in
            // the form.
            EXPECT_EQ(::SendMessageA(creamy, BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_EQ(::GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
        }
        // Ended once the file can be written.
        testenv::MessageBoxRecorder boxes;
        if (end == SessionEnd || end == FailedSaveAtSessionEnd)
        {
            // Saving happens at the question already, while the window goes on living;
            // WM_ENDSESSION with TRUE is what ends it. A session end that some other program
            // cancels would thus find this one still running.
            EXPECT_TRUE(frame->SendMessage(WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP));
            EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, path), 3u) << "saved when asked";
            EXPECT_TRUE(::IsWindow(m_hwnd));
            frame->SendMessage(WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
        }
        else
        {
            frame->SendMessage(WM_CLOSE);
        }
        EXPECT_FALSE(::IsWindow(m_hwnd)) << "the program ends";
        EXPECT_TRUE(boxes.Texts().empty());
        EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, path), 3u);
        MSG msg;
        // Clears the WM_QUIT of this pass, so that the next frame in the loop does not meet it.
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }
}

namespace
{
bool g_menuOpened = false;

// Runs inside the tray menu's own loop when a menu is open: notes it and closes it.
void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE))
    {
        g_menuOpened = true;
        ::EndMenu();
    }
}

// Answers whether a right click on the tray icon opens a menu, and leaves none open. The click is
// sent as the frame's tray message with the mouse message in LPARAM.
bool TrayRightClickOpensAMenu(CFrameApplication* frame)
{
    g_menuOpened = false;
    // A tray menu runs its own message loop, and SendMessage below returns only after the menu
    // closes. The timer's callback is dispatched inside that loop every 100 ms and closes it;
    // without it the test would hang. When no menu opens, the call returns and the timer is
    // removed.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, CloseOpenMenu);
    frame->SendMessage(WM_APP_TRAYNOTIFY, 0, WM_RBUTTONDOWN);
    ::KillTimer(nullptr, timer);
    PumpPending();
    return g_menuOpened;
}
} // namespace

TEST_F(FrameTest, TheTrayMenuOpensOnlyForTheWindowInTheTray)
{
    CreateFrame();
    EXPECT_TRUE(TrayRightClickOpensAMenu(frame));
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The visible window can be used directly, so the same click must now give no menu.
    EXPECT_FALSE(TrayRightClickOpensAMenu(frame));
    // Mouse releases and moves open nothing either.
    frame->ShowWindow(SW_HIDE);
    for (LPARAM mouse : {WM_RBUTTONUP, WM_LBUTTONUP, WM_MOUSEMOVE})
        EXPECT_EQ(frame->SendMessage(WM_APP_TRAYNOTIFY, 0, mouse), 0);
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
}

TEST_F(FrameTest, WithDataTrayOpenTheTrayMenuWaitsForThePassword)
{
    CreateFrame();
    WriteSettingString(SettingId::Data, "secret");
    WriteSettingInt(SettingId::DataTrayOpen, 1);
    int prompts = 0;
    INT_PTR answer = IDCANCEL;
    // Replaces the password dialog and reads answer by reference, so assigning to that variable
    // later changes what the next prompt returns. prompts counts how often the user would have
    // been asked.
    GetCommandDialogs().password = [&](SettingId guard)
    {
        EXPECT_EQ(guard, SettingId::DataTrayOpen) << "the prompt tells what Cancel does at the menu";
        ++prompts;
        return answer;
    };
    // With IDCANCEL the click leads to one prompt and no menu.
    EXPECT_FALSE(TrayRightClickOpensAMenu(frame));
    EXPECT_EQ(prompts, 1);
    answer = IDOK;
    EXPECT_TRUE(TrayRightClickOpensAMenu(frame));
    EXPECT_EQ(prompts, 2);
    // The window that shows is not asked about: it has no tray menu.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_FALSE(TrayRightClickOpensAMenu(frame));
    // Still 2: for the visible window the prompt is left out as well, so nobody types a password
    // for a menu that would not open.
    EXPECT_EQ(prompts, 2);
}

TEST_F(FrameTest, ALeftClickOnTheTrayShowsTheMonthPage)
{
    CreateFrame();
    // Leaves the Month page first, so that the click is seen to change the page and not just to
    // show the window.
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    frame->SendMessage(WM_APP_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(::IsWindowVisible(m_hwnd));
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);
    EXPECT_TRUE(Visible(&frame->GetMonthPage()));
}

TEST_F(FrameTest, ViewCommandsSwitchThePageAndToggleTheLookAndTheLegend)
{
    CreateFrame();
    // Pairs the commands of the main menu and of the tray menu with the page each must show.
    // Neighbouring entries never share a view, so a command that did nothing would leave the
    // previous view and fail.
    const struct
    {
        UINT command;
        int view;
    } views[] = {
        {ID_SWITCH_HALFYEAR, ViewHalfYear}, {ID_SWITCH_DAYBYDAY, ViewDayByDay},
        {ID_SWITCH_CHART, ViewChart},       {ID_SWITCH_MONTH, ViewMonth},
        {ID_TRAY_CHART, ViewChart},         {ID_TRAY_HALFYEAR, ViewHalfYear},
        {ID_TRAY_DAYBYDAY, ViewDayByDay},   {ID_TRAY_OPEN, ViewMonth},
    };
    for (const auto& c : views)
    {
        frame->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(frame->GetCurrentView(), c.view) << c.command;
    }
    // A tray view also brings the hidden window back.
    frame->ShowWindow(SW_HIDE);
    frame->SendMessage(WM_COMMAND, ID_TRAY_CHART);
    EXPECT_TRUE(::IsWindowVisible(m_hwnd));
    EXPECT_EQ(frame->GetCurrentView(), ViewChart);

    // Compares with the starting state instead of a fixed value, so the test holds whichever way
    // the legend starts, and the second toggle brings it back.
    const BOOL legend = frame->GetMonthPage().IsLegendShown();
    frame->SendMessage(WM_COMMAND, ID_SHOW_LEGEND);
    EXPECT_EQ(frame->GetMonthPage().IsLegendShown(), !legend);
    frame->SendMessage(WM_COMMAND, ID_SHOW_LEGEND);
    EXPECT_EQ(frame->GetMonthPage().IsLegendShown(), legend);

    frame->SendMessage(WM_COMMAND, ID_INTERFACE_CLASSIC);
    EXPECT_EQ(ReadSettingInt(SettingId::InterfaceModern), 0);
    frame->SendMessage(WM_COMMAND, ID_INTERFACE_MODERN);
    EXPECT_EQ(ReadSettingInt(SettingId::InterfaceModern), 1);
}

TEST_F(FrameTest, LargeIconsWithTheToolBarHiddenRebuildsItInTheOtherSizeStillHidden)
{
    CreateFrame();
    ASSERT_EQ(frame->GetToolBar()->GetResourceID(), IDR_TOOLBAR_LARGE);
    // Hidden by its command, which also stores 0 for the toolbar. The change of size that follows
    // must keep both, although it makes a new toolbar.
    frame->SendMessage(WM_COMMAND, ID_SHOW_TOOLBAR);
    EXPECT_FALSE(frame->IsToolBarVisible());
    frame->SendMessage(WM_COMMAND, ID_LARGE_ICONS);
    ASSERT_NE(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetToolBar()->GetResourceID(), IDR_TOOLBAR_SMALL);
    EXPECT_FALSE(frame->IsToolBarVisible());
    EXPECT_EQ(ReadSettingInt(SettingId::ToolBarLarge), 0);
    EXPECT_EQ(ReadSettingInt(SettingId::ToolBarShow), 0);

    // Shows the bar again before the second change of size, so the rebuild is also tested with a
    // visible bar, which must stay visible.
    frame->SendMessage(WM_COMMAND, ID_SHOW_TOOLBAR);
    frame->SendMessage(WM_COMMAND, ID_LARGE_ICONS);
    EXPECT_EQ(frame->GetToolBar()->GetResourceID(), IDR_TOOLBAR_LARGE);
    EXPECT_TRUE(frame->IsToolBarVisible());
    EXPECT_EQ(ReadSettingInt(SettingId::ToolBarLarge), 1);
}

namespace
{
// The text an owner-drawn item was made from.
CString ItemText(HMENU menu, UINT id)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    // The item's own data is asked for, because an owner-drawn item keeps its text in the
    // program's structure and not in the menu. An item without data gives an empty string, so a
    // comparison with an expected text fails cleanly instead of reading through null.
    info.fMask = MIIM_DATA;
    if (!::GetMenuItemInfoA(menu, id, FALSE, &info) || info.dwItemData == 0)
        return "";
    return reinterpret_cast<UtilMenuItemData*>(info.dwItemData)->text;
}
} // namespace

TEST_F(FrameTest, AThemeChosenInTheMenuIsOpenedStoredAndShownOnTheMonthPage)
{
    program.MakeFolder("Presets");
    program.WriteFile("Presets\\Autumn.dat");
    program.WriteFile("Presets\\spring.dat");
    CreateFrame();
    frame->ApplyLanguage(1);
    // Looked up after the language was applied, so the theme list is checked as it stands from
    // then on.
    HMENU themes = PopupOf(::GetMenu(m_hwnd), ID_THEME_PRESET_FIRST);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(::GetMenuItemCount(themes), 2);
    // Theme commands are numbered in list order from ID_THEME_PRESET_FIRST, so Autumn is the first
    // and spring the first plus 1, which is the command sent below.
    EXPECT_EQ(ItemText(themes, ID_THEME_PRESET_FIRST), "Autumn");
    EXPECT_EQ(ItemText(themes, ID_THEME_PRESET_FIRST + 1), "spring");
    EXPECT_EQ(PopupOf(::GetMenu(m_hwnd), ID_THEME_PLACEHOLDER), nullptr);

    // The chart is shown first, so that the return to the Month page is visibly the work of the
    // theme command.
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    frame->SendMessage(WM_COMMAND, ID_THEME_PRESET_FIRST + 1);
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);
    EXPECT_EQ(GetThemeStore()->GetName(), "spring");
    CString stored;
    ReadSettingString(SettingId::Preset, stored);
    EXPECT_EQ(stored, "spring");

    // The current theme is checked, whatever the case of its stored name.
    GetThemeStore()->Open("SPRING");
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(themes), 0);
    EXPECT_FALSE(::GetMenuState(themes, ID_THEME_PRESET_FIRST, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(themes, ID_THEME_PRESET_FIRST + 1, MF_BYCOMMAND) & MF_CHECKED);
}

// The presets folder gone and a file in its place after the menu was made: the theme cannot be
// opened, so it is neither current nor stored for the next start.
TEST_F(FrameTest, AThemeThatCannotBeOpenedIsNotStored)
{
    program.MakeFolder("Presets");
    program.WriteFile("Presets\\Autumn.dat");
    program.WriteFile("Presets\\spring.dat");
    WriteSettingString(SettingId::Preset, "spring");
    CreateFrame();
    ASSERT_EQ(GetThemeStore()->GetName(), "spring");
    // The folder must be empty before RemoveDirectory can remove it, and it must be gone before a
    // file can take its name. The menu still lists both themes, since it was built earlier.
    for (LPCSTR name : {"Autumn", "spring"})
        ASSERT_TRUE(::DeleteFileA(program.PathOf("Presets\\") + name + ".dat"));
    ASSERT_TRUE(::RemoveDirectoryA(program.PathOf("Presets")));
    program.WriteFile("Presets", "not a folder");

    testenv::MessageBoxRecorder boxes;
    frame->SendMessage(WM_COMMAND, ID_THEME_PRESET_FIRST);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Cannot create the folder " + program.PathOf("Presets") +
                                    ", your drive is probably read-only or does not have enough space");
    // The failed choice leaves the earlier theme current, even though the file of that theme has
    // been removed too.
    EXPECT_EQ(GetThemeStore()->GetName(), "spring");
    CString stored;
    ReadSettingString(SettingId::Preset, stored);
    EXPECT_EQ(stored, "spring");
}

// No preset exists before the theme editor saves one: the first start keeps the built-in look under
// the current name, and the menu lists and checks it.
TEST_F(FrameTest, AFreshInstallListsTheBuiltInLookAsTheCurrentTheme)
{
    // States the starting point: if the folder already existed, the first start would have nothing
    // to create and the checks below would prove nothing.
    ASSERT_EQ(::GetFileAttributesA(program.PathOf("Presets")), INVALID_FILE_ATTRIBUTES);
    CreateFrame();
    // The file is read directly, so this checks what was written to disk and not what the program
    // holds in memory.
    const CString file = program.PathOf("Presets\\Default.dat");
    char value[64] = "";
    ::GetPrivateProfileStringA("Preset", "CritBack", "", value, sizeof value, file);
    EXPECT_STREQ(value, "14267132");
    ::GetPrivateProfileStringA("Preset", "BoyFont", "", value, sizeof value, file);
    EXPECT_STREQ(value, "Wingdings");
    HMENU themes = PopupOf(::GetMenu(m_hwnd), ID_THEME_PRESET_FIRST);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(::GetMenuItemCount(themes), 1);
    EXPECT_EQ(ItemText(themes, ID_THEME_PRESET_FIRST), "Default");
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(themes), 0);
    EXPECT_TRUE(::GetMenuState(themes, ID_THEME_PRESET_FIRST, MF_BYCOMMAND) & MF_CHECKED);
    ::DestroyWindow(m_hwnd);

    // Once a preset exists, a start writes none, even when the stored one has no file.
    ASSERT_TRUE(::DeleteFileA(file));
    program.WriteFile("Presets\\Autumn.dat");
    CreateFrame();
    // Deleting the only preset and adding another leaves the folder non-empty, so this start must
    // not write Default.dat again. The name Default stays current without a file.
    EXPECT_EQ(::GetFileAttributesA(file), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetThemeStore()->GetName(), "Default");
}

TEST_F(FrameTest, PresetsBeyondTheThousandAndFirstAreListedButNotChosen)
{
    program.MakeFolder("Presets");
    // Makes 1002 files, p0000 to p1001. The commands from ID_THEME_PRESET_FIRST to
    // ID_THEME_PRESET_LAST cover the first 1001 of them, so p1000 is the last that can be chosen
    // and p1001 is one too many.
    for (int i = 0; i <= 1001; ++i)
    {
        CString name;
        // Padding to four digits makes the order by name equal the order by number, so a command's
        // offset leads to the preset with the same number.
        name.Format("Presets\\p%04d.dat", i);
        program.WriteFile(name);
    }
    CreateFrame();
    HMENU themes = PopupOf(::GetMenu(m_hwnd), ID_THEME_PRESET_FIRST);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(::GetMenuItemCount(themes), 1002);
    // One past the range: the entry is listed, but its command must not be handled as a theme.
    frame->SendMessage(WM_COMMAND, ID_THEME_PRESET_LAST + 1);
    EXPECT_NE(GetThemeStore()->GetName(), "p1001");
    frame->SendMessage(WM_COMMAND, ID_THEME_PRESET_LAST);
    EXPECT_EQ(GetThemeStore()->GetName(), "p1000");
}

namespace
{
// Asks the toolbar's tooltip control for the text of one button. The control knows a tool by the
// window it belongs to and its command, so both have to match; if nothing is filled in, the buffer
// gives an empty string.
CString ToolTip(CUtilToolBar* bar, UINT id)
{
    char buffer[512] = "";
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.hwnd = bar->m_hWnd;
    info.uId = id;
    info.lpszText = buffer;
    ::SendMessageA(reinterpret_cast<HWND>(bar->SendMessage(TB_GETTOOLTIPS)), TTM_GETTEXTA, sizeof buffer,
                   reinterpret_cast<LPARAM>(&info));
    return buffer;
}
} // namespace

// Each button size has its own section of tips in a language file; the small buttons never show the
// large ones' tips, after a rebuild or after the language is applied again.
TEST_F(FrameTest, ToolTipsComeFromTheSectionOfTheButtonSizeShown)
{
    // Written before CreateFrame, so the language can be loaded at the start. Section 128 holds
    // the text of the large buttons and 129 that of the small ones, and just one button is
    // translated in each.
    program.WriteFile("german.lng",
                      "[ToolBarID_128]\r\nID_32831=Gross\r\n[ToolBarID_129]\r\nID_32831=Klein\r\n");
    WriteSettingString(SettingId::Lang, "german");
    CreateFrame();
    // The shortcut is not in the language file, so it was appended by the program to the
    // translated text.
    EXPECT_EQ(ToolTip(frame->GetToolBar(), ID_CALENDAR_SELECT), "Gross (Ctrl+O)");
    // This button has no entry in either section, so its tip falls back to the English text.
    EXPECT_EQ(ToolTip(frame->GetToolBar(), ID_TOOLBAR_PRINT), "Print");
    frame->SendMessage(WM_COMMAND, ID_LARGE_ICONS);
    EXPECT_EQ(ToolTip(frame->GetToolBar(), ID_CALENDAR_SELECT), "Klein (Ctrl+O)");
    // Applying the language again must look up the section of the small buttons now shown; reading
    // section 128 would bring back "Gross".
    frame->ApplyLanguage(0);
    EXPECT_EQ(ToolTip(frame->GetToolBar(), ID_CALENDAR_SELECT), "Klein (Ctrl+O)");

    // The translator is shared by the process, so English is loaded again before the next test
    // compares texts.
    WriteSettingString(SettingId::Lang, "english");
    GetTranslator()->LoadLanguage("english");
}

namespace
{
CString g_helpFile;

// Stands in for the HTML Help call: it keeps the requested file and topic and opens no window. The
// null result is what a failed call would give.
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    g_helpFile = file;
    return nullptr;
}

// Gives 0 both for an item without data and for one without an icon, so a non-zero answer proves
// that both are there.
int ItemIcon(HMENU menu, UINT id)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!::GetMenuItemInfoA(menu, id, FALSE, &info) || info.dwItemData == 0)
        return 0;
    return reinterpret_cast<UtilMenuItemData*>(info.dwItemData)->icon;
}
} // namespace

TEST_F(FrameTest, HelpOpensTheTopicOfTheViewShown)
{
    CreateFrame();
    SetHtmlHelpFunction(RecordHelp);
    const struct
    {
        int view;
        LPCSTR topic;
    } cases[] = {{ViewMonth, "::/mon.htm"},
                 {ViewHalfYear, "::/halfy.htm"},
                 {ViewDayByDay, "::/tables.htm"},
                 {ViewChart, "::/diag.htm"}};
    for (const auto& c : cases)
    {
        frame->SwitchView(c.view, TRUE, FALSE, 0);
        g_helpFile.Empty();
        frame->SendMessage(WM_COMMAND, ID_HELP_CONTENTS);
        // Compares just the ending, cut to the length of the topic, because the path of the help
        // file before it depends on where the program runs.
        EXPECT_EQ(g_helpFile.Right(static_cast<int>(strlen(c.topic))), c.topic) << c.view;
    }
    // Clears the selection in the navigation list, so no view is current and help must fall back
    // to its overview topic.
    frame->GetNavigator().SendDlgItemMessage(IDC_NAV_VIEWS, LB_SETCURSEL, static_cast<WPARAM>(-1));
    frame->SendMessage(WM_COMMAND, ID_HELP_CONTENTS);
    EXPECT_EQ(g_helpFile.Right(15), "::/overview.htm");
    SetHtmlHelpFunction(nullptr);
}

TEST_F(FrameTest, TheProgramsKeysWorkWhileTheHalfAYearPageHoldsTheFocus)
{
    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SwitchView(ViewHalfYear, TRUE, FALSE, 0);
    HWND page = frame->GetViewPage(ViewHalfYear)->GetSafeHwnd();
    HWND focus = ::GetFocus();
    // Focus may lie on the page or on a control inside it. The key message must start from there,
    // because the test is about keys met outside the frame itself.
    ASSERT_TRUE(focus == page || ::IsChild(page, focus));

    // Shift+M as the message loop meets it.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE shifted[256];
    memcpy(shifted, keys, sizeof keys);
    // The high bit marks Shift as held down in the thread's key state, which accelerator handling
    // consults in addition to the message.
    shifted[VK_SHIFT] = 0x80;
    ::SetKeyboardState(shifted);
    MSG shiftM = {};
    shiftM.hwnd = focus;
    shiftM.message = WM_KEYDOWN;
    shiftM.wParam = 'M';
    // Calls the step a message loop takes before it dispatches a message. TRUE means the key was
    // used up as a command and would not reach the page.
    const BOOL taken = AfxGetApp()->PreTranslateMessage(&shiftM);
    ::SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);

    // Shift+M has just led to the Month page, so the half-year page is shown again and the focus
    // is read anew for the F1 message.
    frame->SwitchView(ViewHalfYear, TRUE, FALSE, 0);
    SetHtmlHelpFunction(RecordHelp);
    g_helpFile.Empty();
    MSG f1 = {};
    f1.hwnd = ::GetFocus();
    // Help is expected when F1 is released, so the message is a key-up and needs no change of the
    // key state.
    f1.message = WM_KEYUP;
    f1.wParam = VK_F1;
    EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&f1));
    EXPECT_EQ(g_helpFile.Right(12), "::/halfy.htm");
    SetHtmlHelpFunction(nullptr);
}

TEST_F(FrameTest, TheProgramsKeysWorkWhileTheDayByDayListHoldsTheFocus)
{
    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SwitchView(ViewDayByDay, TRUE, FALSE, 0);
    CListCtrl& list = frame->GetDayByDayPage().GetTable().GetList();
    // Set explicitly, because a list control handles letter keys itself for searching; the
    // program's shortcut must come before that.
    list.SetFocus();
    ASSERT_EQ(::GetFocus(), list.GetSafeHwnd());

    // Shift+M as the message loop meets it.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE shifted[256];
    memcpy(shifted, keys, sizeof keys);
    shifted[VK_SHIFT] = 0x80;
    ::SetKeyboardState(shifted);
    MSG shiftM = {};
    shiftM.hwnd = list.GetSafeHwnd();
    shiftM.message = WM_KEYDOWN;
    shiftM.wParam = 'M';
    const BOOL taken = AfxGetApp()->PreTranslateMessage(&shiftM);
    ::SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);
}

namespace
{
// Refuses to let the chart be made, recognised by its dialog template, and lets the other pages
// through. This produces the failure without having to exhaust any resource.
BOOL NoChartPage(CDialogViewPage& page)
{
    return page.GetTemplateId() != IDD_CHART;
}
} // namespace

TEST_F(FrameTest, APageThatCannotBeMadeIsReportedAndTheShownPageStays)
{
    CreateFrame();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SwitchView(ViewDayByDay, TRUE, FALSE, 0);
    SetViewPageCreateHook(NoChartPage);
    testenv::MessageBoxRecorder boxes;

    // A click on the Chart row of the navigation list, then the View menu's command.
    HWND list = frame->GetNavigator().GetDlgItem(IDC_NAV_VIEWS)->GetSafeHwnd();
    // Asks the list where its chart row lies and clicks at half its height, so the click meets the
    // row whatever the font size. For a row from 48 to 64 the point is at 56.
    RECT row;
    ::SendMessageA(list, LB_GETITEMRECT, ViewChart, reinterpret_cast<LPARAM>(&row));
    const LPARAM point = MAKELPARAM(10, (row.top + row.bottom) / 2);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(list, WM_LBUTTONUP, 0, point);
    frame->SendMessage(WM_COMMAND, ID_SWITCH_CHART);
    // Taken off before the checks, so a failing assertion cannot leave it in place for later
    // tests, and the chart can be made at the end.
    SetViewPageCreateHook(nullptr);

    // One report for each of the two ways of asking; neither may fail silently or report twice.
    ASSERT_EQ(2u, boxes.Texts().size());
    for (const CString& text : boxes.Texts())
        EXPECT_GE(text.Find("\"Chart\""), 0) << static_cast<LPCSTR>(text);
    EXPECT_FALSE(frame->GetChartPage().IsWindow());
    EXPECT_TRUE(Visible(&frame->GetDayByDayPage()));
    // The click had moved the selection to the chart row, so this holds only if the list was set
    // back after the failure.
    EXPECT_EQ(ViewDayByDay, frame->GetCurrentView()) << "the list is back on the row shown";

    // Once the page can be made it shows.
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    EXPECT_TRUE(Visible(&frame->GetChartPage()));
    EXPECT_EQ(ViewChart, frame->GetCurrentView());
}

TEST_F(FrameTest, MenuItemsCarryTheirIcons)
{
    CreateFrame();
    HMENU main = ::GetMenu(m_hwnd);
    for (UINT id : {ID_CALENDAR_SELECT, ID_CALENDAR_HIDE, ID_SWITCH_CHART, ID_FORUM, ID_WEBSITE})
        EXPECT_NE(ItemIcon(PopupOf(main, id), id), 0) << id;
    // The exit command has no icon, which shows that ItemIcon can answer 0 for a real item and
    // that the checks above mean something.
    EXPECT_EQ(ItemIcon(PopupOf(main, ID_APP_EXIT_PROGRAM), ID_APP_EXIT_PROGRAM), 0);
    HMENU tray = frame->GetTrayMenu().GetSafeHmenu();
    for (UINT id : {ID_TRAY_OPEN, ID_TRAY_CHART, ID_CALENDAR_DELETE, ID_WEBSITE})
        EXPECT_NE(ItemIcon(PopupOf(tray, id), id), 0) << id;
}

namespace
{
int g_traysAdded = 0;

// Takes the place of the shell call for tray icons and counts just the additions, not updates or
// removals. TRUE tells the program that the icon is in place, so it has no failure to deal with.
BOOL CountTrayAdds(DWORD message, NOTIFYICONDATAA*)
{
    if (message == NIM_ADD)
        ++g_traysAdded;
    return TRUE;
}
} // namespace

// The window's first picture needs none of these: the tray icon and its menu, the menus' icons, the
// Month page's pop-up menu and day tips, the toolbar's tips and the reminder scheduler come at the
// first idle moment of the message loop, once.
TEST_F(FrameTest, WhatTheFirstPictureDoesNotShowComesAtTheFirstIdleMoment)
{
    g_traysAdded = 0;
    UtilSetShellNotifyIconHook(CountTrayAdds);
    CreateFrameOnly();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
    // True only when the whole of the postponed work is done. Before the idle moment its parts are
    // checked one by one instead, because a plain false would already come from a single missing
    // part.
    auto finished = [this]
    {
        return ItemIcon(PopupOf(::GetMenu(m_hwnd), ID_CALENDAR_SELECT), ID_CALENDAR_SELECT) != 0 &&
               frame->GetTrayMenu().GetSafeHmenu() != nullptr &&
               frame->GetMonthPage().GetPopupMenu().GetSafeHmenu() != nullptr &&
               frame->GetMonthPage().GetDayTipCount() == 42 &&
               frame->GetToolBar()->GetToolTips() != nullptr &&
               ::IsWindow(GetReminderEngine()->GetSafeHwnd());
    };
    EXPECT_EQ(g_traysAdded, 0);
    EXPECT_EQ(frame->GetTrayMenu().GetSafeHmenu(), nullptr);
    EXPECT_EQ(ItemIcon(PopupOf(::GetMenu(m_hwnd), ID_CALENDAR_SELECT), ID_CALENDAR_SELECT), 0);
    EXPECT_EQ(frame->GetMonthPage().GetPopupMenu().GetSafeHmenu(), nullptr);
    EXPECT_EQ(frame->GetMonthPage().GetDayTipCount(), 0);
    EXPECT_FALSE(::IsWindow(GetReminderEngine()->GetSafeHwnd()));
    // The controls of the pane and the page are painted by them until then.
    const HWND page = frame->GetMonthPage().GetSafeHwnd();
    const HWND grid = frame->GetMonthPage().GetGrid().GetSafeHwnd();
    const HWND pane = frame->GetNavigator().GetSafeHwnd();
    // Controls of the page, the grid and the pane that exist from the start but stay hidden, so
    // each of the three places is covered.
    const std::vector<HWND> held = {::GetDlgItem(page, IDC_MONTH_PRINT),
                                    ::GetDlgItem(page, IDC_MONTH_COUNT_MENS),
                                    ::GetDlgItem(grid, IDC_MONTH_NEXT), ::GetDlgItem(pane, IDC_NAV_ARTICLE)};
    for (HWND control : held)
        EXPECT_FALSE(::IsWindowVisible(control));
    // The legend's labels and the description are not even made.
    EXPECT_EQ(::GetDlgItem(page, IDC_LEGEND_HOVER), nullptr);
    EXPECT_EQ(::GetDlgItem(page, IDC_MONTH_DESCRIPTION), nullptr);

    // Called directly to act as the first idle moment, so the test does not depend on when a
    // message loop would run dry.
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(g_traysAdded, 1);
    EXPECT_TRUE(finished());
    for (HWND control : held)
        EXPECT_TRUE(::IsWindowVisible(control));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, IDC_LEGEND_HOVER)));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, IDC_MONTH_DESCRIPTION)));
    // A second idle moment must find the work done; doing it again would add the tray icon twice.
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(g_traysAdded, 1);
}

// A click or a key that comes before the first idle moment finds the window finished.
TEST_F(FrameTest, AClickBeforeTheFirstIdleMomentFinishesTheStart)
{
    g_traysAdded = 0;
    UtilSetShellNotifyIconHook(CountTrayAdds);
    CreateFrameOnly();
    MSG click = {};
    // The click is aimed at the month grid, a child deep inside the frame, so the frame must
    // finish its start for messages to its children too.
    click.hwnd = frame->GetMonthPage().GetGrid().GetSafeHwnd();
    click.message = WM_RBUTTONDOWN;
    // The message goes through this step but is never dispatched, so the menu found below was made
    // before the click could reach the grid.
    AfxGetApp()->PreTranslateMessage(&click);
    EXPECT_EQ(g_traysAdded, 1);
    EXPECT_NE(frame->GetMonthPage().GetPopupMenu().GetSafeHmenu(), nullptr);
}

TEST_F(FrameTest, ATrayMessageBeforeTheFirstIdleMomentOpensTheTrayMenu)
{
    CreateFrameOnly();
    // The tray menu is missing right after CreateFrameOnly, so the message itself must have it
    // made before it can open.
    EXPECT_TRUE(TrayRightClickOpensAMenu(frame));
}
