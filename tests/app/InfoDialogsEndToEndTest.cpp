// The real Lunavell with the dialogs a new user meets first: the welcome pages and the tip of the
// day, Options, the note about the tray icon and the feedback form sent through a recording
// stand-in for the mail library.
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/RegistrySnapshot.h"
#include "util/UtilFiles.h"

namespace
{
const char kAppDefaults[] = "Software\\Wine\\AppDefaults\\Lunavell.exe\\DllOverrides";
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool RegistryDword(LPCSTR name, DWORD& value)
{
    DWORD size = sizeof value;
    return ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                          &size) == ERROR_SUCCESS;
}

DWORD Dword(LPCSTR name)
{
    DWORD value = 0xDEAD;
    RegistryDword(name, value);
    return value;
}

CString RegistryString(LPCSTR name)
{
    char text[512] = "";
    DWORD size = sizeof text;
    ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

bool RunValueExists()
{
    return ::RegGetValueA(HKEY_LOCAL_MACHINE, kRunKey, "Lunavell", RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::string FileText(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The control of the id and window class at any depth under root (the pages of a sheet included).
HWND FindControl(HWND root, int id, LPCSTR className)
{
    struct Search
    {
        int id;
        LPCSTR className;
        HWND found;
    } search = {id, className, nullptr};
    ::EnumChildWindows(
        root,
        [](HWND child, LPARAM lParam) -> BOOL
        {
            auto* search = reinterpret_cast<Search*>(lParam);
            char name[64] = "";
            ::GetClassNameA(child, name, sizeof name);
            if (::GetDlgCtrlID(child) == search->id && lstrcmpiA(name, search->className) == 0)
            {
                search->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Press(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

class InfoDialogsEndToEndTest : public LunavellRunTest
{
  protected:
    // The dialog that the menu command opens, once shown; NULL when none came in time.
    HWND OpenByCommand(const PROCESS_INFORMATION& process, HWND main, UINT command, LPCSTR caption)
    {
        ::PostMessageA(main, WM_COMMAND, command, 0);
        return WaitForDialogOf(process, caption);
    }

    void TearDown() override
    {
        LunavellRunTest::TearDown();
        HKEY run = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS)
        {
            ::RegDeleteValueA(run, "Lunavell");
            ::RegCloseKey(run);
        }
        ::SetEnvironmentVariableA("LUNAVELL_MAPI_RECORD", nullptr);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppDefaults);
    }

    // How Wine loads the mail library for Lunavell.exe: "native" (the one beside the program) or
    // "" (not at all).
    static void LoadMailLibraryAs(LPCSTR order)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, nullptr, 0,
                                                   KEY_SET_VALUE, nullptr, &key, nullptr));
        ::RegSetValueExA(key, "mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                         static_cast<DWORD>(strlen(order) + 1));
        ::RegCloseKey(key);
    }

    // The recording mail library beside the program, loaded in place of the system's.
    CString UseRecordingMail()
    {
        char exe[MAX_PATH];
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        CString tests = exe;
        tests = tests.Left(tests.ReverseFind('\\') + 1);
        EXPECT_TRUE(::CopyFileA(tests + "mapi\\MAPI32.dll", m_folder + "MAPI32.dll", FALSE));
        const CString record = m_folder + "mail.txt";
        ::DeleteFileA(record);
        ::SetEnvironmentVariableA("LUNAVELL_MAPI_RECORD", record);
        LoadMailLibraryAs("native");
        return record;
    }
};
} // namespace

// A fresh folder and registry key: the welcome pages come, and with the demonstration calendar
// chosen the program opens it, after the tip of the day.
TEST_F(InfoDialogsEndToEndTest, AFirstStartRunsTheWelcomePagesAndOpensTheDemonstrationCalendar)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kLunavellAppKey);
    HKEY run = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS)
    {
        ::RegDeleteValueA(run, "Lunavell");
        ::RegCloseKey(run);
    }
    const PROCESS_INFORMATION process = Start();

    HWND page1 = WaitForDialogOf(process, "Lunavell - Welcome - 1/4");
    ASSERT_NE(nullptr, page1);
    // Before the main window exists the pages stand in the middle of the screen.
    EXPECT_TRUE(IsCentredIn(page1, WorkArea()));
    Shoot(page1, "welcome-page-1.bmp");
    Press(page1, IDCANCEL);
    // The look is offered only with visual styles.
    if (HWND page2 = WaitForDialogOf(process, "Lunavell - Welcome - 2/4", 2000))
        Press(page2, IDCANCEL);

    HWND page3 = WaitForDialogOf(process, "Lunavell - Welcome - 3/4");
    ASSERT_NE(nullptr, page3);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(::GetDlgItem(page3, IDC_WELCOME_TIPS), BM_GETCHECK, 0, 0));
    // No intro viewer in the test folder.
    Click(page3, IDC_WELCOME_INTRO);
    Shoot(page3, "welcome-page-3.bmp");
    Press(page3, IDCANCEL);

    HWND page4 = WaitForDialogOf(process, "Lunavell - Welcome - 4/4");
    ASSERT_NE(nullptr, page4);
    EXPECT_TRUE(IsCentredIn(page4, WorkArea()));
    Click(page4, IDC_WELCOME_DEMO);
    Shoot(page4, "welcome-page-4.bmp");
    Press(page4, IDCANCEL);

    HWND tip = WaitForDialogOf(process, "Lunavell - Tip of the Day");
    ASSERT_NE(nullptr, tip);
    Shoot(tip, "tip-of-the-day.bmp");
    EXPECT_EQ(1u, Dword("TipNo"));
    Press(tip, IDCANCEL);

    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ("Lunavell - Ilsane", WindowText(main));
    EXPECT_EQ(1u, Dword("TipsShow"));
    EXPECT_EQ(1u, Dword("Autoload"));
    EXPECT_TRUE(RunValueExists());
    EXPECT_STREQ("Ilsane", RegistryString("CurCal"));
    Shoot(main, "first-start-main-window.bmp");
}

// Options reached by its shortcut: a change on each page, read back from where it is kept.
TEST_F(InfoDialogsEndToEndTest, OptionsStoresAChangeOnEachPage)
{
    const CString calendar = UseCalendar("Anna", "2024/03/01,04,14,28\r\n");
    ASSERT_TRUE(UtilWriteTextFile(m_folder + "english.lng", "[Translator]\r\n"));
    CString german;
    german.Format("[MenuID_128]\r\nSubID_32831=&Kalender\r\n[DialogID_%d]\r\nID_%d=&Heute\r\n", IDD_MONTH,
                  IDC_MONTH_TODAY);
    ASSERT_TRUE(UtilWriteTextFile(m_folder + "deutsch.lng", german));
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);

    ::SetForegroundWindow(main);
    HWND options = OpenByCommand(process, main, ID_OPTIONS, "Options");
    ASSERT_NE(nullptr, options);
    HWND general = FindControl(options, IDC_OPT_MINIMIZED, "Button");
    HWND name = FindControl(options, IDC_OPT_NAME, "ComboBox");
    HWND language = FindControl(options, IDC_OPT_LANG, "ComboBox");
    HWND monday = FindControl(options, IDC_OPT_MONDAY, "Button");
    ASSERT_TRUE(general && name && language && monday);
    EXPECT_EQ("Anna", WindowText(name));
    ::SendMessageA(general, BM_CLICK, 0, 0);
    ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Anna Berg"));
    ::SendMessageA(language, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("deutsch"));
    ::SendMessageA(monday, BM_CLICK, 0, 0);
    Shoot(options, "options.bmp");
    Press(options, IDOK);
    ASSERT_TRUE(WaitFor([options] { return !::IsWindow(options); }));

    EXPECT_EQ(1u, Dword("Minimized"));
    EXPECT_EQ(0u, Dword("FirstSun"));
    EXPECT_STREQ("deutsch", RegistryString("Lang"));
    EXPECT_NE(std::string::npos, FileText(calendar + "\\remind.dat").find("Anna Berg"));
    // The main window in the new language: its pages at once (and its menu, in the picture).
    HWND today = FindControl(main, IDC_MONTH_TODAY, "Button");
    ASSERT_NE(nullptr, today);
    EXPECT_TRUE(WaitFor([today] { return WindowText(today) == "&Heute"; })) << WindowText(today);
    Shoot(main, "options-new-language.bmp");
}

// Options while another program holds the calendar's options file: OK says that it cannot save there
// and stays; Cancel then leaves the program's settings and the Run value as they were before.
TEST_F(InfoDialogsEndToEndTest, OptionsCancelledAfterAFailedOkLeaveTheSettingsAsBefore)
{
    const CString calendar = UseCalendar("Anna", "2024/03/01,04,14,28\r\n");
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    // The name history as every closing of the dialog leaves it.
    HWND options = OpenByCommand(process, main, ID_OPTIONS, "Options");
    ASSERT_NE(nullptr, options);
    Press(options, IDCANCEL);
    ASSERT_TRUE(WaitFor([options] { return !::IsWindow(options); }));
    const std::map<std::string, std::string> before = RegistrySnapshot(HKEY_CURRENT_USER, kLunavellAppKey);
    const bool runBefore = RunValueExists();

    options = OpenByCommand(process, main, ID_OPTIONS, "Options");
    ASSERT_NE(nullptr, options);
    for (int id : {IDC_OPT_AUTOLOAD, IDC_OPT_MINIMIZED, IDC_OPT_REMIND_TOP, IDC_OPT_TRAY_COLOR,
                   IDC_OPT_TRAY_CAL, IDC_OPT_MONDAY})
    {
        HWND box = FindControl(options, id, "Button");
        ASSERT_NE(nullptr, box) << id;
        ::SendMessageA(box, BM_CLICK, 0, 0);
    }
    HWND data = FindControl(options, IDC_OPT_DATA, "Edit");
    ASSERT_NE(nullptr, data);
    ::SendMessageA(data, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Notes she must not lose"));
    const CString remind = calendar + "\\remind.dat";
    HANDLE held = ::CreateFileA(remind, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ::SetFileAttributesA(remind, FILE_ATTRIBUTE_READONLY);

    Press(options, IDOK);
    HWND failed = WaitForBox(process, "Cannot save data to the file " + remind);
    EXPECT_NE(nullptr, failed);
    if (failed != nullptr)
    {
        Shoot(failed, "options-cannot-save.bmp");
        Press(failed, IDOK);
        EXPECT_TRUE(WaitFor([failed] { return !::IsWindow(failed); }));
    }
    EXPECT_TRUE(::IsWindowVisible(options));
    EXPECT_EQ("Notes she must not lose", WindowText(data));
    Press(options, IDCANCEL);
    EXPECT_TRUE(WaitFor([options] { return !::IsWindow(options); }));
    ::CloseHandle(held);
    ::SetFileAttributesA(remind, FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(before, RegistrySnapshot(HKEY_CURRENT_USER, kLunavellAppKey));
    EXPECT_EQ(runBefore, RunValueExists());
}

// Hide (Ctrl+H) shows the note until its box is ticked once.
TEST_F(InfoDialogsEndToEndTest, HidingShowsTheNoteUntilItIsTicked)
{
    SetAppDword("HideMessage", 0);
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);

    HWND note = OpenByCommand(process, main, ID_CALENDAR_HIDE, "Note");
    ASSERT_NE(nullptr, note);
    EXPECT_FALSE(::IsWindowVisible(main));
    Shoot(note, "note.bmp");
    Press(note, IDCANCEL);
    ASSERT_TRUE(WaitFor([note] { return !::IsWindow(note); }));
    EXPECT_EQ(0u, Dword("HideMessage"));

    ::ShowWindow(main, SW_SHOW);
    note = OpenByCommand(process, main, ID_CALENDAR_HIDE, "Note");
    ASSERT_NE(nullptr, note);
    Click(note, IDC_NOTE_HIDE);
    Press(note, IDCANCEL);
    ASSERT_TRUE(WaitFor([note] { return !::IsWindow(note); }));
    EXPECT_EQ(1u, Dword("HideMessage"));

    ::ShowWindow(main, SW_SHOW);
    ::PostMessageA(main, WM_COMMAND, ID_CALENDAR_HIDE, 0);
    ASSERT_TRUE(WaitFor([main] { return !::IsWindowVisible(main); }));
    EXPECT_EQ(nullptr, WaitForDialogOf(process, "Note", 1000));
}

// The untouched form sent: the mail library got the exact letter, and the main window is usable.
TEST_F(InfoDialogsEndToEndTest, TheUntouchedFeedbackFormReachesTheMailLibrary)
{
    const CString record = UseRecordingMail();
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);

    HWND form = OpenByCommand(process, main, ID_FEEDBACK, "Feedback Form");
    ASSERT_NE(nullptr, form);
    EXPECT_FALSE(::IsWindowEnabled(main));
    Shoot(form, "feedback-form.bmp");
    Press(form, IDOK);
    ASSERT_TRUE(WaitFor([form] { return !::IsWindow(form); }));

    const std::string letter =
        "Dear user, please do not edit this letter. This letter processed by a robot.\r\n\r\n"
        "Confort: 3\r\nSupport: 3\r\nStyling: 3\r\nPrice: 3\r\nIface: 3\r\nHelp: 3\r\n"
        "Features: 3\r\nGeneral: 3\r\n\r\n"
        "Learned:\r\nSearch: \r\n\r\n"
        "Have taken:\r\nOur Web-Site\r\n\r\n"
        "\r\n\r\n"
        "Comment: ";
    const std::string expected =
        std::string("call\nflags=9\n") +
        "subject=Lunavell Feedback: Please do not edit subject and letter\n" +
        "recipients=1\nname=feedback@example.org\naddress=SMTP:feedback@example.org" +
        "\nbody:" + std::to_string(letter.size()) + "\n" + letter + "\n";
    EXPECT_EQ(expected, FileText(record));
    EXPECT_TRUE(WaitFor([main] { return ::IsWindowEnabled(main) != FALSE; }));
    EXPECT_TRUE(DialogsOf(process).empty());
}

// Without a mail library the user is told, and the program goes on.
TEST_F(InfoDialogsEndToEndTest, WithoutAMailLibraryTheFeedbackFormTellsAndTheProgramGoesOn)
{
    LoadMailLibraryAs("");
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    HWND form = OpenByCommand(process, main, ID_FEEDBACK, "Feedback Form");
    ASSERT_NE(nullptr, form);
    Press(form, IDOK);
    HWND box = WaitForDialogOf(process, "Lunavell");
    ASSERT_NE(nullptr, box);
    EXPECT_NE(nullptr, FindChild(box, 0, "Unable to load mail system support."));
    Shoot(box, "feedback-no-mail.bmp");
    Press(box, IDOK);
    ASSERT_TRUE(WaitFor([form] { return !::IsWindow(form); }));
    EXPECT_TRUE(WaitFor([main] { return ::IsWindowEnabled(main) != FALSE; }));
    HWND about = OpenByCommand(process, main, ID_APP_ABOUT_LUNAVELL, "Lunavell");
    ASSERT_NE(nullptr, about);
    Shoot(about, "about.bmp");
    Press(about, IDOK);
}
