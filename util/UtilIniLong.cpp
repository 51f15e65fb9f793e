#include "util/UtilIniLong.h"

#include <string.h>
#include <vector>

namespace
{
bool HasName(LPCSTR text)
{
    return text != NULL && text[0] != '\0';
}

// No text read from the file can be longer than the file or the default.
size_t LongestText(LPCSTR file, LPCSTR defaultText)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    size_t longest = strlen(defaultText);
    if (GetFileAttributesExA(file, GetFileExInfoStandard, &data))
    {
        const ULONGLONG fileSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (fileSize > longest)
            longest = static_cast<size_t>(fileSize);
    }
    return longest;
}
} // namespace

CString UtilIniGetLongString(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR defaultText)
{
    if (defaultText == NULL)
        defaultText = "";
    if (!HasName(file) || !HasName(section) || !HasName(key))
        return CString(defaultText);
    const size_t longest = LongestText(file, defaultText);
    std::vector<char> buffer(1024);
    for (;;)
    {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetPrivateProfileStringA(section, key, defaultText, buffer.data(), size, file);
        // The system fills the buffer up to size - 1 when the text did not fit.
        if (length < size - 1 || buffer.size() > longest + 1)
            return CString(buffer.data(), static_cast<int>(length));
        buffer.resize(buffer.size() * 2);
    }
}
