/*
 * Works out times relative to the system clock and sets them on files and folders.
 */
#include "tests/support/FileTimes.h"

FILETIME FileTimeFromNow(LONGLONG seconds)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value = {{now.dwLowDateTime, now.dwHighDateTime}};
    // FILETIME counts units of 100 ns, ten million to a second. A negative shift becomes a huge
    // unsigned number whose sum wraps round to the earlier time.
    value.QuadPart += static_cast<ULONGLONG>(seconds * 10000000);
    return {value.LowPart, value.HighPart};
}

bool SetWrittenTime(LPCSTR path, const FILETIME& time)
{
    // CreateFileA opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool set = SetFileTime(file, NULL, NULL, &time) != FALSE;
    CloseHandle(file);
    return set;
}
