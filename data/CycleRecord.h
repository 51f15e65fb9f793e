// One cycle of a calendar.
#pragma once

#include "classlib/DateTime.h"

struct CycleRecord
{
    // First day of menstruation.
    COleDateTime start;
    int nMens = 3;
    int nLuteal = 14;
    int nCycle = 28;
};
