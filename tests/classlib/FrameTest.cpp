/*
 * Sends menu and command messages to real hidden windows and checks how a frame reacts. The
 * routing tests share one fixture: a page set as the active view of a frame, both backed by an
 * application object, with command handlers that append to a common log so that the first receiver
 * can be read back. The later tests each build their own frame and look at its status bar, layout
 * or loaded title. Frames are created with new and are deleted by the end of their window, so a
 * test destroys the window and then leaves the pointer alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/App.h"
#include "classlib/Dialog.h"
#include "classlib/Frame.h"
#include "classlib/Menu.h"
#include "res/resource.h"
#include "tests/classlib/DialogTemplate.h"

namespace
{

// Shared by the command handlers below. Route clears it before each command, so its entries belong
// to one command only.
std::vector<std::string> g_log;

// The last stop of the route. It handles all three ids, but 11 and 12 are also handled further
// forward, so only 13 should get this far.
class CRoutingApp : public CWinApp
{
  public:
    CRoutingApp() : CWinApp("Routing") {}

  protected:
    afx_msg void OnApp1() { g_log.push_back("app 1"); }
    afx_msg void OnApp2() { g_log.push_back("app 2"); }
    afx_msg void OnApp3() { g_log.push_back("app 3"); }
    afx_msg void OnUpdate3(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingApp, CWinApp)
ON_COMMAND(11, OnApp1)
ON_COMMAND(12, OnApp2)
ON_COMMAND(13, OnApp3)
ON_UPDATE_COMMAND_UI(13, OnUpdate3)
END_MESSAGE_MAP()

class CRoutingFrame : public CFrameWnd
{
  public:
    // The flag belongs to the caller and must outlive the frame, because the destructor writes
    // through the pointer.
    explicit CRoutingFrame(bool* deleted) : m_deleted(deleted) {}
    ~CRoutingFrame() override { *m_deleted = true; }

  protected:
    afx_msg void OnFrame1() { g_log.push_back("frame 1"); }
    afx_msg void OnFrame2() { g_log.push_back("frame 2"); }
    // Update handlers leave a different mark per level (radio here on the page, grey on the frame,
    // check on the application), so a menu item's state tells which one ran.
    afx_msg void OnUpdate2(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()

  private:
    bool* m_deleted;
};

BEGIN_MESSAGE_MAP(CRoutingFrame, CFrameWnd)
ON_COMMAND(11, OnFrame1)
ON_COMMAND(12, OnFrame2)
ON_UPDATE_COMMAND_UI(12, OnUpdate2)
END_MESSAGE_MAP()

class CRoutingPage : public CDialog
{
  protected:
    afx_msg void OnPage1() { g_log.push_back("page 1"); }
    afx_msg void OnUpdate1(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingPage, CDialog)
ON_COMMAND(11, OnPage1)
ON_UPDATE_COMMAND_UI(11, OnUpdate1)
END_MESSAGE_MAP()

class RoutingTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        g_log.clear();
        // There is no matching delete: the frame deletes itself once its window is gone, and its
        // destructor then sets frameDeleted.
        frame = new CRoutingFrame(&frameDeleted);
        ASSERT_TRUE(
            frame->CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(page.CreateIndirect(pageTemplate.Get(), frame));
        // Makes the page the first stop for commands sent to the frame. Being a child window alone
        // is not what the routing test relies on, as it later clears only this setting.
        frame->SetActiveView(&page);
    }

    void TearDown() override
    {
        // A test may already have destroyed the frame, and the pointer is not reset then, so the
        // flag has to be asked before the pointer is used.
        if (!frameDeleted)
            ::DestroyWindow(frame->m_hWnd);
    }

    // Returns the first log entry, "none" if no handler ran, or the entry with " and more" if the
    // command went on to a second handler. That suffix makes an exact comparison fail when routing
    // doesn't stop at the first taker.
    std::string Route(CWnd& target, UINT nID)
    {
        g_log.clear();
        target.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 1), 0); // as from an accelerator
        return g_log.empty() ? "none" : g_log.front() + (g_log.size() > 1 ? " and more" : "");
    }

    CRoutingApp app;
    bool frameDeleted = false;
    CRoutingFrame* frame = nullptr;
    CDialogTemplate pageTemplate{WS_CHILD, 100, 50};
    CRoutingPage page;
};

TEST_F(RoutingTest, CommandsGoToThePageThenTheFrameThenTheApplication)
{
    // The two expectations agree in every row: the route is the same whether the frame or the page
    // receives the message. Id 14 has no handler.
    struct Case
    {
        UINT id;
        const char* fromFrame;
        const char* fromPage;
    };
    const Case cases[] = {
        {11, "page 1", "page 1"},
        {12, "frame 2", "frame 2"},
        {13, "app 3", "app 3"},
        {14, "none", "none"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Route(*frame, c.id), c.fromFrame) << c.id;
        EXPECT_EQ(Route(page, c.id), c.fromPage) << c.id;
    }

    // With no active view the page drops out of the route, so 11, taken by the page before, now
    // reaches the frame although the page's window still exists.
    frame->SetActiveView(nullptr);
    EXPECT_EQ(Route(*frame, 11), "frame 1");
}

TEST_F(RoutingTest, MenuPopupStatesComeFromTheUpdateHandlersAlongTheRoute)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 11, "page");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 12, "frame");
    popup.AppendMenu(MF_STRING, 13, "app");
    popup.AppendMenu(MF_STRING, 14, "nobody");
    // This message is what a frame gets just before a popup opens. No menu has to be shown for the
    // update handlers to run.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, 0);

    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    // The radio mark is part of the item's type and the check is part of its state, so both have
    // to be asked for.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    popup.GetMenuItemInfo(11, &info);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(popup.GetMenuState(12, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup.GetMenuState(13, MF_BYCOMMAND) & MF_CHECKED);
    // Nobody updates or handles 14, and it still stays enabled and unchecked.
    EXPECT_EQ(popup.GetMenuState(14, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), 0u);
}

TEST_F(RoutingTest, FrameIsDeletedAfterItsWindowAndEndsTheLoopAsMainWindow)
{
    app.m_pMainWnd = frame;
    ::DestroyWindow(frame->m_hWnd);
    EXPECT_TRUE(frameDeleted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Destroying the frame's window destroys its child windows too, and the page object, which
    // lives on in the fixture, must have let go of its handle.
    EXPECT_EQ(page.m_hWnd, nullptr);
    MSG msg;
    // Besides proving that a quit was posted, this takes it off the queue. Left there, it would
    // end the next message loop run on this thread.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

class CPromptFrame : public CFrameWnd
{
  public:
    // Builds the prompt from the id, so the pane shows which id the frame asked for without
    // needing string resources.
    void GetMessageString(UINT nID, CString& rMessage) const override
    {
        if (nID == AFX_IDS_IDLEMESSAGE)
            rMessage = "";
        else
            rMessage.Format("prompt %u", nID);
    }
};

// Reads the first pane. The buffer bounds the length, so the texts set in these tests must stay
// below 128 characters.
CString StatusText(HWND hStatus)
{
    char text[128] = {};
    ::SendMessageA(hStatus, SB_GETTEXTA, 0, (LPARAM)text);
    return text;
}

TEST(FramePrompts, MenuSelectionAndMessageStringsSetTheStatusPane)
{
    CPromptFrame* frame = new CPromptFrame;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    // The frame is given no pointer to the bar. The child id is the link between the two.
    HWND hStatus = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                     frame->m_hWnd, (HMENU)AFX_IDW_STATUS_BAR, nullptr, nullptr);
    ASSERT_NE(hStatus, nullptr);
    HMENU hMenu = ::CreatePopupMenu();

    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(32831, MF_STRING), (LPARAM)hMenu);
    EXPECT_STREQ(StatusText(hStatus), "prompt 32831");
    // For an item that opens a submenu the low word is a position, not a command id, so 2 must not
    // turn into "prompt 2".
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(2, MF_POPUP), (LPARAM)hMenu);
    EXPECT_STREQ(StatusText(hStatus), "");
    // Puts a non-empty prompt in place first. Otherwise the text left empty by the submenu step
    // would hide a close that changes nothing.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(32832, MF_STRING), (LPARAM)hMenu);
    // The menu closes: the idle prompt.
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(StatusText(hStatus), "");

    // A text given directly; the result is the previous prompt id.
    EXPECT_EQ(frame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM) "direct"), (LRESULT)AFX_IDS_IDLEMESSAGE);
    EXPECT_STREQ(StatusText(hStatus), "direct");
    frame->SetMessageText(7u);
    EXPECT_STREQ(StatusText(hStatus), "prompt 7");

    ::DestroyMenu(hMenu);
    // Deletes the frame as well, so the pointer must not be used after this.
    frame->DestroyWindow();
}

TEST(FrameLayout, AHiddenFramePlacesItsStatusBarAtTheBottomWhenResized)
{
    // A frame is resized while still hidden at start-up and not resized again when it is shown.
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    HWND hStatus = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                     frame->m_hWnd, (HMENU)AFX_IDW_STATUS_BAR, nullptr, nullptr);
    ASSERT_NE(hStatus, nullptr);
    frame->MoveWindow(0, 0, 500, 400);
    EXPECT_FALSE(frame->IsWindowVisible());
    RECT client, bar;
    // The client rectangle is in client coordinates and the bar's in screen coordinates, so the
    // bar's is mapped before the edges are compared.
    frame->GetClientRect(&client);
    ::GetWindowRect(hStatus, &bar);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.right, client.right);
    frame->DestroyWindow();
}

TEST(FrameLoading, TitleFromTheStringTableAndTheFramesOwnClassAndEdge)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    CString expected;
    // The expected title is read from the same resource, so the test holds when the wording
    // changes.
    expected.LoadString(IDR_MAINFRAME);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, expected);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(frame->GetStyle() & WS_OVERLAPPEDWINDOW, (DWORD)WS_OVERLAPPEDWINDOW);
    frame->DestroyWindow();
}

} // namespace
