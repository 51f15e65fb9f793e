// Select Theme and Save as Theme run modally over the presets of a temporary program folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classlib/ListCtrl.h"
#include "dialogs/DialogThemeSave.h"
#include "dialogs/DialogThemeSelect.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "util/UtilList.h"
#include "util/UtilPath.h"
#include "util/UtilRegistry.h"

namespace
{
// A timer callback started without a window gets no pointer of the caller's, so the steps to run
// are handed over through this variable.
std::function<void()> g_drive;

// The timer belongs to no window, so the message loop inside DoModal is what calls this, with the
// dialog already running. Killing the timer first makes it fire once, even if the drive pumps
// messages itself. Outside a run g_drive is empty, and calling an empty std::function would throw.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(NULL, timer);
    if (g_drive)
        g_drive();
}

// The dialog's modal run, driven once it is shown; a drive that does not end it cancels it.
INT_PTR RunModal(CDialog& dialog, std::function<void()> drive)
{
    g_drive = [&dialog, drive]
    {
        drive();
        // The cancel is posted, not sent, so it is handled only after the drive has returned. A
        // drive that already ended the dialog keeps its own result: the tests that send IDOK still
        // get IDOK.
        if (dialog.GetSafeHwnd())
            dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
    };
    ::SetTimer(NULL, 0, 20, DriveDialog);
    const INT_PTR result = dialog.DoModal();
    // The drives capture locals of the tests by reference, so none may stay callable after its
    // run.
    g_drive = nullptr;
    return result;
}

// Reads the names back from the registry in their stored order. A missing key or value gives an
// empty list.
std::vector<std::string> RememberedThemeNames()
{
    std::vector<std::string> names;
    HKEY key = UtilRegOpenAppKey();
    CStringArray list;
    if (key != NULL && UtilRegReadStringList(key, "ThemeNames", list))
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            names.push_back(static_cast<LPCSTR>(list[i]));
    if (key != NULL)
        ::RegCloseKey(key);
    return names;
}

class ThemeChoiceTest : public testing::Test
{
  protected:
    ThemeChoiceTest()
    {
        testenv::ClearSettings();
        // The files are written out of order and in mixed case, so the list A, b, Default can only
        // come from sorting that ignores case.
        for (LPCSTR preset : {"Presets\\b.dat", "Presets\\Default.dat", "Presets\\A.dat"})
            m_program.WriteFile(preset, "[Preset]\r\n");
    }
    ~ThemeChoiceTest() override { testenv::ClearSettings(); }

    TestProgramFolder m_program;
};

CListCtrl* ThemeList(CDialog& dialog)
{
    return static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_THEME_LIST));
}

BOOL OkEnabled(CDialog& dialog)
{
    return dialog.GetDlgItem(IDOK)->IsWindowEnabled();
}

// The search starts at -1, before the first row. An empty text means that no row is selected.
std::string SelectedTheme(CDialog& dialog)
{
    const int row = UtilListGetNextSelected(ThemeList(dialog), -1);
    return row < 0 ? "" : static_cast<LPCSTR>(ThemeList(dialog)->GetItemText(row, 0));
}

// The name field's text as typing leaves it.
void TypeThemeName(CDialog& dialog, LPCSTR text)
{
    CWnd* combo = dialog.GetDlgItem(IDC_THEME_NAME);
    combo->SetWindowText(text);
    // CBN_EDITCHANGE reports editing by the user, so the helper sends it after setting the text.
    // Sending makes it synchronous: OK and the warning are up to date when the helper returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_THEME_NAME, CBN_EDITCHANGE), (LPARAM)combo->m_hWnd);
}

std::string Warning(CDialog& dialog)
{
    // A control is visible only if its parents are too, so this works only while the dialog is
    // shown, inside a drive. A hidden warning reads as an empty text whatever the control still
    // holds.
    if (!dialog.GetDlgItem(IDC_THEME_WARNING_TEXT)->IsWindowVisible())
        return "";
    EXPECT_TRUE(dialog.GetDlgItem(IDC_THEME_WARNING_ICON)->IsWindowVisible());
    CString text;
    dialog.GetDlgItemText(IDC_THEME_WARNING_TEXT, text);
    return static_cast<LPCSTR>(text);
}

const char kInvalid[] = "The theme name has one or more invalid characters";
const char kExisting[] = "The theme name already exists, please specify another name";
const char kReserved[] = "The theme name is reserved by the system";
} // namespace

TEST_F(ThemeChoiceTest, SelectPreselectsTheEditedThemeIgnoringCaseAndReturnsTheChosenOne)
{
    CDialogThemeSelect select;
    // The preset is stored as Default; the other spelling must still find its row.
    ASSERT_TRUE(select.SetInitialName("default"));
    std::vector<std::string> rows;
    std::string preselected;
    BOOL okAtStart = FALSE;
    const INT_PTR result =
        RunModal(select,
                 [&]
                 {
                     for (int i = 0; i < ThemeList(select)->GetItemCount(); ++i)
                         rows.push_back(static_cast<LPCSTR>(ThemeList(select)->GetItemText(i, 0)));
                     preselected = SelectedTheme(select);
                     okAtStart = OkEnabled(select);
                     // Row 1 is b, not the preselected Default, so the name returned proves that
                     // the choice was taken.
                     UtilListSelect(ThemeList(select), 1, TRUE, TRUE, FALSE);
                     select.SendMessage(WM_COMMAND, IDOK, 0);
                 });
    EXPECT_EQ(rows, (std::vector<std::string>{"A", "b", "Default"}));
    EXPECT_EQ(preselected, "Default");
    EXPECT_TRUE(okAtStart);
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(select.GetThemeName(), "b");
}

TEST_F(ThemeChoiceTest, SelectWithoutThePresetOfTheEditedThemeWaitsForARow)
{
    CDialogThemeSelect select;
    ASSERT_TRUE(select.SetInitialName("Unsaved"));
    // The starting values are the opposite of what is expected, so a drive that never ran would
    // fail the checks.
    std::string preselected = "?";
    BOOL okAtStart = TRUE;
    BOOL okAfterChoice = FALSE;
    const INT_PTR result = RunModal(select,
                                    [&]
                                    {
                                        preselected = SelectedTheme(select);
                                        okAtStart = OkEnabled(select);
                                        UtilListSelect(ThemeList(select), 0, TRUE, TRUE, FALSE);
                                        okAfterChoice = OkEnabled(select);
                                        select.SendMessage(WM_COMMAND, IDOK, 0);
                                    });
    EXPECT_EQ(preselected, "");
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okAfterChoice);
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(select.GetThemeName(), "A");
}

TEST_F(ThemeChoiceTest, SelectWithoutAName)
{
    CDialogThemeSelect select;
    // Both refusals leave the dialog without a name, and running it in that state ends as Cancel
    // before the drive gets its turn.
    EXPECT_FALSE(select.SetInitialName(""));
    EXPECT_FALSE(select.SetInitialName(NULL));
    BOOL driven = FALSE;
    EXPECT_EQ(RunModal(select, [&] { driven = TRUE; }), IDCANCEL);
    EXPECT_FALSE(driven) << "closed before it was shown";
    EXPECT_STREQ(select.GetThemeName(), "");

    // Enter with no row selected ends it as Cancel, the name kept; a name is refused while it runs.
    CDialogThemeSelect second;
    ASSERT_TRUE(second.SetInitialName("Unsaved"));
    BOOL refused = FALSE;
    EXPECT_EQ(RunModal(second,
                       [&]
                       {
                           // A name that would be valid otherwise is refused because the dialog is
                           // running; the earlier one stays and is what GetThemeName returns.
                           refused = !second.SetInitialName("A");
                           second.SendMessage(WM_COMMAND, IDOK, 0);
                       }),
              IDCANCEL);
    EXPECT_TRUE(refused);
    EXPECT_STREQ(second.GetThemeName(), "Unsaved");
}

TEST_F(ThemeChoiceTest, SaveChecksTheNameWhileItIsTyped)
{
    // Names are compared trimmed and without regard to case: " A " and "B" meet the presets A and
    // b. A device name is reserved even with an extension, as in LPT1.dat, but CONSOLE merely
    // starts like one. A dot is refused at the end and allowed inside. Blank text turns OK off
    // without a warning, since nothing wrong has been typed yet.
    const struct
    {
        const char* typed;
        BOOL ok;
        const char* warning;
    } cases[] = {
        {"", FALSE, ""},
        {"   ", FALSE, ""},
        {"  Evening look  ", TRUE, ""},
        {"default", FALSE, kExisting},
        {" A ", FALSE, kExisting},
        {"B", FALSE, kExisting},
        {"Dark:blue", FALSE, kInvalid},
        {"why?", FALSE, kInvalid},
        {"a/b", FALSE, kInvalid},
        {"a\\b", FALSE, kInvalid},
        {"CON", FALSE, kReserved},
        {"nul", FALSE, kReserved},
        {"Com1", FALSE, kReserved},
        {"LPT1.dat", FALSE, kReserved},
        {"CONSOLE", TRUE, ""},
        {"Blue.", FALSE, kInvalid},
        {"tab\there", FALSE, kInvalid},
        {"Blue.2", TRUE, ""},
    };
    CDialogThemeSave save;
    std::vector<std::string> failures;
    BOOL okAtStart = TRUE;
    RunModal(save,
             [&]
             {
                 okAtStart = OkEnabled(save);
                 for (const auto& c : cases)
                 {
                     TypeThemeName(save, c.typed);
                     // Mismatches are collected, so one run names every failing text together with
                     // what the dialog showed for it.
                     if (OkEnabled(save) != c.ok || Warning(save) != c.warning)
                         failures.push_back(std::string("'") + c.typed + "': ok " +
                                            std::to_string(OkEnabled(save)) + ", warning '" + Warning(save) +
                                            "'");
                 }
             });
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(failures, std::vector<std::string>());
}

// A program folder deep enough that a name the field takes gives a preset path that does not fit:
// the store would refuse the name, so the dialog refuses it as it is typed.
TEST_F(ThemeChoiceTest, SaveRefusesANameWhosePresetWouldNotFitItsPath)
{
    CString deep = m_program.PathOf("");
    // Adds 7 characters at a time until the folder has at least 180, leaving so little room that a
    // name of ordinary length reaches the limit. The test creates none of these folders; the
    // length of the path is what counts.
    while (deep.GetLength() < MAX_PATH - 80)
        deep += "deeper\\";
    const CString presets = deep + "Presets";
    UtilOverrideProgramPath(deep + "Lunavell.exe");
    // One character of MAX_PATH goes to the terminating null and 5 to the backslash and ".dat".
    // With a folder path of 187 characters, 260 - 1 - 187 - 5 leaves a name of 67, and one more
    // makes the path too long.
    const std::string fits(MAX_PATH - 1 - presets.GetLength() - static_cast<int>(strlen("\\.dat")), 'f');
    const std::string tooLong = fits + "f";
    BOOL fitsOk = FALSE, tooLongOk = TRUE;
    std::string tooLongWarning;
    CDialogThemeSave save;
    RunModal(save,
             [&]
             {
                 TypeThemeName(save, fits.c_str());
                 fitsOk = OkEnabled(save);
                 TypeThemeName(save, tooLong.c_str());
                 tooLongOk = OkEnabled(save);
                 tooLongWarning = Warning(save);
             });
    // The path is put back before the checks, so the real temporary folder is in use again when
    // the fixture is torn down.
    UtilOverrideProgramPath(m_program.PathOf("Lunavell.exe"));
    EXPECT_TRUE(fitsOk) << fits.size() << " characters";
    EXPECT_FALSE(tooLongOk);
    EXPECT_EQ(tooLongWarning, kInvalid);
}

TEST_F(ThemeChoiceTest, SaveReturnsTheNameTrimmedAndRemembersItTrimmed)
{
    // Enter while OK is off takes nothing.
    CDialogThemeSave refused;
    EXPECT_EQ(RunModal(refused,
                       [&]
                       {
                           TypeThemeName(refused, "a:b");
                           refused.SendMessage(WM_COMMAND, IDOK, 0);
                       }),
              IDCANCEL);

    CDialogThemeSave save;
    const INT_PTR result = RunModal(save,
                                    [&]
                                    {
                                        TypeThemeName(save, "   Evening look ");
                                        save.SendMessage(WM_COMMAND, IDOK, 0);
                                    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(save.GetNewName(), "Evening look");
    // The newest name comes first. "a:b" is there although it was refused: that run ended as
    // Cancel, and the typed text is remembered either way.
    EXPECT_EQ(RememberedThemeNames(), (std::vector<std::string>{"Evening look", "a:b"}));

    // Cancel remembers the text too; the list offers it next time.
    CDialogThemeSave again;
    int offered = -1;
    EXPECT_EQ(RunModal(again,
                       [&]
                       {
                           // Counted before anything is typed, so the 2 are the names that the
                           // first two runs left behind.
                           offered = (int)again.GetDlgItem(IDC_THEME_NAME)->SendMessage(CB_GETCOUNT);
                           TypeThemeName(again, " Night ");
                       }),
              IDCANCEL);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(RememberedThemeNames(), (std::vector<std::string>{"Night", "Evening look", "a:b"}));
}

TEST_F(ThemeChoiceTest, BothDialogsArePicturedForAPerson)
{
    CDialogThemeSelect select;
    ASSERT_TRUE(select.SetInitialName("Default"));
    RunModal(select,
             [&]
             {
                 TestPicture picture;
                 // ASSERT returns from the lambda only; RunModal still cancels the dialog
                 // afterwards, so a failed capture does not leave it open.
                 ASSERT_TRUE(picture.CaptureWholeWindow(select.m_hWnd));
                 EXPECT_TRUE(picture.SaveBesideTheTests("theme-select.bmp"));
             });
    CDialogThemeSave save;
    RunModal(save,
             [&]
             {
                 // An existing name brings up the warning and its icon, so the picture shows them
                 // too.
                 TypeThemeName(save, "default");
                 ::UpdateWindow(save.m_hWnd);
                 TestPicture picture;
                 ASSERT_TRUE(picture.CaptureWholeWindow(save.m_hWnd));
                 EXPECT_TRUE(picture.SaveBesideTheTests("theme-save.bmp"));
             });
}
