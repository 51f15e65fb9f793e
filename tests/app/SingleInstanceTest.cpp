// Two real Lunavell processes: the second finds the first by its window marker.
#include "app/Application.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
const char kAppKey[] = "Software\\Korvane\\Lunavell";

struct MarkedWindows
{
    std::vector<HWND> found;
};

BOOL CALLBACK CollectMarked(HWND hwnd, LPARAM lParam)
{
    if (::GetWindowLongPtrA(hwnd, GWLP_USERDATA) == kInstanceMarker)
        reinterpret_cast<MarkedWindows*>(lParam)->found.push_back(hwnd);
    return TRUE;
}

HWND FindMarkedWindow()
{
    MarkedWindows windows;
    ::EnumWindows(CollectMarked, reinterpret_cast<LPARAM>(&windows));
    return windows.found.empty() ? nullptr : windows.found.front();
}

void SetAppString(LPCSTR name, LPCSTR value)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &key, nullptr));
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), lstrlenA(value) + 1);
    ::RegCloseKey(key);
}

void SetAppDword(LPCSTR name, DWORD value)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                               &key, nullptr));
    ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

bool AppValueExists(LPCSTR name)
{
    return ::RegGetValueA(HKEY_CURRENT_USER, kAppKey, name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Runs Lunavell.exe from a folder of its own, so that its calendars stay there.
class SingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppKey);
        // No tip of the day, no note: nothing modal in the way of the test.
        SetAppDword("TipsShow", 0);
        SetAppDword("HideMessage", 1);

        char exe[MAX_PATH];
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        CString built = exe;
        built = built.Left(built.ReverseFind('\\') + 1) + "Lunavell.exe";
        m_folder = testenv::ProgramFolder() + "instance\\";
        ::CreateDirectoryA(m_folder, nullptr);
        m_exe = m_folder + "Lunavell.exe";
        ASSERT_TRUE(::CopyFileA(built, m_exe, FALSE)) << static_cast<LPCSTR>(built);
    }

    void TearDown() override
    {
        if (HWND main = FindMarkedWindow())
            ::PostMessageA(main, WM_COMMAND, 32777, 0); // Exit
        for (PROCESS_INFORMATION& pi : m_processes)
        {
            if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
                ::TerminateProcess(pi.hProcess, 1);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppKey);
    }

    PROCESS_INFORMATION Start()
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        CString commandLine = "\"" + m_exe + "\"";
        EXPECT_TRUE(::CreateProcessA(m_exe, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, m_folder,
                                     &si, &pi));
        commandLine.ReleaseBuffer();
        m_processes.push_back(pi);
        return pi;
    }

    // The marked main window once start-up has shown it (showing is its last step).
    HWND WaitForMarkedWindow()
    {
        for (int i = 0; i < 300; ++i)
        {
            HWND hwnd = FindMarkedWindow();
            if (hwnd && ::IsWindowVisible(hwnd))
                return hwnd;
            ::Sleep(50);
        }
        return nullptr;
    }

    CString m_folder;
    CString m_exe;
    std::vector<PROCESS_INFORMATION> m_processes;
};
} // namespace

TEST_F(SingleInstanceTest, SecondStartRaisesTheHiddenFirstAndEndsWithoutWriting)
{
    Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    ::ShowWindow(first, SW_HIDE); // the first one lives in the tray
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kAppKey, "FirstStart");

    PROCESS_INFORMATION second = Start();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.hProcess, 20000));
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_FALSE(AppValueExists("FirstStart")) << "the second instance wrote a setting";
}

TEST_F(SingleInstanceTest, AGuardedHiddenWindowStaysHidden)
{
    Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    ::ShowWindow(first, SW_HIDE);
    // A password guards the main window: the second start must not reveal it.
    SetAppDword("DataMainShow", 1);
    SetAppString("Data", "digest");

    PROCESS_INFORMATION second = Start();
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(second.hProcess, 20000));
    EXPECT_FALSE(::IsWindowVisible(first));
}

TEST_F(SingleInstanceTest, CloseAndMinimiseHideToTheTrayAndOnlyExitEndsTheProgram)
{
    PROCESS_INFORMATION pi = Start();
    HWND first = WaitForMarkedWindow();
    ASSERT_NE(nullptr, first);
    for (WPARAM command : {SC_CLOSE, SC_MINIMIZE})
    {
        ::ShowWindow(first, SW_SHOWNOACTIVATE);
        ::SendMessageA(first, WM_SYSCOMMAND, command, 0);
        EXPECT_FALSE(::IsWindowVisible(first));
        EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(pi.hProcess, 0));
    }
    ::PostMessageA(first, WM_COMMAND, 32777, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
}
