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
        EXPECT_EQ(0u, bar.GetResourceID());
        ASSERT_TRUE(bar.LoadToolBar(resource)) << resource;
        EXPECT_EQ(resource, bar.GetResourceID());
        ASSERT_EQ(3, bar.GetButtonCount());
        const int commands[] = {9001, 0, 9002};
        for (int i = 0; i < 3; ++i)
        {
            TBBUTTON button = {};
            ASSERT_TRUE(bar.GetButton(i, &button));
            EXPECT_EQ(commands[i], button.idCommand) << resource;
            EXPECT_EQ(commands[i] == 0, (button.fsStyle & TBSTYLE_SEP) != 0) << resource;
        }
        EXPECT_FALSE(bar.LoadToolBar(9152)) << "no such resource";
        EXPECT_EQ(resource, bar.GetResourceID());
        bar.DestroyWindow();
    }
    frame.DestroyWindow();
}
} // namespace
