/*
 * Flattens a registry tree into one sorted map, depth first: a key's own values go in, then each
 * subkey is opened and walked with its name added to the prefix. The same map is handed down
 * through the recursion, and an entry that cannot be read is skipped.
 */
#include "tests/support/RegistrySnapshot.h"

#include <vector>

namespace
{
void Collect(HKEY key, const std::string& prefix, std::map<std::string, std::string>& values)
{
    DWORD subkeys = 0, valueCount = 0, longestName = 0, longestData = 0;
    if (::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &valueCount,
                           &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    // The reported name length leaves out the terminating null, which RegEnumValueA needs room
    // for.
    std::vector<char> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD i = 0; i < valueCount; ++i)
    {
        // The call overwrites both sizes with the lengths read, so they must start afresh for each
        // value.
        DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()),
              type = 0;
        if (::RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) !=
            ERROR_SUCCESS)
            continue;
        // The explicit lengths keep null bytes inside the data. A REG_DWORD, type 4, gives "4:"
        // and its four bytes.
        values[prefix + std::string(name.data(), nameSize)] =
            std::to_string(type) + ":" + std::string(reinterpret_cast<const char*>(data.data()), dataSize);
    }
    for (DWORD i = 0; i < subkeys; ++i)
    {
        // A key name has at most 255 characters, and the null makes 256.
        char subkey[256];
        DWORD size = sizeof subkey;
        if (::RegEnumKeyExA(key, i, subkey, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        HKEY child = nullptr;
        if (::RegOpenKeyExA(key, subkey, 0, KEY_READ, &child) != ERROR_SUCCESS)
            continue;
        Collect(child, prefix + subkey + "\\", values);
        ::RegCloseKey(child);
    }
}
} // namespace

std::map<std::string, std::string> RegistrySnapshot(HKEY root, LPCSTR path)
{
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    Collect(key, "", values);
    ::RegCloseKey(key);
    return values;
}
