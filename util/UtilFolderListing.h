// The names of files in one folder, read in one listing: whether a file is there is then known
// without asking the file system, which on some systems looks through the whole folder for every
// name that is missing.
#pragma once

#include <string>
#include <unordered_set>

#include <windows.h>

class CUtilFolderListing
{
  public:
    // Lists the folder's files whose names match the pattern ("*" and "?" as the system takes them),
    // not its sub-folders. FALSE, and an empty listing that answers nothing, when the folder cannot
    // be read.
    BOOL List(LPCSTR folder, LPCSTR pattern = "*");
    void Clear();
    BOOL IsListed() const { return m_listed; }
    // Whether the listing holds a file of the name, in any case of letters; a name outside the
    // pattern is not in it.
    BOOL Contains(LPCSTR name) const;

  private:
    static std::string Key(LPCSTR name);

    bool m_listed = false;
    std::unordered_set<std::string> m_names;
};
