// The real Lunavell.exe and its theme editor, driven from outside: Ctrl+B from Day by Day, a back
// colour for the days of menstruation applied and seen on the Month page, and the theme saved under
// a new name.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
const char kCalendar[] = "Known Cycles";
const int kCritRow = 7;
const int kRedItem = 5;
const COLORREF kRed = 0x0000FF;
const int kToolBarId = 0xE800;

void TypeText(LPCWSTR text)
{
    std::vector<INPUT> inputs;
    for (LPCWSTR c = text; *c != 0; ++c)
        for (DWORD up : {0UL, static_cast<DWORD>(KEYEVENTF_KEYUP)})
        {
            INPUT key = {};
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = *c;
            key.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(key);
        }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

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
    void RemovePresets() const
    {
        for (LPCSTR name : {"Default", "Red Days"})
            ::DeleteFileA(PresetFile(name));
        ::RemoveDirectoryA(m_folder + "Presets");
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

    // The height of the Calendar Theme submenu as the toolbar's button drops it; it grows by an item
    // per preset.
    int ThemeMenuHeight(const PROCESS_INFORMATION& process, HWND main) const
    {
        HWND toolBar = ::GetDlgItem(main, kToolBarId);
        CRect button;
        const LRESULT index = ::SendMessageA(toolBar, TB_COMMANDTOINDEX, ID_TOOLBAR_THEME, 0);
        RemoteMemory memory(toolBar, sizeof(RECT));
        if (index < 0 || memory.Address() == nullptr ||
            !::SendMessageA(toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(memory.Address())) ||
            !memory.Read(0, &button, sizeof(RECT)))
            return -1;
        ::MapWindowPoints(toolBar, nullptr, reinterpret_cast<POINT*>(&button), 2);
        const CPoint middle = button.CenterPoint();
        ::SetCursorPos(middle.x, middle.y);
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, click, sizeof(INPUT));
        HWND menu = nullptr;
        WaitFor(
            [&]
            {
                menu = ShownMenuOf(process);
                return menu != nullptr;
            });
        const int height = menu != nullptr ? ScreenRect(menu).Height() : -1;
        PressKeys({VK_ESCAPE});
        WaitFor([&] { return ShownMenuOf(process) == nullptr; });
        MoveTheMouseAway();
        return height;
    }

    HWND OpenEditor(const PROCESS_INFORMATION& process, HWND main, LPCSTR caption)
    {
        ::SetForegroundWindow(main);
        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; }));
        PressKeys({VK_CONTROL, 'B'});
        return WaitForDialogOf(process, caption);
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
    HWND editor = OpenEditor(process, main, "Editing Calendar Theme - [Default]");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsWindowVisible(month)) << "the Month page shows the theme being edited";
    // No preset is installed: the first opening wrote the built-in look under the current name.
    const CString oldFile = PresetFile("Default");
    EXPECT_EQ(ReadKey(oldFile, "CritBack"), "14267132");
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

    Press(editor, IDC_THEME_APPLY);
    ASSERT_TRUE(WaitFor([&] { return ReadKey(oldFile, "CritBack") == std::to_string(kRed); }));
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
