#include "data/CalendarItemFiles.h"

namespace
{
// Beyond this the least recently used tables are dropped; ten years of day files take far less.
const size_t kMemoryBudget = 32 * 1024 * 1024;
// The coarsest step of file times (FAT counts in two seconds), in units of 100 ns.
const ULONGLONG kTimeStep = 2 * 10000000ULL;

ULONGLONG Join(DWORD high, DWORD low)
{
    return static_cast<ULONGLONG>(high) << 32 | low;
}

ULONGLONG Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Join(now.dwHighDateTime, now.dwLowDateTime);
}

// The folder's last-write time as the system keeps it; 0 when it cannot be read.
ULONGLONG WrittenTime(LPCSTR folder)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(folder, GetFileExInfoStandard, &data))
        return 0;
    return Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
}

// The listing pattern of the day file's year, "dayYYYY*.dat"; empty for another name. Only
// "dayYYYYMMDD.dat" is a day file.
std::string DayFilePattern(const std::string& name)
{
    if (name.size() != 15 || name.compare(0, 3, "day") != 0 || name.compare(11, 4, ".dat") != 0 ||
        name.find_first_not_of("0123456789", 3) != 11)
        return std::string();
    return name.substr(0, 7) + "*.dat";
}
} // namespace

CCalendarItemFiles::~CCalendarItemFiles()
{
    WaitForPrefetch();
}

void CCalendarItemFiles::PrefetchDayFiles(const std::vector<std::string>& names)
{
    WaitForPrefetch();
    if (m_folder.IsEmpty() || names.empty())
        return;
    auto prefetch = std::make_unique<Prefetch>();
    prefetch->folder = static_cast<LPCSTR>(m_folder);
    for (const std::string& name : names)
    {
        const std::string pattern = DayFilePattern(name);
        if (pattern.empty())
            continue;
        bool listed = false;
        for (const auto& listing : prefetch->listings)
            listed = listed || listing.first == pattern;
        if (!listed)
            prefetch->listings.emplace_back(pattern, CUtilFolderListing());
        prefetch->files.emplace_back();
        prefetch->files.back().name = name;
    }
    if (prefetch->files.empty())
        return;
    m_prefetchThread = CreateThread(NULL, 0, RunPrefetch, prefetch.get(), 0, NULL);
    if (m_prefetchThread != NULL)
        m_prefetch = std::move(prefetch);
}

DWORD WINAPI CCalendarItemFiles::RunPrefetch(LPVOID parameter)
{
    auto* prefetch = static_cast<Prefetch*>(parameter);
    prefetch->before = WrittenTime(prefetch->folder.c_str());
    for (auto& listing : prefetch->listings)
        listing.second.List(prefetch->folder.c_str(), listing.first.c_str());
    prefetch->after = WrittenTime(prefetch->folder.c_str());
    // Only the files the listings hold: looking for a missing one may go through the whole folder.
    for (PrefetchedFile& file : prefetch->files)
    {
        const std::string pattern = DayFilePattern(file.name);
        for (const auto& listing : prefetch->listings)
        {
            if (listing.first != pattern || !listing.second.Contains(file.name.c_str()))
                continue;
            FILETIME written = {};
            file.started = Now();
            const std::string path = prefetch->folder + "\\" + file.name;
            file.loaded = file.table.Load(path.c_str(), &written, &file.size) != FALSE;
            file.written = Join(written.dwHighDateTime, written.dwLowDateTime);
        }
    }
    return 0;
}

std::unique_ptr<CCalendarItemFiles::Prefetch> CCalendarItemFiles::WaitForPrefetch()
{
    if (m_prefetchThread == nullptr)
        return nullptr;
    WaitForSingleObject(m_prefetchThread, INFINITE);
    CloseHandle(m_prefetchThread);
    m_prefetchThread = nullptr;
    return std::move(m_prefetch);
}

void CCalendarItemFiles::TakePrefetch(ULONGLONG folderTime)
{
    const std::unique_ptr<Prefetch> prefetch = WaitForPrefetch();
    if (!prefetch || prefetch->folder != static_cast<LPCSTR>(m_folder))
        return;
    // A table read there is one read a moment ago: its first check compares the file's time and size
    // on the disk with those it was read with, as for any table, and reads it again when they differ.
    for (PrefetchedFile& file : prefetch->files)
    {
        if (!file.loaded || m_entries.count(file.name) != 0)
            continue;
        Entry& entry = Find(file.name);
        entry.table = std::move(file.table);
        entry.size = file.size;
        MarkRead(entry, file.written, file.started);
        SetBytes(entry, entry.table.MemorySize());
    }
    // Taken while the folder kept the time it has now: nothing came since, as with a listing made now.
    if (folderTime == 0 || prefetch->before != folderTime || prefetch->after != folderTime)
        return;
    UseListings(folderTime);
    for (auto& listing : prefetch->listings)
        if (listing.second.IsListed())
            m_listings.emplace(listing.first, std::move(listing.second));
}

void CCalendarItemFiles::SetFolder(const CString& folder)
{
    if (folder == m_folder)
        return;
    WriteHeld();
    m_failed = false;
    m_entries.clear();
    m_ages.clear();
    m_bytes = 0;
    WaitForPrefetch();
    m_folder = folder;
    m_folderTimes = -1;
    m_folderChecked = 0;
    m_listings.clear();
    m_listedAt = 0;
    m_listedInBatch = 0;
}

const CUtilIniTable& CCalendarItemFiles::Read(const std::string& name, const std::string& fallback)
{
    if (m_depth == 0)
        ++m_generation;
    if (IsKnownMissing(name))
        return Check(fallback).table;
    Entry& entry = Check(name);
    if (entry.exists || entry.held)
        return entry.table;
    return Check(fallback).table;
}

BOOL CCalendarItemFiles::Write(const std::string& name, LPCSTR section, LPCSTR key, LPCSTR value)
{
    const bool alone = m_depth == 0;
    if (alone)
        ++m_generation;
    Entry& entry = Check(name);
    // A file that is there but could not be read must not lose what it holds.
    if (entry.exists && !entry.loaded && !entry.held)
    {
        if (!alone)
            m_failed = true;
        return FALSE;
    }
    // Like the system's writer, a value that is already there leaves the file alone.
    if (entry.table.SetString(section, key, value))
    {
        if (!entry.held)
            m_held.push_back(name);
        entry.held = true;
        SetBytes(entry, entry.table.MemorySize());
    }
    return alone ? Commit() : TRUE;
}

void CCalendarItemFiles::BeginBatch()
{
    if (m_depth++ == 0)
        ++m_generation;
}

void CCalendarItemFiles::EndBatch()
{
    if (--m_depth > 0)
        return;
    WriteHeld();
    m_failed = false;
}

BOOL CCalendarItemFiles::Commit()
{
    WriteHeld();
    const bool failed = m_failed;
    m_failed = false;
    return !failed;
}

CCalendarItemFiles::Entry& CCalendarItemFiles::Find(const std::string& name)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end())
    {
        found = m_entries.emplace(name, Entry()).first;
        m_ages.push_front(name);
        found->second.age = m_ages.begin();
        SetBytes(found->second, 0);
    }
    else
        m_ages.splice(m_ages.begin(), m_ages, found->second.age);
    return found->second;
}

CCalendarItemFiles::Entry& CCalendarItemFiles::Check(const std::string& name)
{
    if (m_prefetchThread != nullptr)
        TakePrefetch(FolderTime());
    Entry& entry = Find(name);
    if (entry.held || entry.checked == m_generation)
        return entry;
    entry.checked = m_generation;

    const CString path = m_folder + "\\" + name.c_str();
    if (!entry.loaded)
    {
        // Looking for a missing file takes long in a large folder: the folder's time tells whether
        // anything came. Otherwise opening the file tells at once whether it is there.
        const ULONGLONG folderTime = FolderTime();
        if (!entry.exists && entry.missingIn != 0 && entry.missingIn == folderTime)
            return entry;
        if (!entry.exists && IsUnlisted(name, folderTime))
        {
            entry.missingIn = folderTime;
            return entry;
        }
        Load(entry, path);
        entry.missingIn = entry.exists ? 0 : folderTime;
    }
    else
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            Forget(entry);
        else if (entry.racy ||
                 entry.written !=
                     Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime) ||
                 entry.size != Join(data.nFileSizeHigh, data.nFileSizeLow))
            Load(entry, path);
    }
    DropOldest();
    return entry;
}

ULONGLONG CCalendarItemFiles::FolderTime()
{
    if (m_folderChecked == m_generation)
        return m_folderTime;
    m_folderChecked = m_generation;
    m_folderTime = 0;
    if (m_folderTimes < 0)
    {
        // NTFS notes every file added to a folder in the folder's time; FAT does not.
        char root[MAX_PATH];
        char system[MAX_PATH] = "";
        m_folderTimes = GetVolumePathNameA(m_folder, root, MAX_PATH) &&
                        GetVolumeInformationA(root, NULL, 0, NULL, NULL, NULL, system, MAX_PATH) &&
                        lstrcmpiA(system, "NTFS") == 0;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (m_folderTimes == 0 || !GetFileAttributesExA(m_folder, GetFileExInfoStandard, &data))
        return 0;
    const ULONGLONG written = Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    if (written + kTimeStep <= Now())
        m_folderTime = written;
    return m_folderTime;
}

bool CCalendarItemFiles::UseListings(ULONGLONG folderTime)
{
    const unsigned long long batch = folderTime == 0 ? Batch() : 0;
    if (folderTime == 0 && batch == 0)
        return false;
    if (m_listedAt != folderTime || m_listedInBatch != batch)
    {
        m_listings.clear();
        m_listedAt = folderTime;
        m_listedInBatch = batch;
    }
    return true;
}

bool CCalendarItemFiles::IsKnownMissing(const std::string& name)
{
    if (m_prefetchThread != nullptr)
        TakePrefetch(FolderTime());
    return m_entries.count(name) == 0 && IsUnlisted(name, FolderTime());
}

bool CCalendarItemFiles::IsUnlisted(const std::string& name, ULONGLONG folderTime)
{
    // Looking for a missing file goes through the whole folder on some systems; a listing of one
    // year's day files costs about as much as a few such looks and answers for all days of that
    // year, while the folder's time says that nothing came or during one batch.
    const std::string pattern = DayFilePattern(name);
    if (pattern.empty() || !UseListings(folderTime))
        return false;
    auto found = m_listings.find(pattern);
    if (found == m_listings.end())
    {
        found = m_listings.emplace(pattern, CUtilFolderListing()).first;
        found->second.List(m_folder, pattern.c_str());
    }
    return found->second.IsListed() && !found->second.Contains(name.c_str());
}

void CCalendarItemFiles::Load(Entry& entry, const CString& path)
{
    const ULONGLONG start = Now();
    FILETIME written;
    entry.loaded = entry.table.Load(path, &written, &entry.size) != FALSE;
    if (entry.loaded)
        MarkRead(entry, Join(written.dwHighDateTime, written.dwLowDateTime), start);
    else
    {
        // A file that is there but cannot be read gives the built-in defaults, as with the
        // system's reader; it is tried again at its next check. A folder is no file.
        const DWORD error = GetLastError();
        const DWORD attributes = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                                     ? INVALID_FILE_ATTRIBUTES
                                     : GetFileAttributesA(path);
        entry.exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    SetBytes(entry, entry.table.MemorySize());
}

void CCalendarItemFiles::MarkRead(Entry& entry, ULONGLONG written, ULONGLONG started)
{
    entry.exists = true;
    entry.loaded = true;
    entry.written = written;
    entry.racy = written + kTimeStep > started;
}

void CCalendarItemFiles::Forget(Entry& entry)
{
    entry.exists = false;
    entry.loaded = false;
    entry.missingIn = 0;
    entry.table.Clear();
    SetBytes(entry, entry.table.MemorySize());
}

void CCalendarItemFiles::SetBytes(Entry& entry, size_t tableBytes)
{
    // Beside its table a file takes its entry and its name twice, as a key and in the list of ages.
    const size_t bytes = tableBytes + sizeof(Entry) + 2 * (sizeof(std::string) + entry.age->capacity());
    m_bytes = m_bytes - entry.bytes + bytes;
    entry.bytes = bytes;
}

void CCalendarItemFiles::DropOldest()
{
    // The most recently used table stays, and so do tables with held changes.
    auto age = m_ages.end();
    while (m_bytes > kMemoryBudget && --age != m_ages.begin())
    {
        auto found = m_entries.find(*age);
        if (found->second.held)
            continue;
        m_bytes -= found->second.bytes;
        m_entries.erase(found);
        age = m_ages.erase(age);
    }
}

void CCalendarItemFiles::WriteHeld()
{
    for (const std::string& name : m_held)
    {
        auto found = m_entries.find(name);
        Entry& entry = found->second;
        if (!entry.table.Save(m_folder + "\\" + name.c_str()))
        {
            // The table holds what the disk does not: a retry must find the value missing, and a
            // later write of another key must not carry it to disk.
            m_failed = true;
            m_bytes -= entry.bytes;
            m_ages.erase(entry.age);
            m_entries.erase(found);
            continue;
        }
        entry.held = false;
        // The file is there now, even when the folder's time has not been looked at again; its
        // content is read afresh at the next use. No listing taken before it came may answer for it
        // once its entry is dropped.
        if (!entry.exists)
            m_listings.clear();
        entry.exists = true;
        entry.missingIn = 0;
        entry.loaded = false;
        entry.checked = 0;
    }
    m_held.clear();
}
