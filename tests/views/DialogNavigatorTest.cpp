// The navigation pane: the views' names and the daily article that changes with every start.
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"
#include "views/DialogNavigator.h"

TEST(Navigator, EachStartShowsTheNextArticleAndComesRoundAgain)
{
    struct Case
    {
        int stored;
        int shown;
        int next;
    };
    const Case cases[] = {{0, 0, 1},  {5, 5, 6},   {66, 66, 67}, {67, 67, 0},
                          {68, 0, 1}, {200, 0, 1}, {-1, 0, 1}};
    for (const Case& c : cases)
    {
        int next = -100;
        EXPECT_EQ(CDialogNavigator::ArticleToShow(c.stored, next), c.shown) << c.stored;
        EXPECT_EQ(next, c.next) << c.stored;
    }
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(0), "book\\chap1");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(28), "book\\chap14a");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(29), "book\\chap15");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(66), "book\\chap52");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(67), "book\\chap54");
    EXPECT_STREQ(CDialogNavigator::ArticleTitle(9), CDialogNavigator::ArticleTitle(10));
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(68), "");
}

TEST(Navigator, APaneShowsTheStoredArticleAndStoresTheNext)
{
    testenv::ClearSettings();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "pane host", WS_POPUP, 0, 0, 200, 600, nullptr, nullptr));
    for (int stored : {67, 0})
    {
        WriteSettingInt(SettingId::ArticleNo, stored);
        CDialogNavigator pane;
        ASSERT_TRUE(pane.CreatePane(&host));
        CString link;
        pane.GetDlgItemText(IDC_NAV_ARTICLE, link);
        EXPECT_EQ(link, CDialogNavigator::ArticleTitle(stored));
        EXPECT_EQ(ReadSettingInt(SettingId::ArticleNo), stored == 67 ? 0 : 1);
        EXPECT_EQ(pane.GetViewName(ViewMonth), "Month");
        EXPECT_EQ(pane.GetViewName(ViewChart), "Chart");
        EXPECT_EQ(pane.GetViewName(4), "");
    }
    host.DestroyWindow();
    testenv::ClearSettings();
}
