// The real Lunavell.exe: a day of the Month page opened by a click and by the context menu's Edit...,
// a temperature and a mucus choice entered, and what reaches the day's file and the month.
#include "app/AppAccess.h"
#include "data/CalendarTheme.h"
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
const char kCalendar[] = "Daily Form";

std::string FileBytes(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How many pixels of the colour the lower left quarter of the day's cell holds: where the Edited mark is.
int MarkPixels(HWND grid, const RECT& cell, COLORREF colour)
{
    TestPicture picture;
    if (!picture.CaptureFromScreen(grid))
        return -1;
    int count = 0;
    const int midX = (cell.left + cell.right) / 2, midY = (cell.top + cell.bottom) / 2;
    for (int y = midY; y < cell.bottom; ++y)
        for (int x = cell.left; x < midX; ++x)
            count += picture.At(x, y) == colour ? 1 : 0;
    return count;
}

class DailyFormEndToEnd : public LunavellRunTest
{
  protected:
    // Makes the current calendar one cycle that began ten days ago; gives the path of today's file.
    CString UseACycleFromTenDaysAgo()
    {
        const COleDateTime today = UtilGetToday();
        COleDateTime start = today;
        UtilDateSubDays(start, 10);
        CString cycles;
        cycles.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        const CString folder = UseCalendar(kCalendar, cycles);
        CString dayFile;
        dayFile.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), today.GetYear(),
                       today.GetMonth(), today.GetDay());
        return dayFile;
    }

    // Starts the program, which shows the Month page, with the mouse out of the way.
    void StartOnTheMonthPage()
    {
        MoveTheMouseAway();
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
        m_month = FindChild(m_main, IDC_MONTH_GRID, nullptr);
        ASSERT_NE(m_month, nullptr);
        m_grid = ::GetDlgItem(m_month, IDC_MONTH_GRID);
    }

    // The form of the day, once the program shows it.
    HWND WaitForForm(const COleDateTime& day)
    {
        const CString title = day.Format(VAR_DATEVALUEONLY) + " - Lunavell";
        HWND form = nullptr;
        WaitFor(
            [&]
            {
                form = ::FindWindowA(nullptr, title);
                return form != nullptr && ::IsWindowVisible(form);
            });
        return form;
    }

    static bool Checked(HWND page, UINT id)
    {
        return ::SendMessageA(::GetDlgItem(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
    HWND m_month = nullptr;
    HWND m_grid = nullptr;
};
} // namespace

TEST_F(DailyFormEndToEnd, ADayEditedFromTheMonthPageReachesItsFileAndItsMark)
{
    const COleDateTime today = UtilGetToday();
    const CString dayFile = UseACycleFromTenDaysAgo();

    ASSERT_NO_FATAL_FAILURE(StartOnTheMonthPage());
    const PROCESS_INFORMATION process = m_process;
    HWND main = m_main, month = m_month, grid = m_grid;
    const RECT cell = DayCell(grid, today, today);
    const COLORREF edited = static_cast<COLORREF>(GetThemeStore()->GetInt(EditedBack));
    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(MarkPixels(grid, cell, edited), 0);

    // A click on today's cell, with the cursor on it as the grid checks.
    POINT centre = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    POINT screen = centre;
    ::ClientToScreen(grid, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    ::PostMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    HWND form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    HWND temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
    HWND mucus = FindChild(form, IDC_MUCUS_CREAMY, nullptr);
    ASSERT_NE(temper, nullptr);
    ASSERT_NE(mucus, nullptr);
    ::SendMessageA(::GetDlgItem(temper, IDC_TEMPER_WHOLE), WM_SETTEXT, 0, (LPARAM) "37");
    ::SendMessageA(::GetDlgItem(temper, IDC_TEMPER_TENTHS), WM_SETTEXT, 0, (LPARAM) "2");
    ::SendMessageA(::GetDlgItem(mucus, IDC_MUCUS_CREAMY), BM_CLICK, 0, 0);
    // The form paints in its own process: have it paint every control before the capture.
    ::RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureFromScreen(form));
    EXPECT_TRUE(picture.SaveBesideTheTests("daily-form.bmp"));
    ::PostMessageA(form, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(form); }));

    EXPECT_EQ(::GetPrivateProfileIntA("data", "nTemper0", -1, dayFile), 37u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nTemper1", -1, dayFile), 2u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, dayFile), 3u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "bEdited", -1, dayFile), 1u);

    // The month shows the Edited mark on the day once the cursor has left it.
    MoveTheMouseAway();
    EXPECT_TRUE(WaitFor([&] { return MarkPixels(grid, cell, edited) > 0; }));

    // The context menu's Edit... opens the day again with what was saved.
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageA(grid, WM_CONTEXTMENU, (WPARAM)grid, MAKELPARAM(screen.x, screen.y));
    ASSERT_TRUE(WaitFor([&] { return ShownMenuOf(process) != nullptr; }));
    ::PostMessageA(grid, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(grid, WM_KEYDOWN, VK_RETURN, 0);
    form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
    mucus = FindChild(form, IDC_MUCUS_CREAMY, nullptr);
    EXPECT_EQ(ItemText(temper, IDC_TEMPER_WHOLE), "37");
    EXPECT_EQ(ItemText(temper, IDC_TEMPER_TENTHS), "2");
    EXPECT_TRUE(Checked(mucus, IDC_MUCUS_CREAMY));

    // Cancel writes nothing.
    const std::string before = FileBytes(dayFile);
    ASSERT_FALSE(before.empty());
    ::SendMessageA(::GetDlgItem(mucus, IDC_MUCUS_STICKY), BM_CLICK, 0, 0);
    ::PostMessageA(form, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(form); }));
    EXPECT_EQ(FileBytes(dayFile), before);

    // F2 edits today even while another month is shown.
    ::PostMessageA(month, WM_COMMAND, ID_MONTH_NEXT, 0);
    ::PostMessageA(main, WM_KEYDOWN, VK_F2, 0);
    form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
    EXPECT_EQ(ItemText(temper, IDC_TEMPER_WHOLE), "37");
    ::PostMessageA(form, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(form); }));
}

// The program ended from outside while F2's form holds a typed temperature: by a close sent to its
// window, as a task manager does, and by the end of the Windows session.
TEST_F(DailyFormEndToEnd, WhatTheFormHoldsIsSavedWhenTheProgramIsEndedFromOutside)
{
    const COleDateTime today = UtilGetToday();
    const CString dayFile = UseACycleFromTenDaysAgo();

    for (bool sessionEnd : {false, true})
    {
        SCOPED_TRACE(sessionEnd ? "the session ends" : "closed");
        ::DeleteFileA(dayFile);
        const PROCESS_INFORMATION process = Start();
        HWND main = WaitForMarkedWindow();
        ASSERT_NE(main, nullptr);
        ::PostMessageA(main, WM_KEYDOWN, VK_F2, 0);
        HWND form = WaitForForm(today);
        ASSERT_NE(form, nullptr);
        HWND temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
        ASSERT_NE(temper, nullptr);
        ::SendMessageA(::GetDlgItem(temper, IDC_TEMPER_WHOLE), WM_SETTEXT, 0, (LPARAM) "38");
        if (!sessionEnd)
        {
            ::RedrawWindow(form, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            DWORD_PTR answer = 0;
            ::SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
            TestPicture picture;
            ASSERT_TRUE(picture.CaptureFromScreen(form));
            EXPECT_TRUE(picture.SaveBesideTheTests("daily-form-before-close.bmp"));
            ::PostMessageA(main, WM_CLOSE, 0, 0);
        }
        else
        {
            DWORD_PTR agreed = 0;
            ASSERT_TRUE(::SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_BLOCK,
                                              10000, &agreed));
            EXPECT_TRUE(agreed);
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_BLOCK, 10000,
                                  &ignored);
        }
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0) << "the program ends";
        EXPECT_EQ(::GetPrivateProfileIntA("data", "nTemper0", -1, dayFile), 38u);
        EXPECT_EQ(::GetPrivateProfileIntA("data", "bEdited", -1, dayFile), 1u);
    }
}

// The form opened from the Month page by F2, by the right-click menu and by a click: once Escape has
// closed it, the focus is where it was, on the navigation list, whose keys then work, or on the grid.
TEST_F(DailyFormEndToEnd, AfterTheFormTheFocusIsBackWhereItWasOnTheMonthPage)
{
    const COleDateTime today = UtilGetToday();
    UseACycleFromTenDaysAgo();
    ASSERT_NO_FATAL_FAILURE(StartOnTheMonthPage());
    const PROCESS_INFORMATION process = m_process;
    HWND main = m_main, month = m_month, grid = m_grid;
    HWND views = ::GetDlgItem(FindChild(main, IDC_NAV_VIEWS, nullptr), IDC_NAV_VIEWS);
    ASSERT_NE(views, nullptr);
    ::SetForegroundWindow(main);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
    const auto closeByEscape = [&](HWND form)
    {
        PressKeys({VK_ESCAPE});
        return WaitFor([&] { return !::IsWindow(form); });
    };
    const auto focusIs = [&](HWND had) { return WaitFor([&] { return FocusOfThreadOf(main) == had; }); };

    // F2 from the navigation list, which has the focus after the start; Down there then shows the Half
    // a Year page.
    ASSERT_TRUE(focusIs(views));
    PressKeys({VK_F2});
    HWND form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(views));
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(month); }));
    PressKeys({VK_SHIFT, 'M'});
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(month) != FALSE; }));

    // The right-click menu's Edit...: the menu gives the grid the focus.
    const RECT cell = DayCell(grid, today, today);
    POINT onToday = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(grid, &onToday);
    RightClickAt(onToday);
    ASSERT_TRUE(WaitFor([&] { return ShownMenuOf(process) != nullptr; }));
    PressKeys({VK_DOWN});
    PressKeys({VK_RETURN});
    form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(grid));

    // A click on the day.
    ClickAt(onToday);
    form = WaitForForm(today);
    ASSERT_NE(form, nullptr);
    MoveTheMouseAway();
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(grid));
}
