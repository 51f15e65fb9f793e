// Select Columns: the rows ticked from the settings, OK writing every row back, Cancel writing
// nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/ListCtrl.h"
#include "data/DayColumnChoices.h"
#include "data/Settings.h"
#include "dialogs/DialogColumns.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"

namespace
{
class ColumnsTest : public testing::Test
{
  protected:
    void SetUp() override { testenv::ClearSettings(); }
    void TearDown() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        testenv::ClearSettings();
    }

    void Open()
    {
        ASSERT_TRUE(dialog.Create(IDD_COLUMNS, nullptr));
        list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_COLUMNS_LIST));
        ASSERT_NE(nullptr, list);
    }
    BOOL Ticked(int row) const
    {
        return (ListView_GetItemState(list->m_hWnd, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    void Tick(int row, BOOL tick) { ListView_SetCheckState(list->m_hWnd, row, tick); }

    CDialogColumns dialog;
    CListCtrl* list = nullptr;
};
} // namespace

TEST_F(ColumnsTest, RowsInTableOrderTickedByAnyNonZeroSettingAndWrittenBackAsOneOrZero)
{
    const struct
    {
        int row;
        int stored;
        BOOL ticked;
    } cases[] = {{0, 0, FALSE}, {1, 1, TRUE}, {2, 2, TRUE}, {3, -1, TRUE}, {24, 0, FALSE}, {25, 7, TRUE}};
    for (const auto& c : cases)
        WriteSettingInt(kDayColumnChoices[c.row].setting, c.stored);
    Open();

    ASSERT_EQ(26, list->GetItemCount());
    EXPECT_STREQ("Temperature", list->GetItemText(0, 0));
    EXPECT_STREQ("Cervical Mucus", list->GetItemText(2, 0));
    EXPECT_STREQ("Cervix Position", list->GetItemText(3, 0));
    EXPECT_STREQ("Note of the Day", list->GetItemText(25, 0));
    // A setting never stored shows its column.
    EXPECT_TRUE(Ticked(10));
    EXPECT_EQ(0, list->GetNextItem(-1, LVNI_SELECTED));
    for (const auto& c : cases)
        EXPECT_EQ(c.ticked, Ticked(c.row)) << c.row;

    Tick(1, FALSE);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    for (const auto& c : cases)
    {
        const int expected = c.row == 1 ? 0 : (c.ticked ? 1 : 0);
        EXPECT_EQ(expected, ReadSettingInt(kDayColumnChoices[c.row].setting)) << c.row;
    }
    EXPECT_EQ(1, ReadSettingInt(kDayColumnChoices[10].setting));
}

TEST_F(ColumnsTest, CancelAfterChangingBoxesWritesNothing)
{
    WriteSettingInt(kDayColumnChoices[0].setting, 0);
    WriteSettingInt(kDayColumnChoices[5].setting, 3);
    Open();
    Tick(0, TRUE);
    Tick(5, FALSE);
    Tick(7, FALSE);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, ReadSettingInt(kDayColumnChoices[0].setting));
    EXPECT_EQ(3, ReadSettingInt(kDayColumnChoices[5].setting));
    EXPECT_EQ(1, ReadSettingInt(kDayColumnChoices[7].setting));
}
