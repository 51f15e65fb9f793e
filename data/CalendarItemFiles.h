// The item files of the open calendar (day files, default.dat, remind.dat), each parsed at most once
// while it stays unchanged on disk. Batches, the memory budget and the read-ahead thread have files of
// their own: CalendarItemFilesBatch.cpp, CalendarItemFilesMemory.cpp, CalendarItemFilesPrefetch.cpp.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <windows.h>

#include "classlib/String.h"
#include "data/FileError.h"
#include "util/UtilFolderListing.h"
#include "util/UtilIniTable.h"

class CCalendarItemFiles
{
  public:
    CCalendarItemFiles() = default;
    ~CCalendarItemFiles();
    CCalendarItemFiles(const CCalendarItemFiles&) = delete;
    CCalendarItemFiles& operator=(const CCalendarItemFiles&) = delete;

    // The calendar's folder. Another folder drops every table, after writing what is held.
    void SetFolder(const CString& folder);

    // The table of the named file when it exists (or has writes held), else the fallback file's.
    const CUtilIniTable& Read(const std::string& name, const std::string& fallback);
    // Sets a value in the named file, creating it. Written at once outside a batch (non-zero when
    // written); inside one the change is held for Commit (non-zero when held). A file that is there
    // but cannot be read is not written (FALSE, and inside a batch Commit reports it too).
    BOOL Write(const std::string& name, LPCSTR section, LPCSTR key, LPCSTR value);

    // Inside the outermost batch every file is checked against the disk once; outside, at every
    // use. The end of the outermost batch writes what is still held.
    void BeginBatch();
    void EndBatch();
    // Writes every file with held changes once; FALSE when any write since the last Commit failed,
    // each file that could not be written added to errors.
    BOOL Commit(FileErrors* errors = nullptr);
    // The outermost batch going on, told apart from every other one; 0 outside a batch.
    unsigned long long Batch() const { return m_depth > 0 ? m_generation : 0; }

    // Lists the day files of these files' years and reads these files on a second thread, for the
    // first reads to find them made. A listing taken while files came, or before the folder changed,
    // is not used; a file read there is checked against the disk at its first use as one read then.
    void PrefetchDayFiles(const std::vector<std::string>& names);

    // About how much memory the files held take, in bytes.
    size_t MemorySize() const { return m_bytes; }

  private:
    // A file time as one number, in units of 100 ns.
    static ULONGLONG Join(DWORD high, DWORD low);
    static ULONGLONG Now();
    // Whether a file or folder time lies at least the coarsest step of file times before the moment:
    // a write after that moment cannot leave it as it is.
    static bool IsSettled(ULONGLONG written, ULONGLONG moment);
    // The listing pattern of the day file's year, "dayYYYY*.dat"; empty for another name. Only
    // "dayYYYYMMDD.dat" is a day file.
    static std::string DayFilePattern(const std::string& name);

    // A value set in a file and not yet written.
    struct Change
    {
        std::string section;
        std::string key;
        std::string value;
    };

    struct Entry
    {
        CUtilIniTable table;
        // The values set since the table was read, in order.
        std::vector<Change> changes;
        // What the disk said at the last check.
        bool exists = false;
        bool loaded = false;
        ULONGLONG written = 0;
        ULONGLONG size = 0;
        // A table read too soon after its file's last write may miss a later write that leaves
        // time and size alike (file times are coarse); it is read again at its next check.
        bool racy = false;
        unsigned long long checked = 0;
        bool held = false;
        // For a missing file: the folder's last-write time when it was found missing, or 0. While
        // the folder keeps that time, no file was added to it.
        ULONGLONG missingIn = 0;
        size_t bytes = 0;
        std::list<std::string>::iterator age;
    };

    Entry& Check(const std::string& name);
    // The folder's last-write time, once per check, or 0 when it cannot tell whether files came:
    // a file system that does not keep folder times, or a time too recent to trust.
    ULONGLONG FolderTime();
    // Whether the listing of the day files of the day's year lacks the day file: then it is not there.
    bool IsUnlisted(const std::string& name, ULONGLONG folderTime);
    // Whether the listings say that the file is missing while nothing of it is held: nothing needs
    // to be kept for it then.
    bool IsKnownMissing(const std::string& name);
    // Listings made on the prefetch thread, with the folder's time before and after them, and the
    // files read there.
    struct PrefetchedFile
    {
        std::string name;
        CUtilIniTable table;
        bool loaded = false;
        ULONGLONG started = 0;
        ULONGLONG written = 0;
        ULONGLONG size = 0;
    };
    struct Prefetch
    {
        std::string folder;
        std::vector<std::pair<std::string, CUtilFolderListing>> listings;
        ULONGLONG before = 0;
        ULONGLONG after = 0;
        // Whether the folder's time was settled when the listings began.
        bool settled = false;
        std::vector<PrefetchedFile> files;
    };
    // The folder's last-write time as the system keeps it; 0 when it cannot be read.
    static ULONGLONG WrittenTime(LPCSTR folder);
    static DWORD WINAPI RunPrefetch(LPVOID prefetch);
    // Waits for the prefetch thread and gives what it made, if anything.
    std::unique_ptr<Prefetch> WaitForPrefetch();
    // Its listings join those taken at folderTime when they were taken at that time too; its files
    // become tables not yet checked in this folder.
    void TakePrefetch(ULONGLONG folderTime);
    Entry& Find(const std::string& name);
    void Load(Entry& entry, const CString& path);
    // The table holds the file as written at that time, read from the moment started.
    void MarkRead(Entry& entry, ULONGLONG written, ULONGLONG started);
    // Whether listings may answer now: while the folder keeps the time folderTime, or, when its time
    // cannot tell (0), for the batch going on, in which each file is checked once anyway. Listings
    // taken for another time or batch go.
    bool UseListings(ULONGLONG folderTime);
    void Forget(Entry& entry);
    // Another program may have written the file since its table was read or it was found missing: the
    // held changes then go onto the file as the disk has it now, as the system's writer sets a value
    // in the file as it finds it. FALSE when the file is there but cannot be read.
    bool TakeDiskChanges(Entry& entry, const CString& path);
    void SetBytes(Entry& entry, size_t tableBytes);
    void DropOldest();
    void WriteHeld();

    CString m_folder;
    std::unordered_map<std::string, Entry> m_entries;
    // File names, the most recently used first.
    std::list<std::string> m_ages;
    std::vector<std::string> m_held;
    unsigned long long m_generation = 0;
    // Whether the folder's file system keeps folder times: 1 yes, 0 no, -1 not asked yet.
    int m_folderTimes = -1;
    unsigned long long m_folderChecked = 0;
    ULONGLONG m_folderTime = 0;
    // The day files by the pattern of their year, as listed while the folder had the time m_listedAt,
    // or when that is 0, during the batch m_listedInBatch.
    std::map<std::string, CUtilFolderListing> m_listings;
    ULONGLONG m_listedAt = 0;
    unsigned long long m_listedInBatch = 0;
    HANDLE m_prefetchThread = nullptr;
    std::unique_ptr<Prefetch> m_prefetch;
    int m_depth = 0;
    // The files that could not be written since the last Commit.
    std::vector<CString> m_failed;
    size_t m_bytes = 0;
};
