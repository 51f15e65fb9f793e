// The icon directory as the program's resources hold it (an RT_GROUP_ICON entry lists the images,
// each an RT_ICON resource), and a resource's bytes.
#pragma once

#include <windows.h>

#pragma pack(push, 2)
struct UtilGroupIconEntry
{
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id; // of the RT_ICON resource
};
struct UtilGroupIconDirectory
{
    WORD reserved;
    WORD type;
    WORD count;
    UtilGroupIconEntry entries[1];
};
#pragma pack(pop)

// The resource's bytes in the module and their number; NULL (size 0) when there is none.
inline const void* UtilResourceData(HINSTANCE module, UINT id, LPCSTR type, DWORD* size = nullptr)
{
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : NULL;
    if (size)
        *size = loaded ? ::SizeofResource(module, found) : 0;
    return loaded ? ::LockResource(loaded) : nullptr;
}
