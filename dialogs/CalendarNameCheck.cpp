#include "dialogs/CalendarNameCheck.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilFiles.h"

CalendarNameVerdict CheckNewCalendarName(CString& text, const CStringArray& existing, CString& warning)
{
    warning.Empty();
    text.Trim(" ");
    if (text.IsEmpty())
        return CalendarNameVerdict::Empty;
    // A name the store would refuse as a folder (a device name, a leading period, too long a path)
    // cannot make a calendar either.
    if (!UtilIsValidFileName(text) || !CCalendar::IsValidName(text))
    {
        warning = GetTranslator()->GetString(UtilIsReservedName(text) ? TextId::ReservedCalendarName
                                                                      : TextId::InvalidCalendarName);
        return CalendarNameVerdict::Invalid;
    }
    for (INT_PTR i = 0; i < existing.GetSize(); ++i)
    {
        if (existing[i].CompareNoCase(text) == 0)
        {
            // The text may come from a language file: the name goes in without being a format.
            warning = GetTranslator()->GetString(TextId::CalendarExists);
            warning.Replace("%s", text);
            return CalendarNameVerdict::Exists;
        }
    }
    return CalendarNameVerdict::Accepted;
}

BOOL GetNameBoxText(const CComboBox& box, BOOL chosen, CString& text)
{
    if (!chosen)
    {
        box.GetWindowText(text);
        return TRUE;
    }
    const int index = box.GetCurSel();
    if (index == CB_ERR)
        return FALSE;
    box.GetLBText(index, text);
    return TRUE;
}
