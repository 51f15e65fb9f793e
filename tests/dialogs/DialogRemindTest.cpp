// The daily form and its pages on a calendar of known cycles: what they show for a day, what reaches
// the day's file, and the reminder pop-up's timer, place, sound count and closing.
#include <gtest/gtest.h>

#include <memory>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "tests/dialogs/DailyFormFixture.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilFiles.h"

// Drives the daily form through its real controls. A test writes the day's file, default.dat or
// the cycles, opens the form on a day, clicks or types, sends OK as a command and reads the stored
// items back. A change marks its page, and OK writes marked pages to the day's file, or all pages
// if the day has no file yet; with the default box checked, default.dat is written too. Later
// tests turn to the reminder pop-up with its timer and prompt, and to forms that outlive a
// calendar switch or are saved together.
TEST_F(DailyFormTest, ADayWithoutFileShowsTheBuiltInValues)
{
    // The built-in temperature depends on the unit setting: 36 and 6 tenths with it on, 98 and 0
    // tenths with it off.
    for (int celsius : {1, 0})
    {
        WriteSettingInt(SettingId::TemperCel, celsius);
        ASSERT_TRUE(Open(Day(2024, 3, 12)));
        EXPECT_TRUE(Checked(kCervix, IDC_CERVIX_LOW));
        EXPECT_TRUE(Checked(kMucus, IDC_SENSE_SEMEN));
        EXPECT_TRUE(Checked(kVagina, IDC_SENSE_SEMEN));
        for (UINT box : {IDC_SIGNS_IRR, IDC_SIGNS_SEX, IDC_SIGNS_OVULPAIN})
            EXPECT_FALSE(Checked(kSigns, box));
        EXPECT_TRUE(Checked(kSigns, IDC_SIGNS_OVUL_NEGATIVE));
        EXPECT_TRUE(Checked(kSigns, IDC_SIGNS_PREG_NEGATIVE));
        EXPECT_FALSE(Checked(kOther, IDC_OTHER_INTER));
        EXPECT_EQ(Text(kOther, IDC_OTHER_COMMENT), "");
        EXPECT_EQ(Text(kTemper, IDC_TEMPER_WHOLE), celsius ? "36" : "98");
        EXPECT_EQ(Text(kTemper, IDC_TEMPER_TENTHS), celsius ? "6" : "0");
        SYSTEMTIME time{};
        // The picker answers GDT_VALID only when it holds a time, so the hour and minute mean
        // something after this check.
        ASSERT_EQ(::SendMessageA(Item(kTemper, IDC_TEMPER_TIME), DTM_GETSYSTEMTIME, 0, (LPARAM)&time),
                  GDT_VALID);
        EXPECT_EQ(time.wHour, 7);
        EXPECT_EQ(time.wMinute, 0);
        // Filling the controls must not count as a change, or a plain OK would create a file for a
        // day that nobody edited.
        for (int page = 0; page < CDialogRemind::PageCount; ++page)
            EXPECT_EQ(form->GetPage(page)->m_modified, 0) << page;
        form->DestroyWindow();
    }
}

TEST_F(DailyFormTest, EveryPageRoundTripsItsItemsThroughTheDayFile)
{
    const COleDateTime day = Day(2024, 3, 12);
    // Boundary values, a value outside its table, a test stored as 2, and a comment of two lines.
    WriteFile(DayPath(day),
              "[data]\r\nnCervix=7\r\nnMucus=4\r\nnVagina=4\r\nbIrr=1\r\nbSex=1\r\nnOvulTest=2\r\n"
              "nPregTest=0\r\nnTemper0=900\r\nnTemper1=9\r\nbInter=1\r\nbDis=1\r\n"
              "sComment=a{{r}}{{n}}b\r\n");
    ASSERT_TRUE(Open(day));
    EXPECT_TRUE(Checked(kCervix, IDC_CERVIX_LOW));
    EXPECT_TRUE(Checked(kMucus, IDC_MUCUS_EGGWHITE));
    EXPECT_TRUE(Checked(kVagina, IDC_VAGINA_LUBRICATIVE));
    EXPECT_TRUE(Checked(kSigns, IDC_SIGNS_IRR));
    EXPECT_TRUE(Checked(kSigns, IDC_SIGNS_OVUL_POSITIVE));
    EXPECT_TRUE(Checked(kSigns, IDC_SIGNS_PREG_NEGATIVE));
    EXPECT_EQ(Text(kTemper, IDC_TEMPER_WHOLE), "900");
    // In the file {{r}} and {{n}} stand for carriage return and line feed, which keeps a comment
    // of several lines on one line of the file.
    EXPECT_EQ(Text(kOther, IDC_OTHER_COMMENT), "a\r\nb");

    // Every page marked as changed without changing a value: what was read is written back.
    for (int page = 0; page < CDialogRemind::PageCount; ++page)
        form->GetPage(page)->m_modified = 1;
    // SendMessage returns after OK has been handled, so the file can be read at once.
    form->SendMessage(WM_COMMAND, IDOK, 0);
    const CString path = DayPath(day);
    // Two values come back normalized: nCervix 7 was shown as low and is stored as 0, and
    // nOvulTest 2 was shown as positive and is stored as 1. bDiz and bTravel were absent from the
    // file and are now written as 0.
    ExpectStored(path, {{"nCervix", 0},
                        {"nMucus", 4},
                        {"nVagina", 4},
                        {"bIrr", 1},
                        {"bDiz", 0},
                        {"bSex", 1},
                        {"nOvulTest", 1},
                        {"nPregTest", 0},
                        {"nTemper0", 900},
                        {"nTemper1", 9},
                        {"bInter", 1},
                        {"bTravel", 0},
                        {"bDis", 1}});
    EXPECT_EQ(StoredText(path, "sComment"), "a{{r}}{{n}}b");
    EXPECT_EQ(Stored(path, "bEdited"), 1);
    // The picker's date and time as a full C time value; its time of day is the default 07:00.
    const COleDateTime measured(static_cast<__time64_t>(Stored(path, "nTime")));
    EXPECT_EQ(measured.GetHour(), 7);
    EXPECT_EQ(measured.GetMinute(), 0);
}

TEST_F(DailyFormTest, ChoicesOfTheUserReachTheFile)
{
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    Click(kCervix, IDC_CERVIX_HIGH);
    Click(kMucus, IDC_MUCUS_STICKY);
    Click(kVagina, IDC_VAGINA_MOIST);
    Click(kSigns, IDC_SIGNS_DIZ);
    Click(kSigns, IDC_SIGNS_PREG_POSITIVE);
    Click(kOther, IDC_OTHER_STRESS);
    Type(kTemper, IDC_TEMPER_WHOLE, "37");
    Type(kTemper, IDC_TEMPER_TENTHS, "2");
    // The clicks and the typed text above reach each page at least once, so no page may still be
    // unmarked.
    for (int page = 0; page < CDialogRemind::PageCount; ++page)
        EXPECT_EQ(form->GetPage(page)->m_modified, 1) << page;
    form->SendMessage(WM_COMMAND, IDOK, 0);
    const CString path = DayPath(day);
    // nOvulTest was never clicked. It is stored as 0, the negative answer the form showed for a
    // day without a file.
    ExpectStored(path, {{"nCervix", 2},
                        {"nMucus", 2},
                        {"nVagina", 2},
                        {"bDiz", 1},
                        {"nPregTest", 1},
                        {"nOvulTest", 0},
                        {"bStress", 1},
                        {"nTemper0", 37},
                        {"nTemper1", 2}});
}

TEST_F(DailyFormTest, AWholeDegreeThatIsNoValidPositionStoresTheLastValidOne)
{
    // The position query flags such text in its high word; the stored number is never that word.
    for (LPCSTR typed : {"", "5"})
    {
        const COleDateTime day = Day(2024, 3, 12);
        ::DeleteFileA(DayPath(day));
        // The file of the previous pass is gone, so the field opens with the built-in 36 and not
        // with a stored number.
        ASSERT_TRUE(Open(day));
        Type(kTemper, IDC_TEMPER_WHOLE, typed);
        form->SendMessage(WM_COMMAND, IDOK, 0);
        // Both the empty text and 5 are refused as positions, so the 36 the field opened with is
        // what gets stored.
        EXPECT_EQ(Stored(DayPath(day), "nTemper0"), 36) << "typed '" << typed << "'";
        form->DestroyWindow();
    }
}

TEST_F(DailyFormTest, ALongCommentWithLineBreaksComesBackWhole)
{
    const COleDateTime day = Day(2024, 3, 12);
    CString comment;
    // Each round adds 6 characters, so 170 rounds give exactly 1020. The next lines add 5 more,
    // making 1025, and cut the last one off again: the comment is 1024 characters long and ends in
    // "en" after a line break.
    while (comment.GetLength() < 1020)
        comment += "word\r\n";
    comment = comment.Left(1020) + "\r\nend";
    ASSERT_EQ(comment.GetLength(), 1024 + 1);
    comment = comment.Left(1024);
    ASSERT_TRUE(Open(day));
    Type(kOther, IDC_OTHER_COMMENT, comment);
    EXPECT_EQ(Text(kOther, IDC_OTHER_COMMENT), comment);
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(StoredText(DayPath(day), "sComment"), CDialogRemindOther::EncodeComment(comment));
    // The comment has 171 line breaks, and each grows from 2 characters to the 10 of {{r}}{{n}}:
    // 1024 + 171 * 8 = 2392 characters in the file. A reader with a buffer sized for the typed
    // text would cut it.
    EXPECT_GT(StoredText(DayPath(day), "sComment").GetLength(), 2000);

    // Opened again, the form has to take the comment from the file and decode it; the check before
    // OK saw only the edit control.
    ASSERT_TRUE(Open(day));
    EXPECT_EQ(Text(kOther, IDC_OTHER_COMMENT), comment);
}

TEST_F(DailyFormTest, OkWithoutChangesWritesNothingButThePage)
{
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    // Turning to another page is not a change of the day's data, so it must not cause a write.
    form->GetSheet()->SetActivePage(kSigns);
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(Exists(DayPath(day)));
    EXPECT_FALSE(Exists(CalendarFile("default.dat")));
    EXPECT_TRUE(DaysSaved().empty());
    // The active page is remembered as a setting on OK even though no page was saved.
    EXPECT_EQ(ReadSettingInt(SettingId::RemindPage), kSigns);
}

TEST_F(DailyFormTest, CancelWritesNothing)
{
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    Click(kMucus, IDC_MUCUS_CREAMY);
    // The click has marked the mucus page as changed, so it is the cancel path alone that keeps
    // the day's file from appearing.
    form->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(Exists(DayPath(day)));
    EXPECT_TRUE(DaysSaved().empty());
}

TEST_F(DailyFormTest, SavingAsDefaultWritesThePageTwiceAndMarksOnlyTheDay)
{
    const COleDateTime day = Day(2024, 3, 12);
    // The day already has a file, so the rule that a first save writes all pages does not apply,
    // and just the changed page is written.
    WriteFile(DayPath(day), "[data]\r\nnCervix=1\r\n");
    ASSERT_TRUE(Open(day));
    Click(kMucus, IDC_MUCUS_CREAMY);
    ::SendMessageA(::GetDlgItem(form->m_hWnd, IDC_REMIND_DEFAULT), BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK changes the box without a click notification, so the save-as-default question is
    // not asked and this OK does the saving.
    form->SendMessage(WM_COMMAND, IDOK, 0);

    const CString defaults = CalendarFile("default.dat");
    EXPECT_EQ(Stored(defaults, "nMucus"), 3);
    // -999 is what Stored gives for an item that is not in the file.
    EXPECT_EQ(Stored(defaults, "nCervix"), -999) << "only the changed page";
    EXPECT_EQ(Stored(defaults, "bEdited"), -999);
    EXPECT_EQ(Stored(DayPath(day), "nMucus"), 3);
    EXPECT_EQ(Stored(DayPath(day), "nCervix"), 1);
    EXPECT_EQ(Stored(DayPath(day), "bEdited"), 1);
    // Two messages arrive for this one OK. Both carry the midnight of the edited day, so a
    // listener never gets a date for default.dat.
    const std::vector<WPARAM> saved = DaysSaved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], static_cast<WPARAM>(Midnight(day)));
    EXPECT_EQ(saved[1], static_cast<WPARAM>(Midnight(day)));
}

TEST_F(DailyFormTest, TheSaveAsDefaultQuestionAnsweredOkSavesAndCloses)
{
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    form->ShowWindow(SW_SHOW);
    Click(kCervix, IDC_CERVIX_MIDWAY);
    // The recorder answers the question with OK in place of a user; without it the click below
    // would wait at a real message box.
    testenv::MessageBoxRecorder boxes(IDOK);
    ::SendMessageA(::GetDlgItem(form->m_hWnd, IDC_REMIND_DEFAULT), BM_CLICK, 0, 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(
        boxes.Texts()[0],
        "This daily data will be used by default for each next day. Do you want to save it as default?");
    EXPECT_EQ(Stored(CalendarFile("default.dat"), "nCervix"), 1);
    EXPECT_EQ(Stored(DayPath(day), "nCervix"), 1);
    // Agreeing to the question also ends the form as its OK button would, with no further click.
    EXPECT_FALSE(form->IsWindowVisible());

    // Cancelled, the box stays checked and a later OK still saves as default.
    ASSERT_TRUE(Open(Day(2024, 3, 13)));
    Click(kCervix, IDC_CERVIX_HIGH);
    testenv::MessageBoxRecorder cancelled(IDCANCEL);
    ::SendMessageA(::GetDlgItem(form->m_hWnd, IDC_REMIND_DEFAULT), BM_CLICK, 0, 0);
    // Still the 1 of the first form's midway choice: the cancelled question wrote nothing.
    EXPECT_EQ(Stored(CalendarFile("default.dat"), "nCervix"), 1);
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Stored(CalendarFile("default.dat"), "nCervix"), 2);
}

TEST_F(DailyFormTest, TheFirstSaveOfADayWritesEveryPageAsShown)
{
    // The pages show default.dat's values; a file with the changed page only would make the others read
    // as the built-in values from then on.
    WriteFile(CalendarFile("default.dat"),
              "[data]\r\nnCervix=2\r\nnVagina=3\r\nbSick=1\r\nsComment=usual\r\n");
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    // The temperature is the one page changed here; the items of the other pages must reach the
    // new file as they were shown.
    Type(kTemper, IDC_TEMPER_WHOLE, "37");
    form->SendMessage(WM_COMMAND, IDOK, 0);
    const CString path = DayPath(day);
    EXPECT_EQ(Stored(path, "nTemper0"), 37);
    // These four values stood in default.dat only. Once the day has its own file they are read
    // from there, so an item left out would change what the day shows.
    EXPECT_EQ(Stored(path, "nCervix"), 2);
    EXPECT_EQ(Stored(path, "nVagina"), 3);
    EXPECT_EQ(Stored(path, "bSick"), 1);
    EXPECT_EQ(StoredText(path, "sComment"), "usual");

    ASSERT_TRUE(Open(day));
    EXPECT_TRUE(Checked(kCervix, IDC_CERVIX_HIGH));
    EXPECT_TRUE(Checked(kVagina, IDC_VAGINA_WET));
}

TEST_F(DailyFormTest, AFailedWriteIsReportedAndTheFormKeepsWhatWasTyped)
{
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    form->ShowWindow(SW_SHOW);
    Click(kMucus, IDC_MUCUS_EGGWHITE);
    // The calendar's folder is gone: nothing can be written there.
    CString folder = CalendarFile("");
    // The path separator at the end is cut off, so that the suffix extends the folder's own name.
    folder = folder.Left(folder.GetLength() - 1);
    const CString moved = folder + " away";
    ASSERT_TRUE(::MoveFileA(folder, moved));
    {
        testenv::MessageBoxRecorder boxes;
        // The failing save runs while the folder has its other name. The message names the day's
        // path, and the form stays open.
        form->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Cannot save data to the file " + DayPath(day) +
                                        ", your drive is probably read-only or does not have enough space");
    }
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_TRUE(Checked(kMucus, IDC_MUCUS_EGGWHITE));
    EXPECT_TRUE(DaysSaved().empty());

    ASSERT_TRUE(::MoveFileA(moved, folder));
    // The failed save must have left the page marked as changed, or this second OK would find
    // nothing to write.
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Stored(DayPath(day), "nMucus"), 4);
    // One message for two presses of OK: the failed save announced nothing.
    EXPECT_EQ(DaysSaved().size(), 1u);
}

TEST_F(DailyFormTest, DaysOutsideTheCyclesCannotBeEdited)
{
    struct Case
    {
        COleDateTime day;
        bool previous;
        bool editable;
    };
    // The editable range runs from the first day of the first cycle up to and including today,
    // which is 20 March 2024 here. The button for the previous day is off on 1 March, because no
    // editable day comes before it.
    const Case cases[] = {
        {Day(2024, 2, 29), false, false}, // before the first cycle
        {Day(2024, 3, 1), false, true},   // its first day
        {Day(2024, 3, 20), true, true},   // today
        {Day(2024, 3, 21), true, false},  // tomorrow
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Open(c.day));
        form->ShowWindow(SW_SHOW);
        // The double negation turns the BOOL, which may be any nonzero number, into a bool that
        // compares equal to true.
        EXPECT_EQ(!!::IsWindowEnabled(::GetDlgItem(form->m_hWnd, IDC_REMIND_PREV)), c.previous);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(form->m_hWnd, IDC_REMIND_NEXT)));
        EXPECT_EQ(!!::IsWindowEnabled(::GetDlgItem(form->m_hWnd, IDOK)), c.editable);
        // On a day that cannot be edited the pages disappear together with the default box and the
        // note, leaving the date and the navigation.
        EXPECT_EQ(!!form->GetSheet()->IsWindowVisible(), c.editable);
        EXPECT_EQ(!!::IsWindowVisible(::GetDlgItem(form->m_hWnd, IDC_REMIND_DEFAULT)), c.editable);
        EXPECT_EQ(!!::IsWindowVisible(::GetDlgItem(form->m_hWnd, IDC_REMIND_NOTE)), c.editable);
        form->DestroyWindow();
    }

    // ">" from today saves today and shows tomorrow, where nothing can be saved.
    ASSERT_TRUE(Open(Day(2024, 3, 20)));
    Click(kMucus, IDC_SENSE_DRY);
    // Leaving a day by its arrow button saves the changed pages first, just as OK does.
    Press(IDC_REMIND_NEXT);
    EXPECT_EQ(Stored(DayPath(Day(2024, 3, 20)), "nMucus"), 1);
    EXPECT_TRUE(form->GetDay() == Day(2024, 3, 21));
    Click(kMucus, IDC_MUCUS_STICKY);
    // The click above still reaches the hidden page, but tomorrow cannot be edited, so moving on
    // to 22 March drops it instead of writing a file.
    Press(IDC_REMIND_NEXT);
    EXPECT_FALSE(Exists(DayPath(Day(2024, 3, 21))));
    // "<" twice comes back to the saved day.
    Press(IDC_REMIND_PREV);
    Press(IDC_REMIND_PREV);
    // From 22 March two steps back pass 21 March and reach 20 March, whose choice is read from its
    // file again.
    EXPECT_TRUE(form->GetDay() == Day(2024, 3, 20));
    EXPECT_TRUE(Checked(kMucus, IDC_SENSE_DRY));
    // Four moves gave one message, the one for 20 March.
    EXPECT_EQ(DaysSaved().size(), 1u);
}

TEST_F(DailyFormTest, NoControlCoversAnotherOnAnyPageOrOnADayThatCannotBeEdited)
{
    // 12 March can be edited and shows the pages. 25 March lies after today, so its form has the
    // layout with the pages hidden.
    for (const COleDateTime& day : {Day(2024, 3, 12), Day(2024, 3, 25)})
    {
        SCOPED_TRACE(testing::Message() << "day " << day.GetDay());
        ASSERT_TRUE(Open(day));
        form->ShowWindow(SW_SHOWNOACTIVATE);
        for (int page = 0; page < CDialogRemind::PageCount; ++page)
        {
            // A property sheet shows one page at a time, so each page is brought forward before
            // the windows are compared.
            form->GetSheet()->SetActivePage(page);
            for (const CString& pair : OverlappingSiblings(form->m_hWnd))
                ADD_FAILURE() << "page " << page << ": " << static_cast<LPCSTR>(pair);
        }
        form->DestroyWindow();
    }
}

// The temperature's three whole degrees and its tenth stand whole beside their arrows.
TEST_F(DailyFormTest, TheTemperatureFieldsShowTheirLargestNumbersWhole)
{
    ASSERT_TRUE(Open(Day(2024, 3, 12)));
    form->ShowWindow(SW_SHOWNOACTIVATE);
    // The temperature page has to be the active one when its fields are measured, because a
    // property sheet hides the others.
    form->GetSheet()->SetActivePage(kTemper);
    for (const CString& field : NumberFieldsTooNarrow(form->m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

TEST_F(DailyFormTest, CtrlTabAndCtrlShiftTabTurnThePages)
{
    ASSERT_TRUE(Open(Day(2024, 3, 12)));
    form->ShowWindow(SW_SHOWNOACTIVATE);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The key as the modal loop meets it, at the control that has the focus.
    auto press = [&](BOOL shift)
    {
        // The modifiers are set in a copy of the key state, where the high bit 0x80 means that a
        // key is down. The saved state is put back before the lambda returns, so that Ctrl or
        // Shift does not stay down for later tests.
        BYTE held[256];
        memcpy(held, keys, sizeof keys);
        held[VK_CONTROL] = 0x80;
        held[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(held);
        HWND focus = ::GetFocus();
        MSG tab = {};
        // A focus outside the form, or none at all, would send the key past it; the form itself
        // then takes the message.
        tab.hwnd = focus != nullptr && ::IsChild(form->m_hWnd, focus) ? focus : form->m_hWnd;
        tab.message = WM_KEYDOWN;
        tab.wParam = VK_TAB;
        // Offers the key to the target window and then to its parents, as the message loop does
        // before dispatching. TRUE means that one of them used it up.
        const BOOL taken = CWnd::WalkPreTranslateTree(nullptr, &tab);
        ::SetKeyboardState(keys);
        return taken;
    };
    form->GetPage(kTemper)->GetDlgItem(IDC_TEMPER_WHOLE)->SetFocus();
    // The steps start on page 0: forward to 1 and 2, back to 1 and 0, then back past the first
    // page to 5, the last one, and forward past the last to 0.
    const struct
    {
        BOOL shift;
        int page;
    } steps[] = {{FALSE, 1}, {FALSE, 2}, {TRUE, 1}, {TRUE, 0}, {TRUE, 5}, {FALSE, 0}};
    for (const auto& step : steps)
    {
        EXPECT_TRUE(press(step.shift));
        EXPECT_EQ(step.page, form->GetSheet()->GetActiveIndex()) << step.shift;
    }
}

TEST_F(DailyFormTest, CycleDayAndCountdowns)
{
    // Two cycles of 28 days. The first runs from 2 to 29 February, so it ends the day before the
    // second begins on 1 March. The 14 puts the ovulation day 14 days after a cycle's start, on 15
    // March in the second.
    WriteCycles("2024/02/02,04,14,28\r\n2024/03/01,04,14,28\r\n");
    struct Case
    {
        COleDateTime day;
        int cycleDay; // 0: none shown
        int toMenstruation;
        int toOvulation;
    };
    // On 29 February the countdowns cross into the next cycle: 1 day to 1 March and 15 to 15
    // March. On 15 March they go beyond the last stored cycle: 14 days to 29 March, where the next
    // would begin, and 28 to 12 April, 14 days after that.
    const Case cases[] = {
        {Day(2024, 3, 1), 1, 28, 14},
        {Day(2024, 2, 29), 28, 1, 15},  // the last day of the first cycle
        {Day(2024, 3, 15), 15, 14, 28}, // the ovulation day counts to the next one
        {Day(2024, 2, 1), 0, 0, 0},     // before the first cycle
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Open(c.day));
        CString date;
        UtilFormatLongDate(c.day, FALSE, date);
        CString expected = date, menstruation, ovulation;
        // Without a cycle day the date stands alone and both countdown texts stay empty.
        if (c.cycleDay > 0)
        {
            expected.Format("%s - Day %d", static_cast<LPCSTR>(date), c.cycleDay);
            menstruation.Format("Before next menstruation: %d day(s)", c.toMenstruation);
            ovulation.Format("Before next ovulation: %d day(s)", c.toOvulation);
        }
        EXPECT_EQ(FormText(IDC_REMIND_DATE), expected);
        EXPECT_EQ(FormText(IDC_REMIND_COUNT_MENS), menstruation);
        EXPECT_EQ(FormText(IDC_REMIND_COUNT_OVUL), ovulation);
        char title[128] = "";
        form->GetWindowText(title, sizeof title);
        EXPECT_EQ(CString(title), c.day.Format(VAR_DATEVALUEONLY) + " - " + AfxGetApp()->m_pszAppName);
        form->DestroyWindow();
    }
}

TEST_F(DailyFormTest, ACycleLengthBelowOneLeavesTheCountdownsEmpty)
{
    // Such a cycle never moves a walk through the cycles on.
    WriteCycles("2024/03/01,04,14,00\r\n");
    // 12 March lies after the cycle's start, so it is the length of 00 alone that prevents a
    // countdown. The form must still open rather than loop.
    ASSERT_TRUE(Open(Day(2024, 3, 12)));
    EXPECT_EQ(FormText(IDC_REMIND_COUNT_MENS), "");
    EXPECT_EQ(FormText(IDC_REMIND_COUNT_OVUL), "");
}

TEST(DailyFormRules, HideDelays)
{
    // A delay of zero becomes one minute, the same as an entered minute, so the pop-up cannot
    // vanish as soon as it appears.
    EXPECT_EQ(CDialogRemind::HideDelay(0, 0), 60000);
    EXPECT_EQ(CDialogRemind::HideDelay(0, 1), 60000);
    EXPECT_EQ(CDialogRemind::HideDelay(0, 10), 600000);
    // Hours and minutes are turned into milliseconds: 2 * 60 + 30 = 150 minutes, times 60000.
    EXPECT_EQ(CDialogRemind::HideDelay(2, 30), 9000000);
}

TEST(DailyFormRules, PopupPlace)
{
    const RECT work = {0, 0, 1280, 994};
    const SIZE window = {500, 400};
    const int dx = DluToPixels(5, TRUE), dy = DluToPixels(5, FALSE);
    // -1 stands for a place that was never stored. If just one coordinate is -1 the other is
    // ignored too, and the window goes to the lower right corner, 5 dialog units from both edges:
    // x is 1280 - 500 - dx.
    for (POINT stored : {POINT{-1, 30}, POINT{30, -1}, POINT{-1, -1}})
    {
        const POINT at = CDialogRemind::PopupPosition(work, window, stored.x, stored.y);
        EXPECT_EQ(at.x, 1280 - 500 - dx);
        EXPECT_EQ(at.y, 994 - 400 - dy);
    }
    // Other negative numbers are real coordinates, as on a monitor to the left of the main one, so
    // -4000 is kept and not replaced by the corner.
    const POINT kept = CDialogRemind::PopupPosition(work, window, -4000, 20);
    EXPECT_EQ(kept.x, -4000);
    EXPECT_EQ(kept.y, 20);
}

TEST_F(DailyFormTest, SoundRepeats)
{
    struct Case
    {
        LPCSTR items;
        int hour, minute;
        int times;
    };
    // With repeating off the sound plays once, whatever nSoundTimes says. Kind 0 follows the hour
    // on the 24-hour clock, 15 at 15:40, and gives 1 in the hour after midnight, where the hour
    // itself would give none. Kind 1 uses nSoundTimes, with 0 and 150 replaced by 1 and 99 still
    // accepted. Kind 2 gives -1.
    const Case cases[] = {
        {"bSoundRepeat=0\r\nnSoundRepeatAs=1\r\nnSoundTimes=7\r\n", 15, 40, 1},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=0\r\n", 0, 40, 1},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=0\r\n", 15, 40, 15},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=1\r\nnSoundTimes=0\r\n", 15, 40, 1},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=1\r\nnSoundTimes=150\r\n", 15, 40, 1},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=1\r\nnSoundTimes=99\r\n", 15, 40, 99},
        {"bSoundRepeat=1\r\nnSoundRepeatAs=2\r\n", 15, 40, -1},
    };
    for (const Case& c : cases)
    {
        // The count is read from the calendar's remind.dat, so each case rewrites that file; no
        // form has to be open.
        WriteFile(CalendarFile("remind.dat"), CString("[data]\r\n") + c.items);
        const COleDateTime now = Day(2024, 3, 20) + COleDateTimeSpan(0, c.hour, c.minute, 0);
        EXPECT_EQ(CDialogRemind::SoundRepeatCount(*GetCurrentCalendar(), now), c.times) << c.items << c.hour;
    }
}

TEST_F(DailyFormTest, ThePopupHidesByItsTimerAndTellsItsOwner)
{
    // A left position of -1 means that no place is stored, so the pop-up must open in the corner
    // of the work area.
    WriteSettingInt(SettingId::RemindPosLeft, -1);
    OpenPopup("bHide=1\r\nnHideHour=0\r\nnHideMin=0\r\nbSound=0\r\n");
    RECT work{}, window{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    form->GetWindowRect(&window);
    EXPECT_EQ(window.right, work.right - DluToPixels(5, TRUE));
    EXPECT_EQ(window.bottom, work.bottom - DluToPixels(5, FALSE));

    // The tick is sent by hand; the real timer would take a minute with both delay items at 0.
    form->SendMessage(WM_TIMER, IDT_REMINDHIDE, 0);
    EXPECT_FALSE(form->IsWindowVisible());
    // The choice is in the day's file, so the timer ends the form as OK does and does not discard
    // the data.
    EXPECT_EQ(Stored(DayPath(Day(2024, 3, 20)), "nMucus"), 1);
    // Hiding also stores the place, so the next pop-up opens where this one stood.
    EXPECT_EQ(ReadSettingInt(SettingId::RemindPosLeft), window.left);
    MSG msg;
    // The owner's message is posted, not sent, so it waits in the queue and has to be fetched from
    // there.
    EXPECT_TRUE(::PeekMessageA(&msg, owner.m_hWnd, WM_APP_REMINDCLOSED, WM_APP_REMINDCLOSED, PM_REMOVE));
}

// Cancel in the reminder's password prompt only skips the pop-up, and the prompt says so.
TEST_F(DailyFormTest, ThePasswordPromptOfThePopupOffersToSkipTheReminder)
{
    ASSERT_TRUE(PasswordSave("Moonrise"));
    WriteSettingInt(SettingId::DataRemindShow, 1);
    // The timer callback must be a plain function pointer, so the lambda cannot capture anything;
    // a static is how the text gets out. It is emptied first because it outlives a single run of
    // the test.
    static CString shownNote;
    shownNote.Empty();
    // Runs inside the prompt's own loop: reads what it says and cancels it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20,
                                      [](HWND, UINT, UINT_PTR, DWORD)
                                      {
                                          // The timer fires every 20 ms, also before the prompt
                                          // exists. Such ticks find no visible note and return,
                                          // and a later tick tries again.
                                          HWND prompt = ::GetActiveWindow();
                                          HWND note = ::GetDlgItem(prompt, IDC_PASS_NOTE);
                                          if (note == nullptr || !::IsWindowVisible(prompt))
                                              return;
                                          char text[512] = "";
                                          ::GetWindowTextA(note, text, sizeof text);
                                          shownNote = text;
                                          ::PostMessageA(prompt, WM_COMMAND, IDCANCEL, 0);
                                      });
    WriteFile(CalendarFile("remind.dat"), "[data]\r\nbSound=0\r\n");
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Open does not return until the prompt is closed, so the timer above has to be running before
    // this call.
    EXPECT_FALSE(Open(Day(2024, 3, 20), &owner)) << "a cancelled prompt shows no pop-up";
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(shownNote,
              "The reminder is protected with a password, please enter your password and click the OK "
              "button or click Cancel to skip it");
}

TEST_F(DailyFormTest, TheSaveAsDefaultQuestionHoldsTheHideTimer)
{
    OpenPopup("bHide=1\r\nbSound=0\r\n");
    const HWND hwnd = form->m_hWnd;

    testenv::MessageBoxRecorder recorder;
    // Both flags start as the opposite of what is expected, so the test also fails if the question
    // is never asked.
    BOOL timerDuringQuestion = TRUE;
    BOOL visibleAfterTick = FALSE;
    // The hook stands in for the message box, so its body runs while the form is waiting for the
    // answer. KillTimer returns FALSE if there is no such timer, which shows that the form stopped
    // it before asking.
    AfxSetMessageBoxHook(
        [&](LPCSTR, UINT)
        {
            // A tick that was already on its way finds the form asking and does nothing.
            timerDuringQuestion = ::KillTimer(hwnd, IDT_REMINDHIDE);
            ::SendMessageA(hwnd, WM_TIMER, IDT_REMINDHIDE, 0);
            visibleAfterTick = ::IsWindowVisible(hwnd);
            return IDCANCEL;
        });
    ::SendMessageA(::GetDlgItem(hwnd, IDC_REMIND_DEFAULT), BM_CLICK, 0, 0);
    EXPECT_FALSE(timerDuringQuestion);
    EXPECT_TRUE(visibleAfterTick);
    // Neither the tick nor the cancelled question may have saved the day.
    EXPECT_FALSE(Exists(DayPath(Day(2024, 3, 20))));
    // Answered, the delay starts again.
    EXPECT_TRUE(::KillTimer(hwnd, IDT_REMINDHIDE));
}

TEST_F(DailyFormTest, TheFormAndItsPagesAreTranslatedInTheFormsSection)
{
    // The form's texts stand in the section of its dialog number, those of a page in the same
    // section name with the page number added. Control number 0 is the page's title.
    ASSERT_TRUE(UtilWriteTextFile(program.PathOf("german.lng"),
                                  "[DialogID_171]\r\nID_1299=Als Vorgabe\r\n"
                                  "[DialogID_171 - PageNo_1]\r\nID_0=Schleim\r\n"
                                  "ID_1470=Cremig\r\n"));
    const CString previous = GetTranslator()->GetLanguageName();
    ASSERT_TRUE(GetTranslator()->LoadLanguage("german"));
    // The result is kept and checked later: an assertion at this point would leave the test with
    // the German texts still loaded.
    const BOOL opened = Open(Day(2024, 3, 12));
    const CString box = FormText(IDC_REMIND_DEFAULT);
    const CString creamy = opened ? Text(kMucus, IDC_MUCUS_CREAMY) : CString();
    const CString countdown = FormText(IDC_REMIND_COUNT_MENS);
    GetTranslator()->LoadLanguage(previous.IsEmpty() ? "english" : static_cast<LPCSTR>(previous));
    ASSERT_TRUE(opened);
    EXPECT_EQ(box, "Als Vorgabe");
    EXPECT_EQ(creamy, "Cremig");
    // german.lng has no entry for the countdown, so the English text remains. From 12 March, 17
    // days lead to 29 March.
    EXPECT_EQ(countdown, "Before next menstruation: 17 day(s)");
}

TEST_F(DailyFormTest, TwoFormsOfOneDayLeaveEachOthersPagesAlone)
{
    // Both show the day before it has a file; the first to save gives it one.
    WriteFile(CalendarFile("default.dat"), "[data]\r\nnCervix=1\r\nnMucus=2\r\n");
    const COleDateTime day = Day(2024, 3, 12);
    ASSERT_TRUE(Open(day));
    // Open and the helpers work on the form member, so the first form is moved out of it to stay
    // alive beside the second.
    std::unique_ptr<CDialogRemind> first = std::move(form);
    ASSERT_TRUE(Open(day));
    ::SendMessageA(::GetDlgItem(first->GetPage(kMucus)->m_hWnd, IDC_MUCUS_EGGWHITE), BM_CLICK, 0, 0);
    first->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Stored(DayPath(day), "nMucus"), 4);

    Click(kCervix, IDC_CERVIX_HIGH);
    // The second form opened when the day had no file, but there is one by now. It must write just
    // its cervix page: saving all its pages would put its old mucus value 2 over the 4.
    form->SendMessage(WM_COMMAND, IDOK, 0);
    const CString path = DayPath(day);
    EXPECT_EQ(Stored(path, "nCervix"), 2);
    EXPECT_EQ(Stored(path, "nMucus"), 4) << "the second form never touched its mucus page";
    first->DestroyWindow();
}

TEST_F(DailyFormTest, ASaveIsOneReplaceOfEachFile)
{
    const COleDateTime day = Day(2024, 3, 12);
    struct Case
    {
        const char* what;
        BOOL asDefault;
        size_t writes;
    };
    // Two pages are changed in each case, yet the writes are counted per file and not per page: 1
    // for the day alone, 2 with default.dat.
    const Case cases[] = {{"the day's file", FALSE, 1}, {"default.dat, then the day's file", TRUE, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::DeleteFileA(DayPath(day));
        ASSERT_TRUE(Open(day));
        Click(kMucus, IDC_MUCUS_CREAMY);
        Click(kOther, IDC_OTHER_STRESS);
        ::SendMessageA(::GetDlgItem(form->m_hWnd, IDC_REMIND_DEFAULT), BM_SETCHECK,
                       c.asDefault ? BST_CHECKED : BST_UNCHECKED, 0);
        // Recording starts after the form has been opened and filled, so that only the file access
        // of this OK is counted.
        FileOpenRecorder opens;
        ASSERT_TRUE(opens.Installed());
        form->SendMessage(WM_COMMAND, IDOK, 0);
        // Every write replaces its file through a new temporary file.
        EXPECT_EQ(opens.Writes().size(), c.writes);
        EXPECT_EQ(Stored(DayPath(day), "nMucus"), 3);
        EXPECT_EQ(Stored(DayPath(day), "bStress"), 1);
        EXPECT_EQ(Stored(DayPath(day), "bEdited"), 1);
        form->DestroyWindow();
    }
}

TEST_F(DailyFormTest, AFormNeverSavesIntoAnotherCalendar)
{
    const COleDateTime day = Day(2024, 3, 12);
    // DayPath follows the calendar that is open at the moment, so this path is taken before the
    // switch; the same call afterwards gives the file in the other calendar.
    const CString ownFile = DayPath(day);
    ASSERT_TRUE(Open(day));
    form->ShowWindow(SW_SHOW);
    Click(kMucus, IDC_MUCUS_EGGWHITE);
    ASSERT_EQ(GetCurrentCalendar()->Open("Other"), 1);
    const CString otherFile = DayPath(day);
    {
        testenv::MessageBoxRecorder boxes;
        // The form remembers which calendar it was opened on. On a mismatch it reports that,
        // writes to neither calendar and stays open with its data.
        form->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0],
                  "This daily data belongs to the calendar \"Daily\", which is no longer open: "
                  "it cannot be saved into another calendar");
    }
    EXPECT_FALSE(Exists(otherFile));
    EXPECT_FALSE(Exists(ownFile));
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_TRUE(DaysSaved().empty());

    // Back on its calendar, the form saves what it holds.
    ASSERT_EQ(GetCurrentCalendar()->Open("Daily"), 1);
    // The refused save left the page marked as changed, so OK works again as soon as the form's
    // own calendar is back.
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Stored(ownFile, "nMucus"), 4);
    EXPECT_FALSE(Exists(otherFile));
}

TEST_F(DailyFormTest, WithoutACalendarNothingCanBeEnteredNorReportedAsSaved)
{
    testenv::ResetCurrentCalendar();
    ASSERT_TRUE(Open(Day(2024, 3, 20)));
    form->ShowWindow(SW_SHOW);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(form->m_hWnd, IDOK)));
    EXPECT_FALSE(form->GetSheet()->IsWindowVisible());
    // The hide timer of a pop-up or a posted OK still reach OnOK.
    form->GetPage(kMucus)->m_modified = 1;
    form->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(DaysSaved().empty());
}

TEST_F(DailyFormTest, ACycleOfLengthZeroAfterTheDaysCycleLeavesTheCountdownsEmpty)
{
    // Hand-edited: the cycle after the day's has no length, so its ovulation cannot be counted to.
    WriteCycles("2024/02/02,04,14,28\r\n2024/03/01,04,14,00\r\n");
    // Both days lie in the first cycle, whose own length of 28 is valid. The menstruation
    // countdown could be worked out from it, but both texts are left empty together.
    for (const COleDateTime& day : {Day(2024, 2, 20), Day(2024, 2, 29)})
    {
        ASSERT_TRUE(Open(day));
        EXPECT_EQ(FormText(IDC_REMIND_COUNT_MENS), "");
        EXPECT_EQ(FormText(IDC_REMIND_COUNT_OVUL), "");
        form->DestroyWindow();
    }
}

TEST_F(DailyFormTest, BeforeTheProgramEndsOpenFormsSaveWhatTheyHold)
{
    const COleDateTime day = Day(2024, 3, 12), untouchedDay = Day(2024, 3, 13);
    ASSERT_TRUE(Open(day));
    form->ShowWindow(SW_SHOW);
    Click(kMucus, IDC_MUCUS_STICKY);
    // The changed form is no longer in the fixture's member, so it is saved only if SaveOpenForms
    // keeps track of open forms itself.
    std::unique_ptr<CDialogRemind> changed = std::move(form);
    ASSERT_TRUE(Open(untouchedDay));
    form->ShowWindow(SW_SHOW);

    // TRUE means that no save failed; a form with nothing to save does not count as a failure.
    EXPECT_TRUE(CDialogRemind::SaveOpenForms());
    EXPECT_EQ(Stored(DayPath(day), "nMucus"), 2);
    EXPECT_FALSE(changed->IsWindowVisible()) << "closed as by its OK";
    EXPECT_FALSE(Exists(DayPath(untouchedDay))) << "a form without changes writes nothing";
    // A form without changes is left open, unlike the one that was saved.
    EXPECT_TRUE(form->IsWindowVisible());

    // A save that fails is reported, and the form keeps what was typed.
    Click(kCervix, IDC_CERVIX_HIGH);
    CString folder = CalendarFile("");
    folder = folder.Left(folder.GetLength() - 1);
    const CString moved = folder + " away";
    ASSERT_TRUE(::MoveFileA(folder, moved));
    testenv::MessageBoxRecorder boxes;
    // The result is kept until the folder has its name back, so that the checks run with the
    // calendar in place again.
    const BOOL saved = CDialogRemind::SaveOpenForms();
    ASSERT_TRUE(::MoveFileA(moved, folder));
    EXPECT_FALSE(saved);
    // One message for two form objects: the first was saved and closed earlier, so just this one
    // has something that can fail.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_TRUE(Checked(kCervix, IDC_CERVIX_HIGH));
}
