#include "util/UtilIniCache.h"

namespace
{
// The private-profile reader also takes the end-of-file mark (Ctrl+Z) for a blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

// The section name of a header line "[name]", or FALSE for any other line.
bool SectionName(const std::string& trimmed, std::string& name)
{
    size_t close = trimmed.rfind(']');
    if (trimmed.empty() || trimmed[0] != '[' || close == std::string::npos || close == 0)
        return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

// The key of a key line: the text before the first equals sign, or the whole line without one.
std::string KeyOf(const std::string& text)
{
    return Trim(text.substr(0, text.find('=')));
}

std::string ValueOf(const std::string& text)
{
    size_t equals = text.find('=');
    return equals == std::string::npos ? std::string() : Trim(text.substr(equals + 1));
}

// A value is one line of the file.
std::string OneLine(LPCSTR value)
{
    std::string line;
    for (LPCSTR c = value ? value : ""; *c; ++c)
    {
        if (*c == '\r' && c[1] == '\n')
            continue;
        line += *c == '\r' || *c == '\n' ? ' ' : *c;
    }
    return line;
}

bool ReadWholeFile(LPCSTR path, std::string& bytes)
{
    bytes.clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
    if (ok)
    {
        bytes.resize(size_t(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() ||
             (ReadFile(file, &bytes[0], DWORD(bytes.size()), &read, NULL) && read == bytes.size());
    }
    CloseHandle(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool WriteWholeFile(LPCSTR path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = bytes.empty() ||
              (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, NULL) && written == bytes.size());
    ok = FlushFileBuffers(file) && ok;
    return CloseHandle(file) && ok;
}
} // namespace

void CUtilIniCache::Open(LPCSTR path)
{
    if (!path || (!m_path.IsEmpty() && m_path.CompareNoCase(path) == 0))
        return;
    Flush();
    m_path = path;
    m_modified = FALSE;
    std::string bytes;
    ReadWholeFile(path, bytes);
    Parse(bytes);
}

void CUtilIniCache::Parse(const std::string& bytes)
{
    m_sections.assign(1, Section()); // the lines before the first section belong to none
    m_sectionIndex.clear();
    size_t position = 0;
    while (position < bytes.size())
    {
        size_t lineEnd = bytes.find_first_of("\r\n", position);
        Line line;
        if (lineEnd == std::string::npos)
        {
            line.text = bytes.substr(position);
            position = bytes.size();
        }
        else
        {
            size_t endLength = bytes.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1;
            line.text = bytes.substr(position, lineEnd - position);
            line.end = bytes.substr(lineEnd, endLength);
            position = lineEnd + endLength;
        }

        std::string trimmed = Trim(line.text);
        std::string name;
        if (SectionName(trimmed, name))
        {
            m_sectionIndex.emplace(Lower(name), m_sections.size());
            m_sections.emplace_back();
            m_sections.back().lines.push_back(std::move(line));
            m_sections.back().insertAt = 1;
            continue;
        }
        Section& section = m_sections.back();
        section.lines.push_back(std::move(line));
        if (trimmed.empty())
            continue;
        std::string key = KeyOf(trimmed);
        if (!key.empty())
            section.keys.emplace(Lower(key), section.lines.size() - 1);
        section.insertAt = section.lines.size();
    }
}

CUtilIniCache::Section* CUtilIniCache::FindSection(const std::string& name)
{
    auto found = m_sectionIndex.find(Lower(name));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const CUtilIniCache::Section* CUtilIniCache::FindSection(const std::string& name) const
{
    auto found = m_sectionIndex.find(Lower(name));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

BOOL CUtilIniCache::Read(LPCSTR section, LPCSTR key, CString& value) const
{
    value.Empty();
    const Section* held = FindSection(Trim(section ? section : ""));
    if (!held)
        return FALSE;
    auto found = held->keys.find(Lower(Trim(key ? key : "")));
    if (found == held->keys.end())
        return FALSE;
    std::string text = ValueOf(held->lines[found->second].text);
    if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0])
        text = text.substr(1, text.size() - 2);
    value = text.c_str();
    return TRUE;
}

BOOL CUtilIniCache::Write(LPCSTR section, LPCSTR key, LPCSTR value)
{
    std::string sectionName = Trim(section ? section : "");
    std::string keyName = Trim(key ? key : "");
    if (m_path.IsEmpty() || sectionName.empty() || keyName.empty())
        return FALSE;
    std::string text = OneLine(value);

    Section* held = FindSection(sectionName);
    if (!held)
    {
        // Only the preamble can be empty, and then the whole file is.
        if (!m_sections.back().lines.empty() && m_sections.back().lines.back().end.empty())
            m_sections.back().lines.back().end = "\r\n";
        m_sectionIndex.emplace(Lower(sectionName), m_sections.size());
        held = &m_sections.emplace_back();
        held->lines.push_back({"[" + sectionName + "]", "\r\n"});
        held->insertAt = 1;
    }

    auto found = held->keys.find(Lower(keyName));
    if (found == held->keys.end())
    {
        Line& before = held->lines[held->insertAt - 1];
        if (before.end.empty())
            before.end = "\r\n";
        held->lines.insert(held->lines.begin() + held->insertAt, Line{keyName + "=" + text, "\r\n"});
        held->keys.emplace(Lower(keyName), held->insertAt++);
    }
    else
    {
        Line& line = held->lines[found->second];
        if (ValueOf(line.text) == Trim(text))
            return TRUE;
        line.text = KeyOf(line.text) + "=" + text;
    }
    m_modified = TRUE;
    return TRUE;
}

BOOL CUtilIniCache::Flush()
{
    if (!m_modified || m_path.IsEmpty())
        return TRUE;
    std::string bytes;
    for (const Section& section : m_sections)
    {
        for (const Line& line : section.lines)
        {
            bytes += line.text;
            bytes += line.end;
        }
    }
    CString temporary = m_path + ".tmp";
    if (!WriteWholeFile(temporary, bytes) ||
        !MoveFileExA(temporary, m_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileA(temporary);
        return FALSE;
    }
    m_modified = FALSE;
    return TRUE;
}
