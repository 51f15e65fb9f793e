// The real Lunavell.exe shows a chapter of the guide book in its navigation pane, the next one at each
// start, under the titles of the book's own table of chapters.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/BookChapters.h"
#include "tests/support/TestPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
DWORD StoredArticle()
{
    // A value that is missing or not a DWORD leaves 0xFFFF here, which matches neither number the
    // test expects.
    DWORD value = 0xFFFF;
    DWORD size = sizeof value;
    ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "ArticleNo", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

class NavigatorEndToEnd : public LunavellRunTest
{
};
} // namespace

TEST_F(NavigatorEndToEnd, TheLastChapterShowsAndTheNextStartComesRoundToTheFirst)
{
    const std::vector<BookChapter> book = ReadBookChapters();
    // Stops before back() and front() could touch an empty book, and ties the 67 below to the last
    // chapter, counted from 0.
    ASSERT_EQ(book.size(), 68u);
    UseCalendar("Daily Article", "2024/01/05,04,14,28\r\n");
    // The first start shows chapter 67 and stores 0; the second shows chapter 0 and stores 1.
    SetAppDword("ArticleNo", 67);
    const struct
    {
        const BookChapter& shown;
        DWORD stored;
        LPCSTR picture;
    } starts[] = {{book.back(), 0, "article-last.bmp"}, {book.front(), 1, "article-first.bmp"}};
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.picture);
        const PROCESS_INFORMATION process = Start();
        HWND main = WaitForMarkedWindow();
        ASSERT_NE(main, nullptr);
        HWND link = ::GetDlgItem(FindChild(main, IDC_NAV_ARTICLE, nullptr), IDC_NAV_ARTICLE);
        ASSERT_NE(link, nullptr);
        EXPECT_STREQ(WindowText(link), start.shown.title.c_str());
        EXPECT_EQ(StoredArticle(), start.stored);

        // WM_NULL is answered once the window's thread takes messages again, so the picture waits
        // for it, at most 5 seconds.
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
        TestPicture picture;
        ASSERT_TRUE(picture.CaptureWholeWindow(main));
        EXPECT_TRUE(picture.SaveBesideTheTests(start.picture));

        ::PostMessageA(main, WM_COMMAND, 32777, 0); // Exit
        // The process must be gone before the next round, or WaitForMarkedWindow could find its
        // old window.
        ASSERT_EQ(::WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    }
}
