// Records the files that the program's code opens, and apart from them the attempts that fail, by
// replacing the test program's import of the file opener while the object lives.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "tests/support/ImportPatch.h"

class FileOpenRecorder
{
  public:
    FileOpenRecorder();
    ~FileOpenRecorder();
    FileOpenRecorder(const FileOpenRecorder&) = delete;
    FileOpenRecorder& operator=(const FileOpenRecorder&) = delete;

    bool Installed() const { return m_patch.Installed(); }
    // The name part of every file opened for reading, and for writing, in order.
    const std::vector<std::string>& Reads() const { return m_reads; }
    const std::vector<std::string>& Writes() const { return m_writes; }
    // The name part of every file that could not be opened, in order.
    const std::vector<std::string>& Misses() const { return m_misses; }

  private:
    static HANDLE WINAPI Recording(LPCSTR file, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                   DWORD disposition, DWORD flags, HANDLE model);

    ImportPatch m_patch;
    std::vector<std::string> m_reads;
    std::vector<std::string> m_writes;
    std::vector<std::string> m_misses;
};
