/*
 * Checks an icon at three stages: the images its directory lists, the one the system picks for a
 * size, and the bitmap that results from loading it. The first two read the resource data
 * directly, while the last creates a real icon and measures it.
 */
#include "tests/support/TestIconImages.h"

#include "util/UtilIconResource.h"

std::vector<IconImage> IconImagesOf(UINT id)
{
    std::vector<IconImage> images;
    auto dir = static_cast<const UtilGroupIconDirectory*>(UtilResourceData(nullptr, id, RT_GROUP_ICON));
    // The directory stores a width in one byte, where 0 stands for 256.
    if (dir != nullptr)
        for (int i = 0; i < dir->count; ++i)
            images.push_back(
                {dir->entries[i].width == 0 ? 256 : dir->entries[i].width, dir->entries[i].bitCount});
    return images;
}

int PickedIconWidth(UINT id, int size)
{
    auto dir = static_cast<BYTE*>(const_cast<void*>(UtilResourceData(nullptr, id, RT_GROUP_ICON)));
    if (dir == nullptr)
        return 0;
    // The result is the resource id of the chosen image, which then serves to find its header.
    const int picked = ::LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
    // A 32-pixel image must state width 32 and height 64; any other proportion gives 0.
    auto header = static_cast<const BITMAPINFOHEADER*>(UtilResourceData(nullptr, picked, RT_ICON));
    // An image's height counts its mask too.
    return header != nullptr && header->biHeight == 2 * header->biWidth ? header->biWidth : 0;
}

SIZE LoadedIconSize(UINT id, int size)
{
    // Stays 0 by 0 when the icon cannot be loaded.
    SIZE result = {};
    HICON icon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                 IMAGE_ICON, size, size, LR_CREATEDIBSECTION));
    ICONINFO info = {};
    if (icon != nullptr && ::GetIconInfo(icon, &info))
    {
        // GetIconInfo hands out copies of the bitmaps, which must be deleted here apart from the
        // icon. A monochrome icon has no colour bitmap, so its mask is measured.
        BITMAP bitmap = {};
        ::GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        result = {bitmap.bmWidth, bitmap.bmHeight};
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
    if (icon != nullptr)
        ::DestroyIcon(icon);
    return result;
}
