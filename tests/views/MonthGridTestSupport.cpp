/*
 * Supplies what the grid tests stand on: a host window that receives the grid's two messages, a
 * pinned current time with a chosen first weekday, a window of legend labels, and date helpers.
 * GridClock works by scope, so it has to exist before the code that should see its values.
 */
#include "tests/views/MonthGridTestSupport.h"

namespace monthgrid
{
BEGIN_MESSAGE_MAP(GridHost, CWnd)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRange)
ON_MESSAGE(WM_APP_MONTHDAYCLICK, OnDayClick)
END_MESSAGE_MAP()

GridClock::GridClock(const COleDateTime& now, int firstSun)
{
    // Read before the write below, because the destructor puts this value back.
    m_firstSun = ReadSettingInt(SettingId::FirstSun);
    UtilSetTestNow(&now);
    WriteSettingInt(SettingId::FirstSun, firstSun);
}

GridClock::~GridClock()
{
    UtilSetTestNow(nullptr);
    WriteSettingInt(SettingId::FirstSun, m_firstSun);
}

const LegendOwner::Label LegendOwner::kLabels[10] = {
    {1059, "Last day before menstruation"},
    {1060, "Menstruation days (days with vaginal bleeding only)"},
    {1055, "Ovulation day. Probability of conception - 33%"},
    {1062, "Days before or after the ovulation. Probability - 16%, 27% or 31%"},
    {1065, "Days of the current menstrual cycle"},
    {1063, "Low fertility days. The probability of conception is very low on "
           "these days"},
    {1061, "Maximum probability of conceiving a boy"},
    {1064, "Maximum probability of conceiving a girl"},
    {1088, "Information for this day has been saved"},
    {1089, "There was an intercourse on this day"},
};

BOOL LegendOwner::CreateOwner()
{
    if (!CreateEx(0, nullptr, "legend owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr))
        return FALSE;
    // For a child window the menu parameter carries the control id, so each text can be looked up
    // by its id.
    for (const Label& label : kLabels)
    {
        ::CreateWindowExA(0, "STATIC", label.text, WS_CHILD, 0, 0, 10, 10, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(label.id)), nullptr, nullptr);
    }
    return TRUE;
}

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

BOOL SameDay(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

COleDateTime ShownDay(const COleDateTime& first, int column, int row)
{
    // A row is a whole week: from 28 April, column 2 of row 1 is 9 days on, 7 May.
    return first + COleDateTimeSpan(row * 7 + column, 0, 0, 0);
}
} // namespace monthgrid
