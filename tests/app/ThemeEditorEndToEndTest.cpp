// The real Lunavell.exe and its theme editor, driven from outside: Ctrl+B from Day by Day, a back
// colour for the days of menstruation applied and seen on the Month page, and the theme saved under
// a new name.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const char kCalendar[] = "Known Cycles";
const int kCritRow = 7;
const int kRedItem = 5;
const COLORREF kRed = 0x0000FF;
const int kToolBarId = 0xE800;

// The shown control of the id anywhere below the window: the pages of the sheet share their ids.
HWND FindShownChild(HWND parent, int id)
{
    struct Search
    {
        int id;
        HWND found;
    } search = {id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL
        {
            Search* s = reinterpret_cast<Search*>(data);
            if (::GetDlgCtrlID(child) == s->id && ::IsWindowVisible(child))
            {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

CString ReadAppString(LPCSTR name)
{
    char value[256] = "";
    DWORD size = sizeof(value);
    if (::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return CString();
    return value;
}

std::string ReadKey(const CString& file, LPCSTR key)
{
    char value[256] = "";
    ::GetPrivateProfileStringA("Preset", key, "<missing>", value, sizeof(value), file);
    return value;
}

std::string ReadFile(const CString& path)
{
    std::string bytes;
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

class ThemeEditorEndToEnd : public LunavellRunTest
{
  protected:
    // The presets written here would be the look of the next tests' runs from the same folder.
    void SetUp() override
    {
        LunavellRunTest::SetUp();
        RemovePresets();
    }
    void TearDown() override
    {
        LunavellRunTest::TearDown();
        RemovePresets();
    }
    // Every file of the folder, through the literal form of its path, which reaches a file named like
    // a device too.
    void RemovePresets() const
    {
        const CString folder = "\\\\?\\" + m_folder + "Presets\\";
        const std::wstring wide(folder.GetString(), folder.GetString() + folder.GetLength());
        WIN32_FIND_DATAW entry;
        HANDLE search = ::FindFirstFileW((wide + L"*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE)
        {
            do
                if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((wide + entry.cFileName).c_str());
            while (::FindNextFileW(search, &entry));
            ::FindClose(search);
        }
        ::RemoveDirectoryA(m_folder + "Presets");
    }

    // A preset file of the name as it is, however the system's ordinary paths would take it.
    bool MakeLiteralPreset(LPCSTR name, LPCSTR content) const
    {
        ::CreateDirectoryA(m_folder + "Presets", nullptr);
        const CString path = "\\\\?\\" + PresetFile(name);
        const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
        HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        ::WriteFile(file, content, lstrlenA(content), &written, nullptr);
        ::CloseHandle(file);
        return true;
    }

    CString PresetFile(LPCSTR name) const { return m_folder + "Presets\\" + name + ".dat"; }

    // Selects the row of the element list through memory of the editor's process.
    static bool SelectRow(HWND list, int row)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        RemoteMemory memory(list, sizeof(item));
        return memory.Address() != nullptr && memory.Write(0, &item, sizeof(item)) &&
               ::SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(memory.Address()));
    }

    // The Calendar Theme submenu as the toolbar's button drops it, once it is shown whole; NULL when
    // it did not open.
    HWND DropThemeMenu(const PROCESS_INFORMATION& process, HWND main) const
    {
        // A click on a window that is still getting the activation back from a dialog may have its
        // menu closed by that activation: the main window is the active one first.
        ::SetForegroundWindow(main);
        if (!WaitFor([&] { return ::GetForegroundWindow() == main && ::IsWindowEnabled(main); }, 15000))
            return nullptr;
        HWND toolBar = ::GetDlgItem(main, kToolBarId);
        CRect button;
        const LRESULT index = ::SendMessageA(toolBar, TB_COMMANDTOINDEX, ID_TOOLBAR_THEME, 0);
        RemoteMemory memory(toolBar, sizeof(RECT));
        if (index < 0 || memory.Address() == nullptr ||
            !::SendMessageA(toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(memory.Address())) ||
            !memory.Read(0, &button, sizeof(RECT)))
            return nullptr;
        ::MapWindowPoints(toolBar, nullptr, reinterpret_cast<POINT*>(&button), 2);
        return OpenMenuWith([&] { ClickAt(button.CenterPoint()); }, toolBar, process.dwProcessId,
                            "a click on the theme button");
    }

    // The height of the Calendar Theme submenu; it grows by an item per preset.
    int ThemeMenuHeight(const PROCESS_INFORMATION& process, HWND main) const
    {
        HWND menu = DropThemeMenu(process, main);
        if (menu == nullptr)
            return -1;
        const int height = ScreenRect(menu).Height();
        EXPECT_TRUE(PressKeyToCloseMenu(menu));
        MoveTheMouseAway();
        return height;
    }

    HWND OpenEditor(const PROCESS_INFORMATION& process, HWND main, LPCSTR caption)
    {
        ::SetForegroundWindow(main);
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
        HWND editor = nullptr;
        EXPECT_TRUE(PressKeysUntil(
            {VK_CONTROL, 'B'}, [&] { return (editor = WaitForDialogOf(process, caption, 0)) != nullptr; }, caption));
        return editor;
    }

    static void Press(HWND dialog, int id)
    {
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
};
} // namespace

TEST_F(ThemeEditorEndToEnd, CtrlBOpensTheEditorWhoseAppliedColourTheMonthShowsAndSaveAsAddsAPreset)
{
    // Cycles of 28 days from the 3rd of this month: the 3rd (or the 4th, when that is today) is a day
    // of menstruation.
    const COleDateTime today = UtilGetToday();
    const COleDateTime start(today.GetYear(), today.GetMonth(), 3, 0, 0, 0);
    UseCalendar(kCalendar, TwoCyclesUpToThisMonthsThird());
    MoveTheMouseAway();

    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND month = FindChild(main, IDC_MONTH_GRID, nullptr);
    ASSERT_NE(month, nullptr);

    ::PostMessageA(main, WM_COMMAND, ID_SWITCH_DAYBYDAY, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(month); }));
    // A fresh install: its first start wrote the built-in look under the current name.
    const CString oldFile = PresetFile("Default");
    EXPECT_EQ(ReadKey(oldFile, "CritBack"), "14267132");
    HWND editor = OpenEditor(process, main, "Editing Calendar Theme - [Default]");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsWindowVisible(month)) << "the Month page shows the theme being edited";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(editor, IDC_THEME_APPLY)));

    ASSERT_TRUE(SelectRow(::GetDlgItem(editor, IDC_THEME_ELEMENTS), kCritRow));
    HWND back = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            back = FindShownChild(editor, IDC_PREFS_BACK);
            return back != nullptr && FindShownChild(editor, IDC_PREFS_FONT) != nullptr;
        }));
    ::SendMessageA(back, CB_SETCURSEL, kRedItem, 0);
    ::SendMessageA(::GetParent(back), WM_COMMAND, MAKEWPARAM(IDC_PREFS_BACK, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(back));
    EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Editing Calendar Theme - [Default]*"; }));
    ::RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture shot;
    ASSERT_TRUE(shot.CaptureWholeWindow(editor));
    EXPECT_TRUE(shot.SaveBesideTheTests("theme-editor.bmp"));

    // Clicked once Apply is enabled, which it is once the change has been taken.
    ASSERT_TRUE(ClickOnUntil(
        ::GetDlgItem(editor, IDC_THEME_APPLY), [&] { return ReadKey(oldFile, "CritBack") == std::to_string(kRed); },
        "the applied colour in the theme's file"));
    EXPECT_TRUE(WaitFor([&] { return ReadAppString("Preset") == "Default"; }));
    EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Editing Calendar Theme - [Default]"; }));
    Press(editor, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(editor); }));

    // The Month page shows the applied colour on a day of menstruation.
    const BOOL todayIsFirst = today.GetDay() == 3;
    const COleDateTime mensDay = AddDays(start, todayIsFirst ? 1 : 0);
    const double mensFraction = todayIsFirst ? 0.01 + 0.6 / 4 : 0.01;
    HWND grid = ::GetDlgItem(month, IDC_MONTH_GRID);
    const COLORREF expected = UtilColorLighten(kRed, mensFraction);
    COLORREF seen = CLR_INVALID;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            TestPicture picture;
            if (!picture.CaptureFromScreen(grid))
                return false;
            seen = DayBoxPixel(picture, DayCell(grid, today, mensDay));
            return seen == expected;
        }))
        << std::hex << seen << " instead of " << expected;
    const int oneTheme = ThemeMenuHeight(process, main);
    EXPECT_GT(oneTheme, 0);

    // Save As... a new name: its own file, the old one as it was, one more item in the submenu.
    const std::string oldContent = ReadFile(oldFile);
    editor = OpenEditor(process, main, "Editing Calendar Theme - [Default]");
    ASSERT_NE(editor, nullptr);
    Press(editor, IDC_THEME_SAVE_AS);
    HWND save = WaitForDialogOf(process, "Save as Theme");
    ASSERT_NE(save, nullptr);
    // Typed as a person types it: the name field has the focus.
    ::SetForegroundWindow(save);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == save; }));
    TypeText(L"Red Days");
    // OK is on from the first letter: the whole name is typed before it is pressed.
    ASSERT_TRUE(WaitFor([&] { return WindowText(::GetDlgItem(save, IDC_THEME_NAME)) == "Red Days"; }));
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(save, IDOK)); }));
    Press(save, IDOK);
    ASSERT_TRUE(WaitFor([&] { return ReadKey(PresetFile("Red Days"), "CritBack") == std::to_string(kRed); }));
    EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Editing Calendar Theme - [Red Days]"; }));
    EXPECT_TRUE(WaitFor([&] { return ReadAppString("Preset") == "Red Days"; }));
    EXPECT_EQ(ReadFile(oldFile), oldContent);
    Press(editor, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(editor); }));
    const int twoThemes = ThemeMenuHeight(process, main);
    EXPECT_GT(twoThemes, oneTheme);
    EXPECT_LT(twoThemes - oneTheme, oneTheme) << "one item more, not two";
}

// A fresh install has no preset of its own: its first start keeps the built-in look as the current
// theme's preset, which the toolbar's theme button offers and which can be chosen.
TEST_F(ThemeEditorEndToEnd, AFreshInstallsThemeButtonOffersTheBuiltInLook)
{
    ASSERT_EQ(::GetFileAttributesA(m_folder + "Presets"), INVALID_FILE_ATTRIBUTES);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    const CString file = PresetFile("Default");
    EXPECT_EQ(ReadKey(file, "CaptionBack"), "16711744");
    EXPECT_EQ(ReadKey(file, "OvulRound"), "1");
    EXPECT_EQ(ReadKey(file, "InterFont"), "Wingdings");
    EXPECT_FALSE(AppValueExists("Preset")) << "a start stores no theme";

    HWND menu = DropThemeMenu(process, main);
    ASSERT_NE(menu, nullptr) << "the theme button drops a menu with an item";
    TestPicture shot;
    EXPECT_TRUE(shot.CaptureFromScreen(menu) && shot.SaveBesideTheTests("theme-menu-fresh-install.bmp"));
    EXPECT_TRUE(ChooseMenuItem(menu, 1, [&] { return ReadAppString("Preset") == "Default"; }, "the theme chosen"));
    EXPECT_TRUE(WaitFor([&] { return ShownMenuOf(process) == nullptr; }));
}

// An older program listed a file named like a device and stored its name, which no start can open.
// Such a file is not offered, and the editor edits the built-in look under the default name and
// saves it.
TEST_F(ThemeEditorEndToEnd, APresetNamedLikeADeviceIsNotOfferedAndTheEditorStillSaves)
{
    ASSERT_TRUE(MakeLiteralPreset("CON", "[Preset]\r\nCritBack=255\r\n"));
    ASSERT_TRUE(MakeLiteralPreset("Autumn", "[Preset]\r\nCritBack=65535\r\n"));
    SetAppString("Preset", "CON");
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);

    HWND editor = OpenEditor(process, main, "Editing Calendar Theme - [Default]");
    ASSERT_NE(editor, nullptr);
    Press(editor, IDC_THEME_THEMES);
    HWND select = WaitForDialogOf(process, "Select Theme");
    ASSERT_NE(select, nullptr);
    Shoot(select, "theme-select-without-device-names.bmp");
    HWND list = ::GetDlgItem(select, IDC_THEME_LIST);
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << "Autumn alone";
    Press(select, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(select); }));

    Press(editor, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(editor); }));
    EXPECT_EQ(ReadKey(PresetFile("Default"), "CritBack"), "14267132");
    EXPECT_EQ(ReadAppString("Preset"), "Default");
    for (HWND dialog : DialogsOf(process))
        EXPECT_FALSE(::IsWindowVisible(dialog)) << "nothing is said: " << WindowText(dialog).GetString();
}

// Save As... from the editor opened by Ctrl+B, with CON typed: the warning says the name is reserved,
// which is why it cannot be taken, and OK stays off.
TEST_F(ThemeEditorEndToEnd, ADeviceNameTypedForANewThemeIsSaidToBeReserved)
{
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    HWND editor = OpenEditor(process, main, "Editing Calendar Theme - [Default]");
    ASSERT_NE(editor, nullptr);
    HWND save = nullptr;
    ASSERT_TRUE(ClickOnUntil(
        ::GetDlgItem(editor, IDC_THEME_SAVE_AS),
        [&] { return (save = WaitForDialogOf(process, "Save as Theme", 0)) != nullptr; }, "Save as Theme"));
    HWND name = ::GetDlgItem(save, IDC_THEME_NAME);
    for (WORD letter : {'C', 'O', 'N'})
        PressKeys({VK_SHIFT, letter});
    ASSERT_TRUE(WaitFor([&] { return WindowText(name) == "CON"; })) << WindowText(name).GetString();
    HWND warning = ::GetDlgItem(save, IDC_THEME_WARNING_TEXT);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(warning) != FALSE; }));
    EXPECT_EQ(WindowText(warning), "The theme name is reserved by the system");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(save, IDOK)));
    Shoot(save, "theme-save-reserved-name.bmp");
    ASSERT_TRUE(PressKeysUntil(
        {VK_ESCAPE}, [&] { return !::IsWindow(save); }, "Save as Theme closed"));
    EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Editing Calendar Theme - [Default]"; }));
}
