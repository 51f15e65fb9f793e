#include "tests/views/MonthGridTestSupport.h"

namespace monthgrid
{
BEGIN_MESSAGE_MAP(GridHost, CWnd)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRange)
ON_MESSAGE(WM_APP_MONTHDAYCLICK, OnDayClick)
END_MESSAGE_MAP()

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
    return first + COleDateTimeSpan(row * 7 + column, 0, 0, 0);
}
} // namespace monthgrid
