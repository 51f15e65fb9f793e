/*
 * Checks CFile and CStdioFile against real files in a temporary folder. The fixture makes a new
 * folder before a test and removes it afterwards. Its raw helpers go straight to the Win32 API, so
 * what the classes write or read is compared with bytes they did not handle themselves. Tests that
 * check the disk contents close the file first, by Close or by leaving a scope, and then read it
 * back raw.
 */
#include "classlib/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class FileTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        char temp[MAX_PATH], folder[MAX_PATH];
        ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
        // With 0 as its number GetTempFileNameA picks a free name and also creates an empty file
        // there. That file has to go before a folder can take the name.
        ASSERT_NE(0u, GetTempFileNameA(temp, "lvf", 0, folder));
        DeleteFileA(folder);
        ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
        m_folder = folder;
    }

    void TearDown() override
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE)
        {
            // The search also yields "." and "..", on which DeleteFileA simply fails.
            // RemoveDirectoryA needs an empty folder, so a subfolder or a file still open would
            // leave the folder behind.
            do
                DeleteFileA((m_folder + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(m_folder.c_str());
    }

    std::string PathOf(const char* name) const { return m_folder + "\\" + name; }

    std::string WriteRaw(const char* name, const std::string& bytes) const
    {
        std::string path = PathOf(name);
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    std::string ReadRaw(const std::string& path) const
    {
        std::string bytes;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        char buffer[4096];
        DWORD read = 0;
        // A successful read of 0 bytes is how ReadFile reports the end of the file.
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            bytes.append(buffer, read);
        CloseHandle(file);
        return bytes;
    }

    // Collects lines until ReadString returns false. A failed open gives a marker line instead of
    // an empty list, which would look like an empty file.
    std::vector<std::string> ReadLines(const std::string& path, UINT flags = 0)
    {
        std::vector<std::string> lines;
        CStdioFile file;
        if (!file.Open(path.c_str(), CFile::modeRead | flags))
            return {"<not opened>"};
        // Starts non-empty so that, even for an empty file, the check after the loop proves that
        // the failing ReadString cleared the line.
        CString line("stale");
        while (file.ReadString(line))
            lines.push_back(line.GetString());
        EXPECT_TRUE(line.IsEmpty());
        EXPECT_FALSE(file.ReadString(line)); // stays at the end
        return lines;
    }

    std::string m_folder;
};

using Lines = std::vector<std::string>;
} // namespace

TEST_F(FileTest, BinaryWriteReadSeekAndLength)
{
    std::string path = PathOf("data.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write("0123456789", 10);
    file.Write("\r\n", 2);
    EXPECT_EQ(12u, file.GetLength());
    EXPECT_EQ(12u, file.GetPosition());
    file.Close();
    EXPECT_EQ(INVALID_HANDLE_VALUE, file.m_hFile);

    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    char full[MAX_PATH];
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    EXPECT_STREQ(full, file.GetFilePath());
    char buffer[32] = {};
    EXPECT_EQ(12u, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(std::string("0123456789\r\n"), std::string(buffer, 12));
    EXPECT_EQ(0u, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(4u, file.Seek(4, CFile::begin));
    EXPECT_EQ(2u, file.Read(buffer, 2));
    EXPECT_EQ(std::string("45"), std::string(buffer, 2));
    // Reading 2 bytes from offset 4 left the position at 6, so 3 back gives 3. Two before the end
    // of 12 bytes gives 10.
    EXPECT_EQ(3u, file.Seek(-3, CFile::current));
    EXPECT_EQ(10u, file.Seek(-2, CFile::end));
    EXPECT_EQ(12u, file.SeekToEnd());
    int cause = CFileException::none;
    try
    {
        // From 12 this would land at -8, before the start of the file, which must throw instead of
        // moving.
        file.Seek(-20, CFile::current);
    }
    catch (CFileException* error)
    {
        cause = error->m_cause;
        // The exception arrives as a pointer and the catcher has to free it with Delete, so the
        // cause is copied out first.
        error->Delete();
    }
    EXPECT_EQ(CFileException::badSeek, cause);
}

TEST_F(FileTest, OpenFailuresReportCauseAndName)
{
    struct Case
    {
        std::string path;
        UINT flags;
        int cause;
    };
    // A missing file and a missing folder on the way to it must give different causes. A folder
    // opened as if it were a file counts as access denied.
    const Case cases[] = {
        {PathOf("missing.txt"), CFile::modeRead, CFileException::fileNotFound},
        {PathOf("no folder\\x.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {m_folder, CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFileException error;
        CFile file;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(c.cause, error.m_cause);
        EXPECT_NE(0, error.m_lOsError);
        EXPECT_STREQ(c.path.c_str(), error.m_strFileName);
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags)); // without an exception object
    }

    CFileException* thrown = nullptr;
    try
    {
        // A constructor cannot return false, so a failed open throws here, whereas Open above
        // reports it by its result.
        CStdioFile file(PathOf("missing.txt").c_str(), CFile::modeRead | CFile::typeText);
    }
    catch (CFileException* error)
    {
        // The object outlives the catch block because only the pointer is kept. It is freed after
        // the checks below.
        thrown = error;
    }
    ASSERT_NE(nullptr, thrown);
    EXPECT_EQ(CFileException::fileNotFound, thrown->m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, thrown->m_lOsError);
    thrown->Delete();
}

TEST_F(FileTest, SharingAndAccessModes)
{
    std::string path = WriteRaw("shared.txt", "abc");
    CFile holder(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CFileException error;
    CFile second;
    // The holder refuses other writers, so this fails although the second open itself denies
    // nothing. Reading is compatible with both sides and succeeds below.
    EXPECT_FALSE(second.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    second.Close();

    // Writing through a handle opened for reading fails with an exception.
    int cause = CFileException::none;
    try
    {
        holder.Write("x", 1);
    }
    catch (CFileException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::accessDenied, cause);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    std::string path = WriteRaw("keep.txt", "first\r\n");
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // An opened file starts at position 0 even when its contents are kept. Without this move
        // the new text would overwrite "first".
        file.SeekToEnd();
        file.WriteString("second\n");
    }
    EXPECT_EQ("first\r\nsecond\r\n", ReadRaw(path));
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.WriteString("new\n");
    }
    EXPECT_EQ("new\r\n", ReadRaw(path));
}

TEST_F(FileTest, ReadStringLineEnds)
{
    // Text mode drops a single "\r" directly before "\n", so "b\r\r\n" keeps one. A lone "\r"
    // neither ends a line nor disappears, and binary mode keeps them all. A last line without "\n"
    // still counts, but nothing follows a final "\n".
    struct Case
    {
        std::string bytes;
        Lines text, binary;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"a", {"a"}, {"a"}},
        {"a\n", {"a"}, {"a"}},
        {"a\r\nb\r\n", {"a", "b"}, {"a\r", "b\r"}},
        {"a\nb", {"a", "b"}, {"a", "b"}},
        {"a\r\nb", {"a", "b"}, {"a\r", "b"}},
        {"\n\r\n\n", {"", "", ""}, {"", "\r", ""}},
        {"a\rb\r\r\nc\r", {"a\rb\r", "c\r"}, {"a\rb\r\r", "c\r"}},
        {std::string("x\0y\nz", 5), {"x", "z"}, {"x", "z"}}, // a zero byte ends the line's text
        {"\xFF\xFE\x80\n", {"\xFF\xFE\x80"}, {"\xFF\xFE\x80"}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << n);
        std::string path = WriteRaw(("lines" + std::to_string(n++) + ".txt").c_str(), c.bytes);
        // Without a type flag the result must be the same as with typeText.
        EXPECT_EQ(c.text, ReadLines(path));
        EXPECT_EQ(c.text, ReadLines(path, CFile::typeText));
        EXPECT_EQ(c.binary, ReadLines(path, CFile::typeBinary));
    }
}

TEST_F(FileTest, LongLinesAcrossTheReadAhead)
{
    // Line ends placed so that "\r\n" straddles the read-ahead's edge.
    std::string bytes;
    Lines expected;
    // The first line with its end fills 4096 bytes exactly. The second starts there, putting its
    // "\r" at offset 8191 and its "\n" at 8192, on either side of a multiple of 4096. The others
    // cover lines longer than such a block, an empty line and a short one.
    for (int length : {4094, 4095, 4096, 10000, 0, 3})
    {
        std::string line(length, static_cast<char>('a' + expected.size()));
        expected.push_back(line);
        bytes += line + "\r\n";
    }
    EXPECT_EQ(expected, ReadLines(WriteRaw("long.txt", bytes)));
}

TEST_F(FileTest, WriteStringTranslatesLineEndsInTextMode)
{
    std::string textPath = PathOf("text.txt"), binaryPath = PathOf("binary.txt");
    {
        CStdioFile text(textPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        text.WriteString("a\nb\r\n");
        text.WriteString(nullptr);
        text.WriteString("");
        CStdioFile binary(binaryPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        binary.WriteString("a\nb\r\n");
    }
    // Text mode puts "\r" before each "\n" without looking at what precedes it, so "b\r\n" becomes
    // "b\r\r\n". The null and empty strings add nothing.
    EXPECT_EQ("a\r\nb\r\r\n", ReadRaw(textPath));
    EXPECT_EQ("a\nb\r\n", ReadRaw(binaryPath));
}

TEST_F(FileTest, PositionFollowsWhatWasReadNotTheReadAhead)
{
    std::string path = WriteRaw("mixed.txt", "one\r\ntwo\r\nthree\r\n");
    CStdioFile file(path.c_str(), CFile::modeReadWrite | CFile::typeText);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(5u, file.GetPosition());

    // A write lands where reading stopped.
    file.WriteString("TWO\n");
    EXPECT_EQ(10u, file.GetPosition());
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ("three", line);

    file.SeekToBegin();
    char buffer[16] = {};
    // Read translates line ends in text mode too: the 10 bytes of the first two lines arrive as 8
    // characters.
    EXPECT_EQ(8u, file.Read(buffer, 8));
    EXPECT_EQ(std::string("one\nTWO\n"), std::string(buffer, 8));
    file.Close();
    EXPECT_EQ("one\r\nTWO\r\nthree\r\n", ReadRaw(path));
}
