// Tests, listings, writing and deletion of files and folders.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/String.h"

// Not empty, none of / \ : * ? " < > | and not ending in a dot or a space.
BOOL UtilIsValidFileName(LPCSTR name);
// TRUE when a directory search finds the path: a file or a folder.
BOOL UtilFileExists(LPCSTR path);
// TRUE when the path exists or is nothing but blanks and separators.
BOOL UtilFolderExists(LPCSTR path);
// Sub-folders in file-system order, without those whose names begin with a period.
BOOL UtilListFolders(LPCSTR folder, CStringArray& list, BOOL fullPaths);
// Files of the folder matching the mask, in file-system order.
BOOL UtilListFiles(LPCSTR folder, LPCSTR mask, CStringArray& list, BOOL fullPaths, BOOL stripExtension);
// Creates or empties the file and writes the text's bytes as they are. FALSE when the file cannot
// be opened; a failure while writing throws the class library's file exception.
BOOL UtilWriteTextFile(LPCSTR path, LPCSTR text);
// Deletes a file or a whole folder tree without any dialog. Refuses wildcards and drive roots.
BOOL UtilShellDelete(LPCSTR path, BOOL toRecycleBin);
