#include "data/CalendarItemFiles.h"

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
