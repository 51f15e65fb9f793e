// What the benchmarks that start the real program share: starting it and waiting for its window, ending
// it cleanly, and its resident memory as Windows reports it and as the system under Wine counts it.
#pragma once

#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>

#include <psapi.h>

#include "tools/bench/BenchSupport.h"

const DWORD kBenchWaitMs = 120000;

// Polls condition every 5 ms; false when it is not met within kBenchWaitMs.
template <typename Condition> bool WaitUntil(Condition condition)
{
    const double begin = Seconds();
    while (!condition())
    {
        if (Seconds() - begin > kBenchWaitMs / 1000.0)
            return false;
        Sleep(5);
    }
    return true;
}

inline bool Answers(HWND hwnd)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kBenchWaitMs, &result) != 0;
}

// The working set, as GetProcessMemoryInfo gives it.
inline double WorkingSetMiB(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// The contents of a small file, "" when it cannot be read.
inline std::string ReadSmallFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// The folder of the system's own view of a process started under Wine, found by its program file
// (the first word of its command line) among the processes of this Wine prefix; "" outside Wine or
// when there is none.
inline std::string WineProcessFolder(const std::string& exe)
{
    char prefix[MAX_PATH] = "";
    if (GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) == 0)
        return "";
    const std::string ownPrefix = std::string("WINEPREFIX=") + prefix;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return "";
    std::string folder;
    do
    {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9')
            continue;
        const std::string candidate = std::string("Z:\\proc\\") + found.cFileName + "\\";
        const std::string commandLine = ReadSmallFile(candidate + "cmdline");
        if (_stricmp(commandLine.c_str(), exe.c_str()) != 0)
            continue;
        // Another build tree's prefix may run a program of the same path.
        const std::string environment = ReadSmallFile(candidate + "environ");
        for (size_t at = 0; at < environment.size(); at += strlen(environment.c_str() + at) + 1)
            if (ownPrefix == environment.c_str() + at)
                folder = candidate;
    } while (folder.empty() && FindNextFileA(search, &found));
    FindClose(search);
    return folder;
}

// The resident size (VmRSS) that the system counts for the process of that folder; -1 without it.
inline double VmRssMiB(const std::string& folder)
{
    if (folder.empty())
        return -1;
    const std::string status = ReadSmallFile(folder + "status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : atof(status.c_str() + at + 6) / 1024.0;
}

struct Started
{
    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
    // The system's view of the process under Wine, "" elsewhere.
    std::string procFolder;
};

// Starts the program in its own folder and waits until a visible window of it answers.
inline bool StartAndWait(const std::string& exe, Started& started)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exe + "\"";
    const std::string folder = exe.substr(0, exe.find_last_of('\\') + 1);
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &started.process))
        return false;
    WindowSearch search = {started.process.dwProcessId, nullptr};
    const bool shown = WaitUntil(
        [&]
        {
            search.found = nullptr;
            EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        });
    started.main = search.found;
    started.procFolder = WineProcessFolder(exe);
    return shown && Answers(started.main);
}

// Ends the program cleanly: a killed process makes the next start slower whatever the program.
inline void End(Started& started, UINT message, WPARAM wParam)
{
    if (started.main != nullptr)
        PostMessageA(started.main, message, wParam, 0);
    if (WaitForSingleObject(started.process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(started.process.hProcess, 1);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
}

inline void SetDword(HKEY key, LPCSTR name, DWORD value)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Lunavell.exe copied into the bench's program folder beside BareWindow.exe of the build, and the
// settings of a start on that calendar with nothing modal before the main window. Returns the settings
// key, open for the bench's own settings, or NULL when something is missing.
inline HKEY PrepareProgramStart(const CString& folder, const char* calendar, std::string& lunavell,
                                std::string& bare)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string build(self);
    build = build.substr(0, build.find_last_of('\\') + 1);
    lunavell = std::string(folder) + "\\Lunavell.exe";
    bare = build + "BareWindow.exe";
    if (!CopyFileA((build + "Lunavell.exe").c_str(), lunavell.c_str(), FALSE) ||
        GetFileAttributesA(bare.c_str()) == INVALID_FILE_ATTRIBUTES)
        return nullptr;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Korvane\\Lunavell", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    RegSetValueExA(key, "CurCal", 0, REG_SZ, reinterpret_cast<const BYTE*>(calendar),
                   static_cast<DWORD>(strlen(calendar) + 1));
    SetDword(key, "Minimized", 0);
    // Nothing modal before the main window: no welcome pages, no tip of the day, no note.
    SetDword(key, "FirstStart", 1);
    SetDword(key, "TipsShow", 0);
    SetDword(key, "HideMessage", 1);
    return key;
}

// Resident memory of a started program, measured both ways.
struct Resident
{
    double workingSet = -1;
    double vmRss = -1;
};

inline Resident ResidentOf(const Started& started)
{
    return Resident{WorkingSetMiB(started.process.hProcess), VmRssMiB(started.procFolder)};
}
