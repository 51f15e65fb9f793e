// Which day files a calendar has is learnt from one listing of its folder: the days without a file
// are never looked for one by one, and a file that comes later is still seen.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/CalendarItemFiles.h"
#include "tests/data/CalendarTestSupport.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/FileTimes.h"
#include "tests/support/ImportPatch.h"

namespace
{
// Does what it is given right after the next folder listing of the program's code has ended, on the
// thread that listed, while the object lives.
class AfterNextListing
{
  public:
    explicit AfterNextListing(std::function<void()> then)
        : m_patch("kernel32.dll", "FindClose", reinterpret_cast<void*>(&Closing))
    {
        s_real = reinterpret_cast<decltype(&FindClose)>(m_patch.Original());
        s_then = std::move(then);
    }
    ~AfterNextListing() { s_then = nullptr; }
    bool Installed() const { return m_patch.Installed(); }

  private:
    static BOOL WINAPI Closing(HANDLE search)
    {
        const BOOL closed = s_real(search);
        std::function<void()> then;
        then.swap(s_then);
        if (then)
            then();
        return closed;
    }

    static decltype(&FindClose) s_real;
    static std::function<void()> s_then;
    ImportPatch m_patch;
};
decltype(&FindClose) AfterNextListing::s_real = nullptr;
std::function<void()> AfterNextListing::s_then;

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

class CalendarFolderListing : public CalendarTest
{
  protected:
    CString Folder() const { return CalendarPath("Anna"); }

    // A day file of April 2010 as another program leaves it.
    void WriteDay(int day, int mucus) const
    {
        char name[32];
        snprintf(name, sizeof name, "\\day201004%02d.dat", day);
        WriteBytes(Folder() + name, "[data]\r\nnMucus=" + std::to_string(mucus) + "\r\n");
    }

    // Dates the folder back, as a folder where nothing has come for a while.
    FILETIME SetFolderTime(int minutesAgo) const
    {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER value = {{now.dwLowDateTime, now.dwHighDateTime}};
        value.QuadPart -= static_cast<ULONGLONG>(minutesAgo) * 60 * 10000000;
        const FILETIME time = {value.LowPart, value.HighPart};
        SetFolderTimeTo(time);
        return time;
    }

    // Dates a day file back, as one written a while ago.
    void SetDayTime(int day, const FILETIME& time) const
    {
        char name[32];
        snprintf(name, sizeof name, "\\day201004%02d.dat", day);
        HANDLE file = CreateFileA(Folder() + name, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(SetFileTime(file, NULL, NULL, &time));
        CloseHandle(file);
    }

    void SetFolderTimeTo(const FILETIME& time) const
    {
        HANDLE folder = CreateFileA(Folder(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        ASSERT_NE(folder, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(SetFileTime(folder, NULL, NULL, &time));
        CloseHandle(folder);
    }

    // Dates the folder a minute ahead: as after a file came just now, too fresh to tell whether more
    // came since, for the whole test.
    void SetFolderTimeFresh() const { EXPECT_TRUE(SetWrittenTime(Folder(), FileTimeFromNow(60))); }

    static std::string DayName(int day)
    {
        char name[32];
        snprintf(name, sizeof name, "day201004%02d.dat", day);
        return name;
    }

    int Mucus(int day) const { return m_calendar.GetInt(CalendarItem::nMucus, 2010, 4, day); }

    // A day file as another program writes it, with items of several pages of the daily form.
    void WriteDayOfAnotherProgram(int day) const
    {
        char name[32];
        snprintf(name, sizeof name, "\\day201004%02d.dat", day);
        WriteBytes(Folder() + name, "[data]\r\nnMucus=3\r\nnCervix=2\r\nsComment=from the other program\r\n");
    }

    // What the daily form writes when one page was changed: that page's items and the mark of a saved
    // day, in one batch.
    BOOL SaveOnePage(int day)
    {
        CCalendarBatch writing(m_calendar);
        m_calendar.SetInt(CalendarItem::bInter, 1, 2010, 4, day, FALSE);
        m_calendar.SetInt(CalendarItem::bStress, 1, 2010, 4, day, FALSE);
        m_calendar.SetInt(CalendarItem::bEdited, 1, 2010, 4, day, FALSE);
        return writing.Commit();
    }

    // The items of both programs are in the day's file.
    void ExpectBothProgramsItems(int day) const
    {
        char name[32];
        snprintf(name, sizeof name, "\\day201004%02d.dat", day);
        const CString path = Folder() + name;
        EXPECT_EQ(GetPrivateProfileIntA("data", "nMucus", -1, path), 3u);
        EXPECT_EQ(GetPrivateProfileIntA("data", "nCervix", -1, path), 2u);
        char comment[64] = "";
        GetPrivateProfileStringA("data", "sComment", "", comment, sizeof comment, path);
        EXPECT_STREQ(comment, "from the other program");
        EXPECT_EQ(GetPrivateProfileIntA("data", "bInter", -1, path), 1u);
        EXPECT_EQ(GetPrivateProfileIntA("data", "bStress", -1, path), 1u);
        EXPECT_EQ(GetPrivateProfileIntA("data", "bEdited", -1, path), 1u);
    }
};

TEST_F(CalendarFolderListing, DaysWithoutAFileAreNotLookedForOneByOne)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    for (int day = 1; day <= 10; ++day)
        WriteDay(day, day);
    SetFolderTime(60);

    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    for (int round = 0; round < 2; ++round)
    {
        const CCalendarBatch batch(m_calendar);
        for (int day = 1; day <= 30; ++day)
            EXPECT_EQ(Mucus(day), day <= 10 ? day : 0) << day;
    }
    for (int day = 11; day <= 30; ++day)
        EXPECT_EQ(Mucus(day), 0) << day;
    // Only the default day, which all those days fall back on, is looked for, once.
    EXPECT_EQ(opens.Misses(), std::vector<std::string>({"default.dat"}));
    const std::set<std::string> read(opens.Reads().begin(), opens.Reads().end());
    EXPECT_EQ(read.size(), 10u);

    // A file that comes is seen, also in a batch, and so is default.dat for the days still without one.
    WriteDay(20, 7);
    WriteBytes(Folder() + "\\default.dat", "[data]\r\nnMucus=3\r\n");
    SetFolderTime(30);
    EXPECT_EQ(Mucus(20), 7);
    const CCalendarBatch batch(m_calendar);
    EXPECT_EQ(Mucus(21), 3);
    EXPECT_EQ(Mucus(1), 1);
}

TEST_F(CalendarFolderListing, InABatchDaysWithoutAFileAreNotLookedForOneByOneWhileTheFolderTimeIsFresh)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    for (int day = 1; day <= 10; ++day)
        WriteDay(day, day);
    SetFolderTimeFresh();

    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    {
        const CCalendarBatch batch(m_calendar);
        for (int day = 1; day <= 30; ++day)
            EXPECT_EQ(Mucus(day), day <= 10 ? day : 0) << day;
    }
    EXPECT_EQ(opens.Misses(), std::vector<std::string>({"default.dat"}));

    // That listing held for its batch only: a file that came since is seen by the next one.
    WriteDay(20, 7);
    SetFolderTimeFresh();
    const CCalendarBatch batch(m_calendar);
    EXPECT_EQ(Mucus(20), 7);
    EXPECT_EQ(Mucus(21), 0);
    EXPECT_EQ(Mucus(1), 1);
}

TEST_F(CalendarFolderListing, DaysThatTheListingLacksKeepNothing)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    SetFolderTime(60);
    CCalendarItemFiles files;
    files.SetFolder(Folder());
    EXPECT_EQ(files.Read(DayName(1), "default.dat").GetInt("data", "nMucus", 0), 1);
    EXPECT_EQ(files.Read(DayName(2), "default.dat").GetInt("data", "nMucus", 0), 0);
    const size_t twoDays = files.MemorySize();
    for (int day = 3; day <= 30; ++day)
        EXPECT_EQ(files.Read(DayName(day), "default.dat").GetInt("data", "nMucus", 0), 0) << day;
    files.BeginBatch();
    for (int day = 3; day <= 30; ++day)
        EXPECT_EQ(files.Read(DayName(day), "default.dat").GetInt("data", "nMucus", 0), 0) << day;
    files.EndBatch();
    EXPECT_EQ(files.MemorySize(), twoDays);
}

TEST_F(CalendarFolderListing, AFileComingWhileTheFolderTimeIsFreshIsSeen)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    SetFolderTime(60);
    EXPECT_EQ(Mucus(2), 0);
    // Written just now: the folder's time is too fresh to tell whether more may come within its step.
    WriteDay(2, 2);
    EXPECT_EQ(Mucus(2), 2);
    WriteDay(3, 3);
    EXPECT_EQ(Mucus(3), 3);
}

// Start-up lists and reads the first month's days while its windows are made.
TEST_F(CalendarFolderListing, APrefetchedListingAnswersTheFirstReadsWhileTheFolderKeepsItsTime)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    const FILETIME listedAt = SetFolderTime(60);
    // Days of two years: both are listed.
    m_calendar.PrefetchDays(COleDateTime(2009, 12, 31, 0, 0, 0), COleDateTime(2010, 1, 1, 0, 0, 0));
    // The first read of a day file takes them.
    EXPECT_EQ(m_calendar.GetInt(CalendarItem::nMucus, 2009, 4, 1), 0);
    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    // A file slipped in under the same folder time is not in the listing: the listing was used.
    WriteDay(2, 2);
    SetFolderTimeTo(listedAt);
    EXPECT_EQ(Mucus(1), 1);
    EXPECT_EQ(Mucus(2), 0);
    EXPECT_EQ(Mucus(3), 0);
    // Nothing is looked for: default.dat was found missing by the first read, under the same time.
    EXPECT_TRUE(opens.Misses().empty());
}

TEST_F(CalendarFolderListing, APrefetchedDayIsUsedWhileTheDiskShowsItUnchangedAndReadAgainOtherwise)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    const FILETIME longAgo = SetFolderTime(90);
    for (int day = 1; day <= 4; ++day)
    {
        WriteDay(day, day);
        SetDayTime(day, longAgo);
    }
    SetFolderTime(60);
    m_calendar.PrefetchDays(COleDateTime(2010, 4, 1, 0, 0, 0), COleDateTime(2010, 4, 4, 0, 0, 0));
    EXPECT_EQ(Mucus(30), 0);

    // Changed since it was read ahead: with another size, another time, or gone.
    WriteDay(2, 12);
    SetDayTime(2, longAgo);
    WriteDay(3, 8);
    ASSERT_TRUE(DeleteFileA(Folder() + "\\day20100404.dat"));
    FileOpenRecorder opens;
    ASSERT_TRUE(opens.Installed());
    EXPECT_EQ(Mucus(1), 1);
    EXPECT_EQ(Mucus(2), 12);
    EXPECT_EQ(Mucus(3), 8);
    EXPECT_EQ(Mucus(4), 0);
    // The unchanged day was not read again.
    EXPECT_EQ(opens.Reads(), std::vector<std::string>({"day20100402.dat", "day20100403.dat"}));
}

TEST_F(CalendarFolderListing, APrefetchTakenBeforeAFileCameOrForAnotherCalendarIsNotUsed)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    SetFolderTime(60);
    m_calendar.PrefetchDays(COleDateTime(2010, 4, 1, 0, 0, 0), COleDateTime(2010, 4, 2, 0, 0, 0));
    WriteDay(2, 2);
    SetFolderTime(30);
    EXPECT_EQ(Mucus(1), 1);
    EXPECT_EQ(Mucus(2), 2);
    EXPECT_EQ(Mucus(3), 0);

    // Listed for one calendar, then another is opened: its days are its own.
    m_calendar.PrefetchDays(COleDateTime(2010, 4, 1, 0, 0, 0), COleDateTime(2010, 4, 2, 0, 0, 0));
    ASSERT_EQ(m_calendar.Open("Bella", &m_errors), 1);
    WriteBytes(CalendarPath("Bella") + "\\day20100401.dat", "[data]\r\nnMucus=3\r\n");
    EXPECT_EQ(Mucus(1), 3);
    EXPECT_EQ(Mucus(2), 0);
}

// The read-ahead lists the folder while its time is that of a file written just now: a file that another
// program writes within the same step of the folder's time leaves it alike, so that listing is not
// trusted, as none the window's thread makes then; the day is read, and saving one of its pages keeps
// what the other program wrote.
TEST_F(CalendarFolderListing, ADayFileWrittenInTheSameStepOfTheFolderTimeAsTheReadAheadsListingIsSeenAndKept)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    // As just after a file came.
    const FILETIME listedAt = FileTimeFromNow(0);
    SetFolderTimeTo(listedAt);
    {
        AfterNextListing anotherProgram(
            [&]
            {
                WriteDayOfAnotherProgram(2);
                SetFolderTimeTo(listedAt);
            });
        ASSERT_TRUE(anotherProgram.Installed());
        m_calendar.PrefetchDays(COleDateTime(2010, 4, 1, 0, 0, 0), COleDateTime(2010, 4, 2, 0, 0, 0));
        // The folder's time becomes old enough to be trusted, as it would be by the first read.
        FILETIME now;
        do
        {
            Sleep(50);
            GetSystemTimeAsFileTime(&now);
        } while (FileTimeValue(now) < FileTimeValue(listedAt) + 21000000ULL);
        EXPECT_EQ(Mucus(1), 1);
    }
    EXPECT_EQ(Mucus(2), 3);
    EXPECT_TRUE(SaveOnePage(2));
    ExpectBothProgramsItems(2);
}

// A save writes what it changed into the file as the disk has it then: items it never read stay, also
// when a listing took the file for missing or the file changed after the save read it.
TEST_F(CalendarFolderListing, SavingOnePageKeepsTheItemsItDidNotRead)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    WriteDay(1, 1);
    const FILETIME listedAt = SetFolderTime(60);
    struct Case
    {
        const char* what;
        int day;
        std::function<void()> comes;
    };
    const Case cases[] = {
        // As after the listing of a file system with coarse times.
        {"missing from a listing", 2,
         [&]
         {
             WriteDayOfAnotherProgram(2);
             SetFolderTimeTo(listedAt);
         }},
        {"changed after it was read", 1,
         [&]
         {
             WriteDayOfAnotherProgram(1);
             SetDayTime(1, listedAt);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCalendarBatch writing(m_calendar);
        EXPECT_EQ(Mucus(c.day), c.day == 1 ? 1 : 0);
        c.comes();
        EXPECT_TRUE(SaveOnePage(c.day));
        EXPECT_TRUE(writing.Commit());
        ExpectBothProgramsItems(c.day);
    }
}

} // namespace
