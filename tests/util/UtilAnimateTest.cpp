/*
 * Tries the window helpers on live windows: showing and hiding, layered transparency, finding an
 * earlier instance by a marker in the window's user data, and queries for focus, class name and
 * caption font. A TestWindow gives the CWnd that a helper takes and the handle by which the test
 * asks Windows directly for the effect. Most helpers are also given NULL or a CWnd without a
 * window and have to refuse it.
 */
#include <gtest/gtest.h>

#include "tests/util/UtilTestWindows.h"
#include "util/UtilAnimate.h"

namespace
{
// The helper as it is on a system whose user32 has no AnimateWindow.
class AnimateWithoutSystemFade : public CUtilAnimate
{
  public:
    AnimateWithoutSystemFade() { m_pfnAnimateWindow = NULL; }
};

const DWORD kTestMarker = 0x4C754E61;
} // namespace

TEST(UtilAnimate, ShowsAndHides)
{
    CUtilAnimate system;
    AnimateWithoutSystemFade fallback;
    CUtilAnimate* helpers[] = {&system, &fallback};
    for (CUtilAnimate* helper : helpers)
    {
        // A new popup for each helper, so that the second one also starts from a hidden window.
        TestWindow<CWnd> popup("STATIC", WS_POPUP);
        ASSERT_FALSE(IsWindowVisible(popup.Hwnd()));

        EXPECT_TRUE(helper->Animate(popup.Object(), 300, AW_BLEND));
        EXPECT_TRUE(IsWindowVisible(popup.Hwnd()));
        EXPECT_TRUE(helper->Animate(popup.Object(), 300, AW_BLEND | AW_HIDE));
        EXPECT_FALSE(IsWindowVisible(popup.Hwnd()));
    }
}

TEST(UtilAnimate, MissingWindowIsRefused)
{
    CUtilAnimate helper;
    CWnd empty;
    EXPECT_FALSE(helper.Animate(NULL, 300, AW_BLEND));
    EXPECT_FALSE(helper.Animate(&empty, 300, AW_BLEND));

    // An object whose window has been destroyed behind its back.
    TestWindow<CWnd> popup("STATIC", WS_POPUP);
    DestroyWindow(popup.Hwnd());
    EXPECT_FALSE(helper.Animate(popup.Object(), 300, AW_BLEND));
}

TEST(UtilWindowTransparency, SetsTheLayeredAttributes)
{
    // Modes 0, 1 and 2 ask for the colour key, the alpha value and both. The -1 pins down that a
    // mode outside that range is treated as both.
    struct Case
    {
        int mode;
        DWORD flags;
    } cases[] = {
        {0, LWA_COLORKEY}, {1, LWA_ALPHA}, {2, LWA_COLORKEY | LWA_ALPHA}, {-1, LWA_COLORKEY | LWA_ALPHA}};
    for (const Case& c : cases)
    {
        TestWindow<CWnd> popup("STATIC", WS_POPUP);
        EXPECT_TRUE(UtilSetWindowTransparency(popup.Object(), RGB(1, 2, 3), 200, c.mode)) << c.mode;
        // Windows accepts layered attributes only on a window with this style, so it has to be set
        // whatever the mode.
        EXPECT_TRUE(GetWindowLongA(popup.Hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);

        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(popup.Hwnd(), &key, &alpha, &flags));
        EXPECT_EQ(c.flags, flags) << c.mode;
        // Key and alpha are compared only where the flags say that they are in use.
        if (flags & LWA_ALPHA)
        {
            EXPECT_EQ(200, alpha);
        }
        if (flags & LWA_COLORKEY)
        {
            EXPECT_EQ(RGB(1, 2, 3), key);
        }
    }
    CWnd empty;
    EXPECT_FALSE(UtilSetWindowTransparency(NULL, 0, 128, 1));
    EXPECT_FALSE(UtilSetWindowTransparency(&empty, 0, 128, 1));
}

TEST(UtilPreviousInstance, ShowsMarkedWindowsOnly)
{
    TestWindow<CWnd> marked("STATIC", WS_POPUP);
    TestWindow<CWnd> other("STATIC", WS_POPUP);
    TestWindow<CWnd> visibleMarked("STATIC", WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrA(marked.Hwnd(), GWLP_USERDATA, kTestMarker);
    SetWindowLongPtrA(visibleMarked.Hwnd(), GWLP_USERDATA, kTestMarker);
    // One more than the marker, to show that a near miss is not taken for a match.
    SetWindowLongPtrA(other.Hwnd(), GWLP_USERDATA, kTestMarker + 1);
    // A minimised window still counts as visible to Windows, so the search for visible windows
    // must find it, and IsIconic below shows that it was restored.
    ShowWindow(visibleMarked.Hwnd(), SW_MINIMIZE);

    // Visible windows only: the instance living hidden in the tray stays hidden,
    // yet it still counts as found.
    EXPECT_TRUE(UtilActivatePreviousInstance(kTestMarker, FALSE));
    EXPECT_FALSE(IsWindowVisible(marked.Hwnd()));
    EXPECT_FALSE(IsIconic(visibleMarked.Hwnd()));
    EXPECT_FALSE(IsWindowVisible(other.Hwnd()));

    // This call has to come second: it shows the hidden marked window, after which the check that
    // the first search left it hidden could no longer hold.
    EXPECT_TRUE(UtilActivatePreviousInstance(kTestMarker, TRUE));
    EXPECT_TRUE(IsWindowVisible(marked.Hwnd()));
    EXPECT_FALSE(IsWindowVisible(other.Hwnd()));
}

// Each search answers for itself: a window found once and gone since is not found again.
TEST(UtilPreviousInstance, FoundIsTheAnswerOfThisSearchOnly)
{
    {
        TestWindow<CWnd> marked("STATIC", WS_POPUP);
        SetWindowLongPtrA(marked.Hwnd(), GWLP_USERDATA, kTestMarker);
        ASSERT_TRUE(UtilActivatePreviousInstance(kTestMarker, TRUE));
        // The first window still exists but carries another marker, so TRUE here could only be
        // left over from the search before.
        EXPECT_FALSE(UtilActivatePreviousInstance(kTestMarker + 2, TRUE));
    }
    // The block has ended the window's life, so the marker that was found a moment ago must now
    // give FALSE in both kinds of search.
    EXPECT_FALSE(UtilActivatePreviousInstance(kTestMarker, TRUE));
    EXPECT_FALSE(UtilActivatePreviousInstance(kTestMarker, FALSE));
}

TEST(UtilPreviousInstance, FindsAMarkerStoredAsALong)
{
    // A marker with its top bit set, stored through the 32-bit setter, comes back sign-extended.
    const DWORD highMarker = 0xC0DE4C75;
    TestWindow<CWnd> marked("STATIC", WS_POPUP);
    SetWindowLongA(marked.Hwnd(), GWLP_USERDATA, static_cast<LONG>(highMarker));
    // In a 64-bit program the stored value reads back as 0xFFFFFFFFC0DE4C75, while the DWORD
    // widens to 0x00000000C0DE4C75. A comparison at full width would miss the window; the low 32
    // bits agree.
    EXPECT_TRUE(UtilActivatePreviousInstance(highMarker, TRUE));
    EXPECT_TRUE(IsWindowVisible(marked.Hwnd()));
}

TEST(UtilWindowQueries, HasFocus)
{
    TestWindow<CWnd> frame("STATIC", WS_POPUP | WS_VISIBLE);
    TestWindow<CWnd> first("EDIT", WS_CHILD | WS_VISIBLE, frame.Hwnd());
    TestWindow<CWnd> second("EDIT", WS_CHILD | WS_VISIBLE, frame.Hwnd(), 10, 60);
    SetForegroundWindow(frame.Hwnd());
    SetFocus(first.Hwnd());
    // The test stops here if the system did not grant the focus, since the checks below would then
    // say nothing about UtilHasFocus.
    ASSERT_EQ(first.Hwnd(), GetFocus());

    EXPECT_TRUE(UtilHasFocus(first.Object()));
    EXPECT_FALSE(UtilHasFocus(second.Object()));
    EXPECT_FALSE(UtilHasFocus(frame.Object())); // the parent of the focus is not the focus
    CWnd empty;
    EXPECT_FALSE(UtilHasFocus(NULL));
    EXPECT_FALSE(UtilHasFocus(&empty));
}

TEST(UtilWindowQueries, ClassName)
{
    TestWindow<CWnd> button("BUTTON", WS_POPUP);
    CString name("stale");
    EXPECT_TRUE(UtilGetClassName(button.Object(), name));
    // Class names are matched without regard to case when a window is made, but Windows reports
    // the registered spelling, hence "Button" for "BUTTON".
    EXPECT_STREQ("Button", name);

    CWnd empty;
    EXPECT_FALSE(UtilGetClassName(&empty, name));
    EXPECT_TRUE(name.IsEmpty());
    // Filled again because the call before emptied it; otherwise the last check would pass even if
    // the NULL case left the string alone.
    name = "stale";
    EXPECT_FALSE(UtilGetClassName(NULL, name));
    EXPECT_TRUE(name.IsEmpty());
}

TEST(UtilWindowQueries, CaptionFont)
{
    LOGFONTA font;
    // Cleared first, so that a face name and a height found afterwards must come from the call.
    memset(&font, 0, sizeof(font));
    ASSERT_TRUE(UtilGetCaptionLogFont(&font));
    EXPECT_NE('\0', font.lfFaceName[0]);
    // lfHeight is negative when it gives the character height, so the check is for non-zero and
    // not for a positive value.
    EXPECT_NE(0, font.lfHeight);
    EXPECT_FALSE(UtilGetCaptionLogFont(NULL));
}
