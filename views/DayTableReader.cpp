/*
 * Turns the calendar's cycles and day values into table rows and cell texts. PeriodStart finds the
 * first day of a period, ListRows walks the cycles and makes the rows that fall into it, and
 * ReadRowCells later fills a day row from the date stored in it. Cell texts come from one column
 * table, which says for each text id which value is read and how it is worded. The reader keeps
 * references to the calendar and the labels, so both must outlive it, and DayTableLabels::Load
 * must run before cells are read or their wording is empty.
 */
#include "views/DayTableReader.h"

#include "data/DataContext.h"
#include "data/CalendarStore.h"
#include "data/DayColumnChoices.h"
#include "data/Settings.h"
#include "util/UtilDate.h"
#include "util/UtilString.h"

namespace
{

// Chooses the branch of CellText that turns a stored value into text. A new kind needs its own
// case there, or its cells come out empty.
enum class CellKind
{
    Temperature,
    Time,
    Mucus,
    Cervix,
    Vagina,
    Yes,
    Positive,
    Comment,
};

// How a column's cells are read and how wide it is; which columns show and in what order is the
// choice table's.
struct DayColumn
{
    StringId text;
    int width;
    CalendarItem item;
    CellKind kind;
};

// Rows are found by text id, so their order has no effect. An id that the choice table offers but
// this one lacks still gets a column, 60 wide, with empty cells. CellText ignores the item of the
// Temperature row, because it names both parts of the temperature itself.
const DayColumn kDayColumns[] = {
    {TextId::Temperature, 60, CalendarItem::nTemper0, CellKind::Temperature},
    {TextId::Time, 100, CalendarItem::nTime, CellKind::Time},
    {TextId::CervicalMucus, 100, CalendarItem::nMucus, CellKind::Mucus},
    {TextId::CervixPosition, 100, CalendarItem::nCervix, CellKind::Cervix},
    {TextId::VaginalSensation, 100, CalendarItem::nVagina, CellKind::Vagina},
    {TextId::Irritation, 60, CalendarItem::bIrr, CellKind::Yes},
    {TextId::Dizziness, 60, CalendarItem::bDiz, CellKind::Yes},
    {TextId::Sickness, 60, CalendarItem::bSick, CellKind::Yes},
    {TextId::OvulatoryPain, 60, CalendarItem::bOvulPain, CellKind::Yes},
    {TextId::MenstrualPain, 60, CalendarItem::bMensPain, CellKind::Yes},
    {TextId::BreastPain, 60, CalendarItem::bBreastPain, CellKind::Yes},
    {TextId::BreastSwell, 60, CalendarItem::bBreastSwell, CellKind::Yes},
    {TextId::Hyperactivity, 60, CalendarItem::bHyper, CellKind::Yes},
    {TextId::HeightenedSensibility, 60, CalendarItem::bHeight, CellKind::Yes},
    {TextId::AbdominalDistension, 60, CalendarItem::bAbd, CellKind::Yes},
    {TextId::SexualAttraction, 60, CalendarItem::bSex, CellKind::Yes},
    {TextId::OvulationTest, 60, CalendarItem::nOvulTest, CellKind::Positive},
    {TextId::PregnancyTest, 60, CalendarItem::nPregTest, CellKind::Positive},
    {TextId::Intercourse, 60, CalendarItem::bInter, CellKind::Yes},
    {TextId::Travel, 60, CalendarItem::bTravel, CellKind::Yes},
    {TextId::Exercise, 60, CalendarItem::bExercise, CellKind::Yes},
    {TextId::Stress, 60, CalendarItem::bStress, CellKind::Yes},
    {TextId::Overfatigue, 60, CalendarItem::bOver, CellKind::Yes},
    {TextId::Insomnia, 60, CalendarItem::bInsom, CellKind::Yes},
    {TextId::Disease, 60, CalendarItem::bDis, CellKind::Yes},
    {TextId::NoteOfTheDay, 100, CalendarItem::sComment, CellKind::Comment},
};

// The result points into the constant table, so it stays valid and is not to be freed. An unknown
// id gives nullptr, which both callers check.
const DayColumn* FindDayColumn(StringId text)
{
    for (const DayColumn& column : kDayColumns)
        if (column.text == text)
            return &column;
    return nullptr;
}

CString Text(StringId id)
{
    return GetTranslator()->GetString(id);
}

// Works on its own copy. Days are compared as midnights: a start of 10 May 14:00 would drop 10 May
// itself from the period.
COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}
} // namespace

void DayTableLabels::Load()
{
    // The literals are split because C and F are hex digits, which the \x escape would otherwise
    // take in as part of the character code.
    temperatureUnit = ReadSettingInt(SettingId::TemperCel) != 0 ? "\xB0"
                                                                  "C"
                                                                : "\xB0"
                                                                  "F";
    // The choices lie DailyChoiceStep ids apart, so cervix[2] is the first id plus two steps. The
    // last text of each array serves the values that have no text of their own.
    for (int i = 0; i < 3; ++i)
        cervix[i] = Text(TextId::FirstCervixPosition + TextId::DailyChoiceStep * i);
    for (int i = 0; i < 5; ++i)
    {
        mucus[i] = Text(TextId::FirstCervicalMucus + TextId::DailyChoiceStep * i);
        vagina[i] = Text(TextId::FirstVaginalSensation + TextId::DailyChoiceStep * i);
    }
    yes = Text(TextId::Yes);
    positive = Text(TextId::Positive);
}

std::vector<StringId> CDayTableReader::ShownDayColumns()
{
    std::vector<StringId> shown;
    // The choice table sets the order and the settings only drop entries. With all of them off the
    // list is empty and a day row has just its first cell.
    for (int i = 0; i < kDayColumnChoiceCount; ++i)
        if (ReadSettingInt(kDayColumnChoices[i].setting) != 0)
            shown.push_back(kDayColumnChoices[i].text);
    return shown;
}

int CDayTableReader::ColumnWidth(StringId column)
{
    const DayColumn* info = FindDayColumn(column);
    return info != nullptr ? info->width : 60;
}

BOOL CDayTableReader::PeriodStart(const CCalendar& calendar, const DayTablePeriod& period,
                                  const COleDateTime& today, COleDateTime& from)
{
    // Set before any cycle is looked up, so a missing cycle leaves today's date in from along with
    // the FALSE.
    from = DateOf(today);
    const int count = calendar.GetCycleCount();
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    if (period.kind == 1)
    {
        if (!calendar.GetCycle(0, start, nMens, nLuteal, nCycle))
            return FALSE;
        from = DateOf(start);
        return TRUE;
    }
    // A count outside 1..999 becomes 1, not the nearest limit: 0 and 1000 both give 1.
    const int n = period.count < 1 || period.count > 999 ? 1 : period.count;
    switch (period.unit)
    {
    case 1:
        // Today is one of the days, so 7 days go back 6, and 1 day needs no subtraction.
        return n == 1 || UtilDateSubDays(from, n - 1);
    case 2:
        // Two weeks go back 13 days and cover 14 with today.
        return UtilDateSubDays(from, 7 * n - 1);
    case 3:
        return UtilDateSubMonths(from, n);
    case 4:
        if (!UtilDateSubYears(from, n))
        {
            // 29 February back to a year without it: the last day of that February.
            from.SetDate(today.GetYear() - n, 2, 28);
        }
        return from.GetStatus() == COleDateTime::valid;
    default:
    {
        // Any unit not listed above ends here too. With 10 cycles and n = 3 the period starts at
        // index 7; n = 12 would give -2 and is held at 0, the first cycle.
        const int index = count - n < 0 ? 0 : count - n;
        if (!calendar.GetCycle(index, start, nMens, nLuteal, nCycle))
            return FALSE;
        from = DateOf(start);
        return TRUE;
    }
    }
}

CString CDayTableReader::CellText(StringId column, int year, int month, int day) const
{
    const DayColumn* info = FindDayColumn(column);
    if (info == nullptr)
        return CString();
    CString text;
    switch (info->kind)
    {
    case CellKind::Temperature:
        text.Format("%d.%d%s", m_calendar.GetInt(CalendarItem::nTemper0, year, month, day),
                    m_calendar.GetInt(CalendarItem::nTemper1, year, month, day),
                    static_cast<LPCSTR>(m_labels.temperatureUnit));
        return text;
    case CellKind::Time:
    {
        // The cast makes the stored integer count as a time in seconds, of which only the time of
        // day is shown.
        const COleDateTime measured(static_cast<__time64_t>(m_calendar.GetInt(info->item, year, month, day)));
        return measured.Format(VAR_TIMEVALUEONLY);
    }
    case CellKind::Mucus:
    {
        const int value = m_calendar.GetInt(info->item, year, month, day);
        // Values 0 to 3 have their own text. Any other, negative ones too, takes the last, which
        // keeps the index inside the array: 7 reads mucus[4].
        return m_labels.mucus[value >= 0 && value <= 3 ? value : 4];
    }
    case CellKind::Cervix:
    {
        const int value = m_calendar.GetInt(info->item, year, month, day);
        return m_labels.cervix[value == 0 || value == 1 ? value : 2];
    }
    case CellKind::Vagina:
    {
        const int value = m_calendar.GetInt(info->item, year, month, day);
        return m_labels.vagina[value >= 0 && value <= 3 ? value : 4];
    }
    case CellKind::Yes:
        return m_calendar.GetInt(info->item, year, month, day) != 0 ? m_labels.yes : CString();
    case CellKind::Positive:
        return m_calendar.GetInt(info->item, year, month, day) != 0 ? m_labels.positive : CString();
    case CellKind::Comment:
        text = m_calendar.GetString(info->item, year, month, day);
        // Each marker becomes one space, so a{{r}}{{n}}b is shown with two spaces between a and b.
        text.Replace("{{r}}", " ");
        text.Replace("{{n}}", " ");
        return text;
    }
    return CString();
}

// Appends one text per column, in the same order, and does not clear cells first; ReadRowCells
// relies on this to keep its first cell.
void CDayTableReader::ReadDayCells(const COleDateTime& day, const std::vector<StringId>& columns,
                                   std::vector<CString>& cells) const
{
    const int year = day.GetYear(), month = day.GetMonth(), dayOfMonth = day.GetDay();
    for (StringId column : columns)
        cells.push_back(CellText(column, year, month, dayOfMonth));
}

std::vector<DayTableRow> CDayTableReader::ListRows(int mode, const COleDateTime& from,
                                                   const COleDateTime& to) const
{
    std::vector<DayTableRow> rows;
    const int count = m_calendar.GetCycleCount();
    for (int k = 0; k < count; ++k)
    {
        COleDateTime start;
        int nMens = 0, nLuteal = 0, nCycle = 0;
        // A cycle that cannot be read is left out and the others are still listed.
        if (!m_calendar.GetCycle(k, start, nMens, nLuteal, nCycle))
            continue;
        start = DateOf(start);
        if (mode == DayTableCycles)
        {
            // In this mode a cycle counts by its first day alone: one that began the day before
            // from is left out even if the rest of it lies in the period.
            if (start < from || to < start)
                continue;
            DayTableRow row;
            row.kind = DayRowMenstruation;
            row.cells = {start.Format(VAR_DATEVALUEONLY), UtilIntToText(nCycle), UtilIntToText(nMens),
                         UtilIntToText(nLuteal)};
            rows.push_back(std::move(row));
            continue;
        }
        // Only the end is tested here. A cycle that began before from may still reach into the
        // period, so its days are checked one by one below.
        if (to < start)
            continue;
        COleDateTime day = start;
        // The date moves on in the loop header, so the continue statements below cannot leave it
        // behind i.
        for (int i = 0; i < nCycle; ++i, UtilDateAddDays(day, 1))
        {
            if (day < from || to < day)
                continue;
            int kind;
            // With a cycle of 28 days and a luteal phase of 14, i = 14 is the ovulation row, day
            // 15 of the cycle. Menstruation is tested first and wins when both fall on one day.
            // Other days get a row only in the all-days mode.
            if (i < nMens)
                kind = DayRowMenstruation;
            else if (i == nCycle - nLuteal)
                kind = DayRowOvulation;
            else if (mode == DayTableAllDays)
                kind = DayRowPlain;
            else
                continue;
            DayTableRow row;
            row.kind = kind;
            row.dayOfCycle = i + 1;
            day.GetAsTime(row.day);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void CDayTableReader::ReadRowCells(DayTableRow& row, const std::vector<StringId>& columns) const
{
    const COleDateTime day(row.day);
    CString first;
    first.Format("%02d, %s", row.dayOfCycle, static_cast<LPCSTR>(day.Format(VAR_DATEVALUEONLY)));
    // Clearing first lets a row be read again without doubling its cells.
    row.cells.clear();
    row.cells.reserve(columns.size() + 1);
    row.cells.push_back(first);
    // Each of the day's files is checked against the disk once for the whole row.
    const CCalendarBatch reading(m_calendar);
    ReadDayCells(day, columns, row.cells);
}
