// The real Lunavell.exe: a day of the Month page opened by a click and by the context menu's Edit...,
// a temperature and a mucus choice entered, and what reaches the day's file and the month.
#include "app/AppAccess.h"
#include "data/CalendarTheme.h"
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/FileTimes.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilTrayIcon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
const char kCalendar[] = "Daily Form";
const char kUnsaved[] = "The daily form that is open holds data that has not been saved";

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
    HWND WaitForForm(const COleDateTime& day, DWORD timeoutMs = 5000)
    {
        const CString title = day.Format(VAR_DATEVALUEONLY) + " - Lunavell";
        HWND form = nullptr;
        WaitFor(
            [&]
            {
                form = ::FindWindowA(nullptr, title);
                return form != nullptr && ::IsWindowVisible(form);
            },
            timeoutMs);
        return form;
    }

    // A calendar whose cycle began ten days ago, made the current one: the path of today's file in it,
    // which an earlier test may have left and which is removed.
    CString UseCalendarOfToday(LPCSTR name)
    {
        const COleDateTime today = UtilGetToday();
        COleDateTime start = today;
        UtilDateSubDays(start, 10);
        CString cycles;
        cycles.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        const CString folder = UseCalendar(name, cycles);
        CString dayFile;
        dayFile.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), today.GetYear(),
                       today.GetMonth(), today.GetDay());
        ::DeleteFileA(dayFile);
        ::RemoveDirectoryA(dayFile);
        return dayFile;
    }

    // Starts the program and opens today's form with F2: the form, or NULL.
    HWND StartWithTodaysForm(PROCESS_INFORMATION& process, HWND& main)
    {
        process = Start();
        main = WaitForMarkedWindow();
        if (main == nullptr)
            return nullptr;
        ::PostMessageA(main, WM_KEYDOWN, VK_F2, 0);
        return WaitForForm(UtilGetToday());
    }

    // Types a temperature into the form's first page: that page.
    static HWND TypeTemperature(HWND form, LPCSTR whole)
    {
        HWND temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
        if (temper != nullptr)
            ::SendMessageA(::GetDlgItem(temper, IDC_TEMPER_WHOLE), WM_SETTEXT, 0, (LPARAM)whole);
        return temper;
    }

    // Answers the message box and waits until it has gone.
    static bool Dismiss(HWND box)
    {
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return WaitFor([&] { return !::IsWindow(box); });
    }

    static bool Running(const PROCESS_INFORMATION& process)
    {
        return ::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
    }

    // The program refused to end: its message about the form that holds what could not be saved is
    // answered, then the form's own message about its failed save; the form still shows the typed
    // temperature.
    void AnswerTheRefusal(const PROCESS_INFORMATION& process, HWND failed, HWND form, HWND temper,
                          LPCSTR shot = nullptr)
    {
        HWND unsaved = WaitForBox(process, kUnsaved);
        ASSERT_NE(unsaved, nullptr);
        EXPECT_TRUE(Running(process));
        if (shot != nullptr)
            Shoot(unsaved, shot);
        ASSERT_TRUE(Dismiss(unsaved));
        ASSERT_TRUE(Dismiss(failed));
        EXPECT_TRUE(::IsWindowVisible(form));
        EXPECT_EQ(ItemText(temper, IDC_TEMPER_WHOLE), "38");
    }

    // Once today's file can be written, OK on the form saves the typed temperature.
    static void SaveOnceWritable(HWND form, const CString& dayFile)
    {
        ASSERT_TRUE(::RemoveDirectoryA(dayFile));
        ::PostMessageA(form, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(form); }));
        EXPECT_EQ(::GetPrivateProfileIntA("data", "nTemper0", -1, dayFile), 38u);
        EXPECT_EQ(::GetPrivateProfileIntA("data", "bEdited", -1, dayFile), 1u);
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
    const CString dayFile = UseCalendarOfToday(kCalendar);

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
    HWND menu = RightClickForMenu(screen, process.dwProcessId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseMenuItem(menu, 1, [&] { return (form = WaitForForm(today, 0)) != nullptr; }, "the daily form"));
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
    const CString dayFile = UseCalendarOfToday(kCalendar);

    for (bool sessionEnd : {false, true})
    {
        SCOPED_TRACE(sessionEnd ? "the session ends" : "closed");
        ::DeleteFileA(dayFile);
        PROCESS_INFORMATION process{};
        HWND main = nullptr;
        HWND form = StartWithTodaysForm(process, main);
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
    UseCalendarOfToday(kCalendar);
    ASSERT_NO_FATAL_FAILURE(StartOnTheMonthPage());
    const PROCESS_INFORMATION process = m_process;
    HWND main = m_main, month = m_month, grid = m_grid;
    HWND views = ::GetDlgItem(FindChild(main, IDC_NAV_VIEWS, nullptr), IDC_NAV_VIEWS);
    ASSERT_NE(views, nullptr);
    ::SetForegroundWindow(main);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
    const auto closeByEscape = [&](HWND form)
    { return PressKeysUntil({VK_ESCAPE}, [&] { return !::IsWindow(form); }, "the form closed"); };
    const auto focusIs = [&](HWND had) { return WaitFor([&] { return FocusOfThreadOf(main) == had; }); };

    // F2 from the navigation list, which has the focus after the start; Down there then shows the Half
    // a Year page.
    ASSERT_TRUE(focusIs(views));
    HWND form = nullptr;
    const auto formShown = [&] { return (form = WaitForForm(today, 0)) != nullptr; };
    ASSERT_TRUE(PressKeysUntil({VK_F2}, formShown, "the daily form"));
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(views));
    EXPECT_TRUE(PressKeysUntil({VK_DOWN}, [&] { return !::IsWindowVisible(month); }, "the Half a Year page"));
    ASSERT_TRUE(PressKeysUntil({VK_SHIFT, 'M'}, [&] { return ::IsWindowVisible(month) != FALSE; }, "the Month page"));

    // The right-click menu's Edit...: the menu gives the grid the focus.
    const RECT cell = DayCell(grid, today, today);
    POINT onToday = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(grid, &onToday);
    HWND menu = RightClickForMenu(onToday, process.dwProcessId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseMenuItem(menu, 1, formShown, "the daily form"));
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(grid));

    // A click on the day.
    ASSERT_TRUE(ClickAtUntil(onToday, formShown, "the daily form"));
    MoveTheMouseAway();
    ASSERT_TRUE(closeByEscape(form));
    EXPECT_TRUE(focusIs(grid));
}

// Today's file cannot be written when she presses OK on F2's form; while the message says so, the
// program is closed from outside, as a task manager does: it stays, with the form and what she typed.
TEST_F(DailyFormEndToEnd, AFormThatCannotSaveKeepsTheProgramRunningWhenClosedFromOutside)
{
    const CString dayFile = UseCalendarOfToday(kCalendar);
    PROCESS_INFORMATION process{};
    HWND main = nullptr;
    HWND form = StartWithTodaysForm(process, main);
    ASSERT_NE(form, nullptr);
    HWND temper = TypeTemperature(form, "38");
    ASSERT_NE(temper, nullptr);
    // A folder where the day's file must go.
    ASSERT_TRUE(::CreateDirectoryA(dayFile, nullptr));
    ::PostMessageA(form, WM_COMMAND, IDOK, 0);
    HWND failed = WaitForBox(process, "Cannot save data to the file " + dayFile);
    ASSERT_NE(failed, nullptr);

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    AnswerTheRefusal(process, failed, form, temper, "daily-form-unsaved-at-close.bmp");

    // The next close, after a save, ends the program.
    SaveOnceWritable(form, dayFile);
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0) << "the program ends";
}

// The reminder pop-up holds a typed temperature that cannot be written into today's file. New and
// Select, chosen from the Calendar menu, say so before anything is asked (no wizard, no list) and
// leave the pop-up and the calendar as they are; so does Exit from the tray menu while the pop-up
// tells of its failed save.
TEST_F(DailyFormEndToEnd, AReminderThatCannotSaveHoldsBackNewSelectAndExitBeforeTheyAskAnything)
{
    const COleDateTime today = UtilGetToday();
    UseCalendarOfToday("Other");
    const CString dayFile = UseCalendarOfToday(kCalendar);
    const CString folder = dayFile.Left(dayFile.ReverseFind('\\'));
    // The start-up reminder a minute after the start, silent and without applications.
    ASSERT_TRUE(UtilWriteTextFile(folder + "\\remind.dat", "[data]\r\nnSchedEvery=1\r\nnRemindHour=0\r\n"
                                                           "nRemindMin=0\r\nbRepeat=0\r\nbHide=0\r\n"
                                                           "bSound=0\r\nAction=0\r\n"));
    SetAppDword("RemindAnim", 0);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND popup = WaitForForm(today, 120000);
    ASSERT_NE(popup, nullptr);
    HWND temper = TypeTemperature(popup, "38");
    ASSERT_NE(temper, nullptr);
    ASSERT_TRUE(::CreateDirectoryA(dayFile, nullptr));

    // The Half a Year page has no control of its own that takes Alt+C: it opens the Calendar menu.
    ::SetForegroundWindow(main);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
    PressKeys({VK_SHIFT, 'H'});
    const struct
    {
        const char* item;
        int downs;
        const char* dialog;
        const char* shot;
    } commands[] = {{"New...", 2, "Wizard, Step 1/5", "reminder-unsaved-at-new.bmp"},
                    {"Select...", 1, "Select Calendar", "reminder-unsaved-at-select.bmp"}};
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command.item);
        ::SetForegroundWindow(main);
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
        HWND menu = OpenMenuWith([] { PressKeys({VK_MENU, 'C'}); }, main, process.dwProcessId, "Alt+C");
        ASSERT_NE(menu, nullptr);
        HWND failed = nullptr;
        ASSERT_TRUE(ChooseMenuItem(
            menu, command.downs,
            [&] {
                return (failed = WaitForBox(process, "Cannot save data to the file " + dayFile, 0)) !=
                       nullptr;
            },
            "the failed save told"))
            << "the dialog came first: " << (WaitForDialogOf(process, command.dialog, 0) != nullptr);
        ASSERT_TRUE(Dismiss(failed));
        HWND unsaved = WaitForBox(process, kUnsaved);
        ASSERT_NE(unsaved, nullptr);
        Shoot(unsaved, command.shot);
        ASSERT_TRUE(Dismiss(unsaved));
        // Whatever the command still did has been done once the window answers.
        DWORD_PTR answer = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer));
        EXPECT_EQ(WaitForDialogOf(process, command.dialog, 0), nullptr);
        EXPECT_EQ(WindowText(main), CString("Lunavell - ") + kCalendar);
        char current[MAX_PATH] = "";
        DWORD size = sizeof current;
        ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "CurCal", RRF_RT_REG_SZ, nullptr, current, &size);
        EXPECT_STREQ(current, kCalendar);
        EXPECT_TRUE(::IsWindowVisible(popup));
        EXPECT_EQ(ItemText(temper, IDC_TEMPER_WHOLE), "38");
    }
    // In front of the main window, which the menu brought up.
    ::SetForegroundWindow(popup);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == popup; }));
    Shoot(popup, "reminder-kept.bmp");

    // The window in the tray, the pop-up's OK failing again, and Exit from the tray menu under its message.
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_HIDE, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(main); }));
    ::PostMessageA(popup, WM_COMMAND, IDOK, 0);
    HWND failed = WaitForBox(process, "Cannot save data to the file " + dayFile);
    ASSERT_NE(failed, nullptr);
    HWND menu = OpenMenuWith([&] { ::PostMessageA(main, WM_APP_TRAYNOTIFY, 0, WM_RBUTTONDOWN); }, main,
                             process.dwProcessId, "a right-click on the tray icon");
    ASSERT_NE(menu, nullptr);
    // Exit is the menu's last item.
    ASSERT_TRUE(ChooseMenuItem(
        menu, VK_UP, 1, [&] { return WaitForBox(process, kUnsaved, 0) != nullptr; }, "the refusal told"));
    AnswerTheRefusal(process, failed, popup, temper);

    // Her OK saves into her own calendar.
    SaveOnceWritable(popup, dayFile);
}

// Today's file comes from another program while the form is open, after the program found it missing,
// and the folder keeps the time it had (a file system with coarse times): the temperature she types
// and saves joins what the other program wrote instead of replacing it.
TEST_F(DailyFormEndToEnd, SavingADayKeepsWhatAnotherProgramWroteIntoItsFile)
{
    const COleDateTime today = UtilGetToday();
    const CString dayFile = UseCalendarOfToday(kCalendar);
    const CString folder = dayFile.Left(dayFile.ReverseFind('\\'));
    ASSERT_NO_FATAL_FAILURE(StartOnTheMonthPage());
    // A folder where nothing came for a while: the program trusts what it lists there.
    const FILETIME listedAt = FileTimeFromNow(-3600);
    ASSERT_TRUE(SetWrittenTime(folder, listedAt));
    ::SetForegroundWindow(m_main);
    HWND form = nullptr;
    ASSERT_TRUE(PressKeysUntil({VK_F2}, [&] { return (form = WaitForForm(today, 0)) != nullptr; }, "today's form"));
    HWND temper = FindChild(form, IDC_TEMPER_WHOLE, nullptr);
    ASSERT_NE(temper, nullptr);

    ASSERT_TRUE(
        UtilWriteTextFile(dayFile, "[data]\r\nnMucus=3\r\nnCervix=2\r\nsComment=from the other program\r\n"));
    ASSERT_TRUE(SetWrittenTime(folder, listedAt));

    // The whole degrees chosen with a click, selected with End and Shift+Home and typed over, then OK.
    const HWND whole = ::GetDlgItem(temper, IDC_TEMPER_WHOLE);
    const auto selected = [&]
    {
        const LRESULT range = ::SendMessageA(whole, EM_GETSEL, 0, 0);
        return LOWORD(range) == 0 && HIWORD(range) == ItemText(temper, IDC_TEMPER_WHOLE).GetLength();
    };
    ASSERT_TRUE(
        ClickOnUntil(whole, [&] { return FocusOfThreadOf(whole) == whole; }, "the focus in the whole degrees"));
    ASSERT_TRUE(PressKeysUntil({VK_END, VK_SHIFT, VK_HOME}, selected, "the whole degrees selected"));
    ASSERT_TRUE(PressKeysUntil({'3'}, [&] { return ItemText(temper, IDC_TEMPER_WHOLE) == "3"; }, "3 typed"));
    ASSERT_TRUE(PressKeysUntil({'7'}, [&] { return ItemText(temper, IDC_TEMPER_WHOLE) == "37"; }, "7 typed"));
    Shoot(form, "daily-form-beside-another-program.bmp");
    ASSERT_TRUE(ClickOnUntil(::GetDlgItem(form, IDOK), [&] { return !::IsWindow(form); }, "the form closed"));

    EXPECT_EQ(::GetPrivateProfileIntA("data", "nTemper0", -1, dayFile), 37u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "bEdited", -1, dayFile), 1u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nMucus", -1, dayFile), 3u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nCervix", -1, dayFile), 2u);
    char comment[64] = "";
    ::GetPrivateProfileStringA("data", "sComment", "", comment, sizeof comment, dayFile);
    EXPECT_STREQ(comment, "from the other program");
}
