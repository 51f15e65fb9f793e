/*
 * Checks that CUtilIniTable reads and writes INI text just as the Windows profile functions do,
 * with the system itself giving most expected answers. A set of awkward files is put on disk byte
 * for byte, then the same questions or changes go to a table and to the system calls, and the
 * answers or resulting bytes are compared. A table is filled by Load or Parse, changed in memory
 * by SetString, and reaches the disk only through Save. The last tests cover what the system
 * cannot answer: the return values, failed saves, what is left in the folder, and memory use.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "util/UtilIniTable.h"

namespace
{
struct FileCase
{
    // Shown in the failure trace; two tests also use it to recognise a case, so renaming a case
    // can change which files are skipped.
    const char* name;
    // A std::string and not a C string, since some contents hold zero bytes.
    std::string bytes;
};

// A value the writer sets.
struct Change
{
    // The three pointers are borrowed: text built at run time, such as a long value, must outlive
    // the Change that points to it.
    const char* section;
    const char* key;
    const char* value;
};

// The letters repeat after z, so Letters(28) ends in "zab". A value that is cut, or shifted by
// anything but a multiple of 26, therefore compares as different.
std::string Letters(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

// Files that people edit by hand or that arrive damaged, read through both readers.
std::vector<FileCase> TrickyFiles()
{
    // The two UTF-16 entries pass their length, 30 and 28 bytes, because a string built from the
    // bare literal would end at its first zero byte. In the control character entry the literal is
    // broken after "\x1a" because the c that follows is a hexadecimal digit and would be read as
    // part of the escape.
    return {
        {"empty", ""},
        {"blanks only", " \r\n\t\r\n \x1a\r\n"},
        {"plain", "[data]\r\na=1\r\nb=two words\r\n"},
        {"duplicate keys", "[data]\r\na=1\r\nA=2\r\na=3\r\n"},
        {"duplicate sections", "[data]\r\na=1\r\n[other]\r\nb=2\r\n[DATA]\r\na=3\r\nc=4\r\n"},
        {"blanks around =", "[data]\r\n  a  =  1  \r\n\tb\t=\t7 8\t\r\nc = \r\n d=\r\n"},
        {"blanks around the section", "  [data]  \r\na=1\r\n[ other ]\r\nb=2\r\n"},
        {"quotes",
         "[data]\r\na=\"quoted\"\r\nb='single'\r\nc=\"open\r\nd=\"\r\ne=\"\"\r\nf=''\r\ng=\"in\"side\"\r\n"
         "h=\" x \"\r\ni='mixed\"\r\nj=\"-3\"\r\nk='12'\r\n"},
        {"empty values", "[data]\r\na=\r\nb=\r\nc= \r\n"},
        {"key before any section", "a=1\r\nb=2\r\n[data]\r\nb=3\r\n"},
        {"carriage returns only", "[data]\ra=1\rb=2\r[other]\rc=3\r"},
        {"line feeds only", "[data]\na=1\nb=2\n[other]\nc=3\n"},
        {"carriage returns then a line feed", "[data]\ra=1\rb=2\n[other]\nc=3\n"},
        {"line feed before carriage return", "[data]\n\ra=1\n\rb=2\n\r"},
        {"no line end at the end", "[data]\r\na=last"},
        {"lines without =", "[data]\r\njust a key\r\na\r\nb=2\r\n;comment\r\n=nameless\r\n=again\r\n"},
        {"section lines",
         "[data\r\na=1\r\n[da]ta]\r\nb=2\r\n[data] tail\r\nc=3\r\n[]\r\nd=4\r\n[data]\r\ne=5\r\n"},
        {"empty section name", "[]\r\na=1\r\n[data]\r\nb=2\r\n"},
        {"binary bytes", std::string("\x01\xff[data\x00]\r\na\x1a=1\r\n\x00\x00[data]\r\nb=2\x00"
                                     "3\r\nc\x00d=4\r\n"
                                     "e=\x7f\x80\x81\xa0\xe9\xff\r\nf=\xa0"
                                     "5\xa0\r\ng=\x1a"
                                     "6\x1a\r\n",
                                     66)},
        {"control characters", "[data]\r\na=\x01"
                               "7\r\nb=\x0b"
                               "8\x0c\r\n\x1a"
                               "c=9\r\n"},
        {"numbers", "[data]\r\na=0x1F\r\nb=0b101\r\nc=0o17\r\nd= "
                    "+12\r\ne=-4\r\nf=4294967295\r\ng=99999999999\r\nh=1e3\r\n"
                    "i=0X1F\r\nj=- "
                    "5\r\nk=+-5\r\nl=123456789012345678901234567890123\r\nm=37abc\r\nn=-\r\no=\t-0x10\r\n"},
        {"long value", "[data]\r\na=" + Letters(40000) + "\r\nb=after\r\n"},
        {"long line without =", "[data]\r\n" + Letters(40000) + "\r\na=1\r\n"},
        {"UTF-8 mark", "\xef\xbb\xbf[data]\r\na=caf\xc3\xa9\r\nb=\xe2\x82\xac\r\n"},
        {"UTF-16 mark", std::string("\xff\xfe[\0d\0a\0t\0a\0]\0\r\0\n\0a\0=\0\xe9\0"
                                    "1\0\r\0\n\0",
                                    30)},
        {"UTF-16 big-endian mark", std::string("\xfe\xff\0[\0d\0a\0t\0a\0]\0\r\0\n\0a\0=\0"
                                               "2\0\r\0\n",
                                               28)},
        {"names in other case", "[DaTa]\r\nA=upper\r\nbInter=1\r\nBINTER=2\r\n"},
        {"letters beyond ASCII", "[d\xe4ta]\r\na=1\r\n[D\xc4TA]\r\nb=2\r\n[data]\r\n\xe9=3\r\n\xc9=4\r\n"},
    };
}

// Spellings of one section in other case, with blanks around it and with a letter beyond ASCII,
// next to a section that only some files have.
const char* const kSections[] = {"data", "DATA", " data ", "other", "d\xe4ta"};
// Some names match lines that have no "=" or look like comments, so those lines are asked for as
// keys too. With 5 sections and 20 keys each file is asked 100 places.
const char* const kKeys[] = {"a", "B", "c", "d", "e", "f",      "g",   "h",    "i",          "j",
                             "k", "l", "m", "n", "o", "bInter", " a ", "\xe9", "just a key", ";comment"};

// Gives the system's answer as the expected value. The call cuts its result to the buffer without
// failing, so too small a buffer would make a correct table look wrong.
std::string SystemString(LPCSTR path, LPCSTR section, LPCSTR key, LPCSTR defaultText)
{
    // Room for any text of the file, so that nothing is cut.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // The structure starts zeroed, so for a missing file the size comes from the default alone.
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    // For the 26 bytes of the "plain" file and the default "none" this gives 2 * 26 + 2 * 4 + 2 =
    // 62 characters, the last 2 leaving room for the terminator even when both texts are empty.
    std::vector<char> buffer(2 * data.nFileSizeLow + 2 * strlen(defaultText) + 2);
    const DWORD length = GetPrivateProfileStringA(section, key, defaultText, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), path);
    // The returned length excludes the terminator.
    return std::string(buffer.data(), length);
}

// Binary mode keeps "\r\n" and 0x1A as they are, which the byte comparisons depend on. A file that
// cannot be opened gives an empty string.
std::string ReadRaw(LPCSTR path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is flushed and closed before the function returns and the
// next reader sees all of it.
void WriteRaw(LPCSTR path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Str(const CString& text)
{
    // Taking the length from the CString keeps any zero byte inside the text, which a plain
    // conversion would stop at.
    return std::string(static_cast<LPCSTR>(text), text.GetLength());
}
} // namespace

// One table is loaded per file and then answers all 100 places, while the system call is given the
// path each time.
TEST(UtilIniTable, ReadsEveryFileAsTheSystemReader)
{
    TestTempFolder folder;
    int number = 0;
    for (const FileCase& file : TrickyFiles())
    {
        // A new name for every file: the system may keep what it parsed of a file it has seen.
        const CString path = folder.PathOf(("read" + std::to_string(number++) + ".ini").c_str());
        WriteRaw(path, file.bytes);
        CUtilIniTable table;
        ASSERT_TRUE(table.Load(path)) << file.name;
        for (LPCSTR section : kSections)
            for (LPCSTR key : kKeys)
            {
                SCOPED_TRACE(testing::Message() << file.name << ": [" << section << "] " << key);
                // The default "none" tells a missing key from one with an empty value.
                EXPECT_EQ(Str(table.GetString(section, key, "none")),
                          SystemString(path, section, key, "none"));
                // The system call returns an unsigned number: -77 comes back as 4294967219, and
                // the cast turns it into -77 again.
                EXPECT_EQ(table.GetInt(section, key, -77),
                          static_cast<int>(GetPrivateProfileIntA(section, key, -77, path)));
            }
    }
}

// GetPrivateProfileString strips trailing blanks even from the default it is given, so the
// expected text is asked from the system and not written out here.
TEST(UtilIniTable, DefaultsComeBackAsTheSystemReaderGivesThem)
{
    TestTempFolder folder;
    const CString path = folder.PathOf("defaults.ini");
    WriteRaw(path, "[data]\r\na=1\r\n");
    const CString missing = folder.PathOf("missing.ini");
    CUtilIniTable table;
    ASSERT_TRUE(table.Load(path));
    CUtilIniTable none;
    // A table whose Load failed stays usable and answers with defaults, which the checks below
    // rely on.
    EXPECT_FALSE(none.Load(missing));
    for (LPCSTR defaultText : {"", "plain", "trailing  ", "  leading", "\"quoted\"", "'single'", "\""})
    {
        SCOPED_TRACE(defaultText);
        EXPECT_EQ(Str(table.GetString("data", "zz", defaultText)),
                  SystemString(path, "data", "zz", defaultText));
        EXPECT_EQ(Str(none.GetString("data", "zz", defaultText)),
                  SystemString(missing, "data", "zz", defaultText));
    }
    // A NULL default counts as empty text. The value is written out because SystemString measures
    // its default with strlen and cannot take NULL.
    EXPECT_EQ(Str(table.GetString("data", "zz", NULL)), "");
    EXPECT_EQ(none.GetInt("data", "a", 5), 5);
}

// Every change writes the file exactly as the system's writer would have written it.
TEST(UtilIniTable, WritesAsTheSystemWriter)
{
    // Kept in a variable of its own since the array below holds only a pointer into it.
    const std::string longValue = Letters(5000);
    // The changes cover replacing a value, matching names in other case or with blanks around
    // them, adding a key or a section, and values that are empty, quoted, blank at the front or
    // very long. Each one starts from an untouched copy of the file.
    const Change changes[] = {
        {"data", "a", "new"},     {"DATA", "A", "1"},        {"data", "zz", "added"},
        {"other", "b", "x"},      {"fresh", "k", "v"},       {"data", "b", "  leading blanks"},
        {"data", "c", ""},        {"data", "d", "\"q\""},    {"data", "just a key", "now valued"},
        {"data", "e", "caf\xe9"}, {" data ", " a ", "trim"}, {"data", "a", longValue.c_str()},
    };
    TestTempFolder folder;
    int number = 0;
    for (const FileCase& file : TrickyFiles())
        for (const Change& change : changes)
        {
            SCOPED_TRACE(testing::Message() << file.name << ": [" << change.section << "] " << change.key);
            // The number grows with each pair of file and change, so no path is used twice and
            // nothing the system kept of an earlier file can answer for a new one.
            const std::string id = std::to_string(number++);
            const CString bySystem = folder.PathOf(("system" + id + ".ini").c_str());
            const CString byTable = folder.PathOf(("table" + id + ".ini").c_str());
            WriteRaw(bySystem, file.bytes);
            WriteRaw(byTable, file.bytes);
            ASSERT_TRUE(WritePrivateProfileStringA(change.section, change.key, change.value, bySystem));
            CUtilIniTable table;
            ASSERT_TRUE(table.Load(byTable));
            const bool changed = table.SetString(change.section, change.key, change.value);
            // SetString answers whether the text changed. Saving is left out when it did not, so
            // the file must then already equal what the system wrote.
            ASSERT_TRUE(!changed || table.Save(byTable));
            EXPECT_EQ(ReadRaw(byTable), ReadRaw(bySystem));
            // Where the system's write leaves the bytes as they were, such as setting a value that
            // is already there, SetString must have answered false.
            EXPECT_EQ(changed, ReadRaw(bySystem) != file.bytes);
            // The table answers as a fresh read of the written file.
            CUtilIniTable reread;
            ASSERT_TRUE(reread.Load(byTable));
            EXPECT_EQ(Str(table.GetString(change.section, change.key, "none")),
                      Str(reread.GetString(change.section, change.key, "none")));
        }
}

// Changes one after the other to the same table, values growing and shrinking, write as the system
// writer after the same changes.
TEST(UtilIniTable, ChangesInARowWriteAsTheSystemWriter)
{
    const std::string longValue = Letters(300);
    // The value of "a" goes from 300 characters to 5, 10, 0 and 5 again, with changes to its
    // neighbours in between. The last change sets "b" to the value it already has.
    const Change changes[] = {
        {"data", "a", longValue.c_str()},
        {"data", "a", "short"},
        {"DATA", "b", "x"},
        {"data", "a", "longer now"},
        {"data", "a", ""},
        {"other", "c", "3"},
        {"data", "b", "xyz"},
        {"data", "just a key", "v"},
        {"data", "a", "short"},
        {"other", "c", "33"},
        {"data", "b", "xyz"},
    };
    TestTempFolder folder;
    int number = 0;
    for (const FileCase& file : TrickyFiles())
    {
        // The system's writer reads its own output again at each change, and damaged section lines
        // then move: a table reads a file once.
        if (file.name == std::string("section lines") || file.name == std::string("binary bytes"))
            continue;
        SCOPED_TRACE(file.name);
        const std::string id = std::to_string(number++);
        const CString bySystem = folder.PathOf(("system" + id + ".ini").c_str());
        const CString byTable = folder.PathOf(("table" + id + ".ini").c_str());
        WriteRaw(bySystem, file.bytes);
        CUtilIniTable table;
        // The table starts from the bytes in memory. Its own file does not exist until the single
        // Save after the last change.
        table.Parse(file.bytes.data(), file.bytes.size());
        for (const Change& change : changes)
        {
            ASSERT_TRUE(WritePrivateProfileStringA(change.section, change.key, change.value, bySystem));
            table.SetString(change.section, change.key, change.value);
            // All the places are read again after each change, not just the one that was set, so a
            // change that disturbs a neighbouring value shows at the step that caused it.
            for (const Change& read : changes)
                EXPECT_EQ(Str(table.GetString(read.section, read.key, "none")),
                          SystemString(bySystem, read.section, read.key, "none"))
                    << read.key;
        }
        ASSERT_TRUE(table.Save(byTable));
        EXPECT_EQ(ReadRaw(byTable), ReadRaw(bySystem));
    }
}

TEST(UtilIniTable, SavingMakesTheFileAndItsSection)
{
    TestTempFolder folder;
    const CString path = folder.PathOf("new.ini");
    CUtilIniTable table;
    // The failed Load leaves an empty table, and the changes below build the file from nothing.
    EXPECT_FALSE(table.Load(path));
    EXPECT_TRUE(table.SetString("data", "nTemper0", "36"));
    EXPECT_TRUE(table.SetString("data", "sComment", "a day"));
    // The name matches in other case and the value is the same, so nothing changes, and the saved
    // text keeps the first spelling.
    EXPECT_FALSE(table.SetString("data", "NTEMPER0", "36"));
    ASSERT_TRUE(table.Save(path));
    EXPECT_EQ(ReadRaw(path), "[data]\r\nnTemper0=36\r\nsComment=a day\r\n");
    // Nothing but the file itself is left in the folder.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder.PathOf("*"), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    do
    {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    // An open search handle can keep Windows from removing the folder when the test ends.
    FindClose(search);
    // A helper file left behind by Save would appear here as a second name.
    EXPECT_EQ(names, std::vector<std::string>({"new.ini"}));
}

// A write that cannot be finished leaves the old file whole and says so.
TEST(UtilIniTable, AFailedSaveLeavesTheOldFile)
{
    TestTempFolder folder;
    CUtilIniTable table;
    table.SetString("data", "a", "1");
    // Save does not create missing folders on the way to the file.
    EXPECT_FALSE(table.Save(folder.PathOf("no folder\\day.dat")));

    const CString readOnly = folder.PathOf("locked.ini");
    WriteRaw(readOnly, "[data]\r\na=0\r\n");
    ASSERT_TRUE(SetFileAttributesA(readOnly, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(table.Save(readOnly));
    EXPECT_EQ(ReadRaw(readOnly), "[data]\r\na=0\r\n");
    // Windows refuses to delete a read-only file, so the attribute is cleared for the cleanup of
    // the folder.
    SetFileAttributesA(readOnly, FILE_ATTRIBUTE_NORMAL);

    // A folder that already has the name is a path that exists but can be neither replaced nor
    // read as a file.
    const CString folderInPlace = folder.PathOf("folder.ini");
    ASSERT_TRUE(CreateDirectoryA(folderInPlace, NULL));
    EXPECT_FALSE(table.Save(folderInPlace));
    CUtilIniTable none;
    EXPECT_FALSE(none.Load(folderInPlace));
    RemoveDirectoryA(folderInPlace);
}

// The tables of many day files stay in memory at once.
TEST(UtilIniTable, ADayFilesTableTakesAboutItsText)
{
    const char* const keys[] = {
        "nCervix",     "nMucus",       "bInter",   "bTravel", "bExercise", "bStress",   "bOver",
        "bInsom",      "bDis",         "bIrr",     "bDiz",    "bSick",     "bOvulPain", "bMensPain",
        "bBreastPain", "bBreastSwell", "bHyper",   "bHeight", "bAbd",      "bSex",      "nOvulTest",
        "nPregTest",   "nTemper0",     "nTemper1", "nTime",   "nVagina",   "bEdited"};
    std::string bytes = "[data]\r\n";
    for (const char* key : keys)
        bytes += std::string(key) + "=1\r\n";
    bytes += "sComment=A comment of a day,{{r}}{{n}}some forty characters\r\n";
    CUtilIniTable table;
    // The text has 362 bytes, so the limit is 1448. Wide characters take 724 of these, which
    // leaves 724 for everything else, about 25 bytes for each of the 28 keys.
    table.Parse(bytes.data(), bytes.size());
    // Its text as wide characters and a small index: no text of its own for every name and value.
    EXPECT_LE(table.MemorySize(), 4 * bytes.size());
    // Reading a key near the end shows that the small table still holds its values.
    EXPECT_EQ(table.GetInt("data", "bEdited", 0), 1);
}
