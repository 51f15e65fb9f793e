// Dates files and folders, as files that have lain there a while or a folder that something came into
// just now.
#pragma once

#include <windows.h>

// The time that many seconds from now (before it when negative).
FILETIME FileTimeFromNow(LONGLONG seconds);
// Sets the last-write time of a file or a folder; false when it could not.
bool SetWrittenTime(LPCSTR path, const FILETIME& time);
