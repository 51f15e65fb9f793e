/*
 * Tests the owner-drawn icon list box by its window styles, measured sizes, invalid regions and
 * painted pixels. The IconBox fixture holds a parent and a box with four items. Drawing tests call
 * DrawItem directly on an off-screen canvas and check the pixels there. Hover is driven by moving
 * the real mouse pointer and then sending the cursor message, and the highlight is read back from
 * the item data, where non-zero means hot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "classlib/Wnd.h"
#include "resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestCanvas.h"
#include "tests/util/UtilTestWindows.h"
#include "util/UtilDraw.h"
#include "util/UtilListBoxIcons.h"
#include "util/UtilWindow.h"

namespace
{
const UINT kMissingIcon = 9999;
const COLORREF kCanvas = RGB(1, 2, 3);
// Paired with the captions by position, so both arrays must stay the same length as the loop in
// IconBox::Create.
const UINT kIcons[] = {IDR_MAINFRAME, IDI_TRAY_MENS, IDI_TRAY_OVUL, IDI_TRAY_PREMENS};
const char* const kCaptions[] = {"Month", "Half a Year", "Day by Day", "Chart"};

int CaptionHeight()
{
    CFont font;
    UtilCreateGuiFont(font);
    return UtilTextHeight(&font, "W");
}

// A client rectangle starts at 0, so its bottom is the client height; what remains of the window
// height is the borders.
int BorderHeight(HWND window)
{
    RECT outer, client;
    ::GetWindowRect(window, &outer);
    ::GetClientRect(window, &client);
    return (outer.bottom - outer.top) - client.bottom;
}

// A visible parent, away from where other test programs point the mouse, with the box inside it.
struct IconBox
{
    // Declared before the box, so that the box is destructed first, while its parent object still
    // exists.
    CWnd parent;
    CUtilListBoxIcons box;

    BOOL Create(int iconSize, int spacing)
    {
        if (!parent.CreateEx(0, nullptr, "icon box parent", WS_POPUP | WS_VISIBLE, 800, 300, 300, 600,
                             nullptr, nullptr) ||
            !box.Create(&parent, iconSize, spacing))
            return FALSE;
        // The height given is 0 because the box grows as items are added; the width of 120 is
        // kept.
        box.SetWindowPos(nullptr, 20, 10, 120, 0, SWP_NOZORDER);
        for (int i = 0; i < 4; ++i)
            if (!box.AddItem(kIcons[i], kCaptions[i]))
                return FALSE;
        return TRUE;
    }
    RECT ItemRect(int index)
    {
        RECT rect;
        box.GetItemRect(index, &rect);
        return rect;
    }
    // The screen point in the middle of an item.
    POINT ItemCentre(int index)
    {
        const RECT rect = ItemRect(index);
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ::ClientToScreen(box.m_hWnd, &point);
        return point;
    }
    // WM_SETCURSOR carries no coordinates, so the pointer must be moved first for the box to find
    // the item under it. Sending the message directly makes the hover take effect before the call
    // returns.
    void HoverOver(POINT screen)
    {
        ::SetCursorPos(screen.x, screen.y);
        box.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(box.m_hWnd),
                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    int HotCount()
    {
        int hot = 0;
        for (int i = 0; i < box.GetCount(); ++i)
            hot += box.GetItemData(i) != 0;
        return hot;
    }
};
} // namespace

TEST(UtilListBoxIconsTest, CreateMakesAnOwnerDrawnChildOnlyInsideAWindow)
{
    CUtilListBoxIcons orphan;
    EXPECT_FALSE(orphan.Create(nullptr, 32, 2));
    EXPECT_EQ(nullptr, orphan.m_hWnd);
    EXPECT_FALSE(orphan.AddItem(IDR_MAINFRAME, "Month")) << "no window";

    IconBox icons;
    ASSERT_TRUE(icons.parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(icons.box.Create(&icons.parent, 48, 2));
    EXPECT_EQ(icons.parent.m_hWnd, ::GetParent(icons.box.m_hWnd));
    EXPECT_EQ(int(CUtilListBoxIcons::kControlId), ::GetDlgCtrlID(icons.box.m_hWnd));
    const DWORD styles = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    EXPECT_EQ(styles, icons.box.GetStyle() & styles);
    EXPECT_FALSE(icons.box.IsModern());
    EXPECT_EQ(-1, icons.box.GetHotItem());
}

// Create is called on an object that already holds a window: it must reuse that window with its id
// of 1234, add the missing styles and drop the old item, rather than make a new one.
TEST(UtilListBoxIconsTest, CreateRestylesAnAttachedListBoxAndStartsEmpty)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 300, nullptr, nullptr));
    HWND existing = ::CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_BORDER | LBS_OWNERDRAWVARIABLE, 0, 0,
                                      80, 50, parent.m_hWnd, reinterpret_cast<HMENU>(1234), nullptr, nullptr);
    ASSERT_NE(nullptr, existing);
    CUtilListBoxIcons box;
    ASSERT_TRUE(box.SubclassWindow(existing));
    box.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    ASSERT_TRUE(box.Create(&parent, 32, 3));
    EXPECT_EQ(existing, box.m_hWnd);
    EXPECT_EQ(1234, ::GetDlgCtrlID(existing));
    EXPECT_TRUE(box.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(box.GetStyle() & LBS_HASSTRINGS);
    EXPECT_EQ(0, box.GetCount());

    // The box fits its items and its borders exactly.
    ASSERT_TRUE(box.AddItem(IDR_MAINFRAME, "Month"));
    ASSERT_TRUE(box.AddItem(IDI_TRAY_MENS, "Chart"));
    // Caption, five spacings, the icon and 2 more pixels: with spacing 3 and a 32 pixel icon that
    // is the caption height plus 49.
    const int item = CaptionHeight() + 5 * 3 + 32 + 2;
    EXPECT_EQ(item, box.GetItemHeight(0));
    RECT rect;
    box.GetWindowRect(&rect);
    ASSERT_GT(BorderHeight(existing), 0);
    EXPECT_EQ(BorderHeight(existing) + 2 * item, rect.bottom - rect.top);
    EXPECT_EQ(80, rect.right - rect.left);
    box.UnsubclassWindow();
}

TEST(UtilListBoxIconsTest, FourBigItemsMakeTheBoxTheirHeight)
{
    IconBox icons;
    ASSERT_TRUE(icons.Create(48, 2));
    // With spacing 2, the 10 is the five spacings, so an item is the caption height plus 60.
    const int item = CaptionHeight() + 10 + 48 + 2;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(item, icons.box.GetItemHeight(i));
    RECT rect;
    icons.box.GetWindowRect(&rect);
    EXPECT_EQ(4 * item + BorderHeight(icons.box.m_hWnd), rect.bottom - rect.top);
    EXPECT_EQ(120, rect.right - rect.left);
    POINT origin = {rect.left, rect.top};
    ::ScreenToClient(icons.parent.m_hWnd, &origin);
    EXPECT_EQ(20, origin.x);
    EXPECT_EQ(10, origin.y);
}

// A failed AddItem must leave no trace: no text without an icon, and no change in height.
// Otherwise texts and icons would be out of step for each later item.
TEST(UtilListBoxIconsTest, AddItemWithAnIconThatCannotBeLoadedAddsNoText)
{
    IconBox icons;
    ASSERT_TRUE(icons.Create(32, 2));
    RECT before, after;
    icons.box.GetWindowRect(&before);
    EXPECT_FALSE(icons.box.AddItem(kMissingIcon, "Nothing"));
    EXPECT_EQ(4, icons.box.GetCount());
    icons.box.GetWindowRect(&after);
    EXPECT_EQ(before.bottom - before.top, after.bottom - after.top);
    // The next item still gets its own icon.
    EXPECT_TRUE(icons.box.AddItem(IDR_MAINFRAME, "Fifth"));
    EXPECT_EQ(5, icons.box.GetCount());

    // A box created with no icon size takes no item.
    IconBox sizeless;
    ASSERT_TRUE(sizeless.parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(sizeless.box.Create(&sizeless.parent, 0, 2));
    EXPECT_FALSE(sizeless.box.AddItem(IDR_MAINFRAME, "Month"));
    EXPECT_EQ(0, sizeless.box.GetCount());
}

TEST(UtilListBoxIconsTest, HoverRepaintsOnlyTheTwoItemsAndLeavingClearsIt)
{
    IconBox icons;
    ASSERT_TRUE(icons.Create(32, 2));
    CUtilListBoxIcons& box = icons.box;
    ::UpdateWindow(icons.parent.m_hWnd);
    ::UpdateWindow(box.m_hWnd);

    icons.HoverOver(icons.ItemCentre(1));
    EXPECT_EQ(1, box.GetHotItem());
    EXPECT_EQ(1u, box.GetItemData(1));
    ::ValidateRect(box.m_hWnd, nullptr);

    // The first hover's invalid area was validated just above, so the update region read below
    // comes from this move alone.
    icons.HoverOver(icons.ItemCentre(2));
    EXPECT_EQ(2, box.GetHotItem());
    EXPECT_EQ(1, icons.HotCount());
    EXPECT_EQ(1u, box.GetItemData(2));
    HRGN update = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetUpdateRgn(box.m_hWnd, update, FALSE));
    for (int i = 0; i < 4; ++i)
    {
        const RECT rect = icons.ItemRect(i);
        const POINT middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Item 1 loses the highlight and item 2 gains it; items 0 and 3 must stay valid.
        EXPECT_EQ(i == 1 || i == 2, bool(::PtInRegion(update, middle.x, middle.y))) << i;
    }
    ::DeleteObject(update);
    ::ValidateRect(box.m_hWnd, nullptr);

    // Leaving the box clears the highlight at the next tick of the hover timer.
    ::SetCursorPos(1250, 1000);
    // The end of the hover is noticed by a timer, so messages must be pumped until it fires; the
    // limit keeps a failure from hanging the test.
    EXPECT_TRUE(PumpUntil([&] { return box.GetHotItem() == -1; }, 1000));
    EXPECT_EQ(0, icons.HotCount());
}

TEST(UtilListBoxIconsTest, SelectedItemUnderTheMouseKeepsItsLook)
{
    IconBox icons;
    ASSERT_TRUE(icons.Create(32, 2));
    CUtilListBoxIcons& box = icons.box;
    // Selecting invalidates the item, so it is painted now; otherwise that pending area would be
    // taken for a repaint caused by the hover.
    box.SetCurSel(3);
    ::UpdateWindow(box.m_hWnd);
    icons.HoverOver(icons.ItemCentre(3));
    EXPECT_EQ(3, box.GetHotItem());
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(box.m_hWnd, &update, FALSE)) << "the selected item is not repainted";
}

namespace
{
// Draws item i of the box into a canvas as the list box asks for it.
TestCanvas* DrawItem(CUtilListBoxIcons& box, int index, UINT state, DWORD_PTR data, int width, int height)
{
    // The item sits at (5, 5) with a margin of 5 pixels on each side, so that painting outside its
    // rectangle shows. The caller owns the canvas.
    TestCanvas* canvas = new TestCanvas(width + 10, height + 10, kCanvas);
    DRAWITEMSTRUCT draw = {ODT_LISTBOX,
                           CUtilListBoxIcons::kControlId,
                           UINT(index),
                           ODA_DRAWENTIRE,
                           state,
                           box.m_hWnd,
                           canvas->dc()->m_hDC,
                           RECT{5, 5, 5 + width, 5 + height},
                           data};
    box.DrawItem(&draw);
    return canvas;
}
} // namespace

// The expected picture is built in layers: list background, then the overlay one pixel in from the
// left and right edges, then the icon. Selection wins over hover: with both set, the overlay is
// the selected one.
TEST(UtilListBoxIconsTest, DrawsBackgroundIconAndCaptionOfEachState)
{
    ScopedFakeVisualStyle style;
    IconBox icons;
    ASSERT_TRUE(icons.Create(32, 2));
    CUtilListBoxIcons& box = icons.box;
    const int w = 100, h = box.GetItemHeight(0);
    CUtilItemPainter painter;

    const struct
    {
        UINT state;
        DWORD_PTR data;
        int overlay; // -1 none
    } cases[] = {
        {0, 0, -1},
        {0, 1, UtilItemListHot},
        {ODS_SELECTED, 0, UtilItemListSelected},
        {ODS_SELECTED, 1, UtilItemListSelected},
    };
    for (BOOL modern : {FALSE, TRUE})
    {
        box.SetModern(modern);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message()
                         << "modern " << modern << " state " << c.state << " data " << c.data);
            std::unique_ptr<TestCanvas> canvas(DrawItem(box, 1, c.state, c.data, w, h));
            TestCanvas expected(w, h, kCanvas);
            const RECT all = {0, 0, w, h}, inner = {1, 0, w - 1, h};
            painter.Draw(expected.dc(), &all, UtilItemList, modern);
            if (c.overlay >= 0)
                painter.Draw(expected.dc(), &inner, c.overlay, modern);
            // Background away from the icon and the caption: the left and right columns.
            for (int y = 0; y < h; ++y)
                for (int x : {0, 1, 3, w - 2, w - 1})
                    ASSERT_EQ(expected.At(x, y), canvas->At(5 + x, 5 + y)) << x << "," << y;
            EXPECT_EQ(kCanvas, canvas->At(4, 5)) << "nothing outside the item";

            // The icon, centred plus 2, at 4 * spacing + 1 from the top.
            CUtilIconList list;
            list.SetSize(32);
            list.Add(IDI_TRAY_MENS);
            // With w = 100 and spacing 2, the icon starts at x = 68 / 2 + 2 = 36 and y = 4 * 2 + 1
            // = 9. It is the icon of item 1, the index passed to DrawItem, and is drawn over the
            // expected background so that its transparent parts compare equal too.
            list.Draw(expected.dc(), 0, TRUE, (w - 32) / 2 + 2, 9);
            for (int y = 9; y < 9 + 32; ++y)
                for (int x = (w - 32) / 2 + 2; x < (w - 32) / 2 + 34; ++x)
                    ASSERT_EQ(expected.At(x, y), canvas->At(5 + x, 5 + y)) << x << "," << y;

            // The caption below it, in black.
            int black = 0;
            for (int y = 6 + 32; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    black += canvas->At(5 + x, 5 + y) == RGB(0, 0, 0);
            EXPECT_GT(black, 0);
        }
    }
}

// The fifth row has an empty text and is drawn as selected, and still no pixel may change. Index
// -1 is what Windows passes for an empty list box.
TEST(UtilListBoxIconsTest, ItemWithoutTextDrawsNothing)
{
    IconBox icons;
    ASSERT_TRUE(icons.Create(32, 2));
    icons.box.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    std::unique_ptr<TestCanvas> canvas(DrawItem(icons.box, 4, ODS_SELECTED, 0, 100, 60));
    for (COLORREF pixel : canvas->Pixels())
        ASSERT_EQ(kCanvas, pixel);
    std::unique_ptr<TestCanvas> none(DrawItem(icons.box, -1, 0, 0, 100, 60));
    for (COLORREF pixel : none->Pixels())
        ASSERT_EQ(kCanvas, pixel);
}
