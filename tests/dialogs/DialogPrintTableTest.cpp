// The print options of the tables and reports: the remembered choices, the extras, the number of
// copies, and no printer at all.
#include <gtest/gtest.h>

#include "classlib/App.h"
#include "data/Settings.h"
#include "dialogs/DialogPrintTable.h"
#include "res/resource.h"
#include "tests/dialogs/PrintOptionsFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "util/UtilPrint.h"

namespace
{
// Runs the print-options dialog as a real window. Open passes the extras flag first and creates
// the window second, because the dialog refuses the flag once its window exists. The tests seed
// the remembered settings, tick boxes or type a copy count, press OK, and compare GetResult with
// what the settings now hold. The last test runs the dialog modally with the printer enumeration
// replaced.
class PrintTableTest : public PrintOptionsTest<CDialogPrintTable>
{
  protected:
    void Open(BOOL extras)
    {
        // A failed assertion leaves only this helper, not the test that called it, which then goes
        // on without a window.
        ASSERT_TRUE(dialog.SetExtras(extras));
        ASSERT_TRUE(dialog.Create(IDD_PRINT_TABLE, nullptr));
    }

    BOOL Enabled(UINT id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
};

} // namespace

TEST_F(PrintTableTest, StartsWithTheRememberedChoices)
{
    WriteSettingInt(SettingId::PrintTitle, 0);
    WriteSettingInt(SettingId::PrintPageNum, 1);
    WriteSettingInt(SettingId::PrintPrivData, 1);
    // 65548 in full: the high word is 1 and the low word 12, so a field that showed the whole
    // number would not read 12.
    WriteSettingInt(SettingId::PrintCopies, 0x10000 + 12);
    Open(TRUE);
    EXPECT_FALSE(Checked(IDC_PRINTTAB_TITLE));
    EXPECT_TRUE(Checked(IDC_PRINTTAB_PAGENUM));
    EXPECT_TRUE(Checked(IDC_PRINTTAB_PRIVATE));
    EXPECT_TRUE(Enabled(IDC_PRINTTAB_PAGENUM));
    EXPECT_TRUE(Enabled(IDC_PRINTTAB_PRIVATE));
    CString copies;
    dialog.GetDlgItemText(IDC_PRINTTAB_COPIES, copies);
    EXPECT_STREQ("12", copies) << "the low 16 bits";
}

TEST_F(PrintTableTest, OkStoresAndHandsBackTheChoicesWithOneCopyForAnInvalidNumber)
{
    struct Case
    {
        const char* typed;
        int copies;
    };
    // Zero and an empty field become one copy; 2 and 999 pass through unchanged.
    const Case cases[] = {{"0", 1}, {"", 1}, {"2", 2}, {"999", 999}};
    for (const Case& c : cases)
    {
        Open(TRUE);
        // From the second pass on the dialog opens with what the pass before stored, so each
        // control is set explicitly.
        dialog.CheckDlgButton(IDC_PRINTTAB_TITLE, BST_CHECKED);
        dialog.CheckDlgButton(IDC_PRINTTAB_PAGENUM, BST_CHECKED);
        dialog.CheckDlgButton(IDC_PRINTTAB_PRIVATE, BST_UNCHECKED);
        dialog.SetDlgItemText(IDC_PRINTTAB_COPIES, c.typed);
        PressOk();
        // No valid result is -1, so a value that GetResult leaves alone fails its comparison.
        int title = -1, pageNumbers = -1, copies = -1, privateData = -1;
        ASSERT_TRUE(dialog.GetResult(title, pageNumbers, copies, privateData));
        EXPECT_EQ(1, title);
        EXPECT_EQ(1, pageNumbers);
        EXPECT_EQ(0, privateData);
        EXPECT_EQ(c.copies, copies) << "typed " << c.typed;
        EXPECT_EQ(c.copies, ReadSettingInt(SettingId::PrintCopies)) << "typed " << c.typed;
        EXPECT_EQ(1, ReadSettingInt(SettingId::PrintPageNum));
        EXPECT_EQ(0, ReadSettingInt(SettingId::PrintPrivData));
    }
}

TEST_F(PrintTableTest, TheCopiesFieldShowsItsLargestNumberWhole)
{
    Open(TRUE);
    dialog.ShowWindow(SW_SHOW);
    for (const CString& field : NumberFieldsTooNarrow(dialog.m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

TEST_F(PrintTableTest, WithoutExtrasThePrivateDataAndPageNumbersAreOffAndStoredOff)
{
    // Both settings start as 1, so the unchecked boxes below come from the missing extras and not
    // from what was remembered.
    WriteSettingInt(SettingId::PrintPageNum, 1);
    WriteSettingInt(SettingId::PrintPrivData, 1);
    Open(FALSE);
    EXPECT_FALSE(Checked(IDC_PRINTTAB_PAGENUM));
    EXPECT_FALSE(Checked(IDC_PRINTTAB_PRIVATE));
    EXPECT_FALSE(Enabled(IDC_PRINTTAB_PAGENUM));
    EXPECT_FALSE(Enabled(IDC_PRINTTAB_PRIVATE));
    PressOk();
    EXPECT_EQ(0, ReadSettingInt(SettingId::PrintPageNum));
    EXPECT_EQ(0, ReadSettingInt(SettingId::PrintPrivData));

    // The next table printout starts with both unchecked.
    CDialogPrintTable table;
    ASSERT_TRUE(table.SetExtras(TRUE));
    ASSERT_TRUE(table.Create(IDD_PRINT_TABLE, nullptr));
    EXPECT_NE(static_cast<UINT>(BST_CHECKED), table.IsDlgButtonChecked(IDC_PRINTTAB_PAGENUM));
    EXPECT_NE(static_cast<UINT>(BST_CHECKED), table.IsDlgButtonChecked(IDC_PRINTTAB_PRIVATE));
    // With extras the box is enabled again, so it is unchecked because of the stored 0.
    EXPECT_TRUE(table.GetDlgItem(IDC_PRINTTAB_PAGENUM)->IsWindowEnabled());
    table.DestroyWindow();
}

TEST_F(PrintTableTest, TheExtrasAreSetBeforeAndTheResultReadAfterTheWindowOnly)
{
    Open(TRUE);
    // The refused call must also change nothing: the page number box stays enabled as opened.
    EXPECT_FALSE(dialog.SetExtras(FALSE));
    EXPECT_TRUE(Enabled(IDC_PRINTTAB_PAGENUM));
    int title = -1, pageNumbers = -1, copies = -1, privateData = -1;
    EXPECT_FALSE(dialog.GetResult(title, pageNumbers, copies, privateData));
    EXPECT_EQ(-1, title);
    EXPECT_EQ(-1, pageNumbers);
    EXPECT_EQ(-1, copies);
    EXPECT_EQ(-1, privateData);
}

TEST_F(PrintTableTest, WithoutAPrinterTheDialogSaysSoAndCancels)
{
    // The override is global. It is taken back before the first check, so a failed assertion
    // cannot leave later tests without printers.
    UtilOverrideEnumPrinters(NoPrinters);
    testenv::MessageBoxRecorder boxes;
    CDialogPrintTable options;
    const INT_PTR result = options.DoModal();
    UtilOverrideEnumPrinters(nullptr);
    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_STREQ("No printer is found on this computer", boxes.Texts()[0]);
}
