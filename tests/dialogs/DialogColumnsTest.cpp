// Select Columns: the rows ticked from the settings, OK writing every row back, Cancel writing
// nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/ListCtrl.h"
#include "data/Settings.h"
#include "dialogs/DialogColumns.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"

namespace
{
// Drives the column selection dialog as a real modeless window and compares its check boxes with
// the stored settings. A test stores its settings first and then calls Open, since the ticks come
// from what is stored by then. It changes boxes through Tick and ends the dialog with a WM_COMMAND
// for OK or Cancel, after which the settings are read back. Settings are cleared before and after
// each test, so values from one cannot decide the ticks of another.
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
        // A list view keeps its check box as a state image index in bits 12 to 15: 1 is an empty
        // box and 2 a ticked one, so a ticked row gives 0x2000 >> 12 = 2.
        return (ListView_GetItemState(list->m_hWnd, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    void Tick(int row, BOOL tick) { ListView_SetCheckState(list->m_hWnd, row, tick); }

    CDialogColumns dialog;
    CListCtrl* list = nullptr;
};
} // namespace

TEST_F(ColumnsTest, RowsInTableOrderTickedByAnyNonZeroSettingAndWrittenBackAsOneOrZero)
{
    // Each row with the setting of its own column, named here and not taken from the dialog's table.
    const struct
    {
        int row;
        SettingId setting;
        int stored;
        BOOL ticked;
    } cases[] = {{0, SettingId::CritTableTemper, 0, FALSE}, {1, SettingId::CritTableTime, 1, TRUE},
                 {2, SettingId::CritTableMucus, 0, FALSE},  {3, SettingId::CritTableCervix, -1, TRUE},
                 {24, SettingId::CritTableDis, 0, FALSE},   {25, SettingId::CritTableComment, 7, TRUE}};
    for (const auto& c : cases)
        WriteSettingInt(c.setting, c.stored);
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
        // Row 1 was stored as 1 but unticked above, so it must read 0. The others keep their tick,
        // and -1 and 7 both come back as 1.
        const int expected = c.row == 1 ? 0 : (c.ticked ? 1 : 0);
        EXPECT_EQ(expected, ReadSettingInt(c.setting)) << c.row;
    }
    EXPECT_EQ(1, ReadSettingInt(SettingId::CritTableBreastPain));
}

TEST_F(ColumnsTest, CancelAfterChangingBoxesWritesNothing)
{
    WriteSettingInt(SettingId::CritTableTemper, 0);
    WriteSettingInt(SettingId::CritTableIrr, 3);
    Open();
    Tick(0, TRUE);
    Tick(5, FALSE);
    Tick(7, FALSE);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, ReadSettingInt(SettingId::CritTableTemper));
    // Still 3 and not 1 or 0: a write of this row would have replaced the number, whichever way
    // its box stood.
    EXPECT_EQ(3, ReadSettingInt(SettingId::CritTableIrr));
    EXPECT_EQ(1, ReadSettingInt(SettingId::CritTableSick));
}
