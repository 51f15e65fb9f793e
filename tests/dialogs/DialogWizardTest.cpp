// The new-calendar wizard, run modally and driven step by step from a timer of the test thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/CycleRecord.h"
#include "data/DataContext.h"
#include "dialogs/DialogWizard.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "util/UtilFiles.h"
#include "util/UtilRegistry.h"

namespace
{
// The steps of one run; a run whose steps are used up is cancelled, so that a test never hangs.
std::vector<std::function<void()>> g_steps;
// Index of the step the next tick runs. After a run it equals the number of steps that were
// started, so a test that compares it with its own step count proves the sheet stayed open until
// the last one.
size_t g_nextStep = 0;

HWND FindSheet()
{
    HWND found = NULL;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL
        {
            // A property sheet is recognised by its answer to the current-page message; an
            // ordinary window normally answers zero. The visibility check passes over a sheet that
            // is still being built or is already hidden.
            if (::IsWindowVisible(window) && PropSheet_GetCurrentPageHwnd(window) != NULL)
            {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The wizard's own modal message loop dispatches this timer callback, so steps run on the thread
// that owns the windows and may touch them directly. One step runs per tick, which lets messages
// posted by a step be handled before the next step looks at the result.
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    HWND sheet = FindSheet();
    // A tick can come before the sheet is visible or after it has closed. No step is used up then;
    // the same step waits for a later tick.
    if (sheet == NULL)
        return;
    // The index moves on before the step is called, so a tick that arrives while a step is pumping
    // messages would start the following step and not repeat this one.
    if (g_nextStep < g_steps.size())
        g_steps[g_nextStep++]();
    else
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
}

template <class Page> Page* CurrentPage()
{
    // The permanent map yields just those windows that have a C++ object attached, and the cast
    // gives NULL when the sheet stands on a page of another class. Callers must therefore be on
    // the right page already.
    return dynamic_cast<Page*>(CWnd::FromHandlePermanent(PropSheet_GetCurrentPageHwnd(FindSheet())));
}

HWND PageItem(int id)
{
    return ::GetDlgItem(PropSheet_GetCurrentPageHwnd(FindSheet()), id);
}

BOOL ButtonEnabled(int id)
{
    // Visibility counts as well as the enabled state, because a wizard can hide a button instead
    // of disabling it. A missing button gives FALSE.
    HWND button = ::GetDlgItem(FindSheet(), id);
    return button != NULL && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

void Press(int button)
{
    // The macro posts its message, so the page changes after the current step has returned.
    // Whatever needs the new page belongs in a later step.
    PropSheet_PressButton(FindSheet(), button);
}

// Types into the name field as the keyboard would, after selecting all of it.
void TypeName(const std::string& text)
{
    HWND combo = PageItem(IDC_WIZ_NAME);
    ::SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // The combo box is only a frame around its edit control, and the characters must go to that
    // inner window. The size has to be filled in before the call, or the call fails.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo, &info);
    // An empty text has no characters to send and would leave the old name standing, so a
    // backspace is sent to delete the selection.
    for (char ch : text.empty() ? std::string("\b") : text)
    {
        // The cast through BYTE keeps characters above 127 from being sign-extended into a huge
        // WPARAM.
        MSG msg = {info.hwndItem, WM_CHAR, (WPARAM)(BYTE)ch, 1, 0, {0, 0}};
        // The message does not come from the queue, so the step that MFC's message loop would take
        // first is done here: the windows may filter the key in PreTranslateMessage, and it is
        // dispatched only if none of them consumed it.
        if (!CWnd::WalkPreTranslateTree(NULL, &msg))
            ::DispatchMessageA(&msg);
    }
}

std::string WindowText(HWND window)
{
    char text[512] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// The length field's text, as if typed.
void SetLength(int editId, const char* text)
{
    ::SetWindowTextA(PageItem(editId), text);
}

BOOL RunWizard(std::vector<std::function<void()>> steps, NewCalendarInfo& info)
{
    g_steps = std::move(steps);
    g_nextStep = 0;
    // The timer must exist before the modal call, which returns only once the sheet is closed.
    // Without a window the passed id is ignored, so the returned id is the one to kill.
    const UINT_PTR timer = ::SetTimer(NULL, 0, 20, RunStep);
    const BOOL finished = RunNewCalendarWizard(info);
    ::KillTimer(NULL, timer);
    return finished;
}

std::vector<std::string> RememberedNames()
{
    std::vector<std::string> names;
    // The list is read from the registry on each call, so it shows what the wizard really stored.
    // A missing key or list gives an empty vector.
    HKEY key = UtilRegOpenAppKey();
    CStringArray list;
    if (key != NULL && UtilRegReadStringList(key, "WizCal", list))
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            names.push_back(static_cast<LPCSTR>(list[i]));
    if (key != NULL)
        ::RegCloseKey(key);
    return names;
}

class WizardTest : public testing::Test
{
  protected:
    // The members are built before this body runs and destroyed after the destructor's body, so
    // both resets happen while the program folder exists. The test clock is given the address of
    // m_now and must be detached before that member goes away.
    WizardTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        UtilSetTestNow(&m_now);
    }
    ~WizardTest() override
    {
        UtilSetTestNow(NULL);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    BOOL CalendarExists(LPCSTR name) const { return UtilFileExists(m_program.PathOf("Calendars\\") + name); }

    // The time of day is deliberately not midnight: it lets the tests tell "now" (10:30) from a
    // bare date (0:00).
    COleDateTime m_now = COleDateTime(2024, 5, 15, 10, 30, 0);
    TestProgramFolder m_program;
    testenv::MessageBoxRecorder m_boxes;
};

// The new calendar's first cycle as its file gives it back.
CycleRecord StoredFirstCycle(const NewCalendarInfo& info)
{
    // This creates the calendar on disk, so a check that the wizard left nothing behind has to
    // come before it. The checks are EXPECT and not ASSERT because a function that returns a value
    // cannot use ASSERT.
    CycleRecord first;
    CCalendar calendar;
    EXPECT_TRUE(StoreNewCalendar(calendar, info));
    EXPECT_TRUE(calendar.Load(nullptr));
    EXPECT_TRUE(calendar.GetCycle(0, first.start, first.nMens, first.nLuteal, first.nCycle));
    return first;
}

// Steps from the name page to the last one, with the lengths typed on the way.
std::vector<std::function<void()>> ThroughAllSteps(const std::string& name, const char* cycle,
                                                   const char* mens, const char* luteal)
{
    // Nine steps: the second Next leaves the date page untouched, so index 2 is the place to
    // insert steps for that page. The lengths are captured as pointers, so their texts must
    // outlive the run; the callers pass literals.
    return {[=] { TypeName(name); },    [] { Press(PSBTN_NEXT); },
            [] { Press(PSBTN_NEXT); },  [=] { SetLength(IDC_WIZ_CYCLE_EDIT, cycle); },
            [] { Press(PSBTN_NEXT); },  [=] { SetLength(IDC_WIZ_MENS_EDIT, mens); },
            [] { Press(PSBTN_NEXT); },  [=] { SetLength(IDC_WIZ_LUTEAL_EDIT, luteal); },
            [] { Press(PSBTN_FINISH); }};
}
} // namespace

TEST_F(WizardTest, FinishGivesTheValuesAndTheCalendarGetsThemAsItsFirstCycle)
{
    NewCalendarInfo info;
    ASSERT_TRUE(RunWizard(ThroughAllSteps("  Anna Maria  ", "31", "5", "12"), info));
    EXPECT_STREQ(info.name, "Anna Maria") << "blanks around the name are dropped";
    EXPECT_EQ(info.nCycle, 31);
    EXPECT_EQ(info.nMens, 5);
    EXPECT_EQ(info.nLuteal, 12);
    EXPECT_EQ(RememberedNames(), std::vector<std::string>{"Anna Maria"});
    EXPECT_FALSE(CalendarExists("Anna Maria")) << "the wizard itself creates nothing";

    const CycleRecord first = StoredFirstCycle(info);
    // The clock says 10:30, yet the stored start is midnight: the time of day is lost on the way
    // into the file and back.
    EXPECT_EQ(first.start, COleDateTime(2024, 5, 15, 0, 0, 0)) << "the picker starts today";
    EXPECT_EQ(first.nMens, 5);
    EXPECT_EQ(first.nLuteal, 12);
    EXPECT_EQ(first.nCycle, 31);
}

TEST_F(WizardTest, WrongLengthsBecomeTheUsualOnes)
{
    struct Case
    {
        const char* cycle;
        const char* mens;
        const char* luteal;
    };
    // One row too small, one too large and one empty. The wizard still finishes with each of them,
    // and the stored cycle has 28, 3 and 14 in their place. Only the stored cycle is checked, not
    // the values in info.
    const Case cases[] = {{"5", "0", "9"}, {"95", "15", "61"}, {"", "", ""}};
    int run = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cycle '" << c.cycle << "', menstruation '" << c.mens
                                        << "', luteal phase '" << c.luteal << "'");
        NewCalendarInfo info;
        // Each round stores a calendar, and a name that already exists would keep Next disabled.
        // Hence Wrong0, Wrong1 and Wrong2.
        const std::string name = "Wrong" + std::to_string(run++);
        ASSERT_TRUE(RunWizard(ThroughAllSteps(name, c.cycle, c.mens, c.luteal), info));
        const CycleRecord first = StoredFirstCycle(info);
        EXPECT_EQ(first.nCycle, 28);
        EXPECT_EQ(first.nMens, 3);
        EXPECT_EQ(first.nLuteal, 14);
    }
}

// The three lengths of two digits each stand whole beside their arrows.
TEST_F(WizardTest, TheLengthFieldsShowTheirLargestNumbersWhole)
{
    std::vector<std::string> narrow;
    // Runs once on each of the three length pages and gathers the fields that are too narrow, so
    // that one failure lists them all.
    auto check = [&]
    {
        for (const CString& field : NumberFieldsTooNarrow(PropSheet_GetCurrentPageHwnd(FindSheet())))
            narrow.push_back(static_cast<LPCSTR>(field));
    };
    NewCalendarInfo info;
    // There is no closing step: after the eighth one the next tick cancels the sheet, which is why
    // the run must return FALSE.
    ASSERT_FALSE(RunWizard({[] { TypeName("Wide"); }, [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_NEXT); },
                            check, [] { Press(PSBTN_NEXT); }, check, [] { Press(PSBTN_NEXT); }, check},
                           info));
    EXPECT_EQ(g_nextStep, 8u) << "not every length page was reached";
    EXPECT_EQ(narrow, std::vector<std::string>{});
}

TEST_F(WizardTest, NamesThatCannotMakeANewCalendarWarnAndKeepNextDisabled)
{
    ASSERT_TRUE(GetCurrentCalendar()->Open("Anna"));
    const std::string invalid =
        "The calendar name has one or more invalid characters, please specify another name";
    // The warning quotes the name without its blanks but in the typed case, although the calendar
    // is called "Anna": the comparison ignores case.
    const std::string exists = "The calendar for \"ANNA\" already exists, please specify another name";
    struct Case
    {
        std::string typed;
        bool next;
        std::string warning; // empty: no warning shown
    };
    // A name of blanks only is the one case that disables Next without a warning. The valid name
    // comes last, so it also shows that the warning of the case before it disappears.
    const std::vector<Case> cases = {
        {"   ", false, ""},
        {"a/b", false, invalid},
        {"  ANNA ", false, exists},
        // The store would take these for a device or a hidden folder.
        {"CON", false, "The calendar name is reserved by the system, please specify another name"},
        {".hidden", false, invalid},
        {"Bea", true, ""},
    };
    std::vector<std::function<void()>> steps;
    for (const Case& c : cases)
    {
        // Typing and checking are separate steps, so that anything the page posts to itself is
        // handled before the check.
        steps.push_back([c] { TypeName(c.typed); });
        steps.push_back(
            [c]
            {
                SCOPED_TRACE("name '" + c.typed + "'");
                EXPECT_EQ(ButtonEnabled(ID_WIZNEXT), c.next);
                EXPECT_EQ(::IsWindowVisible(PageItem(IDC_WIZ_WARNING_TEXT)) != FALSE, !c.warning.empty());
                EXPECT_EQ(::IsWindowVisible(PageItem(IDC_WIZ_WARNING_ICON)) != FALSE, !c.warning.empty());
                if (!c.warning.empty())
                {
                    EXPECT_EQ(WindowText(PageItem(IDC_WIZ_WARNING_TEXT)), c.warning);
                }
            });
    }
    NewCalendarInfo info;
    EXPECT_FALSE(RunWizard(steps, info));
    // The expectations live inside the steps, so a sheet that closed early would skip them
    // silently. This count makes that a failure.
    EXPECT_EQ(g_nextStep, steps.size());
}

TEST_F(WizardTest, GoingBackAndEditingIntoAnExistingNameDisablesNextAgain)
{
    ASSERT_TRUE(GetCurrentCalendar()->Open("Anna"));
    BOOL nameWhileShown = TRUE;
    BOOL nextAfterEdit = TRUE;
    NewCalendarInfo info;
    EXPECT_FALSE(RunWizard({[] { TypeName("Bea"); }, [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_BACK); },
                            [&]
                            {
                                CString name;
                                // The sheet is still open here, and the page is expected to refuse
                                // its name until it has closed.
                                nameWhileShown = CurrentPage<CDialogWiz0>()->GetCalendarName(name);
                                TypeName("anna");
                            },
                            [&] { nextAfterEdit = ButtonEnabled(ID_WIZNEXT); }, [] { Press(PSBTN_CANCEL); }},
                           info));
    EXPECT_EQ(g_nextStep, 6u);
    EXPECT_FALSE(nameWhileShown) << "the name is read after the wizard has closed";
    EXPECT_FALSE(nextAfterEdit);
    // The edited text was an existing name and Next was disabled, yet it is remembered: the list
    // is not limited to names that passed the checks.
    EXPECT_EQ(RememberedNames(), std::vector<std::string>{"anna"}) << "Cancel stores the shown text";

    CDialogWiz0 neverShown;
    // The old content shows that the call really empties the string and does not just leave it
    // alone.
    CString name = "unchanged";
    EXPECT_TRUE(neverShown.GetCalendarName(name));
    EXPECT_STREQ(name, "") << "no name passed the checks";
}

TEST_F(WizardTest, PickedDayThenTodayStartsTheCalendarToday)
{
    COleDateTime picked, afterToday;
    NewCalendarInfo info;
    auto steps = ThroughAllSteps("Carla", "28", "4", "14");
    // Index 2 lies between the first and the second Next, so these three steps run on the date
    // page.
    steps.insert(steps.begin() + 2, {[&]
                                     {
                                         // The third field is the day of the week, so this is 2
                                         // March 2024, 8:00. The hour is there to show that the
                                         // page drops it: the test expects midnight.
                                         SYSTEMTIME day = {2024, 3, 0, 2, 8, 0, 0, 0};
                                         HWND picker = PageItem(IDC_WIZ_DATE);
                                         DateTime_SetSystemtime(picker, GDT_VALID, &day);
                                         // The change notification is sent to the picker's parent
                                         // by hand, as a pick by the user would cause it. It is
                                         // sent, not posted, so the page has handled it when its
                                         // date is read below.
                                         NMDATETIMECHANGE change = {};
                                         change.nmhdr = {picker, IDC_WIZ_DATE, DTN_DATETIMECHANGE};
                                         change.st = day;
                                         ::SendMessageA(::GetParent(picker), WM_NOTIFY, IDC_WIZ_DATE,
                                                        (LPARAM)&change);
                                         picked = CurrentPage<CDialogWiz1>()->m_dateFirstDay;
                                     },
                                     [] { ::SendMessageA(PageItem(IDC_WIZ_TODAY), BM_CLICK, 0, 0); },
                                     [&] { afterToday = CurrentPage<CDialogWiz1>()->m_dateFirstDay; }});
    ASSERT_TRUE(RunWizard(steps, info));
    EXPECT_EQ(picked, COleDateTime(2024, 3, 2, 0, 0, 0)) << "the picked day";
    // Today takes the clock as it is, 10:30 included, unlike a picked day, and info receives that
    // value unchanged.
    EXPECT_EQ(afterToday, m_now);
    EXPECT_EQ(info.firstDay, m_now);
}

TEST_F(WizardTest, CancelAtAnyStepWritesNothingButTheRememberedName)
{
    // The number of Next presses before Cancel: 0 cancels on the name page, 4 on the last page.
    for (int step = 0; step < 5; ++step)
    {
        SCOPED_TRACE(testing::Message() << "cancelled at step " << step + 1);
        std::vector<std::function<void()>> steps = {[] { TypeName("Dora"); }};
        for (int i = 0; i < step; ++i)
            steps.push_back([] { Press(PSBTN_NEXT); });
        steps.push_back([] { Press(PSBTN_CANCEL); });
        NewCalendarInfo info;
        EXPECT_FALSE(RunWizard(steps, info));
        EXPECT_EQ(g_nextStep, steps.size());
        EXPECT_FALSE(CalendarExists("Dora"));
        EXPECT_FALSE(UtilFileExists(m_program.PathOf("Calendars")));
        // Settings are not cleared between the rounds, so this also shows that a repeated name
        // stays in the list once and not five times.
        EXPECT_EQ(RememberedNames(), std::vector<std::string>{"Dora"});
    }
}

TEST_F(WizardTest, RemembersTenNamesOfFiftyCharactersAtMost)
{
    HKEY key = UtilRegOpenAppKey();
    ASSERT_NE(key, (HKEY)NULL);
    CStringArray stored;
    // Twelve names, "aaa" to "lll", two more than the wizard offers.
    for (char c = 'a'; c < 'a' + 12; ++c)
        stored.Add(CString(c, 3));
    ASSERT_TRUE(UtilRegWriteStringList(key, "WizCal", stored));
    ::RegCloseKey(key);

    int offered = 0;
    NewCalendarInfo info;
    ASSERT_TRUE(RunWizard({[&]
                           {
                               offered = (int)::SendMessageA(PageItem(IDC_WIZ_NAME), CB_GETCOUNT, 0, 0);
                               // Sixty characters are typed and fifty are expected to arrive. The
                               // lengths are left as the pages propose them.
                               TypeName(std::string(60, 'z'));
                           },
                           [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_NEXT); },
                           [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_FINISH); }},
                          info));
    EXPECT_EQ(offered, 10);
    EXPECT_STREQ(info.name, std::string(50, 'z').c_str());
    const std::vector<std::string> names = RememberedNames();
    ASSERT_EQ(names.size(), 10u);
    // The newest name stands first, and the list stays at ten although one was added.
    EXPECT_EQ(names.front(), std::string(50, 'z'));
}

TEST_F(WizardTest, ReadMoreLinksOpenTheirTopics)
{
    // Static, so that the opener below can reach it without a capture. It outlives the test, so it
    // is emptied first in case the test is repeated.
    static std::vector<std::string> topics;
    topics.clear();
    const CUtilDialog::HelpOpener previous =
        CUtilDialog::SetHelpOpener([](LPCSTR topic) { topics.push_back(topic); });
    // Sends the page the command a click on the link would give. The call returns after the page
    // has handled it, so the topic is recorded within the same step.
    auto clickLink = []
    {
        HWND link = PageItem(IDC_WIZ_READ_MORE);
        ::SendMessageA(::GetParent(link), WM_COMMAND, MAKEWPARAM(IDC_WIZ_READ_MORE, STN_CLICKED),
                       (LPARAM)link);
    };
    NewCalendarInfo info;
    RunWizard({[] { TypeName("Emma"); }, [] { Press(PSBTN_NEXT); }, clickLink, [] { Press(PSBTN_NEXT); },
               clickLink, [] { Press(PSBTN_NEXT); }, clickLink, [] { Press(PSBTN_NEXT); }, clickLink,
               [] { Press(PSBTN_CANCEL); }},
              info);
    // The opener is shared by all dialogs, so it is put back before the check.
    CUtilDialog::SetHelpOpener(previous);
    // One topic for each page after the name page, in page order; the date and the cycle length
    // pages share "cycles".
    EXPECT_EQ(topics, (std::vector<std::string>{"cycles", "cycles", "menst", "ovul"}));
}

TEST_F(WizardTest, SheetShowsNoHelpAndItsButtonsSitAboveTheBand)
{
    BOOL helpShown = TRUE;
    // Each flag starts as the opposite of what is expected, so a step that never ran makes the
    // test fail.
    BOOL backOnFirst = TRUE, nextOnLast = TRUE, finishOnLast = FALSE;
    RECT cancel = {}, back = {}, client = {};
    NewCalendarInfo info;
    RunWizard({[] { TypeName("Fay"); },
               [&]
               {
                   backOnFirst = ButtonEnabled(ID_WIZBACK);
                   HWND sheet = FindSheet();
                   helpShown = ::IsWindowVisible(::GetDlgItem(sheet, IDHELP)) ||
                               ::IsWindowVisible(::GetDlgItem(sheet, 12326));
                   ::GetClientRect(sheet, &client);
                   // Window rectangles come in screen coordinates. Each is mapped as two points
                   // into the sheet's client area, to be comparable with the client rectangle.
                   for (auto button : {std::make_pair(IDCANCEL, &cancel), std::make_pair(ID_WIZBACK, &back)})
                   {
                       ::GetWindowRect(::GetDlgItem(sheet, button.first), button.second);
                       ::MapWindowPoints(NULL, sheet, reinterpret_cast<POINT*>(button.second), 2);
                   }
                   ::RedrawWindow(sheet, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                   // build/wizard-name.bmp, for a person to look at.
                   TestPicture picture;
                   // The picture is taken inside a step because the sheet exists only during the
                   // run; the redraw above makes all its controls paint first.
                   EXPECT_TRUE(picture.CaptureWindow(sheet) && picture.SaveBesideTheTests("wizard-name.bmp"));
               },
               [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_NEXT); }, [] { Press(PSBTN_NEXT); },
               [] { Press(PSBTN_NEXT); },
               [&]
               {
                   nextOnLast = ButtonEnabled(ID_WIZNEXT);
                   finishOnLast = ButtonEnabled(ID_WIZFINISH);
               },
               [] { Press(PSBTN_CANCEL); }},
              info);
    EXPECT_FALSE(helpShown);
    EXPECT_FALSE(backOnFirst);
    EXPECT_FALSE(nextOnLast);
    EXPECT_TRUE(finishOnLast);
    // Positions are measured in dialog units from the right and bottom edges, TRUE for horizontal
    // and FALSE for vertical ones. Back starts 129 units from the right and Cancel 47, so their
    // left edges are 82 units apart.
    EXPECT_EQ(cancel.left, client.right - DluToPixels(47, TRUE));
    EXPECT_EQ(back.left, client.right - DluToPixels(129, TRUE));
    EXPECT_EQ(cancel.top, client.bottom - DluToPixels(20, FALSE));
}
