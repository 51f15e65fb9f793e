// CFile and CStdioFile over Win32 file handles. Failures are thrown as
// CFileException pointers (catch (CFileException* e) { ...; e->Delete(); }),
// except from Open, which answers FALSE and fills an optional exception object.
#pragma once

#include "classlib/Object.h"
#include "classlib/String.h"

#include <windows.h>
#include <vector>

class CException : public CObject
{
  public:
    // Exceptions are thrown as objects made with new; the catcher deletes them.
    void Delete() { delete this; }

  protected:
    CException() = default;
};

class CFileException : public CException
{
  public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCSTR fileName = nullptr);

    static int OsErrorToCause(LONG osError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CFile : public CObject
{
  public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };

    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CFile() = default;
    // Throws CFileException* when the file cannot be opened.
    CFile(LPCSTR fileName, UINT openFlags);
    // Closes without throwing.
    ~CFile() override;

    virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    virtual ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    void Flush();
    virtual void Close();
    // Closes and ignores any failure.
    virtual void Abort();
    // The full path of the open (or last opened) file.
    CString GetFilePath() const { return m_strFileName; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

  protected:
    [[noreturn]] void ThrowOsError(DWORD osError) const;

    CString m_strFileName;
};

// A file read and written by lines. Unless opened with typeBinary, "\r\n" reads
// as "\n" and "\n" is written as "\r\n".
class CStdioFile : public CFile
{
  public:
    CStdioFile() = default;
    // Throws CFileException* when the file cannot be opened.
    CStdioFile(LPCSTR fileName, UINT openFlags);

    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    void Close() override;
    void Abort() override;

    // The next line without its line end; FALSE at the end of the file. A zero
    // byte ends the text of its line.
    BOOL ReadString(CString& line);
    void WriteString(LPCSTR text);

  private:
    // The next byte, or -1 at the end of the file.
    int NextByte();
    int PeekByte();
    // Gives the read-ahead back to the file so the handle's position is the caller's.
    void DropReadAhead();

    bool m_textMode = true;
    std::vector<char> m_readAhead;
    size_t m_readPos = 0;
};
