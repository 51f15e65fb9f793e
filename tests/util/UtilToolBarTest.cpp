/*
 * Checks how the toolbar answers custom-draw notifications with its own painting. Most tests build
 * a notification by hand, pass it to the bar with a canvas as the target, and compare the pixels
 * with a picture drawn directly by the item painter and the icon list. The last test takes the
 * real path: a repaint makes the control notify its host, whose OnNotify offers the message to the
 * bar, and pixels are read back from the window. Images can be added only after the bar has a
 * window and an image size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "classlib/App.h"
#include "classlib/Wnd.h"
#include "resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"
#include "util/UtilToolBar.h"

namespace
{
// The canvases start in this colour, so a pixel that still has it shows that nothing was painted
// there.
const COLORREF kCanvas = RGB(1, 2, 3);
const UINT kSmallBar = 9160, kLargeBar = 9161;
// These are command ids, not positions. Item 1 of the bar is a separator, so the index given to
// GetItemRect doesn't count along with them.
const UINT kFirst = 9001, kSecond = 9002;
const UINT kMissingIcon = 9999;
// The order matters: images are added in this sequence, so the second button's picture has index 1
// in the list.
const UINT kImages[] = {IDI_TRAY_MENS, IDI_TRAY_OVUL};

// A frame that hands its notifications to the toolbar first, as the main window does.
class ToolBarHost : public CWnd
{
  public:
    CUtilToolBar bar;

    // Runs the steps in the order the bar needs and stops at the first that fails. AddImage
    // refuses while no image size is set, so the images come last.
    BOOL Create(UINT resource, int imageSize)
    {
        // Registers the common control classes, without which the toolbar window can't be created.
        AfxInitCommonControls();
        if (!CreateEx(0, nullptr, "toolbar host", WS_POPUP | WS_VISIBLE, 700, 600, 300, 100, nullptr,
                      nullptr) ||
            !bar.CreateEx(this) || !bar.LoadToolBar(resource) || !bar.SetImageSize(imageSize))
            return FALSE;
        for (UINT icon : kImages)
            if (!bar.AddImage(icon))
                return FALSE;
        return TRUE;
    }
    // This body runs before the member bar is destroyed, so the child window goes away while its
    // object still exists.
    ~ToolBarHost() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

  protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // On TRUE, result already holds the reply for the control, so the base class must not get
        // the message as well.
        if (bar.HandleCustomDraw(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), result))
            return TRUE;
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

// Fills the header from the real bar, so that it matches by window, id and code. A test can then
// change one field and see that the bar declines. For the button stages, command goes into
// dwItemSpec and rect is the button's rectangle.
NMCUSTOMDRAW Notification(const CUtilToolBar& bar, DWORD stage, HDC dc, RECT rect = {}, UINT command = 0,
                          UINT state = 0)
{
    NMCUSTOMDRAW draw = {};
    draw.hdr.hwndFrom = bar.m_hWnd;
    draw.hdr.idFrom = static_cast<UINT_PTR>(bar.GetDlgCtrlID());
    draw.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    draw.dwDrawStage = stage;
    draw.hdc = dc;
    draw.rc = rect;
    draw.dwItemSpec = command;
    draw.uItemState = state;
    return draw;
}

BOOL Send(CUtilToolBar& bar, NMCUSTOMDRAW& draw, LRESULT& result)
{
    // None of the replies expected in these tests is -1, so a result that the bar didn't touch can
    // be recognised.
    result = -1;
    return bar.HandleCustomDraw(static_cast<UINT>(bar.GetDlgCtrlID()), &draw.hdr, &result);
}
} // namespace

TEST(UtilToolBarTest, ImagesAreReadyOnlyAfterTheFirstImageSize)
{
    CUtilToolBar orphan;
    EXPECT_EQ(16, orphan.GetImageSize());
    EXPECT_FALSE(orphan.IsModern());
    EXPECT_FALSE(orphan.AddImage(IDI_TRAY_MENS)) << "no window";

    ToolBarHost host;
    // Built step by step instead of with Create, which would set the image size at once and skip
    // the state examined here.
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(host.bar.CreateEx(&host));
    ASSERT_TRUE(host.bar.LoadToolBar(kSmallBar));
    EXPECT_FALSE(host.bar.AddImage(IDI_TRAY_MENS)) << "no image size yet";
    host.bar.SetModern(TRUE);
    EXPECT_FALSE(host.bar.IsModern()) << "the look waits for the images";

    ASSERT_TRUE(host.bar.SetImageSize(16));
    EXPECT_FALSE(host.bar.AddImage(kMissingIcon));
    EXPECT_TRUE(host.bar.AddImage(IDI_TRAY_MENS));
    // The refused icon left no entry behind, so the count is 1.
    EXPECT_EQ(1, host.bar.GetImageCount());
    // Asked again now that an image exists; the same call before SetImageSize left the look off.
    host.bar.SetModern(TRUE);
    EXPECT_TRUE(host.bar.IsModern());

    // Another size is stored, but the images keep theirs, and the bar goes back to the system's drawing.
    EXPECT_FALSE(host.bar.SetImageSize(24));
    EXPECT_EQ(24, host.bar.GetImageSize());
    // The list still holds 16-pixel images while the stored size is 24, so no more can be added.
    EXPECT_FALSE(host.bar.AddImage(IDI_TRAY_OVUL));
    TestCanvas canvas(40, 40, kCanvas);
    NMCUSTOMDRAW draw = Notification(host.bar, CDDS_PREPAINT, canvas.dc()->m_hDC);
    LRESULT result;
    EXPECT_FALSE(Send(host.bar, draw, result));
    EXPECT_EQ(-1, result);
    EXPECT_EQ(kCanvas, canvas.At(5, 5));
}

TEST(UtilToolBarTest, TheButtonsStandAtTheIndentFromTheStartAndStayWhenOneIsPressed)
{
    ToolBarHost host;
    ASSERT_TRUE(host.Create(kSmallBar, 16));
    RECT first;
    ASSERT_TRUE(host.bar.GetItemRect(0, &first));
    EXPECT_EQ(CUtilToolBar::kIndent, first.left);

    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STATE;
    // The field replaces the whole state, so the enabled flag has to be given again or the button
    // would become disabled.
    info.fsState = TBSTATE_ENABLED | TBSTATE_PRESSED;
    ASSERT_TRUE(host.bar.SetButtonInfo(kFirst, &info));
    RECT pressed;
    ASSERT_TRUE(host.bar.GetItemRect(0, &pressed));
    EXPECT_EQ(first.left, pressed.left);
}

TEST(UtilToolBarTest, HandlesOnlyItsOwnCustomDraw)
{
    ToolBarHost host;
    ASSERT_TRUE(host.Create(kSmallBar, 16));
    TestCanvas canvas(40, 40, kCanvas);
    LRESULT result = -1;

    NMCUSTOMDRAW draw = Notification(host.bar, CDDS_PREPAINT, canvas.dc()->m_hDC);
    // The id is compared before the result is written: here it stays -1, whereas the declined
    // calls below that carry the bar's id find CDRF_SKIPDEFAULT in it.
    EXPECT_FALSE(host.bar.HandleCustomDraw(1234, &draw.hdr, &result)) << "another control's id";
    EXPECT_EQ(-1, result);

    draw.hdr.code = static_cast<UINT>(TTN_GETDISPINFOA);
    EXPECT_FALSE(Send(host.bar, draw, result)) << "not a custom draw";
    EXPECT_EQ(CDRF_SKIPDEFAULT, result);

    draw = Notification(host.bar, CDDS_PREPAINT, canvas.dc()->m_hDC);
    draw.hdr.hwndFrom = host.m_hWnd;
    EXPECT_FALSE(Send(host.bar, draw, result)) << "from another window";
    EXPECT_EQ(kCanvas, canvas.At(5, 5));

    // Stages other than the bar's and the buttons' own paint are left undrawn.
    draw = Notification(host.bar, CDDS_POSTPAINT, canvas.dc()->m_hDC, RECT{0, 0, 40, 40}, kFirst);
    EXPECT_TRUE(Send(host.bar, draw, result));
    EXPECT_EQ(CDRF_SKIPDEFAULT, result);
    EXPECT_EQ(kCanvas, canvas.At(5, 5));
}

TEST(UtilToolBarTest, BarIsOneFaceWithItsSeparatorsAndAsksForEveryButton)
{
    ToolBarHost host;
    ASSERT_TRUE(host.Create(kSmallBar, 16));
    RECT client;
    host.bar.GetClientRect(&client);
    RECT separator;
    ASSERT_TRUE(host.bar.GetItemRect(1, &separator));

    CUtilItemPainter painter;
    for (BOOL modern : {FALSE, TRUE})
    {
        // Both the expected and the actual picture are painted under the same fake style, so they
        // are comparable in either look.
        ScopedFakeVisualStyle style;
        host.bar.SetModern(modern);
        TestCanvas expected(client.right, client.bottom, kCanvas);
        painter.Draw(expected.dc(), &client, UtilItemToolbarFace, modern);
        const int height = separator.bottom - separator.top;
        const int x = separator.left + (separator.right - separator.left) / 2;
        // The line is 2 pixels wide from the middle of the separator and leaves a sixth of the
        // height free at each end. A separator from x = 33 to 41 and y = 0 to 22 gives x = 37 and
        // an inset of 3, so the line is {37, 3, 39, 19}.
        const RECT line = {x, separator.top + height / 6, x + 2, separator.bottom - height / 6};
        painter.Draw(expected.dc(), &line, UtilItemToolbarSeparator, modern);

        TestCanvas canvas(client.right, client.bottom, kCanvas);
        NMCUSTOMDRAW draw = Notification(host.bar, CDDS_PREPAINT, canvas.dc()->m_hDC);
        LRESULT result;
        EXPECT_TRUE(Send(host.bar, draw, result));
        // This reply makes the control send a notification for each button; without it the buttons
        // would never reach the bar's own drawing.
        EXPECT_EQ(CDRF_NOTIFYITEMDRAW, result);
        EXPECT_EQ(expected.Pixels(), canvas.Pixels()) << "modern " << modern;
    }
}

TEST(UtilToolBarTest, ButtonFaceFollowsItsStateAndTheImageIsCentredInside)
{
    // Pressed wins over hot, and checked looks like hot. Disabled and greyed affect the image
    // alone, so a checked, disabled button keeps its hot face under a grey image.
    const struct
    {
        UINT state;
        int kind; // -1: the face alone
        BOOL greyed;
    } cases[] = {
        {0, -1, FALSE},
        {CDIS_HOT, UtilItemToolbarHot, FALSE},
        {CDIS_CHECKED, UtilItemToolbarHot, FALSE},
        {CDIS_SELECTED, UtilItemToolbarPressed, FALSE},
        {CDIS_SELECTED | CDIS_HOT, UtilItemToolbarPressed, FALSE},
        {CDIS_DISABLED, -1, TRUE},
        {CDIS_GRAYED, -1, TRUE},
        {CDIS_CHECKED | CDIS_DISABLED, UtilItemToolbarHot, TRUE},
    };
    ToolBarHost host;
    ASSERT_TRUE(host.Create(kSmallBar, 16));
    CUtilItemPainter painter;
    // A second list with the same icons in the same order, so that the expected image doesn't come
    // from the bar itself.
    CUtilIconList images;
    ASSERT_TRUE(images.SetSize(16));
    for (UINT icon : kImages)
        ASSERT_TRUE(images.Add(icon));

    // A 23 x 22 button at (10, 5): a face 20 high from y = 6, the image at (10 + 11 - 8 + 1, 6 + 10 - 8 + 1).
    const RECT button = {10, 5, 33, 27};
    const RECT face = {10, 6, 33, 26};
    const POINT image = {14, 9};
    for (BOOL modern : {FALSE, TRUE})
    {
        ScopedFakeVisualStyle style;
        host.bar.SetModern(modern);
        for (const auto& c : cases)
        {
            // The second button shows the second image.
            TestCanvas expected(50, 40, kCanvas);
            // The bar's face covers the whole button and the state's face lies on top. It is 2
            // pixels lower in height, so rows 5 and 26 keep the bar's face.
            painter.Draw(expected.dc(), &button, UtilItemToolbarFace, modern);
            if (c.kind >= 0)
                painter.Draw(expected.dc(), &face, c.kind, modern);
            images.Draw(expected.dc(), 1, !c.greyed, image.x, image.y);

            TestCanvas canvas(50, 40, kCanvas);
            NMCUSTOMDRAW draw =
                Notification(host.bar, CDDS_ITEMPREPAINT, canvas.dc()->m_hDC, button, kSecond, c.state);
            LRESULT result;
            EXPECT_TRUE(Send(host.bar, draw, result));
            // Keeps the control from painting its own button over the finished one.
            EXPECT_EQ(CDRF_SKIPDEFAULT, result);
            EXPECT_EQ(expected.Pixels(), canvas.Pixels()) << "state " << c.state << " modern " << modern;
        }
    }
}

TEST(UtilToolBarTest, RealBarIsPaintedByTheProgramInBothSizes)
{
    const struct
    {
        UINT resource;
        int size;
    } sizes[] = {{kSmallBar, 16}, {kLargeBar, 24}};
    CUtilItemPainter painter;
    for (const auto& s : sizes)
    {
        // A new host for each size, because images already in a bar keep the size they were made
        // with.
        ToolBarHost host;
        ASSERT_TRUE(host.Create(s.resource, s.size)) << s.resource;
        host.bar.SetWindowPos(nullptr, 0, 0, 300, s.size + 12, SWP_NOZORDER);
        // The repaint sends the notifications through the host, so the pixels read below have
        // passed the whole chain from control to painter.
        host.bar.RedrawWindow();
        PumpPending();

        RECT separator;
        ASSERT_TRUE(host.bar.GetItemRect(1, &separator));
        const int height = separator.bottom - separator.top;
        const int x = separator.left + (separator.right - separator.left) / 2;
        const RECT line = {x, separator.top + height / 6, x + 2, separator.bottom - height / 6};
        RECT client;
        host.bar.GetClientRect(&client);
        TestCanvas expected(client.right, client.bottom, kCanvas);
        // The look is FALSE because a new bar isn't modern until SetModern turns it on.
        painter.Draw(expected.dc(), &client, UtilItemToolbarFace, FALSE);
        painter.Draw(expected.dc(), &line, UtilItemToolbarSeparator, FALSE);

        HDC screen = ::GetDC(host.bar.m_hWnd);
        const int middle = (line.top + line.bottom) / 2;
        // Two samples stand for the bar: the middle of the separator line and a point in the
        // bottom row near the right edge. GetPixel gives CLR_INVALID outside the visible area, so
        // the host has to be on screen.
        EXPECT_EQ(expected.At(x, middle), ::GetPixel(screen, x, middle)) << s.resource;
        EXPECT_EQ(expected.At(client.right - 2, client.bottom - 1),
                  ::GetPixel(screen, client.right - 2, client.bottom - 1))
            << s.resource;
        ::ReleaseDC(host.bar.m_hWnd, screen);
    }
}
