/*
 * Passes each call through the patched import on to the real CreateFileA, then files the name
 * under reads, writes or misses by the outcome. The replacement is static and finds the living
 * recorder through s_recorder, which the destructor clears before m_patch, destroyed after it,
 * restores the import.
 */
#include "tests/support/FileOpenRecorder.h"

#include <cstring>

namespace
{
using OpenFn = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);

FileOpenRecorder* s_recorder = nullptr;
OpenFn s_real = nullptr;
} // namespace

FileOpenRecorder::FileOpenRecorder()
    : m_patch("kernel32.dll", "CreateFileA", reinterpret_cast<void*>(&Recording))
{
    if (!m_patch.Installed())
        return;
    s_recorder = this;
    s_real = reinterpret_cast<OpenFn>(m_patch.Original());
}

FileOpenRecorder::~FileOpenRecorder()
{
    if (m_patch.Installed())
        s_recorder = nullptr;
}

HANDLE WINAPI FileOpenRecorder::Recording(LPCSTR file, DWORD access, DWORD share,
                                          LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                          HANDLE model)
{
    const HANDLE opened = s_real(file, access, share, security, disposition, flags, model);
    if (s_recorder == nullptr)
        return opened;
    // The bookkeeping below may change the last error, which callers read to learn why an open
    // failed or whether the file already existed.
    const DWORD error = GetLastError();
    const char* slash = file != nullptr ? std::strrchr(file, '\\') : nullptr;
    const std::string name = slash != nullptr ? slash + 1 : (file != nullptr ? file : "");
    if (opened == INVALID_HANDLE_VALUE)
        s_recorder->m_misses.push_back(name);
    // A file opened for both reading and writing goes into both lists.
    if (opened != INVALID_HANDLE_VALUE && (access & GENERIC_READ) != 0)
        s_recorder->m_reads.push_back(name);
    if (opened != INVALID_HANDLE_VALUE && (access & GENERIC_WRITE) != 0)
        s_recorder->m_writes.push_back(name);
    SetLastError(error);
    return opened;
}
