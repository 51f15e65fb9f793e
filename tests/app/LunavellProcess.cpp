/*
 * Starts copies of Lunavell.exe from a folder of the test's own and finds their main window from
 * outside by the marker in its user data. SetUp clears the registry key, writes the settings and
 * copies the program. Start then launches a copy and records it in m_processes, and
 * WaitForMarkedWindow polls until its window is visible. TearDown asks for an exit, waits for
 * every recorded process and removes the key again.
 */
#include "tests/app/LunavellProcess.h"

#include "app/Application.h"
#include "tests/support/TestEnvironment.h"

namespace lunavell
{
const char kAppKey[] = "Software\\Korvane\\Lunavell";

namespace
{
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

void SetAppValue(LPCSTR name, DWORD type, const BYTE* data, DWORD size)
{
    HKEY key;
    // A failed ASSERT_EQ returns from this helper only: the test counts as failed, but the caller
    // goes on.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, type, data, size);
    ::RegCloseKey(key);
}
} // namespace

HWND FindMarkedWindow()
{
    MarkedWindows windows;
    ::EnumWindows(CollectMarked, reinterpret_cast<LPARAM>(&windows));
    return windows.found.empty() ? nullptr : windows.found.front();
}

void SetAppString(LPCSTR name, LPCSTR value)
{
    // The size of a REG_SZ value includes the terminating null, hence the 1 added.
    SetAppValue(name, REG_SZ, reinterpret_cast<const BYTE*>(value), lstrlenA(value) + 1);
}

void SetAppDword(LPCSTR name, DWORD value)
{
    SetAppValue(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool AppValueExists(LPCSTR name)
{
    return ::RegGetValueA(HKEY_CURRENT_USER, kAppKey, name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

void ProcessTest::SetUp()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppKey);
    // No tip of the day, no note: nothing modal in the way of the test.
    SetAppDword("TipsShow", 0);
    SetAppDword("HideMessage", 1);

    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString built = exe;
    // Keeps the folder with its last backslash: C:\out\tests.exe becomes C:\out\Lunavell.exe.
    built = built.Left(built.ReverseFind('\\') + 1) + "Lunavell.exe";
    m_folder = testenv::ProgramFolder() + m_name + "\\";
    ::CreateDirectoryA(m_folder, nullptr);
    m_exe = m_folder + "Lunavell.exe";
    ASSERT_TRUE(::CopyFileA(built, m_exe, FALSE)) << static_cast<LPCSTR>(built);
}

void ProcessTest::TearDown()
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

PROCESS_INFORMATION ProcessTest::Start()
{
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // The quotes keep a path with spaces together as the first argument.
    CString commandLine = "\"" + m_exe + "\"";
    EXPECT_TRUE(::CreateProcessA(m_exe, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                                 m_folder, &si, &pi));
    commandLine.ReleaseBuffer();
    m_processes.push_back(pi);
    return pi;
}

HWND ProcessTest::WaitForMarkedWindow()
{
    // 300 tries with 50 ms between them give start-up about 15 seconds.
    for (int i = 0; i < 300; ++i)
    {
        HWND hwnd = FindMarkedWindow();
        if (hwnd && ::IsWindowVisible(hwnd))
            return hwnd;
        ::Sleep(50);
    }
    return nullptr;
}
} // namespace lunavell
