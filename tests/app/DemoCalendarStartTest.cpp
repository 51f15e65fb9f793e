// Start-up leaves the demonstration calendar to a thread after the first picture; what that thread
// could not write is told on the window's thread, and a calendar it could not make whole is not left.
#include "app/AppWelcome.h"
#include "tests/app/FrameTestFixture.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/MessagePump.h"
#include "util/UtilFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class DemoCalendarAtStart : public FrameTest
{
  protected:
    CString Calendars() const { return program.PathOf("Calendars"); }

    // The calendars that Select Calendar lists, by name.
    static std::vector<std::string> Listed()
    {
        CStringArray names;
        GetCurrentCalendar()->GetCalendarList(names);
        std::vector<std::string> listed;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            listed.push_back(static_cast<LPCSTR>(names[i]));
        std::sort(listed.begin(), listed.end());
        return listed;
    }

    void CloseFrame()
    {
        ::DestroyWindow(m_hwnd);
        AfxGetApp()->m_pMainWnd = nullptr;
        PumpPending();
    }
};
} // namespace

TEST_F(DemoCalendarAtStart, ADiskFullBeforeOrWhileItIsWrittenIsToldOnceAndTheNextStartMakesItWhole)
{
    struct Case
    {
        const char* what;
        int writesBeforeFull;
        const char* firstFailed;
    };
    const Case cases[] = {
        {"full before the start", 0, "calendar.dat"},
        // The cycles and the options, then a few days.
        {"filling while the day files are written", 12, "day"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testenv::MessageBoxRecorder boxes;
        {
            FileWriteCutter cutter;
            ASSERT_TRUE(cutter.Installed());
            cutter.FillDiskOf(Calendars(), c.writesBeforeFull);
            GetApplication()->LeaveDemoCalendarToMake();
            // The first picture, then idle moments: the first one after the thread has ended tells.
            CreateFrame();
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    AfxGetApp()->OnIdle(0);
                    return !boxes.Texts().empty();
                },
                30000));
        }
        for (int idle = 0; idle < 3; ++idle)
            AfxGetApp()->OnIdle(0);
        ASSERT_EQ(1u, boxes.Texts().size());
        const CString told = "Cannot save data to the file " + Calendars() + "\\.Ilsane\\" + c.firstFailed;
        EXPECT_EQ(told, boxes.Texts()[0].Left(told.GetLength())) << static_cast<LPCSTR>(boxes.Texts()[0]);
        EXPECT_EQ(Listed(), std::vector<std::string>({"FrameTest"}));
        EXPECT_FALSE(UtilFileExists(Calendars() + "\\Ilsane"));
        EXPECT_FALSE(UtilFileExists(Calendars() + "\\.Ilsane"));
        CloseFrame();
    }

    // The next start, with room on the disk.
    testenv::MessageBoxRecorder boxes;
    GetApplication()->LeaveDemoCalendarToMake();
    CreateFrame();
    // As before Select Calendar lists them.
    GetApplication()->WaitForDemoCalendar();
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Listed(), std::vector<std::string>({"FrameTest", "Ilsane"}));
    CStringArray days;
    UtilListFiles(Calendars() + "\\Ilsane", "day*.dat", days, FALSE, FALSE);
    // Every day from 90 days ago up to today.
    EXPECT_EQ(91, days.GetSize());
}

// The welcome page's choice of the demonstration calendar does not make an empty calendar of its name
// when it could not be made: that would keep every later start from making it.
TEST_F(DemoCalendarAtStart, TheWelcomePageOpensTheDemonstrationCalendarOnlyWhenItWasMade)
{
    GetCommandDialogs().welcome = [](int page)
    { return static_cast<INT_PTR>(page == 4 ? IDR_WELCOME_DEMO : 0); };
    CreateFrame();
    RunWelcomePages(FALSE);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "FrameTest");
    EXPECT_EQ(Listed(), std::vector<std::string>({"FrameTest"}));

    GetApplication()->LeaveDemoCalendarToMake();
    GetApplication()->WaitForDemoCalendar();
    RunWelcomePages(FALSE);
    EXPECT_STREQ(GetCurrentCalendar()->GetName(), "Ilsane");
}
