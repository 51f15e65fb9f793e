// The application's menu, toolbar, accelerator and tray commands, sent to a main window in this
// process, with the dialogs they run answered by the test.
#include "app/AppCommandDialogs.h"
#include "app/AppHelp.h"
#include "app/AppWelcome.h"
#include "dialogs/DialogAbout.h"
#include "dialogs/DialogRemind.h"
#include "dialogs/DialogWizard.h"
#include "tests/app/FrameTestFixture.h"
#include "tests/support/MessagePump.h"
#include "util/UtilMapi.h"
#include "util/UtilPath.h"
#include "util/UtilShell.h"
#include "util/UtilSound.h"
#include "views/DialogDayTable.h"
#include "views/TableExport.h"
#include "views/TablePrint.h"

#include <mapi.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// Each test sends commands to a real main window and replaces the entries of GetCommandDialogs
// that those commands run. The answers either return a fixed result through Answer or are lambdas
// that look at the program's state while the dialog would be open. Runs are counted by name in one
// map for the whole test.
class CommandTest : public FrameTest
{
  protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CreateFrame();
    }

    // The high word and the control handle are 0, as for a choice from a menu. SendMessage returns
    // after the handler has finished, so a test can check the result on the next line.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }

    // The dialog entry answers `answer` and counts its runs under `name`.
    template <class... Arguments>
    void Answer(std::function<INT_PTR(Arguments...)> AppCommandDialogs::*entry, LPCSTR name,
                INT_PTR answer = IDCANCEL)
    {
        // The lambda keeps the pointer to the name, not a copy, so callers pass literals. Calling
        // Answer again for the same entry changes the answer but goes on with the same count,
        // which is why later checks expect totals such as 2 or 3.
        GetCommandDialogs().*entry = [this, name, answer](Arguments...)
        {
            ++runs[name];
            return answer;
        };
    }

    // Select answers with the calendar "Other", the new-calendar wizard with "Nova" from 1 March.
    static void AnswerSelectAndNew()
    {
        GetCommandDialogs().selectCalendar = [](CString& selected)
        {
            selected = "Other";
            return static_cast<INT_PTR>(IDOK);
        };
        // The lengths in info are not touched here, so the command gets those it filled in itself.
        GetCommandDialogs().newCalendar = [](NewCalendarInfo& info)
        {
            info.name = "Nova";
            info.firstDay = Day(2024, 3, 1);
            return TRUE;
        };
    }

    // The scheduler's pop-up for today, shown at once and silent, with the high cervix chosen on it:
    // that choice's button, or NULL.
    static HWND ShowReminderWithHighCervix()
    {
        // Both settings are written before ShowReminder, so they are in place when the pop-up
        // comes up. The sound setting belongs to the calendar that is current at this moment.
        WriteSettingInt(SettingId::RemindAnim, 0);
        GetCurrentCalendar()->SetInt(CalendarItem::bSound, 0, 0, 0, 0, FALSE);
        if (!GetReminderEngine()->ShowReminder())
            return nullptr;
        // The window is found by its title, and FromHandlePermanent gives the existing object
        // behind it, not a temporary wrapper. The cast is unchecked: it relies on the daily form
        // being the window with that title.
        auto* popup =
            static_cast<CDialogRemind*>(CWnd::FromHandlePermanent(::FindWindowA(nullptr, TodaysTitle())));
        if (popup == nullptr)
            return nullptr;
        const int cervix = 2;
        // A click message does what the mouse does: it checks the button and also notifies its
        // page. Setting the check alone would leave the page without that notification, and the
        // pop-up might then hold nothing to save.
        const HWND high = ::GetDlgItem(popup->GetPage(cervix)->m_hWnd, IDC_CERVIX_HIGH);
        ::SendMessageA(high, BM_CLICK, 0, 0);
        return high;
    }

    // The daily form's title for today, 10 March 2024.
    static CString TodaysTitle()
    {
        // The date follows the user's locale, so it is formatted here in the same way and not
        // written out as text.
        return Day(2024, 3, 10).Format(VAR_DATEVALUEONLY) + " - " + AfxGetApp()->m_pszAppName;
    }

    std::map<std::string, int> runs;
};

// Reads the stored name anew, so a test can compare it with the calendar open in memory. A command
// that changed one without the other would be noticed.
CString CurrentCalendarSetting()
{
    CString name;
    ReadSettingString(SettingId::CurCal, name);
    return name;
}

// The password alone does not guard anything: with the flag at 0 the window opens from the tray
// without a prompt, as the tray test below shows.
void GuardWithPassword(SettingId guard)
{
    WriteSettingString(SettingId::Data, "secret");
    WriteSettingInt(guard, 1);
}
} // namespace

TEST_F(CommandTest, NewCalendarStoresTheWizardsValuesWithWrongLengthsMadeUsualAndShowsIt)
{
    GetCommandDialogs().newCalendar = [](NewCalendarInfo& info)
    {
        info.name = "Nova";
        info.firstDay = Day(2024, 1, 1);
        // All three lengths are outside what the command accepts: 95 becomes 28, 0 becomes 3 and 9
        // becomes 14. The name and the first day are kept.
        info.nCycle = 95;
        info.nMens = 0;
        info.nLuteal = 9;
        return TRUE;
    };
    // The recorder is created before the command, so the message shown while it runs is collected
    // in Texts().
    testenv::MessageBoxRecorder boxes;
    Command(ID_CALENDAR_NEW);

    CCalendar* calendar = GetCurrentCalendar();
    EXPECT_STREQ(calendar->GetName(), "Nova");
    EXPECT_STREQ(CurrentCalendarSetting(), "Nova");
    COleDateTime start;
    int mens = 0, luteal = 0, cycle = 0;
    // The order of the results differs from that of the wizard's fields: bleeding days, luteal
    // days and then the cycle length.
    ASSERT_TRUE(calendar->GetCycle(0, start, mens, luteal, cycle));
    EXPECT_EQ(start, Day(2024, 1, 1));
    // The corrected length also decides the number of cycles below. From 1 January, steps of 28
    // days give 29 January and 26 February, and the next, 25 March, lies after today, 10 March.
    // With 95 days the second cycle would start on 5 April and there would be just one.
    EXPECT_EQ(cycle, 28);
    EXPECT_EQ(mens, 3);
    EXPECT_EQ(luteal, 14);
    // Loading appended the predicted cycles up to today: 29 January and 26 February.
    EXPECT_EQ(calendar->GetCycleCount(), 3);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_STREQ(boxes.Texts()[0], "New calendar \"Nova\" was successfully created");
}

TEST_F(CommandTest, NewCalendarWhoseFirstCycleCannotBeWrittenIsNotReportedCreated)
{
    // A folder where the new calendar's cycle file must go.
    CString cycleFile;
    {
        // The probe is opened only to learn the path. Opening also creates the calendar's folder,
        // without which the directory below could not be made.
        CCalendar probe;
        ASSERT_TRUE(probe.Open("Nova"));
        probe.GetCycleFilePath(cycleFile);
    }
    // A directory under the file's name makes creating the file fail, whatever rights the test
    // runs with.
    ASSERT_TRUE(::CreateDirectoryA(cycleFile, nullptr));
    GetCommandDialogs().newCalendar = [](NewCalendarInfo& info)
    {
        info.name = "Nova";
        info.firstDay = Day(2024, 2, 20);
        return TRUE;
    };
    testenv::MessageBoxRecorder boxes;
    Command(ID_CALENDAR_NEW);

    // One box means that the failure message is not followed by the one about success.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].Find("Cannot save data to the file"), -1) << boxes.Texts()[0].GetString();
    EXPECT_NE(boxes.Texts()[0].Find(cycleFile), -1) << "the message names the file";
    // The calendar shown stays the current one, in memory and stored.
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    EXPECT_STREQ(CurrentCalendarSetting(), "FrameTest");
    ::RemoveDirectoryA(cycleFile);
}

TEST_F(CommandTest, NewCalendarThatCannotBeOpenedEndsAfterItsMessage)
{
    GetCommandDialogs().newCalendar = [](NewCalendarInfo& info)
    {
        info.name = "Nova";
        return TRUE;
    };
    // A file where the calendar's folder must go.
    CString folder;
    {
        // The path of the cycle file, cut at its last backslash, gives the calendar's folder. The
        // block ends the probe's life before that folder is removed.
        CCalendar probe;
        ASSERT_TRUE(probe.Open("Nova"));
        probe.GetCycleFilePath(folder);
        folder = folder.Left(folder.ReverseFind('\\'));
    }
    // A directory can be removed only when it is empty, so this also shows that opening the probe
    // left no file in it.
    ASSERT_TRUE(::RemoveDirectoryA(folder));
    CFile blocker;
    ASSERT_TRUE(blocker.Open(folder, CFile::modeCreate | CFile::modeWrite));
    // The file is closed so that its mere existence, and not an open handle, is what stops the
    // folder from being created.
    blocker.Close();

    testenv::MessageBoxRecorder boxes;
    Command(ID_CALENDAR_NEW);
    // A second box would mean that the command went on to write the first cycle after the opening
    // had failed.
    ASSERT_EQ(boxes.Texts().size(), 1u) << "only the folder message";
    EXPECT_EQ(boxes.Texts()[0].Find("successfully"), -1);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    EXPECT_STREQ(CurrentCalendarSetting(), "FrameTest");
    ::DeleteFileA(folder);

    // A wizard that was not finished changes nothing either.
    GetCommandDialogs().newCalendar = [](NewCalendarInfo&) { return FALSE; };
    Command(ID_CALENDAR_NEW);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
}

TEST_F(CommandTest, SelectOpensTheChosenCalendarAndCancelChangesNothing)
{
    GetCommandDialogs().selectCalendar = [](CString& selected)
    {
        // The name is filled in although the answer is Cancel: the command has to go by the
        // returned value and not by whether a name is there.
        selected = "Other";
        return static_cast<INT_PTR>(IDCANCEL);
    };
    Command(ID_CALENDAR_SELECT);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    EXPECT_STREQ(CurrentCalendarSetting(), "FrameTest");

    GetCommandDialogs().selectCalendar = [](CString& selected)
    {
        selected = "Other";
        return static_cast<INT_PTR>(IDOK);
    };
    Command(ID_CALENDAR_SELECT);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "Other");
    EXPECT_STREQ(CurrentCalendarSetting(), "Other");
    EXPECT_GT(GetCurrentCalendar()->GetCycleCount(), 0) << "loaded and shown";
}

TEST_F(CommandTest, AReminderPopupSavesIntoItsOwnCalendarWhenAnotherIsSelectedOrMade)
{
    struct Case
    {
        const char* what;
        UINT command;
        const char* other;
    };
    const Case cases[] = {{"Select", ID_CALENDAR_SELECT, "Other"}, {"New", ID_CALENDAR_NEW, "Nova"}};
    AnswerSelectAndNew();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The round before has left its other calendar open, so each one starts by going back to
        // FrameTest and showing it.
        ASSERT_EQ(GetCurrentCalendar()->Open("FrameTest"), 1);
        frame->RefreshAll(0);
        CString own;
        // The path is taken while FrameTest is current, because the same call after the command
        // would name the other calendar's file. The file is then deleted, or the value saved in
        // the first round could pass for that of the second.
        GetCurrentCalendar()->GetDayFilePath(2024, 3, 10, own);
        ::DeleteFileA(own);
        ASSERT_NE(ShowReminderWithHighCervix(), nullptr);

        testenv::MessageBoxRecorder boxes;
        Command(c.command);
        EXPECT_STREQ(GetCurrentCalendar()->GetName(), c.other);
        // The default of -1 tells a missing file or entry from a stored value. The choice of high
        // is stored as 2.
        EXPECT_EQ(::GetPrivateProfileIntA("data", "nCervix", -1, own), 2u);
        // The day must not reach the calendar that was just opened: had the pop-up saved after the
        // switch, its file would be there.
        EXPECT_EQ(::GetFileAttributesA(program.PathOf("Calendars\\") + c.other + "\\day20240310.dat"),
                  INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(::FindWindowA(nullptr, TodaysTitle()), nullptr) << "closed";
    }
}

// Today's day file cannot be written while the reminder pop-up holds a choice: each way to another
// calendar leaves the pop-up in front of the user with that choice, keeps the calendar and says why:
// Select and New before their dialogs ask anything.
TEST_F(CommandTest, APopupThatCannotSaveKeepsItsChoiceAndTheCalendar)
{
    struct Case
    {
        const char* what;
        std::function<void()> switchCalendar;
        const char* other;
        // TRUE where the case's dialog runs before the switch is refused. Duplicate and the
        // welcome page reach the check only when they open a calendar, after the user has
        // answered.
        BOOL askedFirst;
    };
    const Case cases[] = {
        {"Select", [this] { Command(ID_CALENDAR_SELECT); }, "Other", FALSE},
        {"New", [this] { Command(ID_CALENDAR_NEW); }, "Nova", FALSE},
        // The Duplicate dialog asks for the name and opens its copy as Select does.
        {"Duplicate", [this] { Command(ID_CALENDAR_DUPLICATE); }, "Copy", TRUE},
        {"Welcome page", [] { RunWelcomePages(FALSE); }, "Ilsane", TRUE},
    };
    int asked = 0;
    AnswerSelectAndNew();
    // The earlier answer is copied out before the entry is replaced, so the counting lambda calls
    // that one and not itself.
    const auto select = GetCommandDialogs().selectCalendar;
    GetCommandDialogs().selectCalendar = [select, &asked](CString& selected)
    {
        ++asked;
        return select(selected);
    };
    const auto wizard = GetCommandDialogs().newCalendar;
    GetCommandDialogs().newCalendar = [wizard, &asked](NewCalendarInfo& info)
    {
        ++asked;
        return wizard(info);
    };
    GetCommandDialogs().duplicateCalendar = [&asked]
    {
        ++asked;
        // The result of the opening is not looked at: the dialog answers IDOK even though the
        // calendar was refused, and the current one has to stay all the same.
        GetApplication()->OpenCalendar("Copy");
        return static_cast<INT_PTR>(IDOK);
    };
    GetCommandDialogs().welcome = [&asked](int page)
    {
        // The comparison adds 1 for page 4 and 0 for other pages. As only page 4 answers with the
        // demonstration button, a full run of the pages counts as one question.
        asked += page == 4;
        return static_cast<INT_PTR>(page == 4 ? IDR_WELCOME_DEMO : 0);
    };
    // The demonstration calendar that the welcome page opens.
    program.MakeFolder("Calendars\\Ilsane");
    CString own;
    GetCurrentCalendar()->GetDayFilePath(2024, 3, 10, own);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The count starts again for each case, and the lambdas see the reset because they hold it
        // by reference.
        asked = 0;
        const HWND high = ShowReminderWithHighCervix();
        ASSERT_NE(high, nullptr);
        // The button lies on a page inside the form, so the pop-up's own window is its root
        // ancestor.
        const HWND popup = ::GetAncestor(high, GA_ROOT);
        // A folder where the day's file must go.
        ASSERT_TRUE(::CreateDirectoryA(own, nullptr));
        {
            testenv::MessageBoxRecorder boxes;
            c.switchCalendar();
            // The first message comes from the save that failed, the second from the switch that
            // was refused because of it.
            ASSERT_EQ(boxes.Texts().size(), 2u);
            EXPECT_EQ(boxes.Texts()[0],
                      "Cannot save data to the file " + own +
                          ", your drive is probably read-only or does not have enough space");
            EXPECT_EQ(boxes.Texts()[1],
                      "The daily form that is open holds data that has not been saved. Please "
                      "save the daily form or cancel it first");
        }
        EXPECT_EQ(asked, c.askedFirst ? 1 : 0);
        EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
        EXPECT_STREQ(CurrentCalendarSetting(), "FrameTest");
        CString caption;
        frame->GetWindowText(caption);
        EXPECT_EQ(caption, CString(AfxGetApp()->m_pszAppName) + " - FrameTest");
        // The file is checked and not the folder, because the test itself made the folder of the
        // demonstration calendar.
        EXPECT_EQ(::GetFileAttributesA(program.PathOf("Calendars\\") + c.other + "\\calendar.dat"),
                  INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(::IsWindowVisible(popup));
        // The choice has to be still on the screen after the failed save, or the user would have
        // to enter it again.
        EXPECT_EQ(::SendMessageA(high, BM_GETCHECK, 0, 0), BST_CHECKED);

        // Once the file can be written, her OK saves the choice into her own calendar.
        ASSERT_TRUE(::RemoveDirectoryA(own));
        ::SendMessageA(popup, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(::GetPrivateProfileIntA("data", "nCervix", -1, own), 2u);
        // The pop-up hides at once but goes away through posted messages, so the queue has to run
        // before its window is checked.
        PumpPending();
        EXPECT_FALSE(::IsWindow(popup));
        EXPECT_FALSE(GetReminderEngine()->HasPopup());
        // The next case makes a directory under this same name, which would fail if the file were
        // still there.
        ASSERT_TRUE(::DeleteFileA(own));
    }
}

// Before the dialogs of Select and New, a pop-up holding a choice it can save saves it and goes, as at
// Exit; an untouched one stays while she only looks.
TEST_F(CommandTest, BeforeSelectAndNewAPopupSavesWhatItHoldsAndAnUntouchedOneStays)
{
    CString own;
    GetCurrentCalendar()->GetDayFilePath(2024, 3, 10, own);
    BOOL savedWhenAsked = FALSE;
    // Runs from inside the dialogs' answers, so it sees the state at the moment the user would be
    // asked. It gives TRUE only if the choice is already in the file and the pop-up already gone;
    // checking after the command could not tell whether the save came before or after the dialog.
    auto asked = [this, &own, &savedWhenAsked](LPCSTR dialog)
    {
        ++runs[dialog];
        savedWhenAsked =
            ::GetPrivateProfileIntA("data", "nCervix", -1, own) == 2 && !GetReminderEngine()->HasPopup();
    };
    GetCommandDialogs().selectCalendar = [&asked](CString&)
    {
        asked("select");
        // Both dialogs are cancelled, so no calendar is switched and whatever was saved was saved
        // before the question.
        return static_cast<INT_PTR>(IDCANCEL);
    };
    GetCommandDialogs().newCalendar = [&asked](NewCalendarInfo&)
    {
        asked("new");
        return FALSE;
    };
    const struct
    {
        const char* dialog;
        UINT command;
    } cases[] = {{"select", ID_CALENDAR_SELECT}, {"new", ID_CALENDAR_NEW}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        // First half of the round: the click gives the pop-up something to save.
        const HWND high = ShowReminderWithHighCervix();
        ASSERT_NE(high, nullptr);
        const HWND popup = ::GetAncestor(high, GA_ROOT);
        Command(c.command);
        EXPECT_EQ(runs[c.dialog], 1);
        EXPECT_TRUE(savedWhenAsked);
        PumpPending();
        EXPECT_FALSE(::IsWindow(popup));
        // Without the file the next reading gives -1, so the second half cannot succeed with the
        // value of the first.
        ASSERT_TRUE(::DeleteFileA(own));

        // Second half: the pop-up is shown but nothing is chosen on it, so there is nothing to
        // save and no reason to close it.
        ASSERT_TRUE(GetReminderEngine()->ShowReminder());
        Command(c.command);
        EXPECT_EQ(runs[c.dialog], 2);
        EXPECT_FALSE(savedWhenAsked);
        EXPECT_TRUE(::IsWindowVisible(::FindWindowA(nullptr, TodaysTitle())));
        // The untouched pop-up is still open and is closed by hand, so the next case begins
        // without one.
        GetReminderEngine()->ClosePopup();
        PumpPending();
        EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    }
}

// A pop-up that comes while the wizard is open and cannot save still holds the new calendar back at
// Finish.
TEST_F(CommandTest, APopupThatCameDuringTheWizardStillHoldsBackItsFinish)
{
    CString own;
    GetCurrentCalendar()->GetDayFilePath(2024, 3, 10, own);
    AnswerSelectAndNew();
    const auto wizard = GetCommandDialogs().newCalendar;
    // The order of the chain matters: the pop-up appears and gets its choice, then its file is
    // blocked, and only then does the wizard answer. At this point the check made before the
    // dialog has already passed, which leaves the one at Finish. If a step fails, the wizard
    // counts as cancelled and the number of messages below is wrong.
    GetCommandDialogs().newCalendar = [wizard, &own](NewCalendarInfo& info)
    { return ShowReminderWithHighCervix() != nullptr && ::CreateDirectoryA(own, nullptr) && wizard(info); };
    {
        testenv::MessageBoxRecorder boxes;
        Command(ID_CALENDAR_NEW);
        ASSERT_EQ(boxes.Texts().size(), 2u);
        EXPECT_NE(boxes.Texts()[0].Find(own), -1) << boxes.Texts()[0].GetString();
        EXPECT_NE(boxes.Texts()[1].Find("has not been saved"), -1) << boxes.Texts()[1].GetString();
    }
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    // The new calendar must not have been started on disk either, not just left unopened.
    EXPECT_EQ(::GetFileAttributesA(program.PathOf("Calendars\\Nova\\calendar.dat")), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(GetReminderEngine()->HasPopup());
    ASSERT_TRUE(::RemoveDirectoryA(own));
    GetReminderEngine()->ClosePopup();
    PumpPending();
}

// A refresh of the same calendar (here by a change of the system time) leaves a pop-up that cannot
// save open with what was typed, and still shows the calendar anew.
TEST_F(CommandTest, ARefreshLeavesAPopupThatCannotSaveOpen)
{
    const HWND high = ShowReminderWithHighCervix();
    ASSERT_NE(high, nullptr);
    CString own;
    GetCurrentCalendar()->GetDayFilePath(2024, 3, 10, own);
    ASSERT_TRUE(::CreateDirectoryA(own, nullptr));
    // The file changed behind the window: only a refresh shows it.
    WriteCycles("2024/02/01,04,14,28\r\n");
    // Counts what is in memory, which still comes from the file as it was before. The cycle added
    // on disk appears after a refresh and makes the count one higher.
    const int cyclesShown = GetCurrentCalendar()->GetCycleCount();
    {
        testenv::MessageBoxRecorder boxes;
        // The message is sent directly, so the computer's clock is not changed.
        frame->SendMessage(WM_TIMECHANGE);
        // A single message, about the failed save. The second one of the tests above is missing
        // because the calendar stays the same and nothing has to be refused.
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts()[0].Find(own), -1) << boxes.Texts()[0].GetString();
    }
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), cyclesShown + 1);
    EXPECT_TRUE(::IsWindowVisible(::GetAncestor(high, GA_ROOT)));
    EXPECT_EQ(::SendMessageA(high, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(GetReminderEngine()->HasPopup());
    ASSERT_TRUE(::RemoveDirectoryA(own));
}

TEST_F(CommandTest, UpdateAndReminderSettingsActOnlyOnOK)
{
    // The file changed behind the window: only a refresh shows it.
    WriteCycles("2024/02/01,04,14,28\r\n");
    const int cyclesShown = GetCurrentCalendar()->GetCycleCount();
    // The handle serves as the mark of a restart: a scheduler that starts again has another
    // window.
    const HWND scheduler = GetReminderEngine()->GetSafeHwnd();
    ASSERT_NE(scheduler, nullptr);

    // Both dialogs are cancelled first. The changed cycle file makes an unwanted refresh visible,
    // and the scheduler's handle an unwanted restart.
    Answer(&AppCommandDialogs::updateCalendar, "update", IDCANCEL);
    Answer(&AppCommandDialogs::reminderSettings, "remind", IDCANCEL);
    Command(ID_CALENDAR_UPDATE);
    Command(ID_REMINDER_SETTINGS);
    EXPECT_EQ(runs["update"], 1);
    EXPECT_EQ(runs["remind"], 1);
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), cyclesShown);
    EXPECT_EQ(GetReminderEngine()->GetSafeHwnd(), scheduler) << "the scheduler was not restarted";

    Answer(&AppCommandDialogs::updateCalendar, "update", IDOK);
    Command(ID_CALENDAR_UPDATE);
    EXPECT_EQ(GetCurrentCalendar()->GetCycleCount(), cyclesShown + 1);

    // The handle is read again, because the update just made has refreshed the calendar. The
    // comparison below then concerns the settings command alone.
    const HWND beforeSettings = GetReminderEngine()->GetSafeHwnd();
    Answer(&AppCommandDialogs::reminderSettings, "remind", IDOK);
    Command(ID_REMINDER_SETTINGS);
    EXPECT_NE(GetReminderEngine()->GetSafeHwnd(), beforeSettings) << "the scheduler starts again";
    EXPECT_TRUE(::IsWindow(GetReminderEngine()->GetSafeHwnd()));
}

TEST_F(CommandTest, EachCommandRunsItsDialog)
{
    const struct
    {
        UINT command;
        // A pointer to the member lets one table name both the command and the entry it has to
        // run.
        std::function<INT_PTR()> AppCommandDialogs::*entry;
        LPCSTR name;
    } cases[] = {
        {ID_CALENDAR_DELETE, &AppCommandDialogs::deleteCalendar, "delete"},
        {ID_CALENDAR_DUPLICATE, &AppCommandDialogs::duplicateCalendar, "duplicate"},
        {ID_STATISTICS, &AppCommandDialogs::statistics, "statistics"},
        {ID_CHILDBIRTH, &AppCommandDialogs::childbirth, "childbirth"},
        {ID_GENDER, &AppCommandDialogs::gender, "gender"},
        {ID_DATE_CALC, &AppCommandDialogs::dateCalculator, "calculator"},
        {ID_CHANGE_PASSWORD, &AppCommandDialogs::changePassword, "password"},
        {ID_OPTIONS, &AppCommandDialogs::options, "options"},
        {ID_TIP_OF_THE_DAY, &AppCommandDialogs::tipOfTheDay, "tips"},
        {ID_FEEDBACK, &AppCommandDialogs::feedback, "feedback"},
        {ID_APP_ABOUT_LUNAVELL, &AppCommandDialogs::about, "about"},
    };
    // All entries are answered before the first command is sent. A command wired to a neighbour's
    // dialog then counts there and leaves its own count at 0, and does not open a real dialog.
    for (const auto& c : cases)
        Answer(c.entry, c.name, IDOK);
    for (const auto& c : cases)
    {
        Command(c.command);
        EXPECT_EQ(runs[c.name], 1) << c.name;
    }
    EXPECT_EQ(runs.size(), std::size(cases)) << "no command ran another's dialog";
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
}

TEST_F(CommandTest, HideHidesTheWindowAndThenRunsTheNote)
{
    // The window is shown first, or the checks for a hidden one would pass without the command
    // having done anything.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Starts as TRUE, so the last check fails if the note was not run at all.
    BOOL visibleDuringNote = TRUE;
    GetCommandDialogs().note = [&]
    {
        visibleDuringNote = ::IsWindowVisible(m_hwnd);
        return static_cast<INT_PTR>(IDOK);
    };
    Command(ID_CALENDAR_HIDE);
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
    EXPECT_FALSE(visibleDuringNote);
}

TEST_F(CommandTest, SaveAsAlwaysShowsTheCommandsTablePrintOnlyFromAnotherView)
{
    // The table's save dialog and print options answer Cancel at once.
    OverrideTableSaveDialog(
        [this](CString&)
        {
            ++runs["save"];
            return FALSE;
        });
    OverrideTablePrintOptions(
        [this](TablePrintOptions&)
        {
            ++runs["print"];
            return FALSE;
        });
    // The command brings up the day-by-day page with its own table selected, tab 2 for the cycles
    // and tab 1 for the dates.
    Command(ID_SAVE_CYCLES);
    EXPECT_EQ(frame->GetCurrentView(), ViewDayByDay);
    EXPECT_EQ(frame->GetDayByDayPage().GetSelectedTab(), 2);
    Command(ID_SAVE_DATES);
    EXPECT_EQ(frame->GetDayByDayPage().GetSelectedTab(), 1) << "Save As switches tabs on the page too";

    // On the page, Print prints the table shown.
    frame->GetDayByDayPage().SelectTab(0);
    // Tab 0 is not the table this command names, so a switch to tab 1 would be noticed.
    Command(ID_PRINT_DATES);
    EXPECT_EQ(frame->GetDayByDayPage().GetSelectedTab(), 0);
    // From another view it shows the command's table.
    frame->SwitchView(ViewMonth, TRUE, FALSE, 0);
    Command(ID_PRINT_DATES);
    EXPECT_EQ(frame->GetCurrentView(), ViewDayByDay);
    EXPECT_EQ(frame->GetDayByDayPage().GetSelectedTab(), 1);
    // Two Save As commands and two Print commands were sent, so each reached its dialog, whether
    // or not it changed the tab.
    EXPECT_EQ(2, runs["save"]);
    EXPECT_EQ(2, runs["print"]);
    // Both lambdas hold a pointer to this test object, so they are taken out before it is
    // destroyed.
    OverrideTableSaveDialog(nullptr);
    OverrideTablePrintOptions(nullptr);
}

TEST_F(CommandTest, EditThemeShowsAViewWithTheThemeBeforeTheEditor)
{
    // Stays at -1 if the editor does not run, and the check after the command then fails.
    int viewDuringEditor = -1;
    GetCommandDialogs().editTheme = [&]
    {
        // The view is read while the editor is open: what counts is that the switch comes before
        // it and not after.
        viewDuringEditor = frame->GetCurrentView();
        return static_cast<INT_PTR>(IDOK);
    };
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    Command(ID_EDIT_THEME);
    EXPECT_EQ(viewDuringEditor, ViewMonth);

    frame->SwitchView(ViewHalfYear, TRUE, FALSE, 0);
    Command(ID_EDIT_THEME);
    EXPECT_EQ(viewDuringEditor, ViewHalfYear) << "the Half a Year page shows the theme too";
}

TEST_F(CommandTest, EditThemeFromTheTrayAsksForTheWindowPasswordFirst)
{
    GuardWithPassword(SettingId::DataMainShow);
    Answer(&AppCommandDialogs::editTheme, "editor", IDOK);
    Answer(&AppCommandDialogs::password, "password", IDCANCEL);
    frame->ShowWindow(SW_HIDE);
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);

    Command(ID_EDIT_THEME);
    EXPECT_EQ(runs["password"], 1);
    EXPECT_EQ(runs["editor"], 0) << "a cancelled prompt shows nothing of the calendar";
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));
    // The view is still the chart, so the switch to the month waits until the password has been
    // accepted.
    EXPECT_EQ(frame->GetCurrentView(), ViewChart);

    // The window is still hidden after the cancelled prompt, so the command asks again. That makes
    // two prompts, and the count stays there once the window is visible.
    Answer(&AppCommandDialogs::password, "password", IDOK);
    Command(ID_EDIT_THEME);
    EXPECT_EQ(runs["editor"], 1);

    // A window that shows is not asked for again.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    Command(ID_EDIT_THEME);
    EXPECT_EQ(runs["password"], 2);
    EXPECT_EQ(runs["editor"], 2);
}

TEST_F(CommandTest, OpenFromTheTrayAsksForThePasswordOnlyWhenTheWindowIsGuarded)
{
    // The prompt answers Cancel from the start, so one that runs without need would also keep the
    // window hidden.
    Answer(&AppCommandDialogs::password, "password", IDCANCEL);
    frame->ShowWindow(SW_HIDE);

    // No guard: the window comes up at once.
    WriteSettingString(SettingId::Data, "secret");
    WriteSettingInt(SettingId::DataMainShow, 0);
    Command(ID_TRAY_OPEN);
    EXPECT_EQ(runs["password"], 0);
    EXPECT_TRUE(::IsWindowVisible(m_hwnd));

    // Guarded: a cancelled prompt leaves the window in the tray, for the menu and the left click.
    frame->ShowWindow(SW_HIDE);
    WriteSettingInt(SettingId::DataMainShow, 1);
    Command(ID_TRAY_OPEN);
    // A tray icon reports the mouse message in the last argument, so this is a left click on the
    // icon. Together with the menu command before it, that makes two prompts.
    frame->SendMessage(WM_APP_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    EXPECT_EQ(runs["password"], 2);
    EXPECT_FALSE(::IsWindowVisible(m_hwnd));

    Answer(&AppCommandDialogs::password, "password", IDOK);
    // Another view is chosen while the window is hidden, to show that opening it from the tray
    // goes back to the month.
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    Command(ID_TRAY_OPEN);
    EXPECT_TRUE(::IsWindowVisible(m_hwnd));
    EXPECT_EQ(frame->GetCurrentView(), ViewMonth);

    // With no password stored the prompt closes by itself.
    frame->ShowWindow(SW_HIDE);
    Answer(&AppCommandDialogs::password, "password", IDCANCEL);
    WriteSettingString(SettingId::Data, "");
    frame->SendMessage(WM_APP_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(::IsWindowVisible(m_hwnd));
    // The count of 3 shows that the prompt was run here as well and that the window did not simply
    // skip it.
    EXPECT_EQ(runs["password"], 3);
}

TEST_F(CommandTest, TheChartPagesUpdateButtonRunsUpdateCalendar)
{
    Answer(&AppCommandDialogs::updateCalendar, "update");
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    // The notification goes to the page, as from a real click, and the page has to pass it on for
    // the main window's command to run.
    frame->GetChartPage().SendMessage(
        WM_COMMAND, MAKEWPARAM(IDC_CHART_UPDATE, BN_CLICKED),
        reinterpret_cast<LPARAM>(frame->GetChartPage().GetDlgItem(IDC_CHART_UPDATE)->GetSafeHwnd()));
    EXPECT_EQ(runs["update"], 1);
}

namespace
{
// One recorded call. The texts are copied, since the pointers need not outlive the call. The flag
// noParameters is true only when both the parameters and the directory were null.
struct ShellCall
{
    HWND owner;
    CString verb, file;
    bool noParameters;
    int show;
};
// The recording functions are plain functions without captures, so they write to globals. These
// outlive a test, and each test clears the ones it reads before it starts.
std::vector<ShellCall> g_shellCalls;
std::vector<UINT> g_beeps;
std::vector<CString> g_helpFiles;

HINSTANCE RecordShell(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    g_shellCalls.push_back({owner, verb, file, parameters == nullptr && directory == nullptr, show});
    // ShellExecute reports success with a value above 32, so 33 is the smallest that the caller
    // takes for a started program.
    return reinterpret_cast<HINSTANCE>(33);
}

void RecordBeep(UINT type)
{
    g_beeps.push_back(type);
}

HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT, DWORD_PTR)
{
    g_helpFiles.push_back(file ? file : "");
    return nullptr;
}
} // namespace

TEST_F(CommandTest, QuickIntroForumAndTheGuideBookGoToTheShellTheSpeakerAndHelp)
{
    g_shellCalls.clear();
    g_beeps.clear();
    g_helpFiles.clear();
    UtilSetShellExecuteHook(RecordShell);
    CUtilSound::SetBeepHook(RecordBeep);
    SetHtmlHelpFunction(RecordHelp);

    Command(ID_QUICK_INTRO);
    Command(ID_FORUM);
    Command(ID_GUIDE_BOOK);

    // The hooks are removed before the first check, because a failed ASSERT leaves the test at
    // once and would keep them in place for the tests after it.
    UtilSetShellExecuteHook(nullptr);
    CUtilSound::SetBeepHook(nullptr);
    SetHtmlHelpFunction(nullptr);

    // No intro sound in the program folder: the simple beep.
    EXPECT_EQ(g_beeps, std::vector<UINT>{0xFFFFFFFF});
    // The intro program and the forum page, in the order of the commands. The guide book goes
    // through the help function and adds no call here.
    ASSERT_EQ(g_shellCalls.size(), 2u);
    EXPECT_STREQ(g_shellCalls[0].verb, "open");
    EXPECT_STREQ(g_shellCalls[0].file, program.PathOf("Zelvo.exe"));
    EXPECT_EQ(g_shellCalls[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(g_shellCalls[0].owner, m_hwnd);
    EXPECT_TRUE(g_shellCalls[0].noParameters);
    EXPECT_STREQ(g_shellCalls[1].file, "https://www.example.org/lunavell/forum/");
    EXPECT_EQ(g_shellCalls[1].show, SW_SHOWNORMAL);
    ASSERT_EQ(g_helpFiles.size(), 1u);
    // In an HTML Help address "::/" separates the help file from the page inside it, so this
    // checks the chapter and leaves the file's folder open.
    EXPECT_NE(g_helpFiles[0].Find("::/book/chap1.htm"), -1) << g_helpFiles[0].GetString();
}

// The addresses a user meets come from one place: the Web-Site and Forum commands open pages of the
// site that the About box shows, and the About box's support link writes to the support address.
TEST_F(CommandTest, TheWebSiteAndForumCommandsOpenPagesOfTheSiteTheAboutBoxShows)
{
    g_shellCalls.clear();
    UtilSetShellExecuteHook(RecordShell);
    CDialogAbout about([] {});
    ASSERT_TRUE(about.Create(IDD_ABOUT, nullptr));
    // The press is sent straight to each link's window, at a point near its corner, so the mouse
    // itself is not moved.
    for (int link : {IDC_ABOUT_SITE, IDC_ABOUT_SUPPORT})
        ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), link), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    about.DestroyWindow();
    Command(ID_WEBSITE);
    Command(ID_FORUM);
    UtilSetShellExecuteHook(nullptr);

    // The order of the calls gives the indexes below: 0 is the site link, 1 the support link, 2
    // the Web-Site command and 3 the Forum command.
    ASSERT_EQ(g_shellCalls.size(), 4u);
    const CString site = g_shellCalls[0].file;
    ASSERT_EQ(site.Left(8), "https://");
    for (int i : {2, 3})
        EXPECT_EQ(g_shellCalls[i].file.Left(site.GetLength()), site) << g_shellCalls[i].file.GetString();
    // Sharing the beginning is not enough: two commands that opened the same page would pass the
    // loop above.
    EXPECT_NE(g_shellCalls[2].file, g_shellCalls[3].file);
    EXPECT_EQ(g_shellCalls[1].file, "mailto:support@example.org");
}

TEST(AcceleratorTable, LabelledShortcutsAreBackedAndTheUnhandledOnesStayUnhandled)
{
    HACCEL table = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // With no buffer the function returns the number of entries. The second call then fills a
    // vector of that size.
    std::vector<ACCEL> entries(::CopyAcceleratorTableA(table, nullptr, 0));
    ::CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    // The two flags that are not modifier keys are masked out and the rest must be equal. A search
    // for FCONTROL therefore does not find an entry for Ctrl+Shift, and 0 finds keys without a
    // modifier.
    auto command = [&](BYTE modifier, WORD key) -> int
    {
        for (const ACCEL& a : entries)
            if (a.key == key && (a.fVirt & ~(FVIRTKEY | FNOINVERT)) == modifier)
                return a.cmd;
        // Command ids in the table are 16-bit and unsigned, so -1 cannot be mistaken for one.
        return -1;
    };
    EXPECT_EQ(command(FCONTROL, 'D'), ID_CALENDAR_DELETE) << "the Delete... item's label";
    EXPECT_EQ(command(FSHIFT, 'G'), ID_GENDER) << "the Gender Prediction item's label";
    EXPECT_EQ(command(FSHIFT, 'C'), ID_GENDER);
    EXPECT_EQ(command(FSHIFT, 'H'), ID_SWITCH_HALFYEAR);
    EXPECT_EQ(command(FSHIFT, 'M'), ID_SWITCH_MONTH);
    EXPECT_EQ(command(0, VK_F2), ID_EDIT_DATE);
    EXPECT_EQ(command(FALT, VK_F7), ID_OPTIONS);
    EXPECT_EQ(command(FCONTROL, 'E'), ID_PRINT_CHART) << "the Print Chart item's label";
    EXPECT_EQ(command(FSHIFT, 'S'), ID_SWITCH_CHART) << "the Switch To Chart item's label";
    EXPECT_EQ(command(FCONTROL, 'K'), ID_UNUSED_CTRL_K);
    // Without this flag the key would be a character code, and whether the shortcut works would
    // depend on upper or lower case.
    for (const ACCEL& a : entries)
        EXPECT_TRUE(a.fVirt & FVIRTKEY) << a.cmd;
    ::DestroyAcceleratorTable(table);
}

TEST_F(CommandTest, UnhandledShortcutCommandsDoNothing)
{
    // The chart is chosen first so that a command which switched to some other view would be
    // noticed.
    frame->SwitchView(ViewChart, TRUE, FALSE, 0);
    testenv::MessageBoxRecorder boxes;
    for (UINT id :
         {ID_UNUSED_CTRL_9, ID_UNUSED_SHIFT_9, ID_UNUSED_CTRL_K, ID_UNUSED_CTRL_T, ID_UNUSED_CTRL_Z})
        Command(id);
    EXPECT_EQ(frame->GetCurrentView(), ViewChart);
    EXPECT_TRUE(boxes.Texts().empty());
}

namespace
{
// What the timer function saw while a menu was open. All of it has to be taken at that moment,
// because the menu and the pressed look are gone when the command returns.
struct OpenMenu
{
    bool seen = false;
    RECT rect{};
    int items = 0;
    bool buttonPressed = false;
    RECT button{};
};
// A timer function gets no argument of the caller's, so the window, the button and the result pass
// through globals that DropDown sets.
OpenMenu g_menu;
CFrameApplication* g_frame = nullptr;
UINT g_button = 0;

// Runs inside the menu's own loop: notes where the menu is and how the button looks, then closes it.
void CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // A tick that comes before the menu is up does nothing, and the timer, which repeats, tries
    // again 100 ms later.
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || !(info.flags & GUI_INMENUMODE))
        return;
    HWND menu = ::FindWindowA("#32768", nullptr);
    // If no menu window is visible, seen stays false, but the menu loop is still ended below, so
    // the test cannot hang in it.
    if (menu != nullptr && ::IsWindowVisible(menu))
    {
        g_menu.seen = true;
        ::GetWindowRect(menu, &g_menu.rect);
        HMENU handle = reinterpret_cast<HMENU>(::SendMessageA(menu, 0x01E1 /* MN_GETHMENU */, 0, 0));
        g_menu.items = handle != nullptr ? ::GetMenuItemCount(handle) : 0;
        g_menu.buttonPressed = (g_frame->GetToolBar()->GetState(g_button) & TBSTATE_PRESSED) != 0;
        g_frame->GetToolBarButtonRect(g_button, &g_menu.button);
    }
    ::EndMenu();
}

OpenMenu DropDown(CFrameApplication* frame, UINT button)
{
    // Starts from an empty result, so a menu that does not open cannot pass with what the previous
    // call recorded.
    g_menu = OpenMenu{};
    g_frame = frame;
    g_button = button;
    // The timer has to be running before the command is sent. An open menu has its own message
    // loop and keeps SendMessage from returning, and it is this loop that delivers the ticks. As
    // the timer has no window, the id returned here is the one needed to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, NoteAndCloseMenu);
    frame->SendMessage(WM_COMMAND, button, 0);
    ::KillTimer(nullptr, timer);
    PumpPending();
    return g_menu;
}
} // namespace

TEST_F(CommandTest, ToolbarDropDownsOpenTheirSubmenuUnderThePressedButton)
{
    // The file is written before the menu is built, so a list made from the folder at that time
    // has an entry.
    program.MakeFolder("Presets");
    program.WriteFile("Presets\\Autumn.dat");
    frame->BuildMainMenu(0);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->ShowToolBar(TRUE);
    PumpPending();
    const struct
    {
        UINT button;
        // The first number picks a menu of the menu bar and the second an item in it, both counted
        // from 0: 0 and 6 mean the seventh item of the first menu.
        int popup, position;
    } cases[] = {{ID_TOOLBAR_SAVE, 0, 6}, {ID_TOOLBAR_PRINT, 0, 7}, {ID_TOOLBAR_THEME, 1, 8}};
    for (const auto& c : cases)
    {
        const OpenMenu menu = DropDown(frame, c.button);
        // If no menu was seen, the recorded rectangles are empty and comparing them would say
        // nothing, so the test stops here.
        ASSERT_TRUE(menu.seen) << c.button;
        EXPECT_TRUE(menu.buttonPressed) << c.button;
        // The menu opens 3 pixels to the left of the button and 1 below it: a button with its left
        // edge at 100 and its bottom at 40 gives a menu at 97, 41.
        EXPECT_EQ(menu.rect.left, menu.button.left - 3) << c.button;
        EXPECT_EQ(menu.rect.top, menu.button.bottom + 1) << c.button;
        // The expected number is read from the main menu itself, so the test need not be changed
        // when the submenu gets another entry.
        const int expectedItems =
            ::GetMenuItemCount(::GetSubMenu(::GetSubMenu(::GetMenu(m_hwnd), c.popup), c.position));
        EXPECT_EQ(menu.items, expectedItems) << c.button;
        EXPECT_FALSE(frame->GetToolBar()->GetState(c.button) & TBSTATE_PRESSED) << "released after";
    }

    // Without the main menu there is nothing to drop down, and the button stays as it was.
    CMenu* menu = frame->GetMenu();
    frame->SetMenu(nullptr);
    EXPECT_FALSE(DropDown(frame, ID_TOOLBAR_SAVE).seen);
    EXPECT_FALSE(frame->GetToolBar()->GetState(ID_TOOLBAR_SAVE) & TBSTATE_PRESSED);
    frame->SetMenu(menu);
}

namespace
{
struct MailCall
{
    CString recipient, address, subject, body;
};
std::vector<MailCall> g_mails;

ULONG WINAPI RecordMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS, ULONG)
{
    // The message belongs to the caller and is copied before returning. Only the first recipient
    // is read, so the mail has to have at least one.
    g_mails.push_back({message->lpRecips[0].lpszName, message->lpRecips[0].lpszAddress, message->lpszSubject,
                       message->lpszNoteText});
    // The answer of a user who closes the mail without sending it. The command must take it as a
    // normal end and show no message.
    return MAPI_USER_ABORT;
}

HMODULE WINAPI FakeLoad(LPCSTR)
{
    // Any value other than null counts as a loaded library. The functions below ignore the handle,
    // so it is not used as a real module.
    return reinterpret_cast<HMODULE>(0x4D41);
}

FARPROC WINAPI FakeEntry(HMODULE, LPCSTR name)
{
    // Other names get null, as from a library that does not export them, so the command has to
    // manage with this one function.
    return std::string(name) == "MAPISendMail"
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(RecordMail))
               : nullptr;
}

BOOL WINAPI FakeFree(HMODULE)
{
    return TRUE;
}
} // namespace

TEST_F(CommandTest, AQuestionOpensTheMailProgramWithTheSubjectAndNothingElse)
{
    // The override is given the address of this table, so it is static and remains valid for as
    // long as the override is in place.
    static const UtilMapiLibraryApi fake = {FakeLoad, FakeEntry, FakeFree};
    UtilOverrideMapiLibrary(&fake);
    g_mails.clear();
    testenv::MessageBoxRecorder boxes;
    Command(ID_QUESTION);
    UtilOverrideMapiLibrary(nullptr);

    ASSERT_EQ(g_mails.size(), 1u);
    EXPECT_STREQ(g_mails[0].recipient, "feedback@example.org");
    // The address carries its type before the colon, while the recipient's name above is the bare
    // address.
    EXPECT_STREQ(g_mails[0].address, "SMTP:feedback@example.org");
    EXPECT_STREQ(g_mails[0].subject, "Lunavell Question");
    EXPECT_STREQ(g_mails[0].body, "");
    EXPECT_TRUE(boxes.Texts().empty()) << "a cancelled mail is no failure";
}
