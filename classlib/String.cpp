/*
 * Implements a byte string, held in a std::string, that respects double-byte characters. Lengths
 * and positions count bytes, but searching, trimming and replacing step from character to
 * character with CharSize, so a trail byte isn't mistaken for a character of its own. CharSize
 * relies on IsLead, which reads a cached table for the current code page; that code page is one
 * setting shared by the whole process. Null text pointers are read as empty strings through Safe.
 * Comparison operators rest on Compare, formatting on AppendFormatV, and the set-based functions
 * on FindSetChar or TrimRightStart.
 */
#include "classlib/String.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace
{
UINT g_codePage = CP_ACP;
const char kWhiteSpace[] = " \t\n\v\f\r";

// The lead bytes of one code page, as the system tells them.
struct LeadBytes
{
    UINT codePage = 0;
    bool lead[256] = {};
};

// The table used last. Release and acquire make sure that a thread which sees the pointer also
// sees the filled table.
std::atomic<const LeadBytes*> g_leads{nullptr};

// The table of a code page, asked of the system once per byte value. The tables are never freed: a
// process meets one or two code pages, and a thread may still compare strings while the program ends.
const LeadBytes* LeadBytesOf(UINT codePage)
{
    static std::mutex* const guard = new std::mutex;
    static auto* const tables = new std::map<UINT, LeadBytes>;
    std::lock_guard<std::mutex> lock(*guard);
    // The map's nodes stay where they are when others are added, so the returned pointer remains
    // valid after the lock is released.
    const auto [found, added] = tables->try_emplace(codePage);
    LeadBytes& table = found->second;
    if (added)
    {
        table.codePage = codePage;
        for (int b = 0; b < 256; ++b)
            table.lead[b] = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b)) != FALSE;
    }
    g_leads.store(&table, std::memory_order_release);
    return &table;
}

// The string functions ask about every byte they walk: a table answers, not the system.
bool IsLead(char ch)
{
    const UINT codePage = g_codePage;
    const LeadBytes* leads = g_leads.load(std::memory_order_acquire);
    // The table found may belong to another code page after an override, so its number is checked
    // before use.
    if (leads == nullptr || leads->codePage != codePage)
        leads = LeadBytesOf(codePage);
    return leads->lead[static_cast<BYTE>(ch)];
}

LPCSTR Safe(LPCSTR text)
{
    return text ? text : "";
}

// Whether the character at text[pos] (size bytes) is one of the characters of set.
bool SetHolds(LPCSTR set, LPCSTR text, int size)
{
    for (LPCSTR p = Safe(set); *p;)
    {
        // A lead byte directly before the terminator counts as one byte; taking two would step
        // over the end of set.
        int setSize = (IsLead(*p) && p[1]) ? 2 : 1;
        if (setSize == size && p[0] == text[0] && (size == 1 || p[1] == text[1]))
            return true;
        p += setSize;
    }
    return false;
}

// Lower-case folding of single bytes in the system code page, as CompareNoCase uses it: each byte
// value is folded by the system once.
BYTE FoldByte(BYTE b)
{
    // Filled once, on first use, and then only read. C++ lets other threads wait until a static
    // local is complete.
    static const std::array<BYTE, 256> folded = []
    {
        std::array<BYTE, 256> table{};
        for (int value = 0; value < 256; ++value)
        {
            char one[2] = {static_cast<char>(value), 0};
            CharLowerBuffA(one, 1);
            table[value] = static_cast<BYTE>(one[0]);
        }
        return table;
    }();
    return folded[b];
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

// Strings don't record a code page, so existing ones are also walked by the new rules from the
// next call on.
void CStringOverrideCodePage(UINT codePage)
{
    g_codePage = codePage;
}

UINT CStringCodePage()
{
    // CP_ACP is only a placeholder for the system's code page, so callers get the actual number.
    return g_codePage == CP_ACP ? ::GetACP() : g_codePage;
}

CString::CString(LPCSTR text) : m_text(Safe(text)) {}

CString::CString(LPCSTR text, int length)
{
    // strnlen stops at a terminator, so length is an upper limit: ("abc", 10) gives "abc". Null
    // text or a length of 0 or less gives an empty string.
    if (text && length > 0)
        m_text.assign(text, strnlen(text, length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(repeat, ch);
}

CString& CString::operator=(LPCSTR text)
{
    // The source may point into this string.
    std::string copy(Safe(text));
    m_text.swap(copy);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    // An index outside the string reads as a null character, and SetAt ignores one.
    return (index >= 0 && index < GetLength()) ? m_text[index] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_text[index] = ch;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR text)
{
    // The temporary copy keeps the text intact when it points into this string, whose storage may
    // move as it grows.
    m_text += std::string(Safe(text));
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, LPCSTR b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

// Compares byte by byte up to the first null character, without regard to language, and reduces
// the result to -1, 0 or 1.
int CString::Compare(LPCSTR text) const
{
    return Sign(std::strcmp(m_text.c_str(), Safe(text)));
}

int CString::CompareNoCase(LPCSTR text) const
{
    const BYTE* a = reinterpret_cast<const BYTE*>(m_text.c_str());
    const BYTE* b = reinterpret_cast<const BYTE*>(Safe(text));
    // Bytes inside double-byte characters are compared as they are.
    bool inDoubleA = false, inDoubleB = false;
    for (;; ++a, ++b)
    {
        // The trail byte of a double-byte character can equal a letter. In code page 932 the pair
        // 0x83 0x41 is one character, and folding its 0x41 like an A would make different
        // characters equal.
        BYTE ca = (inDoubleA || IsLead(static_cast<char>(*a))) ? *a : FoldByte(*a);
        BYTE cb = (inDoubleB || IsLead(static_cast<char>(*b))) ? *b : FoldByte(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // The folded bytes are equal here, so a zero means that both texts end together.
        if (*a == 0)
            return 0;
        // A byte is a lead byte only if it isn't itself the second half of a pair, hence the test
        // of the old flag.
        inDoubleA = !inDoubleA && IsLead(static_cast<char>(*a));
        inDoubleB = !inDoubleB && IsLead(static_cast<char>(*b));
    }
}

int CString::Collate(LPCSTR text) const
{
    int result = CompareStringA(LOCALE_USER_DEFAULT, 0, m_text.c_str(), -1, Safe(text), -1);
    // CompareStringA returns 1, 2 or 3, and subtracting CSTR_EQUAL, which is 2, gives -1, 0 or 1.
    // Its 0 means failure, and then the plain byte order decides.
    return result == 0 ? Compare(text) : result - CSTR_EQUAL;
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// Clips the range to the string. On "abcdef", Mid(4, 10) gives "ef" and Mid(-2, 3) gives "abc": a
// negative start becomes 0 without shortening the count. Positions are bytes, so a range can cut a
// double-byte character.
CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0 || first >= GetLength())
        return CString();
    // Comparing with the rest of the length avoids the sum first + count, which could overflow.
    if (count > GetLength() - first)
        count = GetLength() - first;
    return CString(m_text.data() + first, count);
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamped here because the count also determines the start position; a negative count gives an
    // empty string.
    if (count < 0)
        count = 0;
    if (count > GetLength())
        count = GetLength();
    return Mid(GetLength() - count, count);
}

// pos must lie inside the string and at the start of a character. A lead byte at the very end has
// no partner and counts as one byte.
int CString::CharSize(int pos) const
{
    return (IsLead(m_text[pos]) && pos + 1 < GetLength()) ? 2 : 1;
}

// Starts at the byte given, which should be the beginning of a character; from a trail byte the
// walk would be out of step.
int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    for (int pos = start; pos < GetLength(); pos += CharSize(pos))
        if (m_text[pos] == ch && CharSize(pos) == 1)
            return pos;
    return -1;
}

int CString::Find(LPCSTR sub, int start) const
{
    if (start < 0)
        start = 0;
    LPCSTR needle = Safe(sub);
    int subLength = static_cast<int>(std::strlen(needle));
    // Rejecting a start past the end also keeps pos + subLength below from overflowing. An empty
    // sub is found at start itself, even when that equals the length.
    if (start > GetLength())
        return -1;
    for (int pos = start; pos + subLength <= GetLength(); pos += CharSize(pos))
    {
        if (m_text.compare(pos, subLength, needle, subLength) == 0)
            return pos;
    }
    return -1;
}

// Walks from the front and keeps the last hit, because going backwards one can't tell a trail byte
// from a character.
int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (int pos = 0; pos < GetLength(); pos += CharSize(pos))
        if (m_text[pos] == ch && CharSize(pos) == 1)
            found = pos;
    return found;
}

// The first position from `from` whose character is (inSet) or is not (!inSet) in set.
int CString::FindSetChar(int from, LPCSTR set, bool inSet) const
{
    for (int pos = from; pos < GetLength(); pos += CharSize(pos))
        if (SetHolds(set, m_text.data() + pos, CharSize(pos)) == inSet)
            return pos;
    return -1;
}

int CString::FindOneOf(LPCSTR set) const
{
    return FindSetChar(0, set, true);
}

CString& CString::MakeUpper()
{
    // Converted in place by the system, which uses its own code page and not the one set by
    // CStringOverrideCodePage.
    if (!m_text.empty())
        CharUpperBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_text.empty())
        CharLowerBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

// Reverses characters, not bytes. With a double-byte character XY, "aXY" has 3 bytes: a goes to
// position 2 and XY to position 0, giving "XYa".
CString& CString::MakeReverse()
{
    std::string reversed(m_text.size(), '\0');
    size_t out = m_text.size();
    for (int pos = 0; pos < GetLength();)
    {
        int size = CharSize(pos);
        out -= size;
        m_text.copy(&reversed[out], size, pos);
        pos += size;
    }
    m_text.swap(reversed);
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes to move when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(LPCSTR set)
{
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}

CString& CString::TrimLeft(char ch)
{
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimLeft(LPCSTR set)
{
    int keep = FindSetChar(0, set, false);
    // No character to keep means that the whole string is erased. With an empty set nothing
    // matches, and the string stays as it is.
    m_text.erase(0, keep < 0 ? m_text.size() : keep);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

// Walks forward so a trail byte is never taken for a character of its own.
int CString::TrimRightStart(LPCSTR set) const
{
    // The length stands for no run of set characters being open. In "a b " with a blank as set,
    // start becomes 1, goes back to 4 at the b and ends as 3, so only the last blank is cut.
    int start = GetLength();
    for (int pos = 0; pos < GetLength(); pos += CharSize(pos))
    {
        if (!SetHolds(set, m_text.data() + pos, CharSize(pos)))
            start = GetLength();
        else if (start == GetLength())
            start = pos;
    }
    return start;
}

CString& CString::TrimRight(LPCSTR set)
{
    m_text.erase(TrimRightStart(set));
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (int pos = 0; pos < GetLength(); pos += CharSize(pos))
    {
        if (m_text[pos] == oldCh && CharSize(pos) == 1)
        {
            m_text[pos] = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText)
{
    int oldLength = static_cast<int>(std::strlen(Safe(oldText)));
    // An empty search text would be found at the same position again and again, so nothing is
    // replaced.
    if (oldLength == 0)
        return 0;
    std::string replacement(Safe(newText));
    std::string result;
    int count = 0, done = 0;
    // The search goes on after the match in the unchanged text, so replacements aren't searched
    // again: in "aaa", replacing "aa" with "b" gives "ba" and a count of 1.
    for (int pos = Find(oldText); pos >= 0; pos = Find(oldText, done))
    {
        result.append(m_text, done, pos - done);
        result += replacement;
        done = pos + oldLength;
        ++count;
    }
    if (count > 0)
    {
        result.append(m_text, done, std::string::npos);
        // The string changes only here, so both arguments may point into it during the search.
        m_text.swap(result);
    }
    return count;
}

int CString::Remove(char ch)
{
    std::string result;
    int count = 0;
    for (int pos = 0; pos < GetLength();)
    {
        int size = CharSize(pos);
        if (size == 1 && m_text[pos] == ch)
            ++count;
        else
            result.append(m_text, pos, size);
        pos += size;
    }
    m_text.swap(result);
    return count;
}

int CString::Insert(int index, char ch)
{
    const char text[2] = {ch, 0};
    // A null character would make an empty text, so the string is left unchanged and its length
    // returned.
    return ch ? Insert(index, text) : GetLength();
}

int CString::Insert(int index, LPCSTR text)
{
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    // An index outside the string has been moved to the nearest end. The copy allows text to point
    // into this string.
    m_text.insert(index, std::string(Safe(text)));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // A count beyond the end removes just the rest. A negative index was set to 0 above, and the
    // count isn't reduced for it.
    if (count > 0 && index < GetLength())
        m_text.erase(index, count);
    return GetLength();
}

void CString::Format(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR format, va_list args)
{
    // The arguments may point into this string: build the result apart.
    CString result;
    result.AppendFormatV(format, args);
    m_text.swap(result.m_text);
}

void CString::AppendFormatV(LPCSTR format, va_list args)
{
    std::vector<char> buffer(256);
    for (;;)
    {
        va_list copy;
        // vsnprintf uses up the argument list, and a second round needs it from the start, so each
        // round works on a copy.
        va_copy(copy, args);
        int written = std::vsnprintf(buffer.data(), buffer.size(), Safe(format), copy);
        va_end(copy);
        // The returned length leaves out the terminator, so it must be smaller than the buffer.
        // For 300 characters the first round with 256 bytes fails, and the second has 301.
        if (written >= 0 && static_cast<size_t>(written) < buffer.size())
        {
            m_text.append(buffer.data(), written);
            return;
        }
        // A run time that reports truncation as -1 gets doubling instead of the exact size.
        buffer.resize(written >= 0 ? static_cast<size_t>(written) + 1 : buffer.size() * 2);
    }
}

// Gives write access to at least minLength characters. The string may be longer than its text
// until ReleaseBuffer is called, and the pointer is valid only until the string changes.
LPSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(minLength);
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative or too large length means that the text is measured up to its first null
    // character, within the current size.
    if (newLength < 0 || newLength > GetLength())
        newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
    m_text.resize(newLength);
}

// Unlike GetBuffer this also shortens the string, and the length set here stands without a call to
// ReleaseBuffer.
LPSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(length > 0 ? length : 0);
    return &m_text[0];
}

BOOL CString::LoadString(UINT id)
{
    // Strings are read from the program's own executable module.
    HINSTANCE module = GetModuleHandleA(nullptr);
    // A string table entry holds at most 65535 characters.
    std::vector<char> buffer(256);
    for (;;)
    {
        int length = ::LoadStringA(module, id, buffer.data(), static_cast<int>(buffer.size()));
        // LoadStringA cuts the text to the buffer without an error, so a result of exactly size -
        // 1 may be incomplete and is tried again with four times the room. The sizes run 256,
        // 1024, 4096 and so on, ending at the first above 65536.
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() > 65536)
        {
            m_text.assign(buffer.data(), length > 0 ? length : 0);
            // An id without a string, or with an empty one, returns FALSE and leaves this string
            // empty.
            return length > 0;
        }
        buffer.resize(buffer.size() * 4);
    }
}

CString CString::SpanIncluding(LPCSTR set) const
{
    int end = FindSetChar(0, set, false);
    // Without a character outside the set the whole string qualifies. SpanExcluding treats a
    // string without a set character the same way.
    return Left(end < 0 ? GetLength() : end);
}

CString CString::SpanExcluding(LPCSTR set) const
{
    int end = FindSetChar(0, set, true);
    return Left(end < 0 ? GetLength() : end);
}

// Call it repeatedly with the same start variable, first set to 0, until start is -1. On "a,,b"
// with a comma it returns "a" with start 2, then "b" with start 4, and then an empty string with
// start -1. Several delimiters in a row don't produce empty tokens.
CString CString::Tokenize(LPCSTR delimiters, int& start) const
{
    if (start < 0 || start >= GetLength())
    {
        start = -1;
        return CString();
    }
    int first = FindSetChar(start, delimiters, false);
    if (first < 0)
    {
        start = -1;
        return CString();
    }
    int end = FindSetChar(first, delimiters, true);
    if (end < 0)
        end = GetLength();
    // Skips the one delimiter that ended the token, with both bytes if it is a double-byte
    // character.
    start = end < GetLength() ? end + CharSize(end) : end;
    return Mid(first, end - first);
}

// The comparison operators distinguish upper and lower case and, through Compare, treat a null
// pointer as an empty string.
bool operator==(const CString& a, const CString& b)
{
    return a.Compare(b) == 0;
}
bool operator==(const CString& a, LPCSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(LPCSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return a.Compare(b) != 0;
}
bool operator!=(const CString& a, LPCSTR b)
{
    return a.Compare(b) != 0;
}
bool operator!=(LPCSTR a, const CString& b)
{
    return b.Compare(a) != 0;
}
bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, LPCSTR b)
{
    return a.Compare(b) < 0;
}
bool operator<(LPCSTR a, const CString& b)
{
    // With the plain text on the left the operands change places, so the test is reversed too: a <
    // b holds when b compares greater than a.
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, LPCSTR b)
{
    return a.Compare(b) > 0;
}
bool operator>(LPCSTR a, const CString& b)
{
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, LPCSTR b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(LPCSTR a, const CString& b)
{
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, LPCSTR b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(LPCSTR a, const CString& b)
{
    return b.Compare(a) <= 0;
}
