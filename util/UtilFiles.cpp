/*
 * Tests names and paths, lists folders, replaces file contents and deletes through the ANSI
 * Windows calls. Existence tests, listings and the cleanup of temporary files walk a
 * DirectorySearch, which starts with a replaceable function pointer; shell deletion goes through a
 * second one. Both pointers are shared by the whole program, so an override holds for later calls
 * until it is set back. Writing fills a temporary file and then renames it over the target, and
 * the cleanup finds leftovers of that by name and age.
 */
#include "util/UtilFiles.h"

#include <cctype>
#include <cstring>
#include <shellapi.h>
#include <shlwapi.h>

#include "classlib/File.h"

namespace
{
UtilFindFirstFileFunction g_findFirstFile = FindFirstFileA;
UtilShellFileOperationFunction g_shellFileOperation = SHFileOperationA;

// The temporary files of UtilReplaceFileBytes: this prefix, one to four hex digits, ".tmp".
const char kTempPrefix[] = "lun";
// A temporary file untouched this long, in seconds, is no write in progress.
const DWORD kTempFileAge = 60;

// The wildcard search in UtilDeleteLeftTempFiles lets in other names as well, so the name is
// checked in full. Its length runs from 3 + 1 + 4 = 8, as in "lunA.tmp", to 3 + 4 + 4 = 11, as in
// "lun1A2B.tmp".
bool IsReplaceTempName(LPCSTR name)
{
    const size_t prefix = sizeof kTempPrefix - 1;
    const size_t length = std::strlen(name);
    if (length < prefix + 1 + 4 || length > prefix + 4 + 4 || _strnicmp(name, kTempPrefix, prefix) != 0 ||
        lstrcmpiA(name + length - 4, ".tmp") != 0)
        return false;
    for (size_t i = prefix; i < length - 4; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

class DirectorySearch
{
  public:
    explicit DirectorySearch(LPCSTR pattern) : m_handle(g_findFirstFile(pattern, &m_entry)) {}
    ~DirectorySearch()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    DirectorySearch(const DirectorySearch&) = delete;
    DirectorySearch& operator=(const DirectorySearch&) = delete;

    bool Found() const { return m_found; }
    const WIN32_FIND_DATAA& Entry() const { return m_entry; }
    void Next() { m_found = FindNextFileA(m_handle, &m_entry) != FALSE; }

  private:
    // Members initialise in the order of their declaration: the search writes into m_entry while
    // m_handle is set, and m_found then reads m_handle. Another order would wipe the first entry
    // or test an unset handle.
    WIN32_FIND_DATAA m_entry = {};
    HANDLE m_handle;
    bool m_found = m_handle != INVALID_HANDLE_VALUE;
};

bool IsFolder(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder with the given characters trimmed from its end and one backslash appended.
CString FolderWithSeparator(LPCSTR folder, LPCSTR trimmedAtEnd)
{
    CString result(folder);
    result.TrimRight(trimmedAtEnd);
    result += '\\';
    return result;
}

// A drive or share root, also when written as "C:", "\" or "C:\Calendars\..".
bool IsRootPath(LPCSTR path)
{
    // The system would resolve "C:" to the current folder of that drive, which need not be a root,
    // so it is caught first.
    if (std::strlen(path) == 2 && path[1] == ':')
        return true;
    char full[MAX_PATH] = "";
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, NULL);
    if (length == 0 || length >= MAX_PATH)
        return true; // unresolved: refuse rather than guess
    if (PathIsRootA(full))
        return true;
    // A share written with its closing separator: "\\server\share\".
    CString trimmed(full);
    trimmed.TrimRight("\\/");
    return PathIsUNCServerShareA(trimmed) != FALSE;
}

// COM and LPT take a digit, a superscript one, two or three included.
bool IsPortNumber(LPCSTR text)
{
    wchar_t wide[4] = {};
    // The count includes the closing zero, so 2 means just one character: "1" passes, while the
    // "10" of "COM10" gives 3 and fails.
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4) != 2)
        return false;
    return (wide[0] >= L'0' && wide[0] <= L'9') || wide[0] == 0x00B9 || wide[0] == 0x00B2 ||
           wide[0] == 0x00B3;
}
} // namespace

BOOL UtilIsReservedName(LPCSTR name)
{
    CString base(name);
    // The first dot counts, not the last: "nul.tar.gz" is cut to "nul", and "con .txt" to "con"
    // once its blank is trimmed.
    const int dot = base.Find('.');
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight(' ');
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base.CompareNoCase(device) == 0)
            return TRUE;
    const CString port = base.Left(3);
    return (port.CompareNoCase("COM") == 0 || port.CompareNoCase("LPT") == 0) && IsPortNumber(base.Mid(3));
}

void UtilOverrideFindFirstFile(UtilFindFirstFileFunction function)
{
    g_findFirstFile = function ? function : FindFirstFileA;
}

void UtilOverrideShellFileOperation(UtilShellFileOperationFunction function)
{
    g_shellFileOperation = function ? function : SHFileOperationA;
}

BOOL UtilIsValidFileName(LPCSTR name)
{
    if (name == NULL || *name == '\0')
        return FALSE;
    if (CString(name).FindOneOf("/\\:*?\"<>|") >= 0)
        return FALSE;
    // The system drops trailing dots and spaces, so "Anna." would name the folder "Anna" and ".."
    // the parent folder.
    const char last = name[std::strlen(name) - 1];
    return last != '.' && last != ' ';
}

BOOL UtilIsOwnFileName(LPCSTR name)
{
    if (!UtilIsValidFileName(name))
        return FALSE;
    // The cast keeps letters above 0x7F, which are negative where char is signed, from passing as
    // control characters.
    for (const char* c = name; *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) < 0x20)
            return FALSE;
    return !UtilIsReservedName(name);
}

BOOL UtilFileExists(LPCSTR path)
{
    if (path == NULL || *path == '\0')
        return FALSE;
    return DirectorySearch(path).Found();
}

BOOL UtilFolderExists(LPCSTR path)
{
    CString trimmed(path ? path : "");
    trimmed.TrimLeft();
    // A directory search fails on a path with a closing separator, so "C:\Data\" is looked up as
    // "C:\Data".
    trimmed.TrimRight(" \\/");
    if (trimmed.IsEmpty())
        return TRUE;
    return DirectorySearch(trimmed).Found();
}

BOOL UtilListFolders(LPCSTR folder, CStringArray& list, BOOL fullPaths)
{
    list.RemoveAll();
    if (folder == NULL || *folder == '\0' || !UtilFolderExists(folder))
        return FALSE;
    const CString base = FolderWithSeparator(folder, "\\/");
    for (DirectorySearch search(base + "*.*"); search.Found(); search.Next())
    {
        const WIN32_FIND_DATAA& entry = search.Entry();
        if (entry.cFileName[0] == '\0' || entry.cFileName[0] == '.' || !IsFolder(entry))
            continue;
        list.Add(fullPaths ? base + entry.cFileName : CString(entry.cFileName));
    }
    return TRUE;
}

BOOL UtilListFiles(LPCSTR folder, LPCSTR mask, CStringArray& list, BOOL fullPaths, BOOL stripExtension)
{
    list.RemoveAll();
    if (folder == NULL || *folder == '\0' || !UtilFolderExists(folder))
        return FALSE;
    const CString base = FolderWithSeparator(folder, "\\/ \t");
    // Without a mask the pattern ends in a backslash and finds nothing, so the list stays empty
    // but the result is TRUE.
    for (DirectorySearch search(base + (mask ? mask : "")); search.Found(); search.Next())
    {
        const WIN32_FIND_DATAA& entry = search.Entry();
        if (IsFolder(entry))
            continue;
        CString name(entry.cFileName);
        if (stripExtension)
        {
            const int dot = name.ReverseFind('.');
            if (dot >= 0)
                name = name.Left(dot);
        }
        if (name.IsEmpty())
            continue;
        list.Add(fullPaths ? base + name : name);
    }
    return TRUE;
}

BOOL UtilWriteTextFile(LPCSTR path, LPCSTR text)
{
    const char* bytes = text ? text : "";
    return UtilReplaceFileBytes(path, bytes, std::strlen(bytes));
}

BOOL UtilReplaceFileBytes(LPCSTR path, const void* bytes, size_t size)
{
    if (path == NULL || *path == '\0' || size > 0xFFFFFFFFu)
        return FALSE;
    CString folder(path);
    const int separator = folder.ReverseFind('\\');
    // The separator stays on, since "C:" without it would mean the drive's current folder; a bare
    // file name uses the current folder.
    folder = separator < 0 ? CString(".") : folder.Left(separator + 1);
    char temp[MAX_PATH] = "";
    // With 0 as its number the call creates the file itself, so each failure after this must
    // delete it.
    if (GetTempFileNameA(folder, kTempPrefix, 0, temp) == 0)
        return FALSE;
    BOOL written = FALSE;
    CFile file;
    if (file.Open(temp, CFile::modeCreate | CFile::modeWrite))
    {
        try
        {
            file.Write(bytes, static_cast<UINT>(size));
            file.Flush();
            file.Close();
            // Set only after Close, because a full disk may show itself just when the data is
            // flushed or the file closed.
            written = TRUE;
        }
        catch (CFileException* error)
        {
            error->Delete();
            file.Abort();
        }
    }
    // The target is touched only here, once the new content is complete and closed, so a failure
    // before this leaves it as it was.
    if (written && MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    DeleteFileA(temp);
    return FALSE;
}

int UtilDeleteLeftTempFiles(LPCSTR folder)
{
    if (folder == NULL || *folder == '\0')
        return 0;
    const CString base = FolderWithSeparator(folder, "\\/");
    int deleted = 0;
    for (DirectorySearch search(base + kTempPrefix + "*.tmp"); search.Found(); search.Next())
    {
        const WIN32_FIND_DATAA& entry = search.Entry();
        // The age test spares a file that another running copy of the program may still be
        // writing.
        if (IsFolder(entry) || !IsReplaceTempName(entry.cFileName) ||
            !UtilIsUntouchedFor(entry.ftLastWriteTime, kTempFileAge))
            continue;
        if (DeleteFileA(base + entry.cFileName))
            ++deleted;
    }
    return deleted;
}

BOOL UtilShellDelete(LPCSTR path, BOOL toRecycleBin)
{
    if (path == NULL || *path == '\0')
        return FALSE;
    const size_t length = std::strlen(path);
    if (length > MAX_PATH || std::strpbrk(path, "*?") != NULL || IsRootPath(path))
        return FALSE;

    // The shell takes a list of paths ended by an empty one.
    char from[MAX_PATH + 2] = {};
    // Even a path of MAX_PATH characters, 260, leaves the last two zeroes of the buffer in place:
    // one ends the path, the other the list.
    std::memcpy(from, path, length);

    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = NULL;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    if (toRecycleBin)
        operation.fFlags |= FOF_ALLOWUNDO;
    // The shell can return 0 for an operation that was broken off part way, so the flag is checked
    // as well.
    return g_shellFileOperation(&operation) == 0 && !operation.fAnyOperationsAborted;
}

BOOL UtilIsUntouchedFor(const FILETIME& written, DWORD seconds)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // File times count steps of 100 nanoseconds, 10,000,000 to the second, so 60 seconds add
    // 600,000,000. A time in the future gives FALSE.
    const ULONGLONG at = static_cast<ULONGLONG>(written.dwHighDateTime) << 32 | written.dwLowDateTime;
    return at + seconds * 10000000ULL <=
           (static_cast<ULONGLONG>(now.dwHighDateTime) << 32 | now.dwLowDateTime);
}
