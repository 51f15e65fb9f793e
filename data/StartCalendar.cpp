/*
 * Tries the stored name first, then the existing calendars in case-insensitive name order, then
 * the default name, and stops at the first one that opens.
 */
#include "data/StartCalendar.h"

#include <algorithm>
#include <vector>

#include "data/CalendarStore.h"
#include "data/Settings.h"

int OpenStartCalendar(CCalendar& calendar, LPCSTR storedName, FileErrors* errors,
                      const std::function<void()>& beforeListing)
{
    if (calendar.Open(storedName, errors))
        return 1;
    if (beforeListing)
        beforeListing();

    CStringArray listed;
    calendar.GetCalendarList(listed);
    std::vector<CString> names;
    for (INT_PTR i = 0; i < listed.GetSize(); ++i)
        names.push_back(listed[i]);
    // The file system lists in an order of its own.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& name : names)
        if (calendar.Open(name, errors))
            return 1;

    // A valid name that reaches this point failed to open, so 0 is returned here without trying
    // the default calendar.
    if (CCalendar::IsValidName(storedName))
        return 0;
    return calendar.Open(DefaultSettingString(SettingId::CurCal), errors);
}
