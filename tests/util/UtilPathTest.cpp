/*
 * Checks how CPathParts cuts a path into drive, dir, name and ext, and how MakePath builds a path
 * from them again. Two tables drive the plain split and join cases, while the later tests chain
 * Split, the setters and MakePath on one object. A CPathParts that was given no path starts from
 * the program's own file. That starting point can be redirected for the whole process, so a test
 * that redirects it also undoes this before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScopedCodePage.h"
#include "tests/support/TempFolder.h"
#include "util/UtilPath.h"

namespace
{
struct SplitCase
{
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

// The parts keep their punctuation: drive its colon, dir its leading and trailing separator, ext
// its dot. Only the last dot of the last component starts the extension, so "archive.tar.gz" gives
// "archive.tar" and ".gz", and the dot in the folder "Cal.d" is ignored.
const SplitCase kSplitCases[] = {
    {"C:\\Apps\\Cal\\Lunavell.exe", "C:", "\\Apps\\Cal\\", "Lunavell", ".exe"},
    {"\\\\server\\share\\notes.txt", "", "\\\\server\\share\\", "notes", ".txt"},
    {"C:/Apps/Cal.d/readme", "C:", "/Apps/Cal.d/", "readme", ""},
    {"C:\\Apps/mixed\\x.y", "C:", "\\Apps/mixed\\", "x", ".y"},
    {"archive.tar.gz", "", "", "archive.tar", ".gz"},
    {"Makefile", "", "", "Makefile", ""},
    {"C:relative.txt", "C:", "", "relative", ".txt"},
    {"C:\\Presets\\", "C:", "\\Presets\\", "", ""},
    {".dat", "", "", "", ".dat"},
    {"C:\\Caf\xE9\\f\xEAte.wav", "C:", "\\Caf\xE9\\", "f\xEAte", ".wav"},
    {"", "", "", "", ""},
};

TEST(PathParts, SplitsIntoDriveFolderNameAndExtension)
{
    for (const SplitCase& c : kSplitCases)
    {
        CPathParts parts;
        parts.Split(c.path);
        EXPECT_STREQ(c.drive, parts.drive) << c.path;
        EXPECT_STREQ(c.dir, parts.dir) << c.path;
        EXPECT_STREQ(c.name, parts.name) << c.path;
        EXPECT_STREQ(c.ext, parts.ext) << c.path;
    }
}

TEST(PathParts, SplitKeepsOnlyTheFirst259Characters)
{
    // The folder is 202 characters long and the whole path 2 + 202 + 100 + 4 = 308. Cut at 259, it
    // leaves 259 - 2 - 202 = 55 characters of the name, and the extension falls away entirely.
    const std::string folder = "\\" + std::string(200, 'f') + "\\";
    const std::string path = "C:" + folder + std::string(100, 'n') + ".ext";
    CPathParts parts;
    parts.Split(path.c_str());
    EXPECT_STREQ(folder.c_str(), parts.dir);
    EXPECT_EQ(259 - 2 - static_cast<int>(folder.size()), parts.name.GetLength());
    EXPECT_TRUE(parts.ext.IsEmpty());
}

struct JoinCase
{
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
    const char* joined;
};

// MakePath adds only what is missing: the colon after "D", a backslash after a dir without a
// separator, a dot before an ext without one. An empty dir gets no separator, so "C:" and "name"
// stay the drive-relative "C:name.ext".
const JoinCase kJoinCases[] = {
    {"C:", "\\Apps\\Cal\\", "spring", "wav", "C:\\Apps\\Cal\\spring.wav"},
    {"C:", "\\Apps\\Cal\\", "spring", ".lng", "C:\\Apps\\Cal\\spring.lng"},
    {"C:", "\\Apps\\Cal", "spring", "wav", "C:\\Apps\\Cal\\spring.wav"},
    {"C:", "/Apps/Cal/", "spring", "wav", "C:/Apps/Cal/spring.wav"},
    {"D", "\\Data\\", "day", "dat", "D:\\Data\\day.dat"},
    {"", "\\\\server\\share\\", "notes", ".txt", "\\\\server\\share\\notes.txt"},
    {"", "", "name", "ext", "name.ext"},
    {"C:", "", "name", ".ext", "C:name.ext"},
    {"", "Calendars", "Anna", "", "Calendars\\Anna"},
    {"", "", "", "", ""},
};

TEST(PathParts, JoinsWithOneSeparatorAndOneDot)
{
    for (const JoinCase& c : kJoinCases)
    {
        CPathParts parts;
        parts.drive = c.drive;
        parts.dir = c.dir;
        parts.name = c.name;
        parts.ext = c.ext;
        // The filler text makes the all-empty row meaningful: an empty CString would pass it even
        // if MakePath never wrote to its output.
        CString joined = "not emptied";
        parts.MakePath(joined);
        EXPECT_STREQ(c.joined, joined) << c.drive << "|" << c.dir << "|" << c.name << "|" << c.ext;
    }
}

TEST(PathParts, SettersReplaceOnePartOfTheSplitPath)
{
    CPathParts parts;
    parts.Split("C:\\Apps\\Cal\\Lunavell.exe");
    parts.SetName("spring");
    parts.SetExt("wav");
    CString joined;
    parts.MakePath(joined);
    EXPECT_STREQ("C:\\Apps\\Cal\\spring.wav", joined);

    parts.SetExt(".lng");
    parts.MakePath(joined);
    EXPECT_STREQ("C:\\Apps\\Cal\\spring.lng", joined);

    // This dir has no trailing separator, so MakePath has to supply it. The drive still comes from
    // the Split above.
    parts.SetDir("\\Apps\\Cal\\Zelvo");
    parts.SetName("index");
    parts.SetExt("htm");
    parts.MakePath(joined);
    EXPECT_STREQ("C:\\Apps\\Cal\\Zelvo\\index.htm", joined);
}

TEST(PathParts, NameWithoutDotJoinsWithoutDot)
{
    CPathParts parts;
    parts.Split("C:\\Apps\\README");
    EXPECT_TRUE(parts.ext.IsEmpty());
    CString joined;
    parts.MakePath(joined);
    EXPECT_STREQ("C:\\Apps\\README", joined);
}

TEST(PathParts, DefaultsToTheRealProgramFile)
{
    char module[MAX_PATH] = "";
    GetModuleFileNameA(NULL, module, MAX_PATH);
    CPathParts parts;
    CString joined;
    parts.MakePath(joined);
    EXPECT_STREQ(module, joined);
    EXPECT_EQ(0, parts.ext.CompareNoCase(".exe"));
}

TEST(PathParts, OverriddenProgramPathIsTheDefaultUntilReset)
{
    char module[MAX_PATH] = "";
    GetModuleFileNameA(NULL, module, MAX_PATH);

    // Set before the object is built, because the constructor already fills the parts from the
    // program path.
    UtilOverrideProgramPath("C:\\Test Folder\\Lunavell.exe");
    CPathParts parts;
    EXPECT_STREQ("C:", parts.drive);
    EXPECT_STREQ("\\Test Folder\\", parts.dir);
    EXPECT_STREQ("Lunavell", parts.name);
    EXPECT_STREQ(".exe", parts.ext);

    // Split(NULL) goes back to the program's file after the parts were changed.
    parts.SetName("english");
    parts.SetExt("lng");
    parts.Split(NULL);
    EXPECT_STREQ("Lunavell", parts.name);
    EXPECT_STREQ(".exe", parts.ext);

    // NULL ends the override. The checks above are EXPECTs, which do not leave the test, so this
    // line is reached even when one fails.
    UtilOverrideProgramPath(NULL);
    CPathParts real;
    CString joined;
    real.MakePath(joined);
    EXPECT_STREQ(module, joined);
}

TEST(PathParts, TestProgramFolderServesAsTheProgramFolder)
{
    CString expected;
    {
        // The inner block ends the folder's life before the last check, which needs the real
        // program path back. That is why expected is declared outside it.
        TestProgramFolder folder;
        expected = folder.PathOf("english.lng");
        CPathParts parts;
        parts.SetName("english");
        parts.SetExt(".lng");
        CString joined;
        parts.MakePath(joined);
        EXPECT_STREQ(expected, joined);
    }
    CPathParts afterwards;
    CString joined;
    afterwards.MakePath(joined);
    EXPECT_STRNE(expected, joined);
}

TEST(PathParts, DoubleByteCharactersEndingInBackslashAreNotSeparators)
{
    // In code page 932 the second byte of a double-byte character may be 0x5C, the code of the
    // backslash. A bytewise search would cut such a character in half.
    ScopedCodePage japanese(932);
    CPathParts parts;
    parts.Split("C:\\" SJIS_TRAIL_BACKSLASH "\\" SJIS_TRAIL_BACKSLASH ".txt");
    EXPECT_STREQ("\\" SJIS_TRAIL_BACKSLASH "\\", parts.dir);
    EXPECT_STREQ(SJIS_TRAIL_BACKSLASH, parts.name);
    EXPECT_STREQ(".txt", parts.ext);

    parts.Split("C:\\Apps\\" SJIS_TRAIL_BACKSLASH);
    EXPECT_STREQ("\\Apps\\", parts.dir);
    EXPECT_STREQ(SJIS_TRAIL_BACKSLASH, parts.name);

    // The dir ends in a 0x5C byte that is half a character, so MakePath must still append a
    // separator.
    parts.SetDir("\\Apps\\" SJIS_TRAIL_BACKSLASH);
    parts.SetName("spring");
    parts.SetExt("wav");
    CString joined;
    parts.MakePath(joined);
    EXPECT_STREQ("C:\\Apps\\" SJIS_TRAIL_BACKSLASH "\\spring.wav", joined);
}
} // namespace
