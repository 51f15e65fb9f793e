#include "tests/app/LunavellProcess.h"

#include "app/Application.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilFiles.h"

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
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, type, data, size);
    ::RegCloseKey(key);
}

struct ChildSearch
{
    int controlId;
    LPCSTR text;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    char text[64] = "";
    ::GetWindowTextA(hwnd, text, sizeof text);
    if ((search->controlId != 0 && ::GetDlgItem(hwnd, search->controlId) != nullptr) ||
        (search->text != nullptr && lstrcmpA(text, search->text) == 0))
    {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The folder of the running test program, ending in a backslash.
CString BuildFolder()
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString folder = exe;
    return folder.Left(folder.ReverseFind('\\') + 1);
}
} // namespace

HWND FindChild(HWND parent, int controlId, LPCSTR text)
{
    ChildSearch search = {controlId, text, nullptr};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

CString ItemText(HWND dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

RECT DayCell(HWND grid, const COleDateTime& month, const COleDateTime& day)
{
    // The client area split into a caption band, a weekday band and six rows of seven days.
    RECT client;
    ::GetClientRect(grid, &client);
    const int w = client.right, h = client.bottom;
    const int band = h / 8;
    int left0 = 2;
    int top0 = 2 * band + 2;
    const int cellH = (h - 2 - top0) / 6;
    const int cellW = (w - 2 - left0) / 7;
    left0 += ((w - 2) - 7 * cellW - left0) / 2;
    top0 += ((h - 2) - 6 * cellH - top0) / 2;
    const COleDateTime first(month.GetYear(), month.GetMonth(), 1, 0, 0, 0);
    const int index = first.GetDayOfWeek() - 1 + day.GetDay() - 1;
    const int column = index % 7, row = index / 7;
    return RECT{left0 + column * cellW, top0 + row * cellH, left0 + (column + 1) * cellW,
                top0 + (row + 1) * cellH};
}

HWND FindMarkedWindow()
{
    MarkedWindows windows;
    ::EnumWindows(CollectMarked, reinterpret_cast<LPARAM>(&windows));
    return windows.found.empty() ? nullptr : windows.found.front();
}

void SetAppString(LPCSTR name, LPCSTR value)
{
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

    const CString built = BuildFolder() + "Lunavell.exe";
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
    CString commandLine = "\"" + m_exe + "\"";
    EXPECT_TRUE(::CreateProcessA(m_exe, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                                 m_folder, &si, &pi));
    commandLine.ReleaseBuffer();
    m_processes.push_back(pi);
    return pi;
}

HWND ProcessTest::WaitForMarkedWindow()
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

CString ProcessTest::UseCalendar(LPCSTR name, LPCSTR cycles)
{
    const CString folder = m_folder + "Calendars\\" + name;
    ::CreateDirectoryA(m_folder + "Calendars", nullptr);
    ::CreateDirectoryA(folder, nullptr);
    EXPECT_TRUE(UtilWriteTextFile(folder + "\\calendar.dat", cycles));
    SetAppString("CurCal", name);
    SetAppDword("FirstSun", 1);
    return folder;
}
} // namespace lunavell
