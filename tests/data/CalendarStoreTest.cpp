/*
 * Checks the calendar store against real folders and files: opening, listing and deleting
 * calendars, defaults, the INI text on disk, caching, batches and failed writes. The tests share
 * one fixture, whose m_calendar has to be opened before the file helpers point anywhere useful,
 * since their paths follow the name of the open calendar. Files are written past the calendar with
 * a chosen age, values are read back through it, and recorders count the file opens and registry
 * reads that took. The age matters because the store judges by file and folder times whether what
 * it remembers still holds. Two longer scenarios are fixture methods, each run once with a fresh
 * folder and once with one dated an hour back.
 */
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "data/Settings.h"
#include "tests/data/CalendarTestSupport.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/RegistryReadRecorder.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

namespace
{
// The helpers that take a file name work in the folder of the calendar that is open at that
// moment. After a switch from Anna to Bob the same name means Bob's file, so a test that touches
// another calendar's files builds the path with CalendarPath instead.
class CalendarStore : public CalendarTest
{
  protected:
    // True for a folder as well as for a file, since both have attributes.
    bool Exists(LPCSTR path) const { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

    // Returns the names sorted, because the order in which a folder is enumerated is not part of
    // what the tests check. The result of the call itself goes to m_listed.
    std::vector<std::string> List()
    {
        CStringArray names;
        // An entry already in the array shows whether GetCalendarList empties it. If it did not,
        // "left over" would turn up in each expected list, the empty ones included.
        names.Add("left over");
        m_listed = m_calendar.GetCalendarList(names);
        std::vector<std::string> result;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            result.push_back(std::string(names[i]));
        std::sort(result.begin(), result.end());
        return result;
    }

    // What GetCalendarList returned in the latest List(). It tells a missing Calendars folder
    // (FALSE) from an empty one (TRUE), where the list is empty both times.
    BOOL m_listed = FALSE;

    // A file of the open calendar's folder.
    CString ItemFile(LPCSTR name) const { return CalendarPath(m_calendar.GetName()) + "\\" + name; }

    // Writes a file of the calendar as another program would; `old` dates it an hour back, as a
    // file that has been lying there.
    void WriteItemFile(LPCSTR name, const std::string& bytes, bool old = true) const
    {
        // Writing sets the file's time to now, so the older date can be given only after the bytes
        // are in place.
        WriteBytes(ItemFile(name), bytes);
        if (old)
            SetWriteTime(name, HourAgo());
    }

    // The current system time less one hour, in the UTC form that SetFileTime takes.
    static FILETIME HourAgo()
    {
        FILETIME time;
        GetSystemTimeAsFileTime(&time);
        // FILETIME is two 32-bit halves; joined into one 64-bit number, the subtraction borrows
        // from the high half by itself.
        ULARGE_INTEGER value = {{time.dwLowDateTime, time.dwHighDateTime}};
        // File times count steps of 100 nanoseconds, 10,000,000 to the second, so an hour is 3600
        // times that: 36,000,000,000 steps.
        value.QuadPart -= 3600ULL * 10000000ULL;
        return {value.LowPart, value.HighPart};
    }

    // For a missing file the zeroed structure is returned, a time of 0, without a test failure.
    FILETIME WriteTime(LPCSTR name) const
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        GetFileAttributesExA(ItemFile(name), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    // Of a file of the calendar, or of its folder for ".".
    void SetWriteTime(LPCSTR name, const FILETIME& time) const
    {
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder, so "." works here like
        // a file name. Asking for attribute access alone is enough to set the time and leaves the
        // contents untouched.
        HANDLE file = CreateFileA(ItemFile(name), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        // A fatal failure here leaves this helper but not the test that called it, which goes on
        // with the time unchanged.
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        EXPECT_TRUE(SetFileTime(file, NULL, NULL, &time));
        CloseHandle(file);
    }

    // The names of the files in the calendar's folder.
    std::vector<std::string> FolderFiles() const
    {
        // Sorted names of plain files; subfolders, "." and ".." are passed over. Temporary files
        // would show up too, which is how the tests see that a write left none behind.
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(ItemFile("*"), &found);
        // Nothing to enumerate gives an empty list, and there is no search handle to close.
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The probe most caching tests use: nMucus of a day in April 2010. Its built-in default is 0,
    // so the tests store other numbers and can tell from the answer which file, or none, it came
    // from.
    int Mucus(int day = 1) { return m_calendar.GetInt(CalendarItem::nMucus, 2010, 4, day); }

    // Dates the calendar's folder an hour back: while it keeps that time, no file came or went.
    void QuietFolder() const { SetWriteTime(".", HourAgo()); }

    // The body of two tests. With quiet set, the folder is dated back before the reads, so that a
    // missing file may be remembered as missing.
    void ExpectWritesSeenByTheNextRead(bool quiet);
    // Also the body of two tests, with the same meaning of quiet, for a new file that cannot be
    // created.
    void ExpectFailedNewFileForgotten(bool quiet);
};

// The integer items of a day, with their keys.
const struct DailyInt
{
    // The order counts: ABatchWritesEachFileOnce stores each entry's index as its value and then
    // expects 24 from nTime, the entry at index 24. An item inserted before it changes that
    // number.
    CalendarItem item;
    // Needed to make the same change through the system's own INI writer, which knows keys and not
    // item codes.
    const char* key;
} kDailyInts[] = {{CalendarItem::nCervix, "nCervix"},
                  {CalendarItem::nMucus, "nMucus"},
                  {CalendarItem::bInter, "bInter"},
                  {CalendarItem::bTravel, "bTravel"},
                  {CalendarItem::bExercise, "bExercise"},
                  {CalendarItem::bStress, "bStress"},
                  {CalendarItem::bOver, "bOver"},
                  {CalendarItem::bInsom, "bInsom"},
                  {CalendarItem::bDis, "bDis"},
                  {CalendarItem::bIrr, "bIrr"},
                  {CalendarItem::bDiz, "bDiz"},
                  {CalendarItem::bSick, "bSick"},
                  {CalendarItem::bOvulPain, "bOvulPain"},
                  {CalendarItem::bMensPain, "bMensPain"},
                  {CalendarItem::bBreastPain, "bBreastPain"},
                  {CalendarItem::bBreastSwell, "bBreastSwell"},
                  {CalendarItem::bHyper, "bHyper"},
                  {CalendarItem::bHeight, "bHeight"},
                  {CalendarItem::bAbd, "bAbd"},
                  {CalendarItem::bSex, "bSex"},
                  {CalendarItem::nOvulTest, "nOvulTest"},
                  {CalendarItem::nPregTest, "nPregTest"},
                  {CalendarItem::nTemper0, "nTemper0"},
                  {CalendarItem::nTemper1, "nTemper1"},
                  {CalendarItem::nTime, "nTime"},
                  {CalendarItem::nVagina, "nVagina"},
                  {CalendarItem::bEdited, "bEdited"}};

// Turns the text into a std::string, so that comparisons with literals go by content and a failure
// prints readable text.
std::string Str(const CString& text)
{
    return std::string(static_cast<LPCSTR>(text));
}

} // namespace

// The path getters are checked along with Open, since they build on the folder of the calendar it
// opened.
TEST_F(CalendarStore, OpenMakesTheFoldersAndNamesTheFiles)
{
    EXPECT_EQ(m_calendar.Open("My Calendar", &m_errors), 1);
    EXPECT_EQ(Str(m_calendar.GetName()), "My Calendar");
    const CString folder = CalendarPath("My Calendar");
    EXPECT_TRUE(Exists(folder));

    CString path;
    // Month and day are padded to two digits: 7 March 2006 becomes day20060307.dat.
    EXPECT_EQ(m_calendar.GetDayFilePath(2006, 3, 7, path), 1);
    EXPECT_EQ(Str(path), Str(folder + "\\day20060307.dat"));
    // A date of all zeros means the calendar itself rather than a day, and its file is remind.dat.
    EXPECT_EQ(m_calendar.GetDayFilePath(0, 0, 0, path), 1);
    EXPECT_EQ(Str(path), Str(folder + "\\remind.dat"));
    EXPECT_EQ(m_calendar.GetDefaultFilePath(path), 1);
    EXPECT_EQ(Str(path), Str(folder + "\\default.dat"));
    EXPECT_EQ(m_calendar.GetCycleFilePath(path), 1);
    EXPECT_EQ(Str(path), Str(folder + "\\calendar.dat"));
    EXPECT_TRUE(Messages().empty());

    // Opening an existing calendar again changes nothing on disk.
    EXPECT_EQ(m_calendar.Open("my calendar", &m_errors), 1);
    // The file system ignores case, so this is the same folder, yet the name is kept as the caller
    // spelled it.
    EXPECT_EQ(Str(m_calendar.GetName()), "my calendar");
}

// Before any Open, writes are refused and reads answer with built-in defaults.
TEST_F(CalendarStore, AnUnopenedCalendarHasNoFilesAndGivesDefaults)
{
    // Filled beforehand, so that an empty path afterwards proves that the failing call cleared it
    // and did not merely leave it alone.
    CString path = "x";
    EXPECT_EQ(m_calendar.GetDayFilePath(2006, 3, 7, path), 0);
    EXPECT_TRUE(path.IsEmpty());
    path = "x";
    EXPECT_EQ(m_calendar.GetDefaultFilePath(path), 0);
    EXPECT_TRUE(path.IsEmpty());
    path = "x";
    EXPECT_EQ(m_calendar.GetCycleFilePath(path), 0);
    EXPECT_TRUE(path.IsEmpty());

    // An item whose default is not 0 is used here, since a 0 could also be a plain failure value.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nOvulBefore, 0, 0, 0), 3);
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 2, 2006, 3, 7, FALSE), 0);
    EXPECT_EQ(m_calendar.SetString(CalendarItem::sComment, "x", 2006, 3, 7, TRUE), 0);
    EXPECT_TRUE(m_calendar.GetString(CalendarItem::sComment, 2006, 3, 7).IsEmpty());
    // The refused writes above must not create folders on the way either.
    EXPECT_FALSE(Exists(m_program.PathOf("Calendars")));
}

// Names the system would map onto another folder or a device are refused: "Anna." would land in
// the folder of "Anna" and overwrite her cycles.
TEST_F(CalendarStore, OpenRefusesNamesThatAreNotAFolderOfTheirOwn)
{
    // With Anna open first, each refusal can also be checked for leaving the open calendar in
    // place.
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // Besides separators and wildcards the list covers what Windows changes or redirects: trailing
    // dots and blanks are stripped from a name, and a device name such as CON or COM1 stays a
    // device in any case and with an extension, as in "Con.txt".
    const char* refused[] = {"",     ".",        "..",     ".hidden",   "Anna.", "Anna ",     " Anna",
                             "a/b",  "a\\b",     "a:b",    "a*b",       "a?b",   "a\"b",      "a<b",
                             "a>b",  "a|b",      "..\\x",  "CON",       "con",   "Con.txt",   "NUL.dat",
                             "aux",  "PRN.a.b",  "COM1",   "com9",      "LPT1",  "lpt9.x",    "AUX .txt",
                             "COM0", "lpt0.dat", "CONIN$", "conout$.x", "a\tb",  "new\nline", "\x01"};
    for (const char* name : refused)
    {
        EXPECT_EQ(m_calendar.Open(name, &m_errors), 0) << "[" << name << "]";
        EXPECT_EQ(Str(m_calendar.GetName()), "Anna") << "[" << name << "]";
    }
    // Day files of a name this long would not fit in a path: it would open, and store nothing.
    const int room =
        MAX_PATH - 1 - CalendarPath("").GetLength() - static_cast<int>(strlen("\\day20240101.dat"));
    // The room is MAX_PATH less the closing zero, the Calendars path and the 16 characters of
    // "\day20240101.dat". If that path took 60 characters, 260 - 1 - 60 - 16 would leave 183 for
    // the name.
    const std::string longest(room, 'n');
    // One character more than fits has to be refused at Open, not at the first write.
    EXPECT_EQ(m_calendar.Open((longest + "n").c_str(), &m_errors), 0);
    EXPECT_EQ(Str(m_calendar.GetName()), "Anna");
    ASSERT_EQ(m_calendar.Open(longest.c_str(), &m_errors), 1);
    // The longest name is accepted, so a day file must really be stored and read back at the full
    // path length.
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2024, 1, 1, FALSE), 1);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2024, 1, 1), 1);
    // Anna is opened again before the long folder is deleted, so that the open calendar keeps its
    // folder. The list further down then has to hold Anna alone, which also shows that no refused
    // name left a folder.
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(UtilShellDelete(CalendarPath(longest.c_str()), FALSE));
    EXPECT_EQ(m_calendar.Open(NULL, &m_errors), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(List(), std::vector<std::string>({"Anna"}));

    // Near misses of the refused names: COM10 has two digits, LPT has none, CONSOLE only begins
    // with CON, and a dot or a blank inside a name is allowed.
    const char* accepted[] = {"CONSOLE", "COM10", "LPT", "Anna.Maria", "Nul Point", "x"};
    for (const char* name : accepted)
    {
        EXPECT_EQ(m_calendar.Open(name, &m_errors), 1) << "[" << name << "]";
        EXPECT_EQ(Str(m_calendar.GetName()), name);
        EXPECT_TRUE(Exists(CalendarPath(name))) << "[" << name << "]";
    }
}

// A failed Open is both reported and without effect: the name and the paths go on belonging to the
// calendar opened before.
TEST_F(CalendarStore, AFolderThatCannotBeMadeIsReportedAndTheOpenCalendarStays)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // A file where the calendar's folder should be.
    m_program.WriteFile("Calendars\\Bob", "not a folder");
    // A plain file already has the name, so the folder cannot be created.
    EXPECT_EQ(m_calendar.Open("Bob", &m_errors), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cannot create the folder " + Str(CalendarPath("Bob")) +
                                 ", your drive is probably read-only or does not have enough space");
    EXPECT_EQ(Str(m_calendar.GetName()), "Anna");
    CString path;
    // The path is asked for as well as the name, since a half-done switch could change one and not
    // the other.
    m_calendar.GetDefaultFilePath(path);
    EXPECT_EQ(Str(path), Str(CalendarPath("Anna") + "\\default.dat"));
}

// The same failure one level higher. The message names the Calendars folder, the one that could
// not be made, and not Anna's inside it.
TEST_F(CalendarStore, AMissingCalendarsFolderThatCannotBeMadeIsReported)
{
    m_program.WriteFile("Calendars", "not a folder");
    EXPECT_EQ(m_calendar.Open("Anna", &m_errors), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cannot create the folder " + Str(m_program.PathOf("Calendars")) +
                                 ", your drive is probably read-only or does not have enough space");
    // No calendar was open before, so none is open after the failure.
    EXPECT_TRUE(m_calendar.GetName().IsEmpty());
}

// A write is made in a temporary file that then takes the file's place: one that a killed program
// left behind goes at the next open, once it is a minute old.
TEST_F(CalendarStore, OpenRemovesWhatAWriteCutShortLeftBehind)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteItemFile("lun3f.tmp", "[data]\r\nnMucus=2\r\n");
    // The false leaves this file with its present time. It may belong to a write still going on in
    // another program, so it has to survive the open that removes the hour-old lun3f.tmp.
    WriteItemFile("lun4a.tmp", "[data]\r\nnMucus=3\r\n", false);
    WriteItemFile("day20100401.dat", "[data]\r\nnMucus=1\r\n");
    // Going to Bob and back makes the next Open of Anna one that finds the temporary files in her
    // folder.
    ASSERT_EQ(m_calendar.Open("Bob", &m_errors), 1);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>({"day20100401.dat", "lun4a.tmp"}));
    // The day file alone counts; the 2 and the 3 in the temporary files never reach a read.
    EXPECT_EQ(Mucus(), 1);
}

// Also tells the two empty results apart: without a Calendars folder the call fails, with an empty
// one it succeeds.
TEST_F(CalendarStore, ListShowsTheCalendarFoldersOnly)
{
    EXPECT_EQ(List(), std::vector<std::string>());
    EXPECT_FALSE(m_listed);

    m_program.MakeFolder("Calendars");
    EXPECT_EQ(List(), std::vector<std::string>());
    EXPECT_TRUE(m_listed);

    m_program.MakeFolder("Calendars\\Anna");
    m_program.MakeFolder("Calendars\\Bob Smith");
    // This name and the next are ones Open refuses, so listing them would offer calendars that
    // cannot be opened.
    m_program.MakeFolder("Calendars\\.hidden");
    m_program.MakeFolder("Calendars\\ Leading blank");
    m_program.WriteFile("Calendars\\notes.txt", "a file");
    EXPECT_EQ(List(), std::vector<std::string>({"Anna", "Bob Smith"}));
    EXPECT_TRUE(m_listed);
}

// Bob gets a day file first, so that the folder to be deleted is not empty.
TEST_F(CalendarStore, DeleteRemovesAnotherCalendarWithEverythingInIt)
{
    ASSERT_EQ(m_calendar.Open("Bob", &m_errors), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2006, 1, 2, FALSE), 1);
    // The open calendar cannot be deleted, so another one has to be opened before Bob can go.
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);

    EXPECT_NE(m_calendar.DeleteCalendar("Bob"), 0);
    EXPECT_FALSE(Exists(CalendarPath("Bob")));
    EXPECT_TRUE(Exists(CalendarPath("Anna")));
    EXPECT_TRUE(Messages().empty());
}

// Refusal must go by the folder a name leads to, not by its spelling: "ANNA", "Anna." and "Anna "
// would all reach the folder of the open calendar.
TEST_F(CalendarStore, DeleteRefusesTheOpenCalendarAndNamesOutsideItsFolder)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // This file lies beside the Calendars folder, so a delete that followed ".." would take it
    // along.
    m_program.WriteFile("keep.txt", "program file");
    const char* refused[] = {"", "Anna", "ANNA", "anna", "Anna.", "Anna ", "..", ".", "..\\..", "*", "CON"};
    for (const char* name : refused)
        EXPECT_EQ(m_calendar.DeleteCalendar(name), 0) << "[" << name << "]";
    EXPECT_EQ(m_calendar.DeleteCalendar(NULL), 0);
    EXPECT_TRUE(Exists(CalendarPath("Anna")));
    EXPECT_TRUE(Exists(m_program.PathOf("keep.txt")));
}

// Nothing has been stored yet, so each answer comes from the built-in table and not from a file.
TEST_F(CalendarStore, EveryItemHasItsDefault)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    struct Case
    {
        // The item code appears in the failure message, because the loop's line number does not
        // tell which entry went wrong.
        CalendarItem item;
        int value;
    } ints[] = {
        {CalendarItem::nSchedEvery, 1},   {CalendarItem::bCritBefore, 1},
        {CalendarItem::nCritBefore, 1},   {CalendarItem::bCrit, 1},
        {CalendarItem::bOvulBefore, 1},   {CalendarItem::nOvulBefore, 3},
        {CalendarItem::bOvul, 1},         {CalendarItem::nRemindHour, 0},
        {CalendarItem::nRemindMin, 10},   {CalendarItem::bRepeat, 1},
        {CalendarItem::nRepeatHour, 4},   {CalendarItem::nRepeatMin, 0},
        {CalendarItem::bHide, 0},         {CalendarItem::nHideHour, 0},
        {CalendarItem::nHideMin, 10},     {CalendarItem::bSound, 1},
        {CalendarItem::bSoundRepeat, 0},  {CalendarItem::nSoundRepeatAs, 0},
        {CalendarItem::nSoundTimes, 3},   {CalendarItem::nSoundVolume, 65535},
        {CalendarItem::Action, 1},        {CalendarItem::nOptAge, 17},
        {CalendarItem::nCervix, 0},       {CalendarItem::nMucus, 0},
        {CalendarItem::bInter, 0},        {CalendarItem::bTravel, 0},
        {CalendarItem::bExercise, 0},     {CalendarItem::bStress, 0},
        {CalendarItem::bOver, 0},         {CalendarItem::bInsom, 0},
        {CalendarItem::bDis, 0},          {CalendarItem::bIrr, 0},
        {CalendarItem::bDiz, 0},          {CalendarItem::bSick, 0},
        {CalendarItem::bOvulPain, 0},     {CalendarItem::bMensPain, 0},
        {CalendarItem::bBreastPain, 0},   {CalendarItem::bBreastSwell, 0},
        {CalendarItem::bHyper, 0},        {CalendarItem::bHeight, 0},
        {CalendarItem::bAbd, 0},          {CalendarItem::bSex, 0},
        {CalendarItem::nOvulTest, 0},     {CalendarItem::nPregTest, 0},
        {CalendarItem::nVagina, 0},       {CalendarItem::bEdited, 0},
        {CalendarItem::n9MonPeriod, 267},
    };
    for (const Case& c : ints)
    {
        // Each item is asked for at calendar level and for a day. The default is the same at both,
        // even for items that belong in practice to one of them.
        EXPECT_EQ(m_calendar.GetInt(c.item, 0, 0, 0), c.value) << static_cast<int>(c.item);
        EXPECT_EQ(m_calendar.GetInt(c.item, 2010, 4, 1), c.value) << static_cast<int>(c.item);
    }
    for (CalendarItem text :
         {CalendarItem::ActionFiles, CalendarItem::sOptName, CalendarItem::sOptData, CalendarItem::sComment})
        EXPECT_TRUE(m_calendar.GetString(text, 2010, 4, 1).IsEmpty()) << static_cast<int>(text);

    // The time of measuring: 07:00 local time on 7 March 1971.
    const COleDateTime measured(static_cast<__time64_t>(m_calendar.GetInt(CalendarItem::nTime, 2010, 4, 1)));
    EXPECT_EQ(DateText(measured), "1971-03-07 07:00:00");

    // The sound is never empty: the program folder's spring.wav.
    const std::string spring = Str(m_program.PathOf("spring.wav"));
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sSound, 0, 0, 0)), spring);
    // An empty text is stored successfully, yet reading treats it as no sound chosen and gives
    // spring.wav again.
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sSound, "", 0, 0, 0, FALSE), 1);
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sSound, 0, 0, 0)), spring);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sSound, "C:\\bell.wav", 0, 0, 0, FALSE), 1);
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sSound, 0, 0, 0)), "C:\\bell.wav");
    EXPECT_TRUE(Messages().empty());
}

// The default is worked out at each read and not fixed at Open. The setting changes here while the
// calendar stays open, and the pair of numbers goes from 36 and 6 to 98 and 0.
TEST_F(CalendarStore, TheDefaultTemperatureFollowsTheUnitAtTheMomentOfReading)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 1));
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 36);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper1, 2010, 4, 1), 6);
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 0));
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 98);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper1, 2010, 4, 1), 0);
}

// The answer about the unit is kept for the length of a batch and no longer.
TEST_F(CalendarStore, InsideABatchTheUnitOfTheDefaultTemperatureIsAskedOnce)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 0));
    // Created after the setting is written, so the count starts with the reads that matter. If the
    // recorder could not be installed the counts would mean nothing, hence the assertion that
    // follows.
    RegistryReadRecorder reads;
    ASSERT_TRUE(reads.Installed());
    {
        // The inner block sets the life of the batch: it starts here and ends at the closing
        // brace, before the count is checked.
        const CCalendarBatch batch(m_calendar);
        for (int day = 1; day <= 30; ++day)
        {
            EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, day), 98) << day;
            EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper1, 2010, 4, day), 0) << day;
        }
    }
    // Thirty days with two items each are 60 defaults, answered from one look at the setting.
    EXPECT_EQ(reads.CountOf("TemperCel"), 1);

    // The next batch and every read outside one ask again.
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 1));
    {
        const CCalendarBatch batch(m_calendar);
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 36);
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper1, 2010, 4, 1), 6);
    }
    EXPECT_EQ(reads.CountOf("TemperCel"), 2);
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 0));
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 98);
    // One read for the first batch, one for the second and one for the single read outside: 3.
    EXPECT_EQ(reads.CountOf("TemperCel"), 3);
}

// A wrong code must neither convert a value nor write a key, so the calls answer 0 or an empty
// text and the file stays the same byte for byte.
TEST_F(CalendarStore, CodesOfTheOtherKindOrOutsideTheTableDoNothing)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "note", 2010, 4, 1, FALSE), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 3, 2010, 4, 1, FALSE), 1);
    // Both items exist in the file before the wrong calls, so a read of the wrong kind would have
    // something to return by mistake.
    const std::string before = ReadBytes(CalendarPath("Anna") + "\\day20100401.dat");

    EXPECT_EQ(m_calendar.GetInt(CalendarItem::sComment, 2010, 4, 1), 0);
    EXPECT_TRUE(m_calendar.GetString(CalendarItem::nMucus, 2010, 4, 1).IsEmpty());
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::sComment, 5, 2010, 4, 1, FALSE), 0);
    EXPECT_EQ(m_calendar.SetString(CalendarItem::nMucus, "5", 2010, 4, 1, FALSE), 0);
    // The table holds codes 0 to 54, so -1 and 55 are the nearest ones outside it on either side.
    for (int code : {-1, 55, 1000})
    {
        const CalendarItem item = static_cast<CalendarItem>(code);
        EXPECT_EQ(m_calendar.GetInt(item, 2010, 4, 1), 0) << code;
        EXPECT_TRUE(m_calendar.GetString(item, 2010, 4, 1).IsEmpty()) << code;
        EXPECT_EQ(m_calendar.SetInt(item, 5, 2010, 4, 1, FALSE), 0) << code;
        EXPECT_EQ(m_calendar.SetString(item, "5", 2010, 4, 1, FALSE), 0) << code;
    }
    EXPECT_EQ(ReadBytes(CalendarPath("Anna") + "\\day20100401.dat"), before);
}

// The fallback works by file and not by key. A day without a file takes its values from
// default.dat, but once its own file exists, a key missing there gives the built-in default even
// if default.dat has one.
TEST_F(CalendarStore, ADayReadsItsOwnFileElseTheDefaultDay)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // Fixes the built-in nTemper0 at 36, which the 37 stored next can be told from.
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 1));
    // With TRUE as the last argument the value goes to default.dat, whatever the date says.
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nTemper0, 37, 0, 0, 0, TRUE), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 2, 0, 0, 0, TRUE), 1);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "usual day", 0, 0, 0, TRUE), 1);
    // The zero date must produce neither a day file of its own nor remind.dat when the default day
    // is being written.
    EXPECT_FALSE(Exists(CalendarPath("Anna") + "\\day00000000.dat"));
    EXPECT_FALSE(Exists(CalendarPath("Anna") + "\\remind.dat"));

    // No file of its own: everything from default.dat.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 37);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 2010, 4, 1), 2);
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1)), "usual day");
    // Without remind.dat the calendar level reads default.dat too.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 0, 0, 0), 2);
    // default.dat has no nOptAge, so the chain ends at the built-in 17.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nOptAge, 0, 0, 0), 17);

    // Any write makes the day's file; from then on missing keys give the built-in defaults.
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2010, 4, 1, FALSE), 1);
    EXPECT_TRUE(Exists(CalendarPath("Anna") + "\\day20100401.dat"));
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2010, 4, 1), 1);
    // 36 and no longer 37: writing bInter alone created the day's file and so cut this day off
    // from default.dat.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2010, 4, 1), 36);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 2010, 4, 1), 0);
    EXPECT_TRUE(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1).IsEmpty());
    // Other days still read the default day.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 2010, 4, 2), 2);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2010, 4, 2), 0);

    // Calendar-level writes go to remind.dat.
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sOptName, "Anna Berg", 0, 0, 0, FALSE), 1);
    EXPECT_TRUE(Exists(CalendarPath("Anna") + "\\remind.dat"));
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sOptName, 0, 0, 0)), "Anna Berg");
    // The same cut at calendar level: remind.dat now exists without nMucus, so the 2 in
    // default.dat is no longer seen.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 0, 0, 0), 0);
}

// Looks at the raw bytes, because a round trip through the calendar would also succeed with some
// other format.
TEST_F(CalendarStore, ItemsAreStoredInSectionDataAsText)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nTemper1, -5, 2006, 10, 16, FALSE), 1);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "first line", 2006, 10, 16, FALSE), 1);
    const std::string file = ReadBytes(CalendarPath("Anna") + "\\day20061016.dat");
    EXPECT_NE(file.find("[data]"), std::string::npos) << file;
    EXPECT_NE(file.find("nTemper1=-5"), std::string::npos) << file;
    EXPECT_NE(file.find("sComment=first line"), std::string::npos) << file;
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper1, 2006, 10, 16), -5);
}

// Comments, private notes and the list of reminder files come back whole, however long.
TEST_F(CalendarStore, LongTextsComeBackWhole)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // The first lengths lie on either side of 1024, where a buffer of that size would cut the
    // text; the others are far beyond it.
    for (int length : {1023, 1024, 1500, 5000, 30000})
    {
        std::string text;
        // Running letters show a lost or repeated stretch that a row of equal letters would hide.
        for (int i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, text.c_str(), 2006, 10, 16, FALSE), 1);
        // Goes to remind.dat while the comment goes to a day file, so both kinds of file are tried
        // with long values.
        ASSERT_EQ(m_calendar.SetString(CalendarItem::ActionFiles, text.c_str(), 0, 0, 0, FALSE), 1);
        EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2006, 10, 16)), text) << length;
        EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::ActionFiles, 0, 0, 0)), text) << length;
    }
}

// Day files edited by hand or damaged: reads give what the system's INI reader makes of them, and
// a later write keeps everything else in the file.
TEST_F(CalendarStore, DamagedDayFilesFallBackAndKeepTheirOtherLines)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // With this setting a missing nTemper0 reads as 36, the number most cases below expect.
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 1));
    // default.dat says otherwise, to show that an existing day file never falls back to it.
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nTemper0, 40, 0, 0, 0, TRUE), 1);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "default", 0, 0, 0, TRUE), 1);
    struct Case
    {
        const char* name;
        // A std::string and not a plain pointer, so that the content may hold zero bytes; the
        // binary case passes its length for that reason.
        std::string content;
        // Expected both before and after the write. A missing or empty value gives the default 36,
        // but a value that is there without leading digits, such as "hot", gives 0, and "37abc"
        // gives 37. Of two equal keys the first wins, 38 and not 39.
        int temper0;
        const char* comment;
        // A line of the file that is still there after a write.
        const char* kept;
    } cases[] = {
        {"empty file", "", 36, "", ""},
        {"no section", "nTemper0=35\r\nsComment=lost\r\n", 36, "", "nTemper0=35"},
        {"other section", "[other]\r\nnTemper0=35\r\nsComment=other\r\n", 36, "", "sComment=other"},
        {"section in other case", "[DATA]\r\nnTemper0=35\r\nsComment=kept\r\n", 35, "kept", "sComment=kept"},
        {"letters", "[data]\r\nnTemper0=hot\r\nsComment=x\r\n", 0, "x", "nTemper0=hot"},
        {"number and letters", "[data]\r\nnTemper0=37abc\r\n", 37, "", "nTemper0=37abc"},
        {"negative", "[data]\r\nnTemper0=-4\r\n", -4, "", "nTemper0=-4"},
        {"empty value", "[data]\r\nnTemper0=\r\nsComment=\r\n", 36, "", "nTemper0="},
        {"no line end", "[data]\r\nsComment=last words", 36, "last words", "sComment=last words"},
        {"line feeds only", "[data]\nnTemper0=38\nsComment=unix\n", 38, "unix", "sComment=unix"},
        {"key twice", "[data]\r\nnTemper0=38\r\nnTemper0=39\r\n", 38, "", "nTemper0=39"},
        {"binary", std::string("\x01\xff[data\x00]\r\nnTemper0\x1a=1\r\n\x00\x00", 22), 36, "", ""},
    };
    for (const Case& c : cases)
    {
        // The cases share one path, so each one also needs the calendar to notice that the file
        // was replaced behind its back.
        const CString path = CalendarPath("Anna") + "\\day20061016.dat";
        WriteBytes(path, c.content);
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2006, 10, 16), c.temper0) << c.name;
        EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2006, 10, 16)), c.comment) << c.name;
        // No case contains this key, so its default of 3 has to come through whatever the damage.
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nOvulBefore, 2006, 10, 16), 3) << c.name;

        // Writes a key none of the cases contains. Everything read before must read the same after
        // it: nTemper0=35 standing outside any section, for one, must not slip into [data].
        ASSERT_EQ(m_calendar.SetInt(CalendarItem::bEdited, 1, 2006, 10, 16, FALSE), 1) << c.name;
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::bEdited, 2006, 10, 16), 1) << c.name;
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTemper0, 2006, 10, 16), c.temper0) << c.name;
        EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2006, 10, 16)), c.comment) << c.name;
        // For the cases with nothing to keep the text is empty, which is found in any file, so the
        // check passes there.
        EXPECT_NE(ReadBytes(path).find(c.kept), std::string::npos) << c.name << ": " << ReadBytes(path);
    }
}

// The keys are the file format: what one calendar folder holds must read the same in any copy of
// the program, so every code writes under its own key.
TEST_F(CalendarStore, EveryItemIsStoredUnderItsKey)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // The position in this list is the item's code, so the order is part of the check. Moving a
    // key here or in the enumeration would let stored files be read under the wrong item.
    const char* keys[CalendarItemCount] = {
        "nSchedEvery",    "bCritBefore", "nCritBefore",  "bCrit",     "bOvulBefore", "nOvulBefore",
        "bOvul",          "nRemindHour", "nRemindMin",   "bRepeat",   "nRepeatHour", "nRepeatMin",
        "bHide",          "nHideHour",   "nHideMin",     "bSound",    "sSound",      "bSoundRepeat",
        "nSoundRepeatAs", "nSoundTimes", "nSoundVolume", "Action",    "ActionFiles", "sOptName",
        "nOptAge",        "sOptData",    "nCervix",      "nMucus",    "bInter",      "bTravel",
        "bExercise",      "bStress",     "bOver",        "bInsom",    "bDis",        "sComment",
        "bIrr",           "bDiz",        "bSick",        "bOvulPain", "bMensPain",   "bBreastPain",
        "bBreastSwell",   "bHyper",      "bHeight",      "bAbd",      "bSex",        "nOvulTest",
        "nPregTest",      "nTemper0",    "nTemper1",     "nTime",     "nVagina",     "bEdited",
        "n9MonPeriod"};
    // The codes of the text items: sSound, ActionFiles, sOptName, sOptData and sComment.
    const int texts[] = {16, 22, 23, 25, 35};
    for (int code = 0; code < CalendarItemCount; ++code)
    {
        const CalendarItem item = static_cast<CalendarItem>(code);
        const bool text = std::find(std::begin(texts), std::end(texts), code) != std::end(texts);
        // Each code gets a day of its own, so that each file holds a single key. Codes 0 to 27 go
        // to 1 to 28 January and the rest to February: code 28 lands on 1 February and code 54 on
        // 27 February.
        const int day = code + 1 <= 28 ? code + 1 : code - 27;
        const int month = code + 1 <= 28 ? 1 : 2;
        // The number differs for each code, so a value stored by one item cannot pass for
        // another's. Code 16, a text, writes v1016 and code 28 writes 1028.
        const std::string value = "v" + std::to_string(1000 + code);
        if (text)
            ASSERT_EQ(m_calendar.SetString(item, value.c_str(), 2010, month, day, FALSE), 1) << code;
        else
            ASSERT_EQ(m_calendar.SetInt(item, 1000 + code, 2010, month, day, FALSE), 1) << code;
        char name[32];
        snprintf(name, sizeof name, "\\day2010%02d%02d.dat", month, day);
        // The whole file is compared, so a second key or a stray line would fail the test as well.
        const std::string expected = std::string("[data]\r\n") + keys[code] + "=" +
                                     (text ? value : std::to_string(1000 + code)) + "\r\n";
        EXPECT_EQ(ReadBytes(CalendarPath("Anna") + name), expected) << code;
    }
}

// Views read many items of many days: a file is opened once while it stays as it was, whether the
// reads come one by one or in a batch.
TEST_F(CalendarStore, AnUnchangedFileIsReadOnce)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // Day 1 gets a file and day 2 does not, so the reads cover both a table of a day's own and the
    // fallback. Both files are an hour old, which lets an unchanged time stand for unchanged
    // content.
    WriteItemFile("day20100401.dat", "[data]\r\nnMucus=2\r\nbInter=1\r\nsComment=a note\r\n");
    WriteItemFile("default.dat", "[data]\r\nnMucus=5\r\n");
    // Installed after the files are written, so the test's own writes are not among the recorded
    // opens.
    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    for (int round = 0; round < 3; ++round)
    {
        const CCalendarBatch batch(m_calendar);
        for (int day : {1, 2})
        {
            for (const DailyInt& daily : kDailyInts)
                m_calendar.GetInt(daily.item, 2010, 4, day);
            m_calendar.GetString(CalendarItem::sComment, 2010, 4, day);
        }
        // Day 1 answers from its own file and day 2 from default.dat. The right values rule out
        // that opens were saved by giving defaults.
        EXPECT_EQ(Mucus(1), 2);
        EXPECT_EQ(Mucus(2), 5);
        EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1)), "a note");
    }
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2010, 4, 1), 1);
        // default.dat is used for day 2 but has no bInter, so the built-in 0 comes back.
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2010, 4, 2), 0);
    }
    // Three rounds in batches and three without have opened each file once. Looking for the
    // missing file of day 2 must not appear as an open either.
    EXPECT_EQ(opens.Reads(), std::vector<std::string>({"day20100401.dat", "default.dat"}));
    EXPECT_TRUE(opens.Writes().empty());
}

// Goes through the ways a remembered table or a remembered absence can become stale through the
// calendar's own writes: a new file, an existing file, the default day, and values still held in a
// batch.
void CalendarStore::ExpectWritesSeenByTheNextRead(bool quiet)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    if (quiet)
        QuietFolder();
    // This read comes before the first write on purpose: it lets the store remember that the day
    // has no file, which the write then has to undo.
    EXPECT_EQ(Mucus(), 0);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 3, 2010, 4, 1, FALSE), 1);
    EXPECT_EQ(Mucus(), 3);
    // The file exists by now and its table is held, so this takes another path than the write that
    // created it.
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 4, 2010, 4, 1, FALSE), 1);
    EXPECT_EQ(Mucus(), 4);
    ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "later", 2010, 4, 1, FALSE), 1);
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1)), "later");
    // The default day, read by a day without a file, and inside a batch before anything is written.
    EXPECT_EQ(Mucus(2), 0);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 6, 0, 0, 0, TRUE), 1);
    EXPECT_EQ(Mucus(2), 6);
    if (quiet)
        QuietFolder();
    {
        // Files created so far have moved the folder's time, which is why a quiet run dates it
        // back once more before the batch begins.
        CCalendarBatch batch(m_calendar);
        ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 7, 2010, 4, 2, FALSE), 1);
        ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 8, 0, 0, 0, TRUE), 1);
        // Held values count for reads: day 2 gives its own 7, and day 3, which has no file, gives
        // the 8 held for default.dat.
        EXPECT_EQ(Mucus(2), 7);
        EXPECT_EQ(Mucus(3), 8);
        // The answers above came from memory, as the day's file is not on disk before the commit.
        EXPECT_FALSE(Exists(ItemFile("day20100402.dat")));
        EXPECT_TRUE(batch.Commit());
        // The same reads again after the commit but still inside the batch. Day 2 would fall to 8
        // here if the file just written still counted as missing.
        EXPECT_EQ(Mucus(2), 7);
        EXPECT_EQ(Mucus(3), 8);
    }
    // Checks the disk itself, since the reads alone would also succeed on values that were never
    // written.
    EXPECT_NE(ReadBytes(ItemFile("day20100402.dat")).find("nMucus=7"), std::string::npos);
    EXPECT_NE(ReadBytes(ItemFile("default.dat")).find("nMucus=8"), std::string::npos);
}

// Here the folder keeps the time its creation gave it, so it is only moments old.
TEST_F(CalendarStore, AWriteIsSeenByTheNextRead)
{
    ExpectWritesSeenByTheNextRead(false);
}

// A folder whose time is old lets a missing file count as missing until the folder's time moves;
// inside a batch that time is looked at once, so a file the batch itself made must count as there.
TEST_F(CalendarStore, AWriteIsSeenByTheNextReadInAQuietFolder)
{
    ExpectWritesSeenByTheNextRead(true);
}

// A write into a day file that did not exist, failing while the folder keeps its time (a folder
// in the way of the file): a retry fails too, and a later write of another key does not carry the
// value that was never saved.
void CalendarStore::ExpectFailedNewFileForgotten(bool quiet)
{
    // In both runs the value that could not be saved must vanish from memory too, or a later
    // successful write would bring it to disk.
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    const CString day = ItemFile("day20100401.dat");
    // A folder with the file's name keeps the file from being created. Making it moves the parent
    // folder's time, so the quiet run dates that back only afterwards.
    ASSERT_TRUE(CreateDirectoryA(day, NULL));
    if (quiet)
        QuietFolder();
    // The second attempt shows that the first left nothing behind which would make the retry look
    // like a success.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 2, 2010, 4, 1, FALSE), 0) << attempt;
        EXPECT_EQ(Mucus(), 0) << attempt;
    }
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        CCalendarBatch batch(m_calendar);
        // Inside a batch the value is only held, so this reports 1; the failure comes out at
        // Commit.
        EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 3, 2010, 4, 1, FALSE), 1) << attempt;
        EXPECT_FALSE(batch.Commit()) << attempt;
        // The batch is still open, yet the held 3 is gone once its write has failed, and the read
        // gives what the disk can offer.
        EXPECT_EQ(Mucus(), 0) << attempt;
    }

    ASSERT_TRUE(RemoveDirectoryA(day));
    if (quiet)
        QuietFolder();
    // With the obstacle gone the write succeeds, and it has to start from an empty table.
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2010, 4, 1, FALSE), 1);
    // The exact content shows that neither the 2 nor the 3 from the failed attempts came along.
    EXPECT_EQ(ReadBytes(day), "[data]\r\nbInter=1\r\n");
    EXPECT_EQ(Mucus(), 0);
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::bInter, 2010, 4, 1), 1);
}

TEST_F(CalendarStore, AFailedWriteOfANewFileIsNotKeptForLater)
{
    ExpectFailedNewFileForgotten(false);
}

TEST_F(CalendarStore, AFailedWriteOfANewFileIsNotKeptForLaterInAQuietFolder)
{
    ExpectFailedNewFileForgotten(true);
}

// Another program (or a person with an editor) may change the files at any time.
TEST_F(CalendarStore, AFileChangedBehindTheCalendarsBackIsReadAgain)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // The 5 marks an answer from the default day, which is how the reads below show that the day's
    // own file was found missing.
    WriteItemFile("default.dat", "[data]\r\nnMucus=5\r\n");
    const std::string one = "[data]\r\nnMucus=1\r\n";
    const std::string two = "[data]\r\nnMucus=2\r\n";
    const CString day = ItemFile("day20100401.dat");

    WriteItemFile("day20100401.dat", one);
    EXPECT_EQ(Mucus(), 1);
    // One digit more makes the file 19 bytes instead of 18, so the size alone gives this change
    // away.
    WriteItemFile("day20100401.dat", "[data]\r\nnMucus=12\r\n");
    EXPECT_EQ(Mucus(), 12);

    // Written just now and changed again within the same step of the file clock: the time and the
    // size stay as they were.
    WriteItemFile("day20100401.dat", one, false);
    EXPECT_EQ(Mucus(), 1);
    // The read before this has put the content in memory. The time is kept so that it can be given
    // back after the next write, which leaves time and size no different from before.
    const FILETIME written = WriteTime("day20100401.dat");
    WriteItemFile("day20100401.dat", two, false);
    SetWriteTime("day20100401.dat", written);
    // This must give 2 although time and size agree with what is remembered: for a file this young
    // they do not prove that nothing changed.
    EXPECT_EQ(Mucus(), 2);

    ASSERT_TRUE(DeleteFileA(day));
    EXPECT_EQ(Mucus(), 5);
    WriteItemFile("day20100401.dat", one);
    EXPECT_EQ(Mucus(), 1);
    ASSERT_TRUE(DeleteFileA(day));
    // A folder under the day file's name is no file, so the day falls back to the default day as
    // if nothing were there.
    ASSERT_TRUE(CreateDirectoryA(day, NULL));
    EXPECT_EQ(Mucus(), 5);
    ASSERT_TRUE(RemoveDirectoryA(day));

    // Missing in a folder that has been quiet for an hour, then a file comes.
    SetWriteTime(".", HourAgo());
    EXPECT_EQ(Mucus(), 5);
    // Asked twice, so that the second answer may rest on the remembered absence.
    EXPECT_EQ(Mucus(), 5);
    // Creating a file moves the folder's time, and that is the sign by which the next read learns
    // that the absence is over.
    WriteItemFile("day20100401.dat", one);
    EXPECT_EQ(Mucus(), 1);
    ASSERT_TRUE(DeleteFileA(day));

    WriteItemFile("default.dat", "[data]\r\nnMucus=3\r\n");
    EXPECT_EQ(Mucus(), 3);
    ASSERT_TRUE(DeleteFileA(ItemFile("default.dat")));
    // Neither file is left, so the built-in default ends the chain.
    EXPECT_EQ(Mucus(), 0);

    // A change made between two batches is seen by the second.
    WriteItemFile("day20100401.dat", one);
    {
        const CCalendarBatch batch(m_calendar);
        EXPECT_EQ(Mucus(), 1);
    }
    WriteItemFile("day20100401.dat", "[data]\r\nnMucus=22\r\n");
    // This batch lasts to the end of the test. What the first one learned about the file must not
    // carry over into it.
    const CCalendarBatch batch(m_calendar);
    EXPECT_EQ(Mucus(), 22);
}

// Nothing read from one calendar may answer for another, nor for the same one when it is opened
// again.
TEST_F(CalendarStore, SwitchingCalendarsDropsEverything)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteItemFile("day20100401.dat", "[data]\r\nnMucus=1\r\n");
    EXPECT_EQ(Mucus(), 1);
    // Kept to give the file its old time back later, so that only dropping the table at the switch
    // can make the new content visible.
    const FILETIME written = WriteTime("day20100401.dat");

    ASSERT_EQ(m_calendar.Open("Bob", &m_errors), 1);
    WriteItemFile("day20100402.dat", "[data]\r\nnMucus=2\r\n");
    EXPECT_EQ(Mucus(2), 2);
    // Anna's file changes without a trace in its time or size: only a fresh read can see it.
    WriteBytes(CalendarPath("Anna") + "\\day20100401.dat", "[data]\r\nnMucus=3\r\n");
    // Opened before the time is set back, because SetWriteTime works in the folder of the open
    // calendar.
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    SetWriteTime("day20100401.dat", written);
    EXPECT_EQ(Mucus(), 3);
    // Anna has no file for this day; a 2 would be Bob's value.
    EXPECT_EQ(Mucus(2), 0);
}

// The daily form saves its pages' items into one day; the file is written once, as the system's
// writer would have written it after the same changes one by one.
TEST_F(CalendarStore, ABatchWritesEachFileOnce)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // The first key is one the batch changes, and the second section is one it does not know, so
    // both replacing and preserving are compared.
    const std::string before = "[data]\r\nbInter=1\r\n[notes]\r\nkept=yes\r\n";
    WriteItemFile("day20100401.dat", before);
    // A twin of the day file in a separate folder gets the same changes from
    // WritePrivateProfileString, one by one, and serves as the expected result.
    TestTempFolder system;
    const CString expected = system.PathOf("day.dat");
    WriteBytes(expected, before);

    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    {
        CCalendarBatch batch(m_calendar);
        int value = 0;
        for (const DailyInt& daily : kDailyInts)
        {
            ASSERT_EQ(m_calendar.SetInt(daily.item, value, 2010, 4, 1, FALSE), 1);
            // The number goes up only here, after the calendar got it, so both files receive the
            // same one: 0 for the first item, 26 for the last.
            const std::string text = std::to_string(value++);
            ASSERT_TRUE(WritePrivateProfileStringA("data", daily.key, text.c_str(), expected));
        }
        ASSERT_EQ(m_calendar.SetString(CalendarItem::sComment, "  a day", 2010, 4, 1, FALSE), 1);
        ASSERT_TRUE(WritePrivateProfileStringA("data", "sComment", "  a day", expected));
        // With TRUE this goes to default.dat despite the date, so the day's own bEdited stays 26
        // and the batch has a second file to write.
        ASSERT_EQ(m_calendar.SetInt(CalendarItem::bEdited, 1, 2010, 4, 1, TRUE), 1);
        // Up to the commit the disk is untouched, while the read of nTime below already gives the
        // held 24.
        EXPECT_EQ(ReadBytes(ItemFile("day20100401.dat")), before);
        EXPECT_FALSE(Exists(ItemFile("default.dat")));
        EXPECT_EQ(m_calendar.GetInt(CalendarItem::nTime, 2010, 4, 1), 24);
        EXPECT_TRUE(batch.Commit());
    }
    // The batch took 29 values, 28 for the day and one for the default day, and opened two files
    // for writing.
    EXPECT_EQ(opens.Writes().size(), 2u);
    EXPECT_EQ(ReadBytes(ItemFile("day20100401.dat")), ReadBytes(expected));
    EXPECT_EQ(ReadBytes(ItemFile("default.dat")), "[data]\r\nbEdited=1\r\n");
    // The leading blanks are dropped on reading, as the system's INI reader does.
    EXPECT_EQ(Str(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1)), "a day");
    EXPECT_EQ(FolderFiles(), std::vector<std::string>({"day20100401.dat", "default.dat"}));

    // What is still held when the batch ends is written then.
    {
        // No Commit here: ending the block has to write the held value, though nobody can be told
        // then whether it worked.
        CCalendarBatch batch(m_calendar);
        ASSERT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 9, 2010, 4, 2, FALSE), 1);
    }
    EXPECT_EQ(ReadBytes(ItemFile("day20100402.dat")), "[data]\r\nnMucus=9\r\n");
}

// A write that fails says so and leaves the file as it was; the reads that follow give what the
// disk holds.
TEST_F(CalendarStore, AFailedWriteIsReportedAndLeavesTheFileWhole)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    const std::string before = "[data]\r\nnMucus=1\r\n";
    WriteItemFile("day20100401.dat", before);
    // The attribute makes replacing the file fail while reading still works, so what is on disk
    // can be read back after each failure.
    ASSERT_TRUE(SetFileAttributesA(ItemFile("day20100401.dat"), FILE_ATTRIBUTE_READONLY));

    // Outside a batch the write happens at once, so its failure is the return value of the call
    // itself.
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 2, 2010, 4, 1, FALSE), 0);
    EXPECT_EQ(Mucus(), 1);
    {
        CCalendarBatch batch(m_calendar);
        EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 3, 2010, 4, 1, FALSE), 1);
        // A second day in the same batch, to see that one failing file does not keep the others
        // from being written.
        EXPECT_EQ(m_calendar.SetInt(CalendarItem::nMucus, 4, 2010, 4, 2, FALSE), 1);
        EXPECT_EQ(Mucus(), 3);
        EXPECT_FALSE(batch.Commit());
        // Before the commit this gave the held 3. After the failure it is dropped and the disk's 1
        // shows again, while day 2 was saved with its 4.
        EXPECT_EQ(Mucus(), 1);
        EXPECT_EQ(Mucus(2), 4);
        // A failure is told once; the next commit has nothing left that failed.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadBytes(ItemFile("day20100401.dat")), before);
    // A read-only file cannot be deleted, so the attribute is taken off again before the test
    // ends.
    SetFileAttributesA(ItemFile("day20100401.dat"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>({"day20100401.dat", "day20100402.dat"}));

    // A file that another program holds shut reads as the system's reader reads it (the built-in
    // defaults) and is not overwritten with what little the calendar could put in it.
    HANDLE locked = CreateFileA(ItemFile("day20100402.dat"), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Mucus(2), 0);
    EXPECT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2010, 4, 2, FALSE), 0);
    {
        CCalendarBatch batch(m_calendar);
        // This fails at once, unlike the writes to the read-only file above, which were held:
        // without the file's content there is nothing to merge the new key into.
        EXPECT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2010, 4, 2, FALSE), 0);
        // Commit reports the failure as well, although no value was held for the file.
        EXPECT_FALSE(batch.Commit());
    }
    CloseHandle(locked);
    EXPECT_EQ(ReadBytes(ItemFile("day20100402.dat")), "[data]\r\nnMucus=4\r\n");
    // The 4 is back once the file can be opened, so the failed read was not remembered as the
    // file's content.
    EXPECT_EQ(Mucus(2), 4);
}

// Tables are kept for thousands of days, but not without end: beyond a budget the least recently
// used are dropped, and read again when asked for.
TEST_F(CalendarStore, TheLeastRecentlyUsedTablesMakeRoom)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // A comment of 1,048,576 characters for each of 20 days, about 20 MB in all. The test depends
    // on the budget being smaller than that; a larger one needs more days here.
    const std::string comment(1 << 20, 'x');
    const int days = 20;
    for (int day = 1; day <= days; ++day)
    {
        char name[32];
        snprintf(name, sizeof name, "day201004%02d.dat", day);
        WriteItemFile(name, "[data]\r\nsComment=" + comment + "\r\n");
    }
    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    for (int day = 1; day <= days; ++day)
        ASSERT_EQ(m_calendar.GetString(CalendarItem::sComment, 2010, 4, day).GetLength(), 1 << 20) << day;
    // The last day was read a moment ago, so it must still be in memory, and this must not open
    // its file again.
    ASSERT_EQ(m_calendar.GetString(CalendarItem::sComment, 2010, 4, days).GetLength(), 1 << 20);
    // Day 1 has gone unused the longest, with 19 other days read since, so it was dropped and has
    // to come back whole from the disk.
    ASSERT_EQ(m_calendar.GetString(CalendarItem::sComment, 2010, 4, 1).GetLength(), 1 << 20);
    std::map<std::string, int> opened;
    for (const std::string& name : opens.Reads())
        ++opened[name];
    // Opened for the first pass and again after it was dropped, against a single open for day 20.
    // The days between are not checked, as how many of them fit depends on the budget.
    EXPECT_EQ(opened["day20100401.dat"], 2);
    EXPECT_EQ(opened["day20100420.dat"], 1);
}
