/*
 * Turns the bytes of an INI file into one wide text, with sections and keys that refer to it by
 * offset and length, and turns that table back into bytes. Load reads the file and hands it to
 * Parse, which also notes the encoding that Format later writes. Lookups go through FindKey, a
 * search in file order, and CopyEntry, which strips quotes and applies the reader's length limit.
 * SetString overwrites or appends text and moves offsets, not pointers, so growth of the text
 * leaves the other entries valid. Nothing reaches the disk until Save, and SetString's result
 * tells the caller whether there is a change to save.
 */
#include "util/UtilIniTable.h"

#include "util/UtilFiles.h"

#include <stdint.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>

namespace
{
// The reader copies integers through a buffer of this many characters.
const size_t kIntChars = 30;

// Blanks as the system's reader trims them; ^Z ends old DOS files.
bool IsBlank(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x1a;
}

std::wstring Decode(const char* bytes, size_t size, UINT codePage)
{
    const int length = static_cast<int>(size);
    // The first call measures and the second fills; zero bytes give an empty string.
    std::wstring wide(MultiByteToWideChar(codePage, 0, bytes, length, NULL, 0), L'\0');
    MultiByteToWideChar(codePage, 0, bytes, length, &wide[0], static_cast<int>(wide.size()));
    return wide;
}

// The system converts names and values with the ANSI code page, which keeps ASCII as it is.
std::wstring Widen(LPCSTR text)
{
    if (text == NULL)
        return std::wstring();
    std::wstring wide;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // The whole text is decoded again from its start, because in a multi-byte code page one
        // character can span several bytes.
        if (static_cast<unsigned char>(*c) >= 0x80)
            return Decode(text, strlen(text), CP_ACP);
        wide += static_cast<wchar_t>(*c);
    }
    return wide;
}

std::string Narrow(const std::wstring& text, UINT codePage = CP_ACP)
{
    const int length = static_cast<int>(text.size());
    // The two trailing NULLs are required for CP_UTF8; with the ANSI code page, characters it
    // lacks become its default character.
    std::string bytes(WideCharToMultiByte(codePage, 0, text.data(), length, NULL, 0, NULL, NULL), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, &bytes[0], static_cast<int>(bytes.size()), NULL,
                        NULL);
    return bytes;
}

CString ToCString(const std::wstring& text)
{
    const std::string bytes = Narrow(text);
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

std::wstring LeftTrimmed(const std::wstring& text)
{
    // For a text of blanks alone the offset equals the size, which substr accepts and answers with
    // an empty string.
    return text.substr(std::find_if(text.begin(), text.end(), [](wchar_t c) { return !IsBlank(c); }) -
                       text.begin());
}

std::wstring Trimmed(const std::wstring& text)
{
    std::wstring trimmed = LeftTrimmed(text);
    while (!trimmed.empty() && IsBlank(trimmed.back()))
        trimmed.pop_back();
    return trimmed;
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Sections and keys are found without regard to case, character by character. The stored name
// may end in blanks (a name the writer added), which a fresh read of the file would drop.
bool SameName(const wchar_t* stored, size_t size, const std::wstring& trimmed)
{
    // Only the stored name is trimmed here; the caller must pass the other one already trimmed.
    while (size > 0 && IsBlank(stored[size - 1]))
        --size;
    if (size != trimmed.size())
        return false;
    for (size_t i = 0; i < size; ++i)
    {
        const wchar_t a = stored[i];
        const wchar_t b = trimmed[i];
        if (a == b)
            continue;
        // The first differing pair with a non-ASCII character hands the whole name to the system's
        // comparison, whose answer is final.
        if (a >= 0x80 || b >= 0x80)
            return CompareStringOrdinal(stored, static_cast<int>(size), trimmed.data(),
                                        static_cast<int>(size), TRUE) == CSTR_EQUAL;
        if (AsciiLower(a) != AsciiLower(b))
            return false;
    }
    return true;
}

// A number as the system reads it: blanks, a sign, "0x", "0o" or "0b" for another base, then the
// digits up to the first character that is none; it wraps around at 32 bits.
int ParseInt(const std::wstring& text)
{
    size_t i = 0;
    // Skips everything up to the space character, a wider set than IsBlank.
    while (i < text.size() && text[i] <= L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == L'0')
    {
        const wchar_t mark = text[i + 1];
        // The mark must be lower case: "0x1F" is 31, but "0X1F" stops at the X and gives 0. A
        // leading zero alone changes nothing, so "010" is 10.
        base = mark == L'x' ? 16 : mark == L'o' ? 8 : mark == L'b' ? 2 : 10;
        if (base != 10)
            i += 2;
    }
    uint32_t total = 0;
    for (; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        // 36 is no digit in any of the bases, so other characters end the loop below: "12;3" gives
        // 12.
        uint32_t digit = 36;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'a' && c <= L'z')
            digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'Z')
            digit = c - L'A' + 10;
        if (digit >= base)
            break;
        total = total * base + digit;
    }
    // Negating as unsigned avoids signed overflow. "4294967295" wraps to -1, and "-0x10" gives
    // -16.
    return static_cast<int>(negative ? 0u - total : total);
}
} // namespace

BOOL CUtilIniTable::Load(LPCSTR path, FILETIME* written, ULONGLONG* size)
{
    Clear();
    // Sharing for write and delete lets other programs change or replace the file while it is open
    // here.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    FILETIME time;
    // Taken from the open handle before the first read, so a write during the read gives the file
    // a later time than the one reported.
    BOOL read = GetFileTime(file, NULL, NULL, &time);
    std::string bytes;
    char chunk[8192];
    DWORD done = 0;
    // A successful read of zero bytes is the end of the file; a failed read clears the flag and
    // ends the loop too.
    while (read && (read = ReadFile(file, chunk, sizeof chunk, &done, NULL)) && done > 0)
        bytes.append(chunk, done);
    // CloseHandle may overwrite the error code, so it is saved and set again for the caller.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    if (!read)
        return FALSE;
    Parse(bytes.data(), bytes.size());
    if (written != NULL)
        *written = time;
    if (size != NULL)
        *size = bytes.size();
    return TRUE;
}

void CUtilIniTable::Clear()
{
    // Swapping with an empty string releases the memory, which clear() need not do.
    std::wstring().swap(m_text);
    // The nameless first section has to exist before parsing, because Parse adds keys to the last
    // section.
    m_sections.assign(1, Section());
    m_encoding = Encoding::Ansi;
}

void CUtilIniTable::Parse(const char* bytes, size_t size)
{
    Clear();
    std::wstring& text = m_text;
    const unsigned char* marks = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 3 && marks[0] == 0xef && marks[1] == 0xbb && marks[2] == 0xbf)
    {
        m_encoding = Encoding::Utf8;
        text = Decode(bytes + 3, size - 3, CP_UTF8);
    }
    else if (size >= 2 && ((marks[0] == 0xff && marks[1] == 0xfe) || (marks[0] == 0xfe && marks[1] == 0xff)))
    {
        m_encoding = marks[0] == 0xff ? Encoding::Utf16Le : Encoding::Utf16Be;
        // The bytes are joined by hand for either order; an odd last byte is left out.
        for (size_t i = 2; i + 1 < size; i += 2)
            text += m_encoding == Encoding::Utf16Le ? static_cast<wchar_t>(marks[i] | marks[i + 1] << 8)
                                                    : static_cast<wchar_t>(marks[i] << 8 | marks[i + 1]);
    }
    else
        text = Decode(bytes, size, CP_ACP);

    text.shrink_to_fit();
    // Must follow shrink_to_fit, which may move the text. From here on Parse leaves m_text
    // unchanged, so the pointers hold.
    const wchar_t* const base = text.data();
    // Names and values are C strings to the system: a zero character ends them.
    auto piece = [base](const wchar_t* begin, const wchar_t* end)
    {
        return Span{static_cast<uint32_t>(begin - base),
                    static_cast<uint32_t>(std::find(begin, end, L'\0') - begin)};
    };
    const wchar_t* next = text.data();
    const wchar_t* const end = next + text.size();
    while (next < end)
    {
        const wchar_t* start = next;
        const wchar_t* stop = std::find_if(start, end, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        // Steps over one character, so "\r\n" yields an extra empty line, which is dropped below
        // like other blank lines. Blank lines therefore do not come back in Format.
        next = stop < end ? stop + 1 : end;
        while (start < stop && IsBlank(*start))
            ++start;
        while (stop > start && IsBlank(stop[-1]))
            --stop;
        if (start == stop)
            continue;
        if (*start == L'[')
        {
            // Searches backwards for the last bracket: "[a]b]c" names "a]b". Without one, close
            // ends at start and the line is treated as a key line.
            const wchar_t* close = stop;
            while (close > start && close[-1] != L']')
                --close;
            if (close > start)
            {
                Span name = piece(start + 1, close - 1);
                while (name.length > 0 && IsBlank(base[name.start]))
                {
                    ++name.start;
                    --name.length;
                }
                // Trims again at the end, since the cut at a zero character may have exposed
                // blanks.
                while (name.length > 0 && IsBlank(base[name.start + name.length - 1]))
                    --name.length;
                m_sections.push_back(Section{name, {}});
                continue;
            }
        }
        // Comment lines get no special case: "; note" becomes a key without a value and "; a=b" a
        // key "; a", which is how Format can write them back.
        const wchar_t* equals = wmemchr(start, L'=', stop - start);
        const wchar_t* nameEnd = equals != NULL ? equals : stop;
        while (nameEnd > start && IsBlank(nameEnd[-1]))
            --nameEnd;
        std::vector<Key>& keys = m_sections.back().keys;
        // Of nameless keys in a row, the system keeps the first.
        if (nameEnd == start && !keys.empty() && keys.back().name.length == 0)
            continue;
        if (equals == NULL)
        {
            keys.push_back(Key{piece(start, stop), Span(), false});
            continue;
        }
        const wchar_t* value = equals + 1;
        while (value < stop && IsBlank(*value))
            ++value;
        // "a=" is stored as an empty value with hasValue set, unlike a bare "a".
        keys.push_back(Key{piece(start, nameEnd), piece(value, stop), true});
    }
    m_sections.shrink_to_fit();
    for (Section& section : m_sections)
        section.keys.shrink_to_fit();
}

CUtilIniTable::Span CUtilIniTable::Append(const std::wstring& text)
{
    // The offset is the text's size before the append. Pointers obtained from At() may be invalid
    // afterwards; spans stay good.
    const Span span = {static_cast<uint32_t>(m_text.size()), static_cast<uint32_t>(text.size())};
    m_text += text;
    return span;
}

// The pointer returned holds until the table is next changed. An empty section name matches the
// nameless first section.
const CUtilIniTable::Key* CUtilIniTable::FindKey(LPCSTR section, LPCSTR key) const
{
    if (section == NULL || key == NULL)
        return NULL;
    const std::wstring sectionName = Trimmed(Widen(section));
    const std::wstring keyName = Trimmed(Widen(key));
    // Only the first section of a name counts, and in it the first key of a name.
    for (const Section& candidate : m_sections)
    {
        if (!SameName(At(candidate.name), candidate.name.length, sectionName))
            continue;
        for (const Key& found : candidate.keys)
            if (SameName(At(found.name), found.name.length, keyName))
                return &found;
        return NULL;
    }
    return NULL;
}

std::wstring CUtilIniTable::CopyEntry(const wchar_t* value, size_t size, size_t chars)
{
    // Quotes of the same kind at both ends are taken off when the whole text fits.
    const bool quoted = size > 1 && (value[0] == L'"' || value[0] == L'\'') && value[size - 1] == value[0];
    const wchar_t* rest = quoted ? value + 1 : value;
    const size_t restSize = quoted ? size - 1 : size;
    // chars counts the terminating zero and must be at least 1, or chars - 1 would wrap around.
    size_t copied = std::min(restSize, chars - 1);
    // Drops the closing quote. For "abc" in quotes, restSize is 4: with chars 4 or more, 3
    // characters are copied; with chars 3, the limit already stops at "ab".
    if (quoted && chars >= restSize)
        copied = std::min(copied, restSize - 1);
    return std::wstring(rest, copied);
}

CString CUtilIniTable::GetString(LPCSTR section, LPCSTR key, LPCSTR defaultText) const
{
    const Key* found = FindKey(section, key);
    if (found != NULL && found->hasValue)
        return ToCString(CopyEntry(At(found->value), found->value.length, SIZE_MAX));
    // The system drops blanks at the end of the default.
    std::wstring fallback = Widen(defaultText);
    // Stops at one character, so a default of blanks keeps a single one. Tabs are not dropped.
    while (fallback.size() > 1 && fallback.back() == L' ')
        fallback.pop_back();
    // The default passes through CopyEntry too, so it loses enclosing quotes just as a stored
    // value does.
    return ToCString(CopyEntry(fallback.data(), fallback.size(), SIZE_MAX));
}

int CUtilIniTable::GetInt(LPCSTR section, LPCSTR key, int defaultValue) const
{
    int value;
    return LookUpInt(section, key, value) ? value : defaultValue;
}

BOOL CUtilIniTable::LookUpInt(LPCSTR section, LPCSTR key, int& value) const
{
    const Key* found = FindKey(section, key);
    if (found == NULL || !found->hasValue)
        return FALSE;
    // At most 29 characters reach ParseInt, and a quoted number is read without its quotes.
    const std::wstring text = CopyEntry(At(found->value), found->value.length, kIntChars);
    // An empty value counts as missing, while "abc" is found and reads as 0.
    if (text.empty())
        return FALSE;
    value = ParseInt(text);
    return TRUE;
}

bool CUtilIniTable::SetString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    // Names are found trimmed; a new section or key keeps the blanks at the end of its name.
    const std::wstring sectionName = LeftTrimmed(Widen(section));
    const std::wstring keyName = LeftTrimmed(Widen(key));
    const std::wstring text = LeftTrimmed(Widen(value));

    const std::wstring sectionQuery = Trimmed(sectionName);
    const std::wstring keyQuery = Trimmed(keyName);
    auto place = std::find_if(m_sections.begin(), m_sections.end(),
                              [&](const Section& candidate)
                              { return SameName(At(candidate.name), candidate.name.length, sectionQuery); });
    // Append grows only m_text, so iterators into the section and key lists survive it.
    if (place == m_sections.end())
        place = m_sections.insert(m_sections.end(), Section{Append(sectionName), {}});
    auto found = std::find_if(place->keys.begin(), place->keys.end(),
                              [&](const Key& candidate)
                              { return SameName(At(candidate.name), candidate.name.length, keyQuery); });
    // The new key starts without a value, so the comparison below cannot report it as unchanged,
    // even when the text to set is empty.
    if (found == place->keys.end())
        found = place->keys.insert(place->keys.end(), Key{Append(keyName), Span(), false});
    // The comparison is exact: a change of case or of enclosing quotes counts as a new value.
    if (found->hasValue && found->value.length == text.size() &&
        std::equal(text.begin(), text.end(), At(found->value)))
        return false;
    // A value no longer than the one it replaces takes its place in the text.
    if (found->hasValue && text.size() <= found->value.length)
    {
        // Replaces as many characters as it writes, so other offsets stay put. Setting "7" over
        // "100" leaves "00" behind, unused; a later "12" is longer than the length now stored, 1,
        // and is appended.
        m_text.replace(found->value.start, text.size(), text);
        found->value.length = static_cast<uint32_t>(text.size());
    }
    else
        found->value = Append(text);
    found->hasValue = true;
    return true;
}

std::string CUtilIniTable::Format() const
{
    std::wstring text;
    for (const Section& section : m_sections)
    {
        // A nameless section gets no header line, which keeps the keys before the first header at
        // the top.
        if (section.name.length > 0)
            text.append(L"[").append(At(section.name), section.name.length).append(L"]\r\n");
        for (const Key& key : section.keys)
        {
            text.append(At(key.name), key.name.length);
            if (key.hasValue)
                text.append(L"=").append(At(key.value), key.value.length);
            text += L"\r\n";
        }
    }
    switch (m_encoding)
    {
    case Encoding::Utf8:
        return "\xef\xbb\xbf" + Narrow(text, CP_UTF8);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
    {
        const bool little = m_encoding == Encoding::Utf16Le;
        std::string bytes = little ? "\xff\xfe" : "\xfe\xff";
        // Splitting each character by shifts gives the file's byte order whatever the machine's
        // own is.
        for (wchar_t c : text)
        {
            const char low = static_cast<char>(c & 0xff);
            const char high = static_cast<char>(c >> 8);
            bytes += little ? low : high;
            bytes += little ? high : low;
        }
        return bytes;
    }
    case Encoding::Ansi:
        break;
    }
    return Narrow(text);
}

BOOL CUtilIniTable::Save(LPCSTR path) const
{
    const DWORD attributes = GetFileAttributesA(path);
    // A missing file passes this test and is created; a directory or read-only file is refused
    // before any formatting.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return FALSE;
    const std::string bytes = Format();
    return UtilReplaceFileBytes(path, bytes.data(), bytes.size());
}

size_t CUtilIniTable::MemorySize() const
{
    // Counts capacity rather than size, so room reserved but unused is included, as is text left
    // behind by SetString.
    size_t bytes =
        sizeof(*this) + m_text.capacity() * sizeof(wchar_t) + m_sections.capacity() * sizeof(Section);
    for (const Section& section : m_sections)
        bytes += section.keys.capacity() * sizeof(Key);
    return bytes;
}
