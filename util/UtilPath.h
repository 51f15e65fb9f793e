// Paths beside the program's own file: a path cut into drive, folder, name and extension.
#pragma once

#include <windows.h>

#include "classlib/String.h"

class CPathParts
{
  public:
    // Splits the path of the running program.
    CPathParts();

    // NULL splits the program's path again.
    void Split(LPCSTR path);
    void MakePath(CString& out) const;

    void SetName(LPCSTR newName) { name = newName; }
    // With or without the dot: the joined path gets one dot either way.
    void SetExt(LPCSTR newExt) { ext = newExt; }
    void SetDir(LPCSTR newDir) { dir = newDir; }

    CString drive;
    CString dir;
    CString name;
    CString ext;
};

// Test seam: makes every CPathParts see exePath as the program's file; NULL restores the real one.
void UtilOverrideProgramPath(LPCSTR exePath);
