// The Options dialog created modeless over a calendar of a temporary program folder: its four pages
// loaded from the settings and the calendar, changed through their controls and saved with OK.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "dialogs/AutoloadChoice.h"
#include "dialogs/DialogOptions.h"
#include "res/resource.h"
#include "tests/support/RegistrySnapshot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"

namespace
{
// Counts how often the dialog asks for the Run value to be changed, whether the request is then
// granted or refused.
int g_autoloadWrites = 0;
// While TRUE the writer reports failure. The constructor sets it back, so only the test that turns
// it on is affected.
BOOL g_refuseAutoload = FALSE;
LONG RecordingWriter(BOOL)
{
    ++g_autoloadWrites;
    return g_refuseAutoload ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

// Opens the calendar "Anna" in a program folder of its own and gives the dialog callbacks that
// only count their calls, so a test can see which refreshes an OK asked for. The calendar and the
// settings are reset before and after each test.
class OptionsDialogTest : public testing::Test
{
  protected:
    OptionsDialogTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        g_autoloadWrites = 0;
        g_refuseAutoload = FALSE;
        SetAutoloadWriter(RecordingWriter);
        GetCurrentCalendar()->Open("Anna");
        m_actions.refreshAll = [this] { ++m_refreshes; };
        m_actions.applyLanguage = [this] { ++m_languageApplied; };
        m_actions.firstWeekdayChanged = [this] { ++m_weekdayRefreshes; };
        m_actions.temperatureScaleChanged = [this] { ++m_scaleRefreshes; };
    }
    ~OptionsDialogTest() override
    {
        // The dialog goes first, while the calendar and the callbacks it works with still exist.
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        m_dialog.reset();
        SetAutoloadWriter(nullptr);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    void Open()
    {
        // Each call makes a new dialog, which loads its pages afresh. A test that opens it twice
        // destroys the first window itself before the object is replaced.
        m_dialog = std::make_unique<CDialogOptions>(m_actions);
        ASSERT_TRUE(m_dialog->Create(IDD_OPTIONS, nullptr));
        m_dialog->ShowWindow(SW_SHOW);
    }
    void Ok() { m_dialog->SendMessage(WM_COMMAND, IDOK, 0); }
    void Cancel() { m_dialog->SendMessage(WM_COMMAND, IDCANCEL, 0); }
    // Closed is taken to mean no longer visible; the dialog object itself stays until it is
    // replaced or reset.
    BOOL IsOpen() { return m_dialog->IsWindowVisible(); }

    HWND Page(CWnd& page) { return page.GetSafeHwnd(); }
    HWND Main() { return Page(m_dialog->GetMainPage()); }
    HWND Private() { return Page(m_dialog->GetPrivatePage()); }
    HWND Lang() { return Page(m_dialog->GetLanguagePage()); }
    HWND Other() { return Page(m_dialog->GetOtherPage()); }

    static void Click(HWND page, int id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // Room for 2047 characters, enough for the longest text these tests read back, which has 1000.
    static CString Text(HWND page, int id)
    {
        char text[2048] = "";
        ::GetDlgItemTextA(page, id, text, sizeof text);
        return text;
    }
    static void SetText(HWND page, int id, LPCSTR text) { ::SetDlgItemTextA(page, id, text); }
    // Puts the text into the box as typed text, so it need not be an entry of its list.
    static void SetComboText(HWND page, int id, LPCSTR text)
    {
        ::SetWindowTextA(::GetDlgItem(page, id), text);
    }

    CString Item(CalendarItem item) { return GetCurrentCalendar()->GetString(item, 0, 0, 0); }
    CString RemindDat()
    {
        CString path;
        GetCurrentCalendar()->GetDayFilePath(0, 0, 0, path);
        return path;
    }

    // Declared first, so the folder is there before the constructor body opens the calendar in it,
    // and it is removed only after the destructor body has let the calendar go.
    TestProgramFolder m_program;
    OptionsActions m_actions;
    std::unique_ptr<CDialogOptions> m_dialog;
    int m_refreshes = 0;
    int m_languageApplied = 0;
    int m_weekdayRefreshes = 0;
    int m_scaleRefreshes = 0;
};
} // namespace

TEST_F(OptionsDialogTest, OkWithoutChangesRefreshesNothingAndLeavesTheRunValueAndLanguage)
{
    Open();
    Ok();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(0, m_refreshes);
    EXPECT_EQ(0, m_languageApplied);
    EXPECT_EQ(0, m_weekdayRefreshes);
    EXPECT_EQ(0, m_scaleRefreshes);
    EXPECT_EQ(0, g_autoloadWrites);
    CString language;
    // The language may be missing or empty, but an OK without changes must not have put a name
    // there.
    EXPECT_FALSE(ReadSettingString(SettingId::Lang, language) && !language.IsEmpty());
    // The unconditional ones are written again.
    EXPECT_EQ(100, ReadSettingInt(SettingId::TrayCalTransp));
    EXPECT_STREQ("Anna", Item(CalendarItem::sOptName));
    // 17 is the age the dialog uses when none is stored, and OK writes it to the calendar.
    EXPECT_EQ(17, GetCurrentCalendar()->GetInt(CalendarItem::nOptAge, 0, 0, 0));
}

TEST_F(OptionsDialogTest, TheNameBoxShowsTheCalendarNameWhenNoneIsStored)
{
    Open();
    EXPECT_STREQ("Anna", Text(Private(), IDC_OPT_NAME));
    Ok();
    // The name was only a fallback while the box was being filled. OK turns it into a stored
    // value.
    EXPECT_STREQ("Anna", Item(CalendarItem::sOptName));
}

TEST_F(OptionsDialogTest, AgesOutsideTwelveToNinetyNineAreStoredAsSeventeen)
{
    struct Case
    {
        LPCSTR typed;
        int stored;
    };
    // 12 and 99 are the ends of the range and are themselves accepted.
    const Case cases[] = {{"", 17}, {"5", 17}, {"12", 12}, {"99", 99}};
    for (const Case& c : cases)
    {
        Open();
        SetText(Private(), IDC_OPT_AGE, c.typed);
        Ok();
        EXPECT_EQ(c.stored, GetCurrentCalendar()->GetInt(CalendarItem::nOptAge, 0, 0, 0)) << c.typed;
        // The age counts as 17 before each case, so only an age stored as something else is a
        // change. "12" brings one refresh; "5" is stored as 17 and brings none.
        EXPECT_EQ(c.stored != 17 ? 1 : 0, m_refreshes) << c.typed;
        m_dialog->DestroyWindow();
        // Puts the age and the counter back, so the next case starts from 17 again.
        GetCurrentCalendar()->SetInt(CalendarItem::nOptAge, 17, 0, 0, 0, FALSE);
        m_refreshes = 0;
    }
}

// The age typed key by key into its field, as a user does: both digits go in and stay in sight
// beside the arrows.
TEST_F(OptionsDialogTest, TheAgeIsTypedIntoItsFieldAndShownWhole)
{
    Open();
    // The page has to be in front, because a control on a hidden page could not be reached by a
    // user's keys.
    m_dialog->GetSheet().SetActivePage(1);
    // WM_NEXTDLGCTL moves the focus as the Tab key does, which also selects the text of the field.
    // The first digit therefore replaces the age shown, and the result is "34", not "1734".
    HWND age = ::GetDlgItem(Private(), IDC_OPT_AGE);
    ::SendMessageA(Private(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(age), TRUE);
    ASSERT_EQ(age, ::GetFocus());
    for (char key : {'3', '4'})
        ::SendMessageA(::GetFocus(), WM_CHAR, key, 1);
    EXPECT_STREQ("34", Text(Private(), IDC_OPT_AGE));
    // For an edit field of one line this message gives the index of the first character in view,
    // so 0 means that nothing has scrolled out on the left.
    EXPECT_EQ(0, ::SendMessageA(age, EM_GETFIRSTVISIBLELINE, 0, 0))
        << "the first digit scrolled out of sight";
    for (const CString& field : NumberFieldsTooNarrow(Private()))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
    Ok();
    EXPECT_EQ(34, GetCurrentCalendar()->GetInt(CalendarItem::nOptAge, 0, 0, 0));
}

TEST_F(OptionsDialogTest, AdditionalDataKeepsItsLinesInOneStoredLine)
{
    Open();
    SetText(Private(), IDC_OPT_DATA, "two pregnancies\r\nno diseases");
    Ok();
    // The carriage return and the line feed each get a mark of their own, so loading can turn them
    // back into exactly the same two characters.
    EXPECT_STREQ("two pregnancies{{r}}{{n}}no diseases", Item(CalendarItem::sOptData));
    m_dialog->DestroyWindow();
    Open();
    EXPECT_STREQ("two pregnancies\r\nno diseases", Text(Private(), IDC_OPT_DATA));
}

TEST_F(OptionsDialogTest, AThousandCharactersWithLineBreaksAreReadBackWhole)
{
    std::string text;
    // Each line is 48 letters and a two-character break, 50 in all, so 1000 characters make 20
    // lines and no break is cut in half. A break takes ten characters when stored, which makes the
    // stored text 20 * 48 + 20 * 10 = 1160 characters long.
    while (text.size() < 1000)
        text += text.size() % 50 == 48 ? "\r\n" : "x";
    text.resize(1000);
    Open();
    SetText(Private(), IDC_OPT_DATA, text.c_str());
    Ok();
    m_dialog->DestroyWindow();
    Open();
    EXPECT_EQ(text, std::string(Text(Private(), IDC_OPT_DATA)));
}

// A calendar that cannot be written keeps the dialog open with what she typed, and says where.
TEST_F(OptionsDialogTest, APrivateDataWriteThatFailsIsReportedAndKeepsTheDialogOpen)
{
    Open();
    SetText(Private(), IDC_OPT_DATA, "notes she must not lose");
    const CString path = RemindDat();
    // A share mode of 0 keeps every other open of the file from succeeding while this handle is
    // held. OPEN_ALWAYS creates the file if the calendar has not written one yet.
    HANDLE held = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
    {
        testenv::MessageBoxRecorder boxes(IDOK);
        Ok();
        ASSERT_EQ(1u, boxes.Texts().size());
        // Only the path is looked for, so the wording of the message may change without breaking
        // the test.
        EXPECT_NE(-1, boxes.Texts()[0].Find(path)) << static_cast<LPCSTR>(boxes.Texts()[0]);
    }
    EXPECT_TRUE(IsOpen());
    EXPECT_STREQ("notes she must not lose", Text(Private(), IDC_OPT_DATA));
    ::CloseHandle(held);
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
}

// After an OK that could not write the calendar's private data, Cancel leaves every setting and the
// Run value as they were before the dialog: the settings are written only once the data could be.
TEST_F(OptionsDialogTest, CancelAfterAFailedOkLeavesTheSettingsAsBefore)
{
    // The name history as every closing of the dialog leaves it.
    Open();
    Cancel();
    m_dialog->DestroyWindow();
    CString key;
    key.Format("Software\\%s\\%s", AfxGetApp()->m_pszRegistryKey, AfxGetApp()->m_pszProfileName);
    const std::map<std::string, std::string> before = RegistrySnapshot(HKEY_CURRENT_USER, key);
    // Two empty snapshots would be equal as well, so the comparison at the end needs something to
    // compare.
    ASSERT_FALSE(before.empty());

    Open();
    // One click on each box turns it to the opposite of what was loaded, so any setting written
    // too early shows up in the second snapshot.
    for (int id : {IDC_OPT_AUTOLOAD, IDC_OPT_MINIMIZED, IDC_OPT_REMIND_ANIM, IDC_OPT_REMIND_TOP,
                   IDC_OPT_TRAY_COLOR, IDC_OPT_TRAY_CAL, IDC_OPT_TRAY_CAL_ANIM})
        Click(Main(), id);
    ::SendDlgItemMessageA(Main(), IDC_OPT_TRANSP, TBM_SETPOS, TRUE, 40);
    Click(Other(), IDC_OPT_MONDAY);
    Click(Other(), IDC_OPT_FAHRENHEIT);
    SetText(Private(), IDC_OPT_DATA, "notes she must not lose");
    const CString path = RemindDat();
    HANDLE held = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
    {
        testenv::MessageBoxRecorder boxes;
        Ok();
        EXPECT_EQ(1u, boxes.Texts().size());
    }
    EXPECT_TRUE(IsOpen());
    Cancel();
    m_dialog->DestroyWindow();
    ::CloseHandle(held);
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);

    // Compares everything found under the program's key, so a value that was added counts as a
    // difference just as a changed one does.
    EXPECT_EQ(before, RegistrySnapshot(HKEY_CURRENT_USER, key));
    EXPECT_EQ(0, g_autoloadWrites) << "the Run value is left alone";
    EXPECT_EQ(0, m_refreshes);
    EXPECT_EQ(0, m_weekdayRefreshes);
    EXPECT_EQ(0, m_scaleRefreshes);
}

TEST_F(OptionsDialogTest, TheTrayCalendarBoxDisablesItsChoicesWhichAreSavedAllTheSame)
{
    Open();
    // The box starts ticked, so this click clears it.
    Click(Main(), IDC_OPT_TRAY_CAL);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Main(), IDC_OPT_TRAY_CAL_ANIM)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Main(), IDC_OPT_TRANSP)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Main(), IDC_OPT_TRANSP_LABEL)));
    // The choices are changed by message while they are disabled, which a user could not do. This
    // way the values read back below are known to come from the controls and not from what was
    // stored before.
    Click(Main(), IDC_OPT_TRAY_CAL_ANIM);
    ::SendDlgItemMessageA(Main(), IDC_OPT_TRANSP, TBM_SETPOS, TRUE, 40);
    Ok();
    EXPECT_EQ(0, ReadSettingInt(SettingId::TrayCal));
    EXPECT_EQ(0, ReadSettingInt(SettingId::TrayCalAnim));
    EXPECT_EQ(40, ReadSettingInt(SettingId::TrayCalTransp));
}

TEST_F(OptionsDialogTest, StartWithWindowsIsStoredWithTheRunValue)
{
    Open();
    // Starting with Windows is on by default, so the click switches it off. The Run value is
    // written once and the setting becomes 0.
    Click(Main(), IDC_OPT_AUTOLOAD);
    Ok();
    EXPECT_EQ(1, g_autoloadWrites);
    EXPECT_EQ(0, ReadSettingInt(SettingId::Autoload));
}

// The box must not come back "off" while the Run value still starts the program, nor "on" while
// nothing starts it.
TEST_F(OptionsDialogTest, ARefusedRunValueLeavesAutoloadSayingWhatItHolds)
{
    g_refuseAutoload = TRUE;
    Open();
    Click(Main(), IDC_OPT_AUTOLOAD);
    Ok();
    EXPECT_EQ(1, g_autoloadWrites);
    // The request was to switch off and it was refused, so the Run value is still there and the
    // setting has to stay at 1.
    EXPECT_EQ(1, ReadSettingInt(SettingId::Autoload));
}

TEST_F(OptionsDialogTest, TheTrayColourRefreshesOnlyWhenChanged)
{
    Open();
    Click(Main(), IDC_OPT_TRAY_COLOR);
    Ok();
    // One changed box brings exactly one refresh of everything.
    EXPECT_EQ(1, m_refreshes);
    EXPECT_EQ(0, ReadSettingInt(SettingId::TrayColor));
}

TEST_F(OptionsDialogTest, FirstWeekdayAndScaleRefreshOnlyTheirViews)
{
    // Both settings are stored as 1 first, so choosing Monday and Fahrenheit is a real change in
    // each case.
    WriteSettingInt(SettingId::FirstSun, 1);
    WriteSettingInt(SettingId::TemperCel, 1);
    Open();
    Click(Other(), IDC_OPT_MONDAY);
    Ok();
    EXPECT_EQ(0, ReadSettingInt(SettingId::FirstSun));
    EXPECT_EQ(1, m_weekdayRefreshes);
    EXPECT_EQ(0, m_scaleRefreshes);
    m_dialog->DestroyWindow();

    Open();
    Click(Other(), IDC_OPT_FAHRENHEIT);
    Ok();
    EXPECT_EQ(0, ReadSettingInt(SettingId::TemperCel));
    // This 1 is left from the first half. The second OK changes only the scale and adds nothing to
    // it.
    EXPECT_EQ(1, m_weekdayRefreshes);
    EXPECT_EQ(1, m_scaleRefreshes);
}

TEST_F(OptionsDialogTest, TheStoredLanguageIsFoundIgnoringCaseOrFallsBackToEnglish)
{
    // The entries of the language box come from the language files in the program folder, and the
    // name without its extension is what is shown and stored.
    m_program.WriteFile("english.lng", "[Translator]\r\n");
    m_program.WriteFile("Deutsch.lng", "[Translator]\r\n");
    struct Case
    {
        LPCSTR stored;
        LPCSTR selected;
        int applied;
    };
    // nullptr: never stored.
    const Case cases[] = {{"deutsch", "Deutsch", 0}, {nullptr, "english", 0}, {"klingon", "english", 1}};
    for (const Case& c : cases)
    {
        testenv::ClearSettings();
        if (c.stored != nullptr)
            WriteSettingString(SettingId::Lang, c.stored);
        m_languageApplied = 0;
        Open();
        EXPECT_STREQ(c.selected, Text(Lang(), IDC_OPT_LANG)) << c.selected;
        Ok();
        EXPECT_EQ(c.applied, m_languageApplied) << c.selected;
        m_dialog->DestroyWindow();
    }
    CString language;
    ReadSettingString(SettingId::Lang, language);
    // What the last case leaves behind: the unknown name has been replaced by the one that was
    // selected.
    EXPECT_STREQ("english", language);
}

TEST_F(OptionsDialogTest, ANewLanguageIsStoredAndApplied)
{
    m_program.WriteFile("english.lng", "[Translator]\r\n");
    m_program.WriteFile("Deutsch.lng", "[Translator]\r\n");
    Open();
    // Choosing an entry by message sends the dialog no notice of a changed selection, so OK has to
    // read the choice from the box itself.
    HWND combo = ::GetDlgItem(Lang(), IDC_OPT_LANG);
    ::SendMessageA(combo, CB_SETCURSEL, ::SendMessageA(combo, CB_FINDSTRINGEXACT, -1, (LPARAM) "Deutsch"), 0);
    Ok();
    CString language;
    ReadSettingString(SettingId::Lang, language);
    EXPECT_STREQ("Deutsch", language);
    EXPECT_EQ(1, m_languageApplied);
}

TEST_F(OptionsDialogTest, CancelWritesOnlyTheNameHistory)
{
    Open();
    SetComboText(Private(), IDC_OPT_NAME, "Maria Lind");
    SetText(Private(), IDC_OPT_AGE, "33");
    Click(Main(), IDC_OPT_MINIMIZED);
    Click(Main(), IDC_OPT_AUTOLOAD);
    Click(Other(), IDC_OPT_MONDAY);
    Cancel();
    m_dialog->DestroyWindow();
    // Read from the calendar directly, without the fallback of the name box, so an empty text
    // means that no name was stored.
    EXPECT_TRUE(Item(CalendarItem::sOptName).IsEmpty());
    EXPECT_EQ(0, ReadSettingInt(SettingId::Minimized));
    EXPECT_EQ(0, g_autoloadWrites);
    CString path;
    path.Format("Software\\%s\\%s", AfxGetApp()->m_pszRegistryKey, AfxGetApp()->m_pszProfileName);
    HKEY key = nullptr;
    // The name history has a key of its own below the program's key, with the latest name as
    // Item0.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, path + "\\OptPrivNames", 0, KEY_READ, &key));
    char value[64] = "";
    DWORD size = sizeof value;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegQueryValueExA(key, "Item0", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size));
    EXPECT_STREQ("Maria Lind", value);
    ::RegCloseKey(key);
    // Nothing else: only the history list lives under the key.
    DWORD values = 0;
    HKEY app = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &app));
    ::RegQueryInfoKeyA(app, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr);
    ::RegCloseKey(app);
    // The query counts only the values directly under the key. The history sits in a subkey and is
    // not counted, so any value found here would be a setting that Cancel wrote.
    EXPECT_EQ(0u, values);
}
