/*
 * Checks the functions that read and write one INI value per call, each call naming file, section
 * and key. The fixture gives each test its own folder, and helpers that bypass these functions
 * write or inspect the bytes on disk. The tests fix two rules above all: a read that finds nothing
 * gives the caller's default and leaves the disk alone, and a write that is refused returns 0 and
 * changes nothing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "util/UtilIni.h"

namespace
{
// A fresh folder per test; everything in it is removed afterwards.
class UtilIniTest : public testing::Test
{
  protected:
    // Gives an owned std::string, so the pointer from c_str() stays valid for as long as the test
    // keeps the path.
    std::string Path(const char* name) const { return static_cast<LPCSTR>(folder_.PathOf(name)); }

    void WriteRaw(const std::string& path, const std::string& bytes) const
    {
        // Opening for output empties an existing file first, so a shorter text leaves no tail of a
        // longer one.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string ReadRaw(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // True for a folder as well as for a file, since it asks only whether the path has attributes.
    bool Exists(const std::string& path) const
    {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    TestTempFolder folder_;
};

TEST_F(UtilIniTest, EmptyPlaceGivesDefaultAndWritesNothing)
{
    // Only the name is made here; the file must still be missing at the end.
    const std::string file = Path("empty-args.ini");
    struct Case
    {
        const char* file;
        const char* section;
        const char* key;
    };
    // Each case has exactly one part empty or null while the other two are usable, so a refusal
    // can be put down to that part.
    const Case cases[] = {
        {"", "data", "nTemper"},      {file.c_str(), "", "nTemper"}, {file.c_str(), "data", ""},
        {nullptr, "data", "nTemper"}, {file.c_str(), nullptr, "k"},  {file.c_str(), "data", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.file ? c.file : "(null)") << " [" << (c.section ? c.section : "(null)") << "] "
                     << (c.key ? c.key : "(null)"));
        EXPECT_STREQ("fallback", UtilIniGetString(c.file, c.section, c.key, "fallback"));
        EXPECT_EQ(42, UtilIniGetInt(c.file, c.section, c.key, 42));
        EXPECT_EQ(0, UtilIniSetString(c.file, c.section, c.key, "value"));
        EXPECT_EQ(0, UtilIniSetInt(c.file, c.section, c.key, 7));
    }
    // Four of the six cases name this file, so eight refused writes have had the chance to create
    // it.
    EXPECT_FALSE(Exists(file));
}

TEST_F(UtilIniTest, MissingFileReadsDefaultsWithoutCreatingIt)
{
    const std::string file = Path("missing.ini");
    EXPECT_STREQ("def", UtilIniGetString(file.c_str(), "data", "sComment", "def"));
    // A null default is read as empty text, so the caller gets a string it can use and not a null
    // pointer.
    EXPECT_STREQ("", UtilIniGetString(file.c_str(), "data", "sComment", nullptr));
    EXPECT_EQ(-3, UtilIniGetInt(file.c_str(), "data", "nTemper", -3));
    EXPECT_FALSE(Exists(file));
}

TEST_F(UtilIniTest, WriteCreatesFileAndSectionAndReadsBackIgnoringCase)
{
    const std::string file = Path("new.ini");
    ASSERT_NE(0, UtilIniSetString(file.c_str(), "data", "sComment", "first words"));
    // The second write has to find the section made by the first.
    ASSERT_NE(0, UtilIniSetInt(file.c_str(), "data", "nTemper", 3660));

    EXPECT_STREQ("first words", UtilIniGetString(file.c_str(), "DATA", "SCOMMENT", ""));
    EXPECT_EQ(3660, UtilIniGetInt(file.c_str(), "Data", "ntemper", 0));
    // A missing key in an existing section still gives the default.
    EXPECT_EQ(9, UtilIniGetInt(file.c_str(), "data", "nMucus", 9));

    // The reads above ignore case, so the raw text is what shows that the names were stored as
    // they were spelled.
    const std::string text = ReadRaw(file);
    EXPECT_NE(std::string::npos, text.find("[data]"));
    EXPECT_NE(std::string::npos, text.find("nTemper=3660"));
}

TEST_F(UtilIniTest, IntegersRoundTripAsSignedDecimalText)
{
    const std::string file = Path("ints.ini");
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int,
    // and the minus sign is applied only after the number is read.
    const struct
    {
        int value;
        const char* stored;
    } cases[] = {{0, "v=0"},
                 {-5, "v=-5"},
                 {-1, "v=-1"},
                 {2147483647, "v=2147483647"},
                 {-2147483647 - 1, "v=-2147483648"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        ASSERT_NE(0, UtilIniSetInt(file.c_str(), "Preset", "v", c.value));
        // The default is none of the tested values, so a number that was lost cannot pass as read.
        // The same key is written over in each round, so a stale value would show too.
        EXPECT_EQ(c.value, UtilIniGetInt(file.c_str(), "Preset", "v", 12345));
        EXPECT_NE(std::string::npos, ReadRaw(file).find(c.stored));
    }
}

TEST_F(UtilIniTest, WriteReplacesOnlyItsOwnKey)
{
    const std::string file = Path("replace.ini");
    UtilIniSetString(file.c_str(), "data", "a", "one");
    UtilIniSetString(file.c_str(), "data", "b", "two");
    UtilIniSetString(file.c_str(), "other", "a", "three");
    // The name differs in case from "a", which exists in two sections. The write must replace the
    // one in "data", without adding a second key there or touching "other".
    UtilIniSetString(file.c_str(), "data", "A", "changed");

    EXPECT_STREQ("changed", UtilIniGetString(file.c_str(), "data", "a", ""));
    EXPECT_STREQ("two", UtilIniGetString(file.c_str(), "data", "b", ""));
    EXPECT_STREQ("three", UtilIniGetString(file.c_str(), "other", "a", ""));
}

TEST_F(UtilIniTest, NullValueWritesNothingAndKeepsTheKey)
{
    const std::string file = Path("null.ini");
    UtilIniSetString(file.c_str(), "data", "sComment", "kept");
    // WritePrivateProfileString deletes a key when its value is null. The function must stop
    // before that and report 0.
    EXPECT_EQ(0, UtilIniSetString(file.c_str(), "data", "sComment", nullptr));
    EXPECT_STREQ("kept", UtilIniGetString(file.c_str(), "data", "sComment", ""));
}

TEST_F(UtilIniTest, LongValueIsCutTo1023Characters)
{
    const std::string file = Path("long.ini");
    // Storing succeeds at each length, and the limit shows when reading. With 1024 characters the
    // last one, the "j" at index 1023, is missing and the text ends with the "i" before it; with
    // 1500 characters 477 are lost.
    const struct
    {
        size_t stored;
        size_t read;
    } cases[] = {{1023, 1023}, {1024, 1023}, {1500, 1023}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        std::string value;
        for (size_t i = 0; i < c.stored; i++)
            value += static_cast<char>('a' + i % 26);
        ASSERT_NE(0, UtilIniSetString(file.c_str(), "data", "sComment", value.c_str()));
        EXPECT_STREQ(value.substr(0, c.read).c_str(), UtilIniGetString(file.c_str(), "data", "sComment", ""));
    }
}

TEST_F(UtilIniTest, MalformedFilesGiveDefaults)
{
    std::string binary;
    // 37 is odd, so i * 37 modulo 256 passes through all 256 byte values in each run of 256 steps,
    // 16 times in all. "[" becomes a zero byte, so no section can begin by chance and the default
    // is the only right answer.
    for (int i = 0; i < 4096; i++)
        binary += static_cast<char>((i * 37) % 256 == '[' ? 0 : (i * 37) % 256);
    // The cases hold the wanted keys without their section, under an unclosed or another section,
    // or without "=", and also text of 4 MB in one line or in 200000 short ones. In none of them
    // may a value be found.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"binary", binary},
        {"only zero bytes", std::string(1000, '\0')},
        {"no section", "nTemper=3660\r\nsComment=x\r\n"},
        {"unclosed section", "[data\r\nnTemper=3660\r\n"},
        {"key without equals", "[data]\r\nnTemper\r\nsComment\r\n"},
        {"other section", "[atad]\r\nnTemper=3660\r\nsComment=x\r\n"},
        {"huge junk", std::string(4 * 1024 * 1024, 'x')},
        {"huge lines",
         []
         {
             std::string s;
             for (int i = 0; i < 200000; i++)
                 s += "junk" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
             return s;
         }()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same path is used in each round, so the answer must come from the present content
        // and not from the round before.
        const std::string file = Path("bad.ini");
        WriteRaw(file, c.bytes);
        EXPECT_STREQ("def", UtilIniGetString(file.c_str(), "data", "sComment", "def"));
        EXPECT_EQ(-7, UtilIniGetInt(file.c_str(), "data", "nTemper", -7));
        // Reading never rewrites the file.
        EXPECT_EQ(c.bytes.size(), ReadRaw(file).size());
    }
}

TEST_F(UtilIniTest, FolderInPlaceOfFileGivesDefaults)
{
    const std::string file = Path("folder.ini");
    ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));
    EXPECT_STREQ("def", UtilIniGetString(file.c_str(), "data", "sComment", "def"));
    EXPECT_EQ(5, UtilIniGetInt(file.c_str(), "data", "nTemper", 5));
    // A write must report failure here too, and not only fall back quietly as the reads do.
    EXPECT_EQ(0, UtilIniSetString(file.c_str(), "data", "sComment", "x"));
    // RemoveDirectory works only on an empty folder, so this also relies on the refused write
    // having left nothing inside.
    RemoveDirectoryA(file.c_str());
}
} // namespace
