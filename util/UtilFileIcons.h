// The small shell icons of files in an image list, one image per kind of file: the shell is asked
// by name only (the file need not exist), so every file of one extension gets the same icon.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "classlib/ImageList.h"
#include "classlib/String.h"

class CUtilFileIcons
{
  public:
    // Gives the icon of a file's kind, which the caller destroys, or NULL when there is none.
    typedef std::function<HICON(LPCSTR path)> Lookup;

    CUtilFileIcons();
    explicit CUtilFileIcons(Lookup lookup);

    // The image of the file's kind in the list, added when the kind first comes; -1 when the shell
    // has no icon for it (or the list cannot take it).
    int ImageFor(CImageList& images, LPCSTR path);

    // The kind of a file: its extension in lower case, without the dot; empty when it has none.
    static CString KindOf(LPCSTR path);
    // The shell's small icon for a file of the name, as an ordinary file that need not exist.
    static HICON ShellSmallIcon(LPCSTR path);

  private:
    Lookup m_lookup;
    std::map<CString, int> m_imageByKind;
};
