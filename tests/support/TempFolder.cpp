/*
 * Gives a test a folder of its own under the system's temporary directory and deletes the whole
 * tree in the destructor. Relative names are resolved against that folder, and the derived class
 * also points the program's path into it for as long as it lives.
 */
#include "TempFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"
#include "util/UtilPath.h"

namespace
{
std::filesystem::path FsPath(const CString& path)
{
    return std::filesystem::path(std::string(path));
}
} // namespace

TestTempFolder::TestTempFolder()
{
    // Shared by all objects of the process, so that two folders alive at once differ: process 1234
    // gets names ending in 1234-1 and 1234-2.
    static int counter = 0;
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    m_path.Format("%slunavell-test-%lu-%d", temp, GetCurrentProcessId(), ++counter);
    // Process ids come round again, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(FsPath(m_path));
    std::filesystem::create_directories(FsPath(m_path));
}

TestTempFolder::~TestTempFolder()
{
    // An exception leaving a destructor would end the program, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(m_path), ignored);
}

CString TestTempFolder::PathOf(LPCSTR relative) const
{
    return m_path + "\\" + relative;
}

void TestTempFolder::WriteFile(LPCSTR relative, LPCSTR content) const
{
    const CString path = PathOf(relative);
    std::filesystem::create_directories(FsPath(path).parent_path());
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
    {
        ADD_FAILURE() << "cannot create " << static_cast<LPCSTR>(path);
        return;
    }
    // The length stops at the first null byte of content. The API needs its :: here, because the
    // member of the same name hides it.
    DWORD written = 0;
    ::WriteFile(file, content, static_cast<DWORD>(std::strlen(content)), &written, NULL);
    CloseHandle(file);
}

void TestTempFolder::MakeFolder(LPCSTR relative) const
{
    std::filesystem::create_directories(FsPath(PathOf(relative)));
}

std::vector<std::string> TestFileNames(LPCSTR folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error argument a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder), error))
        if (!entry.is_directory())
            names.push_back(entry.path().filename().string());
    // The order in which a directory is listed is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TestFileBytes(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TestProgramFolder::TestProgramFolder()
{
    // The base constructor has already made the folder, so PathOf works here.
    UtilOverrideProgramPath(PathOf("Lunavell.exe"));
}

TestProgramFolder::~TestProgramFolder()
{
    // Runs before the base destructor removes the folder that the program path points into.
    testenv::UseDefaultProgramFolder();
}
