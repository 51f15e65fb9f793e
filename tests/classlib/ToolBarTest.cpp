/*
 * Loads toolbar resources into real toolbar windows under a popup that is not shown, then reads
 * the result back from the control. One test runs the same checks over two resources that must
 * give the same three buttons; the other loads one resource with and without its bitmap and
 * compares the two bars button by button. Common controls are initialised first, then the frame is
 * made, then the bars, and only then is a resource loaded.
 */
#include <gtest/gtest.h>

#include "classlib/App.h"
#include "classlib/Bars.h"

namespace
{
TEST(ToolBarLoading, BothLayoutsOfTheToolBarResourceGiveTheSameButtons)
{
    AfxInitCommonControls();
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    for (UINT resource : {9150u, 9151u})
    {
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame));
        // Zero before loading, so the id seen afterwards must come from the load.
        EXPECT_EQ(0u, bar.GetResourceID());
        ASSERT_TRUE(bar.LoadToolBar(resource)) << resource;
        EXPECT_EQ(resource, bar.GetResourceID());
        ASSERT_EQ(3, bar.GetButtonCount());
        // Id 0 marks the separator: at i = 1 TBSTYLE_SEP must be set, at 9001 and 9002 it must
        // not.
        const int commands[] = {9001, 0, 9002};
        for (int i = 0; i < 3; ++i)
        {
            TBBUTTON button = {};
            ASSERT_TRUE(bar.GetButton(i, &button));
            EXPECT_EQ(commands[i], button.idCommand) << resource;
            EXPECT_EQ(commands[i] == 0, (button.fsStyle & TBSTYLE_SEP) != 0) << resource;
        }
        EXPECT_FALSE(bar.LoadToolBar(9152)) << "no such resource";
        // A failed load leaves the id of the last successful one.
        EXPECT_EQ(resource, bar.GetResourceID());
        bar.DestroyWindow();
    }
    frame.DestroyWindow();
}

TEST(ToolBarLoading, ButtonsWithoutTheBitmapTakeTheSamePlaces)
{
    AfxInitCommonControls();
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    CToolBar withBitmap, buttonsOnly;
    ASSERT_TRUE(withBitmap.CreateEx(&frame));
    ASSERT_TRUE(buttonsOnly.CreateEx(&frame));
    ASSERT_TRUE(withBitmap.LoadToolBar(9150));
    ASSERT_TRUE(buttonsOnly.LoadToolBarButtons(9150));
    EXPECT_EQ(9150u, buttonsOnly.GetResourceID());
    // The button size must match even without a bitmap, or the item rectangles compared below
    // would drift apart.
    EXPECT_EQ(withBitmap.SendMessage(TB_GETBUTTONSIZE), buttonsOnly.SendMessage(TB_GETBUTTONSIZE));
    ASSERT_EQ(3, buttonsOnly.GetButtonCount());
    for (int i = 0; i < 3; ++i)
    {
        TBBUTTON expected = {}, button = {};
        ASSERT_TRUE(withBitmap.GetButton(i, &expected));
        ASSERT_TRUE(buttonsOnly.GetButton(i, &button));
        EXPECT_EQ(expected.idCommand, button.idCommand) << i;
        EXPECT_EQ(expected.iBitmap, button.iBitmap) << i;
        EXPECT_EQ(expected.fsStyle, button.fsStyle) << i;
        RECT expectedRect = {}, rect = {};
        ASSERT_TRUE(withBitmap.GetItemRect(i, &expectedRect));
        ASSERT_TRUE(buttonsOnly.GetItemRect(i, &rect));
        EXPECT_TRUE(::EqualRect(&expectedRect, &rect)) << i;
    }
    // No image list was made for them.
    EXPECT_EQ(0, buttonsOnly.SendMessage(TB_GETIMAGELIST));
    EXPECT_NE(0, withBitmap.SendMessage(TB_GETIMAGELIST));
    withBitmap.DestroyWindow();
    buttonsOnly.DestroyWindow();
    frame.DestroyWindow();
}
} // namespace
