// A file or folder that the data could not use. The data gives it back to the window that asked,
// which tells the user; data/ shows no message box itself.
#pragma once

#include <vector>

#include "classlib/String.h"

struct FileError
{
    // The text that tells the user: its "%s" stands for the path, its "%d" for the number of a line.
    UINT textId = 0;
    CString path;
    int line = 0;
};

using FileErrors = std::vector<FileError>;

// Adds the error to the list of the caller, when it gave one.
void AddFileError(FileErrors* errors, UINT textId, LPCSTR path, int line = 0);

// The error's text in the current language, with the path and the number of the line put in.
CString FileErrorText(const FileError& error);
