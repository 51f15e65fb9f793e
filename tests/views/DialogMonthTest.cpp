// The Month page: countdowns, layout and legend, day tooltips, the Today button, editing a day from
// the grid, and printing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "tests/views/MonthPrintTestSupport.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"
#include "views/DialogMonth.h"

namespace
{
// The time is set to midnight because the grid and the cycles work in whole days, so a day built
// here compares equal to another on the same date.
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Remembers the days the page would open the daily form for.
class TestMonthPage : public CDialogMonth
{
  public:
    // Days stay in the order they were asked for and are not cleared between clicks, so a test
    // that clicks several times must expect a running count.
    std::vector<COleDateTime> edited;

  protected:
    // Takes the place of the real form, which would otherwise open in the middle of a test. An
    // edit that the page refuses leaves no entry, so an empty list proves the refusal.
    void OpenDailyForm(const COleDateTime& day) override { edited.push_back(day); }
};

// A file in the folder the program takes for its own.
CString ProgramFile(LPCSTR name)
{
    // With name and extension emptied, what MakePath puts together is the folder alone. The file
    // name is joined on directly, so the folder has to end with its separator.
    CPathParts parts;
    parts.SetName("");
    parts.SetExt("");
    CString folder;
    parts.MakePath(folder);
    return folder + name;
}

class MonthPageTest : public testing::Test
{
  protected:
    // Settings are cleared first so that nothing from an earlier test shapes the page. Today is
    // pinned to 10 March 2024, the date from which the expected countdowns and enabled states in
    // these tests are worked out.
    void SetUp() override
    {
        testenv::ClearSettings();
        SetToday(Day(2024, 3, 10));
        ASSERT_EQ(GetCurrentCalendar()->Open("MonthPage"), 1);
    }

    void TearDown() override
    {
        // The page goes before its host, since it is a child window that the host would take down
        // with it. The checks let tests destroy both themselves, or stop before making them.
        if (page.IsWindow())
            page.DestroyWindow();
        if (host.IsWindow())
            host.DestroyWindow();
        testenv::ClearSettings();
    }

    void SetToday(const COleDateTime& day) { m_today.Set(day); }
    void WriteCycles(LPCSTR bytes) { testenv::WriteCurrentCycles(bytes, TRUE); }

    // Makes the host and then the page in it, in the order a start of the program follows: texts,
    // menu and tips, size, and at last the data. The cycles should be written before this call,
    // because the closing Refresh is what brings them into the grid and the labels. With held set,
    // the page starts with its controls hidden and paints them itself.
    void CreatePage(int width, int height, BOOL held = FALSE)
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "month host", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                  nullptr, nullptr));
        ASSERT_TRUE(held ? page.CreatePageHeld(&host) : page.CreatePage(&host));
        page.ApplyLanguage(0, "Month"); // as the main window does: the texts, and once it is painted
        page.BuildPopupAndTips(0);      // the pop-up menu and the day tips
        page.ShowWindow(SW_SHOW);
        // The size is given after the window is made, so the page's own layout code runs for
        // exactly this width and height, which the layout test relies on.
        page.MoveWindow(0, 0, width, height);
        page.Refresh();
    }

    // The page and its controls as the screen shows them, painted anew.
    TestPicture PagePicture()
    {
        // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes the controls
        // along, so the capture does not catch a half-drawn page. The pump then handles what the
        // painting left in the queue.
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        TestPicture shot;
        // The picture is read from the screen and not from a device context of the page, so it
        // holds the controls as they lie over the page. EXPECT is used because an ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_TRUE(shot.CaptureFromScreen(page.m_hWnd));
        return shot;
    }

    CRect ChildRect(UINT id)
    {
        CRect r;
        ::GetWindowRect(::GetDlgItem(page.m_hWnd, id), &r);
        // GetWindowRect answers in screen coordinates; after this the rectangle is relative to the
        // page and can be compared with distances from its edges.
        page.ScreenToClient(&r);
        return r;
    }

    CString Text(UINT id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    // Declared first, so it is made before the windows and destroyed after them: the program's
    // folder is there for as long as the page can use it.
    TestProgramFolder program;
    CWnd host;
    TestMonthPage page;
    testenv::TestToday m_today;
};
} // namespace

TEST_F(MonthPageTest, CountdownLabelsShowTheTextsAndNeverHangOnACycleWithoutLength)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(800, 600);
    // The cycle of 1 March lasts 28 days, so the next one starts on 29 March, 19 days after 10
    // March. Ovulation falls 14 days before that, on 15 March, which is 5 days away.
    EXPECT_EQ(Text(IDC_MONTH_COUNT_MENS), "Before next menstruation: 19 day(s)");
    EXPECT_EQ(Text(IDC_MONTH_COUNT_OVUL), "Before next ovulation: 5 day(s)");
    CString text;
    EXPECT_TRUE(page.GetMenstruationCountdown(text));
    EXPECT_EQ(text, "Before next menstruation: 19 day(s)");

    // Past the last day looked at: the texts stay as they were.
    SetToday(Day(2037, 2, 1));
    // Only the countdowns are worked out again here, without a Refresh, so the grid still shows
    // March 2024 while today lies far beyond it.
    page.UpdateCountdowns();
    EXPECT_EQ(Text(IDC_MONTH_COUNT_OVUL), "Before next ovulation: 5 day(s)");

    // A hand-edited cycle length of 0 or less, also in the cycle after today's: the grid marks nothing, so
    // no countdown either.
    SetToday(Day(2024, 3, 10));
    // The first case breaks the cycle that holds today, and so does the second, whose cycle of 29
    // February has length -3. In the third, today's cycle is sound and ends where the next starts,
    // 20 February plus 28 days being 19 March, but that next cycle has length 0.
    for (const char* bytes : {"2024/03/01,04,14,00\r\n", "2024/02/01,04,14,28\r\n2024/02/29,04,14,-3\r\n",
                              "2024/02/20,04,14,28\r\n2024/03/19,04,14,00\r\n"})
    {
        SCOPED_TRACE(bytes);
        // Good data comes first in each round so that the labels hold real countdowns. Otherwise
        // the underscores left by the round before would satisfy the checks even if the page had
        // not touched the labels.
        WriteCycles("2024/03/01,04,14,28\r\n");
        page.Refresh();
        WriteCycles(bytes);
        page.Refresh();
        EXPECT_EQ(Text(IDC_MONTH_COUNT_MENS), "_");
        EXPECT_EQ(Text(IDC_MONTH_COUNT_OVUL), "_");
        // The functions must report failure too, since a caller that asks for the text directly
        // does not see the label's underscore.
        EXPECT_FALSE(page.GetOvulationCountdown(text));
    }
}

TEST_F(MonthPageTest, LayoutWithAndWithoutTheLegend)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    const int width = 820, height = 600;
    CreatePage(width, height);
    CRect grid;
    page.GetGrid().GetWindowRect(&grid);
    page.ScreenToClient(&grid);
    // The second argument picks the axis: TRUE turns horizontal dialog units into pixels, FALSE
    // vertical ones. Expected values are computed this way so that they hold for whatever dialog
    // font size the machine uses.
    const int x = DluToPixels(10, TRUE);
    const int y = DluToPixels(26, FALSE);
    EXPECT_EQ(grid.left, x);
    EXPECT_EQ(grid.top, y);
    // With the legend shown, the grid leaves 125 units free on the right. Once the legend is
    // hidden, that margin shrinks to 9 units, as checked further down.
    EXPECT_EQ(grid.right, width - DluToPixels(125, TRUE));
    EXPECT_EQ(grid.bottom, height - DluToPixels(44, FALSE));

    // Controls keep their distance from the bottom and from their edge.
    EXPECT_EQ(ChildRect(IDC_MONTH_PRINT).left, width - DluToPixels(44, TRUE));
    EXPECT_EQ(ChildRect(IDC_MONTH_PRINT).top, height - DluToPixels(20, FALSE));
    EXPECT_EQ(ChildRect(IDC_MONTH_COUNT_MENS).left, DluToPixels(9, TRUE));
    EXPECT_EQ(ChildRect(IDC_MONTH_COUNT_MENS).top, height - DluToPixels(40, FALSE));
    EXPECT_EQ(ChildRect(IDC_MONTH_TODAY).top, height - DluToPixels(38, FALSE));

    // The eleven labels share the legend's height, right of the samples.
    const int legendTop = DluToPixels(27, FALSE);
    // The legend keeps 27 units free above and below. The division drops the remainder, so up to
    // ten pixels stay unused under the last row.
    const int rowH = (height - DluToPixels(27, FALSE) - legendTop) / 11;
    const CRect hover = ChildRect(IDC_LEGEND_HOVER);
    // The 44 is in pixels, not dialog units: it is the room for the colour samples between the
    // legend's left edge and its labels.
    EXPECT_EQ(hover.left, width - DluToPixels(117, TRUE) + 44);
    // The hover label is the eleventh and last, so ten full rows lie above it. A rounding
    // difference in the row height would show here ten times enlarged.
    EXPECT_EQ(hover.top, legendTop + 10 * rowH);
    EXPECT_EQ(hover.Height(), rowH);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_LEGEND_BEFORE)));

    // Hiding the legend lays the page out again at once, with no Refresh or resize from the test,
    // and also stores the choice, which is read back at the end.
    page.ShowLegend(FALSE);
    page.GetGrid().GetWindowRect(&grid);
    page.ScreenToClient(&grid);
    EXPECT_EQ(grid.right, width - DluToPixels(9, TRUE));
    for (UINT id : {IDC_LEGEND_BEFORE, IDC_LEGEND_INTER, IDC_LEGEND_HOVER})
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, id)));
    EXPECT_EQ(ReadSettingInt(SettingId::LegendShow), 0);
}

TEST_F(MonthPageTest, HeldControlsArePaintedByThePageAsTheyPaintThemselves)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(820, 600);
    // A translation may give a label a prefix character; a disabled label draws grey, as does the
    // Today button while today is shown.
    page.SetDlgItemText(IDC_LEGEND_SAFE, "Low fertility && days, &marked");
    page.GetDlgItem(IDC_LEGEND_GIRL)->EnableWindow(FALSE);
    ASSERT_FALSE(page.GetDlgItem(IDC_MONTH_TODAY)->IsWindowEnabled());
    // The arrows for the previous and next month are children of the grid, not of the page.
    // GetDlgItem looks only at direct children, so they have to be asked for there.
    const HWND grid = page.GetGrid().m_hWnd;
    const std::vector<HWND> held = {::GetDlgItem(page.m_hWnd, IDC_LEGEND_BEFORE),
                                    ::GetDlgItem(page.m_hWnd, IDC_LEGEND_SAFE),
                                    ::GetDlgItem(page.m_hWnd, IDC_LEGEND_HOVER),
                                    ::GetDlgItem(page.m_hWnd, IDC_MONTH_TODAY),
                                    ::GetDlgItem(page.m_hWnd, IDC_MONTH_PRINT),
                                    ::GetDlgItem(page.m_hWnd, IDC_MONTH_COUNT_MENS),
                                    ::GetDlgItem(page.m_hWnd, IDC_MONTH_DESCRIPTION),
                                    ::GetDlgItem(grid, IDC_MONTH_PREV),
                                    ::GetDlgItem(grid, IDC_MONTH_NEXT)};
    // Counts through window handles, so it sees the state Windows keeps. IsWindowVisible also
    // needs every parent to be visible, which is why the page and host must be showing.
    auto visible = [&held]
    {
        int count = 0;
        for (HWND control : held)
            count += ::IsWindowVisible(control) ? 1 : 0;
        return count;
    };
    const TestPicture shown = PagePicture();

    ASSERT_EQ(visible(), static_cast<int>(held.size()));

    // Holding hides the real controls and makes the page draw them. Zero differing pixels means
    // that the change from painted to real controls cannot be seen on the screen.
    page.HoldControls(TRUE);
    EXPECT_EQ(visible(), 0);
    const TestPicture whileHeld = PagePicture();
    EXPECT_EQ(shown.DifferingPixels(whileHeld), 0);
    EXPECT_TRUE(whileHeld.SaveBesideTheTests("month-controls-held.bmp"));

    page.HoldControls(FALSE);
    EXPECT_EQ(visible(), static_cast<int>(held.size()));
    // Releasing must also repaint: anything the page had drawn in place of a control and left
    // behind would show up as a difference from the first picture.
    EXPECT_EQ(shown.DifferingPixels(PagePicture()), 0);

    // Without the legend nothing of it is drawn, held or not, and its labels stay hidden when the
    // others show.
    page.HoldControls(TRUE);
    // The legend is switched off while its labels are already hidden by the hold. The release
    // therefore has to tell the two reasons for being hidden apart, and show the print button but
    // not the legend.
    page.ShowLegend(FALSE);
    const TestPicture none = PagePicture();
    page.HoldControls(FALSE);
    EXPECT_EQ(none.DifferingPixels(PagePicture()), 0);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_LEGEND_BEFORE)));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, IDC_MONTH_PRINT)));
}

// Start-up makes the page with its controls held: they are made hidden, and show as the page made
// as usual shows them.
TEST_F(MonthPageTest, APageMadeHeldShowsWhatAPageMadeAsUsualShows)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    // Walks the direct children in window order, so comparing two of these lists checks the order
    // of the visible controls as well as which ones they are.
    auto visibleControls = [this]
    {
        std::vector<UINT> ids;
        for (HWND child = ::GetWindow(page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child))
                ids.push_back(::GetDlgCtrlID(child));
        return ids;
    };
    CreatePage(820, 600);
    const TestPicture usual = PagePicture();
    const std::vector<UINT> usualControls = visibleControls();
    // Both windows have to go, because the second CreatePage makes them anew on the same two
    // objects and at the same place.
    page.DestroyWindow();
    host.DestroyWindow();

    CreatePage(820, 600, TRUE);
    // While held, only the grid is a visible child, since it paints itself. The rest of the
    // picture compared next comes from the page's own painting.
    EXPECT_EQ(visibleControls(), std::vector<UINT>({IDC_MONTH_GRID}));
    const TestPicture held = PagePicture();
    EXPECT_EQ(usual.DifferingPixels(held), 0);
    page.HoldControls(FALSE);
    EXPECT_EQ(visibleControls(), usualControls);
}

TEST_F(MonthPageTest, AHeldPagePaintsItsLaterTextsInItsLanguageAndMakesThemInTheTemplatesOrder)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    // The translator is shared by the whole test program, so the language found here is put back
    // at the end for the tests that follow.
    const CString previous = GetTranslator()->GetLanguageName();
    // Binary mode keeps each line end as written instead of adding a second carriage return. The
    // stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadLanguage reads it.
    std::ofstream(std::string(ProgramFile("monthlang.lng")), std::ios::binary | std::ios::trunc)
        << "[DialogID_105]\r\n"
           "ID_1059=Letzter Tag vor der Menstruation\r\n"
           "ID_1063=Tage geringer && Fruchtbarkeit, &markiert\r\n"
           "ID_1131=Der Monatskalender zeigt, was ueber Ihren Zyklus bekannt ist\r\n";
    ASSERT_TRUE(GetTranslator()->LoadLanguage("monthlang"));
    // Unlike a list of visible controls, this one takes in hidden children too, so it shows which
    // controls exist at all and in what order.
    auto childIds = [this]
    {
        std::vector<int> ids;
        for (HWND child = ::GetWindow(page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ids.push_back(::GetDlgCtrlID(child));
        return ids;
    };
    CreatePage(820, 600);
    const TestPicture usual = PagePicture();
    const std::vector<int> usualIds = childIds();
    CString safe;
    page.GetDlgItemText(IDC_LEGEND_SAFE, safe);
    EXPECT_STREQ(safe, "Tage geringer && Fruchtbarkeit, &markiert");
    page.DestroyWindow();
    host.DestroyWindow();

    CreatePage(820, 600, TRUE);
    // A held page does not merely hide these controls, it has not made them yet. Their texts must
    // still appear in the picture, so the page has to paint them from the language without a
    // control to ask.
    EXPECT_EQ(page.GetDlgItem(IDC_LEGEND_SAFE), nullptr);
    EXPECT_EQ(page.GetDlgItem(IDC_MONTH_DESCRIPTION), nullptr);
    const TestPicture held = PagePicture();
    EXPECT_EQ(usual.DifferingPixels(held), 0);
    EXPECT_TRUE(held.SaveBesideTheTests("month-later-texts.bmp"));
    page.HoldControls(FALSE);
    // The controls made late have to be slotted in among the existing ones. Simply adding them at
    // the end would change the order of the children, which the Tab key follows.
    EXPECT_EQ(childIds(), usualIds);
    page.GetDlgItemText(IDC_LEGEND_SAFE, safe);
    EXPECT_STREQ(safe, "Tage geringer && Fruchtbarkeit, &markiert");
    EXPECT_EQ(usual.DifferingPixels(PagePicture()), 0);
    GetTranslator()->LoadLanguage(previous);
}

TEST_F(MonthPageTest, LaterControlsReachEnglishLngInTheTemplatesOrder)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    // An english.lng left from before is removed, so that the keys read below can only come from
    // this page.
    const std::string english(ProgramFile("english.lng"));
    ::DeleteFileA(english.c_str());
    const CString previous = GetTranslator()->GetLanguageName();
    GetTranslator()->LoadLanguage("");
    ASSERT_TRUE(GetTranslator()->LoadLanguage("english"));
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "month host", WS_POPUP | WS_VISIBLE, 0, 0, 820, 600, nullptr, nullptr));
    ASSERT_TRUE(page.CreatePageHeld(&host));
    // The page is built by hand here because CreatePage passes 0 to ApplyLanguage, while this test
    // needs 1 for the texts to reach the file.
    page.ApplyLanguage(1, "Month");
    // The release makes the controls that were put off, and it has to come before FlushEnglish, or
    // their keys would be missing from the file.
    page.HoldControls(FALSE);
    GetTranslator()->FlushEnglish();

    std::ifstream file(english);
    std::string line;
    bool inSection = false;
    std::vector<std::string> keys;
    while (std::getline(file, line))
    {
        // A carriage return left at the end of a line would keep the section header from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Any header line decides anew, so collecting stops at the next section. Of each entry
        // only the part before the equals sign is kept, since the test is about order and not
        // about texts.
        if (!line.empty() && line[0] == '[')
            inSection = line == "[DialogID_105]";
        else if (inSection && !line.empty())
            keys.push_back(line.substr(0, line.find('=')));
    }
    // The order is the dialog template's and not numeric: ID_1065, for instance, stands before
    // ID_1063. A control made late must not move its key to the end.
    const std::vector<std::string> expected = {
        "ID_1025", "ID_1218", "ID_1219", "ID_1292", "ID_1220", "ID_1026", "ID_1059", "ID_1060", "ID_1055",
        "ID_1062", "ID_1065", "ID_1063", "ID_1061", "ID_1064", "ID_1088", "ID_1089", "ID_1093", "ID_1131"};
    EXPECT_EQ(keys, expected);
    GetTranslator()->LoadLanguage(previous);
}

TEST_F(MonthPageTest, OneTooltipPerShownDayAfterEveryRefresh)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(800, 600);
    // The grid shows six weeks of seven days, which gives 42. A refresh or a change of month has
    // to replace the tips, as adding to them would double the number.
    EXPECT_EQ(page.GetDayTipCount(), 42);
    page.Refresh();
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    page.Refresh();
    EXPECT_EQ(page.GetDayTipCount(), 42);
}

TEST_F(MonthPageTest, TodayIsEnabledOnlyWhenTodayIsNotShown)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(800, 600);
    CWnd* today = page.GetDlgItem(IDC_MONTH_TODAY);
    EXPECT_FALSE(today->IsWindowEnabled());
    // Two months on, 10 March is in none of the six shown weeks, so the button must have become
    // usable.
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    EXPECT_TRUE(today->IsWindowEnabled());
    // This is the message a real click sends to the parent, with the control's id, the
    // notification code and the button's handle.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MONTH_TODAY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(today->m_hWnd));
    COleDateTime first;
    page.GetGrid().GetFirstDate(first);
    EXPECT_EQ(first.GetMonth(), 2); // the week of 1 March starts in February
    EXPECT_FALSE(today->IsWindowEnabled());
}

// The pop-up menu offers Today as the button does, also when a change of language makes it anew.
TEST_F(MonthPageTest, ThePopUpMenusTodayFollowsTheButtonAfterAChangeOfLanguage)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(800, 600);
    // GetMenuState sets all bits when it does not find the item, so a menu that lost its Today
    // entry counts as not offering it.
    auto todayOffered = [this]
    { return (page.GetPopupMenu().GetMenuState(ID_MONTH_TODAY, MF_BYCOMMAND) & MF_GRAYED) == 0; };
    EXPECT_FALSE(todayOffered());
    // The new menu starts without the state of the old one, so the page has to grey the entry
    // again by itself. The second call further down checks the opposite case, with today out of
    // view.
    page.ApplyLanguage(0, "Month");
    EXPECT_FALSE(todayOffered());
    page.SendMessage(WM_COMMAND, ID_MONTH_NEXT);
    EXPECT_TRUE(todayOffered());
    page.ApplyLanguage(0, "Month");
    EXPECT_TRUE(todayOffered());
}

namespace
{
// Runs from inside the menu's own message loop, which is the only code running while the menu is
// open.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

// A right click on the day's cell; the context menu closes itself.
void RightClick(CCalendarMonthCtrl& grid, const COleDateTime& day)
{
    CRect cell;
    ASSERT_TRUE(grid.GetDayRect(day, cell));
    POINT point = {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2};
    grid.ClientToScreen(&point);
    // The timer must be running before the message is sent, because SendMessage does not return
    // until the menu has closed. It belongs to no window, so the id that SetTimer returns is
    // needed to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CloseMenu);
    grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(point.x, point.y));
    ::KillTimer(nullptr, timer);
}

void LeftClick(CCalendarMonthCtrl& grid, const COleDateTime& day)
{
    CRect cell;
    ASSERT_TRUE(grid.GetDayRect(day, cell));
    // The grid takes the day under the cursor.
    POINT point = {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2};
    // Two copies are needed: the cursor is placed in screen coordinates, while the button message
    // carries client coordinates.
    POINT screen = point;
    grid.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}
} // namespace

TEST_F(MonthPageTest, EditFromTheContextMenuOpensTheDailyFormForDaysOfTheMonthOnly)
{
    // The cycle starts on 5 January, so 27 February is well inside the recorded time. The refusal
    // below can then only come from the day lying outside the shown month.
    WriteCycles("2024/01/05,04,14,28\r\n");
    CreatePage(800, 600);
    CCalendarMonthCtrl& grid = page.GetGrid();

    RightClick(grid, Day(2024, 2, 27)); // shown before 1 March
    page.SendMessage(WM_COMMAND, ID_MONTH_EDIT);
    EXPECT_TRUE(page.edited.empty());

    // Edit... is the menu's default item, drawn bold, after every change of language too.
    for (int write : {0, 1})
    {
        page.ApplyLanguage(write, "Month");
        CMenu* popup = page.GetPopupMenu().GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // GMDI_USEDISABLED lets the search return a greyed default item. Without it the check
        // would depend on whether the day clicked last can be edited.
        EXPECT_EQ(UINT(ID_MONTH_EDIT), ::GetMenuDefaultItem(popup->GetSafeHmenu(), FALSE, GMDI_USEDISABLED));
    }

    RightClick(grid, Day(2024, 3, 20));
    page.SendMessage(WM_COMMAND, ID_MONTH_EDIT);
    // The right click picks the day and the command then acts on it. Exactly one entry also shows
    // that the refused day was not kept for later.
    ASSERT_EQ(page.edited.size(), 1u);
    EXPECT_EQ(page.edited[0].GetDay(), 20);
    EXPECT_EQ(page.edited[0].GetMonth(), 3);
}

TEST_F(MonthPageTest, DaysBeforeTheCalendarsFirstCycleCannotBeEditedAfterAnyRefresh)
{
    // No Today in between: the refresh alone keeps the days before 6 March out of reach.
    WriteCycles("2024/03/06,04,14,28\r\n");
    CreatePage(800, 600);
    LeftClick(page.GetGrid(), Day(2024, 3, 4));
    EXPECT_TRUE(page.edited.empty());
    LeftClick(page.GetGrid(), Day(2024, 3, 7));
    EXPECT_EQ(page.edited.size(), 1u);

    // Another calendar that begins earlier: its days become reachable with the next refresh.
    ASSERT_EQ(GetCurrentCalendar()->Open("MonthPageEarlier"), 1);
    // From 6 February the first cycle runs 28 days, to 4 March, so the day refused before now
    // belongs to a cycle. The expected count of 2 includes the earlier click on 7 March.
    WriteCycles("2024/02/06,04,14,28\r\n");
    page.Refresh();
    LeftClick(page.GetGrid(), Day(2024, 3, 4));
    EXPECT_EQ(page.edited.size(), 2u);
}

TEST_F(MonthPageTest, TheShareOfThePageThatAPrintoutUses)
{
    // The corner is not at zero and differs in both directions, so a calculation that forgets the
    // offset fails. The height is 3200, half of it 1600, and 200 + 1600 gives the bottom of 1800;
    // the width of 2400 gives 100 + 1200 = 1300 for the quarter.
    const RECT printable = {100, 200, 2500, 3400};
    struct Case
    {
        int share;
        RECT area;
    };
    const Case cases[] = {
        {CDialogMonth::ShareWhole, {100, 200, 2500, 3400}},
        {CDialogMonth::ShareHalf, {100, 200, 2500, 1800}},
        {CDialogMonth::ShareQuarter, {100, 200, 1300, 1800}},
    };
    for (const Case& c : cases)
    {
        const RECT area = MonthPrintArea(printable, c.share);
        EXPECT_TRUE(::EqualRect(&area, &c.area)) << c.share;
    }
}

TEST_F(MonthPageTest, PagesArePrintedPerCopyAndAFailedPageAbortsTheJobWithoutEndingIt)
{
    WriteCycles("2024/03/01,04,14,28\r\n");
    CreatePage(800, 600);
    CClientDC screen(&page);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // The bitmap is made to match the screen and not the memory context, which holds a single
    // monochrome pixel until something is selected into it.
    bitmap.CreateCompatibleBitmap(&screen, 600, 800);
    // Declared after the bitmap and so destroyed before it, which matters because GDI does not
    // delete a bitmap that is still selected.
    CScopedSelect select(memory, bitmap);
    const RECT area = {0, 0, 600, 400};

    {
        testenv::MessageBoxRecorder boxes;
        RecordingPrintDevice device(&memory);
        EXPECT_TRUE(page.PrintPages(device, area, "Lunavell (MonthPage)", 2));
        // Two copies are two pages inside one job: the document starts and ends once, while the
        // page calls repeat.
        EXPECT_EQ(device.calls, "StartDoc StartPage EndPage StartPage EndPage EndDoc ");
        EXPECT_TRUE(boxes.Texts().empty());
    }
    {
        testenv::MessageBoxRecorder boxes;
        // The device is told to fail at the page. The job must then end with AbortDoc alone,
        // without EndPage or EndDoc, and the user gets exactly one message.
        RecordingPrintDevice device(&memory, RecordingPrintDevice::Page);
        EXPECT_FALSE(page.PrintPages(device, area, "", 1));
        EXPECT_EQ(device.calls, "StartDoc StartPage AbortDoc ");
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Could not start printing the page, please check the printer cable");
    }
}

TEST_F(MonthPageTest, TodaysKindComesFromTheShownGrid)
{
    // 1 to 4 March menstruation, 15 March ovulation, 29 March the next menstruation.
    WriteCycles("2024/03/01,04,14,28\r\n");
    // The answers are read from the grid, so the page has to be made and refreshed with these
    // cycles before it is asked.
    CreatePage(800, 600);
    EXPECT_TRUE(page.IsMenstruationDay(Day(2024, 3, 2)));
    EXPECT_TRUE(page.IsOvulationDay(Day(2024, 3, 15)));
    EXPECT_TRUE(page.IsDayBeforeMenstruation(Day(2024, 3, 28)));
    EXPECT_FALSE(page.IsMenstruationDay(Day(2024, 5, 2))); // not shown
}
