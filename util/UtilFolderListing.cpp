/*
 * Reads a folder once into a set of upper-cased names, so that later lookups need no file access.
 * List drops the old listing first and counts as listed only when the search ran to its end;
 * Contains turns its name into the same kind of key. Changes in the folder go unseen until List
 * runs again.
 */
#include "util/UtilFolderListing.h"

BOOL CUtilFolderListing::List(LPCSTR folder, LPCSTR pattern)
{
    Clear();
    if (folder == NULL || folder[0] == '\0' || pattern == NULL || pattern[0] == '\0')
        return FALSE;
    std::string search(folder);
    if (search.back() != '\\' && search.back() != '/')
        search += '\\';
    search += pattern;
    WIN32_FIND_DATAA found;
    HANDLE handle = FindFirstFileA(search.c_str(), &found);
    // No match is an empty listing, not a failure.
    if (handle == INVALID_HANDLE_VALUE)
    {
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            return FALSE;
        m_listed = true;
        return TRUE;
    }
    do
    {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            m_names.insert(Key(found.cFileName));
    } while (FindNextFileA(handle, &found));
    // Read before FindClose, which may overwrite the error that ended the loop.
    const DWORD error = GetLastError();
    FindClose(handle);
    // A listing cut short would take files that are there for missing ones.
    if (error != ERROR_NO_MORE_FILES)
    {
        Clear();
        return FALSE;
    }
    m_listed = true;
    return TRUE;
}

void CUtilFolderListing::Clear()
{
    m_listed = false;
    m_names.clear();
}

BOOL CUtilFolderListing::Contains(LPCSTR name) const
{
    return name != NULL && m_names.count(Key(name)) != 0;
}

std::string CUtilFolderListing::Key(LPCSTR name)
{
    std::string key(name);
    if (!key.empty())
        CharUpperBuffA(&key[0], static_cast<DWORD>(key.size()));
    return key;
}
