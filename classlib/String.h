// CString: a text in the system's ANSI code page, multi-byte aware where a
// search or trim could otherwise split a double-byte character.
#pragma once

#include <windows.h>
#include <cstdarg>
#include <string>

class CString
{
  public:
    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    CString(LPCSTR text);
    CString(LPCSTR text, int length);
    CString(char ch, int repeat = 1);
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCSTR text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }
    operator LPCSTR() const { return m_text.c_str(); }
    LPCSTR GetString() const { return m_text.c_str(); }

    CString& operator+=(const CString& other);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Byte order (as unsigned characters); NULL counts as empty.
    int Compare(LPCSTR text) const;
    // Byte order after folding single-byte letters to lower case by the code page.
    int CompareNoCase(LPCSTR text) const;
    // The user locale's sort order.
    int Collate(LPCSTR text) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Searches match whole characters only; -1 when there is no match.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Without an argument the white space characters are trimmed.
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(LPCSTR set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(LPCSTR set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(LPCSTR set);

    int Replace(char oldCh, char newCh);
    int Replace(LPCSTR oldText, LPCSTR newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, LPCSTR text);
    int Delete(int index, int count = 1);

    void Format(LPCSTR format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
    void AppendFormat(LPCSTR format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
    void FormatV(LPCSTR format, va_list args);
    void AppendFormatV(LPCSTR format, va_list args);

    // The buffer holds at least minLength characters plus a terminating zero.
    LPSTR GetBuffer(int minLength = 0);
    // newLength -1: the text ends at the first zero in the buffer.
    void ReleaseBuffer(int newLength = -1);
    LPSTR GetBufferSetLength(int length);

    // From the program module's string table; FALSE (and empty) when missing.
    BOOL LoadString(UINT id);

    CString SpanIncluding(LPCSTR set) const;
    CString SpanExcluding(LPCSTR set) const;
    // The next token after start, skipping leading delimiters; start becomes
    // -1 when no token is left.
    CString Tokenize(LPCSTR delimiters, int& start) const;

  private:
    int CharSize(int pos) const;
    int FindSetChar(int from, LPCSTR set, bool inSet) const;
    int TrimRightStart(LPCSTR set) const;

    std::string m_text;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);

// Test seam: the code page whose lead bytes CString respects; 0 means the
// system's ANSI code page.
void CStringOverrideCodePage(UINT codePage);
// The code page whose lead bytes CString respects now.
UINT CStringCodePage();
