// Makes a write of the program's code stop half-way and fail as on a full disk, by replacing the test
// program's import of the file writer while the object lives.
#pragma once

#include <windows.h>

#include "tests/support/ImportPatch.h"

class FileWriteCutter
{
  public:
    FileWriteCutter();
    ~FileWriteCutter();
    FileWriteCutter(const FileWriteCutter&) = delete;
    FileWriteCutter& operator=(const FileWriteCutter&) = delete;

    bool Installed() const { return m_patch.Installed(); }
    // The next write of two bytes or more writes the first half of them, then fails.
    void CutNextWrite() { m_armed = true; }
    int Cuts() const { return m_cuts; }

  private:
    static BOOL WINAPI Writing(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                               LPOVERLAPPED overlapped);

    ImportPatch m_patch;
    bool m_armed = false;
    int m_cuts = 0;
};
