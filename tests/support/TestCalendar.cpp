#include "tests/support/TestCalendar.h"

#include "app/AppAccess.h"
#include "data/CalendarStore.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

namespace testenv
{
void WriteCurrentCycles(LPCSTR bytes, BOOL load)
{
    CString path;
    ASSERT_TRUE(GetCurrentCalendar()->GetCycleFilePath(path));
    ASSERT_TRUE(UtilWriteTextFile(path, bytes));
    if (load)
    {
        ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    }
}

TestToday::~TestToday()
{
    UtilSetTestNow(nullptr);
}

void TestToday::Set(const COleDateTime& day, int hour, int minute)
{
    m_now = day + COleDateTimeSpan(0, hour, minute, 0);
    UtilSetTestNow(&m_now);
}
} // namespace testenv
