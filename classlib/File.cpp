/*
 * Reads and writes files through Win32 handles and reports failures as CFileException, thrown as a
 * pointer or, by Open, filled in for the caller. CFile works on the handle directly; CStdioFile
 * adds lines, line-end translation and a read-ahead buffer. Its reads go through NextByte and
 * PeekByte, which refills the buffer with CFile::Read. The handle then stands beyond the byte the
 * caller has reached, so Write and Seek first call DropReadAhead, and GetPosition subtracts the
 * unread bytes.
 */
#include "classlib/File.h"

#include <cstring>

namespace
{
const DWORD kReadAheadSize = 4096;
}

// ---- CFileException ----

CFileException::CFileException(int cause, LONG osError, LPCSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

// Folds many Win32 codes into few causes, so ERROR_INVALID_NAME and ERROR_BAD_NETPATH both give
// badPath. An unlisted code becomes genericException; Open and ThrowOsError keep the raw code in
// m_lOsError as well.
int CFileException::OsErrorToCause(LONG osError)
{
    switch (osError)
    {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_CANNOT_MAKE:
        return directoryFull;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK:
        return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

// ---- CFile ----

CFile::CFile(LPCSTR fileName, UINT openFlags)
{
    // Open fills a local object; what is thrown is a copy made with new, because the catcher
    // deletes it.
    CFileException error;
    if (!CFile::Open(fileName, openFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // The result of CloseHandle is ignored here, since a destructor must not throw. Call Close
    // first to learn of a failure.
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    // Reopening drops the previous handle without reporting a failure to close it. The call is
    // virtual, so for a CStdioFile it clears the read-ahead too.
    Abort();
    if (!fileName)
        fileName = "";

    char fullPath[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(fileName, sizeof fullPath, fullPath, nullptr);
    // GetFullPathNameA returns 0 on failure and the size it needs when the buffer is too small; in
    // both cases the name is kept as given.
    m_strFileName = (length > 0 && length < sizeof fullPath) ? fullPath : fileName;

    DWORD access = 0;
    switch (openFlags & 3)
    {
    case modeRead:
        access = GENERIC_READ;
        break;
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    default:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    }
    DWORD share = 0;
    // The flags say what others are denied, Win32 says what they are allowed: shareDenyWrite
    // (0x20) becomes FILE_SHARE_READ.
    switch (openFlags & 0x70)
    {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        share = 0;
        break; // exclusive, and the old compatibility mode with it
    }
    DWORD creation = OPEN_EXISTING;
    // modeNoTruncate counts only together with modeCreate: both give OPEN_ALWAYS, which keeps
    // existing contents, while modeCreate alone empties the file.
    if (openFlags & modeCreate)
        creation = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    SECURITY_ATTRIBUTES security = {sizeof security, nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE file =
        *fileName ? CreateFileA(fileName, access, share, &security, creation, FILE_ATTRIBUTE_NORMAL, nullptr)
                  : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE)
    {
        // An empty or null name never reaches CreateFileA, so there is no last error to ask for;
        // it is reported as ERROR_PATH_NOT_FOUND, hence badPath.
        DWORD osError = *fileName ? GetLastError() : ERROR_PATH_NOT_FOUND;
        if (error)
        {
            error->m_cause = CFileException::OsErrorToCause(osError);
            error->m_lOsError = static_cast<LONG>(osError);
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_hFile = file;
    return TRUE;
}

void CFile::ThrowOsError(DWORD osError) const
{
    throw new CFileException(CFileException::OsErrorToCause(static_cast<LONG>(osError)),
                             static_cast<LONG>(osError), m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
        ThrowOsError(GetLastError());
    // Fewer bytes than asked for is no error; 0 for a nonzero count means the end of the file.
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowOsError(GetLastError());
    // A write that succeeds but comes up short is thrown as diskFull, so a normal return means all
    // count bytes were accepted.
    if (written < count)
        ThrowOsError(ERROR_DISK_FULL);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    LARGE_INTEGER distance, position;
    distance.QuadPart = offset;
    // A value of from other than current or end counts from the beginning.
    DWORD method = from == current ? FILE_CURRENT : from == end ? FILE_END : FILE_BEGIN;
    if (!SetFilePointerEx(m_hFile, distance, &position, method))
        ThrowOsError(GetLastError());
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    // Moving by zero from the current place leaves the pointer alone and returns where it is.
    LARGE_INTEGER zero = {}, position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowOsError(GetLastError());
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowOsError(GetLastError());
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
        ThrowOsError(GetLastError());
}

void CFile::Close()
{
    HANDLE file = m_hFile;
    // The member is reset before the handle is closed, so if this throws the object already counts
    // as closed and the destructor does not close the handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE && !CloseHandle(file))
        ThrowOsError(GetLastError());
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

// ---- CStdioFile ----

CStdioFile::CStdioFile(LPCSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    m_readAhead.clear();
    m_readPos = 0;
    // Text mode is the default: it applies unless typeBinary is given, even if typeText is given
    // with it.
    m_textMode = !(openFlags & typeBinary);
    return CFile::Open(fileName, openFlags & ~(typeText | typeBinary), error);
}

int CStdioFile::NextByte()
{
    int byte = PeekByte();
    if (byte >= 0)
        ++m_readPos;
    return byte;
}

int CStdioFile::PeekByte()
{
    // Refills only when each buffered byte has been consumed, so the old contents can be
    // overwritten. The second resize cuts the buffer to what was read: 100 bytes left in the file
    // give a size of 100, none give an empty buffer and -1.
    if (m_readPos == m_readAhead.size())
    {
        m_readAhead.resize(kReadAheadSize);
        m_readPos = 0;
        m_readAhead.resize(CFile::Read(m_readAhead.data(), kReadAheadSize));
        if (m_readAhead.empty())
            return -1;
    }
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1 and look like the end of
    // the file.
    return static_cast<unsigned char>(m_readAhead[m_readPos]);
}

void CStdioFile::DropReadAhead()
{
    // With 4096 bytes buffered and 10 consumed, 4086 are unread and the handle moves back by 4086,
    // to the byte the caller would read next.
    size_t unread = m_readAhead.size() - m_readPos;
    m_readAhead.clear();
    m_readPos = 0;
    if (unread > 0)
        CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    char* out = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        int byte = NextByte();
        if (byte < 0)
            break;
        // Only a '\r' directly before '\n' is dropped; a lone one is kept. The pair may straddle
        // two refills, as the '\r' is already consumed when PeekByte loads the next block.
        if (byte == '\r' && m_textMode && PeekByte() == '\n')
            byte = NextByte();
        out[done++] = static_cast<char>(byte);
    }
    return done;
}

BOOL CStdioFile::ReadString(CString& line)
{
    std::string text;
    int byte = NextByte();
    // FALSE needs the end of the file before the first byte. An empty line gives TRUE with empty
    // text, and so does a last line without a line end, with its text.
    if (byte < 0)
    {
        line.Empty();
        return FALSE;
    }
    for (; byte >= 0 && byte != '\n'; byte = NextByte())
    {
        if (byte == '\r' && m_textMode && PeekByte() == '\n')
        {
            NextByte();
            break;
        }
        text += static_cast<char>(byte);
    }
    line = text.c_str();
    return TRUE;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    // Without this the data would land after the read-ahead instead of at the caller's position.
    DropReadAhead();
    if (!m_textMode)
    {
        CFile::Write(buffer, count);
        return;
    }
    const char* in = static_cast<const char*>(buffer);
    std::string translated;
    translated.reserve(count + count / 8);
    for (UINT i = 0; i < count; ++i)
    {
        // "a\nb" goes out as the four bytes "a\r\nb". A '\r' already in the input is not looked
        // at, so callers pass '\n' alone.
        if (in[i] == '\n')
            translated += '\r';
        translated += in[i];
    }
    CFile::Write(translated.data(), static_cast<UINT>(translated.size()));
}

void CStdioFile::WriteString(LPCSTR text)
{
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    // An offset from current must count from the caller's position, not from the end of the
    // buffer, so the handle is moved back first.
    DropReadAhead();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const
{
    // With the handle at 4096 and 4086 bytes unread, the caller is at 10.
    return CFile::GetPosition() - (m_readAhead.size() - m_readPos);
}

void CStdioFile::Close()
{
    // The unread bytes are just forgotten; no seek back is needed for a handle about to be closed.
    m_readAhead.clear();
    m_readPos = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_readAhead.clear();
    m_readPos = 0;
    CFile::Abort();
}
