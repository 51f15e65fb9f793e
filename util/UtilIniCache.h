// An INI file held in memory: read once, looked up and changed there, written back in one go.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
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
    // Reads the file again when its size or time of last change is not what it was when read,
    // unless changes are waiting to be written.
    void Refresh();

    // The value as GetPrivateProfileStringA gives it: quotes around it removed. FALSE when the
    // section or the key is missing.
    BOOL Read(LPCSTR section, LPCSTR key, CString& value);
    // Records the value unless the file already holds it. A value is one line: its line breaks are
    // kept as blanks. FALSE for an empty section or key, or when no file is open.
    BOOL Write(LPCSTR section, LPCSTR key, LPCSTR value);

    BOOL IsModified() const { return m_modified; }
    // Writes the whole file into a temporary file beside it, which then replaces it, so an
    // interrupted write leaves the old file whole. TRUE when nothing was to write or it was written;
    // after a failure the changes stay to be written next time.
    BOOL Flush();

  private:
    // A line of the file: its text lies in the bytes read, or in the texts written since.
    struct Line
    {
        size_t start = 0;
        size_t length = 0;
        int written = -1; // index into m_written when the line was written
        BYTE end = 0;     // the line end: none, "\n", "\r" or "\r\n"
    };
    struct Section
    {
        std::vector<Line> lines; // the header first, except for the lines before any section
        size_t insertAt = 0;     // after the last non-blank line
        // Keys are indexed when the section is first used: a large file mostly holds sections that
        // are never looked at.
        bool indexed = false;
        std::unordered_map<std::string, size_t> keys;
    };

    void Load();
    void Parse();
    std::string_view Text(const Line& line) const;
    Section* FindSection(std::string_view name, bool index);
    void IndexKeys(Section& section);

    CString m_path;
    WIN32_FILE_ATTRIBUTE_DATA m_stamp = {}; // of the file when read; all 0 when it was missing
    std::string m_bytes;
    std::vector<std::string> m_written;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, size_t> m_sectionIndex;
    BOOL m_modified = FALSE;
};
