/*
 * Receives the WriteFile calls made through the patched import and either passes them on whole or
 * cuts them: half the bytes go to the real function, then the call fails with ERROR_DISK_FULL. A
 * cut comes either from a flag that one write uses up or from a countdown of writes under one
 * folder. The folder's name has no lock, so FillDiskOf belongs before other threads start writing.
 */
#include "tests/support/FileWriteCutter.h"

namespace
{
using WriteFn = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

FileWriteCutter* s_cutter = nullptr;
WriteFn s_real = nullptr;

std::string Capitals(std::string text)
{
    if (!text.empty())
        CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}
} // namespace

FileWriteCutter::FileWriteCutter() : m_patch("kernel32.dll", "WriteFile", reinterpret_cast<void*>(&Writing))
{
    if (!m_patch.Installed())
        return;
    s_cutter = this;
    s_real = reinterpret_cast<WriteFn>(m_patch.Original());
}

FileWriteCutter::~FileWriteCutter()
{
    if (m_patch.Installed())
        s_cutter = nullptr;
}

void FileWriteCutter::FillDiskOf(LPCSTR folder, int writesBefore)
{
    // Named as the system names the path of an open file.
    HANDLE handle = CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    char path[MAX_PATH * 2] = "";
    if (handle != INVALID_HANDLE_VALUE)
    {
        GetFinalPathNameByHandleA(handle, path, sizeof path, FILE_NAME_NORMALIZED);
        CloseHandle(handle);
    }
    // A folder that cannot be opened leaves the path empty, and then no disk fills.
    m_fillingFolder = Capitals(path);
    // The closing backslash keeps a folder DATA from also matching files under DATABASE.
    if (!m_fillingFolder.empty() && m_fillingFolder.back() != '\\')
        m_fillingFolder += '\\';
    m_writesBeforeFull = writesBefore;
}

bool FileWriteCutter::IsFull(HANDLE file)
{
    if (m_fillingFolder.empty())
        return false;
    char path[MAX_PATH * 2] = "";
    // A handle whose path cannot be had counts as lying outside the folder.
    if (GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED) == 0 ||
        Capitals(path).compare(0, m_fillingFolder.size(), m_fillingFolder) != 0)
        return false;
    // Compares the count before lowering it: from 2, two writes see 2 and 1 and pass, the third
    // sees 0 and is cut, and later ones see negative numbers.
    return m_writesBeforeFull-- <= 0;
}

BOOL WINAPI FileWriteCutter::Writing(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                                     LPOVERLAPPED overlapped)
{
    if (s_cutter == nullptr || count == 0)
        return s_real(file, bytes, count, written, overlapped);
    // Asked just once for each write, since asking uses up one of the writes left.
    const bool full = s_cutter->IsFull(file);
    if (!full && (!s_cutter->m_armed || count < 2))
        return s_real(file, bytes, count, written, overlapped);
    // A cut owed to the full disk leaves the armed one for a later write.
    if (!full)
        s_cutter->m_armed = false;
    ++s_cutter->m_cuts;
    DWORD done = 0;
    // Halving rounds down: of 5 bytes 2 are written, of a single byte none.
    s_real(file, bytes, count / 2, &done, overlapped);
    if (written != nullptr)
        *written = done;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}
