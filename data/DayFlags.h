// The kind of a shown day: what the fertility rules set on a day cell and the painters read.
#pragma once
#include <windows.h>

// DayFlag bits, OR-ed together into a DWORD; overlapping rules accumulate.
namespace DayFlag
{
enum : DWORD
{
    Act = 0x1,       // the day belongs to the shown month
    Inact = 0x8,     // the day belongs to the previous or next month
    Before = 0x40,   // the day before menstruation
    Crit = 0x200,    // a day of menstruation
    Ovul = 0x1000,   // a day of the fertile window
    Cycle = 0x8000,  // a day of the cycle that contains today
    Safe = 0x40000,  // a relatively safe day
};
}

// DayMark bits, OR-ed into a DWORD; set only when marks are asked for.
namespace DayMark
{
enum : DWORD
{
    Boy = 0x1,      // favours the conception of a boy
    Girl = 0x8,     // favours the conception of a girl
    Edited = 0x40,  // data saved from the daily form
    Inter = 0x200,  // intercourse recorded
};
}

// How far the colour of a menstruation or fertile day is lightened toward white:
// 0 the full colour, 1 white. The last write wins.
using DayFraction = double;
