// Two real Lunavell processes: the second finds the first by its window marker.
#include "tests/app/LunavellRun.h"

namespace
{
class SingleInstanceTest : public LunavellRunTest
{
};
} // namespace

TEST_F(SingleInstanceTest, SecondStartRaisesTheHiddenFirstAndEndsWithoutWriting)
{
    Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    ::ShowWindow(first, SW_HIDE); // the first one lives in the tray
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kLunavellAppKey, "FirstStart");

    PROCESS_INFORMATION second = Start();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.hProcess, 20000));
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_FALSE(AppValueExists("FirstStart")) << "the second instance wrote a setting";
}

TEST_F(SingleInstanceTest, AGuardedHiddenWindowStaysHidden)
{
    Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    ::ShowWindow(first, SW_HIDE);
    // A password guards the main window: the second start must not reveal it.
    SetAppDword("DataMainShow", 1);
    SetAppString("Data", "digest");

    PROCESS_INFORMATION second = Start();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.hProcess, 20000));
    EXPECT_FALSE(::IsWindowVisible(first));
}

TEST_F(SingleInstanceTest, CloseAndMinimiseHideToTheTrayAndOnlyExitEndsTheProgram)
{
    PROCESS_INFORMATION pi = Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    for (WPARAM command : {SC_CLOSE, SC_MINIMIZE})
    {
        ::ShowWindow(first, SW_SHOWNOACTIVATE);
        ::SendMessageA(first, WM_SYSCOMMAND, command, 0);
        EXPECT_FALSE(::IsWindowVisible(first));
        EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(pi.hProcess, 0));
    }
    ::PostMessageA(first, WM_COMMAND, 32777, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
}
