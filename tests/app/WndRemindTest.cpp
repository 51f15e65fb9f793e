// The reminder scheduler on the test clock: every tick is sent by the test, and the pop-up is a
// plain window that records what the scheduler does with it.
#include "app/WndRemind.h"

#include <time.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppAccess.h"
#include "app/Application.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilShell.h"

namespace
{
// What happened to the pop-ups of one test.
struct PopupLog
{
    int made = 0;
    int shown = 0;
    int saved = 0;
    int deleted = 0;
    // The answers of the next creations (TRUE when missing): FALSE stands for a cancelled password.
    std::vector<BOOL> answers;
    COleDateTime day;
    CWnd* owner = nullptr;
    HWND hwnd = nullptr; // of the last pop-up created
    // Runs inside SaveAndHide, as a message box of the save would.
    std::function<void()> duringSave;
    // The save fails: the pop-up stays open.
    bool saveFails = false;
};

class CFakePopup : public CRemindPopup
{
  public:
    explicit CFakePopup(PopupLog& log) : m_log(log) { ++m_log.made; }
    ~CFakePopup() override { ++m_log.deleted; }

    BOOL CreatePopup(const COleDateTime& day, CWnd* notifyOwner) override
    {
        m_log.day = day;
        m_log.owner = notifyOwner;
        const size_t index = static_cast<size_t>(m_log.made - 1);
        if (index < m_log.answers.size() && !m_log.answers[index])
            return FALSE;
        if (!m_wnd.CreateEx(0, AfxRegisterWndClass(0), "popup", WS_POPUP, 0, 0, 50, 50, nullptr, 0))
            return FALSE;
        m_log.hwnd = m_wnd.GetSafeHwnd();
        ++m_log.shown;
        return TRUE;
    }
    CWnd* GetPopupWnd() override { return &m_wnd; }
    BOOL SaveAndHide() override
    {
        PopupLog& log = m_log;
        ++log.saved;
        const int deleted = log.deleted;
        if (log.duringSave)
            log.duringSave();
        // Closed for good meanwhile: this object is gone.
        if (log.deleted != deleted)
            return TRUE;
        if (log.saveFails)
            return FALSE;
        m_wnd.ShowWindow(SW_HIDE);
        return TRUE;
    }
    // Every shown fake may hold what was typed.
    BOOL HoldsWork() override { return ::IsWindowVisible(m_wnd.GetSafeHwnd()); }

  private:
    PopupLog& m_log;
    CWnd m_wnd;
};

std::vector<CString> g_opened;

HINSTANCE RecordOpen(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    EXPECT_EQ(nullptr, owner);
    EXPECT_STREQ("open", verb);
    EXPECT_EQ(nullptr, parameters);
    EXPECT_EQ(nullptr, directory);
    EXPECT_EQ(SW_SHOW, show);
    g_opened.push_back(file);
    return reinterpret_cast<HINSTANCE>(42);
}

// Cut at every bar by copying what follows it, this takes minutes.
const size_t kHugeListBytes = 512 * 1024;

COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

COleDateTime AddDays(const COleDateTime& date, int days)
{
    return date + COleDateTimeSpan(days, 0, 0, 0);
}

class WndRemindTest : public testing::Test
{
  protected:
    // A calendar whose one cycle (3, 14, 28) begins on the first day of the clock, and a run
    // that starts at 10:00 of that day.
    WndRemindTest()
    {
        testenv::ClearSettings();
        m_main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 100, 100, nullptr, 0);
        m_savedMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &m_main;
        UtilSetShellExecuteHook(RecordOpen);
        g_opened.clear();

        SetClock(At(2026, 3, 1, 10, 0, 0));
        m_calendar->Open("Remind");
        m_calendar->Load(nullptr);
        SetStart(At(2026, 3, 1, 10, 0, 0));
        m_remind.SetPopupFactory([this] { return std::make_unique<CFakePopup>(m_log); });
    }

    ~WndRemindTest() override
    {
        m_remind.ClosePopup();
        m_remind.Stop();
        UtilSetShellExecuteHook(nullptr);
        UtilSetTestNow(nullptr);
        AfxGetApp()->m_pMainWnd = m_savedMain;
    }

    void SetClock(const COleDateTime& now) { UtilSetTestNow(&now); }
    void SetStart(const COleDateTime& start) { GetApplication()->SetStartDate(&start); }
    void Set(CalendarItem item, int value) { m_calendar->SetInt(item, value, 0, 0, 0, FALSE); }

    // Reminders only on the selected days of the one box (all four are set by default).
    void SelectDays(CalendarItem onlyBox)
    {
        Set(CalendarItem::nSchedEvery, 2);
        for (CalendarItem box :
             {CalendarItem::bCritBefore, CalendarItem::bCrit, CalendarItem::bOvulBefore, CalendarItem::bOvul})
            Set(box, box == onlyBox ? 1 : 0);
    }

    // Starts the scheduler; its ticks then come from the test only.
    void Start()
    {
        ASSERT_TRUE(m_remind.Start(m_calendar));
        ASSERT_TRUE(::IsWindow(m_remind.GetSafeHwnd()));
        m_remind.KillTimer(IDT_REMIND_TICK);
    }

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_remind.SendMessage(WM_TIMER, IDT_REMIND_TICK);
    }

    void TickAt(const COleDateTime& now, int count = 1)
    {
        SetClock(now);
        Tick(count);
    }

    // Every reminder opens one document.
    void RepeatEveryMinuteWithOneDocument()
    {
        Set(CalendarItem::nRepeatHour, 0);
        Set(CalendarItem::nRepeatMin, 1);
        Set(CalendarItem::Action, 1);
        m_calendar->SetString(CalendarItem::ActionFiles, "C:\\notes.txt|", 0, 0, 0, FALSE);
    }

    // The next reminder comes on exactly the ticks-th tick from now.
    void ExpectReminderAfter(int ticks)
    {
        const int made = m_log.made;
        Tick(ticks - 1);
        EXPECT_EQ(made, m_log.made) << "before tick " << ticks;
        Tick();
        EXPECT_EQ(made + 1, m_log.made) << "on tick " << ticks;
    }

    // The user closes the open pop-up: it hides and tells the scheduler.
    void UserCloses()
    {
        ASSERT_NE(nullptr, m_log.owner);
        m_log.owner->PostMessage(WM_APP_REMINDCLOSED);
        PumpPending();
    }

    bool PopupOpen() const { return ::IsWindow(m_log.hwnd) && ::IsWindowVisible(m_log.hwnd); }

    // Starts the scheduler and lets the start-up reminder come: its open pop-up, or NULL.
    HWND ShowStartupReminder()
    {
        Start();
        TickAt(At(2026, 3, 1, 11, 0, 0));
        return PopupOpen() ? m_log.hwnd : nullptr;
    }

    TestProgramFolder m_program;
    CCalendar* m_calendar = GetCurrentCalendar();
    CWnd m_main;
    CWnd* m_savedMain = nullptr;
    PopupLog m_log;
    CWndRemind m_remind;
};
} // namespace

TEST_F(WndRemindTest, StartNeedsACalendarAndAMainWindow)
{
    EXPECT_FALSE(m_remind.Start(nullptr));
    EXPECT_FALSE(::IsWindow(m_remind.GetSafeHwnd()));

    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_TRUE(m_remind.Start(m_calendar));
    EXPECT_FALSE(::IsWindow(m_remind.GetSafeHwnd()));

    AfxGetApp()->m_pMainWnd = &m_main;
    ASSERT_TRUE(m_remind.Start(m_calendar));
    EXPECT_EQ(m_main.GetSafeHwnd(), ::GetParent(m_remind.GetSafeHwnd()));
    EXPECT_EQ(777, m_remind.GetDlgCtrlID());
    EXPECT_FALSE(m_remind.IsWindowVisible());

    EXPECT_TRUE(m_remind.Stop());
    EXPECT_FALSE(::IsWindow(m_remind.GetSafeHwnd()));
    EXPECT_TRUE(m_remind.Stop());
}

TEST_F(WndRemindTest, TheStartupReminderComesOnTheFirstTickAfterTheDelay)
{
    // The built-in schedule: every day, ten minutes after the start, repeated every four hours.
    Start();
    TickAt(At(2026, 3, 1, 10, 10, 0));
    EXPECT_EQ(0, m_log.made);

    TickAt(At(2026, 3, 1, 10, 10, 1));
    ASSERT_EQ(1, m_log.shown);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(m_log.owner == &m_remind);
    EXPECT_EQ(At(2026, 3, 1, 10, 10, 1), m_log.day);

    // The start of the run is used up.
    COleDateTime start;
    GetApplication()->GetStartDate(&start);
    EXPECT_EQ(COleDateTime(static_cast<time_t>(0)), start);
}

TEST_F(WndRemindTest, TheDelayCountsWholeMinutesAndNothingCountsAsOne)
{
    struct Case
    {
        int hours, minutes;
        int silentSeconds; // the last second after the start without a reminder
    };
    const Case cases[] = {{0, 0, 60}, {0, 10, 600}, {2, 30, 9000}, {-3, 0, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes);
        Set(CalendarItem::nRemindHour, c.hours);
        Set(CalendarItem::nRemindMin, c.minutes);
        Set(CalendarItem::bRepeat, 0);
        SetStart(At(2026, 3, 1, 10, 0, 0));
        Start();
        const COleDateTime start = At(2026, 3, 1, 10, 0, 0);
        SetClock(start + COleDateTimeSpan(0, 0, 0, c.silentSeconds));
        Tick();
        EXPECT_EQ(0, m_log.made);
        SetClock(start + COleDateTimeSpan(0, 0, 0, c.silentSeconds + 1));
        Tick();
        EXPECT_EQ(1, m_log.made);
        m_remind.ClosePopup();
        m_log = PopupLog();
    }
}

TEST_F(WndRemindTest, TheRepeatComes14400TicksAfterTheStartupReminderThenEvery14401)
{
    Start();
    TickAt(At(2026, 3, 1, 10, 11, 0));
    ASSERT_EQ(1, m_log.shown);
    UserCloses();
    EXPECT_EQ(1, m_log.deleted);

    ExpectReminderAfter(14400);
    UserCloses();
    ExpectReminderAfter(14401);
    EXPECT_EQ(3, m_log.shown);
}

TEST_F(WndRemindTest, AnOpenPopupHoldsBackTheNextReminderButTheRepeatCountStartsAgain)
{
    RepeatEveryMinuteWithOneDocument();
    Start();
    TickAt(At(2026, 3, 1, 11, 0, 0));
    ASSERT_EQ(1, m_log.shown);
    EXPECT_EQ(1u, g_opened.size());

    // Due after 60 more ticks, but the pop-up is still open: nothing happens, not even the applications.
    Tick(60);
    EXPECT_EQ(1, m_log.made);
    EXPECT_EQ(1u, g_opened.size());

    // The count began again with the held-back reminder.
    UserCloses();
    ExpectReminderAfter(61);
    EXPECT_EQ(2, m_log.shown);
    EXPECT_EQ(2u, g_opened.size());
}

TEST_F(WndRemindTest, NeverOrSelectedDaysWithoutADayGiveNoReminderAtAll)
{
    struct Case
    {
        int kind;
        bool days;
    };
    const Case cases[] = {{0, true}, {0, false}, {2, false}};
    RepeatEveryMinuteWithOneDocument();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Set(CalendarItem::nSchedEvery, c.kind);
        for (CalendarItem box :
             {CalendarItem::bCritBefore, CalendarItem::bCrit, CalendarItem::bOvulBefore, CalendarItem::bOvul})
            Set(box, c.days ? 1 : 0);
        Start();
        for (int day = 0; day < 28; ++day)
        {
            SetClock(AddDays(At(2026, 3, 1, 12, 0, 0), day));
            Tick(70);
        }
        EXPECT_EQ(0, m_log.made);
        EXPECT_TRUE(g_opened.empty());
    }
}

TEST_F(WndRemindTest, SelectedDaysFollowTheCycle)
{
    // One cycle of 28 days with a luteal phase of 14 from 1 March: the ovulation is on day 15.
    struct Case
    {
        LPCSTR name;
        CalendarItem box;
        CalendarItem days;
        int count;
        std::set<int> expected; // days of the cycle, 1 = 1 March; 29 is the next cycle's first
    };
    const Case cases[] = {
        {"ovulation day", CalendarItem::bOvul, CalendarItem::nOvulBefore, 0, {15}},
        {"3 days before ovulation",
         CalendarItem::bOvulBefore,
         CalendarItem::nOvulBefore,
         3,
         {12, 13, 14, 15}},
        {"1 day before menstruation", CalendarItem::bCritBefore, CalendarItem::nCritBefore, 1, {29}},
        {"4 days before menstruation",
         CalendarItem::bCritBefore,
         CalendarItem::nCritBefore,
         4,
         {26, 27, 28, 29}},
        // Day 29 is also the first of the next cycle.
        {"menstruation", CalendarItem::bCrit, CalendarItem::nCritBefore, 0, {1, 2, 3, 29}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectDays(c.box);
        Set(c.days, c.count);
        Start();
        std::set<int> found;
        for (int day = 1; day <= 29; ++day)
        {
            SetClock(AddDays(At(2026, 3, 1, 23, 59, 59), day - 1));
            if (m_remind.IsRemindDay())
                found.insert(day);
        }
        EXPECT_EQ(c.expected, found);
    }
}

TEST_F(WndRemindTest, SelectedDaysGoOnPastTheLastLoadedCycle)
{
    // The program keeps running after the cycles were loaded on 1 March: the next cycle, from
    // 29 March, has not been predicted, yet its menstruation days are reminder days.
    SelectDays(CalendarItem::bCrit);
    Start();
    ASSERT_EQ(1, m_calendar->GetCycleCount());
    for (int day : {29, 30, 31})
    {
        SetClock(AddDays(At(2026, 3, 1, 9, 0, 0), day - 1));
        EXPECT_TRUE(m_remind.IsRemindDay()) << "day " << day;
    }
    SetClock(At(2026, 4, 1, 9, 0, 0));
    EXPECT_FALSE(m_remind.IsRemindDay());
    SetClock(At(2026, 4, 26, 9, 0, 0));
    EXPECT_TRUE(m_remind.IsRemindDay());
}

// A record whose cycle length is below one day (calendar.dat edited by hand) cannot be walked: only
// its own days are left without reminders, never those of the sound records around it.
TEST_F(WndRemindTest, ARecordThatCannotBeWalkedSilencesOnlyItsOwnDays)
{
    struct Case
    {
        LPCSTR file;
        CalendarItem box;
        std::set<int> expected; // days of March that are reminder days
    };
    const Case cases[] = {
        // The sound record from 1 March repeats from 29 March.
        {"2026/01/01,03,14,00\r\n2026/03/01,03,14,28\r\n", CalendarItem::bCrit, {1, 2, 3, 29, 30, 31}},
        {"2026/01/01,03,14,-5\r\n2026/03/01,03,14,28\r\n", CalendarItem::bCrit, {1, 2, 3, 29, 30, 31}},
        // The day before the record that cannot be walked still ends the sound one.
        {"2026/02/01,03,14,28\r\n2026/03/01,03,14,00\r\n", CalendarItem::bCritBefore, {1}},
    };
    CString path;
    ASSERT_TRUE(m_calendar->GetCycleFilePath(path));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        SetClock(At(2026, 3, 1, 10, 0, 0));
        ASSERT_TRUE(UtilWriteTextFile(path, c.file));
        ASSERT_TRUE(m_calendar->Load(nullptr));
        ASSERT_EQ(2, m_calendar->GetCycleCount());
        SelectDays(c.box);
        Set(CalendarItem::nCritBefore, 1);
        Start();
        std::set<int> found;
        for (int day = 1; day <= 31; ++day)
        {
            SetClock(At(2026, 3, day, 12, 0, 0));
            if (m_remind.IsRemindDay())
                found.insert(day);
        }
        EXPECT_EQ(c.expected, found);
    }
}

TEST_F(WndRemindTest, ARunStartedOnAnOrdinaryDayRemindsOnTheFirstTickOfTheReminderDay)
{
    SelectDays(CalendarItem::bOvul);
    SetStart(At(2026, 3, 10, 8, 0, 0));
    Start();
    TickAt(At(2026, 3, 10, 9, 0, 0), 3600);
    TickAt(At(2026, 3, 14, 23, 59, 59));
    EXPECT_EQ(0, m_log.made);

    TickAt(At(2026, 3, 15, 0, 0, 0));
    EXPECT_EQ(1, m_log.shown);
}

TEST_F(WndRemindTest, ClosingThePopupAndChangingTheSettingsDoesNotBringItBack)
{
    Set(CalendarItem::bRepeat, 0);
    Start();
    TickAt(At(2026, 3, 1, 11, 0, 0));
    ASSERT_EQ(1, m_log.shown);
    UserCloses();

    Set(CalendarItem::nRemindMin, 5);
    Start();
    TickAt(At(2026, 3, 1, 18, 0, 0), 100);
    EXPECT_EQ(1, m_log.made);
}

TEST_F(WndRemindTest, APopupWhosePasswordWasCancelledIsLetGoSoTheNextReminderComes)
{
    RepeatEveryMinuteWithOneDocument();
    m_log.answers = {FALSE};
    Start();
    TickAt(At(2026, 3, 1, 11, 0, 0));
    EXPECT_EQ(1, m_log.made);
    EXPECT_EQ(0, m_log.shown);
    EXPECT_EQ(1, m_log.deleted);
    // The applications were started before the prompt.
    EXPECT_EQ(1u, g_opened.size());

    ExpectReminderAfter(60);
    EXPECT_EQ(1, m_log.shown);
    EXPECT_TRUE(PopupOpen());
}

TEST_F(WndRemindTest, ClosingAnOpenPopupSavesWhatTheUserEntered)
{
    const HWND popup = ShowStartupReminder();
    ASSERT_NE(nullptr, popup);

    // A refresh or the exit closes the pop-up in front of the user.
    EXPECT_TRUE(m_remind.ClosePopup());
    EXPECT_EQ(1, m_log.saved);
    EXPECT_EQ(1, m_log.deleted);
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(m_remind.ClosePopup());
}

TEST_F(WndRemindTest, ARepeatDueWhileAClosingPopupReportsAFailedSaveOpensNoOther)
{
    RepeatEveryMinuteWithOneDocument();
    const HWND popup = ShowStartupReminder();
    ASSERT_NE(nullptr, popup);
    // The ticks go on under the message about the failed save.
    m_log.duringSave = [this] { Tick(61); };
    EXPECT_TRUE(m_remind.ClosePopup());
    EXPECT_EQ(1, m_log.made);
    EXPECT_EQ(1u, g_opened.size());
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(m_remind.ClosePopup());
}

TEST_F(WndRemindTest, APopupClosedAgainWhileItSavesIsSavedOnceAndGoes)
{
    const HWND popup = ShowStartupReminder();
    ASSERT_NE(nullptr, popup);
    // A refresh under the message about the failed save closes it again: the close that saves decides.
    m_log.duringSave = [this] { EXPECT_FALSE(m_remind.ClosePopup()); };
    EXPECT_TRUE(m_remind.ClosePopup());
    EXPECT_EQ(1, m_log.saved);
    EXPECT_EQ(1, m_log.deleted);
    EXPECT_FALSE(::IsWindow(popup));
}

TEST_F(WndRemindTest, APopupThatCannotSaveStaysOpenAndHoldsBackTheNextUntilItIsClosed)
{
    RepeatEveryMinuteWithOneDocument();
    const HWND popup = ShowStartupReminder();
    ASSERT_NE(nullptr, popup);

    m_log.saveFails = true;
    EXPECT_FALSE(m_remind.ClosePopup());
    EXPECT_TRUE(m_remind.HasPopup());
    EXPECT_TRUE(PopupOpen()) << "what was typed is still in front of the user";
    EXPECT_EQ(0, m_log.deleted);
    Tick(61);
    EXPECT_EQ(1, m_log.made) << "no second pop-up while the first is open";

    m_log.saveFails = false;
    EXPECT_TRUE(m_remind.ClosePopup());
    EXPECT_FALSE(m_remind.HasPopup());
    EXPECT_EQ(2, m_log.saved);
    EXPECT_EQ(1, m_log.deleted);
    EXPECT_FALSE(::IsWindow(popup));
}

TEST_F(WndRemindTest, APopupTheUserClosedIsDestroyedWithoutSaving)
{
    const HWND popup = ShowStartupReminder();
    ASSERT_NE(nullptr, popup);

    // Cancel hid it; its notice is still on the way when a refresh closes it.
    ::ShowWindow(popup, SW_HIDE);
    EXPECT_TRUE(m_remind.ClosePopup());
    EXPECT_EQ(0, m_log.saved);
    EXPECT_FALSE(::IsWindow(popup));

    UserCloses();
    EXPECT_EQ(1, m_log.deleted);
}

TEST_F(WndRemindTest, TheFadeSettingStillShowsThePopup)
{
    WriteSettingInt(SettingId::RemindAnim, 1);
    Start();
    EXPECT_TRUE(m_remind.ShowReminder());
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(m_remind.ShowReminder());
    EXPECT_EQ(1, m_log.made);
}

TEST_F(WndRemindTest, RestartingKeepsTheRepeatCountAndTheUsedStart)
{
    RepeatEveryMinuteWithOneDocument();
    Start();
    TickAt(At(2026, 3, 1, 11, 0, 0), 31);
    ASSERT_EQ(1, m_log.shown);
    UserCloses();

    Start();
    ExpectReminderAfter(30);
}

TEST_F(WndRemindTest, TheTimerTicksEverySecond)
{
    Set(CalendarItem::nRemindMin, 1);
    SetClock(At(2026, 3, 1, 11, 0, 0));
    ASSERT_TRUE(m_remind.Start(m_calendar));
    EXPECT_TRUE(PumpUntil([this] { return m_log.shown == 1; }, 5000));
}

TEST_F(WndRemindTest, ApplicationsAreOpenedInTheirOrder)
{
    struct Case
    {
        int action;
        LPCSTR files;
        std::vector<CString> opened;
    };
    const Case cases[] = {
        {1,
         "C:\\Program Files\\Editor\\edit.exe|D:\\my notes.txt|",
         {"C:\\Program Files\\Editor\\edit.exe", "D:\\my notes.txt"}},
        {1, "  C:\\a.exe  | |D:\\b.doc", {"C:\\a.exe", "D:\\b.doc"}},
        {1, "| |  ||", {}},
        {1, "", {}},
        {0, "C:\\a.exe|", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.files);
        Set(CalendarItem::Action, c.action);
        m_calendar->SetString(CalendarItem::ActionFiles, c.files, 0, 0, 0, FALSE);
        g_opened.clear();
        m_remind.LaunchApplications();
        EXPECT_EQ(c.opened, g_opened);
    }
}

// A damaged remind.dat may hold a list of hundreds of thousands of characters: a due reminder must
// not freeze the program while it cuts the list.
TEST_F(WndRemindTest, AHugeListOfApplicationsIsCutInOnePass)
{
    std::string files;
    size_t count = 0;
    for (; files.size() < kHugeListBytes; ++count)
        files += "C:\\notes.txt | ";
    Set(CalendarItem::Action, 1);
    ASSERT_TRUE(m_calendar->SetString(CalendarItem::ActionFiles, files.c_str(), 0, 0, 0, FALSE));
    const DWORD start = GetTickCount();
    m_remind.LaunchApplications();
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(count, g_opened.size());
    EXPECT_LT(took, 3000u);
}

TEST(WndRemindAccess, TheApplicationOwnsTheScheduler)
{
    EXPECT_EQ(GetApplication()->ReminderEngine(), GetReminderEngine());
    EXPECT_NE(nullptr, GetReminderEngine());
}
