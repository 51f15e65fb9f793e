// Start-up of the real program where its settings are missing, unusable or out of reach.
#include "app/Application.h"
#include "tests/app/LunavellRun.h"
#include "util/UtilDraw.h"
#include "util/UtilUxTheme.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const char kVolatileKey[] = "Software\\LunavellStartUpTest";

class StartUpTest : public LunavellRunTest
{
  protected:
    void TearDown() override
    {
        LunavellRunTest::TearDown();
        HKEY link = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, kLunavellAppKey, REG_OPTION_OPEN_LINK, DELETE, &link) ==
            ERROR_SUCCESS)
        {
            ::RegDeleteKeyA(link, "");
            ::RegCloseKey(link);
        }
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kVolatileKey);
    }

    static RECT DefaultRect()
    {
        RECT workArea{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
        return CApplication::DefaultMainWindowRect(workArea, DluToPixels(367, TRUE), DluToPixels(263, FALSE));
    }

    static void ExpectRect(const RECT& expected, HWND hwnd)
    {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        EXPECT_EQ(expected.left, rect.left);
        EXPECT_EQ(expected.top, rect.top);
        EXPECT_EQ(expected.right, rect.right);
        EXPECT_EQ(expected.bottom, rect.bottom);
    }

    static CString TitleOf(HWND hwnd)
    {
        char title[256] = "";
        ::GetWindowTextA(hwnd, title, sizeof title);
        return title;
    }
};
} // namespace

// Without the program's key every setting reads its default, and the user still gets the usual
// window and calendar.
TEST_F(StartUpTest, WithoutItsRegistryKeyTheProgramShowsTheDefaultCalendar)
{
    // The program's key becomes a link to a key that cannot be made: its parent is volatile.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kLunavellAppKey);
    HKEY volatileParent = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kVolatileKey, 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &volatileParent, nullptr));
    ::RegCloseKey(volatileParent);
    HKEY link = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kLunavellAppKey, 0, nullptr,
                                               REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                                               KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr));
    const wchar_t target[] = L"\\Registry\\Machine\\Software\\LunavellStartUpTest\\Missing";
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target),
                               sizeof target - sizeof(wchar_t)));
    ::RegCloseKey(link);
    HKEY probe = nullptr;
    ASSERT_EQ(ERROR_CHILD_MUST_BE_VOLATILE,
              ::RegCreateKeyExA(HKEY_CURRENT_USER, kLunavellAppKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &probe, nullptr));

    const PROCESS_INFORMATION process = Start();
    // Nothing can be stored: every start is a first one, and the tip of the day comes.
    PassFirstStart(process);
    HWND tip = WaitForDialogOf(process, "Lunavell - Tip of the Day");
    ASSERT_NE(nullptr, tip);
    ::PostMessageA(tip, WM_COMMAND, IDCANCEL, 0);
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    ExpectRect(DefaultRect(), main);
    EXPECT_STREQ("Lunavell - My Calendar", TitleOf(main));
    EXPECT_TRUE(DialogsOf(process).empty()) << "no message about a file without a name";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES,
              ::GetFileAttributesA(m_folder + "Calendars\\My Calendar\\calendar.dat"));
}

// A placement stored under another screen layout, or edited by hand, must not hide the window.
TEST_F(StartUpTest, AWindowStoredOffTheScreenOpensAtTheDefaultPlace)
{
    SetAppDword("State", 1, "MainWindow");
    SetAppDword("Left", 50, "MainWindow");
    SetAppDword("Top", 100000, "MainWindow");
    SetAppDword("Width", 500, "MainWindow");
    SetAppDword("Height", static_cast<DWORD>(-300), "MainWindow");
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    ExpectRect(DefaultRect(), main);
}

// The window opens where it was left, with its first picture there.
TEST_F(StartUpTest, AWindowOpensWhereItWasLeft)
{
    SetAppDword("State", 1, "MainWindow");
    SetAppDword("Left", 40, "MainWindow");
    SetAppDword("Top", 30, "MainWindow");
    SetAppDword("Width", 900, "MainWindow");
    SetAppDword("Height", 660, "MainWindow");
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    ExpectRect(CRect(40, 30, 940, 690), main);
    Shoot(main, "start-where-left.bmp");
}

// Without visual styles the choice of look is never offered: the first start settles on Classic.
TEST_F(StartUpTest, AFirstStartWithoutVisualStylesChoosesTheClassicLook)
{
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kLunavellAppKey, "FirstStart");
    PassFirstStart(Start());
    ASSERT_NE(nullptr, WaitForMarkedWindow());
    DWORD modern = 1;
    DWORD size = sizeof modern;
    const bool stored = ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "InterfaceModern",
                                       RRF_RT_REG_DWORD, nullptr, &modern, &size) == ERROR_SUCCESS;
    // With visual styles the second welcome page was left with Modern, its default.
    EXPECT_TRUE(stored);
    EXPECT_EQ(CUtilUxTheme().IsThemed() ? 1u : 0u, modern);
}

// A current calendar that the store refuses (made by hand or by another build) never leaves the user
// without her calendars: the first one by name is shown. With no calendar of her own that is the
// demonstration calendar, which every start makes when it is missing.
TEST_F(StartUpTest, AStoredCalendarThatCannotBeOpenedGivesWayToAnotherAndNothingIsSaid)
{
    struct Case
    {
        CString stored;
        const char* shown;
    };
    const Case cases[] = {{"x:y", "Ilsane"}, {"", "Anna"}, {"CON", "Anna"}, {CString('n', 300), "Anna"}};
    // No calendar of her own, whatever the tests before left.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::string(m_folder + "Calendars")), ignored);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<LPCSTR>(c.stored));
        if (c.shown != CString("Ilsane"))
        {
            UseCalendar("Zoe", "2024/01/01,04,14,28\r\n");
            UseCalendar("Anna", "2024/01/01,04,14,28\r\n");
        }
        SetAppString("CurCal", c.stored);
        const PROCESS_INFORMATION process = Start();
        HWND main = WaitForMarkedWindow();
        ASSERT_NE(nullptr, main);
        EXPECT_EQ(CString("Lunavell - ") + c.shown, TitleOf(main));
        EXPECT_TRUE(DialogsOf(process).empty());
        char stored[MAX_PATH] = "";
        DWORD size = sizeof stored;
        ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "CurCal", RRF_RT_REG_SZ, nullptr, stored, &size);
        EXPECT_STREQ(c.shown, stored) << "the next start opens it at once";
        EXPECT_NE(INVALID_FILE_ATTRIBUTES,
                  ::GetFileAttributesA(m_folder + "Calendars\\" + c.shown + "\\calendar.dat"));
        ::PostMessageA(main, WM_COMMAND, 32777, 0); // Exit
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.hProcess, 10000));
    }
}
