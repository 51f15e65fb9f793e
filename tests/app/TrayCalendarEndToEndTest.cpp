// The real Lunavell.exe hidden in the tray: the mouse over its icon shows the small calendar at the
// lower right of the work area with the stored translucency, and the mouse moved away closes it.
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilTrayIcon.h"
#include "views/DialogTrayCal.h"

#include <gtest/gtest.h>

namespace
{
const int kTrayCalGrid = 2222;

class TrayCalendarEndToEndTest : public LunavellRunTest
{
  protected:
    HWND ShownTrayCalendar(const PROCESS_INFORMATION& process) const
    {
        for (HWND hwnd : ShownWindowsOf(process))
            if (::GetDlgItem(hwnd, kTrayCalGrid) != nullptr)
                return hwnd;
        return nullptr;
    }
};
} // namespace

TEST_F(TrayCalendarEndToEndTest, MouseOverTheTrayIconShowsItTranslucentAndMovingAwayClosesIt)
{
    UseCalendar("Tray", "2024/01/03,04,14,28\r\n");
    SetAppDword("TrayCalTransp", 40);
    // The note about the tray icon would come first when the window hides.
    SetAppDword("HideMessage", 1);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    ::SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(main); }));

    // The cursor where the tray icon would be, far from the corner the calendar takes.
    ::SetCursorPos(200, 200);
    ::PostMessageA(main, WM_APP_TRAYNOTIFY, 0, WM_MOUSEMOVE);
    HWND popup = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (popup = ShownTrayCalendar(process)) != nullptr; }));

    // Moved in by two pixels and made two smaller.
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const CRect r = ScreenRect(popup);
    EXPECT_EQ(work.right - 4, r.right);
    EXPECT_EQ(work.bottom - 4, r.bottom);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    // Shown first, then made translucent.
    ASSERT_TRUE(WaitFor([&] { return ::GetLayeredWindowAttributes(popup, &key, &alpha, &flags) != FALSE; }));
    EXPECT_TRUE(flags & LWA_ALPHA);
    EXPECT_EQ(100, alpha);
    EXPECT_FALSE(::IsWindowVisible(main));

    ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureFromScreen(popup));
    EXPECT_TRUE(picture.SaveBesideTheTests("tray-calendar.bmp"));

    // Still there with the mouse on it: two checks of the leave timer made at once through its message,
    // and the next two in their time, close nothing. Gone once the mouse has left it and the icon.
    ::SetCursorPos(r.CenterPoint().x, r.CenterPoint().y);
    DWORD_PTR answer = 0;
    for (int check = 0; check < 2; ++check)
        ASSERT_TRUE(::SendMessageTimeoutA(popup, WM_TIMER, IDT_TRAYCAL_LEAVE, 0, SMTO_BLOCK, 5000, &answer));
    EXPECT_FALSE(WaitFor([&] { return ShownTrayCalendar(process) != popup; }, 2 * kTrayCalLeavePeriod));
    ::SetCursorPos(100, 100);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(popup); }, 3000));
    EXPECT_FALSE(::IsWindowVisible(main));
}
