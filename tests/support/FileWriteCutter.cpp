#include "tests/support/FileWriteCutter.h"

namespace
{
using WriteFn = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

FileWriteCutter* s_cutter = nullptr;
WriteFn s_real = nullptr;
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

BOOL WINAPI FileWriteCutter::Writing(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                                     LPOVERLAPPED overlapped)
{
    if (s_cutter == nullptr || !s_cutter->m_armed || count < 2)
        return s_real(file, bytes, count, written, overlapped);
    s_cutter->m_armed = false;
    ++s_cutter->m_cuts;
    DWORD done = 0;
    s_real(file, bytes, count / 2, &done, overlapped);
    if (written != nullptr)
        *written = done;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}
