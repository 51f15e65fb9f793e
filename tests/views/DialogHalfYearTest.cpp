// The Half a Year page: the six months shown for an anchor, stepping and its limits, the states of
// the commands on buttons and menu, the marks of the shown days, the layout and printing.
#include <gtest/gtest.h>

#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/views/MonthPrintTestSupport.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "views/DialogHalfYear.h"
#include "views/MonthMessages.h"

namespace
{
// Midnight of the given date. Grid flags are asked for by whole day, so the time part stays zero.
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Remembers where each grid would be printed instead of printing it.
class TestHalfYearPage : public CDialogHalfYear
{
  public:
    // One entry per PrintGrid call, in call order: the grid's index and its cell on the paper.
    // Entries pile up over several printouts, so a test that prints repeatedly must clear the list
    // itself.
    std::vector<std::pair<int, RECT>> printed;

  protected:
    // Draws nothing and ignores the device context, which lets the print tests use a device made
    // with a null one.
    void PrintGrid(int index, CDC*, const RECT& cell) override { printed.push_back({index, cell}); }
};

class HalfYearPageTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        // Today has to be fixed before CreatePage runs, because GoToToday picks the half-year from
        // it. With 10 March 2024 the page opens on January to June 2024.
        m_today.Set(Day(2024, 3, 10));
        ASSERT_EQ(GetCurrentCalendar()->Open("HalfYearPage"), 1);
    }

    void TearDown() override
    {
        // The page goes before its host, since destroying a parent window takes its children with
        // it. The checks cover a test that stopped before the windows were made.
        if (page.IsWindow())
            page.DestroyWindow();
        if (host.IsWindow())
            host.DestroyWindow();
        testenv::ClearSettings();
    }

    void WriteCycles(LPCSTR bytes) { testenv::WriteCurrentCycles(bytes, TRUE); }

    // As the main window makes and shows the page: texts and menu, today's half-year, then a size
    // message without a size.
    void CreatePage(int width = 900, int height = 700)
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "half-year host", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                  nullptr, nullptr));
        ASSERT_TRUE(page.CreatePage(&host));
        page.ApplyLanguage(0, "Half a Year");
        page.GoToToday();
        page.MoveWindow(0, 0, width, height);
        page.ShowWindow(SW_SHOW);
        // Both sizes in this message are zero, yet the layout test expects grids that fit the real
        // client area afterwards.
        page.SendMessage(WM_SIZE, 0, 0);
    }

    // The month each grid shows: the one whose 15th is a day of the grid's own month.
    std::vector<int> ShownMonths(int year)
    {
        // Filled in grid order, so comparing with an expected list checks the order of the months
        // as well as their choice. A grid showing a month of another year adds nothing, which
        // makes the list shorter than six.
        std::vector<int> months;
        for (int i = 0; i < CDialogHalfYear::GridCount; ++i)
        {
            for (int month = 1; month <= 12; ++month)
                if (page.GetGrid(i).GetDayFlags(Day(year, month, 15)) & DayFlag::Act)
                    months.push_back(month);
        }
        return months;
    }

    BOOL ButtonEnabled(UINT id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    BOOL MenuEnabled(UINT id)
    {
        // GetMenuState gives all bits set for an id the menu lacks, so a missing command counts as
        // disabled here.
        return (page.GetPopupMenu().GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    // Members are destroyed in reverse order, so the program folder outlives the page, the host
    // and the fixed date.
    TestProgramFolder program;
    CWnd host;
    TestHalfYearPage page;
    testenv::TestToday m_today;
};

const std::vector<int> kFirstHalf = {1, 2, 3, 4, 5, 6};
const std::vector<int> kSecondHalf = {7, 8, 9, 10, 11, 12};
} // namespace

TEST_F(HalfYearPageTest, AnAnchorInJulyShowsJulyToDecemberAndPreviousJanuaryToJune)
{
    WriteCycles("2004/01/05,04,14,28\r\n");
    CreatePage();
    // An anchor in mid-month and at noon: the grids must still start at July, the first month of
    // the half-year holding it.
    page.SetDate(COleDateTime(2004, 7, 20, 12, 0, 0));
    EXPECT_EQ(ShownMonths(2004), kSecondHalf);

    CWnd* previous = page.GetDlgItem(IDC_HALFYEAR_PREVIOUS);
    // The step is sent once as a button sends it, with the notification code and the button's
    // handle, and later as a menu sends it, with the bare command id. Both forms must reach the
    // same stepping.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HALFYEAR_PREVIOUS, BN_CLICKED),
                     reinterpret_cast<LPARAM>(previous->m_hWnd));
    EXPECT_EQ(ShownMonths(2004), kFirstHalf);
    EXPECT_EQ(page.GetAnchor().GetMonth(), 1);

    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    EXPECT_EQ(ShownMonths(2004), kSecondHalf);
}

TEST_F(HalfYearPageTest, PreviousAndNextStopAtTheirLimitsOnButtonsAndMenuAlike)
{
    CreatePage();
    struct Case
    {
        COleDateTime anchor;
        BOOL back;
        BOOL forward;
    };
    // Each limit is tried at its exact second and one second to the inner side. An anchor at
    // 1974-01-01 01:01:01 cannot go back, but 01:01:02 can; 2035-01-01 01:01:00 can still go
    // forward, but 01:01:01 cannot.
    const Case cases[] = {
        {COleDateTime(1974, 1, 1, 1, 1, 1), FALSE, TRUE},
        {COleDateTime(1974, 1, 1, 1, 1, 2), TRUE, TRUE},
        {COleDateTime(2035, 1, 1, 1, 1, 0), TRUE, TRUE},
        {COleDateTime(2035, 1, 1, 1, 1, 1), TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        const CString at = c.anchor.Format("%Y-%m-%d %H:%M:%S");
        page.SetDate(c.anchor);
        EXPECT_EQ(ButtonEnabled(IDC_HALFYEAR_PREVIOUS), c.back) << at;
        EXPECT_EQ(MenuEnabled(ID_MONTH_PREVIOUS), c.back) << at;
        EXPECT_EQ(ButtonEnabled(IDC_HALFYEAR_NEXT), c.forward) << at;
        EXPECT_EQ(MenuEnabled(ID_MONTH_NEXT), c.forward) << at;

        // A sent command arrives even when its button and menu item are greyed, so the handler has
        // to respect the limit by itself. The anchor must change exactly when the step is allowed.
        page.SendMessage(WM_COMMAND, ID_MONTH_PREVIOUS);
        EXPECT_EQ(page.GetAnchor() != c.anchor, c.back) << at;
        // The step back may have moved the anchor, so it is set again before trying the step
        // forward.
        page.SetDate(c.anchor);
        page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
        EXPECT_EQ(page.GetAnchor() != c.anchor, c.forward) << at;
    }
}

TEST_F(HalfYearPageTest, TodayIsGreyedInsideTodaysHalfYearAndBringsItBack)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage();
    EXPECT_EQ(ShownMonths(2024), kFirstHalf);
    EXPECT_FALSE(ButtonEnabled(IDC_HALFYEAR_TODAY));
    EXPECT_FALSE(MenuEnabled(ID_MONTH_TODAY));

    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    EXPECT_TRUE(ButtonEnabled(IDC_HALFYEAR_TODAY));
    EXPECT_TRUE(MenuEnabled(ID_MONTH_TODAY));

    // A change of language makes a new menu; it keeps telling what the buttons tell.
    page.ApplyLanguage(0, "Half a Year");
    EXPECT_TRUE(MenuEnabled(ID_MONTH_TODAY));
    EXPECT_TRUE(MenuEnabled(ID_MONTH_PREVIOUS));

    page.SendMessage(WM_COMMAND, ID_MONTH_TODAY);
    EXPECT_EQ(ShownMonths(2024), kFirstHalf);
    EXPECT_FALSE(ButtonEnabled(IDC_HALFYEAR_TODAY));
}

TEST_F(HalfYearPageTest, ASavedDayBringsTodaysHalfYearBack)
{
    CreatePage();
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    // Two steps from January 2024 pass July 2024 and reach January 2025, away from today's
    // half-year.
    ASSERT_EQ(page.GetAnchor().GetYear(), 2025);

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date is refused and the anchor stays where it was.
    EXPECT_FALSE(page.OnDaySaved(invalid));
    EXPECT_EQ(page.GetAnchor().GetYear(), 2025);

    EXPECT_TRUE(page.OnDaySaved(Day(2024, 2, 3)));
    EXPECT_EQ(ShownMonths(2024), kFirstHalf);
}

TEST_F(HalfYearPageTest, TheGridsShowTheKindsOfTheDaysOfTheCycles)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage();
    // Grids count from zero, so index 2 is March while the page shows January to June.
    CCalendarMonthCtrl& march = page.GetGrid(2);
    EXPECT_TRUE(march.GetDayFlags(Day(2024, 3, 2)) & DayFlag::Crit);
    EXPECT_TRUE(march.GetDayFlags(Day(2024, 3, 15)) & DayFlag::Ovul);
    // 28 days after 1 March is 29 March, and 1 April is the fourth day counted from there.
    EXPECT_TRUE(page.GetGrid(3).GetDayFlags(Day(2024, 4, 1)) & DayFlag::Crit) << "the next cycle";
}

TEST_F(HalfYearPageTest, ARangeMessageMarksOnlyItsOwnGridAndOnlyWithValidDates)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage();
    CCalendarMonthCtrl& march = page.GetGrid(2);
    const COleDateTime moved = Day(2024, 3, 20);
    // Without this check the last expectation could pass on a mark that was there from the start.
    ASSERT_FALSE(march.GetDayFlags(moved) & DayFlag::Crit);

    // The calendar changes under the page: only a message for March's grid marks its days anew.
    WriteCycles("2024/03/20,04,14,28\r\n");
    COleDateTime first, last;
    march.GetFirstDate(first);
    march.GetLastDate(last);
    // The range is the one March's grid really shows, so the first message below differs from the
    // accepted one only in its control id.
    MonthRangeTimes range = {};
    ASSERT_TRUE(first.GetAsTime32(range.first));
    ASSERT_TRUE(last.GetAsTime32(range.last));
    // Three messages must change nothing: a valid range under a foreign id, invalid times under
    // March's id, and March's id with a null pointer.
    MonthRangeTimes invalid = {-1, -1};
    page.SendMessage(WM_APP_MONTHRANGE, IDC_MONTH_GRID, reinterpret_cast<LPARAM>(&range));
    page.SendMessage(WM_APP_MONTHRANGE, IDC_HALFYEAR_GRID_FIRST + 2, reinterpret_cast<LPARAM>(&invalid));
    page.SendMessage(WM_APP_MONTHRANGE, IDC_HALFYEAR_GRID_FIRST + 2, 0);
    EXPECT_FALSE(march.GetDayFlags(moved) & DayFlag::Crit);

    page.SendMessage(WM_APP_MONTHRANGE, IDC_HALFYEAR_GRID_FIRST + 2, reinterpret_cast<LPARAM>(&range));
    EXPECT_TRUE(march.GetDayFlags(moved) & DayFlag::Crit);
}

namespace
{
// Global because a timer callback gets no pointer of the caller's through which to hand back its
// result.
std::vector<UINT> g_menuItems;

// Reads the items of the menu shown, then closes it.
void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // #32768 is the window class of popup menus. If no menu is up yet, the callback returns and
    // the timer tries again at its next tick.
    HWND menuWindow = ::FindWindowA("#32768", nullptr);
    if (menuWindow == nullptr)
        return;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    g_menuItems.clear();
    // A separator has the id 0, which is why the expected list holds a 0 before the print command.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        g_menuItems.push_back(::GetMenuItemID(menu, i));
    ::EndMenu();
}
} // namespace

TEST_F(HalfYearPageTest, EveryGridOpensTheMenuOfPreviousTodayNextAndPrint)
{
    CreatePage();
    const std::vector<UINT> expected = {ID_MONTH_PREVIOUS, ID_MONTH_TODAY, ID_MONTH_NEXT, 0, ID_MONTH_PRINT};
    // One grid from each row: 0 is in the upper, 4 in the lower.
    for (int i : {0, 4})
    {
        CCalendarMonthCtrl& grid = page.GetGrid(i);
        CRect rect;
        grid.GetWindowRect(&rect);
        g_menuItems.clear();
        // The timer must run before the menu opens: an open menu keeps its own message loop, so
        // the SendMessage below returns only after the callback has closed it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadAndCloseMenu);
        // Anywhere in the grid, its caption too: these grids take no clicks on days.
        grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd),
                         MAKELPARAM(rect.left + 5, rect.top + 5));
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(g_menuItems, expected) << "grid " << i;
    }
}

TEST_F(HalfYearPageTest, TheGridsFillTheClientAreaInThreeColumnsAndTwoRowsSharingTheirBorders)
{
    CreatePage(900, 700);
    CRect client;
    page.GetClientRect(&client);
    const int x0 = DluToPixels(10, TRUE);
    const int y0 = DluToPixels(26, FALSE);
    // Whole-number division: pixels left over after sharing the width among three columns stay
    // unused at the right. The rows do the same with the height.
    const int w = (client.right - DluToPixels(7, TRUE) - x0) / 3;
    const int h = (client.bottom - DluToPixels(25, FALSE) - y0) / 2;
    for (int i = 0; i < CDialogHalfYear::GridCount; ++i)
    {
        CRect rect;
        page.GetGrid(i).GetWindowRect(&rect);
        page.ScreenToClient(&rect);
        // The step is one pixel less than the grid's size, so neighbours overlap by their border
        // line. Grid 4 is in column 1 and row 1, at x0 + w - 1 and y0 + h - 1. Only the top left
        // corner of this rectangle is used.
        const CRect expected(x0 + (i % 3) * (w - 1), y0 + (i / 3) * (h - 1), 0, 0);
        EXPECT_EQ(rect.TopLeft(), expected.TopLeft()) << i;
        EXPECT_EQ(rect.Width(), w) << i;
        EXPECT_EQ(rect.Height(), h) << i;
    }
    CRect first, second;
    page.GetGrid(0).GetWindowRect(&first);
    page.GetGrid(1).GetWindowRect(&second);
    EXPECT_EQ(second.left, first.right - 1);

    CRect print;
    page.GetDlgItem(IDC_HALFYEAR_PRINT)->GetWindowRect(&print);
    page.ScreenToClient(&print);
    // Print keeps its distance from the right and bottom edges, while Today below is placed from
    // the left edge.
    EXPECT_EQ(print.left, client.right - DluToPixels(44, TRUE));
    EXPECT_EQ(print.top, client.bottom - DluToPixels(20, FALSE));
    CRect today;
    page.GetDlgItem(IDC_HALFYEAR_TODAY)->GetWindowRect(&today);
    page.ScreenToClient(&today);
    EXPECT_EQ(today.left, DluToPixels(48, TRUE));
}

TEST_F(HalfYearPageTest, APrintedPageHoldsTheSixMonthsInSixEqualCellsOncePerCopy)
{
    CreatePage();
    // 3000 by 4000 units with an offset origin, so each cell is 1000 by 2000 and a forgotten
    // offset would show. Cell 5 runs from 2100, 2200 to 3100, 4200.
    const RECT area = {100, 200, 3100, 4200};
    testenv::MessageBoxRecorder boxes;
    RecordingPrintDevice device(nullptr);
    EXPECT_TRUE(page.PrintPages(device, area, 2));
    // Copies are pages of a single job, not jobs of their own.
    EXPECT_EQ(device.calls, "StartDoc StartPage EndPage StartPage EndPage EndDoc ");
    EXPECT_TRUE(boxes.Texts().empty());

    ASSERT_EQ(page.printed.size(), 12u);
    for (int i = 0; i < 6; ++i)
    {
        const RECT expected = {100 + (i % 3) * 1000, 200 + (i / 3) * 2000, 100 + (i % 3 + 1) * 1000,
                               200 + (i / 3 + 1) * 2000};
        EXPECT_EQ(page.printed[i].first, i);
        EXPECT_TRUE(::EqualRect(&page.printed[i].second, &expected)) << i;
        // The second copy's entries follow the first six and must fill the same cells.
        EXPECT_TRUE(::EqualRect(&page.printed[i + 6].second, &expected)) << i;
    }
}

TEST_F(HalfYearPageTest, AJobOrAPageThatCannotStartEndsThePrintoutAtOnce)
{
    CreatePage();
    const RECT area = {0, 0, 3000, 2000};
    struct Case
    {
        RecordingPrintDevice::Failure failure;
        const char* calls;
        const char* message;
    };
    // If the job cannot start there is nothing to abort. If a page cannot start, the open job ends
    // with AbortDoc instead of EndDoc.
    const Case cases[] = {
        {RecordingPrintDevice::Job, "StartDoc ", "No printer is found on this computer"},
        {RecordingPrintDevice::Page, "StartDoc StartPage AbortDoc ",
         "Could not start printing the page, please check the printer cable"},
    };
    for (const Case& c : cases)
    {
        page.printed.clear();
        testenv::MessageBoxRecorder boxes;
        RecordingPrintDevice device(nullptr, c.failure);
        // Three copies are asked for, but the first failure ends everything: one attempt, no grid
        // printed and a single message.
        EXPECT_FALSE(page.PrintPages(device, area, 3));
        EXPECT_EQ(device.calls, c.calls);
        EXPECT_TRUE(page.printed.empty());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], c.message);
    }
}
