// A private-profile (INI) file parsed once into a table: answers as the system's reader gives them
// for that file, and writes the file as the system's writer would after the same changes.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <windows.h>

#include "classlib/String.h"

class CUtilIniTable
{
  public:
    // Replaces the table with the file's content. A file that cannot be read gives an empty table
    // and FALSE, with the system's error code. The file's last-write time as it was before it was
    // read, and the size read, go into `written` and `size`.
    BOOL Load(LPCSTR path, FILETIME* written = NULL, ULONGLONG* size = NULL);
    void Parse(const char* bytes, size_t size);
    void Clear();

    // The whole stored text (no length cut), or the default; quotes, blanks and the first of
    // duplicate sections and keys count as with the system's reader.
    CString GetString(LPCSTR section, LPCSTR key, LPCSTR defaultText) const;
    int GetInt(LPCSTR section, LPCSTR key, int defaultValue) const;
    // FALSE where GetInt would give the default.
    BOOL LookUpInt(LPCSTR section, LPCSTR key, int& value) const;

    // Sets the key's value, adding the key and the section when missing; false when the table
    // already held that value (the system's writer then leaves the file alone).
    bool SetString(LPCSTR section, LPCSTR key, LPCSTR value);

    // The bytes of the file as the system's writer writes this table.
    std::string Format() const;
    // Writes Format() into a new file beside path and then puts it in path's place, so that a
    // failure leaves the old file as it was. A read-only file is not replaced.
    BOOL Save(LPCSTR path) const;

    // About how much memory the table holds, in bytes.
    size_t MemorySize() const;

  private:
    enum class Encoding
    {
        Ansi,
        Utf8,
        Utf16Le,
        Utf16Be
    };

    // A run of m_text: a name or a value. Kept as one text per table rather than a text per name and
    // value, since the tables of many day files stay in memory at once.
    struct Span
    {
        uint32_t start = 0;
        uint32_t length = 0;
    };

    struct Key
    {
        Span name;
        Span value;
        // A line without "=" is a key without a value: it reads as missing.
        bool hasValue;
    };

    struct Section
    {
        Span name;
        std::vector<Key> keys;
    };

    const Key* FindKey(LPCSTR section, LPCSTR key) const;
    const wchar_t* At(const Span& span) const { return m_text.data() + span.start; }
    // The span of text appended to m_text.
    Span Append(const std::wstring& text);
    // The stored value as the reader copies it into a buffer of `chars` characters.
    static std::wstring CopyEntry(const wchar_t* value, size_t size, size_t chars);

    // The file's text as read, and the names and values set since.
    std::wstring m_text;
    // The first section holds the keys before any section line; it has no name.
    std::vector<Section> m_sections;
    Encoding m_encoding = Encoding::Ansi;
};
