#include "data/CalendarItemFiles.h"

#include "data/TextIds.h"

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
    m_failed.clear();
}

BOOL CCalendarItemFiles::Commit(FileErrors* errors)
{
    WriteHeld();
    std::vector<CString> failed;
    failed.swap(m_failed);
    for (const CString& path : failed)
        AddFileError(errors, TextId::CannotSaveFile, path);
    return failed.empty();
}

void CCalendarItemFiles::WriteHeld()
{
    for (const std::string& name : m_held)
    {
        auto found = m_entries.find(name);
        Entry& entry = found->second;
        const CString path = m_folder + "\\" + name.c_str();
        if (!TakeDiskChanges(entry, path) || !entry.table.Save(path))
        {
            // The table holds what the disk does not: a retry must find the value missing, and a
            // later write of another key must not carry it to disk.
            m_failed.push_back(path);
            m_bytes -= entry.bytes;
            m_ages.erase(entry.age);
            m_entries.erase(found);
            continue;
        }
        entry.held = false;
        entry.changes.clear();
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

bool CCalendarItemFiles::TakeDiskChanges(Entry& entry, const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    const bool there = GetFileAttributesExA(path, GetFileExInfoStandard, &data) != FALSE &&
                       (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const bool asRead = there ? entry.exists && entry.loaded && !entry.racy &&
                                    entry.written == Join(data.ftLastWriteTime.dwHighDateTime,
                                                          data.ftLastWriteTime.dwLowDateTime) &&
                                    entry.size == Join(data.nFileSizeHigh, data.nFileSizeLow)
                              : !entry.exists;
    if (asRead)
        return true;
    CUtilIniTable disk;
    if (!disk.Load(path))
    {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return false;
    }
    for (const Change& change : entry.changes)
        disk.SetString(change.section.c_str(), change.key.c_str(), change.value.c_str());
    entry.table = std::move(disk);
    SetBytes(entry, entry.table.MemorySize());
    return true;
}
