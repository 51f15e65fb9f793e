// Finding, selecting, scrolling to and deleting rows of report-style list views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ListCtrl.h"
#include "tests/util/UtilTestWindows.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"

namespace
{
// A visible list of rows "row 0", "row 1", ... in one column, with a second, empty column.
class ListFixture
{
  public:
    ListFixture(int rows, DWORD style = 0)
        : m_window(WC_LISTVIEWA, WS_POPUP | WS_VISIBLE | LVS_REPORT | style, nullptr, 10, 10, 240, 180)
    {
        list = m_window.Object();
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        list->InsertColumn(1, "Other", LVCFMT_LEFT, 100);
        for (int i = 0; i < rows; ++i)
        {
            char text[16];
            wsprintfA(text, "row %d", i);
            list->InsertItem(i, text);
        }
    }

    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = list->GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }

    void SelectOnly(std::vector<int> rows)
    {
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows)
            list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }

    CListCtrl* list;

  private:
    TestWindow<CListCtrl> m_window;
};

BOOL IsRowVisible(CListCtrl* list, int row)
{
    const int top = list->GetTopIndex();
    return row >= top && row < top + list->GetCountPerPage();
}
} // namespace

TEST(UtilList, NothingIsDoneWithoutAControlAWindowOrRows)
{
    CListCtrl noWindow;
    ListFixture empty(0);
    for (CListCtrl* list : {static_cast<CListCtrl*>(nullptr), &noWindow, empty.list})
    {
        EXPECT_EQ(-1, UtilListGetNextSelected(list, -1));
        EXPECT_FALSE(UtilListSelect(list, 0, TRUE, TRUE, TRUE));
        EXPECT_FALSE(UtilListSelectAll(list, TRUE));
        EXPECT_EQ(-1, UtilListFindText(list, 0, "row 0"));
        EXPECT_FALSE(UtilListDeleteSelected(list));
    }
}

TEST(UtilList, SelectingARowPastTheEndSelectsTheLastAndTheOnlyOneInAMultiSelectionList)
{
    ListFixture fixture(10);
    fixture.SelectOnly({2, 4});
    EXPECT_TRUE(UtilListSelect(fixture.list, 50, TRUE, FALSE, FALSE));
    EXPECT_EQ(std::vector<int>{9}, fixture.Selected());
    EXPECT_EQ(LVIS_FOCUSED, fixture.list->GetItemState(9, LVIS_FOCUSED));
    EXPECT_EQ(9, UtilListGetNextSelected(fixture.list, -1));
    EXPECT_EQ(-1, UtilListGetNextSelected(fixture.list, 9));

    // Without select nothing changes, but the list has rows.
    EXPECT_TRUE(UtilListSelect(fixture.list, 3, FALSE, TRUE, TRUE));
    EXPECT_EQ(std::vector<int>{9}, fixture.Selected());
}

TEST(UtilList, ASingleSelectionListIsLeftToTheControlAndRefusesSelectAll)
{
    ListFixture fixture(5, LVS_SINGLESEL);
    UtilListSelect(fixture.list, 1, TRUE, FALSE, FALSE);
    EXPECT_FALSE(UtilListSelectAll(fixture.list, TRUE));
    EXPECT_EQ(std::vector<int>{1}, fixture.Selected());
    EXPECT_FALSE(UtilListSelectAll(fixture.list, FALSE));
    EXPECT_EQ(std::vector<int>{1}, fixture.Selected());
    UtilListSelect(fixture.list, 3, TRUE, FALSE, FALSE);
    EXPECT_EQ(std::vector<int>{3}, fixture.Selected());

    ListFixture multi(5);
    EXPECT_TRUE(UtilListSelectAll(multi.list, TRUE));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), multi.Selected());
    EXPECT_TRUE(UtilListSelectAll(multi.list, FALSE));
    EXPECT_TRUE(multi.Selected().empty());
}

TEST(UtilList, CentringScrollsHalfAPageBeyondTheRow)
{
    ListFixture fixture(60);
    CListCtrl* list = fixture.list;
    const int perPage = list->GetCountPerPage();
    ASSERT_GT(perPage, 3);
    const int half = perPage / 2;
    ASSERT_EQ(0, list->GetTopIndex());

    // Just below the visible middle: the row half a page further down comes into view.
    const int belowMiddle = half + 1;
    UtilListSelect(list, belowMiddle, TRUE, TRUE, TRUE);
    EXPECT_TRUE(IsRowVisible(list, belowMiddle + half));
    EXPECT_TRUE(IsRowVisible(list, belowMiddle));

    // Far down: the list scrolls so that the row sits near the middle.
    UtilListSelect(list, 40, TRUE, TRUE, TRUE);
    EXPECT_TRUE(IsRowVisible(list, 40 + half));
    EXPECT_GE(40 - list->GetTopIndex(), half - 1);

    // Back up above the middle: half a page earlier comes into view.
    UtilListSelect(list, 20, TRUE, TRUE, TRUE);
    EXPECT_TRUE(IsRowVisible(list, 20 - half));
    EXPECT_TRUE(IsRowVisible(list, 20));

    // Near the end the last row is the limit; near the top row 0.
    UtilListSelect(list, 59, TRUE, TRUE, TRUE);
    EXPECT_TRUE(IsRowVisible(list, 59));
    UtilListSelect(list, 1, TRUE, TRUE, TRUE);
    EXPECT_EQ(0, list->GetTopIndex());

    // Without centring the row only just comes into view.
    UtilListSelect(list, 50, TRUE, TRUE, FALSE);
    EXPECT_EQ(50, list->GetTopIndex() + perPage - 1);
}

namespace
{
// Gives the list the number of rows: a list of its own rows gets new ones, a list that asks its parent
// for them (LVS_OWNERDATA) a new count.
void SetRows(CListCtrl* list, int rows)
{
    if (list->GetStyle() & LVS_OWNERDATA)
    {
        list->SetItemCount(rows);
        return;
    }
    list->DeleteAllItems();
    for (int i = 0; i < rows; ++i)
        list->InsertItem(i, "row");
}
} // namespace

// A long list is filled with its redrawing off. The selected row must come into view all the same,
// however the list was filled and whether or not its window shows yet; the list shows it still once it
// redraws and shows.
TEST(UtilList, SelectingScrollsToTheRowWhileTheListDoesNotRedraw)
{
    const struct
    {
        const char* name;
        BOOL shown;
        int rowsBefore;
        DWORD style;
        BOOL centre;
    } cases[] = {
        {"filled with its redrawing off", TRUE, 0, 0, TRUE},
        {"refilled with more rows than it had", TRUE, 30, 0, TRUE},
        {"rows asked for by count", TRUE, 30, LVS_OWNERDATA, TRUE},
        {"in a window not shown yet", FALSE, 0, LVS_SINGLESEL, TRUE},
        {"scrolled without centring", TRUE, 0, 0, FALSE},
    };
    const int row = 900;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestWindow<CWnd> parent(WC_STATICA, WS_POPUP | (c.shown ? WS_VISIBLE : 0), nullptr, 10, 10, 260, 200);
        TestWindow<CListCtrl> window(WC_LISTVIEWA, WS_CHILD | WS_VISIBLE | LVS_REPORT | c.style,
                                     parent.Hwnd(), 0, 0, 240, 180);
        CListCtrl* list = window.Object();
        list->InsertColumn(0, "Name", LVCFMT_LEFT, 100);
        SetRows(list, c.rowsBefore);
        list->SetRedraw(FALSE);
        SetRows(list, 1000);
        const auto shownRows = [&]
        {
            const int top = list->GetTopIndex();
            return "rows " + std::to_string(top) + " to " + std::to_string(top + list->GetCountPerPage() - 1);
        };
        EXPECT_TRUE(UtilListSelect(list, row, TRUE, TRUE, c.centre));
        EXPECT_TRUE(IsRowVisible(list, row)) << shownRows();
        list->SetRedraw(TRUE);
        ::ShowWindow(parent.Hwnd(), SW_SHOWNA);
        EXPECT_TRUE(IsRowVisible(list, row)) << "once redrawing and shown: " << shownRows();
        EXPECT_EQ(row, UtilListGetNextSelected(list, -1));
    }
}

// A list too low to show one row whole brings no row into view; it keeps redrawing, so that once it
// has room it scrolls among every row it holds.
TEST(UtilList, SelectingInAListTooLowForARowLeavesItRedrawing)
{
    ListFixture fixture(30);
    CListCtrl* list = fixture.list;
    list->MoveWindow(10, 10, 240, 10);
    UtilListSelect(list, 20, TRUE, TRUE, TRUE);
    list->MoveWindow(10, 10, 240, 180);
    for (int i = 30; i < 60; ++i)
        list->InsertItem(i, "row");
    list->EnsureVisible(55, FALSE);
    EXPECT_TRUE(IsRowVisible(list, 55));
}

TEST(UtilList, FindingTextIgnoresCaseAndRefusesEmptyTextsAndMissingColumns)
{
    ListFixture fixture(4);
    fixture.list->SetItemText(2, 1, "\xe9t\xe9");
    EXPECT_EQ(1, UtilListFindText(fixture.list, 0, "ROW 1"));
    EXPECT_EQ(2, UtilListFindText(fixture.list, 1, "\xc9T\xc9"));
    EXPECT_EQ(-1, UtilListFindText(fixture.list, 0, ""));
    EXPECT_EQ(-1, UtilListFindText(fixture.list, 0, nullptr));
    EXPECT_EQ(-1, UtilListFindText(fixture.list, 2, "row 1"));
    EXPECT_EQ(-1, UtilListFindText(fixture.list, -1, "row 1"));
    EXPECT_EQ(-1, UtilListFindText(fixture.list, 0, "row 9"));
}

TEST(UtilList, DeletingTheSelectionSelectsTheRowThatTookItsPlace)
{
    ListFixture fixture(6);
    fixture.SelectOnly({1, 3});
    EXPECT_TRUE(UtilListDeleteSelected(fixture.list));
    ASSERT_EQ(4, fixture.list->GetItemCount());
    EXPECT_STREQ("row 2", fixture.list->GetItemText(1, 0));
    EXPECT_EQ(std::vector<int>{1}, fixture.Selected());

    // The last row: the new last row.
    fixture.SelectOnly({3});
    EXPECT_TRUE(UtilListDeleteSelected(fixture.list));
    EXPECT_EQ(std::vector<int>{2}, fixture.Selected());

    EXPECT_FALSE((fixture.SelectOnly({}), UtilListDeleteSelected(fixture.list)));
    EXPECT_EQ(3, fixture.list->GetItemCount());

    ListFixture one(1);
    one.SelectOnly({0});
    EXPECT_TRUE(UtilListDeleteSelected(one.list));
    EXPECT_EQ(0, one.list->GetItemCount());
    EXPECT_TRUE(one.Selected().empty());
}

TEST(UtilList, FittingAColumnToItsHeadingWidensItOnlyWhereTheHeadingNeedsIt)
{
    ListFixture fixture(3);
    CListCtrl* list = fixture.list;
    list->InsertColumn(2, "A heading much longer than its column", LVCFMT_LEFT, 20);
    const int needed =
        UtilTextWidth(list->GetHeaderCtrl()->GetFont(), "A heading much longer than its column") +
        6 * ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_TRUE(UtilListFitColumnToHeading(list, 2));
    EXPECT_EQ(list->GetColumnWidth(2), needed);
    // "Name" fits in its 100 pixels already: the column keeps them.
    EXPECT_TRUE(UtilListFitColumnToHeading(list, 0));
    EXPECT_EQ(list->GetColumnWidth(0), 100);
    EXPECT_FALSE(UtilListFitColumnToHeading(list, 7));
    EXPECT_FALSE(UtilListFitColumnToHeading(nullptr, 0));
}
