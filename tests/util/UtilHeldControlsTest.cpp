/*
 * Checks that child controls held back by a CUtilHeldControls look the same on screen as when they
 * paint themselves, and that releasing them shows just the ones last asked to be visible. The
 * fixture opens a host window whose procedure paints stripes and then, through g_held, lets the
 * fixture's object draw into the same device context. The tests take a screen picture first, call
 * Hold, pass the controls to Show, take a second picture and call Release. The two pictures are
 * compared pixel by pixel, while IsWindowVisible tells the real state of the windows.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/support/TestPicture.h"
#include "util/UtilHeldControls.h"

namespace
{
const char kHostClass[] = "UtilHeldControlsTestHost";
const int kTransparentId = 7;

// The window procedure is a plain function without access to the fixture, so it reaches the object
// under test through this pointer. It is null outside SetUp and TearDown, which is why WM_PAINT
// tests it.
CUtilHeldControls* g_held = nullptr;

// Paints stripes, so that what shows through a control is seen, and gives one label a hollow brush
// and red text, as a parent giving its labels their colours does. Like a dialog it paints beneath
// its controls too.
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        // Three rows of every six are filled. The red part grows with y, from 40 at y = 0 to 238
        // at y = 198, so the backdrop differs from height to height.
        for (int y = 0; y < client.bottom; y += 6)
        {
            RECT stripe = {0, y, client.right, y + 3};
            HBRUSH brush = CreateSolidBrush(RGB(40 + y % 200, 160, 90));
            FillRect(dc, &stripe, brush);
            DeleteObject(brush);
        }
        // The held controls come after the stripes, as they have to lie on top of them in the same
        // picture.
        if (g_held != nullptr)
            g_held->Paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // For this message lParam is the label's window and wParam its device context. The result
        // is the brush for the label's background; other labels leave the switch and get the
        // system's default.
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kTransparentId)
        {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(220, 0, 0));
            return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
        }
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class UtilHeldControlsTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kHostClass;
        RegisterClassA(&windowClass);
        host = CreateWindowExA(0, kHostClass, "", WS_POPUP | WS_VISIBLE, 40, 40, 420, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        g_held = &held;
    }

    void TearDown() override
    {
        g_held = nullptr;
        // The window goes before its class, since a class cannot be unregistered while a window of
        // it exists. Destroying the host also destroys the controls the tests added, so they never
        // do it themselves.
        DestroyWindow(host);
        UnregisterClassA(kHostClass, GetModuleHandleA(nullptr));
    }

    HWND Add(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int cx, int cy, int id = 0,
             HWND parent = nullptr)
    {
        // For a child window the menu argument carries the control's id, widened through INT_PTR
        // to the size of a handle.
        HWND control =
            CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy,
                            parent != nullptr ? parent : host, reinterpret_cast<HMENU>(INT_PTR(id)),
                            GetModuleHandleA(nullptr), nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return control;
    }

    TestPicture Picture()
    {
        // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes the controls
        // along, so the picture shows finished windows. The capture is checked with EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        TestPicture shot;
        EXPECT_TRUE(shot.CaptureFromScreen(host));
        return shot;
    }

    HWND host = nullptr;
    CUtilHeldControls held;
};

TEST_F(UtilHeldControlsTest, HeldControlsDrawThemselvesIntoTheParentsPictureAsTheyDrawOnTheirOwn)
{
    // A disabled label before an enabled one: its grey must not carry over to the next control.
    std::vector<HWND> controls = {
        Add("BUTTON", "&Push", BS_PUSHBUTTON, 10, 10, 80, 26),
        Add("BUTTON", "Default", BS_DEFPUSHBUTTON, 100, 10, 80, 26),
        Add("BUTTON", "Checked", BS_AUTOCHECKBOX, 190, 10, 90, 20),
        Add("STATIC", "Disabled label", SS_LEFT | WS_DISABLED, 10, 50, 120, 16),
        Add("STATIC", "Enabled label that breaks over two lines", SS_LEFT, 140, 50, 130, 32),
        Add("STATIC", "Red on the stripes", SS_LEFT, 10, 90, 150, 30, kTransparentId),
        Add("STATIC", "Right && no prefix", SS_RIGHT | SS_NOPREFIX, 200, 100, 150, 16)};
    SendMessageA(controls[2], BM_SETCHECK, BST_CHECKED, 0);
    const TestPicture shown = Picture();

    // From here to Release, Show with TRUE leaves the real window hidden, and the control is seen
    // only because the host's WM_PAINT draws it.
    held.Hold();
    for (HWND control : controls)
        held.Show(control, TRUE);
    for (HWND control : controls)
        EXPECT_FALSE(IsWindowVisible(control));
    const TestPicture whileHeld = Picture();
    EXPECT_EQ(shown.DifferingPixels(whileHeld), 0);
    EXPECT_TRUE(whileHeld.SaveBesideTheTests("held-controls.bmp"));

    held.Release();
    for (HWND control : controls)
        EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_EQ(shown.DifferingPixels(Picture()), 0);
}

TEST_F(UtilHeldControlsTest, AControlHiddenWhileHeldStaysHiddenAndUnpainted)
{
    // Taken before any control exists, this is the measure for every pixel outside the kept
    // button.
    const TestPicture empty = Picture();
    HWND kept = Add("BUTTON", "Kept", BS_PUSHBUTTON, 10, 10, 80, 26);
    HWND hidden = Add("BUTTON", "Hidden", BS_PUSHBUTTON, 100, 10, 80, 26);
    // A control of another window is that window's to paint.
    HWND pane = Add("STATIC", "", SS_LEFT, 200, 60, 200, 100);
    // Its parent is the pane and not the host, so it must not turn up in the host's picture even
    // though Show is called for it too.
    HWND inPane = Add("BUTTON", "In the pane", BS_PUSHBUTTON, 10, 10, 100, 26, 0, pane);

    held.Hold();
    EXPECT_TRUE(held.IsHolding());
    for (HWND control : {kept, hidden, pane, inPane})
        held.Show(control, TRUE);
    // The last call for a control decides: these two were asked for with TRUE just before and must
    // still be hidden after Release.
    held.Show(hidden, FALSE);
    held.Show(pane, FALSE);
    const TestPicture whileHeld = Picture();
    held.Release();
    EXPECT_FALSE(held.IsHolding());
    EXPECT_TRUE(IsWindowVisible(kept));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(IsWindowVisible(pane));

    // Only the kept button differs from the empty window.
    for (int y = 0; y < empty.Height(); ++y)
        for (int x = 0; x < empty.Width(); ++x)
        {
            // The button stands at 10,10 and is 80 by 26, so it covers x from 10 to 89 and y from
            // 10 to 35.
            const bool onKept = x >= 10 && x < 90 && y >= 10 && y < 36;
            if (!onKept)
            {
                ASSERT_EQ(empty.At(x, y), whileHeld.At(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(empty.DifferingPixels(whileHeld), 0);

    // Shown while nothing is held, a control shows at once.
    held.Show(hidden, TRUE);
    EXPECT_TRUE(IsWindowVisible(hidden));
}
} // namespace
