// Start-up of the real program where its settings are missing, unusable or out of reach.
#include "app/Application.h"
#include "tests/app/LunavellRun.h"
#include "util/UtilDraw.h"
#include "util/UtilUxTheme.h"

namespace
{
const char kCompanyKey[] = "Software\\Korvane";

class StartUpTest : public LunavellRunTest
{
  protected:
    void TearDown() override
    {
        LunavellRunTest::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey);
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

// The program's key cannot be made under a volatile company key: every setting reads its
// default, and the user still gets the usual window and calendar.
TEST_F(StartUpTest, WithoutItsRegistryKeyTheProgramShowsTheDefaultCalendar)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey);
    HKEY company = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(HKEY_CURRENT_USER, kCompanyKey, 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &company, nullptr));
    HKEY probe = nullptr;
    ASSERT_NE(ERROR_SUCCESS, ::RegCreateKeyExA(company, "Lunavell", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                               KEY_ALL_ACCESS, nullptr, &probe, nullptr));
    ::RegCloseKey(company);

    const PROCESS_INFORMATION process = Start();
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

// Without visual styles the choice of look is never offered: the first start settles on Classic.
TEST_F(StartUpTest, AFirstStartWithoutVisualStylesChoosesTheClassicLook)
{
    Start();
    ASSERT_NE(nullptr, WaitForMarkedWindow());
    const CUtilUxTheme styles;
    EXPECT_EQ(!styles.IsThemed(), AppValueExists("InterfaceModern"));
}
