// The conception and the childbirth date of the Childbirth Date tool, the pregnancy period apart and
// both within the range its date pickers show.
#pragma once

#include "classlib/DateTime.h"

struct ChildbirthDates
{
    COleDateTime conception;
    COleDateTime childbirth;
};

// The dates from the conception the user set. When the childbirth would fall past the pickers'
// last day, both move back until the childbirth falls on it: the pickers never show a date whose
// partner they cannot show.
ChildbirthDates ChildbirthDatesFromConception(const COleDateTime& conception, int period);
// The dates from the childbirth the user set; when the conception would fall before the pickers'
// first day, both move on until the conception falls on it.
ChildbirthDates ChildbirthDatesFromChildbirth(const COleDateTime& childbirth, int period);
