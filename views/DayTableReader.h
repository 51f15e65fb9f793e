// The rows of the day tables read from the calendar: which days or cycles a period holds and the text
// of each cell.
#pragma once

#include <vector>

#include "classlib/DateTime.h"
#include "classlib/String.h"
#include "data/Translator.h"

class CCalendar;

enum DayTableMode
{
    DayTableAllDays = 0,
    DayTableDates = 1,
    DayTableCycles = 2,
};

enum DayRowKind
{
    DayRowPlain = 0,
    DayRowMenstruation = 1,
    DayRowOvulation = 2,
};

// What the period controls say: the kind (0 last N units, 1 the entire calendar, 2 from-to), the unit
// of N (0 cycles, 1 days, 2 weeks, 3 months, 4 years) and N.
struct DayTablePeriod
{
    int kind = 0;
    int unit = 0;
    int count = 1;
};

// The texts of the cell values in the current language.
struct DayTableLabels
{
    CString temperatureUnit;
    CString cervix[3];
    CString mucus[5];
    CString vagina[5];
    CString yes;
    CString positive;

    void Load();
};

struct DayTableRow
{
    int kind = DayRowPlain;
    // The day's local midnight; 0 in the Cycles table.
    __time64_t day = 0;
    // The day of its cycle, from 1; 0 in the Cycles table.
    int dayOfCycle = 0;
    // Every cell of a Cycles row; a day row's are read when the row is first shown.
    std::vector<CString> cells;
};

// The rows of the day tables, read from the calendar: the model behind the list.
class CDayTableReader
{
  public:
    CDayTableReader(CCalendar& calendar, const DayTableLabels& labels)
        : m_calendar(calendar), m_labels(labels)
    {
    }

    // The text ids of the day columns after the first: those switched on in the settings.
    static std::vector<StringId> ShownDayColumns();
    static int ColumnWidth(StringId column);

    // The first day of the period; FALSE when the period has no start (a calendar without cycles).
    static BOOL PeriodStart(const CCalendar& calendar, const DayTablePeriod& period,
                            const COleDateTime& today, COleDateTime& from);

    // Every row of the mode for the days from..to (both included), without reading a day file.
    std::vector<DayTableRow> ListRows(int mode, const COleDateTime& from, const COleDateTime& to) const;
    // The cells of a day row: the day of the cycle and the date, then the columns.
    void ReadRowCells(DayTableRow& row, const std::vector<StringId>& columns) const;
    // The cells after the first of a day row.
    void ReadDayCells(const COleDateTime& day, const std::vector<StringId>& columns,
                      std::vector<CString>& cells) const;
    CString CellText(StringId column, int year, int month, int day) const;

  private:
    CCalendar& m_calendar;
    const DayTableLabels& m_labels;
};
