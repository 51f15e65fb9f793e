/*
 * Exercises the application object with real windows and a real message queue: the message box
 * hook, nested instances, profile naming, message pre-translation and the run loop. The tests
 * share process-wide state, namely the installed hook, the current application pointer and the
 * g_walk log, so what one changes there has to be put back or cleared. Helper classes override
 * virtual methods to record calls, and the tests compare those records with an expected order or
 * exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/App.h"
#include "res/resource.h"

namespace
{

struct HookGuard
{
    // Clears the hook on whatever path the test ends, because the installed lambda refers to
    // locals of that test.
    ~HookGuard() { AfxSetMessageBoxHook(nullptr); }
};

TEST(MessageBoxHook, HookSeesTheTextAndTheTypeWithTheDefaultIcon)
{
    HookGuard guard;
    CWinApp app("Boxes");
    std::string seenText;
    UINT seenType = 0;
    AfxSetMessageBoxHook(
        [&](LPCSTR text, UINT type)
        {
            seenText = text;
            seenType = type;
            return IDNO;
        });

    struct Case
    {
        UINT type;
        UINT seen;
    };
    // A type without an icon gets one: an exclamation mark for OK and OK/Cancel boxes, a question
    // mark for Yes/No boxes. An icon given by the caller stays, and MB_RETRYCANCEL passes through
    // unchanged.
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
        {MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AfxMessageBox("Careful", c.type), IDNO);
        EXPECT_EQ(seenText, "Careful");
        EXPECT_EQ(seenType, c.seen) << c.type;
    }

    // The overload taking an id has to show the string table's text, so the same id is loaded here
    // for comparison.
    CString fromTable;
    fromTable.LoadString(IDR_MAINFRAME);
    AfxMessageBox(IDR_MAINFRAME, MB_OK);
    EXPECT_EQ(seenText, (LPCSTR)fromTable);
}

TEST(Application, ConstructedWithoutInitInstanceAndNestedInstancesRestoreTheOuter)
{
    // Whatever application was current before is remembered, since the outer destructor must bring
    // it back, null or not.
    CWinApp* before = AfxGetApp();
    {
        CWinApp outer("Outer");
        EXPECT_EQ(AfxGetApp(), &outer);
        EXPECT_STREQ(outer.m_pszAppName, "Outer");
        {
            CWinApp inner("Inner");
            EXPECT_EQ(AfxGetApp(), &inner);
        }
        EXPECT_EQ(AfxGetApp(), &outer);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
    }
    EXPECT_EQ(AfxGetApp(), before);
}

TEST(Application, RegistryKeyMakesTheProfileNameTheApplicationName)
{
    CWinApp app("Calendar");
    EXPECT_EQ(app.m_pszProfileName, nullptr);
    app.SetRegistryKey("Maker");
    EXPECT_STREQ(app.m_pszRegistryKey, "Maker");
    EXPECT_STREQ(app.m_pszProfileName, "Calendar");

    // The application may replace its name the way the start-up code does.
    free(const_cast<LPSTR>(app.m_pszAppName));
    app.m_pszAppName = _strdup("Renamed");
    // A second call takes the name afresh, so the profile name moves from Calendar to Renamed.
    app.SetRegistryKey("Maker");
    EXPECT_STREQ(app.m_pszProfileName, "Renamed");
}

// Names of the windows asked so far, in call order; emptied before each walk.
std::vector<std::string> g_walk;

class CWalkWnd : public CWnd
{
  public:
    CWalkWnd(const char* name, bool eat = false) : m_name(name), m_eat(eat) {}
    BOOL PreTranslateMessage(MSG*) override
    {
        g_walk.push_back(m_name);
        return m_eat;
    }

  private:
    const char* m_name;
    bool m_eat;
};

TEST(Application, PreTranslateWalksFromTheTargetToItsTopLevelWindowThenTheMainWindow)
{
    CWinApp app("Walk");
    CWalkWnd main("main"), top("top"), child("child"), grandChild("grandchild"), mainChild("mainchild");
    ASSERT_TRUE(main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "", 0, RECT{0, 0, 10, 10}, &top, 1));
    ASSERT_TRUE(grandChild.Create(nullptr, "", 0, RECT{0, 0, 5, 5}, &child, 2));
    ASSERT_TRUE(mainChild.Create(nullptr, "", 0, RECT{0, 0, 5, 5}, &main, 3));
    app.m_pMainWnd = &main;

    struct Case
    {
        HWND target;
        std::vector<std::string> walk;
    };
    // From the grandchild the walk climbs through child and top and then visits main. When main is
    // itself the top-level window it is asked once, as the third case shows.
    const Case cases[] = {
        {grandChild.m_hWnd, {"grandchild", "child", "top", "main"}},
        {top.m_hWnd, {"top", "main"}},
        {mainChild.m_hWnd, {"mainchild", "main"}},
    };
    for (const Case& c : cases)
    {
        g_walk.clear();
        MSG msg = {c.target, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
        EXPECT_FALSE(app.PreTranslateMessage(&msg));
        EXPECT_EQ(g_walk, c.walk);
    }

    CWalkWnd eater("eater", true);
    ASSERT_TRUE(eater.Create(nullptr, "", 0, RECT{0, 0, 5, 5}, &top, 4));
    g_walk.clear();
    MSG msg = {eater.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {0, 0}};
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(g_walk, std::vector<std::string>{"eater"});
    // app was declared first and so is destroyed after the windows; clearing the pointer keeps it
    // from referring to a dead window object.
    app.m_pMainWnd = nullptr;
}

class CLoopApp : public CWinApp
{
  public:
    std::vector<LONG> idleCounts;
    bool initResult = true;
    bool exitRan = false;
    BOOL InitInstance() override { return initResult; }
    // Records the count and posts the quit once the base class reports no further idle work, so
    // Run ends by itself.
    BOOL OnIdle(LONG lCount) override
    {
        idleCounts.push_back(lCount);
        const BOOL more = CWinApp::OnIdle(lCount);
        if (!more)
            ::PostQuitMessage(3); // once the idle work is done
        return more;
    }
    int ExitInstance() override
    {
        exitRan = true;
        return CWinApp::ExitInstance() + 100;
    }
};

class CCountingWnd : public CWnd
{
  public:
    int pings = 0;

  protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++pings;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
ON_MESSAGE(WM_APP + 5, OnPing)
END_MESSAGE_MAP()

TEST(Application, RunDispatchesUntilQuitAndEndsWithExitInstance)
{
    CLoopApp app;
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.PostMessage(WM_APP + 5);
    wnd.PostMessage(WM_APP + 5);
    EXPECT_EQ(app.Run(), 103);
    EXPECT_EQ(wnd.pings, 2);
    EXPECT_TRUE(app.exitRan);
    // Count 0 leaves more to do and count 1 finishes, which posts quit code 3; ExitInstance adds
    // 100, hence the 103 above.
    EXPECT_EQ(app.idleCounts, (std::vector<LONG>{0, 1}));
}

TEST(Application, FailedInitInstanceStillRunsExitInstance)
{
    CLoopApp app;
    app.initResult = false;
    // No loop ran and no quit was posted, so the base exit code is 0 and the override makes it
    // 100.
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_HIDE), 100);
    EXPECT_TRUE(app.exitRan);
    EXPECT_TRUE(app.idleCounts.empty());
}

} // namespace
