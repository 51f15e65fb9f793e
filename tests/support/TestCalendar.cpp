/*
 * Sets up the calendar, its cycle file and the clock that the program's code reads through its
 * global accessors.
 */
#include "tests/support/TestCalendar.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "tests/support/TestProgram.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <new>

namespace testenv
{
void FillDataContext()
{
    // Statics outlive the call, so the addresses put in the context stay valid.
    static CTranslator translator;
    static CCalendar calendar;
    SetDataContext({&translator, &calendar});
}

void ResetCurrentCalendar()
{
    CCalendar* calendar = GetCurrentCalendar();
    // Rebuilding in place keeps the address, so pointers to the calendar still hold.
    calendar->~CCalendar();
    new (calendar) CCalendar();
}

void WriteCurrentCycles(LPCSTR bytes, BOOL load)
{
    CString path;
    // A failed ASSERT_TRUE leaves this function only; the caller runs on.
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
    // The time is added to day, which should therefore be a midnight.
    m_now = day + COleDateTimeSpan(0, hour, minute, 0);
    UtilSetTestNow(&m_now);
}
} // namespace testenv
