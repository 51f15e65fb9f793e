// Times the start of Lunavell.exe against a bare Win32 window (BareWindow.exe) built beside it with
// the same imports: from the process start until its main window is visible and answers messages.
// Two cases: Lunavell shows a calendar of ten years with a file for every day (10y), and Lunavell
// starts in a program folder without calendars, so that it makes its calendar and the demonstration
// calendar as at a first start (fresh). In each case the two programs alternate, each ends cleanly and
// the machine settles before the next start; the medians, their ratio and its spread are reported.
// Build and run by hand: cmake --build build --target BenchStartup
//                        tools/wine-run.sh build/BenchStartup.exe [runs] [10y] [fresh]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "util/UtilFiles.h"
#include "tools/bench/BenchSupport.h"

namespace
{
const DWORD kExitCommand = 32777;
const DWORD kSettleMs = 1500;
const int kYearsOfDays = 10;

std::string Folder(const std::string& path)
{
    return path.substr(0, path.find_last_of('\\') + 1);
}

// A day file for every day of the years before today, as the daily form writes them; days that have one
// already are left alone.
void WriteDayFiles(const std::string& calendar, int years)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME today;
    SystemTimeToFileTime(&now, &today);
    ULARGE_INTEGER day;
    day.LowPart = today.dwLowDateTime;
    day.HighPart = today.dwHighDateTime;
    const ULONGLONG oneDay = 24ULL * 60 * 60 * 10000000;
    for (int i = 0; i <= years * 365 + years / 4; ++i, day.QuadPart -= oneDay)
    {
        FILETIME time = {day.LowPart, day.HighPart};
        SYSTEMTIME date;
        FileTimeToSystemTime(&time, &date);
        char name[64];
        snprintf(name, sizeof name, "\\day%04d%02d%02d.dat", date.wYear, date.wMonth, date.wDay);
        const std::string path = calendar + name;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (FILE* file = fopen(path.c_str(), "wb"))
        {
            fprintf(file, "[data]\r\nnMucus=%d\r\nbInter=%d\r\nnTemper0=36\r\nnTemper1=%d\r\nbEdited=1\r\n",
                    i % 4, i % 3 == 0, i % 10);
            fclose(file);
        }
    }
}

// A program folder of that name in the temporary folder with a copy of Lunavell.exe; "" when the copy
// fails.
std::string CopyLunavell(const std::string& build, const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string exe = folder + "Lunavell.exe";
    return CopyFileA((build + "Lunavell.exe").c_str(), exe.c_str(), FALSE) ? exe : "";
}

// A program folder of its own for Lunavell, with a calendar of two years of cycles and ten years of
// day files as its current one.
std::string PrepareLunavell(const std::string& build)
{
    const std::string exe = CopyLunavell(build, "lunavell-startup-bench");
    if (exe.empty())
        return "";
    const std::string folder = Folder(exe);
    CreateDirectoryA((folder + "Calendars").c_str(), nullptr);
    CreateDirectoryA((folder + "Calendars\\Bench").c_str(), nullptr);
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (FILE* file = fopen((folder + "Calendars\\Bench\\calendar.dat").c_str(), "wb"))
    {
        for (int i = 24; i >= 0; --i)
        {
            int month = now.wMonth - i;
            int year = now.wYear;
            while (month < 1)
            {
                month += 12;
                --year;
            }
            fprintf(file, "%04d/%02d/%02d,04,14,28\r\n", year, month, 1);
        }
        fclose(file);
    }
    WriteDayFiles(folder + "Calendars\\Bench", kYearsOfDays);
    return exe;
}

// The settings of a timed start: the window shown where and as large as at a first start, as the bare
// window is, no welcome pages and no tip of the day before it, and the current calendar of that name
// (none when NULL).
void PrepareSettings(const char* calendar)
{
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Korvane\\Lunavell\\MainWindow");
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Korvane\\Lunavell", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    if (calendar != nullptr)
        RegSetValueExA(key, "CurCal", 0, REG_SZ, reinterpret_cast<const BYTE*>(calendar),
                       static_cast<DWORD>(strlen(calendar) + 1));
    else
        RegDeleteValueA(key, "CurCal");
    const DWORD zero = 0, one = 1;
    RegSetValueExA(key, "Minimized", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegSetValueExA(key, "FirstStart", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegSetValueExA(key, "TipsShow", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegCloseKey(key);
}

// Everything but the program itself goes from its folder: the next start makes its calendar, the
// demonstration calendar and the theme preset anew, as the first start after an installation.
void ClearProgramFolder(const std::string& exe)
{
    const std::string folder = Folder(exe);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string name = found.cFileName;
        if (name != "." && name != ".." && _stricmp(name.c_str(), "Lunavell.exe") != 0)
            UtilShellDelete((folder + name).c_str(), FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Seconds from CreateProcess until a visible window of the process answers; -1 on failure. visible: until
// the window was first seen visible.
double TimeStart(const std::string& exe, BOOL lunavell, double& visible)
{
    visible = -1;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "\"" + exe + "\"";
    const std::string folder = Folder(exe);
    const double begin = Seconds();
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return -1;
    double elapsed = -1;
    WindowSearch search = {process.dwProcessId, nullptr};
    while (Seconds() - begin < 30)
    {
        search.found = nullptr;
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr && visible < 0)
            visible = Seconds() - begin;
        DWORD_PTR result = 0;
        if (search.found != nullptr &&
            SendMessageTimeoutA(search.found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result))
        {
            elapsed = Seconds() - begin;
            break;
        }
        Sleep(1);
    }
    // A clean end: a killed process makes the next start slower whatever the program.
    if (search.found != nullptr)
        PostMessageA(search.found, lunavell ? WM_COMMAND : WM_CLOSE, lunavell ? kExitCommand : 0, 0);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

// The names of the DLLs that the program file imports, in capitals and sorted; empty when it cannot be
// read.
std::vector<std::string> ImportedDlls(const std::string& exe)
{
    std::ifstream in(exe, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    if (image.size() < sizeof(IMAGE_DOS_HEADER))
        return names;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    if (static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS) > image.size())
        return names;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.data() + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    // A virtual address as an offset into the file, or 0.
    auto offset = [&](DWORD address) -> size_t
    {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i)
        {
            const IMAGE_SECTION_HEADER& section = sections[i];
            if (address >= section.VirtualAddress && address < section.VirtualAddress + section.SizeOfRawData)
                return address - section.VirtualAddress + section.PointerToRawData;
        }
        return 0;
    };
    size_t at = offset(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    for (; at != 0 && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size();
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR))
    {
        const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + at);
        const size_t name = offset(entry->Name);
        if (entry->Name == 0 || name == 0)
            break;
        std::string dll(image.c_str() + name);
        std::transform(dll.begin(), dll.end(), dll.begin(), [](unsigned char c) { return std::toupper(c); });
        names.push_back(dll);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// One case: starts alternating with the bare window; false when a start failed.
bool TimeCase(const char* label, const std::string& lunavell, const std::string& bare, int runs,
              const char* calendar)
{
    std::vector<double> lunavellTimes, bareTimes, ratios;
    for (int i = 0; i < runs; ++i)
    {
        PrepareSettings(calendar);
        if (calendar == nullptr)
            ClearProgramFolder(lunavell);
        Sleep(kSettleMs);
        double lVisible = 0, bVisible = 0;
        const double l = TimeStart(lunavell, TRUE, lVisible);
        Sleep(kSettleMs);
        const double b = TimeStart(bare, FALSE, bVisible);
        printf("%s run %d: Lunavell %.3f s (visible at %.3f s), bare window %.3f s (visible at %.3f s)\n",
               label, i + 1, l, lVisible, b, bVisible);
        if (l < 0 || b < 0)
            return false;
        lunavellTimes.push_back(l);
        bareTimes.push_back(b);
        ratios.push_back(l / b);
    }
    const double l = Median(lunavellTimes), b = Median(bareTimes);
    const auto range = std::minmax_element(ratios.begin(), ratios.end());
    // Each start is paired with the floor's start just after it: on a loaded machine the median of the
    // pairs' ratios follows the load less than the ratio of the medians.
    printf("%s, median of %d: Lunavell %.3f s, bare window %.3f s (its floor), ratio %.2f; ratio of the runs "
           "%.2f (%.2f-%.2f; goal 1.3)\n",
           label, runs, l, b, l / b, Median(ratios), *range.first, *range.second);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    bool tenYears = false, fresh = false;
    for (int i = 1; i < argc; ++i)
    {
        if (strcmp(argv[i], "10y") == 0)
            tenYears = true;
        else if (strcmp(argv[i], "fresh") == 0)
            fresh = true;
        else
            runs = std::max(5, atoi(argv[i]));
    }
    if (!tenYears && !fresh)
        tenYears = fresh = true;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string build = Folder(self);
    const std::string lunavell = PrepareLunavell(build);
    const std::string firstStart = CopyLunavell(build, "lunavell-startup-fresh");
    const std::string bare = build + "BareWindow.exe";
    if (lunavell.empty() || firstStart.empty())
    {
        printf("Lunavell.exe is not built beside this program\n");
        return 1;
    }
    // Only a floor that loads what Lunavell loads leaves the program's own work as the difference.
    const std::vector<std::string> lunavellDlls = ImportedDlls(lunavell), bareDlls = ImportedDlls(bare);
    if (lunavellDlls.empty() || lunavellDlls != bareDlls)
    {
        printf("BareWindow.exe must import what Lunavell.exe imports:\n  Lunavell: %s\n  bare:     %s\n",
               Joined(lunavellDlls).c_str(), Joined(bareDlls).c_str());
        return 1;
    }
    printf("both import %s\n", Joined(lunavellDlls).c_str());
    // A window of this program keeps the desktop (Wine's explorer) running between the starts, as it
    // runs on a person's machine; otherwise every start would wait for it to start again.
    HWND keepDesktop =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const bool timed = (!tenYears || TimeCase("10y", lunavell, bare, runs, "Bench")) &&
                       (!fresh || TimeCase("fresh", firstStart, bare, runs, nullptr));
    if (keepDesktop != nullptr)
        DestroyWindow(keepDesktop);
    return timed ? 0 : 1;
}
