// The print options of the month printouts: the remembered choices, the title box, the number of
// copies, the page setup, and no printer at all.
#include <gtest/gtest.h>

#include "classlib/App.h"
#include "data/Settings.h"
#include "dialogs/DialogPrintMonth.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "tests/dialogs/PrintOptionsFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "util/UtilPrint.h"

namespace
{
// The page setup answers what the test says.
class TestPrintMonth : public CDialogPrintMonth
{
  public:
    TestPrintMonth() : CDialogPrintMonth(nullptr) {}

    // What the faked page setup reports as its outcome; FALSE stands for Cancel. The two handles
    // below belong to the test, which allocates and frees them.
    BOOL setupAccepted = FALSE;
    RECT setupMargins = {};
    HGLOBAL setupNames = nullptr;
    HGLOBAL setupMode = nullptr;
    int setupFlags = 0;

  protected:
    // Fills in margins and handles even when the answer is Cancel, so a dialog that took them over
    // without looking at the result would be caught.
    BOOL RunPageSetup(PAGESETUPDLGA& setup) override
    {
        setupFlags = static_cast<int>(setup.Flags);
        setup.rtMargin = setupMargins;
        setup.hDevNames = setupNames;
        setup.hDevMode = setupMode;
        return setupAccepted;
    }
};

class PrintMonthTest : public PrintOptionsTest<TestPrintMonth>
{
  protected:
    void Open(BOOL noTitle)
    {
        // The flag has to be set before Create, because SetNoTitle refuses once the window exists.
        ASSERT_TRUE(dialog.SetNoTitle(noTitle));
        ASSERT_TRUE(dialog.Create(IDD_PRINT_MONTH, nullptr));
    }
};
} // namespace

TEST_F(PrintMonthTest, StartsWithTheRememberedChoices)
{
    struct Case
    {
        int storedSize;
        UINT selected;
    };
    // The stored number is the share of the page: 1 whole, 2 half, 4 quarter. Anything else, such
    // as 3, 0 or -7, falls back to the whole page.
    const Case cases[] = {{1, IDC_PRINTMON_WHOLE},   {2, IDC_PRINTMON_HALF},  {3, IDC_PRINTMON_WHOLE},
                          {4, IDC_PRINTMON_QUARTER}, {0, IDC_PRINTMON_WHOLE}, {-7, IDC_PRINTMON_WHOLE}};
    for (const Case& c : cases)
    {
        WriteSettingInt(SettingId::PrintSize, c.storedSize);
        WriteSettingInt(SettingId::PrintTitle, c.storedSize % 2);
        WriteSettingInt(SettingId::PrintCopies, 17);
        Open(FALSE);
        for (UINT id : {IDC_PRINTMON_WHOLE, IDC_PRINTMON_HALF, IDC_PRINTMON_QUARTER})
            EXPECT_EQ(Checked(id), id == c.selected) << c.storedSize << " " << id;
        // Compared with 0 and not with 1, because -7 % 2 is -1 in C++, and that stored value
        // counts as checked too.
        EXPECT_EQ(Checked(IDC_PRINTMON_TITLE), c.storedSize % 2 != 0) << c.storedSize;
        CString copies;
        dialog.GetDlgItemText(IDC_PRINTMON_COPIES, copies);
        EXPECT_EQ(copies, "17");
        // The same dialog object is opened again for the next case, and Create needs the old
        // window gone.
        dialog.DestroyWindow();
    }
}

TEST_F(PrintMonthTest, OkStoresAndHandsBackTheChoicesWithOneCopyForAnInvalidNumber)
{
    struct Case
    {
        const char* typed;
        int copies;
    };
    // Zero and an empty field both become one copy, in the result as well as in the stored
    // setting; 999 passes unchanged.
    const Case cases[] = {{"0", 1}, {"", 1}, {"2", 2}, {"999", 999}};
    for (const Case& c : cases)
    {
        Open(FALSE);
        // The range is given from its lowest id to its highest, so the quarter comes first.
        dialog.CheckRadioButton(IDC_PRINTMON_QUARTER, IDC_PRINTMON_WHOLE, IDC_PRINTMON_QUARTER);
        dialog.CheckDlgButton(IDC_PRINTMON_TITLE, BST_UNCHECKED);
        dialog.SetDlgItemText(IDC_PRINTMON_COPIES, c.typed);
        PressOk();
        // Starts at -1, which no valid choice gives, so a value that GetResult left unset would
        // show.
        int title = -1, share = -1, copies = -1;
        ASSERT_TRUE(dialog.GetResult(title, share, copies));
        EXPECT_EQ(title, 0);
        EXPECT_EQ(share, 4);
        EXPECT_EQ(copies, c.copies) << "typed " << c.typed;
        EXPECT_EQ(ReadSettingInt(SettingId::PrintCopies), c.copies) << "typed " << c.typed;
        EXPECT_EQ(ReadSettingInt(SettingId::PrintSize), 4);
        EXPECT_EQ(ReadSettingInt(SettingId::PrintTitle), 0);
    }
}

TEST_F(PrintMonthTest, TheCopiesFieldShowsItsLargestNumberWhole)
{
    Open(FALSE);
    dialog.ShowWindow(SW_SHOW);
    for (const CString& field : NumberFieldsTooNarrow(dialog.m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

TEST_F(PrintMonthTest, AHalfYearPrintClearsTheTitleForTheNextMonthPrint)
{
    WriteSettingInt(SettingId::PrintTitle, 1);
    // Without a title the box is off and cleared, and OK stores that cleared state over the
    // remembered 1.
    Open(TRUE);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_PRINTMON_TITLE)->IsWindowEnabled());
    EXPECT_FALSE(Checked(IDC_PRINTMON_TITLE));
    PressOk();
    EXPECT_EQ(ReadSettingInt(SettingId::PrintTitle), 0);

    // A second dialog, which has only the settings to learn from. Its title box can be used again
    // but starts cleared.
    TestPrintMonth month;
    ASSERT_TRUE(month.SetNoTitle(FALSE));
    ASSERT_TRUE(month.Create(IDD_PRINT_MONTH, nullptr));
    EXPECT_TRUE(month.GetDlgItem(IDC_PRINTMON_TITLE)->IsWindowEnabled());
    EXPECT_NE(month.IsDlgButtonChecked(IDC_PRINTMON_TITLE), static_cast<UINT>(BST_CHECKED));
    // This dialog is local to the test and not the fixture's, so its window is closed here.
    month.DestroyWindow();
}

TEST_F(PrintMonthTest, TheTitleFlagIsSetBeforeAndTheResultReadAfterTheWindowOnly)
{
    Open(FALSE);
    // Refused while the window is open, and the title box stays as it was.
    EXPECT_FALSE(dialog.SetNoTitle(TRUE));
    EXPECT_TRUE(dialog.GetDlgItem(IDC_PRINTMON_TITLE)->IsWindowEnabled());
    int title = -1, share = -1, copies = -1;
    // Before OK there is no result: the call fails and leaves all three outputs untouched.
    EXPECT_FALSE(dialog.GetResult(title, share, copies));
    EXPECT_EQ(title, -1);
    EXPECT_EQ(share, -1);
    EXPECT_EQ(copies, -1);
}

TEST_F(PrintMonthTest, ThePageSetupChangesMarginsAndPrinterOnOkOnly)
{
    CWinApp* app = AfxGetApp();
    // The printer the dialog starts with, loaded before the test looks at it.
    PRINTDLGA defaults = {};
    defaults.lStructSize = sizeof defaults;
    app->GetPrinterDeviceDefaults(&defaults);
    // A pointer to the margins the program itself uses, so writing through it changes what the
    // dialog sees. A copy is kept to restore them at the end.
    RECT* margins = GetPageMargins();
    const RECT savedMargins = *margins;
    const HGLOBAL savedNames = app->m_hDevNames;
    const HGLOBAL savedMode = app->m_hDevMode;
    *margins = {700, 700, 700, 700};
    Open(FALSE);
    // Read after Open, so that anything opening the dialog does to the printer is not mistaken for
    // a change by the page setup.
    const HGLOBAL names = app->m_hDevNames;
    const HGLOBAL mode = app->m_hDevMode;

    // Four different values, so that sides mixed up in copying would show.
    dialog.setupMargins = {100, 200, 300, 400};
    // The blocks need no content, since only the handles are compared.
    dialog.setupNames = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    dialog.setupMode = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    // The same answer is given twice, first cancelled and then accepted, so the outcome alone
    // decides whether it is taken over.
    dialog.setupAccepted = FALSE;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTMON_SETUP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PRINTMON_SETUP)->m_hWnd));
    EXPECT_TRUE(dialog.setupFlags & PSD_MARGINS);
    const RECT kept = {700, 700, 700, 700};
    EXPECT_TRUE(::EqualRect(margins, &kept));
    EXPECT_EQ(app->m_hDevNames, names);
    EXPECT_EQ(app->m_hDevMode, mode);

    dialog.setupAccepted = TRUE;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTMON_SETUP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PRINTMON_SETUP)->m_hWnd));
    EXPECT_TRUE(::EqualRect(margins, &dialog.setupMargins));
    EXPECT_EQ(app->m_hDevNames, dialog.setupNames);
    EXPECT_EQ(app->m_hDevMode, dialog.setupMode);

    // The saved printer goes back before the test's handles are freed, otherwise the app would be
    // left holding freed memory. FALSE keeps SelectPrinter from freeing them itself, which would
    // make the calls below a second free.
    app->SelectPrinter(savedNames, savedMode, FALSE);
    ::GlobalFree(dialog.setupNames);
    ::GlobalFree(dialog.setupMode);
    *margins = savedMargins;
}

TEST_F(PrintMonthTest, WithoutAPrinterTheDialogSaysSoAndCancels)
{
    UtilOverrideEnumPrinters(NoPrinters);
    testenv::MessageBoxRecorder boxes;
    CDialogPrintMonth options(nullptr);
    const INT_PTR result = options.DoModal();
    // The override outlives the test, so it is taken back right after DoModal and before an ASSERT
    // could leave the function.
    UtilOverrideEnumPrinters(nullptr);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "No printer is found on this computer");
}
