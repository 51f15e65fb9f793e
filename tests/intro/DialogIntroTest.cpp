// The intro viewer's window: its place, the pages it sends to the browser, its caption, its buttons
// and its layout; and its application object.
#include "intro/ApplicationIntro.h"
#include "intro/DialogIntro.h"
#include "tests/support/MessagePump.h"
#include "util/UtilDialogUnits.h"
#include "util/UtilPath.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
CString Caption(HWND hwnd)
{
    // Starts empty, so a window without a caption, or a call that fails, gives an empty text.
    // Longer captions are cut at 255 characters.
    char text[256] = "";
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

CRect ChildRect(HWND dialog, int id)
{
    CRect rect;
    // With null as the source window, MapWindowPoints converts from screen coordinates, and the
    // count of 2 takes both corners of the rectangle at once.
    HWND child = ::GetDlgItem(dialog, id);
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A modeless intro window over a fixed program path and work area, whose addresses are recorded.
class DialogIntroTest : public testing::Test
{
  protected:
    // All of this must be in place before a test calls Create, as the window takes its position
    // and sends its first page while it is being created.
    void SetUp() override
    {
        UtilOverrideProgramPath("C:\\Apps\\Lunavell\\Zelvo.exe");
        CDialogIntro::OverrideWorkArea(&m_workArea);
        CWebBrowser::SetNavigateHook([this](CWebBrowser*, LPCSTR url) { m_urls.push_back(url); });
    }
    // The window goes first, while the overrides it was made with still hold. The hook must then
    // be cleared, since it holds a pointer to this fixture, and the control factory is reset here
    // for a test that set one.
    void TearDown() override
    {
        if (m_dialog.m_hWnd != nullptr)
            m_dialog.DestroyWindow();
        CWebBrowser::SetNavigateHook(nullptr);
        CWebBrowser::SetControlFactory(nullptr);
        CDialogIntro::OverrideWorkArea(nullptr);
        UtilOverrideProgramPath(nullptr);
    }

    // Sends the dialog the message that a clicked button would send. The button itself takes no
    // part, so the tests check separately whether it is enabled.
    void Click(int id)
    {
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(::GetDlgItem(m_dialog.m_hWnd, id)));
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(m_dialog.m_hWnd, id)) != FALSE; }

    // 1000 by 700 pixels and away from the origin, so a placement that forgot the left or top
    // offset would show.
    RECT m_workArea{100, 20, 1100, 720};
    std::vector<CString> m_urls;
    CDialogIntro m_dialog;
};
} // namespace

TEST(IntroPlacement, StandsAgainstTheRightEdgeFromTopToBottom)
{
    // 800 pixels is what 400 dialog units give with the system font's usual 8-pixel base unit.
    struct Case
    {
        // The width is the smaller of the preferred one and half the work area, measured back from
        // the right edge. At 2560 pixels half is 1280, so 800 is used and the left edge is 2560 -
        // 800 = 1760; at 1000 pixels half is 500 and wins.
        RECT workArea;
        int preferredWidth;
        RECT expected;
    } cases[] = {
        {{0, 0, 1600, 1170}, 800, {800, 0, 1600, 1170}},   // exactly half: half
        {{0, 0, 2560, 1400}, 800, {1760, 0, 2560, 1400}},  // wide: its own width
        {{0, 0, 1000, 740}, 800, {500, 0, 1000, 740}},     // narrow: half the work area
        {{60, 0, 1060, 768}, 800, {560, 0, 1060, 768}},    // taskbar on the left
        {{0, 30, 1600, 1200}, 800, {800, 30, 1600, 1200}}, // taskbar on top
        {{-1280, 0, 0, 1024}, 400, {-400, 0, 0, 1024}},    // a screen left of the first
    };
    for (const Case& c : cases)
    {
        const CRect place = IntroWindowRect(c.workArea, c.preferredWidth);
        EXPECT_EQ(place, CRect(c.expected))
            << "work area from " << c.workArea.left << " to " << c.workArea.right;
    }
}

TEST(IntroPagePath, TheFolderZelvoBesideTheProgramWithOneSeparatorEach)
{
    // Page 0 has no number in its name, and pages outside 0 to 4 give an empty path. A run of
    // separators before the program's name shrinks to one backslash, while those further left,
    // such as the pair that starts a server path, stay as they are.
    struct Case
    {
        LPCSTR program;
        int page;
        LPCSTR expected;
    } cases[] = {
        {"C:\\Apps\\Lunavell\\Zelvo.exe", 0, "C:\\Apps\\Lunavell\\Zelvo\\index.htm"},
        {"C:\\Apps\\Lunavell\\Zelvo.exe", 3, "C:\\Apps\\Lunavell\\Zelvo\\index3.htm"},
        {"C:\\Apps\\Lunavell\\Zelvo.exe", 4, "C:\\Apps\\Lunavell\\Zelvo\\index4.htm"},
        {"C:\\Apps\\Lunavell\\\\Zelvo.exe", 1, "C:\\Apps\\Lunavell\\Zelvo\\index1.htm"},
        {"C:\\Apps\\Lunavell/\\/Zelvo.exe", 2, "C:\\Apps\\Lunavell\\Zelvo\\index2.htm"},
        {"C:/Apps/Lunavell/Zelvo.exe", 0, "C:/Apps/Lunavell\\Zelvo\\index.htm"},
        {"C:\\Zelvo.exe", 0, "C:\\Zelvo\\index.htm"},
        {"\\\\server\\share\\Zelvo.exe", 1, "\\\\server\\share\\Zelvo\\index1.htm"},
        {"C:\\Apps\\Lunavell\\Zelvo.exe", -1, ""},
        {"C:\\Apps\\Lunavell\\Zelvo.exe", 5, ""},
    };
    for (const Case& c : cases)
    {
        UtilOverrideProgramPath(c.program);
        EXPECT_STREQ(IntroPagePath(c.page), c.expected) << c.program << " page " << c.page;
    }
    UtilOverrideProgramPath(nullptr);
}

TEST_F(DialogIntroTest, OpensOnTheFirstPageAgainstTheRightEdgeOfTheWorkArea)
{
    ASSERT_TRUE(m_dialog.Create(CDialogIntro::IDD));
    CRect window;
    m_dialog.GetWindowRect(&window);
    // The expected width is computed from the system's own dialog units, so the check does not
    // depend on the font size of the computer.
    EXPECT_EQ(window, IntroWindowRect(m_workArea, DluToPixels(400, TRUE)));
    EXPECT_EQ(window.right, m_workArea.right);
    EXPECT_EQ(window.top, m_workArea.top);
    EXPECT_EQ(window.bottom, m_workArea.bottom);

    EXPECT_STREQ(Caption(m_dialog.m_hWnd), "Lunavell Quick Intro - Page 1/5");
    EXPECT_FALSE(Enabled(IDC_INTRO_BACK));
    EXPECT_TRUE(Enabled(IDC_INTRO_NEXT));
    EXPECT_TRUE(Enabled(IDCANCEL));
    // Comparing the whole list also shows that opening the window sends the browser one address,
    // not several.
    EXPECT_EQ(m_urls, std::vector<CString>{"C:\\Apps\\Lunavell\\Zelvo\\index.htm"});
    // The answer holds the button's id in its low word and DC_HASDEFID in its high word. With Next
    // as the default button, Enter turns the page.
    EXPECT_EQ(m_dialog.GetDefID(), static_cast<DWORD>(MAKELONG(IDC_INTRO_NEXT, DC_HASDEFID)));
    EXPECT_EQ(reinterpret_cast<HICON>(m_dialog.SendMessage(WM_QUERYDRAGICON)),
              reinterpret_cast<HICON>(m_dialog.SendMessage(WM_GETICON, ICON_BIG)));
}

TEST_F(DialogIntroTest, NextAndBackPageThroughTheFiveWithTheOutwardButtonDisabledAtEachEnd)
{
    ASSERT_TRUE(m_dialog.Create(CDialogIntro::IDD));
    // The steps build on each other, four forward and four back from the first page, so a step
    // cannot be moved or left out alone.
    struct Step
    {
        int button;
        LPCSTR url;
        LPCSTR caption;
        bool back, next;
    } steps[] = {
        {IDC_INTRO_NEXT, "index1.htm", "Lunavell Quick Intro - Page 2/5", true, true},
        {IDC_INTRO_NEXT, "index2.htm", "Lunavell Quick Intro - Page 3/5", true, true},
        {IDC_INTRO_NEXT, "index3.htm", "Lunavell Quick Intro - Page 4/5", true, true},
        {IDC_INTRO_NEXT, "index4.htm", "Lunavell Quick Intro - Page 5/5", true, false},
        {IDC_INTRO_BACK, "index3.htm", "Lunavell Quick Intro - Page 4/5", true, true},
        {IDC_INTRO_BACK, "index2.htm", "Lunavell Quick Intro - Page 3/5", true, true},
        {IDC_INTRO_BACK, "index1.htm", "Lunavell Quick Intro - Page 2/5", true, true},
        {IDC_INTRO_BACK, "index.htm", "Lunavell Quick Intro - Page 1/5", false, true},
    };
    for (const Step& step : steps)
    {
        // Emptied before each click, so the comparison demands exactly one new address for it.
        m_urls.clear();
        Click(step.button);
        EXPECT_EQ(m_urls, std::vector<CString>{CString("C:\\Apps\\Lunavell\\Zelvo\\") + step.url});
        EXPECT_STREQ(Caption(m_dialog.m_hWnd), step.caption);
        EXPECT_EQ(Enabled(IDC_INTRO_BACK), step.back) << step.caption;
        EXPECT_EQ(Enabled(IDC_INTRO_NEXT), step.next) << step.caption;
    }
}

TEST_F(DialogIntroTest, AResizeInsetsTheBrowserAndMovesTheButtonsOntoTheBottomBand)
{
    ASSERT_TRUE(m_dialog.Create(CDialogIntro::IDD));
    // First one size, then a larger one, so the second pass has to move the controls from a layout
    // already changed.
    const CRect sizes[] = {{0, 0, 500, 400}, {0, 0, 900, 700}};
    for (const CRect& size : sizes)
    {
        m_dialog.SetWindowPos(nullptr, 0, 0, size.Width(), size.Height(), SWP_NOMOVE | SWP_NOZORDER);
        // Read after the resize, because the size set above includes the frame and the caption,
        // and the layout counts from the client area.
        CRect client;
        m_dialog.GetClientRect(&client);
        const int buttonTop = client.bottom - DluToPixels(14, FALSE);

        // The browser control depends on what the computer offers. Without it the buttons are
        // still checked.
        if (::GetDlgItem(m_dialog.m_hWnd, IDC_INTRO_BROWSER) != nullptr)
        {
            // The bottom inset of 17 units is the 3-unit margin plus the 14 units of the button
            // row.
            EXPECT_EQ(ChildRect(m_dialog.m_hWnd, IDC_INTRO_BROWSER),
                      CRect(DluToPixels(3, TRUE), DluToPixels(3, FALSE), client.right - DluToPixels(3, TRUE),
                            client.bottom - DluToPixels(17, FALSE)));
        }
        const CRect back = ChildRect(m_dialog.m_hWnd, IDC_INTRO_BACK);
        const CRect next = ChildRect(m_dialog.m_hWnd, IDC_INTRO_NEXT);
        const CRect close = ChildRect(m_dialog.m_hWnd, IDCANCEL);
        EXPECT_EQ(back.TopLeft(), CPoint(DluToPixels(3, TRUE), buttonTop));
        // Back starts at 3 units and is 50 wide, so 63 leaves a gap of 10 between the two. For
        // Close, 39 is its width of 36 plus the margin of 3.
        EXPECT_EQ(next.TopLeft(), CPoint(DluToPixels(63, TRUE), buttonTop));
        EXPECT_EQ(close.TopLeft(), CPoint(client.right - DluToPixels(39, TRUE), buttonTop));
        // Moved, not resized: the template's 50 x 14 and 36 x 14 units.
        CRect template50{0, 0, 50, 14}, template36{0, 0, 36, 14};
        // MapDialogRect converts by the dialog's own font, as Windows does when it makes the
        // buttons from the template.
        m_dialog.MapDialogRect(&template50);
        m_dialog.MapDialogRect(&template36);
        EXPECT_EQ(back.Size(), template50.Size());
        EXPECT_EQ(next.Size(), template50.Size());
        EXPECT_EQ(close.Size(), template36.Size());
    }
}

TEST_F(DialogIntroTest, ABrowserControlThatCannotBeCreatedLeavesTheWindowWorking)
{
    // Set before Create, which is when the control is asked for. The factory hands out no object
    // and an error, as for a class that is not registered.
    CWebBrowser::SetControlFactory(
        [](IUnknown** control)
        {
            *control = nullptr;
            return REGDB_E_CLASSNOTREG;
        });
    ASSERT_TRUE(m_dialog.Create(CDialogIntro::IDD));
    EXPECT_TRUE(::IsWindow(m_dialog.m_hWnd));
    EXPECT_EQ(::GetDlgItem(m_dialog.m_hWnd, IDC_INTRO_BROWSER), nullptr);
    EXPECT_STREQ(Caption(m_dialog.m_hWnd), "Lunavell Quick Intro - Page 1/5");
    // Paging goes on without a browser: the caption and the buttons follow the page number, not
    // the control.
    Click(IDC_INTRO_NEXT);
    EXPECT_STREQ(Caption(m_dialog.m_hWnd), "Lunavell Quick Intro - Page 2/5");
    EXPECT_TRUE(Enabled(IDC_INTRO_BACK));
}

namespace
{
// Whether the calling thread is in an apartment; leaves it as it was.
bool InApartment()
{
    // S_OK means that this call made the apartment, so there was none before. S_FALSE means there
    // was one already, and an error such as RPC_E_CHANGED_MODE means one of another kind.
    const HRESULT joined = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Calls that succeeded, S_FALSE included, must be balanced; a failed one must not be, or the
    // thread would lose an apartment it still uses.
    if (SUCCEEDED(joined))
        ::CoUninitialize();
    return joined != S_OK;
}

struct ThreadWindowSearch
{
    HWND found = nullptr;
};

// TRUE goes on to the next window and FALSE ends the enumeration, so the first visible window is
// the one kept.
BOOL CALLBACK FirstVisible(HWND hwnd, LPARAM lParam)
{
    if (!::IsWindowVisible(hwnd))
        return TRUE;
    reinterpret_cast<ThreadWindowSearch*>(lParam)->found = hwnd;
    return FALSE;
}
} // namespace

TEST(ApplicationIntro, RunsTheWindowInAnOleApartmentAndLeavesItAfterwards)
{
    CApplicationIntro app;
    // Each flag, like the result, starts at the opposite of what is expected, so the test fails if
    // the code that sets it does not run.
    bool apartmentWhileCreating = false;
    bool apartmentBefore = true, apartmentAfter = true;
    BOOL result = TRUE;
    // Called while the window is being created, so it sees the apartment of that moment. It then
    // fails, which keeps a real browser out of the test.
    CWebBrowser::SetControlFactory(
        [&](IUnknown** control)
        {
            apartmentWhileCreating = InApartment();
            *control = nullptr;
            return E_FAIL;
        });
    DWORD threadId = 0;
    std::thread viewer(
        [&]
        {
            threadId = ::GetCurrentThreadId();
            // An apartment belongs to a thread, so all the readings are taken on the viewer's
            // thread. InitInstance returns after the window has closed, which makes the last
            // reading the state left behind.
            apartmentBefore = InApartment();
            result = app.InitInstance();
            apartmentAfter = InApartment();
        });
    ThreadWindowSearch search;
    const bool shown = PumpUntil(
        [&]
        {
            if (threadId != 0)
                ::EnumThreadWindows(threadId, FirstVisible, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        10000);
    // Cancel closes the window as its button does. That lets InitInstance return and the thread
    // end.
    if (shown)
    {
        EXPECT_STREQ(Caption(search.found), "Lunavell Quick Intro - Page 1/5");
        ::PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    // The results are read after the join, when the thread can no longer write them. The ASSERT
    // waits for it as well: leaving the test with the thread unjoined would end the whole program.
    viewer.join();
    // The factory refers to local variables of this test, so it must be gone before they are.
    CWebBrowser::SetControlFactory(nullptr);

    ASSERT_TRUE(shown);
    EXPECT_FALSE(apartmentBefore);
    EXPECT_TRUE(apartmentWhileCreating) << "the browser control needs OLE on its thread";
    EXPECT_FALSE(apartmentAfter);
    EXPECT_FALSE(result) << "the program ends with its window";
}
