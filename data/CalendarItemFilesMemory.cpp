#include "data/CalendarItemFiles.h"

namespace
{
// Beyond this the least recently used tables are dropped; ten years of day files take far less.
const size_t kMemoryBudget = 32 * 1024 * 1024;
} // namespace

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
