// Makes a write of the program's code stop half-way and fail as on a full disk, by replacing the test
// program's import of the file writer while the object lives.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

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
    // The disk that holds the folder fills after that many more writes into files under it, on any
    // thread: each later write there writes half of its bytes, then fails.
    void FillDiskOf(LPCSTR folder, int writesBefore);
    int Cuts() const { return m_cuts; }

  private:
    static BOOL WINAPI Writing(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                               LPOVERLAPPED overlapped);
    // Whether the write goes to a file under the folder whose disk fills, and that disk is full.
    bool IsFull(HANDLE file);

    ImportPatch m_patch;
    std::atomic<bool> m_armed{false};
    std::atomic<int> m_cuts{0};
    // The folder as the system names an open file's path, in capitals, ending in a backslash; empty
    // while no disk fills.
    std::string m_fillingFolder;
    std::atomic<int> m_writesBeforeFull{0};
};
