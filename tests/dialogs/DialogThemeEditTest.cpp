// The theme editor on presets of its own program folder: what its pages load and save, what Apply,
// OK, Cancel, Themes... and Save As... write and switch, and what the title and Apply show.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarTheme.h"
#include "data/Settings.h"
#include "dialogs/DialogThemeEdit.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

namespace
{
const char kCaption[] = "Editing Calendar Theme";
// Rows of the element list, which are also the indexes of the pages. The tests rely on their
// order: the row after kBoyRow is the one whose size is stored as GirlSize.
const int kCritRow = 7;
const int kBackRow = 2;
const int kBoyRow = 10;
const int kRed = 5; // the fixed colour 0x0000FF in the colour pickers
// A COLORREF keeps red in its lowest byte, so this is written to a preset as the decimal 255.
const COLORREF kRedColour = 0x0000FF;

// Marks one preset file read-only for its life: the store then refuses to replace it.
class PresetLock
{
  public:
    // Works only on a file that exists, so a test must write the preset first and check Installed.
    // The read-only bit is added to the attributes already there.
    explicit PresetLock(LPCSTR path) : m_path(path)
    {
        const DWORD attributes = ::GetFileAttributesA(path);
        m_installed = attributes != INVALID_FILE_ATTRIBUTES &&
                      ::SetFileAttributesA(path, attributes | FILE_ATTRIBUTE_READONLY);
    }
    ~PresetLock()
    {
        // Without this the file could not be deleted along with the temporary folder.
        // FILE_ATTRIBUTE_NORMAL drops all other attributes as well, which the tests do not depend
        // on.
        if (m_installed)
            ::SetFileAttributesA(m_path, FILE_ATTRIBUTE_NORMAL);
    }
    // A copy would unlock the file when destroyed, while the first object still counts as holding
    // it.
    PresetLock(const PresetLock&) = delete;
    PresetLock& operator=(const PresetLock&) = delete;
    bool Installed() const { return m_installed; }

  private:
    CString m_path;
    bool m_installed = false;
};

class ThemeEditTest : public testing::Test
{
  protected:
    // The theme store is shared by all tests, so it is opened only once the temporary program
    // folder is in place. The three actions replace the dialogs and the views that the editor
    // would otherwise call.
    void SetUp() override
    {
        testenv::ClearSettings();
        m_program = std::make_unique<TestProgramFolder>();
        ASSERT_TRUE(GetThemeStore()->Open("Default"));
        // The lambdas read the fixture's members when they are called, so a test may set its
        // answers after the editor is open. The name offered is recorded before it is overwritten;
        // an empty m_selectOffered thus means that Select Theme was not reached.
        m_actions.selectTheme = [this](CString& name)
        {
            m_selectOffered = name;
            name = m_selectAnswerName;
            return m_selectAnswer;
        };
        m_actions.saveTheme = [this](CString& name)
        {
            name = m_saveAnswerName;
            return m_saveAnswer;
        };
        m_actions.themeApplied = [this] { ++m_applied; };
    }

    // The editor goes before the folder its presets are in. The store is set back to Default while
    // that folder still exists, so no test inherits another's theme.
    void TearDown() override
    {
        if (m_dialog && m_dialog->IsWindow())
            m_dialog->DestroyWindow();
        m_dialog.reset();
        GetThemeStore()->Open("Default");
        m_program.reset();
        testenv::ClearSettings();
    }

    CString PresetFile(LPCSTR name) const { return m_program->PathOf("Presets") + "\\" + name + ".dat"; }
    std::string ReadKey(LPCSTR preset, LPCSTR key) const
    {
        // The fallback text tells a missing key or file from a stored empty value.
        char value[256] = "";
        ::GetPrivateProfileStringA("Preset", key, "<missing>", value, sizeof(value), PresetFile(preset));
        return value;
    }
    void WriteKey(LPCSTR preset, LPCSTR key, LPCSTR value) const
    {
        // The profile function creates a missing file but not a missing folder.
        m_program->MakeFolder("Presets");
        ASSERT_TRUE(::WritePrivateProfileStringA("Preset", key, value, PresetFile(preset)));
    }
    static CString ReadPreset()
    {
        CString preset;
        ReadSettingString(SettingId::Preset, preset);
        return preset;
    }

    // Replaces the dialog of an earlier round, whose window the test has destroyed by then. It is
    // shown without being activated, and it must be shown because StillOpen goes by visibility.
    void Open()
    {
        m_dialog = std::make_unique<CDialogThemeEdit>(m_actions);
        ASSERT_TRUE(m_dialog->Create(IDD_THEME_EDIT, nullptr));
        m_dialog->ShowWindow(SW_SHOWNA);
    }
    HWND Page(int row) { return m_dialog->GetPage(row).m_hWnd; }
    // Sends the command straight to the dialog, without regard to whether the button is enabled.
    // Tests use this to apply a preset that has just been loaded, while Apply is still disabled.
    void Press(UINT id) { m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // As the user's choice in a list of a page arrives.
    void Choose(int row, UINT id, int index)
    {
        HWND list = ::GetDlgItem(Page(row), id);
        ::SendMessageA(list, CB_SETCURSEL, index, 0);
        ::SendMessageA(Page(row), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    void Click(int row, UINT id) { ::SendMessageA(::GetDlgItem(Page(row), id), BM_CLICK, 0, 0); }
    CString Title() const
    {
        CString title;
        m_dialog->GetWindowText(title);
        return title;
    }
    BOOL ApplyEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_dialog->m_hWnd, IDC_THEME_APPLY)); }
    BOOL StillOpen() const { return m_dialog->IsWindowVisible(); }
    // Makes the change the tests save: red as the back colour of the days of menstruation.
    void ChangeCritBack() { Choose(kCritRow, IDC_PREFS_BACK, kRed); }
    std::string Red() const { return std::to_string(kRedColour); }

    std::unique_ptr<TestProgramFolder> m_program;
    ThemeEditActions m_actions;
    std::unique_ptr<CDialogThemeEdit> m_dialog;
    CString m_selectOffered;
    // With the default answers both dialogs are cancelled. The names are handed over even then, so
    // a test can show that a name that comes with a cancel is ignored.
    CString m_selectAnswerName = "Other";
    INT_PTR m_selectAnswer = IDCANCEL;
    CString m_saveAnswerName = "New";
    INT_PTR m_saveAnswer = IDCANCEL;
    int m_applied = 0;
};
} // namespace

TEST_F(ThemeEditTest, TheFirstOpeningWritesTheBuiltInLookUnderTheCurrentNameWithApplyDisabled)
{
    // Opening the store in SetUp wrote no file, so what is read below was written by the editor.
    ASSERT_EQ(::GetFileAttributesA(PresetFile("Default")), INVALID_FILE_ATTRIBUTES);
    Open();
    EXPECT_EQ(ReadKey("Default", "CaptionBack"), "16711744");
    EXPECT_EQ(ReadKey("Default", "CritBack"), "14267132");
    EXPECT_EQ(ReadKey("Default", "OvulRound"), "1");
    EXPECT_EQ(ReadKey("Default", "BackBorder"), "14540253");
    EXPECT_EQ(ReadKey("Default", "InterChar"), "91");
    EXPECT_EQ(ReadKey("Default", "BoyFont"), "Wingdings");
    EXPECT_EQ(ReadKey("Default", "SafeName"), "Tahoma");
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(Title(), CString(kCaption) + " - [Default]");
}

TEST_F(ThemeEditTest, AnExistingPresetIsNotWrittenByOpening)
{
    // One preset of any name is enough: the built-in look is written only into a folder that has
    // none, even though the edited name, Default, has no file here.
    WriteKey("Other", "CritBack", "255");
    Open();
    EXPECT_EQ(::GetFileAttributesA(PresetFile("Default")), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ThemeEditTest, AChangeMarksTheTitleOnceAndApplyWritesSwitchesAndClearsTheMark)
{
    // A stored name that differs from the edited one makes the switch by Apply visible.
    WriteSettingString(SettingId::Preset, "Before");
    Open();
    ChangeCritBack();
    // A second change must not add a second asterisk to the title.
    Click(kCritRow, IDC_PREFS_BOLD);
    EXPECT_EQ(Title(), CString(kCaption) + " - [Default]*");
    EXPECT_TRUE(ApplyEnabled());

    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Default", "CritBack"), Red());
    EXPECT_EQ(ReadKey("Default", "CritBold"), "1");
    EXPECT_EQ(ReadPreset(), "Default");
    EXPECT_EQ(GetThemeStore()->GetName(), "Default");
    EXPECT_EQ(m_applied, 1);
    EXPECT_EQ(Title(), CString(kCaption) + " - [Default]");
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(ThemeEditTest, CancelAsksAndWritesThePresetOnlyWhenAnsweredYes)
{
    // The rounds share one preset file. No leaves the built-in value in it, so the second round
    // starts from the same state and only Yes turns it into 255.
    const struct
    {
        int answer;
        std::string critBack;
    } cases[] = {{IDNO, "14267132"}, {IDYES, std::to_string(kRedColour)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        WriteSettingString(SettingId::Preset, "Before");
        Open();
        ChangeCritBack();
        testenv::MessageBoxRecorder boxes(c.answer);
        Press(IDCANCEL);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "The theme named \"Default\" has been changed, do you want to save it?");
        EXPECT_EQ(ReadKey("Default", "CritBack"), c.critBack);
        // The views and the setting learn of it only through Apply.
        EXPECT_EQ(ReadPreset(), "Before");
        EXPECT_EQ(m_applied, 0);
        EXPECT_FALSE(StillOpen());
        m_dialog->DestroyWindow();
    }
}

TEST_F(ThemeEditTest, CancelWithoutChangesAsksNothing)
{
    Open();
    testenv::MessageBoxRecorder boxes(IDYES);
    Press(IDCANCEL);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FALSE(StillOpen());
}

TEST_F(ThemeEditTest, ThemesAnsweredCancelOrNoThenCancelledKeepsTheChangesUnsaved)
{
    // Select Theme stays at its default answer, IDCANCEL, so the round with No gets that far and
    // still loads nothing.
    for (int answer : {IDCANCEL, IDNO})
    {
        SCOPED_TRACE(answer);
        Open();
        ChangeCritBack();
        m_selectOffered.Empty();
        testenv::MessageBoxRecorder boxes(answer);
        Press(IDC_THEME_THEMES);
        EXPECT_EQ(boxes.Texts().size(), 1u);
        // Cancel ends before Select Theme; No goes on to it, where the user cancels.
        EXPECT_EQ(m_selectOffered, answer == IDNO ? "Default" : "");
        EXPECT_EQ(Title(), CString(kCaption) + " - [Default]*");
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(ReadKey("Default", "CritBack"), "14267132");
        // The page still holds the change: Apply writes it now.
        Press(IDC_THEME_APPLY);
        EXPECT_EQ(ReadKey("Default", "CritBack"), Red());
        m_dialog->DestroyWindow();
        // The Apply above changed the file, so the built-in value is put back for the next round.
        WriteKey("Default", "CritBack", "14267132");
    }
}

TEST_F(ThemeEditTest, ThemesLoadsTheChosenPresetAndTitlesItWithoutBrackets)
{
    WriteKey("Other", "CritBack", "255");
    // The built-in value is 168, so finding 40 after Apply shows that the pages were filled from
    // the chosen preset and not left as they were.
    WriteKey("Other", "BoyChar", "40");
    Open();
    ChangeCritBack();
    testenv::MessageBoxRecorder boxes(IDYES);
    m_selectAnswer = IDOK;
    Press(IDC_THEME_THEMES);
    // Yes saved the changes into the preset edited before.
    EXPECT_EQ(ReadKey("Default", "CritBack"), Red());
    EXPECT_EQ(m_selectOffered, "Default");
    EXPECT_EQ(Title(), CString(kCaption) + " - Other");
    EXPECT_FALSE(ApplyEnabled());
    // From here the edited preset and the current theme differ: the editor holds Other while the
    // store stays on Default until Apply.
    EXPECT_EQ(m_dialog->GetEditedName(), "Other");
    // Switching the edited preset does not switch the current theme.
    EXPECT_EQ(GetThemeStore()->GetName(), "Default");
    EXPECT_EQ(m_applied, 0);

    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Other", "CritBack"), "255");
    EXPECT_EQ(ReadKey("Other", "BoyChar"), "40");
    EXPECT_EQ(GetThemeStore()->GetName(), "Other");
    EXPECT_EQ(ReadPreset(), "Other");
}

TEST_F(ThemeEditTest, SaveAsWritesTheNewPresetMakesItCurrentAndLeavesTheOldOne)
{
    Open();
    ChangeCritBack();
    m_saveAnswer = IDOK;
    Press(IDC_THEME_SAVE_AS);
    EXPECT_EQ(Title(), CString(kCaption) + " - [New]");
    EXPECT_EQ(ReadKey("New", "CritBack"), Red());
    // This value was not touched, so finding it shows that the new preset gets the whole look and
    // not just the change.
    EXPECT_EQ(ReadKey("New", "ActBack"), "16777215");
    EXPECT_EQ(ReadKey("Default", "CritBack"), "14267132");
    EXPECT_EQ(GetThemeStore()->GetName(), "New");
    EXPECT_EQ(ReadPreset(), "New");
    EXPECT_EQ(m_applied, 1);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(ThemeEditTest, SaveAsCancelledChangesNothing)
{
    Open();
    ChangeCritBack();
    // The action returns the name New together with IDCANCEL; the result decides, so no such file
    // may appear.
    Press(IDC_THEME_SAVE_AS);
    EXPECT_EQ(Title(), CString(kCaption) + " - [Default]*");
    EXPECT_EQ(::GetFileAttributesA(PresetFile("New")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(m_applied, 0);
}

TEST_F(ThemeEditTest, UntickingShowDisablesTheMarkPageButItsValuesAreStillSaved)
{
    Open();
    Choose(kBoyRow, IDC_PREFS_BACK, kRed);
    Click(kBoyRow, IDC_PREFS_SHOW);
    // The labels are disabled along with the fields. Show itself stays enabled, or it could not be
    // ticked again.
    for (UINT id :
         {IDC_PREFS_BACK, IDC_PREFS_BACK_STYLE, IDC_PREFS_BORDER, IDC_PREFS_BORDER_STYLE, IDC_PREFS_GAPS,
          IDC_PREFS_CHAR_FONT, IDC_PREFS_SIZE, IDC_PREFS_CHAR, IDC_PREFS_BACK_LABEL, IDC_PREFS_CHAR_LABEL})
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Page(kBoyRow), id))) << id;
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Page(kBoyRow), IDC_PREFS_SHOW)));
    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Default", "BoyShow"), "0");
    // The colour was picked before Show was unticked; disabled controls keep their values, and
    // Apply reads them all the same.
    EXPECT_EQ(ReadKey("Default", "BoyBack"), Red());
    EXPECT_EQ(ReadKey("Default", "BoyChar"), "168");
    EXPECT_EQ(ReadKey("Default", "BoyFont"), "Wingdings");
}

TEST_F(ThemeEditTest, ASizeOutsideTheThreeShowsNoSelectionAndSavesMinusOne)
{
    // One case for each of two kinds of page. The list has three sizes, with indexes 0 to 2, so a
    // stored 3 selects nothing. The list then reports CB_ERR, which is -1, and that is what gets
    // saved.
    const struct
    {
        const char* key;
        int row;
    } cases[] = {{"CritSize", kCritRow}, {"GirlSize", kBoyRow + 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        WriteKey("Default", c.key, "3");
        Open();
        EXPECT_EQ(::SendDlgItemMessageA(Page(c.row), IDC_PREFS_SIZE, CB_GETCURSEL, 0, 0), CB_ERR);
        // Changes something else, so that Apply has a reason to write while the size itself is
        // left alone.
        ChangeCritBack();
        Press(IDC_THEME_APPLY);
        EXPECT_EQ(ReadKey("Default", c.key), "-1");
        m_dialog->DestroyWindow();
    }
}

TEST_F(ThemeEditTest, ABorderStyleThePickerDoesNotOfferIsKeptUntilOneIsPicked)
{
    // No border (5) and an inside frame (6) are valid styles that the pen picker does not list.
    WriteKey("Default", "CritBorderStyle", "5");
    WriteKey("Default", "BackBorderStyle", "6");
    WriteKey("Default", "InterBorderStyle", "5");
    WriteKey("Default", "ActBorderStyle", "6");
    Open();
    // The change is unrelated to the borders: all four unlisted styles must survive a save that
    // rewrites their preset.
    ChangeCritBack();
    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Default", "CritBorderStyle"), "5");
    EXPECT_EQ(ReadKey("Default", "BackBorderStyle"), "6");
    EXPECT_EQ(ReadKey("Default", "InterBorderStyle"), "5");
    EXPECT_EQ(ReadKey("Default", "ActBorderStyle"), "6");

    // Picked in the picker, a listed style is saved.
    Choose(kBackRow, IDC_PREFS_BORDER_STYLE, 2);
    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Default", "BackBorderStyle"), "2");
    // Picking a style on one page must not replace the kept style of another, even at the second
    // save.
    EXPECT_EQ(ReadKey("Default", "CritBorderStyle"), "5");
}

TEST_F(ThemeEditTest, APresetThatCannotBeWrittenIsReportedAndNothingIsLostOrSwitched)
{
    WriteSettingString(SettingId::Preset, "Before");
    // The preset has to exist before the editor opens, as only an existing file can be locked.
    WriteKey("Default", "CritBack", "14267132");
    Open();
    ChangeCritBack();
    // Held by pointer so that the lock can be lifted in the middle of the test.
    auto lock = std::make_unique<PresetLock>(PresetFile("Default"));
    ASSERT_TRUE(lock->Installed());
    const CString expected = "Cannot save data to the file " + PresetFile("Default") +
                             ", your drive is probably read-only or does not have enough space";

    // Each way of saving must fail alike and leave the editor as it was, so the same change serves
    // all four rounds without being made again.
    const struct
    {
        const char* how;
        UINT button;
        int answer;
    } cases[] = {{"Apply", IDC_THEME_APPLY, IDOK},
                 {"OK", IDOK, IDOK},
                 {"Cancel, Yes", IDCANCEL, IDYES},
                 {"Themes..., Yes", IDC_THEME_THEMES, IDYES}};
    // Select Theme would accept a choice if it were reached, so an empty m_selectOffered proves
    // that the failed save stopped the way there.
    m_selectAnswer = IDOK;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        m_selectOffered.Empty();
        testenv::MessageBoxRecorder boxes(c.answer);
        Press(c.button);
        ASSERT_FALSE(boxes.Texts().empty());
        // Cancel and Themes... ask their question first, so the report of the failure is the last
        // message and not always the only one.
        EXPECT_EQ(boxes.Texts().back(), expected);
        EXPECT_TRUE(StillOpen());
        EXPECT_EQ(Title(), CString(kCaption) + " - [Default]*");
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(m_selectOffered, "");
        EXPECT_EQ(ReadPreset(), "Before");
        EXPECT_EQ(m_applied, 0);
        EXPECT_EQ(m_dialog->GetEditedName(), "Default");
    }

    // Once the file can be written, the change is still there to be applied.
    lock.reset();
    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("Default", "CritBack"), Red());
}

// The disk fills half-way through writing a preset: Apply leaves the edited preset as it was, Save As
// leaves no new preset (it would be listed as a theme), nothing else is left in the folder, she is
// told with the path, and her changes are still there to be saved.
TEST_F(ThemeEditTest, ASaveThatFailsHalfWayLeavesThePresetAsItWas)
{
    WriteKey("Default", "CritBack", "14267132");
    WriteKey("Default", "BoyChar", "40");
    // The file is compared byte by byte later, which also catches a half-written section that
    // reading single keys would miss.
    const std::string before = TestFileBytes(PresetFile("Default"));
    WriteSettingString(SettingId::Preset, "Default");
    Open();
    ChangeCritBack();
    m_saveAnswer = IDOK;
    m_saveAnswerName = "New";
    const struct
    {
        const char* how;
        UINT button;
        const char* preset;
    } cases[] = {{"Apply", IDC_THEME_APPLY, "Default"}, {"Save As...", IDC_THEME_SAVE_AS, "New"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        FileWriteCutter cutter;
        ASSERT_TRUE(cutter.Installed());
        // Set right before the button is pressed, so the cut hits the save and nothing earlier.
        // The cutter lives for one round, so the Apply after the loop writes undisturbed.
        cutter.CutNextWrite();
        testenv::MessageBoxRecorder boxes(IDOK);
        Press(c.button);
        EXPECT_EQ(cutter.Cuts(), 1);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Cannot save data to the file " + PresetFile(c.preset) +
                                        ", your drive is probably read-only or does not have enough space");
        EXPECT_EQ(TestFileBytes(PresetFile("Default")), before);
        // The single name rules out both a partial New.dat and a leftover temporary file.
        EXPECT_EQ(TestFileNames(m_program->PathOf("Presets")), std::vector<std::string>{"Default.dat"});
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(GetThemeStore()->GetName(), "Default");
        EXPECT_EQ(m_applied, 0);
    }
    // After the failed Save As the editor is on New, so Apply now creates that preset and leaves
    // Default with its old colour.
    Press(IDC_THEME_APPLY);
    EXPECT_EQ(ReadKey("New", "CritBack"), Red());
    EXPECT_EQ(ReadKey("Default", "CritBack"), "14267132");
}

TEST_F(ThemeEditTest, SaveAsIntoAPresetThatCannotBeWrittenKeepsTheCurrentTheme)
{
    WriteSettingString(SettingId::Preset, "Before");
    WriteKey("Locked", "CritBack", "1");
    // Declared after the file is written and released at the end of the test, before TearDown
    // removes the folder.
    PresetLock lock(PresetFile("Locked"));
    ASSERT_TRUE(lock.Installed());
    Open();
    m_saveAnswer = IDOK;
    m_saveAnswerName = "Locked";
    testenv::MessageBoxRecorder boxes(IDOK);
    Press(IDC_THEME_SAVE_AS);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(GetThemeStore()->GetName(), "Default");
    EXPECT_EQ(ReadPreset(), "Before");
    EXPECT_EQ(m_applied, 0);
    // The values shown are in no preset: the title says so.
    EXPECT_EQ(Title(), CString(kCaption) + " - [Locked]*");
}

// The store as start-up leaves it when the stored name cannot be opened (an older program stored
// CON from a file CON.dat): the built-in look is edited under the default name, and OK saves it.
TEST_F(ThemeEditTest, WithoutACurrentThemeTheBuiltInLookIsEditedAndSavedUnderTheDefaultName)
{
    WriteSettingString(SettingId::Preset, "CON");
    // Destroys the store and builds a fresh one in the same storage, which gives it the state
    // without a name that it has before any theme is opened. Pointers from GetThemeStore remain
    // usable, and TearDown opens Default in it again.
    GetThemeStore()->~CCalendarTheme();
    new (GetThemeStore()) CCalendarTheme();
    // Another preset in the folder must not be taken as a substitute; the title checked below
    // names Default.
    WriteKey("Autumn", "CritBack", "255");
    Open();
    EXPECT_EQ(Title(), CString(kCaption) + " - [Default]");
    ChangeCritBack();
    testenv::MessageBoxRecorder boxes;
    Press(IDOK);
    EXPECT_FALSE(StillOpen());
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(ReadKey("Default", "CritBack"), Red());
    EXPECT_EQ(ReadKey("Default", "OvulBack"), "9103754") << "the other swatches held the built-in look";
    EXPECT_EQ(ReadKey("Default", "InterFont"), "Wingdings");
    EXPECT_EQ(ReadPreset(), "Default");
    EXPECT_EQ(GetThemeStore()->GetName(), "Default");
    EXPECT_EQ(m_applied, 1);
}

// Neither a current theme nor a presets folder that can be made: the store says so, and the editor
// does not open on values it could not save.
TEST_F(ThemeEditTest, WithoutACurrentThemeOrAPresetsFolderItSaysWhyAndDoesNotOpen)
{
    WriteSettingString(SettingId::Preset, "CON");
    GetThemeStore()->~CCalendarTheme();
    new (GetThemeStore()) CCalendarTheme();
    ASSERT_TRUE(::RemoveDirectoryA(m_program->PathOf("Presets")));
    // A file with the name of the folder keeps the folder from being created. The real one has to
    // be removed first, which works only while it is empty.
    m_program->WriteFile("Presets", "not a folder");
    testenv::MessageBoxRecorder boxes;
    // Open is not used here because it asserts that the window is created, and this test expects
    // the opposite.
    m_dialog = std::make_unique<CDialogThemeEdit>(m_actions);
    EXPECT_FALSE(m_dialog->Create(IDD_THEME_EDIT, nullptr));
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Cannot create the folder " + m_program->PathOf("Presets") +
                                                  ", your drive is probably read-only or does not have "
                                                  "enough space"});
    EXPECT_EQ(ReadPreset(), "CON");
    EXPECT_EQ(GetThemeStore()->GetName(), "");
    EXPECT_EQ(m_applied, 0);
}

TEST_F(ThemeEditTest, TheSampleBoxSpansTheAreaForTheCaptionAndAThirdForADay)
{
    // A third of the width of 300 is 100, and the box of a day ends 2 short of it, at 98. The
    // caption takes the full 300.
    const CRect area(0, 0, 300, 30);
    // 9 March 2024 is a Saturday, so one date gives all the sample texts: month and year, weekday,
    // and the day number 9.
    const COleDateTime day(2024, 3, 9, 0, 0, 0);
    CString march, saturday;
    UtilGetMonthOrWeekdayName(day, TRUE, TRUE, march);
    UtilGetMonthOrWeekdayName(day, FALSE, FALSE, saturday);
    const struct
    {
        ThemeElement element;
        int right;
        CString text;
    } cases[] = {{ThemeElement::Caption, 300, march + " 2024"},
                 {ThemeElement::WeekDays, 98, saturday},
                 {ThemeElement::Crit, 98, "9"},
                 {ThemeElement::Safe, 98, "9"}};
    for (const auto& c : cases)
    {
        const int element = static_cast<int>(c.element);
        EXPECT_EQ(CDialogPrefsItem::SampleBox(element, area), CRect(0, 0, c.right, 30)) << element;
        EXPECT_EQ(CDialogPrefsItem::SampleText(element, day), c.text) << element;
    }
}

TEST_F(ThemeEditTest, TheSampleIsDrawnInTheChosenBackColourOverItsBox)
{
    Open();
    const struct
    {
        int row;
        bool wholeWidth;
    } cases[] = {{0, true}, {kCritRow, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        ::SendMessageA(::GetDlgItem(m_dialog->m_hWnd, IDC_THEME_ELEMENTS), LVM_ENSUREVISIBLE, c.row, FALSE);
        m_dialog->GetSheet().SetActivePage(c.row);
        Choose(c.row, IDC_PREFS_BACK, kRed);
        // The border gets the same colour, so a sampled point on the frame reads the same as one
        // on the background.
        Choose(c.row, IDC_PREFS_BORDER, kRed);
        CDialogPrefsItem& page = static_cast<CDialogPrefsItem&>(m_dialog->GetPage(c.row));
        ::RedrawWindow(page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        TestPicture picture;
        ASSERT_TRUE(picture.CaptureFromScreen(page.m_hWnd));
        const CRect sample = page.SampleRect();
        // All three points lie on one line just below the top edge. The left one is red in both
        // cases; the middle and the right one are red only for the caption, because the box of a
        // day ends at about a third of the width.
        const int y = sample.top + 2;
        EXPECT_EQ(picture.At(sample.left + 1, y), kRedColour);
        EXPECT_EQ(picture.At(sample.left + sample.Width() / 2, y) == kRedColour, c.wholeWidth);
        EXPECT_EQ(picture.At(sample.right - 2, y) == kRedColour, c.wholeWidth);
    }
}

TEST_F(ThemeEditTest, PicturesOfEachPageKind)
{
    Open();
    const struct
    {
        int row;
        const char* file;
    } pages[] = {{kCritRow, "theme-edit-item.bmp"},
                 {kBackRow, "theme-edit-back.bmp"},
                 {kBoyRow, "theme-edit-mark.bmp"}};
    HWND list = ::GetDlgItem(m_dialog->m_hWnd, IDC_THEME_ELEMENTS);
    for (const auto& p : pages)
    {
        // LVM_SETITEMSTATE reads only the state and its mask, so the other fields can stay zero.
        // The selection is made in the list itself, to show that the visible page follows it.
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, p.row, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(m_dialog->GetSheet().GetActiveIndex(), p.row);
        ::RedrawWindow(m_dialog->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Handles what is still queued after the redraw, so that the picture shows the finished
        // page.
        PumpPending();
        TestPicture picture;
        ASSERT_TRUE(picture.CaptureWholeWindow(m_dialog->m_hWnd));
        EXPECT_TRUE(picture.SaveBesideTheTests(p.file));
    }
    // Without a selected row no page shows.
    LVITEMA none = {};
    // The state stays 0 while the mask names the selection, so the bit is cleared; the index -1
    // applies that to every row.
    none.stateMask = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    EXPECT_FALSE(m_dialog->GetSheet().IsWindowVisible());
}
