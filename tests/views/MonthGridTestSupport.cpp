#include "tests/views/MonthGridTestSupport.h"

#include "classlib/App.h"

namespace monthgrid
{
BEGIN_MESSAGE_MAP(GridHost, CWnd)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRange)
ON_MESSAGE(WM_APP_MONTHDAYCLICK, OnDayClick)
END_MESSAGE_MAP()

namespace
{
// The settings live under the application's key. Waits for the test main's application object
// (app/Application.h); until then the tests bring their own.
class ViewsTestApp : public CWinApp
{
  public:
    ViewsTestApp() : CWinApp("LunavellViewsTest") { SetRegistryKey("Korvane"); }
};

void EnsureApp()
{
    if (AfxGetApp() == nullptr)
        static ViewsTestApp app;
}
} // namespace

GridClock::GridClock(const COleDateTime& now, int firstSun)
{
    EnsureApp();
    m_firstSun = ReadSettingInt(SettingId::FirstSun);
    UtilSetTestNow(&now);
    WriteSettingInt(SettingId::FirstSun, firstSun);
}

GridClock::~GridClock()
{
    UtilSetTestNow(nullptr);
    WriteSettingInt(SettingId::FirstSun, m_firstSun);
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
    return first + COleDateTimeSpan(row * 7 + column, 0, 0, 0);
}
} // namespace monthgrid
