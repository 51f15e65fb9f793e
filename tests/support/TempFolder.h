// Temporary folders for tests, removed with everything in them when the object ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/String.h"

class TestTempFolder
{
  public:
    TestTempFolder();
    ~TestTempFolder();
    TestTempFolder(const TestTempFolder&) = delete;
    TestTempFolder& operator=(const TestTempFolder&) = delete;

    // The folder, without a trailing backslash.
    const CString& Path() const { return m_path; }
    // Path() + "\" + relative.
    CString PathOf(LPCSTR relative) const;
    // Creates the file (and its missing folders) holding the bytes of content.
    void WriteFile(LPCSTR relative, LPCSTR content = "") const;
    // Creates the folder and its missing parents.
    void MakeFolder(LPCSTR relative) const;

  private:
    CString m_path;
};

// The names of the files in a folder (not its sub-folders), sorted.
std::vector<std::string> TestFileNames(LPCSTR folder);
// The bytes of a file; empty when it cannot be read.
std::string TestFileBytes(LPCSTR path);

// A temporary folder that every CPathParts takes for the program's folder, the program file
// being "Lunavell.exe" in it, until the object ends.
class TestProgramFolder : public TestTempFolder
{
  public:
    TestProgramFolder();
    ~TestProgramFolder();
};
