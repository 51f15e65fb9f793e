/*
 * Reads and writes text and whole numbers in INI files through the system's private-profile calls,
 * once file, section and key are known to be named.
 */
#include "util/UtilIni.h"

#include <cstdio>

namespace
{
// The closing zero takes one place, so a value longer than 1023 characters comes back cut.
const DWORD kIniTextChars = 1024;

bool HasName(LPCSTR text)
{
    return text != nullptr && text[0] != '\0';
}

bool HasPlace(LPCSTR file, LPCSTR section, LPCSTR key)
{
    // A NULL key would otherwise make the system return the section's key names on a read and
    // delete the whole section on a write.
    return HasName(file) && HasName(section) && HasName(key);
}
} // namespace

CString UtilIniGetString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR defaultText)
{
    if (defaultText == nullptr)
        defaultText = "";
    if (!HasPlace(file, section, key))
        return CString(defaultText);
    char text[kIniTextChars] = {};
    GetPrivateProfileStringA(section, key, defaultText, text, kIniTextChars, file);
    return CString(text);
}

int UtilIniGetInt(LPCSTR file, LPCSTR section, LPCSTR key, int defaultValue)
{
    if (!HasPlace(file, section, key))
        return defaultValue;
    // The system reads a leading minus sign, so negative codes come back unchanged.
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, file));
}

BOOL UtilIniSetString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR value)
{
    // A NULL value would make the system delete the key.
    if (!HasPlace(file, section, key) || value == nullptr)
        return 0;
    return WritePrivateProfileStringA(section, key, value, file);
}

BOOL UtilIniSetInt(LPCSTR file, LPCSTR section, LPCSTR key, int value)
{
    // The longest value, -2147483648, takes 11 characters and the closing zero, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return UtilIniSetString(file, section, key, text);
}
