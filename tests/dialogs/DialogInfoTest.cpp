// The note about the tray icon, the tip of the day and the welcome pages of the first start, run
// modally as the program runs them and answered through their controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "classlib/App.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "dialogs/AutoloadChoice.h"
#include "dialogs/DialogNote.h"
#include "dialogs/DialogTips.h"
#include "dialogs/DialogWelcome.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"

namespace
{
// A timer procedure receives no user data, so RunAnswered leaves the pending answer here for
// AnswerWhenShown. It holds one answer at a time and is empty when none is waiting.
std::function<void(HWND)> g_answer;

// The visible dialog of this thread, once its modal run shows it.
HWND ShownDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            char name[16] = "";
            ::GetClassNameA(hwnd, name, sizeof name);
            // "#32770" is the class name Windows gives its dialogs. The visibility check passes
            // over a dialog that is created but not yet shown, so the caller gets nullptr until
            // the modal run has put it on the screen.
            if (::IsWindowVisible(hwnd) && lstrcmpA(name, "#32770") == 0)
            {
                *reinterpret_cast<HWND*>(lParam) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Called on each tick by the message loop of the modal run. While no dialog is visible it returns
// with the timer still running, so the next tick looks again.
void CALLBACK AnswerWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = ShownDialog();
    if (dialog == nullptr || !g_answer)
        return;
    ::KillTimer(nullptr, timer);
    // The answer is taken out of the global before it is called. The messages it sends could let
    // another tick through, and that tick must find nothing left to do.
    auto answer = g_answer;
    g_answer = nullptr;
    answer(dialog);
}

// Runs the dialog modally; answer gets its window once it shows and must end it.
INT_PTR RunAnswered(CDialog& dialog, std::function<void(HWND)> answer)
{
    g_answer = std::move(answer);
    // Without a window SetTimer ignores the id passed in and returns a new one, so this returned
    // value is what has to be killed.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, AnswerWhenShown);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    // A dialog that ends without being shown never consumes its answer. Dropping it here keeps it
    // from reaching the dialog of the next run.
    g_answer = nullptr;
    return result;
}

// BM_CLICK acts like a press and release of the mouse. It is sent, so the button has changed its
// state and told the dialog by the time this returns.
void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The key is posted rather than sent, so it passes through the message loop of the modal run as a
// real key press does. A sent message would go straight to the button's window procedure.
void PressEscape(HWND dialog)
{
    ::PostMessageA(::GetDlgItem(dialog, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0);
}

CString TextOf(HWND dialog, int id)
{
    char text[512] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

int g_autoloadWrites = 0;
// -1 is neither TRUE nor FALSE, so a test can tell a writer that was never called from one that
// was asked to switch off.
BOOL g_autoloadAsked = -1;
// Takes the place of writing the Run value: it notes the request and reports failure, as a machine
// that denies access would.
LONG RefusingWriter(BOOL on)
{
    ++g_autoloadWrites;
    g_autoloadAsked = on;
    return ERROR_ACCESS_DENIED;
}
LONG AcceptingWriter(BOOL on)
{
    ++g_autoloadWrites;
    g_autoloadAsked = on;
    return ERROR_SUCCESS;
}

// Every test starts with no stored settings, counters at their initial values and a writer that
// accepts. The destructor takes the writer back and clears the settings again, so nothing a test
// stored reaches the next one.
class InfoDialogTest : public testing::Test
{
  protected:
    InfoDialogTest()
    {
        testenv::ClearSettings();
        g_autoloadWrites = 0;
        g_autoloadAsked = -1;
        SetAutoloadWriter(AcceptingWriter);
    }
    ~InfoDialogTest() override
    {
        SetAutoloadWriter(nullptr);
        testenv::ClearSettings();
    }
};
} // namespace

TEST_F(InfoDialogTest, TheNoteShowsUntilItsBoxIsTicked)
{
    CDialogNote first;
    RunAnswered(first, [](HWND dialog) { Click(dialog, IDCANCEL); });
    EXPECT_EQ(0, ReadSettingInt(SettingId::HideMessage));

    CDialogNote ticked;
    RunAnswered(ticked,
                [](HWND dialog)
                {
                    // The box is ticked and the note then left with Escape, which shows that the
                    // tick is stored on that way out too and not only by the button.
                    Click(dialog, IDC_NOTE_HIDE);
                    PressEscape(dialog);
                });
    EXPECT_EQ(1, ReadSettingInt(SettingId::HideMessage));

    // Now it ends before it is shown.
    CDialogNote silent;
    EXPECT_FALSE(silent.Create(IDD_NOTE, nullptr));
}

TEST_F(InfoDialogTest, TheNotePictureIsCentred)
{
    CDialogNote note;
    ASSERT_TRUE(note.Create(IDD_NOTE, nullptr));
    // GetWindowRect answers in screen coordinates, so both corners are mapped into the client area
    // of the note before they are compared.
    RECT client{}, picture{};
    note.GetClientRect(&client);
    ::GetWindowRect(::GetDlgItem(note.GetSafeHwnd(), IDC_NOTE_PICTURE), &picture);
    ::MapWindowPoints(nullptr, note.GetSafeHwnd(), reinterpret_cast<POINT*>(&picture), 2);
    // The two halves are rounded down separately, and the expectation has to do the same. For
    // example, a client width of 300 and a picture width of 33 give 150 - 16 = 134, while (300 -
    // 33) / 2 would give 133.
    EXPECT_EQ(client.right / 2 - (picture.right - picture.left) / 2, picture.left);
    note.DestroyWindow();
}

// Tips come in turn from the stored index; an index out of range starts again at the first tip.
TEST_F(InfoDialogTest, TheTipShownFollowsTheStoredIndex)
{
    const char* first =
        "If you want to create a new calendar, press Ctrl+N and follow wizard instructions step by step";
    const char* last = "If you want to change the program options, please press Alt+F7";
    struct Case
    {
        // The index stored before the dialog opens, the tip it then shows, and the index it leaves
        // for the next time.
        int stored, shown, next;
        const char* text;
    };
    // The valid indexes are 0 to 19. Showing tip 19 stores 20 without wrapping; the next opening
    // finds 20 out of range, shows tip 0 and stores 1. A negative index and one far too large end
    // the same way.
    const Case cases[] = {
        {0, 0, 1, first}, {19, 19, 20, last}, {20, 0, 1, first}, {-3, 0, 1, first}, {57, 0, 1, first}};
    for (const Case& c : cases)
    {
        WriteSettingInt(SettingId::TipNo, c.stored);
        CDialogTips tips;
        ASSERT_TRUE(tips.Create(IDD_TIPS, nullptr));
        EXPECT_EQ(c.shown, tips.GetShownTip()) << c.stored;
        EXPECT_EQ(c.next, ReadSettingInt(SettingId::TipNo)) << c.stored;
        EXPECT_STREQ(c.text, TextOf(tips.GetSafeHwnd(), IDC_TIPS_TEXT));
        tips.DestroyWindow();
    }
}

TEST_F(InfoDialogTest, ThreeClicksOnNextTipAdvanceTheIndexByThree)
{
    WriteSettingInt(SettingId::TipNo, 4);
    CDialogTips tips;
    ASSERT_TRUE(tips.Create(IDD_TIPS, nullptr));
    for (int i = 0; i < 3; ++i)
        Click(tips.GetSafeHwnd(), IDC_TIPS_NEXT);
    // Creating the dialog shows tip 4 and stores 5. The three clicks show tips 5, 6 and 7 and
    // store 6, 7 and 8, so the stored index stays one ahead of the tip in view.
    EXPECT_EQ(8, ReadSettingInt(SettingId::TipNo));
    EXPECT_EQ(7, tips.GetShownTip());
    CString caption;
    tips.GetWindowText(caption);
    EXPECT_STREQ(CString(AfxGetApp()->m_pszAppName) + " - Tip of the Day", caption);
    tips.DestroyWindow();
}

TEST_F(InfoDialogTest, ClosingTheTipsWithTheBoxClearedStopsThemAtStartUp)
{
    CDialogTips tips;
    RunAnswered(tips,
                [](HWND dialog)
                {
                    // Nothing is stored yet, so this tick is the default. The click therefore
                    // clears the box, and closing stores 0.
                    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_TIPS_SHOW));
                    Click(dialog, IDC_TIPS_SHOW);
                    Click(dialog, IDCANCEL);
                });
    EXPECT_EQ(0, ReadSettingInt(SettingId::TipsShow));
}

TEST_F(InfoDialogTest, WelcomePageTwoStoresTheLook)
{
    CDialogWelcome2 modern;
    // No choice is clicked here, so the 1 stored shows that the modern look is preselected.
    // IDCANCEL is the result of the button that closes the page and does not mean that the choice
    // is dropped.
    EXPECT_EQ(IDCANCEL, RunAnswered(modern, [](HWND dialog) { Click(dialog, IDCANCEL); }));
    EXPECT_EQ(1, ReadSettingInt(SettingId::InterfaceModern));
    CDialogWelcome2 classic;
    EXPECT_EQ(IDCANCEL, RunAnswered(classic,
                                    [](HWND dialog)
                                    {
                                        Click(dialog, IDC_WELCOME_CLASSIC);
                                        Click(dialog, IDCANCEL);
                                    }));
    EXPECT_EQ(0, ReadSettingInt(SettingId::InterfaceModern));
}

TEST_F(InfoDialogTest, EscapeOnWelcomePageThreeStoresTheChoicesLikeContinue)
{
    // Stored as 0 first, so the 1 read afterwards must have been written by the page and cannot be
    // a default.
    WriteSettingInt(SettingId::TipsShow, 0);
    CDialogWelcome3 page;
    // Escape ends the page with 1, where a click on the IDCANCEL button ends it with IDCANCEL. The
    // choices are stored on both ways.
    EXPECT_EQ(1, RunAnswered(page, PressEscape));
    EXPECT_EQ(1, ReadSettingInt(SettingId::TipsShow));
    EXPECT_EQ(1, ReadSettingInt(SettingId::Autoload));
    EXPECT_EQ(1, g_autoloadWrites);
    EXPECT_EQ(TRUE, g_autoloadAsked);
}

TEST_F(InfoDialogTest, WelcomePageThreeWithStartWithWindowsUnticked)
{
    CDialogWelcome3 page;
    EXPECT_EQ(IDCANCEL, RunAnswered(page,
                                    [](HWND dialog)
                                    {
                                        Click(dialog, IDC_WELCOME_INTRO);
                                        Click(dialog, IDC_WELCOME_AUTOLOAD);
                                        Click(dialog, IDCANCEL);
                                    }));
    EXPECT_EQ(0, ReadSettingInt(SettingId::Autoload));
    // The writer is called for switching off as well; had it not been, the value would still be
    // -1.
    EXPECT_EQ(FALSE, g_autoloadAsked);
}

// Where the machine refuses the Run value, the setting must not claim that the program starts.
TEST_F(InfoDialogTest, WelcomePageThreeStoresWhatTheRunValueHolds)
{
    SetAutoloadWriter(RefusingWriter);
    CDialogWelcome3 page;
    // The box stays ticked, so the writer is asked to switch on and refuses. The setting then has
    // to be 0 despite the tick.
    RunAnswered(page, [](HWND dialog) { Click(dialog, IDCANCEL); });
    EXPECT_EQ(1, g_autoloadWrites);
    EXPECT_EQ(0, ReadSettingInt(SettingId::Autoload));
}

TEST_F(InfoDialogTest, WelcomePageFourGivesTheChosenCalendar)
{
    struct Case
    {
        // 0 means that no choice is clicked, which tests the one that is preselected.
        int button;
        INT_PTR result;
    };
    const Case cases[] = {
        {0, IDR_WELCOME_WIZARD}, {IDC_WELCOME_DEMO, IDR_WELCOME_DEMO}, {IDC_WELCOME_DEFAULT, IDCANCEL}};
    for (const Case& c : cases)
    {
        CDialogWelcome4 page;
        const int button = c.button;
        EXPECT_EQ(c.result, RunAnswered(page,
                                        [button](HWND dialog)
                                        {
                                            if (button != 0)
                                                Click(dialog, button);
                                            Click(dialog, IDCANCEL);
                                        }))
            << c.button;
    }
}

TEST_F(InfoDialogTest, WelcomePageOneStoresNothing)
{
    CDialogWelcome1 page;
    EXPECT_EQ(IDCANCEL, RunAnswered(page,
                                    [](HWND dialog)
                                    {
                                        char text[64] = "";
                                        ::GetWindowTextA(dialog, text, sizeof text);
                                        EXPECT_STREQ("Lunavell - Welcome - 1/4", text);
                                        // Without a system menu the caption carries no close box.
                                        EXPECT_EQ(0, ::GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);
                                        Click(dialog, IDCANCEL);
                                    }));
    CString path;
    path.Format("Software\\%s\\%s", AfxGetApp()->m_pszRegistryKey, AfxGetApp()->m_pszProfileName);
    HKEY key = nullptr;
    // A stored setting would have created this key, so the failed open shows that the page wrote
    // none.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key));
}
