// The real Lunavell.exe shows each of its four pages laid out, whichever way the user reaches it first:
// the navigation pane, the View menu, the tray menu, or a Save As or Print command that shows its page.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "views/WndChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
const char kCalendar[] = "Four Pages";
const int kChartWindow = 4321;
const int kLargerThan = 100;

struct Page
{
    int view;
    LPCSTR title;
    LPCSTR file;
};
const Page kMonth = {0, "Month", "month"};
const Page kHalfYear = {1, "Half a Year", "halfyear"};
const Page kDayByDay = {2, "Day by Day", "daybyday"};
const Page kChart = {3, "Chart", "chart"};
// The first shows are of the pages made on demand; the Month page comes back last.
const Page kOrder[] = {kHalfYear, kDayByDay, kChart, kMonth};

COleDateTime DaysAgo(int days)
{
    COleDateTime day = UtilGetToday();
    UtilDateSubDays(day, days);
    return day;
}

bool LargerThan100(HWND hwnd)
{
    const CRect r = ScreenRect(hwnd);
    return hwnd != nullptr && ::IsWindowVisible(hwnd) && r.Width() > kLargerThan && r.Height() > kLargerThan;
}

bool HasCurvePixels(HWND chart)
{
    TestPicture picture;
    if (!picture.CaptureFromScreen(chart))
        return false;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
        {
            const COLORREF pixel = picture.At(x, y);
            if (pixel == ChartTemperatureColor || pixel == ChartScoreColor || pixel == ChartLHTestColor)
                return true;
        }
    return false;
}

class PagesEndToEnd : public LunavellRunTest
{
  protected:
    // Four cycles of 28 days, the last from six days ago: every table and the chart have days to show.
    void StartWithFourCycles()
    {
        CString cycles;
        for (int ago : {90, 62, 34, 6})
        {
            const COleDateTime start = DaysAgo(ago);
            CString line;
            line.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
            cycles += line;
        }
        UseCalendar(kCalendar, cycles);
        MoveTheMouseAway();
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
        HWND navigator = FindChild(m_main, IDC_NAV_VIEWS, nullptr);
        ASSERT_NE(navigator, nullptr);
        m_views = ::GetDlgItem(navigator, IDC_NAV_VIEWS);
    }

    HWND PageWindow(const Page& page) const { return ::FindWindowExA(m_main, nullptr, "#32770", page.title); }

    bool Shows(const Page& page) const
    {
        HWND window = PageWindow(page);
        return window != nullptr && ::IsWindowVisible(m_main) && ::IsWindowVisible(window) &&
               ::SendMessageA(m_views, LB_GETCURSEL, 0, 0) == page.view;
    }

    // The page's main control, laid out to more than 100 x 100 pixels and showing what it holds.
    void ExpectLaidOutAndFilled(const Page& page, LPCSTR route)
    {
        SCOPED_TRACE(testing::Message() << page.title << " by " << route);
        ASSERT_TRUE(WaitFor([&] { return Shows(page); })) << "not shown";
        HWND window = PageWindow(page);
        switch (page.view)
        {
        case 0:
            EXPECT_TRUE(WaitFor([&] { return LargerThan100(::GetDlgItem(window, IDC_MONTH_GRID)); }))
                << "grid " << ScreenRect(::GetDlgItem(window, IDC_MONTH_GRID)).Width();
            break;
        case 1:
            EXPECT_TRUE(WaitFor([&] { return LargerThan100(window); }));
            break;
        case 2:
        {
            HWND table = FindChild(window, IDC_TABLE_COUNT, nullptr);
            ASSERT_NE(table, nullptr);
            HWND list = ::GetDlgItem(table, IDC_TABLE_LIST);
            EXPECT_TRUE(WaitFor([&] { return LargerThan100(list); }))
                << "list " << ScreenRect(list).Width() << " x " << ScreenRect(list).Height();
            EXPECT_GT(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
            break;
        }
        default:
        {
            HWND chart = ::GetDlgItem(window, kChartWindow);
            EXPECT_TRUE(WaitFor([&] { return LargerThan100(chart); }))
                << "chart " << ScreenRect(chart).Width() << " x " << ScreenRect(chart).Height();
            EXPECT_TRUE(WaitFor([&] { return HasCurvePixels(chart); }));
            break;
        }
        }
        // Whatever the command opened (the save dialog, the print options, a message) is cancelled.
        ASSERT_TRUE(WaitFor(
            [&]
            {
                for (HWND dialog : DialogsOf(m_process))
                    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                return DialogsOf(m_process).empty();
            }));
        ::RedrawWindow(m_main, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
        TestPicture picture;
        ASSERT_TRUE(picture.CaptureWholeWindow(m_main));
        CString name;
        name.Format("page-%s-by-%s.bmp", page.file, route);
        EXPECT_TRUE(picture.SaveBesideTheTests(name));
    }

    void VisitEveryPage(LPCSTR route, const std::function<void(const Page&)>& reach)
    {
        ASSERT_NO_FATAL_FAILURE(StartWithFourCycles());
        for (const Page& page : kOrder)
        {
            reach(page);
            ASSERT_NO_FATAL_FAILURE(ExpectLaidOutAndFilled(page, route));
        }
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
    HWND m_views = nullptr;
};
} // namespace

// The number of cycles typed with the real keys into its field, reached by its label's key: both digits
// stand in sight, the first not scrolled away and the place after the last inside the field's text area.
TEST_F(PagesEndToEnd, TheCyclesTypedOnTheChartPageShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWithFourCycles());
    ::SetForegroundWindow(m_main);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_main; }));
    ASSERT_TRUE(PressKeysUntil({VK_SHIFT, 'S'}, [&] { return Shows(kChart); }, "the Chart page"));
    HWND cycles = ::GetDlgItem(PageWindow(kChart), IDC_CHART_CYCLES);
    ASSERT_NE(cycles, nullptr);

    // The label's key moves to the field and selects the number there.
    auto allSelected = [&]
    {
        const LRESULT selection = ::SendMessageA(cycles, EM_GETSEL, 0, 0);
        return LOWORD(selection) == 0 && HIWORD(selection) == WindowText(cycles).GetLength();
    };
    ASSERT_TRUE(PressKeysUntil({VK_MENU, 'S'}, [&] { return FocusOfThreadOf(m_main) == cycles && allSelected(); },
                               "the number of cycles selected"))
        << "the focus is on " << ::GetDlgCtrlID(FocusOfThreadOf(m_main));
    ASSERT_TRUE(PressKeysUntil({'1'}, [&] { return WindowText(cycles) == "1"; }, "the first digit"))
        << static_cast<LPCSTR>(WindowText(cycles));
    ASSERT_TRUE(PressKeysUntil({'7'}, [&] { return WindowText(cycles) == "17"; }, "the second digit"))
        << static_cast<LPCSTR>(WindowText(cycles));

    EXPECT_EQ(0, ::SendMessageA(cycles, EM_GETFIRSTVISIBLELINE, 0, 0))
        << "the first digit scrolled out of sight";
    RemoteMemory memory(cycles, sizeof(RECT));
    RECT area = {};
    ASSERT_NE(memory.Address(), nullptr);
    ::SendMessageA(cycles, EM_GETRECT, 0, reinterpret_cast<LPARAM>(memory.Address()));
    ASSERT_TRUE(memory.Read(0, &area, sizeof area));
    const LRESULT end = ::SendMessageA(cycles, EM_POSFROMCHAR, 2, 0);
    EXPECT_LE(static_cast<short>(LOWORD(end)), area.right) << "the last digit is cut off";
    Shoot(m_main, "chart-cycles-typed.bmp");
}

TEST_F(PagesEndToEnd, EveryPageIsLaidOutWhenTheNavigationPaneShowsItFirst)
{
    VisitEveryPage("pane",
                   [&](const Page& page)
                   {
                       // A click on the page's row, as the list box gets it.
                       RECT row;
                       ::SendMessageA(m_views, LB_GETITEMRECT, page.view, reinterpret_cast<LPARAM>(&row));
                       const LPARAM point = MAKELPARAM(10, (row.top + row.bottom) / 2);
                       ::PostMessageA(m_views, WM_LBUTTONDOWN, MK_LBUTTON, point);
                       ::PostMessageA(m_views, WM_LBUTTONUP, 0, point);
                   });
}

TEST_F(PagesEndToEnd, EveryPageIsLaidOutWhenTheViewMenuShowsItFirst)
{
    const UINT commands[] = {ID_SWITCH_MONTH, ID_SWITCH_HALFYEAR, ID_SWITCH_DAYBYDAY, ID_SWITCH_CHART};
    VisitEveryPage("view-menu",
                   [&](const Page& page) { ::PostMessageA(m_main, WM_COMMAND, commands[page.view], 0); });
}

TEST_F(PagesEndToEnd, EveryPageIsLaidOutWhenTheTrayMenuShowsItFirstFromTheTray)
{
    // The commands of the tray menu's Open..., Half a Year..., Day By Day... and Chart..., chosen while
    // the window lives in the tray (the menu itself opens in CommandsEndToEnd).
    const UINT commands[] = {ID_TRAY_OPEN, ID_TRAY_HALFYEAR, ID_TRAY_DAYBYDAY, ID_TRAY_CHART};
    VisitEveryPage("tray-menu",
                   [&](const Page& page)
                   {
                       ::PostMessageA(m_main, WM_COMMAND, ID_CALENDAR_HIDE, 0);
                       ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(m_main); }));
                       ::PostMessageA(m_main, WM_COMMAND, commands[page.view], 0);
                   });
}

TEST_F(PagesEndToEnd, EveryPageIsLaidOutWhenASaveAsOrPrintCommandShowsItFirst)
{
    const UINT commands[] = {ID_PRINT_MONTH, ID_PRINT_HALFYEAR, ID_SAVE_ALLDAYS, ID_PRINT_CHART};
    VisitEveryPage("print",
                   [&](const Page& page) { ::PostMessageA(m_main, WM_COMMAND, commands[page.view], 0); });
}
