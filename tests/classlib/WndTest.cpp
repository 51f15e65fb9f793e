/*
 * Exercises window, menu and handle map objects against real windows and menus. Small recording
 * classes note what reached them in logs, counters and flags, and since SendMessage returns only
 * after the handlers have run, a test can compare those notes right after each call. Much rests on
 * the map from handles to objects: creating, attaching or subclassing enters an object there, and
 * its end or that of its window takes it out. The reflection tests send messages to a parent and
 * check whether the control's own object or the parent answered.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "classlib/HandleMap.h"
#include "classlib/Menu.h"
#include "classlib/Wnd.h"

namespace
{

const UINT WM_TEST_BASEONLY = WM_APP + 1;
const UINT WM_TEST_PROBE = WM_APP + 2;
const RECT kSmall = {0, 0, 40, 30};

// Both numbers are appended even when left out, so Text("base range", 200) gives "base range 200
// 0". The expected strings in the tests carry that spare zero.
std::string Text(LPCSTR prefix, int a = 0, int b = 0)
{
    return std::string(prefix) + " " + std::to_string(a) + " " + std::to_string(b);
}

// The log sits in the base class so that base and derived handlers write to one list; the wording
// of an entry tells which message map answered.
class CBaseWnd : public CWnd
{
  public:
    std::vector<std::string> log;

  protected:
    afx_msg void OnSize(UINT, int cx, int cy) { log.push_back(Text("base size", cx, cy)); }
    afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM lParam)
    {
        log.push_back("base only");
        // The sum shows that both parameters arrive and that the handler's result gets back to the
        // sender: 2 and 3 give 5.
        return wParam + lParam;
    }
    afx_msg void OnBaseCommand() { log.push_back("base 100"); }
    afx_msg void OnRange(UINT nID) { log.push_back(Text("base range", nID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_TEST_BASEONLY, OnBaseOnly)
ON_COMMAND(100, OnBaseCommand)
ON_COMMAND_RANGE(200, 210, OnRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd
{
  protected:
    afx_msg void OnSize(UINT, int cx, int cy) { log.push_back(Text("derived size", cx, cy)); }
    afx_msg void OnDerivedCommand() { log.push_back("derived 100"); }
    afx_msg void OnOwnCommand() { log.push_back("derived 101"); }
    DECLARE_MESSAGE_MAP()
};

// WM_SIZE and command 100 are also in the base map, but the search starts here, so these entries
// win. What is absent here, such as commands 200 to 210, is looked up in CBaseWnd's map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_SIZE()
ON_COMMAND(100, OnDerivedCommand)
ON_COMMAND(101, OnOwnCommand)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesHideBaseEntriesAndTheBaseTableStillAnswers)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
    // Creation can already have sent WM_SIZE, which would be logged before the message under test.
    wnd.log.clear();

    // The width goes in the low word and the height in the high word, so the handler gets cx = 30
    // and cy = 40. The message alone does not resize the window.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40));
    EXPECT_EQ(wnd.log, std::vector<std::string>{"derived size 30 40"});

    wnd.log.clear();
    EXPECT_EQ(wnd.SendMessage(WM_TEST_BASEONLY, 2, 3), 5);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"base only"});

    struct Case
    {
        UINT id;
        const char* expected; // nullptr: no handler
    };
    // The ids test both ends of the inclusive range: 200 and 210 are handled, 199 and 211 lie just
    // outside. For those two OnCmdMsg must return FALSE and log nothing.
    const Case cases[] = {
        {100, "derived 100"},      {101, "derived 101"}, {200, "base range 200 0"},
        {210, "base range 210 0"}, {211, nullptr},       {199, nullptr},
    };
    for (const Case& c : cases)
    {
        wnd.log.clear();
        EXPECT_EQ(wnd.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.expected != nullptr) << c.id;
        if (c.expected != nullptr)
            EXPECT_EQ(wnd.log, std::vector<std::string>{c.expected}) << c.id;
        else
            EXPECT_TRUE(wnd.log.empty()) << c.id;
    }

    // A menu command reaches the same table through WM_COMMAND.
    wnd.log.clear();
    // A zero high word and a zero lParam mean that no control sent the command, as with a menu
    // choice.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0), 0);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"base range 205 0"});

    // The handler query finds the object without calling the handler.
    wnd.log.clear();
    // Starts as null, so the target checked below must have been filled in by the query.
    AFX_CMDHANDLERINFO info = {nullptr};
    EXPECT_TRUE(wnd.OnCmdMsg(101, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_TRUE(wnd.log.empty());
}

// Creation hook: the object is bound before the first message.
class CChildWnd : public CWnd
{
  public:
    // Stays null unless the mapped OnCreate runs, so it also shows that the child's message map
    // was in use during creation.
    CWnd* parentSeenInCreate = nullptr;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // This can find the parent only if the object already has its window handle when WM_CREATE
        // arrives.
        parentSeenInCreate = GetParent();
        return CWnd::OnCreate(cs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class CHookedWnd : public CWnd
{
  public:
    UINT firstMessage = 0;
    bool boundAtFirstMessage = false;
    bool childCreated = false;
    bool failCreate = false;
    bool postNcDestroyRan = false;
    CChildWnd child;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Zero stands for "nothing seen yet", so just the first nonzero message is recorded.
        // WindowProc is used because it sees messages before the message map does.
        if (firstMessage == 0)
        {
            firstMessage = message;
            // Both directions of the binding are checked: the object knows its handle, and the map
            // leads from the handle to this object.
            boundAtFirstMessage = m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

  protected:
    // Only sets a flag and does not delete the object, because the tests keep it on the stack.
    void PostNcDestroy() override { postNcDestroyRan = true; }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        // The child is made even when failCreate is set, so that the failing case has a child
        // window that must disappear with its parent.
        childCreated = child.Create(nullptr, "", WS_VISIBLE, kSmall, this, 7) != FALSE;
        // Returning -1 from WM_CREATE makes Windows destroy the new window and the creation call
        // fail.
        return failCreate ? -1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHookedWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHook, ObjectIsBoundBeforeTheFirstMessageAndOnCreateCanCreateChildren)
{
    CHookedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
    EXPECT_NE(wnd.firstMessage, 0u);
    EXPECT_TRUE(wnd.boundAtFirstMessage);
    EXPECT_TRUE(wnd.childCreated);
    // Comparing addresses shows that GetParent gave the real object and not a temporary wrapper
    // for the same handle.
    EXPECT_EQ(wnd.child.parentSeenInCreate, &wnd);
    EXPECT_EQ(wnd.GetDlgItem(7), &wnd.child);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
}

TEST(CreationHook, FailedOnCreateFailsCreateAndReleasesTheObject)
{
    CHookedWnd wnd;
    wnd.failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
    // The handle was set while the window was being created, so it has to be cleared again when
    // creation fails.
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(wnd.postNcDestroyRan);
    EXPECT_EQ(wnd.child.m_hWnd, nullptr); // the child went with its parent
}

// Subclassing existing controls.
class CProbeWnd : public CWnd
{
  public:
    int probes = 0;

  protected:
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        ++probes;
        // A distinctive result: the sender can tell that the probe object answered and not the
        // control's own procedure.
        return 42;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_MESSAGE(WM_TEST_PROBE, OnProbe)
END_MESSAGE_MAP()

std::string ClassName(HWND hWnd)
{
    char name[64] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

TEST(Subclass, ControlKeepsItsClassItsUserDataAndItsOwnBehaviour)
{
    // Registers the common control classes; SysListView32 could not be created below without it.
    AfxInitCommonControls();
    const char* classes[] = {"Button", "Static", "ComboBox", "SysListView32"};
    for (const char* className : classes)
    {
        HWND hControl = ::CreateWindowExA(0, className, "text", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                          nullptr, nullptr);
        ASSERT_NE(hControl, nullptr) << className;
        ::SetWindowLongPtrA(hControl, GWLP_USERDATA, 0x5A5A);
        // Taken before subclassing, to check later that the control gets back exactly this
        // procedure.
        const LONG_PTR classProc = ::GetWindowLongPtrA(hControl, GWLP_WNDPROC);
        {
            CProbeWnd probe;
            ASSERT_TRUE(probe.SubclassWindow(hControl)) << className;
            EXPECT_EQ(ClassName(hControl), className);
            // The user data belongs to whoever uses the control, so the link between window and
            // object must not be kept there.
            EXPECT_EQ(::GetWindowLongPtrA(hControl, GWLP_USERDATA), 0x5A5A) << className;
            EXPECT_EQ(CWnd::FromHandlePermanent(hControl), &probe);
            EXPECT_EQ(::SendMessageA(hControl, WM_TEST_PROBE, 0, 0), 42) << className;
            EXPECT_EQ(probe.probes, 1);

            // Unmapped messages still reach the control's own procedure.
            probe.SetWindowText("changed");
            CString text;
            probe.GetWindowText(text);
            // For the list view the text calls are only run; the round trip is compared for the
            // other three classes.
            if (std::string(className) != "SysListView32")
            {
                EXPECT_STREQ(text, "changed") << className;
            }

            // The second object is a temporary that ends with this statement. Neither its refused
            // attempt nor its destructor may disturb the control, which still belongs to probe.
            EXPECT_FALSE(CProbeWnd().SubclassWindow(hControl)) << "a window has one object";
        }
        // The object's end released the control without destroying it.
        EXPECT_TRUE(::IsWindow(hControl)) << className;
        EXPECT_EQ(::GetWindowLongPtrA(hControl, GWLP_WNDPROC), classProc) << className;
        EXPECT_EQ(CWnd::FromHandlePermanent(hControl), nullptr);
        ::DestroyWindow(hControl);
    }
}

TEST(Ownership, CreatedWindowDiesWithItsObjectAttachedOneDoesNot)
{
    HWND hCreated;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
        // Copied out because the object no longer exists when the handle is checked.
        hCreated = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hCreated));
    // An entry left in the map would point to an object that has gone out of scope.
    EXPECT_EQ(CWnd::FromHandlePermanent(hCreated), nullptr);

    HWND hForeign =
        ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        CWnd wnd;
        // Attach enters the window in the map without making the object its owner, so the
        // destructor lets go of the window and leaves it alive. The test must therefore destroy it
        // itself.
        ASSERT_TRUE(wnd.Attach(hForeign));
        EXPECT_EQ(CWnd::FromHandle(hForeign), &wnd);
    }
    EXPECT_TRUE(::IsWindow(hForeign));
    ::DestroyWindow(hForeign);
}

// Must be created with new, since PostNcDestroy deletes it. The flag is written by the destructor,
// so the bool it points to has to outlive the object.
class CSelfDeletingWnd : public CWnd
{
  public:
    explicit CSelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeletingWnd() override { *m_deleted = true; }

  protected:
    void PostNcDestroy() override
    {
        // The window is gone and the map no longer knows it.
        EXPECT_EQ(m_hWnd, nullptr);
        // Has to be the last step: after it no member may be touched, neither here nor by the code
        // that called PostNcDestroy.
        delete this;
    }

  private:
    bool* m_deleted;
};

TEST(Ownership, ObjectDeletesItselfAfterItsWindowIsGone)
{
    bool deleted = false;
    CSelfDeletingWnd* wnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
    // Kept separately because wnd points to freed memory once the window is destroyed, and the
    // last check still needs the handle.
    HWND hWnd = wnd->m_hWnd;
    EXPECT_FALSE(deleted);
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A thread that ends after it had windows, menus and device contexts leaves the heap whole: the
// run time frees a thread's storage before it runs the destructors of its objects there.
TEST(HandleMap, AThreadThatHadWindowsEndsWithoutHarmToTheHeap)
{
    // Heap damage may not show after a single run, so twenty threads come and go before the heaps
    // are checked.
    for (int round = 0; round < 20; ++round)
    {
        std::thread worker(
            []
            {
                CWnd wnd;
                ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
                // No object exists for the desktop window, so this makes a temporary wrapper. It
                // is not deleted here, which leaves it for the clean-up at the end of the thread.
                CWnd::FromHandle(::GetDesktopWindow());
                CMenu menu;
                ASSERT_TRUE(menu.CreatePopupMenu());
                CMenu::FromHandle(menu.m_hMenu);
                HDC dc = ::GetDC(wnd.m_hWnd);
                CDC::FromHandle(dc);
                CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
                ::ReleaseDC(wnd.m_hWnd, dc);
            });
        // Waits until the thread has ended, so that its clean-up is over before the next round or
        // the heap check.
        worker.join();
    }
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < count && i < 64; ++i)
        EXPECT_TRUE(::HeapValidate(heaps[i], 0, nullptr)) << i;
}

TEST(HandleMap, ForeignWindowsGetTemporaryWrappersThatNeverDestroyThem)
{
    HWND hForeign =
        ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* wrapper = CWnd::FromHandle(hForeign);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, hForeign);
    // A second lookup gives the same wrapper again while the temporary maps have not been emptied.
    EXPECT_EQ(CWnd::FromHandle(hForeign), wrapper);
    // Temporary wrappers do not count as permanent objects, so this lookup finds nothing.
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Ends the temporary wrappers, so the wrapper pointer must not be used from here on; the
    // window itself has to survive.
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsWindow(hForeign));
    ::DestroyWindow(hForeign);
}

// Reflection of control messages to the control's own object.
const UINT ID_REFLECTED = 11, ID_REFLECTED_EX = 12, ID_PLAIN = 13;

// The control's side of reflection. Counters record what it was offered, while passOn and brush
// let a test choose its answer.
class CReflectingButton : public CWnd
{
  public:
    int clicks = 0;
    int notifies = 0;
    int draws = 0;
    BOOL passOn = FALSE;
    HBRUSH brush = nullptr;

  protected:
    afx_msg void OnClicked() { ++clicks; }
    afx_msg BOOL OnClickedEx()
    {
        ++clicks;
        // TRUE ends the message here and FALSE hands it on to the parent, hence the negation: with
        // passOn FALSE the parent hears nothing.
        return !passOn;
    }
    afx_msg void OnClick(NMHDR*, LRESULT* pResult)
    {
        ++notifies;
        *pResult = 77;
    }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        EXPECT_NE(pDC, nullptr);
        EXPECT_EQ(nCtlColor, (UINT)CTLCOLOR_BTN);
        // A null brush means that the control declines, and the parent's OnCtlColor is asked
        // instead.
        return brush;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT) { ++draws; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, OnClickedEx)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CReflectParent : public CWnd
{
  public:
    std::vector<std::string> log;
    HBRUSH brush = nullptr;

  protected:
    afx_msg void OnChildClicked(UINT nID) { log.push_back(Text("parent clicked", nID)); }
    afx_msg void OnChildDoubleClicked(UINT nID) { log.push_back(Text("parent double", nID)); }
    afx_msg void OnChildNotifyClick(UINT nID, NMHDR*, LRESULT* pResult)
    {
        log.push_back(Text("parent notify", nID));
        *pResult = 5;
    }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor)
    {
        log.push_back(Text("parent ctlcolor", nCtlColor));
        return brush;
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT) { log.push_back(Text("parent draw", nIDCtl)); }
    afx_msg void OnChildFocus() { log.push_back("parent focus"); }
    DECLARE_MESSAGE_MAP()
};

// The ranges cover ids 11 to 13, so the parent has entries for the reflecting buttons too. An
// empty parent log therefore means that the control kept the message, not that the parent had no
// handler.
BEGIN_MESSAGE_MAP(CReflectParent, CWnd)
ON_CONTROL_RANGE(BN_CLICKED, ID_REFLECTED, ID_PLAIN, OnChildClicked)
ON_CONTROL_RANGE(BN_DOUBLECLICKED, ID_REFLECTED, ID_PLAIN, OnChildDoubleClicked)
ON_NOTIFY_RANGE(NM_CLICK, ID_REFLECTED, ID_PLAIN, OnChildNotifyClick)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_CONTROL(BN_SETFOCUS, ID_REFLECTED, OnChildFocus)
END_MESSAGE_MAP()

class ReflectionTest : public testing::Test
{
  protected:
    // The parent comes first because the buttons are its children. Two buttons get objects by
    // subclassing; the third remains a bare handle, so its messages have no control object to go
    // to.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        reflected.SubclassWindow(MakeButton(ID_REFLECTED));
        reflectedEx.SubclassWindow(MakeButton(ID_REFLECTED_EX));
        hPlain = MakeButton(ID_PLAIN);
    }

    HWND MakeButton(UINT nID)
    {
        // For a child window the menu argument carries the control id, which is what the parent's
        // range entries match.
        return ::CreateWindowExA(0, "Button", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 20, 10, parent.m_hWnd,
                                 (HMENU)(UINT_PTR)nID, nullptr, nullptr);
    }

    // Builds the message a button sends: id in the low word, notification code in the high word,
    // and the control's handle in lParam, from which its object can be found.
    LRESULT Command(UINT nID, WORD code, HWND hCtrl)
    {
        return parent.SendMessage(WM_COMMAND, MAKEWPARAM(nID, code), (LPARAM)hCtrl);
    }

    LRESULT Notify(UINT nID, HWND hCtrl)
    {
        // NM_CLICK is negative while the code field is unsigned, hence the cast. The header may
        // live on the stack because SendMessage returns after it has been handled.
        NMHDR header = {hCtrl, nID, (UINT)NM_CLICK};
        return parent.SendMessage(WM_NOTIFY, nID, (LPARAM)&header);
    }

    // Declared before the button objects and so destroyed after them: they release their controls
    // first, then the parent's window goes and takes the buttons with it.
    CReflectParent parent;
    CReflectingButton reflected;
    CReflectingButton reflectedEx;
    HWND hPlain = nullptr;
};

TEST_F(ReflectionTest, CommandsAreOfferedToTheControlFirst)
{
    Command(ID_REFLECTED, BN_CLICKED, reflected.m_hWnd);
    EXPECT_EQ(reflected.clicks, 1);
    EXPECT_TRUE(parent.log.empty()) << "a plain reflect entry ends the message";

    Command(ID_PLAIN, BN_CLICKED, hPlain);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent clicked 13 0"});

    // _EX: the handler's FALSE passes the message on to the parent.
    parent.log.clear();
    Command(ID_REFLECTED_EX, BN_DOUBLECLICKED, reflectedEx.m_hWnd);
    EXPECT_EQ(reflectedEx.clicks, 1);
    EXPECT_TRUE(parent.log.empty());
    reflectedEx.passOn = TRUE;
    Command(ID_REFLECTED_EX, BN_DOUBLECLICKED, reflectedEx.m_hWnd);
    // The count rises although the parent also gets the message, so the control was still asked
    // first.
    EXPECT_EQ(reflectedEx.clicks, 2);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent double 12 0"});

    // A code the control does not reflect reaches the parent.
    parent.log.clear();
    // Neither button class entry covers BN_SETFOCUS, so even a control with an object lets it
    // through.
    Command(ID_REFLECTED, BN_SETFOCUS, reflected.m_hWnd);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent focus"});
}

TEST_F(ReflectionTest, NotificationsAreOfferedToTheControlFirstWithTheirResult)
{
    // The control answers 77 and the parent 5, so the result alone shows whose handler set it.
    EXPECT_EQ(Notify(ID_REFLECTED, reflected.m_hWnd), 77);
    EXPECT_EQ(reflected.notifies, 1);
    EXPECT_TRUE(parent.log.empty());

    EXPECT_EQ(Notify(ID_PLAIN, hPlain), 5);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent notify 13 0"});
}

TEST_F(ReflectionTest, CtlColorOfTheControlWinsUnlessItReturnsNull)
{
    CBrush own(RGB(1, 2, 3)), parents(RGB(4, 5, 6));
    // The handles are borrowed from the two CBrush objects, which must live until the last message
    // has been sent.
    parent.brush = parents;
    HDC hDC = ::GetDC(parent.m_hWnd);

    reflected.brush = own;
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)reflected.m_hWnd), (HBRUSH)own);
    EXPECT_TRUE(parent.log.empty());

    reflected.brush = nullptr;
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)reflected.m_hWnd),
              (HBRUSH)parents);
    EXPECT_EQ(parent.log, std::vector<std::string>{Text("parent ctlcolor", CTLCOLOR_BTN)});
    ::ReleaseDC(parent.m_hWnd, hDC);
}

TEST_F(ReflectionTest, DrawItemGoesToTheControlThatHasAnObject)
{
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = ID_REFLECTED;
    item.hwndItem = reflected.m_hWnd;
    // DrawItem returns nothing, so the TRUE has to come from the dispatch, once the control has
    // drawn.
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, ID_REFLECTED, (LPARAM)&item), TRUE);
    EXPECT_EQ(reflected.draws, 1);
    EXPECT_TRUE(parent.log.empty());

    item.CtlID = ID_PLAIN;
    item.hwndItem = hPlain;
    parent.SendMessage(WM_DRAWITEM, ID_PLAIN, (LPARAM)&item);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent draw 13 0"});
}

// Owner-drawn menus reach the menu object through its handle.
class CRecordingMenu : public CMenu
{
  public:
    int measured = 0;
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        ++measured;
        // Fixed sizes, so that the sender can see from the height of 33 that this object filled in
        // the structure.
        item->itemWidth = 80;
        item->itemHeight = 33;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};

TEST(OwnerDrawnMenu, MeasureAndDrawReachTheMenuObject)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, kSmall, nullptr, 0));
    CRecordingMenu root, other;
    ASSERT_TRUE(root.CreatePopupMenu());
    ASSERT_TRUE(other.CreatePopupMenu());
    HMENU hSub = ::CreatePopupMenu(); // a submenu without an object of its own
    ::AppendMenuA(hSub, MF_OWNERDRAW, 501, (LPCSTR)0xB0B);
    root.AppendMenu(MF_OWNERDRAW, 500, (LPCSTR)0xA0A);
    // Makes hSub part of root's tree. That is how its items can be traced to root, and it is
    // destroyed together with root.
    root.AppendMenu(MF_POPUP, (UINT_PTR)hSub, "sub");
    other.AppendMenu(MF_OWNERDRAW, 500, (LPCSTR)0xC0C); // the same command, other data

    struct Case
    {
        UINT id;
        ULONG_PTR data;
        CRecordingMenu* owner;
    };
    // WM_MEASUREITEM names no menu, so the owner must be found from the id and the item data
    // together: 500 with 0xA0A belongs to root, 500 with 0xC0C to other. Item 501 sits in the
    // submenu without an object and falls to root.
    const Case cases[] = {{500, 0xA0A, &root}, {501, 0xB0B, &root}, {500, 0xC0C, &other}};
    for (const Case& c : cases)
    {
        root.measured = other.measured = 0;
        MEASUREITEMSTRUCT measure = {ODT_MENU, 0, c.id, 0, 0, c.data};
        EXPECT_EQ(wnd.SendMessage(WM_MEASUREITEM, 0, (LPARAM)&measure), TRUE);
        EXPECT_EQ(c.owner->measured, 1) << c.id;
        // A total of one shows that the other menu was not asked as well.
        EXPECT_EQ(root.measured + other.measured, 1) << c.id;
        EXPECT_EQ(measure.itemHeight, 33u);
    }

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = 500;
    draw.itemData = 0xC0C;
    // For a menu item this field holds the menu handle, so a draw message, unlike a measure
    // message, says which menu it concerns.
    draw.hwndItem = (HWND)other.m_hMenu;
    wnd.SendMessage(WM_DRAWITEM, 0, (LPARAM)&draw);
    EXPECT_EQ(other.drawn, 1);
    draw.itemID = 501;
    draw.itemData = 0xB0B;
    // This handle has no object of its own, so the drawing must go to root, whose submenu it is.
    draw.hwndItem = (HWND)hSub;
    wnd.SendMessage(WM_DRAWITEM, 0, (LPARAM)&draw);
    EXPECT_EQ(root.drawn, 1);
}

TEST(OwnerDrawnMenu, TrackedPopupIsMeasuredByItsObject)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, kSmall, nullptr, 0));
    CRecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 600, (LPCSTR)0xD0D);
    // Closes the menu as soon as its loop runs.
    ::SetTimer(nullptr, 0, 50,
               [](HWND, UINT, UINT_PTR id, DWORD)
               {
                   ::KillTimer(nullptr, id);
                   ::EndMenu();
               });
    // Runs its own message loop and returns once the menu is closed. The timer set above fires
    // inside that loop and ends the menu after about 50 ms; without it the test would wait for a
    // user. TPM_RETURNCMD gives a choice back as the result instead of sending a command.
    menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &wnd);
    // At least one, because the number of times Windows asks for the size is not fixed here.
    EXPECT_GE(menu.measured, 1);
}

} // namespace
