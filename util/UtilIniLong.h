// Reading INI texts of any length (the plain INI reader stops at 1023 characters).
#pragma once

#include <windows.h>

#include "classlib/String.h"

// The whole stored text, or the default; an empty file name, section or key gives the default.
CString UtilIniGetLongString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR defaultText);
