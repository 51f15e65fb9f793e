// The real Lunavell's dialogs with pages on tabs, opened by their shortcuts from the main window: the
// pages turned with Ctrl+Tab and Ctrl+Shift+Tab as the keys are pressed.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "util/UtilDate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
const char kCalendar[] = "Sheet Keys";

class SheetPagesEndToEnd : public LunavellRunTest
{
  protected:
    void StartOnTheMonthPage()
    {
        UseCalendar(kCalendar, TwoCyclesUpToThisMonthsThird());
        MoveTheMouseAway();
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
    }

    // The dialog that the shortcut opens from the main window, once shown; NULL when none came.
    HWND OpenByShortcut(std::initializer_list<WORD> keys, LPCSTR caption)
    {
        ::SetForegroundWindow(m_main);
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == m_main; }));
        HWND dialog = nullptr;
        EXPECT_TRUE(PressKeysUntil(
            keys, [&] { return (dialog = WaitForDialogOf(m_process, caption, 0)) != nullptr; }, caption));
        return dialog;
    }

    // The tab control of the sheet inside the dialog.
    static HWND TabsOf(HWND dialog)
    {
        HWND found = nullptr;
        ::EnumChildWindows(
            dialog,
            [](HWND child, LPARAM data) -> BOOL
            {
                char name[32] = "";
                ::GetClassNameA(child, name, sizeof name);
                if (lstrcmpiA(name, "SysTabControl32") != 0)
                    return TRUE;
                *reinterpret_cast<HWND*>(data) = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static int SelectedTab(HWND tabs) { return static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)); }

    // Clicks the control of the first page, which takes the focus.
    static ::testing::AssertionResult ClickIntoThePage(HWND dialog, int id)
    {
        HWND field = ::GetDlgItem(FindChild(dialog, id, nullptr), id);
        if (field == nullptr)
            return ::testing::AssertionFailure() << "no control " << id;
        return ClickOnUntil(field, [&] { return FocusOfThreadOf(dialog) == field; },
                            "the focus on the control of the page");
    }

    // Ctrl+Tab (Ctrl+Shift+Tab back) until the tab of the page is the selected one.
    static ::testing::AssertionResult Turn(HWND tabs, bool back, int page)
    {
        const std::string effect = "page " + std::to_string(page) + " selected";
        auto selected = [&] { return SelectedTab(tabs) == page; };
        auto result = back ? PressKeysUntil({VK_CONTROL, VK_SHIFT, VK_TAB}, selected, effect.c_str())
                           : PressKeysUntil({VK_CONTROL, VK_TAB}, selected, effect.c_str());
        if (!result)
            result << " (page " << SelectedTab(tabs) << " is selected)";
        return result;
    }

    // The picture once the tabs' labels are drawn again and the window stays the same from one look to
    // the next: the pages and the tabs paint in their own time.
    static void ShootWithTheTabs(HWND dialog, HWND tabs, LPCSTR name)
    {
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        const CRect window = ScreenRect(dialog), labels = ScreenRect(tabs);
        TestPicture picture, last;
        auto labelsDrawn = [&]
        {
            for (int y = labels.top; y < std::min(labels.bottom, labels.top + 20); ++y)
                for (int x = labels.left; x < labels.right; ++x)
                    if (picture.At(x - window.left, y - window.top) == RGB(0, 0, 0))
                        return true;
            return false;
        };
        EXPECT_TRUE(WaitFor(
            [&]
            {
                last = picture;
                return picture.CaptureWholeWindow(dialog) && labelsDrawn() &&
                       picture.DifferingPixels(last) == 0;
            }))
            << "the tabs show no label, or the window keeps changing";
        EXPECT_TRUE(picture.SaveBesideTheTests(name));
    }

    // From a control of the first page forward round the last page, then back from the first page's
    // control round to the last and one more; the picture shows the dialog on the page before the last.
    void TurnEveryPage(HWND dialog, int pages, int fieldOfTheFirstPage, LPCSTR picture)
    {
        HWND tabs = TabsOf(dialog);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(SelectedTab(tabs), 0);
        ASSERT_TRUE(ClickIntoThePage(dialog, fieldOfTheFirstPage));
        for (int step = 1; step <= pages; ++step)
            ASSERT_TRUE(Turn(tabs, false, step % pages));
        ASSERT_TRUE(ClickIntoThePage(dialog, fieldOfTheFirstPage));
        ASSERT_TRUE(Turn(tabs, true, pages - 1));
        ASSERT_TRUE(Turn(tabs, true, pages - 2));
        ShootWithTheTabs(dialog, tabs, picture);
        ASSERT_TRUE(PressKeysUntil(
            {VK_ESCAPE}, [&] { return !::IsWindow(dialog); }, "the dialog closed"));
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_main = nullptr;
};
} // namespace

TEST_F(SheetPagesEndToEnd, CtrlTabTurnsThePagesOfOptionsReminderSettingsAndTheDailyForm)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheMonthPage());

    HWND options = OpenByShortcut({VK_MENU, VK_F7}, "Options");
    ASSERT_NE(options, nullptr);
    TurnEveryPage(options, 4, IDC_OPT_REMIND_ANIM, "options-turned-by-keys.bmp");

    HWND reminder = OpenByShortcut({VK_CONTROL, 'R'}, "Reminder Settings");
    ASSERT_NE(reminder, nullptr);
    TurnEveryPage(reminder, 3, IDC_SCHED_NONE, "reminder-settings-turned-by-keys.bmp");

    // The daily form of today, whose sheet turns its pages in the same way.
    const CString today = UtilGetToday().Format(VAR_DATEVALUEONLY) + " - Lunavell";
    HWND form = OpenByShortcut({VK_F2}, today);
    ASSERT_NE(form, nullptr);
    TurnEveryPage(form, 6, IDC_TEMPER_WHOLE, "daily-form-turned-by-keys.bmp");
}
