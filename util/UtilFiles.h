// Tests, listings, writing and deletion of files and folders.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "classlib/Collections.h"
#include "classlib/String.h"

// Not empty, none of / \ : * ? " < > | and not ending in a dot or a space.
BOOL UtilIsValidFileName(LPCSTR name);
// A name the system keeps for a device, whatever folder and extension it comes with: CON, PRN, AUX,
// NUL, COM0 to COM9, LPT0 to LPT9, CONIN$ and CONOUT$, in any case.
BOOL UtilIsReservedName(LPCSTR name);
// A name that is a file or folder of its own in any folder: a valid file name without control
// characters, without a period or blank at its end, and no device name such as CON, NUL, COM1, LPT0 or
// CONIN$, with or without an extension.
BOOL UtilIsOwnFileName(LPCSTR name);
// TRUE when a directory search finds the path: a file or a folder, whatever its attributes.
BOOL UtilFileExists(LPCSTR path);
// TRUE when the path exists or is nothing but blanks and separators.
BOOL UtilFolderExists(LPCSTR path);
// Sub-folders in file-system order, without those whose names begin with a period.
BOOL UtilListFolders(LPCSTR folder, CStringArray& list, BOOL fullPaths);
// Files of the folder matching the mask, in file-system order.
BOOL UtilListFiles(LPCSTR folder, LPCSTR mask, CStringArray& list, BOOL fullPaths, BOOL stripExtension);
// Gives the file the text's bytes as they are, through UtilReplaceFileBytes: a write that fails
// half-way (a full disk) leaves the file the user chose as it was. FALSE on failure.
BOOL UtilWriteTextFile(LPCSTR path, LPCSTR text);
// Gives the file exactly these bytes through a temporary file in its folder that then replaces it,
// so that a failure at any point leaves the old file whole. FALSE on failure.
BOOL UtilReplaceFileBytes(LPCSTR path, const void* bytes, size_t size);
// Deletes the temporary files that UtilReplaceFileBytes left in the folder when it was cut short
// (the program killed, the computer switched off), once they are a minute old. The number deleted.
int UtilDeleteLeftTempFiles(LPCSTR folder);
// Whether a file time lies at least the seconds before now: a write still going on would have
// changed it since.
BOOL UtilIsUntouchedFor(const FILETIME& written, DWORD seconds);
// Deletes a file or a whole folder tree without any dialog. Refuses wildcards and drive roots.
BOOL UtilShellDelete(LPCSTR path, BOOL toRecycleBin);

// Test seam: the directory searches start with this function in place of the system's (which
// the function may call itself); NULL returns to the system.
typedef HANDLE(WINAPI* UtilFindFirstFileFunction)(LPCSTR pattern, LPWIN32_FIND_DATAA entry);
void UtilOverrideFindFirstFile(UtilFindFirstFileFunction function);
// Test seam: UtilShellDelete hands its operation to this function in place of the shell's; NULL
// returns to the shell.
typedef int(WINAPI* UtilShellFileOperationFunction)(LPSHFILEOPSTRUCTA operation);
void UtilOverrideShellFileOperation(UtilShellFileOperationFunction function);
