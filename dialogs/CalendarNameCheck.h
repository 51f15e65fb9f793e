// The check of a name typed for a new calendar, while it is typed: in the wizard and when a calendar
// is duplicated.
#pragma once

#include "classlib/Collections.h"
#include "classlib/Controls.h"
#include "classlib/String.h"

enum class CalendarNameVerdict
{
    Empty,
    Invalid,
    Exists,
    Accepted
};

// Trims the blanks at both ends of text. For Invalid and Exists the warning to show.
CalendarNameVerdict CheckNewCalendarName(CString& text, const CStringArray& existing, CString& warning);

// What a name box holds: its edited text or, after a choice from its list, the entry chosen (the box
// shows that only after the notification). FALSE when a choice has no entry.
BOOL GetNameBoxText(const CComboBox& box, BOOL chosen, CString& text);
