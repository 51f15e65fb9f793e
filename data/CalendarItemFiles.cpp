#include "data/CalendarItemFiles.h"

namespace
{
// The coarsest step of file times (FAT counts in two seconds), in units of 100 ns.
const ULONGLONG kTimeStep = 2 * 10000000ULL;
} // namespace

ULONGLONG CCalendarItemFiles::Join(DWORD high, DWORD low)
{
    return static_cast<ULONGLONG>(high) << 32 | low;
}

ULONGLONG CCalendarItemFiles::Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Join(now.dwHighDateTime, now.dwLowDateTime);
}

bool CCalendarItemFiles::IsSettled(ULONGLONG written, ULONGLONG moment)
{
    return written + kTimeStep <= moment;
}

std::string CCalendarItemFiles::DayFilePattern(const std::string& name)
{
    if (name.size() != 15 || name.compare(0, 3, "day") != 0 || name.compare(11, 4, ".dat") != 0 ||
        name.find_first_not_of("0123456789", 3) != 11)
        return std::string();
    return name.substr(0, 7) + "*.dat";
}

CCalendarItemFiles::~CCalendarItemFiles()
{
    WaitForPrefetch();
}

void CCalendarItemFiles::SetFolder(const CString& folder)
{
    if (folder == m_folder)
        return;
    WriteHeld();
    m_failed.clear();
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
            m_failed.push_back(m_folder + "\\" + name.c_str());
        return FALSE;
    }
    // Like the system's writer, a value that is already there leaves the file alone.
    if (entry.table.SetString(section, key, value))
    {
        if (!entry.held)
            m_held.push_back(name);
        entry.held = true;
        entry.changes.push_back({section, key, value});
        SetBytes(entry, entry.table.MemorySize());
    }
    return alone ? Commit() : TRUE;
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
    if (IsSettled(written, Now()))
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
    entry.racy = !IsSettled(written, started);
}

void CCalendarItemFiles::Forget(Entry& entry)
{
    entry.exists = false;
    entry.loaded = false;
    entry.missingIn = 0;
    entry.table.Clear();
    SetBytes(entry, entry.table.MemorySize());
}
