/*
 * Turns a file path into the index of its icon in the caller's image list, asking the lookup once
 * for each extension. The cache keeps the indexes but not the list they came from, so one object
 * must stay with one list.
 */
#include "util/UtilFileIcons.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

CUtilFileIcons::CUtilFileIcons() : m_lookup(ShellSmallIcon) {}

CUtilFileIcons::CUtilFileIcons(Lookup lookup) : m_lookup(std::move(lookup)) {}

int CUtilFileIcons::ImageFor(CImageList& images, LPCSTR path)
{
    const CString kind = KindOf(path);
    const auto known = m_imageByKind.find(kind);
    if (known != m_imageByKind.end())
        return known->second;
    int image = -1;
    if (HICON icon = m_lookup(path))
    {
        image = images.Add(icon);
        ::DestroyIcon(icon);
    }
    // A failure is stored too, as -1, so the lookup is not asked again for that kind.
    m_imageByKind[kind] = image;
    return image;
}

CString CUtilFileIcons::KindOf(LPCSTR path)
{
    const CString text = path != nullptr ? path : "";
    // A dot before the last separator belongs to a folder: in "C:\a.b\read" the dot is at 4 and
    // the name starts at 7, so the kind is empty.
    const int name = std::max(text.ReverseFind('\\'), text.ReverseFind('/')) + 1;
    const int dot = text.ReverseFind('.');
    if (dot < name)
        return CString();
    CString kind = text.Mid(dot + 1);
    return kind.MakeLower();
}

HICON CUtilFileIcons::ShellSmallIcon(LPCSTR path)
{
    SHFILEINFOA info{};
    if (::SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                         SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) == 0)
        return nullptr;
    return info.hIcon;
}
