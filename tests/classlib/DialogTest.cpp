#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/App.h"
#include "classlib/Dialog.h"
#include "tests/classlib/DialogTemplate.h"

namespace
{

const UINT WM_TEST_CLOSE = WM_APP + 10;
const UINT ID_EDIT = 100;

CDialogTemplate PopupTemplate()
{
    CDialogTemplate dlg(WS_POPUP | WS_BORDER, 120, 60, "Test");
    dlg.Add("Edit", "", ID_EDIT, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12);
    dlg.Add("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 30, 40, 14);
    return dlg;
}

// Ends itself from OnInitDialog, from a posted message or from a timer of
// another window, depending on how the test sets it up.
class CTestDialog : public CDialog
{
  public:
    int endInInit = 0;  // 0: not from OnInitDialog
    int postedCode = 0; // 0: nothing posted
    bool destroyInInit = false;
    bool initRan = false;
    bool ownerEnabledWhileRunning = true;
    bool ownerEnabledInInit = true;
    HWND ownerSeen = nullptr;
    std::vector<UINT> preTranslated;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        initRan = true;
        ownerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        ownerEnabledInInit = ownerSeen != nullptr && ::IsWindowEnabled(ownerSeen);
        if (endInInit != 0)
            EndDialog(endInInit);
        if (postedCode != 0)
            PostMessage(WM_TEST_CLOSE, postedCode);
        if (destroyInInit)
            DestroyWindow();
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            preTranslated.push_back((UINT)pMsg->wParam);
        return CDialog::PreTranslateMessage(pMsg);
    }

  protected:
    afx_msg LRESULT OnTestClose(WPARAM wParam, LPARAM)
    {
        if (ownerSeen != nullptr)
            ownerEnabledWhileRunning = ::IsWindowEnabled(ownerSeen) != FALSE;
        EndDialog((int)wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_MESSAGE(WM_TEST_CLOSE, OnTestClose)
END_MESSAGE_MAP()

TEST(ModalDialog, EndDialogDuringOnInitDialogEndsTheRunAtOnce)
{
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get());
    dlg.endInInit = 17;
    // A posted message would end it with another code if the loop ran.
    dlg.postedCode = 99;
    EXPECT_EQ(dlg.DoModal(), 17);
    EXPECT_TRUE(dlg.initRan);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ; // the posted message of the window that is gone
}

TEST(ModalDialog, PostedMessageEndsTheLoopWithItsCodeAndTheOwnerIsDisabledMeanwhile)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get(), &owner);
    dlg.postedCode = 42;
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.ownerSeen, owner.m_hWnd);
    // Already while the dialog is made: an activation of the owner on its way then is refused.
    EXPECT_FALSE(dlg.ownerEnabledInInit);
    EXPECT_FALSE(dlg.ownerEnabledWhileRunning);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(ModalDialog, ADialogEndedWhileItIsMadeGivesItsOwnerBack)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get(), &owner);
    dlg.endInInit = 3;
    EXPECT_EQ(dlg.DoModal(), 3);
    EXPECT_FALSE(dlg.ownerEnabledInInit);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(ModalDialog, NullParentMeansTheMainWindowOwnsIt)
{
    CWinApp app("Modal");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    app.m_pMainWnd = &main;
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get());
    dlg.postedCode = IDOK;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.ownerSeen, main.m_hWnd);
    app.m_pMainWnd = nullptr;
}

// A hidden window whose timer keeps running while a modal loop runs.
class CTimerWnd : public CWnd
{
  public:
    CTestDialog* dialog = nullptr;
    int ticks = 0;

  protected:
    afx_msg void OnTimer(UINT_PTR)
    {
        if (++ticks == 2)
            dialog->EndDialog(5);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(ModalDialog, TimersOfOtherWindowsAreStillDispatched)
{
    CTimerWnd timer;
    ASSERT_TRUE(timer.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get());
    timer.dialog = &dlg;
    timer.SetTimer(777, 20);
    EXPECT_EQ(dlg.DoModal(), 5);
    EXPECT_EQ(timer.ticks, 2);
    timer.KillTimer(777);
}

CTestDialog* g_escapeTarget = nullptr;

TEST(ModalDialog, KeysArePreTranslatedFromTheControlUpToTheDialog)
{
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.InitModalIndirect(tpl.Get());
    g_escapeTarget = &dlg;

    // Escape in the edit field: the dialog sees it on the way up and
    // IsDialogMessage turns it into IDCANCEL.
    ::SetTimer(nullptr, 0, 30,
               [](HWND, UINT, UINT_PTR id, DWORD)
               {
                   ::KillTimer(nullptr, id);
                   // The dialog itself, not the active window: activation
                   // depends on the window manager.
                   ::PostMessageA(::GetDlgItem(g_escapeTarget->m_hWnd, ID_EDIT), WM_KEYDOWN, VK_ESCAPE, 0);
               });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.preTranslated, std::vector<UINT>{VK_ESCAPE});
}

TEST(ModelessDialog, EndingOrDestroyingDuringOnInitDialogMakesCreateFail)
{
    CDialogTemplate tpl = PopupTemplate();
    CTestDialog dlg;
    dlg.endInInit = IDCANCEL;
    EXPECT_FALSE(dlg.CreateIndirect(tpl.Get()));
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    CTestDialog destroyed;
    destroyed.destroyInInit = true;
    EXPECT_FALSE(destroyed.CreateIndirect(tpl.Get()));
    EXPECT_EQ(destroyed.m_hWnd, nullptr);

    CTestDialog ok;
    ASSERT_TRUE(ok.CreateIndirect(tpl.Get()));
    EXPECT_TRUE(ok.initRan);
    EXPECT_NE(ok.GetDlgItem(ID_EDIT), nullptr);
}

// Notes where it stood when its modal run began, then ends; with moveTo set its initialisation
// places it there itself.
class CPlacedDialog : public CDialog
{
  public:
    POINT moveTo = {-1, -1};
    RECT shown = {};

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (moveTo.x >= 0)
            SetWindowPos(nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PostMessage(WM_TEST_CLOSE);
        return TRUE;
    }

  protected:
    afx_msg LRESULT OnTestClose(WPARAM, LPARAM)
    {
        GetWindowRect(&shown);
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlacedDialog, CDialog)
ON_MESSAGE(WM_TEST_CLOSE, OnTestClose)
END_MESSAGE_MAP()

POINT CentreOf(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT WorkArea()
{
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A modal dialog that its initialisation did not place opens centred on its owner, or on the screen
// when it has none or the owner is hidden; one that placed itself keeps its place.
TEST(ModalDialog, OpensCentredOnItsOwnerUnlessItPlacedItself)
{
    CWinApp app("Placed");
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 100, 80, 700, 500, nullptr, nullptr));
    CDialogTemplate tpl = PopupTemplate();
    const struct
    {
        const char* name;
        CWnd* owner;
        bool ownerShown;
        POINT moveTo;
    } cases[] = {
        {"on its owner", &owner, true, {-1, -1}},
        {"with a hidden owner", &owner, false, {-1, -1}},
        {"without an owner", nullptr, true, {-1, -1}},
        {"placed by itself", &owner, true, {30, 40}},
    };
    for (const auto& c : cases)
    {
        owner.ShowWindow(c.ownerShown ? SW_SHOWNA : SW_HIDE);
        CPlacedDialog dlg;
        dlg.InitModalIndirect(tpl.Get(), c.owner);
        dlg.moveTo = c.moveTo;
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.name;
        RECT expectedAround = WorkArea();
        if (c.owner != nullptr && c.ownerShown)
            owner.GetWindowRect(&expectedAround);
        const POINT centre = CentreOf(dlg.shown);
        if (c.moveTo.x >= 0)
        {
            EXPECT_EQ(dlg.shown.left, c.moveTo.x) << c.name;
            EXPECT_EQ(dlg.shown.top, c.moveTo.y) << c.name;
            continue;
        }
        EXPECT_NEAR(centre.x, CentreOf(expectedAround).x, 1) << c.name;
        EXPECT_NEAR(centre.y, CentreOf(expectedAround).y, 1) << c.name;
    }
}

class CPageParent : public CWnd
{
  public:
    int commands = 0;

  protected:
    afx_msg void OnParentCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPageParent, CWnd)
ON_COMMAND(77, OnParentCommand)
END_MESSAGE_MAP()

TEST(ModelessDialog, ChildPageStaysWhenEndedAndPassesUnhandledCommandsToItsParent)
{
    CPageParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CDialogTemplate tpl(WS_CHILD | WS_VISIBLE, 100, 50);
    tpl.Add("Button", "OK", IDOK, WS_TABSTOP, 5, 5, 40, 14);
    CTestDialog page;
    ASSERT_TRUE(page.CreateIndirect(tpl.Get(), &parent));
    EXPECT_EQ(::GetParent(page.m_hWnd), parent.m_hWnd);

    page.SendMessage(WM_COMMAND, MAKEWPARAM(77, 0), 0);
    EXPECT_EQ(parent.commands, 1);

    // Enter or Escape on a page must not make it vanish from its frame.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_NE(page.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
}

} // namespace
