// Typed access to private-profile (INI) files; every call opens and closes the file.
#pragma once

#include <windows.h>

#include "classlib/String.h"

// An empty file name, section or key gives the default.
CString UtilIniGetString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR defaultText);
int UtilIniGetInt(LPCSTR file, LPCSTR section, LPCSTR key, int defaultValue);

// An empty file name, section or key writes nothing and gives 0.
BOOL UtilIniSetString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR value);
BOOL UtilIniSetInt(LPCSTR file, LPCSTR section, LPCSTR key, int value);
