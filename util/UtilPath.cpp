#include "util/UtilPath.h"

#include <algorithm>

namespace
{
// Longest path that is split; the rest is dropped.
const int kMaxSplitLength = MAX_PATH - 1;

struct ProgramPathOverride
{
    bool active = false;
    CString path;
};

ProgramPathOverride& Override()
{
    static ProgramPathOverride instance;
    return instance;
}

CString ProgramPath()
{
    if (Override().active)
        return Override().path;
    char buffer[MAX_PATH] = "";
    GetModuleFileNameA(NULL, buffer, MAX_PATH);
    return CString(buffer);
}

// CString searches whole characters, so a trail byte is never taken for a separator.
int LastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}
} // namespace

void UtilOverrideProgramPath(LPCSTR exePath)
{
    Override().active = exePath != NULL;
    Override().path = exePath;
}

CPathParts::CPathParts()
{
    Split(NULL);
}

void CPathParts::Split(LPCSTR path)
{
    CString source = path ? CString(path) : ProgramPath();
    if (source.GetLength() > kMaxSplitLength)
        source = source.Left(kMaxSplitLength);

    // A colon is never the trail byte of a double-byte character.
    int driveLength = source.GetLength() >= 2 && source[1] == ':' ? 2 : 0;
    drive = source.Left(driveLength);
    const CString rest = source.Mid(driveLength);

    const int nameStart = LastSeparator(rest) + 1;
    int dot = rest.ReverseFind('.');
    if (dot < nameStart)
        dot = rest.GetLength();
    dir = rest.Left(nameStart);
    name = rest.Mid(nameStart, dot - nameStart);
    ext = rest.Mid(dot);
}

void CPathParts::MakePath(CString& out) const
{
    out.Empty();
    if (!drive.IsEmpty())
    {
        out += drive[0];
        out += ':';
    }
    if (!dir.IsEmpty())
    {
        out += dir;
        if (LastSeparator(dir) != dir.GetLength() - 1)
            out += '\\';
    }
    out += name;
    if (!ext.IsEmpty())
    {
        if (ext[0] != '.')
            out += '.';
        out += ext;
    }
}
