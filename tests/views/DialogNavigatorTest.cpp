// The navigation pane: the views' names and the daily article that changes with every start.
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/BookChapters.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "views/DialogNavigator.h"

TEST(Navigator, EachStartShowsTheNextArticleAndComesRoundAgain)
{
    struct Case
    {
        int stored;
        int shown;
        int next;
    };
    // Numbers 0 to 67 show themselves and lead on to the next one, with 67 leading back to 0.
    // Anything outside that range, such as 68 or -1, counts as a first start: article 0 is shown
    // and 1 is stored.
    const Case cases[] = {{0, 0, 1},  {5, 5, 6},   {66, 66, 67}, {67, 67, 0},
                          {68, 0, 1}, {200, 0, 1}, {-1, 0, 1}};
    for (const Case& c : cases)
    {
        // No case expects -100, so a call that forgot to fill in the next number would be noticed.
        int next = -100;
        EXPECT_EQ(CDialogNavigator::ArticleToShow(c.stored, next), c.shown) << c.stored;
        EXPECT_EQ(next, c.next) << c.stored;
    }
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(0), "book\\chap1");
    // Index and chapter number drift apart: chapter 14a takes a place of its own at 28, so chapter
    // 15 is at 29. At the end, chapter 54 follows directly on 52.
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(28), "book\\chap14a");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(29), "book\\chap15");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(66), "book\\chap52");
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(67), "book\\chap54");
    EXPECT_STREQ(CDialogNavigator::ArticleTitle(9), CDialogNavigator::ArticleTitle(10));
    // With 68 articles, 68 is the first index past the end. It must still give a string that can
    // be compared, not a null pointer.
    EXPECT_STREQ(CDialogNavigator::ArticleTopic(68), "");
}

TEST(Navigator, APaneShowsTheStoredArticleAndStoresTheNext)
{
    testenv::ClearSettings();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "pane host", WS_POPUP, 0, 0, 200, 600, nullptr, nullptr));
    const struct
    {
        int stored;
        const char* title;
    } cases[] = {{67, "Words used in this guide"}, {0, "Welcome to this guide"}};
    for (const auto& c : cases)
    {
        // Has to be written before the pane is made, since CreatePane both reads the number and
        // stores the one for the next start.
        WriteSettingInt(SettingId::ArticleNo, c.stored);
        CDialogNavigator pane;
        ASSERT_TRUE(pane.CreatePane(&host));
        CString link;
        pane.GetDlgItemText(IDC_NAV_ARTICLE, link);
        EXPECT_EQ(link, c.title);
        // After the last article, 67, the stored number goes back to 0; after article 0 it is 1.
        EXPECT_EQ(ReadSettingInt(SettingId::ArticleNo), c.stored == 67 ? 0 : 1);
        EXPECT_EQ(pane.GetViewName(ViewMonth), "Month");
        EXPECT_EQ(pane.GetViewName(ViewChart), "Chart");
        // A number that belongs to no view gives an empty name.
        EXPECT_EQ(pane.GetViewName(4), "");
    }
    host.DestroyWindow();
    testenv::ClearSettings();
}

TEST(Navigator, TheArticlesAreTheChaptersOfTheBooksTable)
{
    const std::vector<BookChapter> book = ReadBookChapters();
    // This has to stop the test if it fails, because the loop below indexes the table up to
    // ArticleCount.
    ASSERT_EQ(book.size(), static_cast<size_t>(CDialogNavigator::ArticleCount));
    for (int i = 0; i < CDialogNavigator::ArticleCount; ++i)
    {
        // The titles and topics built into the pane are held against the book's own table entry by
        // entry, so a chapter added, renamed or moved in only one of the two places is caught.
        EXPECT_EQ(CDialogNavigator::ArticleTitle(i), book[i].title) << i;
        EXPECT_EQ(CDialogNavigator::ArticleTopic(i), "book\\" + book[i].name) << i;
    }
}

TEST(Navigator, ThePaneShowsTheLastChapterAndThenTheFirstFromTheBooksTable)
{
    const std::vector<BookChapter> book = ReadBookChapters();
    ASSERT_EQ(book.size(), static_cast<size_t>(CDialogNavigator::ArticleCount));
    testenv::ClearSettings();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "pane host", WS_POPUP, 0, 0, 200, 600, nullptr, nullptr));
    // Written once, before the loop. The second pane therefore lives on what the first one stored,
    // which is how two real starts follow each other.
    WriteSettingInt(SettingId::ArticleNo, CDialogNavigator::ArticleCount - 1);
    // Two starts in a row: the last chapter, then round to the first.
    const struct
    {
        // Points into the strings of the book table, which stays unchanged until the end of the
        // test.
        LPCSTR shown;
        int stored;
    } starts[] = {{book.back().title.c_str(), 0}, {book.front().title.c_str(), 1}};
    for (const auto& start : starts)
    {
        CDialogNavigator pane;
        ASSERT_TRUE(pane.CreatePane(&host));
        CString link;
        pane.GetDlgItemText(IDC_NAV_ARTICLE, link);
        EXPECT_EQ(link, start.shown);
        EXPECT_EQ(ReadSettingInt(SettingId::ArticleNo), start.stored);
    }
    host.DestroyWindow();
    testenv::ClearSettings();
}

TEST(Navigator, HeldArticleLabelsArePaintedByThePaneAsTheyPaintThemselves)
{
    testenv::ClearSettings();
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, "pane host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 600, nullptr, nullptr));
    CDialogNavigator pane;
    ASSERT_TRUE(pane.CreatePane(&host));
    pane.MoveWindow(0, 0, 200, 600);
    pane.ShowWindow(SW_SHOW);
    // Repaints the pane with its children at once and empties the message queue before the
    // capture, so that two pictures differ only if the pane really looks different.
    auto picture = [&pane]
    {
        pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        TestPicture shot;
        EXPECT_TRUE(shot.CaptureFromScreen(pane.m_hWnd));
        return shot;
    };
    const HWND label = ::GetDlgItem(pane.m_hWnd, IDC_NAV_ARTICLE_LABEL);
    const HWND link = ::GetDlgItem(pane.m_hWnd, IDC_NAV_ARTICLE);
    // The pane draws its labels differently in each style, so the held painting has to match in
    // both. The style is set before the first picture of a round, which makes that picture the
    // right one to compare with.
    for (BOOL modern : {TRUE, FALSE})
    {
        pane.SetModernStyle(modern);
        const TestPicture shown = picture();
        pane.HoldControls(TRUE);
        EXPECT_FALSE(::IsWindowVisible(label));
        EXPECT_FALSE(::IsWindowVisible(link));
        const TestPicture held = picture();
        EXPECT_EQ(shown.DifferingPixels(held), 0) << modern;
        if (modern)
        {
            EXPECT_TRUE(held.SaveBesideTheTests("navigator-held.bmp"));
        }
        // Needed for the next round as well, which starts by taking its picture with the real
        // labels showing.
        pane.HoldControls(FALSE);
        EXPECT_TRUE(::IsWindowVisible(label));
        EXPECT_TRUE(::IsWindowVisible(link));
    }
    pane.DestroyWindow();
    host.DestroyWindow();
    testenv::ClearSettings();
}
