/*
 * Tests the file helpers on real files: name checks, existence, listings, whole-file writes,
 * clean-up of temporary files and deletion through the shell. Tests that touch the disk run in a
 * temporary folder held by their fixture, set up a small tree there, call one helper and then look
 * at what is left on disk. Where the real system cannot be used, because a drive root would be
 * deleted or a file system must report odd attributes, an override function takes its place and is
 * removed again before the test ends. Failure cases check that old content survives and that no
 * temporary file remains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FileWriteCutter.h"
#include "tests/support/ScopedCodePage.h"
#include "tests/support/TempFolder.h"
#include "util/UtilFiles.h"

namespace
{
// Listings come in file-system order; compare them as sets.
std::vector<std::string> Sorted(const CStringArray& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.push_back(std::string(list[i]));
    // The order is by byte value, so a period comes first and capitals come before small letters.
    // Expected lists must be written that way: "LICENSE", "Spring.Green", "readme".
    std::sort(items.begin(), items.end());
    return items;
}

std::string ReadBytes(const CString& path)
{
    // Binary mode keeps carriage returns as they are on disk. A file that cannot be opened reads
    // as an empty string, so existence has to be asked for separately.
    std::ifstream in(std::string(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const CString& path)
{
    // Works for files and folders alike and sees hidden entries, independently of the helpers
    // under test.
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

TEST(UtilIsValidFileName, AcceptsOrdinaryNamesOnly)
{
    const struct
    {
        const char* name;
        BOOL valid;
    } cases[] = {
        {"My Calendar", TRUE},
        {"Anna 2024", TRUE},
        {"a.b", TRUE},
        {"Caf\xE9 cr\xE8me", TRUE},
        {"", FALSE},
        {"a/b", FALSE},
        {"a\\b", FALSE},
        {"a:b", FALSE},
        {"a*b", FALSE},
        {"a?b", FALSE},
        {"a\"b", FALSE},
        {"a<b", FALSE},
        {"a>b", FALSE},
        {"a|b", FALSE},
        {"|", FALSE},
        {"name?", FALSE},
        // The system drops trailing dots and spaces: these would name another folder.
        {".", FALSE},
        {"..", FALSE},
        {"Anna.", FALSE},
        {"Anna ", FALSE},
    };
    // The brackets in the message make an empty name or a trailing space visible.
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, UtilIsValidFileName(c.name)) << "[" << c.name << "]";
    EXPECT_FALSE(UtilIsValidFileName(NULL));
}

TEST(UtilIsValidFileName, DoubleByteCharactersWithForbiddenTrailBytesAreValid)
{
    // In code page 932 the second byte of a character can have the value of a backslash or a bar.
    // A search byte by byte would take it for a separator and refuse the name.
    ScopedCodePage japanese(932);
    EXPECT_TRUE(UtilIsValidFileName(SJIS_TRAIL_BACKSLASH));
    EXPECT_TRUE(UtilIsValidFileName("Anna " SJIS_TRAIL_BAR));
    // A real backslash right after such a character must still be found, so the check has to step
    // by characters and not merely skip suspicious bytes.
    EXPECT_FALSE(UtilIsValidFileName(SJIS_TRAIL_BACKSLASH "\\"));
}

class FilesInTempFolder : public testing::Test
{
  protected:
    // The test framework builds a new fixture object for each test, so no test sees the files of
    // another.
    TestTempFolder temp;
};

// The system opens a device for these names in any folder, or cannot keep the file at all.
TEST(UtilFiles, OwnFileNamesAreNeitherDevicesNorUnstorable)
{
    // The superscript digits in the code page of the test; a "?" where it has none.
    auto ansi = [](const wchar_t* wide)
    {
        // The zeroed buffer leaves an empty string if the conversion fails, and an empty name is
        // refused as well.
        char text[32] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, NULL, NULL);
        return std::string(text);
    };
    // The list covers the empty name, device names in mixed case with extensions or a space before
    // the period, forbidden and control characters, and trailing dots or spaces. If a superscript
    // digit turns into "?", the name is refused for that character, so the expectation holds in
    // either code page.
    const std::string refused[] = {"",
                                   "CON",
                                   "con.txt",
                                   "PRN",
                                   "AUX .dat",
                                   "NUL",
                                   "nul.a.b",
                                   "COM0",
                                   "com1",
                                   "COM9.x",
                                   "LPT0",
                                   "lpt9",
                                   "CONIN$",
                                   "conout$.txt",
                                   ansi(L"COM\u00b9"),
                                   ansi(L"LPT\u00b2.dat"),
                                   ansi(L"com\u00b3"),
                                   "a*b",
                                   "a?b",
                                   "a|b",
                                   "a\\b",
                                   "a:b",
                                   "tab\there",
                                   "\x1f",
                                   "Anna.",
                                   "Anna "};
    for (const std::string& name : refused)
        EXPECT_FALSE(UtilIsOwnFileName(name.c_str())) << "[" << name << "]";
    EXPECT_FALSE(UtilIsOwnFileName(NULL));
    // These come close to device names but are not: "COM10" has a digit too many, "LPT" has none,
    // "CONSOLE" merely begins like one. The last name is split into two literals because the
    // letter a is a hexadecimal digit and would otherwise be read as part of the \xef escape.
    for (const char* name :
         {"Anna", "CONSOLE", "COM10", "LPT", "COMA", "NULL", ".hidden", " Anna", "Theme 2.0",
          "Ma\xef"
          "a"})
        EXPECT_TRUE(UtilIsOwnFileName(name)) << "[" << name << "]";
}

// The devices' names in any case, alone or with one or more extensions; names that only begin or end
// like them are free.
TEST(UtilFiles, ReservedNamesAreTheDevicesWithOrWithoutAnExtensionInAnyCase)
{
    std::vector<std::string> devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    // Ten digits for two kinds of port add 20 names to the six fixed ones, which makes 26 devices.
    for (char digit = '0'; digit <= '9'; ++digit)
        for (const char* port : {"COM", "LPT"})
            devices.push_back(port + std::string(1, digit));
    for (const std::string& device : devices)
    {
        std::string lower = device, mixed = device;
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
        // first.
        for (char& c : lower)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        // The mixed form starts as the capital name and takes over one small letter: "CON" becomes
        // "cON".
        mixed[0] = lower[0];
        // What counts is the part before the first period, without spaces at its end: "CON .dat"
        // and "cON.a.b" both name the device.
        for (const std::string& name : {device, lower, mixed, device + ".txt", lower + ".dat", mixed + ".a.b",
                                        device + " .dat", device + "."})
            EXPECT_TRUE(UtilIsReservedName(name.c_str())) << "[" << name << "]";
    }
    // A device name in the extension is harmless: "Anna.CON" and "x.nul" are free, and ".con" has
    // nothing before its period.
    for (const char* name : {"", "Anna", "CONSOLE", "ACON", "CON2", "COM10", "LPT", "COMA", "NULL", "AUX1",
                             "Anna.CON", "x.nul", ".con", "Theme 2.0"})
        EXPECT_FALSE(UtilIsReservedName(name)) << "[" << name << "]";
}

TEST_F(FilesInTempFolder, ExistenceOfFilesAndFolders)
{
    temp.WriteFile("Default.dat", "x");
    temp.WriteFile("hidden.dat");
    SetFileAttributesA(temp.PathOf("hidden.dat"), FILE_ATTRIBUTE_HIDDEN);
    temp.WriteFile("plain.dat");
    // Setting "normal" clears the other attributes, such as the archive mark that a new file
    // usually gets.
    SetFileAttributesA(temp.PathOf("plain.dat"), FILE_ATTRIBUTE_NORMAL);
    temp.MakeFolder("Calendars");

    // UtilFolderExists also answers TRUE for a file, so it tells that the path exists and not that
    // it is a folder. It disregards spaces and separators around the path, and a path with nothing
    // else in it counts as existing. UtilFileExists takes the path as it stands: a trailing
    // separator or leading spaces make it FALSE.
    const struct
    {
        CString path;
        BOOL file;
        BOOL folder;
    } cases[] = {
        {temp.PathOf("Default.dat"), TRUE, TRUE},
        {temp.PathOf("hidden.dat"), TRUE, TRUE},
        {temp.PathOf("plain.dat"), TRUE, TRUE},
        {temp.PathOf("Calendars"), TRUE, TRUE},
        {temp.PathOf("Calendars\\"), FALSE, TRUE},
        {temp.PathOf("Calendars/ \\ "), FALSE, TRUE},
        {"  " + temp.PathOf("Calendars"), FALSE, TRUE},
        {temp.PathOf("missing"), FALSE, FALSE},
        {temp.PathOf("missing\\"), FALSE, FALSE},
        {"", FALSE, TRUE},
        {"  ", FALSE, TRUE},
        {"\\", FALSE, TRUE},
        {" \t/\\ ", FALSE, TRUE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.file, UtilFileExists(c.path)) << "[" << static_cast<LPCSTR>(c.path) << "]";
        EXPECT_EQ(c.folder, UtilFolderExists(c.path)) << "[" << static_cast<LPCSTR>(c.path) << "]";
    }
    // NULL is treated like the empty path: no file, but an existing folder.
    EXPECT_FALSE(UtilFileExists(NULL));
    EXPECT_TRUE(UtilFolderExists(NULL));
}

namespace
{
// The override is a plain function without a context argument, so the test passes it the wanted
// attributes through this global.
DWORD g_reportedAttributes = 0;

// The entry as found, with the attributes a file system may report for it.
HANDLE WINAPI FindWithAttributes(LPCSTR pattern, LPWIN32_FIND_DATAA entry)
{
    // The search itself is real, so its handle can be closed in the normal way, and a missing file
    // is still reported as missing. Just the attributes of a found entry are replaced.
    HANDLE search = FindFirstFileA(pattern, entry);
    if (search != INVALID_HANDLE_VALUE)
        entry->dwFileAttributes = g_reportedAttributes;
    return search;
}
} // namespace

// A file whose only attribute is "normal", or one outside the first seven, exists all the same.
TEST_F(FilesInTempFolder, FileExistsWhateverItsAttributes)
{
    temp.WriteFile("plain.dat");
    UtilOverrideFindFirstFile(FindWithAttributes);
    // Zero is included because a test of the form "attributes & mask" would take such a file for a
    // missing one.
    for (DWORD attributes :
         {DWORD(FILE_ATTRIBUTE_NORMAL), DWORD(FILE_ATTRIBUTE_TEMPORARY),
          DWORD(FILE_ATTRIBUTE_NOT_CONTENT_INDEXED), DWORD(FILE_ATTRIBUTE_OFFLINE), DWORD(0)})
    {
        g_reportedAttributes = attributes;
        EXPECT_TRUE(UtilFileExists(temp.PathOf("plain.dat"))) << std::hex << attributes;
        EXPECT_FALSE(UtilFileExists(temp.PathOf("missing.dat"))) << std::hex << attributes;
    }
    // Put back so that later tests see real attributes. The checks above use EXPECT, which does
    // not leave the test early, so this line is reached after a failed check too.
    UtilOverrideFindFirstFile(NULL);
}

namespace
{
std::vector<std::string> g_shellDeletes;

// Deletes nothing: records what the shell was asked to delete and reports success.
int WINAPI RecordShellDelete(LPSHFILEOPSTRUCTA operation)
{
    // pFrom is a list of paths, each ended by a zero and the whole by a second one. The conversion
    // to a string stops at the first zero and so records the first path.
    g_shellDeletes.push_back(operation->pFrom);
    // SHFileOperation reports success with zero.
    return 0;
}
} // namespace

// Deleting the root of a drive would empty the whole drive: the shell is never asked.
TEST_F(FilesInTempFolder, ShellDeleteRefusesADriveRoot)
{
    // The list is global and outlives a test, so leftovers are removed first.
    g_shellDeletes.clear();
    UtilOverrideShellFileOperation(RecordShellDelete);
    // This local string hides the fixture member of the same name, which is why the member is
    // reached through "this".
    const std::string temp = std::string(this->temp.PathOf(""));
    // The first two characters are the drive, such as "C:". The forms built from it below lead to
    // the same root, some only once "." and ".." are resolved: "C:\Windows\.." is "C:\". The root
    // of a network share is refused in the same way.
    const std::string drive = temp.substr(0, 2);
    for (const std::string& root :
         {drive, drive + "\\", drive + "/", drive + "\\.", drive + "\\Windows\\..", std::string("\\"),
          std::string("\\\\server\\share"), std::string("\\\\server\\share\\")})
        EXPECT_FALSE(UtilShellDelete(root.c_str(), FALSE)) << root;
    EXPECT_EQ(std::vector<std::string>{}, g_shellDeletes);

    // An ordinary path must arrive at the recorder unchanged. This also proves that the override
    // was in force, without which the empty list above would say nothing. The folder need not
    // exist, as nothing is deleted.
    EXPECT_TRUE(UtilShellDelete((temp + "Calendars").c_str(), TRUE));
    UtilOverrideShellFileOperation(NULL);
    EXPECT_EQ(std::vector<std::string>{temp + "Calendars"}, g_shellDeletes);
}

TEST_F(FilesInTempFolder, ListFoldersGivesSubFoldersWithoutPeriodNames)
{
    // The nested folder, the name with a leading period and the text file must be left out: the
    // listing goes one level deep and holds folders alone.
    temp.MakeFolder("Calendars\\Anna");
    temp.MakeFolder("Calendars\\Beth Smith");
    temp.MakeFolder("Calendars\\.backup");
    temp.MakeFolder("Calendars\\Anna\\nested");
    temp.WriteFile("Calendars\\notes.txt");
    const CString calendars = temp.PathOf("Calendars");

    CStringArray list;
    // An entry from earlier use must disappear, since the helper replaces the list and does not
    // add to it.
    list.Add("stale");
    EXPECT_TRUE(UtilListFolders(calendars, list, FALSE));
    EXPECT_EQ((std::vector<std::string>{"Anna", "Beth Smith"}), Sorted(list));

    // Mixed separators at the end of the folder are dropped before the names are joined on, so a
    // full path has a single backslash there.
    EXPECT_TRUE(UtilListFolders(calendars + "\\/\\", list, TRUE));
    EXPECT_EQ((std::vector<std::string>{std::string(calendars + "\\Anna"),
                                        std::string(calendars + "\\Beth Smith")}),
              Sorted(list));
}

TEST_F(FilesInTempFolder, ListFoldersOfMissingEmptyOrFileOnlyFolders)
{
    temp.WriteFile("Files\\a.dat");
    temp.MakeFolder("Empty");
    // The result tells a readable folder without sub-folders, TRUE, from one that cannot be
    // listed, FALSE. The list ends up empty in both cases, even on failure.
    const struct
    {
        CString folder;
        BOOL result;
    } cases[] = {
        {temp.PathOf("Files"), TRUE},
        {temp.PathOf("Empty"), TRUE},
        {temp.PathOf("Missing"), FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases)
    {
        CStringArray list;
        list.Add("stale");
        EXPECT_EQ(c.result, UtilListFolders(c.folder, list, FALSE)) << static_cast<LPCSTR>(c.folder);
        EXPECT_EQ(0, list.GetSize()) << static_cast<LPCSTR>(c.folder);
    }
    CStringArray list;
    EXPECT_FALSE(UtilListFolders(NULL, list, FALSE));
}

TEST_F(FilesInTempFolder, ListFilesByMask)
{
    temp.WriteFile("Presets\\Default.dat");
    temp.WriteFile("Presets\\Spring.Green.dat");
    // This name is nothing but an extension. Stripped, it would be an empty string, so it is left
    // out of stripped listings and kept in the others.
    temp.WriteFile("Presets\\.dat");
    temp.WriteFile("Presets\\readme.txt");
    temp.WriteFile("Presets\\LICENSE");
    // Fits the mask "*.dat" but is a folder, so it must not appear among the files.
    temp.MakeFolder("Presets\\folder.dat");
    const CString presets = temp.PathOf("Presets");
    using Names = std::vector<std::string>;

    // Stripping takes off the last extension alone: "Spring.Green.dat" becomes "Spring.Green", and
    // "LICENSE" stays as it is. The mask "*.*" also finds names without a period. A mask that fits
    // nothing still succeeds with an empty list, and separators and spaces after the folder are
    // ignored.
    const struct
    {
        CString folder;
        const char* mask;
        BOOL fullPaths;
        BOOL strip;
        Names expected;
    } cases[] = {
        {presets, "*.dat", FALSE, TRUE, {"Default", "Spring.Green"}},
        {presets, "*.dat", FALSE, FALSE, {".dat", "Default.dat", "Spring.Green.dat"}},
        {presets, "*.*", FALSE, TRUE, {"Default", "LICENSE", "Spring.Green", "readme"}},
        {presets, "*.lng", FALSE, TRUE, {}},
        {presets + " /\\ ", "*.txt", FALSE, TRUE, {"readme"}},
        {presets,
         "*.dat",
         TRUE,
         TRUE,
         {std::string(presets + "\\Default"), std::string(presets + "\\Spring.Green")}},
        {presets, "*.txt", TRUE, FALSE, {std::string(presets + "\\readme.txt")}},
    };
    for (const auto& c : cases)
    {
        CStringArray list;
        list.Add("stale");
        EXPECT_TRUE(UtilListFiles(c.folder, c.mask, list, c.fullPaths, c.strip)) << c.mask;
        EXPECT_EQ(c.expected, Sorted(list)) << static_cast<LPCSTR>(c.folder) << " " << c.mask;
    }
}

TEST_F(FilesInTempFolder, ListFilesOfMissingOrEmptyFolderFails)
{
    temp.WriteFile("Default.dat");
    // An empty or NULL folder is a failure here and does not stand for the current folder, unlike
    // in UtilFolderExists.
    const char* folders[] = {"", NULL, "\\no such folder\\at all"};
    for (const char* folder : folders)
    {
        CStringArray list;
        list.Add("stale");
        EXPECT_FALSE(UtilListFiles(folder, "*.dat", list, FALSE, TRUE)) << (folder ? folder : "NULL");
        EXPECT_EQ(0, list.GetSize());
    }
}

TEST_F(FilesInTempFolder, WriteTextFileWritesTheBytesAsTheyAre)
{
    const CString path = temp.PathOf("report.txt");
    // The older text is longer than the new one, so a write that did not shorten the file would
    // leave its tail behind.
    temp.WriteFile("report.txt", "an older and much longer content that must go away");
    // The text mixes both kinds of line end and a byte beyond ASCII. Writing in text mode would
    // turn the lone \n into \r\n and fail the comparison.
    const std::string text = "line 1\r\nline 2\nCaf\xE9\r\n";
    EXPECT_TRUE(UtilWriteTextFile(path, text.c_str()));
    EXPECT_EQ(text, ReadBytes(path));

    EXPECT_TRUE(UtilWriteTextFile(path, ""));
    EXPECT_EQ("", ReadBytes(path));
}

// The new text takes the file's place only once it is written whole, which no program may hold open
// meanwhile: a held file keeps what it had rather than a part of the new text, and the write is told
// as failed. Once it is closed the write goes through.
TEST_F(FilesInTempFolder, WriteTextFileKeepsAFileAReaderHoldsWhole)
{
    const CString path = temp.PathOf("open.txt");
    temp.WriteFile("open.txt", "old");
    // The reader shares reading, writing and deleting, so simply opening the file and overwriting
    // it would succeed. That the call fails shows that it does not write into the held file.
    HANDLE reader = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    EXPECT_FALSE(UtilWriteTextFile(path, "new"));
    CloseHandle(reader);
    EXPECT_EQ("old", ReadBytes(path));
    // The failed attempt must also have removed its own temporary file.
    EXPECT_EQ(TestFileNames(temp.Path()), std::vector<std::string>{"open.txt"});
    EXPECT_TRUE(UtilWriteTextFile(path, "new"));
    EXPECT_EQ("new", ReadBytes(path));
}

// A disk that fills half-way: the file the user chose keeps its old text, no temporary file stays.
TEST_F(FilesInTempFolder, WriteTextFileCutHalfWayLeavesTheOldFileWhole)
{
    const CString path = temp.PathOf("report.txt");
    temp.WriteFile("report.txt", "her earlier report");
    FileWriteCutter cutter;
    // Without the cutter in place the write would go through and the test would mean nothing, so
    // it stops here.
    ASSERT_TRUE(cutter.Installed());
    cutter.CutNextWrite();
    EXPECT_FALSE(UtilWriteTextFile(path, "a new report that does not fit"));
    // Confirms that the failure came from the one cut write and not from something earlier, such
    // as a file that could not be created.
    EXPECT_EQ(1, cutter.Cuts());
    EXPECT_EQ("her earlier report", ReadBytes(path));
    EXPECT_EQ(TestFileNames(temp.Path()), std::vector<std::string>{"report.txt"});
}

TEST_F(FilesInTempFolder, WriteTextFileThatCannotBeOpenedFails)
{
    // A folder stands where the file should go, the parent folder is missing, or there is no name:
    // three reasons why the text cannot reach its place.
    temp.MakeFolder("folder");
    EXPECT_FALSE(UtilWriteTextFile(temp.PathOf("missing\\report.txt"), "x"));
    EXPECT_FALSE(UtilWriteTextFile(temp.PathOf("folder"), "x"));
    EXPECT_FALSE(UtilWriteTextFile("", "x"));
}

TEST_F(FilesInTempFolder, ReplaceFileBytesLeavesTheOldFileWholeOnFailure)
{
    temp.WriteFile("calendar.dat", "old");
    const CString path = temp.PathOf("calendar.dat");
    // The length is passed separately: "new bytes" has 9 bytes, without the closing zero.
    EXPECT_TRUE(UtilReplaceFileBytes(path, "new bytes", 9));
    EXPECT_EQ("new bytes", ReadBytes(path));
    // The file need not exist beforehand, and zero bytes are valid content that gives an empty
    // file.
    EXPECT_TRUE(UtilReplaceFileBytes(temp.PathOf("fresh.dat"), "", 0));
    EXPECT_TRUE(Exists(temp.PathOf("fresh.dat")));

    // Another program holds the file and lets nobody replace it.
    HANDLE held =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(UtilReplaceFileBytes(path, "lost", 4));
    CloseHandle(held);
    EXPECT_EQ("new bytes", ReadBytes(path));
    EXPECT_FALSE(UtilReplaceFileBytes(temp.PathOf("missing\\x.dat"), "x", 1));
    CStringArray files;
    // The mask takes in every file in the folder, so a temporary file left by one of the failed
    // calls would show up.
    UtilListFiles(temp.PathOf(""), "*.*", files, FALSE, FALSE);
    EXPECT_EQ((std::vector<std::string>{"calendar.dat", "fresh.dat"}), Sorted(files))
        << "no temporary file is left";
}

// Only the replacement's own temporary files go, and only once nobody can still be writing them.
TEST_F(FilesInTempFolder, LeftTemporaryFilesOfReplacementsAreDeletedOnceAMinuteOld)
{
    // The first three names fit and must go: "lun", hexadecimal digits in either case, ".tmp". The
    // others each miss by a detail: five digits, letters beyond f, no digits, another extension,
    // or something before or after.
    const char* names[] = {"lun1.tmp",  "lunA3f2.tmp", "LUN00FF.TMP", "lun12345.tmp", "lunar notes.tmp",
                           "lunch.tmp", "lun.tmp",     "lun1a.dat",   "xlun1.tmp",    "lun1a.tmp.bak"};
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto Ago = [&now](int seconds)
    {
        // File times count in steps of 100 nanoseconds, so a second is 10,000,000 steps and 61
        // seconds are 610,000,000. The two halves are joined into one 64-bit number so that the
        // subtraction borrows correctly.
        ULARGE_INTEGER time = {{now.dwLowDateTime, now.dwHighDateTime}};
        time.QuadPart -= static_cast<ULONGLONG>(seconds) * 10000000ULL;
        return FILETIME{time.LowPart, time.HighPart};
    };
    const auto Age = [this](LPCSTR name, const FILETIME& written)
    {
        HANDLE file =
            CreateFileA(temp.PathOf(name), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << name;
        EXPECT_TRUE(SetFileTime(file, NULL, NULL, &written));
        CloseHandle(file);
    };
    for (const char* name : names)
    {
        temp.WriteFile(name, "x");
        // One second past the minute, which makes these files just old enough.
        Age(name, Ago(61));
    }
    temp.WriteFile("lun2b.tmp", "being written");
    // Ten seconds short of the limit, which leaves the test time to run before the file grows old
    // enough to be deleted.
    Age("lun2b.tmp", Ago(50));
    // The name fits and the age is an hour, but it is a folder, so it must stay and not be
    // counted.
    temp.MakeFolder("lun3c.tmp");
    Age("lun3c.tmp", Ago(3600));

    EXPECT_EQ(3, UtilDeleteLeftTempFiles(temp.Path()));
    CStringArray files;
    UtilListFiles(temp.Path(), "*", files, FALSE, FALSE);
    EXPECT_EQ((std::vector<std::string>{"lun.tmp", "lun12345.tmp", "lun1a.dat", "lun1a.tmp.bak", "lun2b.tmp",
                                        "lunar notes.tmp", "lunch.tmp", "xlun1.tmp"}),
              Sorted(files));
    // Asked for separately because UtilListFiles leaves folders out.
    EXPECT_TRUE(Exists(temp.PathOf("lun3c.tmp")));
    EXPECT_EQ(0, UtilDeleteLeftTempFiles(temp.PathOf("missing")));
    EXPECT_EQ(0, UtilDeleteLeftTempFiles(""));
    EXPECT_EQ(0, UtilDeleteLeftTempFiles(NULL));
}

TEST_F(FilesInTempFolder, ShellDeleteRemovesAWholeTree)
{
    temp.WriteFile("Calendars\\Anna\\calendar.dat", "cycles");
    temp.WriteFile("Calendars\\Anna\\day20240101.dat");
    temp.WriteFile("Calendars\\Anna\\sub\\deeper\\x.dat");
    // DeleteFile refuses a read-only file, so this one shows that the shell deletion gets past the
    // attribute.
    SetFileAttributesA(temp.PathOf("Calendars\\Anna\\calendar.dat"), FILE_ATTRIBUTE_READONLY);
    temp.WriteFile("Calendars\\Beth\\calendar.dat");

    EXPECT_TRUE(UtilShellDelete(temp.PathOf("Calendars\\Anna"), FALSE));
    EXPECT_FALSE(Exists(temp.PathOf("Calendars\\Anna")));
    EXPECT_TRUE(Exists(temp.PathOf("Calendars\\Beth\\calendar.dat")));

    // A single file can be deleted as well; the folder that held it stays, even though it is now
    // empty.
    EXPECT_TRUE(UtilShellDelete(temp.PathOf("Calendars\\Beth\\calendar.dat"), FALSE));
    EXPECT_FALSE(Exists(temp.PathOf("Calendars\\Beth\\calendar.dat")));
    EXPECT_TRUE(Exists(temp.PathOf("Calendars\\Beth")));
}

TEST_F(FilesInTempFolder, ShellDeleteOfMissingPathFails)
{
    EXPECT_FALSE(UtilShellDelete(temp.PathOf("missing"), FALSE));
}

TEST_F(FilesInTempFolder, ShellDeleteRefusesWildcardsEmptyAndLongPaths)
{
    temp.WriteFile("Calendars\\Anna\\calendar.dat");
    temp.WriteFile("Calendars\\Beth\\calendar.dat");
    // With 261 letters the name alone is longer than MAX_PATH, 260, whatever the length of the
    // temporary folder's path.
    const CString tooLong = temp.PathOf(std::string(261, 'x').c_str());
    // The shell expands wildcards in the paths it is given, so a pattern that got through would
    // delete every match. They are refused in the middle of a path as well as at its end.
    const CString refused[] = {
        "",
        temp.PathOf("Calendars\\*"),
        temp.PathOf("Calendars\\*.*"),
        temp.PathOf("Calendars\\Ann?"),
        temp.PathOf("Calendars\\*\\calendar.dat"),
        tooLong,
    };
    for (const CString& path : refused)
        EXPECT_FALSE(UtilShellDelete(path, FALSE)) << static_cast<LPCSTR>(path);
    EXPECT_FALSE(UtilShellDelete(NULL, FALSE));
    // Both files fit one or more of the patterns above, so they would be gone had a single one
    // reached the shell.
    EXPECT_TRUE(Exists(temp.PathOf("Calendars\\Anna\\calendar.dat")));
    EXPECT_TRUE(Exists(temp.PathOf("Calendars\\Beth\\calendar.dat")));
}
} // namespace
