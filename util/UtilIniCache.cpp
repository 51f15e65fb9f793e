/*
 * Keeps one INI file as sections of lines, where a line points either into the bytes read from
 * disk or into a list of replacement texts. Open or Refresh calls Load, which stamps and reads the
 * file and has Parse split it. Read and Write reach a line through the section map and a key map
 * that is built on a section's first lookup. Write changes memory and sets the modified flag;
 * Flush joins the lines in order, replaces the file and takes a new stamp, so that Refresh does
 * not mistake the cache's own write for an outside change.
 */
#include "util/UtilIniCache.h"

#include "util/UtilFiles.h"

namespace
{
// Indexed by Line::end, so the order must match the numbers Parse assigns: 1 for "\n", 2 for "\r",
// and CrLf for both.
const char* const LineEnds[] = {"", "\n", "\r", "\r\n"};
const BYTE CrLf = 3;

// The private-profile reader also takes the end-of-file mark (Ctrl+Z) for a blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

// The result is a view into the caller's characters and lives no longer than they do.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Builds the lookup key for both maps. Only A to Z are folded; other bytes must match exactly.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// The section name of a header line "[name]"; false for any other line.
bool SectionName(std::string_view trimmed, std::string_view& name)
{
    // The last bracket closes the name, so "[a]b] x" names the section "a]b" and the text behind
    // it is ignored.
    const size_t close = trimmed.rfind(']');
    if (trimmed.empty() || trimmed[0] != '[' || close == std::string_view::npos || close == 0)
        return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

// The key of a key line: the text before the first equals sign, or the whole line without one.
std::string_view KeyOf(std::string_view text)
{
    return Trim(text.substr(0, text.find('=')));
}

std::string_view ValueOf(std::string_view text)
{
    // Later equals signs belong to the value: "a = b=c" gives "b=c".
    const size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::string_view() : Trim(text.substr(equals + 1));
}

// A value is one line of the file.
std::string OneLine(LPCSTR value)
{
    std::string line;
    for (LPCSTR c = value ? value : ""; *c; ++c)
    {
        // Dropping the "\r" of a pair makes the pair one blank: "a\r\nb" becomes "a b", not "a
        // b".
        if (*c == '\r' && c[1] == '\n')
            continue;
        line += *c == '\r' || *c == '\n' ? ' ' : *c;
    }
    return line;
}

// Files saved as Unicode are read as the system's reader reads them: in the ANSI code page.
void ToAnsi(std::string& bytes)
{
    std::wstring wide;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + 3, int(bytes.size() - 3), NULL, 0);
        wide.resize(size_t(length));
        MultiByteToWideChar(CP_UTF8, 0, bytes.data() + 3, int(bytes.size() - 3), &wide[0], length);
    }
    else if (bytes.compare(0, 2, "\xFF\xFE") == 0)
    {
        // The division drops an odd last byte, which is no whole character.
        wide.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
    }
    else
    {
        return;
    }
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), NULL, 0, NULL, NULL);
    bytes.resize(size_t(length));
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), &bytes[0], length, NULL, NULL);
}

bool ReadWholeFile(LPCSTR path, std::string& bytes)
{
    bytes.clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    // The limit keeps the size within the int lengths that ToAnsi passes on.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
    if (ok)
    {
        bytes.resize(size_t(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read; a read that comes up short counts as a failure.
        ok = bytes.empty() ||
             (ReadFile(file, &bytes[0], DWORD(bytes.size()), &read, NULL) && read == bytes.size());
    }
    CloseHandle(file);
    if (!ok)
        bytes.clear();
    ToAnsi(bytes);
    return ok;
}

} // namespace

void CUtilIniCache::Open(LPCSTR path)
{
    if (!path || (!m_path.IsEmpty() && m_path.CompareNoCase(path) == 0))
        return;
    // Has to run before m_path changes, because Flush writes to m_path.
    Flush();
    m_path = path;
    Load();
}

void CUtilIniCache::Refresh()
{
    // Stays zero when the file is gone, so a deleted file differs from its old stamp and is loaded
    // as empty, while one that was already missing is not loaded again.
    WIN32_FILE_ATTRIBUTE_DATA stamp = {};
    if (m_path.IsEmpty() || m_modified)
        return;
    GetFileAttributesExA(m_path, GetFileExInfoStandard, &stamp);
    if (CompareFileTime(&stamp.ftLastWriteTime, &m_stamp.ftLastWriteTime) != 0 ||
        stamp.nFileSizeLow != m_stamp.nFileSizeLow || stamp.nFileSizeHigh != m_stamp.nFileSizeHigh)
        Load();
}

void CUtilIniCache::Load()
{
    m_modified = FALSE;
    m_stamp = {};
    // The stamp is taken before the bytes are read, so a change made during the read shows up as a
    // difference at the next Refresh.
    GetFileAttributesExA(m_path, GetFileExInfoStandard, &m_stamp);
    ReadWholeFile(m_path, m_bytes);
    Parse();
}

// The view can dangle once m_written grows or the line is rewritten, so use it before either
// happens.
std::string_view CUtilIniCache::Text(const Line& line) const
{
    if (line.written >= 0)
        return m_written[size_t(line.written)];
    return std::string_view(m_bytes).substr(line.start, line.length);
}

void CUtilIniCache::Parse()
{
    m_written.clear();
    m_sections.assign(1, Section()); // the lines before the first section belong to none
    m_sectionIndex.clear();
    const std::string_view bytes(m_bytes);
    size_t position = 0;
    while (position < bytes.size())
    {
        Line line;
        line.start = position;
        size_t lineEnd = bytes.find_first_of("\r\n", position);
        if (lineEnd == std::string_view::npos)
            lineEnd = bytes.size();
        line.length = lineEnd - position;
        position = lineEnd;
        if (position < bytes.size())
        {
            line.end = bytes.compare(position, 2, "\r\n") == 0 ? CrLf : bytes[position] == '\n' ? 1 : 2;
            position += line.end == CrLf ? 2 : 1;
        }

        const std::string_view trimmed = Trim(bytes.substr(line.start, line.length));
        std::string_view name;
        if (SectionName(trimmed, name))
        {
            // emplace keeps the first section of a name. A later duplicate stays in m_sections and
            // is written back, but lookups do not reach it. Index 0 is the part before any header,
            // so the first header gets 1.
            m_sectionIndex.emplace(Lower(name), m_sections.size());
            m_sections.emplace_back();
            m_sections.back().lines.push_back(line);
            m_sections.back().insertAt = 1;
            continue;
        }
        Section& section = m_sections.back();
        section.lines.push_back(line);
        // Trailing blank lines stay behind the insertion point: with "[a]", "x=1" and an empty
        // line, insertAt is 2 and a new key goes above the empty line.
        if (!trimmed.empty())
            section.insertAt = section.lines.size();
    }
}

void CUtilIniCache::IndexKeys(Section& section)
{
    section.indexed = true;
    for (size_t i = 1; i < section.lines.size(); ++i)
    {
        const std::string_view key = KeyOf(Text(section.lines[i]));
        if (!key.empty())
            section.keys.emplace(Lower(key), i);
    }
}

CUtilIniCache::Section* CUtilIniCache::FindSection(std::string_view name, bool index)
{
    auto found = m_sectionIndex.find(Lower(name));
    if (found == m_sectionIndex.end())
        return nullptr;
    // The returned pointer holds until m_sections grows or is parsed again.
    Section& section = m_sections[found->second];
    if (index && !section.indexed)
        IndexKeys(section);
    return &section;
}

BOOL CUtilIniCache::Read(LPCSTR section, LPCSTR key, CString& value)
{
    value.Empty();
    const Section* held = FindSection(Trim(section ? section : ""), true);
    if (!held)
        return FALSE;
    auto found = held->keys.find(Lower(Trim(key ? key : "")));
    if (found == held->keys.end())
        return FALSE;
    std::string_view text = ValueOf(Text(held->lines[found->second]));
    // The length check keeps a lone quote from counting as both its own start and end.
    if (text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0])
        text = text.substr(1, text.size() - 2);
    value = std::string(text).c_str();
    return TRUE;
}

BOOL CUtilIniCache::Write(LPCSTR section, LPCSTR key, LPCSTR value)
{
    const std::string_view sectionName = Trim(section ? section : "");
    const std::string_view keyName = Trim(key ? key : "");
    if (m_path.IsEmpty() || sectionName.empty() || keyName.empty())
        return FALSE;
    const std::string text = OneLine(value);

    Section* held = FindSection(sectionName, true);
    if (!held)
    {
        // Only the part before any section can be empty, and then the whole file is.
        if (!m_sections.back().lines.empty() && m_sections.back().lines.back().end == 0)
            m_sections.back().lines.back().end = CrLf;
        m_sectionIndex.emplace(Lower(sectionName), m_sections.size());
        held = &m_sections.emplace_back();
        // There are no lines to index yet; the insertion below enters the key in the map itself.
        held->indexed = true;
        held->insertAt = 1;
        Line header;
        header.written = int(m_written.size());
        header.end = CrLf;
        m_written.push_back("[" + std::string(sectionName) + "]");
        held->lines.push_back(header);
    }

    Line line;
    line.end = CrLf;
    auto found = held->keys.find(Lower(keyName));
    if (found == held->keys.end())
    {
        // insertAt is at least 1 in a named section, so this line exists. If it is the file's last
        // and has no line end, it needs one, or "x=1" and "y=2" would join into "x=1y=2".
        Line& before = held->lines[held->insertAt - 1];
        if (before.end == 0)
            before.end = CrLf;
        line.written = int(m_written.size());
        m_written.push_back(std::string(keyName) + "=" + text);
        held->lines.insert(held->lines.begin() + std::ptrdiff_t(held->insertAt), line);
        // Indexed keys all lie before insertAt and only blank lines lie after it, so the insertion
        // shifts no index in the map.
        held->keys.emplace(Lower(keyName), held->insertAt++);
    }
    else
    {
        Line& old = held->lines[found->second];
        const std::string_view oldText = Text(old);
        // An equal value leaves the modified flag alone, which spares a rewrite of the file.
        // Quotes count here, unlike in Read.
        if (ValueOf(oldText) == Trim(text))
            return TRUE;
        // Keeps the key's spelling but not the blanks around the sign: "Name = 1" becomes
        // "Name=2". The text is copied before m_written changes, since oldText may point into it.
        std::string changed = std::string(KeyOf(oldText)) + "=" + text;
        // A line written before reuses its slot, so repeated writes of one key do not lengthen
        // m_written.
        if (old.written >= 0)
        {
            m_written[size_t(old.written)] = std::move(changed);
        }
        else
        {
            old.written = int(m_written.size());
            m_written.push_back(std::move(changed));
        }
    }
    m_modified = TRUE;
    return TRUE;
}

BOOL CUtilIniCache::Flush()
{
    if (!m_modified || m_path.IsEmpty())
        return TRUE;
    std::string bytes;
    bytes.reserve(m_bytes.size() + 1024);
    for (const Section& section : m_sections)
    {
        for (const Line& line : section.lines)
        {
            bytes += Text(line);
            bytes += LineEnds[line.end];
        }
    }
    // On failure the flag stays set and the lines are untouched, so a later Flush can try again.
    if (!UtilReplaceFileBytes(m_path, bytes.data(), bytes.size()))
        return FALSE;
    m_modified = FALSE;
    GetFileAttributesExA(m_path, GetFileExInfoStandard, &m_stamp);
    return TRUE;
}
