/*
 * Checks what the tray icon tells the shell. A hook takes the place of the shell call, copies each
 * record into g_calls and answers with g_shellResult, so a test can play a shell that accepts or
 * refuses. Tests then call Create, SetState and Remove and read the records in the order they were
 * sent. The last test runs outside the fixture, without the hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/util/UtilTestWindows.h"
#include "util/UtilTrayIcon.h"

namespace
{
// Holds copies, because the record behind the hook's pointer may have changed or gone by the time
// a test looks.
struct NotifyCall
{
    DWORD message;
    DWORD size;
    HWND owner;
    UINT id;
    UINT flags;
    UINT callback;
    HICON icon;
    std::string tip;
};

std::vector<NotifyCall> g_calls;
BOOL g_shellResult = TRUE;

BOOL RecordNotify(DWORD message, NOTIFYICONDATAA* data)
{
    // strnlen stops at the end of szTip, so a tip without a closing null can't make the copy read
    // past the field.
    g_calls.push_back({message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                       data->hIcon, std::string(data->szTip, strnlen(data->szTip, sizeof(data->szTip)))});
    return g_shellResult;
}

// Gives distinct made-up handles, 0x1001 for n = 1. They serve for comparison alone and must not
// reach a real shell call.
HICON FakeIcon(int n)
{
    return reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1000 + n));
}

class TrayIconTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_calls.clear();
        g_shellResult = TRUE;
        UtilSetShellNotifyIconHook(RecordNotify);
    }
    // The hook is global, so it has to be taken out again for tests that don't use this fixture.
    void TearDown() override { UtilSetShellNotifyIconHook(NULL); }

    // State n shows FakeIcon(n), which lets a test read the state from the recorded icon. A new
    // icon starts with FakeIcon(0).
    BOOL CreateIcon(CUtilTrayIcon& icon, LPCSTR tip = "Lunavell", CWnd* owner = NULL)
    {
        return icon.Create(owner, tip, FakeIcon(0), FakeIcon(1), FakeIcon(2), FakeIcon(3));
    }
};
} // namespace

TEST_F(TrayIconTest, CreateAddsTheFirstVersionRecord)
{
    TestWindow<CWnd> owner("STATIC", WS_POPUP);
    CUtilTrayIcon icon;
    EXPECT_TRUE(CreateIcon(icon, "Lunavell", owner.Object()));

    ASSERT_EQ(1u, g_calls.size());
    const NotifyCall& add = g_calls[0];
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), add.message);
    EXPECT_EQ(static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE), add.size);
    EXPECT_EQ(owner.Hwnd(), add.owner);
    EXPECT_EQ(0u, add.id);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), add.flags);
    EXPECT_EQ(0x805u, add.callback);
    EXPECT_EQ(FakeIcon(0), add.icon);
    EXPECT_EQ("Lunavell", add.tip);
}

TEST_F(TrayIconTest, TipIsOptionalAndCut)
{
    const std::string longTip(80, 'x');
    struct Case
    {
        const char* tip;
        bool hasTipFlag;
        std::string stored;
    } cases[] = {
        {NULL, false, ""},
        {"", false, ""},
        {"a", true, "a"},
        {longTip.c_str(), true, std::string(61, 'x')},
    };
    for (const Case& c : cases)
    {
        g_calls.clear();
        CUtilTrayIcon icon;
        CreateIcon(icon, c.tip);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(c.hasTipFlag, (g_calls[0].flags & NIF_TIP) != 0) << (c.tip ? c.tip : "(null)");
        EXPECT_EQ(c.stored, g_calls[0].tip);
        EXPECT_EQ(NULL, g_calls[0].owner);
    }
}

TEST_F(TrayIconTest, SecondCreateKeepsTheFirst)
{
    CUtilTrayIcon icon;
    ASSERT_TRUE(CreateIcon(icon, "first"));
    EXPECT_TRUE(icon.Create(NULL, "second", FakeIcon(10), FakeIcon(11), FakeIcon(12), FakeIcon(13)));
    EXPECT_EQ(1u, g_calls.size());

    EXPECT_TRUE(icon.SetState(1));
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(FakeIcon(1), g_calls[1].icon);
    EXPECT_EQ("first", g_calls[1].tip);
}

TEST_F(TrayIconTest, SecondCreateAfterRefusalRepeatsTheRefusal)
{
    g_shellResult = FALSE;
    CUtilTrayIcon icon;
    EXPECT_FALSE(CreateIcon(icon));
    // Not added, so the next Create tries again.
    g_shellResult = TRUE;
    EXPECT_TRUE(CreateIcon(icon));
    EXPECT_EQ(2u, g_calls.size());
}

TEST_F(TrayIconTest, SetStateModifiesOnlyOnChange)
{
    CUtilTrayIcon icon;
    ASSERT_TRUE(CreateIcon(icon));
    g_calls.clear();

    EXPECT_TRUE(icon.SetState(2));
    EXPECT_EQ(2, icon.SetState(2)); // unchanged: the current state is the answer
    EXPECT_EQ(2, icon.SetState(4));
    EXPECT_EQ(2, icon.SetState(-1));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), g_calls[0].message);
    EXPECT_EQ(FakeIcon(2), g_calls[0].icon);

    g_shellResult = FALSE;
    EXPECT_FALSE(icon.SetState(0));
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(FakeIcon(0), g_calls[1].icon);
}

TEST_F(TrayIconTest, NothingHappensWhileNotAdded)
{
    g_shellResult = FALSE;
    CUtilTrayIcon icon;
    EXPECT_FALSE(CreateIcon(icon));
    g_calls.clear();
    g_shellResult = TRUE;

    EXPECT_EQ(0, icon.SetState(2));
    EXPECT_FALSE(icon.Remove());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TrayIconTest, RemoveDeletesOnceAndClears)
{
    CUtilTrayIcon icon;
    ASSERT_TRUE(CreateIcon(icon));
    ASSERT_TRUE(icon.SetState(3));
    g_calls.clear();

    EXPECT_TRUE(icon.Remove());
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), g_calls[0].message);
    EXPECT_FALSE(icon.Remove());
    EXPECT_EQ(0, icon.SetState(1));
    EXPECT_EQ(1u, g_calls.size());

    // Added again, it starts over at state 0 with the new icons.
    ASSERT_TRUE(icon.Create(NULL, "again", FakeIcon(20), FakeIcon(21), FakeIcon(22), FakeIcon(23)));
    EXPECT_EQ(FakeIcon(20), g_calls.back().icon);
    EXPECT_TRUE(icon.SetState(3));
    EXPECT_EQ(FakeIcon(23), g_calls.back().icon);
}

TEST_F(TrayIconTest, DestructorRemovesAnAddedIcon)
{
    {
        CUtilTrayIcon icon;
        ASSERT_TRUE(CreateIcon(icon));
    }
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), g_calls[1].message);

    g_calls.clear();
    g_shellResult = FALSE;
    {
        CUtilTrayIcon icon;
        CreateIcon(icon);
    }
    EXPECT_EQ(1u, g_calls.size()); // the refused add only
}

TEST(TrayIconShell, TheShellTakesTheRecord)
{
    TestWindow<CWnd> owner("STATIC", WS_POPUP);
    HICON app = LoadIconA(NULL, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
    CUtilTrayIcon icon;
    EXPECT_TRUE(icon.Create(owner.Object(), "Lunavell", app, app, app, app));
    EXPECT_TRUE(icon.SetState(1));
    EXPECT_TRUE(icon.Remove());
}
