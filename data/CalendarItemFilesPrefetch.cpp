#include "data/CalendarItemFiles.h"

ULONGLONG CCalendarItemFiles::WrittenTime(LPCSTR folder)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(folder, GetFileExInfoStandard, &data))
        return 0;
    return Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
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
    prefetch->settled = IsSettled(prefetch->before, Now());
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
    // Taken while the folder kept the time it has now, which was settled then: nothing came since, as
    // with a listing made now. Under a time too recent a file may have come within the same step.
    if (folderTime == 0 || !prefetch->settled || prefetch->before != folderTime ||
        prefetch->after != folderTime)
        return;
    UseListings(folderTime);
    for (auto& listing : prefetch->listings)
        if (listing.second.IsListed())
            m_listings.emplace(listing.first, std::move(listing.second));
}
