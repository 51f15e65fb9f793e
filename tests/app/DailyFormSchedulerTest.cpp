// The reminder pop-up with its scheduler: a question of the pop-up holds the scheduler's close.
#include "app/WndRemind.h"
#include "tests/dialogs/DailyFormFixture.h"

TEST_F(DailyFormTest, ThePopupAskingItsQuestionStaysUntilAnsweredAndSavesByTheAnswer)
{
    WriteFile(CalendarFile("remind.dat"), "[data]\r\nbSound=0\r\n");
    CWndRemind scheduler;
    ASSERT_TRUE(scheduler.CreateEx(0, nullptr, "scheduler", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    scheduler.SetPopupFactory([] { return std::unique_ptr<CRemindPopup>(new CDialogRemindPopup()); });
    ASSERT_TRUE(scheduler.ShowReminder());
    HWND popup = ::FindWindowA(
        nullptr, (UtilGetToday().Format(VAR_DATEVALUEONLY) + " - " + AfxGetApp()->m_pszAppName));
    ASSERT_NE(popup, nullptr);
    CDialogRemind* form = static_cast<CDialogRemind*>(CWnd::FromHandlePermanent(popup));
    ASSERT_NE(form, nullptr);
    ::SendMessageA(::GetDlgItem(form->GetPage(kCervix)->m_hWnd, IDC_CERVIX_HIGH), BM_CLICK, 0, 0);

    testenv::MessageBoxRecorder recorder;
    BOOL closedInQuestion = TRUE, shownInQuestion = FALSE;
    BOOL savedInQuestion = TRUE;
    AfxSetMessageBoxHook(
        [&](LPCSTR, UINT)
        {
            // A refresh or the program's end wants the pop-up closed while the question is open: her
            // answer is not known yet, so nothing is saved and the pop-up stays.
            closedInQuestion = scheduler.ClosePopup();
            savedInQuestion = CDialogRemind::SaveOpenForms();
            shownInQuestion = ::IsWindowVisible(popup);
            return IDOK;
        });
    ::SendMessageA(::GetDlgItem(popup, IDC_REMIND_DEFAULT), BM_CLICK, 0, 0);
    EXPECT_FALSE(closedInQuestion);
    EXPECT_FALSE(savedInQuestion);
    EXPECT_TRUE(shownInQuestion);
    // Her answer saved the day and the default, and closed the pop-up; its notice lets the scheduler go.
    EXPECT_EQ(Stored(DayPath(UtilGetToday()), "nCervix"), 2);
    EXPECT_EQ(Stored(CalendarFile("default.dat"), "nCervix"), 2);
    PumpPending();
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(scheduler.HasPopup());
    scheduler.DestroyWindow();
}
