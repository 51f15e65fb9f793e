/*
 * Exercises the application object and the free functions around it, with real windows where
 * window state matters. The layout tests compare plain results, while the next two go through the
 * shared application object. Help tests put a recorder in place of the HTML Help call, so each
 * request lands in a shared list that is emptied before every test and read afterwards. The
 * accelerator test sends key messages to a window that counts the commands reaching it.
 */
#include "app/AppAccess.h"
#include "app/AppHelp.h"
#include "app/Application.h"
#include "dialogs/DialogStats.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"
#include "views/PageKeys.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ApplicationLayout, DefaultMainWindowIsCentredInTheWorkArea)
{
    struct Case
    {
        RECT work;
        int width, height;
        RECT expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, 551, 427, {365, 299, 916, 726}},
        {{0, 30, 1024, 768}, 550, 428, {237, 185, 787, 613}},
        // A work area that does not start at the screen's corner (a taskbar on the left).
        {{100, 0, 900, 600}, 801, 601, {100, 0, 901, 601}},
    };
    for (const Case& c : cases)
    {
        // In the first case the centre is 640, 512 and the halved size 275, 213 in whole pixels,
        // which gives 365, 299; adding the full 551 by 427 gives 916, 726.
        const RECT r = CApplication::DefaultMainWindowRect(c.work, c.width, c.height);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

TEST(ApplicationLayout, MarginsFollowTheMeasurementSystem)
{
    const RECT us = CApplication::DefaultMargins(TRUE);
    const RECT metric = CApplication::DefaultMargins(FALSE);
    EXPECT_EQ(700, us.left);
    EXPECT_EQ(700, us.bottom);
    EXPECT_EQ(1500, metric.top);
    EXPECT_EQ(1500, metric.right);
}

TEST(Application, StartDateIsCopiedInAndOut)
{
    CApplication* app = GetApplication();
    // Every field has a different value, so a swapped or dropped one would show in the comparison.
    COleDateTime date(2026, 3, 4, 5, 6, 7);
    app->SetStartDate(&date);
    app->SetStartDate(nullptr); // changes nothing
    COleDateTime out;
    EXPECT_EQ(1, app->GetStartDate(&out));
    EXPECT_EQ(date, out);
    EXPECT_EQ(COleDateTime::valid, out.GetStatus());
}

TEST(Application, AccessorsReachTheOneApplicationObject)
{
    CApplication* app = GetApplication();
    EXPECT_EQ(app->Translator(), GetTranslator());
    EXPECT_EQ(app->Calendar(), GetCurrentCalendar());
    EXPECT_EQ(app->Theme(), GetThemeStore());
    EXPECT_EQ(app->Margins(), GetPageMargins());
    EXPECT_EQ(app->Animate(), GetAnimateHelper());
}

namespace
{
struct HelpCall
{
    // Holds a copy of the text, because the caller's buffer may be gone when the test reads it.
    CString file;
    UINT command;
    HWND owner;
};
std::vector<HelpCall> g_helpCalls;

HWND WINAPI RecordHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR)
{
    g_helpCalls.push_back({file ? file : "", command, owner});
    return nullptr;
}

class HelpTopicTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        g_helpCalls.clear();
        SetHtmlHelpFunction(RecordHelp);
    }
    void TearDown() override { SetHtmlHelpFunction(nullptr); }
};
} // namespace

TEST_F(HelpTopicTest, OpensTheTopicInTheHelpFileBesideTheProgram)
{
    // Without a message there is no key to check, so the topic opens at once.
    ShowHelpTopic("calsel", nullptr);
    ASSERT_EQ(1u, g_helpCalls.size());
    EXPECT_STREQ(testenv::ProgramFolder() + "Lunavell.chm::/calsel.htm", g_helpCalls[0].file);
    EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TOPIC), g_helpCalls[0].command);
}

// The dialogs' common base opens help through what the application handed it.
TEST_F(HelpTopicTest, ADialogsHelpOpensItsTopicBesideTheProgramOwnedByTheMainWindow)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Kept apart because DestroyWindow clears m_hWnd before the owners are compared.
    const HWND mainWindow = main.m_hWnd;
    CDialogStats dialog(nullptr);
    ASSERT_TRUE(dialog.Create(IDD_STATS, &main));
    AfxGetApp()->m_pMainWnd = &main;
    dialog.ShowHelp();
    // The dialog's parent stays the same, so the null owner of the second call shows that the
    // owner is looked up through m_pMainWnd at each call. Clearing it also keeps MFC from posting
    // a quit message when this window is destroyed.
    AfxGetApp()->m_pMainWnd = nullptr;
    dialog.ShowHelp();
    dialog.DestroyWindow();
    main.DestroyWindow();

    ASSERT_EQ(2u, g_helpCalls.size());
    EXPECT_STREQ(testenv::ProgramFolder() + "Lunavell.chm::/stats.htm", g_helpCalls[0].file);
    EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TOPIC), g_helpCalls[0].command);
    EXPECT_EQ(mainWindow, g_helpCalls[0].owner);
    EXPECT_EQ(nullptr, g_helpCalls[1].owner);
}

TEST_F(HelpTopicTest, OnlyTheReleaseOfF1OpensTheTopic)
{
    // The first two messages each differ from the accepted one in a single field: the message or
    // the key.
    MSG keyDown{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {}};
    MSG otherKeyUp{nullptr, WM_KEYUP, VK_F2, 0, 0, {}};
    MSG keyUp{nullptr, WM_KEYUP, VK_F1, 0, 0, {}};
    ShowHelpTopic("month", &keyDown);
    ShowHelpTopic("month", &otherKeyUp);
    EXPECT_TRUE(g_helpCalls.empty());
    ShowHelpTopic("month", &keyUp);
    EXPECT_EQ(1u, g_helpCalls.size());
}

namespace
{
// A translated accelerator arrives as WM_COMMAND, which MFC passes to OnCommand; the low word of
// wParam is the command id.
class CCommandCounter : public CWnd
{
  public:
    int commands = 0;
    UINT lastId = 0;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        ++commands;
        lastId = LOWORD(wParam);
        return TRUE;
    }
};

HACCEL MakeF2Table()
{
    // FVIRTKEY makes VK_F2 count as a virtual key and not as a character code. The caller must
    // destroy the table.
    ACCEL accel{FVIRTKEY, VK_F2, 32924};
    return ::CreateAcceleratorTableA(&accel, 1);
}
} // namespace

TEST(TranslateAccelIfVisible, TranslatesOnlyKeyboardMessagesForAVisibleWindow)
{
    CCommandCounter wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "accel", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    HACCEL table = MakeF2Table();
    MSG f2{wnd.GetSafeHwnd(), WM_KEYDOWN, VK_F2, 0, 0, {}};

    // Hidden pages must not steal the keys of the visible one.
    EXPECT_EQ(0, TranslateAccelIfVisible(&wnd, table, &f2));
    EXPECT_EQ(0, wnd.commands);

    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    // The command is sent, not posted, so the counter can be read without pumping messages.
    EXPECT_EQ(1, TranslateAccelIfVisible(&wnd, table, &f2));
    EXPECT_EQ(1, wnd.commands);
    EXPECT_EQ(32924u, wnd.lastId);

    // From here each call changes one argument of the successful one while the window is still
    // visible, so the zero comes from that argument alone.
    MSG mouse{wnd.GetSafeHwnd(), WM_LBUTTONDOWN, 0, 0, 0, {}};
    EXPECT_EQ(0, TranslateAccelIfVisible(&wnd, table, &mouse));
    EXPECT_EQ(0, TranslateAccelIfVisible(nullptr, table, &f2));
    EXPECT_EQ(0, TranslateAccelIfVisible(&wnd, nullptr, &f2));
    EXPECT_EQ(0, TranslateAccelIfVisible(&wnd, table, nullptr));

    ::DestroyAcceleratorTable(table);
    wnd.DestroyWindow();
}
