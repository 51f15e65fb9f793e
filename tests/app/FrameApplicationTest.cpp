#include "app/AppAccess.h"
#include "app/FrameApplication.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

// A calendar that could not be opened has no name: storing it would lose the user's choice for
// every later start.
TEST(FrameApplication, AFailedCalendarOpenKeepsTheStoredCurrentCalendar)
{
    testenv::MessageBoxRecorder boxes;
    testenv::ResetCurrentCalendar();
    ASSERT_TRUE(WriteSettingString(SettingId::CurCal, "CON"));
    auto* frame = new CFrameApplication;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr));
    EXPECT_TRUE(GetCurrentCalendar()->GetName().IsEmpty());
    frame->RefreshAll(0);
    CString stored;
    EXPECT_TRUE(ReadSettingString(SettingId::CurCal, stored));
    EXPECT_STREQ("CON", stored);
    // Each load of the unopened calendar says that nothing could be saved.
    EXPECT_EQ(2u, boxes.Texts().size());
    frame->DestroyWindow();
    testenv::ClearSettings();
}
