// A main window made in this process over a test calendar, with the tray icon kept off the shell.
#pragma once
#include "app/AppAccess.h"
#include "app/AppCommandDialogs.h"
#include "app/Application.h"
#include "app/FrameApplication.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilTrayIcon.h"

#include <gtest/gtest.h>

inline BOOL NoShell(DWORD, NOTIFYICONDATAA*)
{
    return TRUE;
}

inline COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

class FrameTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        UtilSetShellNotifyIconHook(NoShell);
        // Hiding the window asks nothing of the test.
        GetCommandDialogs().note = [] { return static_cast<INT_PTR>(IDCANCEL); };
        SetToday(Day(2024, 3, 10));
        WriteSettingString(SettingId::CurCal, "FrameTest");
        ASSERT_EQ(GetCurrentCalendar()->Open("FrameTest"), 1);
        WriteCycles("2024/03/01,04,14,28\r\n");
    }

    void TearDown() override
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        AfxGetApp()->m_pMainWnd = nullptr;
        UtilSetShellNotifyIconHook(nullptr);
        // Tests answer the commands' dialogs themselves.
        ResetCommandDialogs();
        testenv::ClearSettings();
    }

    void SetToday(const COleDateTime& day) { m_today.Set(day); }
    // The frame reads the file itself.
    void WriteCycles(LPCSTR bytes) { testenv::WriteCurrentCycles(bytes, FALSE); }

    // The main window as the running program has it: made, then finished by the first idle moment
    // of the message loop.
    void CreateFrame()
    {
        CreateFrameOnly();
        AfxGetApp()->OnIdle(0);
    }

    // The main window as its creation leaves it, before the message loop runs.
    void CreateFrameOnly()
    {
        frame = new CFrameApplication;
        AfxGetApp()->m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr));
        m_hwnd = frame->GetSafeHwnd();
    }

    BOOL Visible(CWnd* wnd) const { return (wnd->GetStyle() & WS_VISIBLE) != 0; }

    CRect RectInFrame(CWnd* wnd) const
    {
        CRect r;
        wnd->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r;
    }

    TestProgramFolder program;
    CFrameApplication* frame = nullptr;
    HWND m_hwnd = nullptr;
    testenv::TestToday m_today;
};
