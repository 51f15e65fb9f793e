// An INI file held in memory: read once, looked up and changed there, written back in one go.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "classlib/String.h"

// Lines are read as the system's private-profile reader reads them (sections and keys without
// regard to case, blanks around keys and values ignored, the first of equal keys counts), and every
// line the file holds is written back as it was, except the values that changed. A new key goes
// after the last line of its section, a new section at the end of the file.
class CUtilIniCache
{
  public:
    CUtilIniCache() = default;
    ~CUtilIniCache() = default;
    CUtilIniCache(const CUtilIniCache&) = delete;
    CUtilIniCache& operator=(const CUtilIniCache&) = delete;

    // Makes the file at path the one held, reading it once; a missing file is an empty one. The
    // changes of the file held before are written first. The same path again does nothing.
    void Open(LPCSTR path);
    const CString& GetPath() const { return m_path; }

    // The value as GetPrivateProfileStringA gives it: quotes around it removed. FALSE when the
    // section or the key is missing.
    BOOL Read(LPCSTR section, LPCSTR key, CString& value) const;
    // Records the value unless the file already holds it. A value is one line: its line breaks are
    // kept as blanks. FALSE for an empty section or key, or when no file is open.
    BOOL Write(LPCSTR section, LPCSTR key, LPCSTR value);

    BOOL IsModified() const { return m_modified; }
    // Writes the whole file into a temporary file beside it, which then replaces it, so an
    // interrupted write leaves the old file whole. TRUE when nothing was to write or it was written;
    // after a failure the changes stay to be written next time.
    BOOL Flush();

  private:
    struct Line
    {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n", "\r" or empty for a last line without one
    };
    struct Section
    {
        std::vector<Line> lines; // the header first, except for the lines before any section
        std::unordered_map<std::string, size_t> keys;
        size_t insertAt = 0; // after the last non-blank line
    };

    void Parse(const std::string& bytes);
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    CString m_path;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, size_t> m_sectionIndex;
    BOOL m_modified = FALSE;
};
