// The daily form on a calendar of known cycles, with a stand-in for the main window: the fixture of
// the form's tests and of the tests of the reminder pop-up with its scheduler.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
// Indexes handed to the form's GetPage by the helpers below. They must follow the order of the
// form's pages, or a click looks for its control on the wrong page.
const int kTemper = 0, kMucus = 1, kCervix = 2, kVagina = 3, kSigns = 4, kOther = 5;

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Stands in for the main window: counts the days the form says it saved.
class DaySavedCounter : public CWnd
{
  public:
    // The wParam of each message in order of arrival, so a test can check both how often the form
    // reported and what it sent.
    std::vector<WPARAM> days;

  protected:
    afx_msg LRESULT OnDaySaved(WPARAM wParam, LPARAM)
    {
        days.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DaySavedCounter, CWnd)
ON_MESSAGE(WM_APP_DAYSAVED, OnDaySaved)
END_MESSAGE_MAP()

class DailyFormTest : public testing::Test
{
  protected:
    // The order matters: the settings are cleared before one is written, and the calendar is open
    // before WriteCycles asks it for its file path. Now is 10:30 on 20 March 2024, which is day 20
    // of the 28-day cycle that starts on 1 March.
    void SetUp() override
    {
        testenv::ClearSettings();
        WriteSettingInt(SettingId::TemperCel, 1);
        SetNow(Day(2024, 3, 20) + COleDateTimeSpan(0, 10, 30, 0));
        ASSERT_EQ(GetCurrentCalendar()->Open("Daily"), 1);
        WriteCycles("2024/03/01,04,14,28\r\n");
        ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // Code that reaches the main window through the application object now meets the counter.
        AfxGetApp()->m_pMainWnd = &main;
    }

    // The form goes before the window that owns it, and the application lets go of the main window
    // before that is destroyed, so it never points at a dead window.
    void TearDown() override
    {
        if (form && form->IsWindow())
            form->DestroyWindow();
        form.reset();
        if (owner.IsWindow())
            owner.DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        main.DestroyWindow();
        // The clock was given the address of m_now, a member of this fixture, so it has to be
        // released before the fixture is gone.
        UtilSetTestNow(nullptr);
        testenv::ClearSettings();
    }

    // The value is copied into the member first because callers pass temporaries, and the address
    // handed on must stay good for the whole test.
    void SetNow(const COleDateTime& now)
    {
        m_now = now;
        UtilSetTestNow(&m_now);
    }

    // Replaces the whole cycle file and loads it again, so the calendar in memory matches the file
    // afterwards. A calendar must be open.
    void WriteCycles(LPCSTR bytes)
    {
        CString path;
        ASSERT_TRUE(GetCurrentCalendar()->GetCycleFilePath(path));
        ASSERT_TRUE(UtilWriteTextFile(path, bytes));
        ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    }

    // Takes the folder of the cycle file, with its closing backslash, and puts another file name
    // behind it: "a\b.dat" and "remind.dat" give "a\remind.dat".
    CString CalendarFile(LPCSTR name)
    {
        CString path;
        GetCurrentCalendar()->GetCycleFilePath(path);
        return path.Left(path.ReverseFind('\\') + 1) + name;
    }

    CString DayPath(const COleDateTime& day)
    {
        CString path;
        GetCurrentCalendar()->GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        return path;
    }

    void WriteFile(LPCSTR path, LPCSTR text) { ASSERT_TRUE(UtilWriteTextFile(path, text)); }

    // The item as the system's profile reader sees it in the file; -999 when it is missing.
    static int Stored(LPCSTR path, LPCSTR key)
    {
        // The system call returns an unsigned number; the cast brings back negative values, among
        // them the -999 that marks a missing item.
        return static_cast<int>(::GetPrivateProfileIntA("data", key, -999, path));
    }

    static void ExpectStored(LPCSTR path, std::initializer_list<std::pair<LPCSTR, int>> items)
    {
        for (const auto& item : items)
            EXPECT_EQ(Stored(path, item.first), item.second) << item.first;
    }

    // The returned length leaves out the terminating zero, so the buffer is cut to the text alone.
    // A missing item gives an empty string, the same as an empty item.
    static CString StoredText(LPCSTR path, LPCSTR key)
    {
        std::string text(8192, '\0');
        const DWORD n = ::GetPrivateProfileStringA("data", key, "", &text[0], 8192, path);
        return CString(text.substr(0, n).c_str());
    }

    // True for a folder as well as for a file.
    static bool Exists(LPCSTR path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    // The day is set before the window is created, and a refused day leaves the form without a
    // window. An earlier form object is replaced, so its window should be gone by then.
    BOOL Open(const COleDateTime& day, CWnd* notifyOwner = nullptr)
    {
        form = std::make_unique<CDialogRemind>();
        return form->SetDay(&day, notifyOwner) && form->Create(IDD_REMIND, nullptr);
    }

    // Today's form as a pop-up of the owner window, with the calendar's reminder items, shown.
    void OpenPopup(LPCSTR remindItems)
    {
        // The reminder items are on disk before the form is opened.
        WriteFile(CalendarFile("remind.dat"), CString("[data]\r\n") + remindItems);
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(Open(Day(2024, 3, 20), &owner));
        form->ShowWindow(SW_SHOW);
        Click(kMucus, IDC_SENSE_DRY);
    }

    // The controls are children of the page and not of the form, and GetDlgItem searches direct
    // children only.
    HWND Item(int page, UINT id) { return ::GetDlgItem(form->GetPage(page)->m_hWnd, id); }

    // A click of the user: the control changes and tells its page.
    void Click(int page, UINT id) { ::SendMessageA(Item(page, id), BM_CLICK, 0, 0); }
    // Typing replaces the whole text, within the control's limit.
    void Type(int page, UINT id, LPCSTR text)
    {
        ::SendMessageA(Item(page, id), EM_SETSEL, 0, -1);
        ::SendMessageA(Item(page, id), EM_REPLACESEL, TRUE, (LPARAM)text);
    }
    bool Checked(int page, UINT id)
    {
        return ::SendMessageA(Item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    CString Text(int page, UINT id)
    {
        char text[4096] = "";
        ::GetWindowTextA(Item(page, id), text, sizeof text);
        return text;
    }
    // For controls that sit on the form itself, outside its pages.
    CString FormText(UINT id)
    {
        char text[512] = "";
        ::GetDlgItemTextA(form->m_hWnd, id, text, sizeof text);
        return text;
    }
    // Sends the form the command that a button sends when it is clicked, without going through the
    // button. It returns when the form has handled it, and it would also work on a disabled
    // button.
    void Press(UINT id)
    {
        form->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(form->m_hWnd, id));
    }

    // Queued messages are delivered first, so a notice that was posted and not sent is counted
    // too.
    std::vector<WPARAM> DaysSaved()
    {
        PumpPending();
        return main.days;
    }

    // Converts the date as it is and cuts no time off, so the caller has to pass a day without
    // one. The result stays 0 if the conversion sets nothing.
    static __time64_t Midnight(const COleDateTime& day)
    {
        __time64_t t = 0;
        day.GetAsTime(t);
        return t;
    }

    // Declared first and so destroyed last: the windows and the form are gone before the program
    // folder is.
    TestProgramFolder program;
    DaySavedCounter main;
    CWnd owner;
    std::unique_ptr<CDialogRemind> form;
    COleDateTime m_now;
};
} // namespace
