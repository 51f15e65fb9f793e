/*
 * Checks that CUtilIniCache reads an ini file as the system's profile functions do, and that it
 * changes the file only on a flush and only where a value differs. The tests write exact bytes to
 * a file in a temporary folder, open it in the cache, read and write through the cache, and
 * compare the bytes on disk. Writes stay in memory until Flush or until another path is opened.
 * Where it matters, GetPrivateProfileStringA reads the same file as a second opinion.
 */
#include "util/UtilIniCache.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
class IniCacheTest : public testing::Test
{
  protected:
    std::string Path() const { return std::string(folder.PathOf("test.ini")); }

    // Binary mode keeps the line ends as given; text mode would turn each \n into \r\n and spoil
    // the byte comparisons.
    void WriteBytes(const std::string& bytes) const
    {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string ReadBytes() const
    {
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Exists(const std::string& path) const
    {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // A failed read becomes a marker text, which keeps a missing key apart from a key with an
    // empty value. SystemRead uses the same marker as its default, so both answers can be compared
    // directly.
    std::string Read(const char* section, const char* key)
    {
        CString value;
        return cache.Read(section, key, value) ? std::string(value) : std::string("<missing>");
    }

    // What the system's reader makes of the file on disk.
    std::string SystemRead(const char* section, const char* key) const
    {
        char buffer[256] = "";
        GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer, Path().c_str());
        return buffer;
    }

    // Members are destroyed in reverse order, so the cache goes before the folder that holds its
    // file.
    TestTempFolder folder;
    CUtilIniCache cache;
};

TEST_F(IniCacheTest, ReadsAsThePrivateProfileReader)
{
    // Lines end in \r\n, \n and a lone \r. Blanks around names and values and a pair of quotes are
    // dropped, and names match in any case. Of two equal keys the first counts, so ID_3 is
    // "single". Of two equal sections also only the first counts, so ID_5 is missing. ID_4 has no
    // equals sign and reads as empty.
    WriteBytes("ID_0=before any section\r\n"
               "[Common]\r\n"
               "  ID_1 =  one  \r\n"
               "id_2=\"quoted\"\r\n"
               "ID_3='single'\n"
               "ID_3=second of two\r"
               "ID_4\r\n"
               "[ Other ]\r\n"
               "ID_1=other\r\n"
               "[common]\r\n"
               "ID_5=in a second Common\r\n");
    cache.Open(Path().c_str());
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Common", "ID_1", "one"},       {"COMMON", "id_1", "one"},       {"Common", "ID_2", "quoted"},
        {"Common", "ID_3", "single"},    {"Common", "ID_4", ""},          {"Other", "ID_1", "other"},
        {"Common", "ID_0", "<missing>"}, {"Common", "ID_5", "<missing>"}, {"Missing", "ID_1", "<missing>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value, Read(c.section, c.key)) << c.section << " " << c.key;
        // The one case with an empty value, ID_4, is checked against the cache alone.
        if (std::string(c.value) != "")
        {
            EXPECT_EQ(c.value, SystemRead(c.section, c.key)) << c.section << " " << c.key;
        }
    }
}

TEST_F(IniCacheTest, WritesOnlyChangesAndKeepsEveryOtherLine)
{
    // The text mixes a comment, binary bytes, a line without equals, two kinds of line end and a
    // last line with no end at all; an unchanged line must come back byte for byte.
    const std::string before = "; a comment\r\n"
                               "\x01\x02 binary \xff line\r\n"
                               "[Common]\r\n"
                               "ID_1=one\r\n"
                               "junk without equals\r\n"
                               "ID_2 = two\r\n"
                               "\r\n"
                               "[Other]\n"
                               "ID_9=nine";
    WriteBytes(before);
    cache.Open(Path().c_str());

    // These values equal the stored ones once blanks are trimmed and case is ignored in the names,
    // so they succeed without marking the cache modified.
    EXPECT_TRUE(cache.Write("Common", "ID_1", "one"));
    EXPECT_TRUE(cache.Write("common", "id_2", "two"));
    EXPECT_TRUE(cache.Write("Other", "ID_9", " nine "));
    EXPECT_FALSE(cache.IsModified());
    EXPECT_TRUE(cache.Flush());
    EXPECT_EQ(before, ReadBytes());

    // A changed line is written anew without blanks around the equals sign. A new key goes after
    // the last key of its section, before the blank line. ID_10 first needs a line end added after
    // "ID_9=nine", and a new section goes to the end of the file.
    EXPECT_TRUE(cache.Write("Common", "ID_2", "zwei"));
    EXPECT_TRUE(cache.Write("Common", "ID_3", "drei"));
    EXPECT_TRUE(cache.Write("Other", "ID_10", "zehn"));
    EXPECT_TRUE(cache.Write("New", "ID_1", ""));
    // An empty section, or a key that is only blanks, is refused and must leave no trace in the
    // flushed file.
    EXPECT_FALSE(cache.Write("", "ID_1", "x"));
    EXPECT_FALSE(cache.Write("New", " ", "x"));
    EXPECT_TRUE(cache.IsModified());
    EXPECT_EQ(before, ReadBytes()) << "nothing is written before the flush";
    EXPECT_EQ("zwei", Read("Common", "ID_2"));

    EXPECT_TRUE(cache.Flush());
    EXPECT_FALSE(cache.IsModified());
    EXPECT_EQ("; a comment\r\n"
              "\x01\x02 binary \xff line\r\n"
              "[Common]\r\n"
              "ID_1=one\r\n"
              "junk without equals\r\n"
              "ID_2=zwei\r\n"
              "ID_3=drei\r\n"
              "\r\n"
              "[Other]\n"
              "ID_9=nine\r\n"
              "ID_10=zehn\r\n"
              "[New]\r\n"
              "ID_1=\r\n",
              ReadBytes());
    EXPECT_EQ("zehn", SystemRead("Other", "ID_10"));
    EXPECT_FALSE(Exists(Path() + ".tmp"));
}

TEST_F(IniCacheTest, MissingFileIsCreatedOnlyWhenSomethingIsWritten)
{
    cache.Open(Path().c_str());
    // With nothing to write a flush succeeds and creates no file.
    EXPECT_TRUE(cache.Flush());
    EXPECT_FALSE(Exists(Path()));
    cache.Write("Common", "ID_80", "Yes");
    EXPECT_TRUE(cache.Flush());
    EXPECT_EQ("[Common]\r\nID_80=Yes\r\n", ReadBytes());
}

// A value is one line, so it reads back as it was written and never leaves stray lines behind.
TEST_F(IniCacheTest, LineBreaksInAValueBecomeBlanks)
{
    cache.Open(Path().c_str());
    // The pair \r\n becomes one blank, not two, and a lone \n or \r one each.
    cache.Write("Common", "ID_1", "first\r\nsecond\nthird\rfourth");
    EXPECT_TRUE(cache.Flush());
    EXPECT_EQ("[Common]\r\nID_1=first second third fourth\r\n", ReadBytes());

    CUtilIniCache again;
    again.Open(Path().c_str());
    // The value is compared after its line breaks are replaced, so writing the same text again is
    // no change.
    again.Write("Common", "ID_1", "first\r\nsecond\nthird\rfourth");
    EXPECT_FALSE(again.IsModified());
}

// The old file stays whole when its replacement cannot be written; the changes wait for the next flush.
TEST_F(IniCacheTest, FailedFlushKeepsTheFileAndTheChanges)
{
    WriteBytes("[Common]\r\nID_1=one\r\n");
    cache.Open(Path().c_str());
    cache.Write("Common", "ID_1", "uno");
    // Another program holds the file open without letting it be replaced.
    HANDLE held = CreateFileA(Path().c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(cache.Flush());
    EXPECT_TRUE(cache.IsModified());
    CloseHandle(held);
    EXPECT_EQ("[Common]\r\nID_1=one\r\n", ReadBytes());

    // No second Write is needed: the change kept from the failed flush goes out now.
    EXPECT_TRUE(cache.Flush());
    EXPECT_EQ("[Common]\r\nID_1=uno\r\n", ReadBytes());
}

TEST_F(IniCacheTest, AnotherPathWritesTheFirstFileAndReadsTheSecond)
{
    const std::string second = std::string(folder.PathOf("second.ini"));
    {
        std::ofstream out(second, std::ios::binary);
        out << "[Common]\r\nID_1=second\r\n";
    }
    cache.Open(Path().c_str());
    cache.Write("Common", "ID_1", "first");
    // Opening another path writes the pending change to the first file by itself; the test never
    // calls Flush.
    cache.Open(second.c_str());
    EXPECT_EQ("[Common]\r\nID_1=first\r\n", ReadBytes());
    EXPECT_EQ("second", Read("Common", "ID_1"));
    EXPECT_FALSE(cache.IsModified());
}

TEST_F(IniCacheTest, NothingIsWrittenWithoutAFile)
{
    // Before Open there is no file to hold a value, so Write refuses it, and Flush succeeds as
    // nothing is waiting.
    EXPECT_FALSE(cache.Write("Common", "ID_1", "one"));
    EXPECT_TRUE(cache.Flush());
}
} // namespace
