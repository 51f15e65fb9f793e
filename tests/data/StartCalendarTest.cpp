// The calendar a start opens when the stored current calendar is one the store refuses.
#include "data/StartCalendar.h"
#include "tests/data/CalendarTestSupport.h"

namespace
{
class StartCalendarTest : public CalendarTest
{
  protected:
    void MakeCalendar(LPCSTR name) const
    {
        CreateDirectoryA(m_program.PathOf("Calendars"), NULL);
        CreateDirectoryA(CalendarPath(name), NULL);
    }
};

const CString kRefusedNames[] = {"", "..", "CON", CString('n', 300), "x:y"};
} // namespace

TEST_F(StartCalendarTest, ACalendarThatCanBeOpenedIsOpened)
{
    MakeCalendar("Anna");
    EXPECT_EQ(OpenStartCalendar(m_calendar, "Zoe", &m_errors), 1);
    EXPECT_EQ(m_calendar.GetName(), "Zoe");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartCalendarTest, ARefusedNameGivesWayToTheFirstCalendarByName)
{
    // A name too long for the store, made by hand or by another program, is no calendar to open either.
    MakeCalendar("zoe");
    MakeCalendar("Anna");
    MakeCalendar("Bella");
    for (const CString& name : kRefusedNames)
    {
        SCOPED_TRACE(static_cast<LPCSTR>(name));
        CCalendar calendar;
        EXPECT_EQ(OpenStartCalendar(calendar, name, &m_errors), 1);
        EXPECT_EQ(calendar.GetName(), "Anna");
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartCalendarTest, WithoutAnyCalendarTheOneOfAFirstStartIsMade)
{
    for (const CString& name : kRefusedNames)
    {
        SCOPED_TRACE(static_cast<LPCSTR>(name));
        CCalendar calendar;
        EXPECT_EQ(OpenStartCalendar(calendar, name, &m_errors), 1);
        EXPECT_EQ(calendar.GetName(), "My Calendar");
        RemoveDirectoryA(CalendarPath("My Calendar"));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartCalendarTest, AFolderThatCannotBeMadeIsToldOnce)
{
    // A file stands where the calendars go.
    m_program.WriteFile("Calendars");
    EXPECT_EQ(OpenStartCalendar(m_calendar, "Anna", &m_errors), 0);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(OpenStartCalendar(m_calendar, "CON", &m_errors), 0);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(m_calendar.GetName().IsEmpty());
}

// Start-up makes the demonstration calendar there at the latest: a calendar made just before the listing
// is among those offered, and a stored calendar that opens waits for nothing.
TEST_F(StartCalendarTest, WhatRunsBeforeTheListingRunsOnlyForARefusedNameAndIsListed)
{
    int runs = 0;
    const auto makeAnna = [&]
    {
        ++runs;
        MakeCalendar("Anna");
    };
    EXPECT_EQ(OpenStartCalendar(m_calendar, "Zoe", &m_errors, makeAnna), 1);
    EXPECT_EQ(m_calendar.GetName(), "Zoe");
    EXPECT_EQ(runs, 0);
    RemoveDirectoryA(CalendarPath("Zoe"));

    CCalendar calendar;
    EXPECT_EQ(OpenStartCalendar(calendar, "x:y", &m_errors, makeAnna), 1);
    EXPECT_EQ(calendar.GetName(), "Anna");
    EXPECT_EQ(runs, 1);
}
