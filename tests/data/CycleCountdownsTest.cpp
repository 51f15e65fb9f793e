// Where a day stands in its cycle, walked over the cycles of a calendar file.
#include "data/CycleCountdowns.h"
#include "tests/data/CalendarTestSupport.h"

namespace
{
class CycleCountdownsTest : public CalendarTest
{
  protected:
    CycleCountdownsTest()
    {
        SetToday(2024, 3, 20);
        EXPECT_EQ(m_calendar.Open("Countdowns", &m_errors), 1);
    }

    void Load(const std::string& cycles)
    {
        WriteCycleBytes("Countdowns", cycles);
        ASSERT_TRUE(m_calendar.Load(nullptr, &m_errors));
    }
};
} // namespace

TEST_F(CycleCountdownsTest, DaysToTheNextMenstruationAndOvulation)
{
    struct Case
    {
        const char* what;
        const char* cycles;
        COleDateTime day;
        int cycleDay;
        int toMenstruation;
        int toOvulation;
    };
    const Case cases[] = {
        {"ten days into a cycle", "2024/03/01,04,14,28\r\n", MakeDate(2024, 3, 10), 10, 19, 5},
        {"the first day of a cycle", "2024/03/01,04,14,28\r\n", MakeDate(2024, 3, 1), 1, 28, 14},
        {"the last day of a cycle", "2024/03/01,04,14,28\r\n2024/03/29,04,12,30\r\n", MakeDate(2024, 3, 28),
         28, 1, 1 + 30 - 12},
        {"the ovulation day itself", "2024/03/01,04,14,28\r\n", MakeDate(2024, 3, 15), 15, 14, 14 + 28 - 14},
        {"a cycle after the recorded ones", "2024/03/01,04,14,28\r\n", MakeDate(2024, 4, 10), 13, 16, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Load(c.cycles);
        const CycleCountdowns countdowns = ComputeCycleCountdowns(m_calendar, c.day);
        EXPECT_EQ(countdowns.result, CycleCountdowns::Found);
        EXPECT_EQ(countdowns.cycleDay, c.cycleDay);
        EXPECT_EQ(countdowns.toMenstruation, c.toMenstruation);
        EXPECT_EQ(countdowns.toOvulation, c.toOvulation);
    }

    // Nothing holds a day past the end of 2036.
    Load("2024/03/01,04,14,28\r\n");
    EXPECT_EQ(ComputeCycleCountdowns(m_calendar, MakeDate(2037, 2, 1)).result,
              CycleCountdowns::NoCurrentCycle);
    CCalendar closed;
    EXPECT_EQ(ComputeCycleCountdowns(closed, MakeDate(2024, 3, 10)).result, CycleCountdowns::NoWalk);
}

// A hand-edited length below one day, or a luteal phase longer than its cycle, in the cycle that follows:
// the next ovulation cannot be told, and no count into the past is given for it.
TEST_F(CycleCountdownsTest, ANextCycleThatCannotBeWalkedGivesNoCountdowns)
{
    struct Case
    {
        const char* what;
        const char* cycles;
        COleDateTime day;
    };
    const Case cases[] = {
        {"the last day before a cycle of length 00", "2024/02/02,04,14,28\r\n2024/03/01,04,14,00\r\n",
         MakeDate(2024, 2, 29)},
        {"after the ovulation before it", "2024/02/02,04,14,28\r\n2024/03/01,04,14,00\r\n",
         MakeDate(2024, 2, 20)},
        {"in the cycle of length 00 itself", "2024/02/02,04,14,28\r\n2024/03/01,04,14,00\r\n",
         MakeDate(2024, 3, 1)},
        {"a next luteal phase past its cycle", "2024/02/02,04,14,28\r\n2024/03/01,04,40,20\r\n",
         MakeDate(2024, 2, 29)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Load(c.cycles);
        const CycleCountdowns countdowns = ComputeCycleCountdowns(m_calendar, c.day);
        EXPECT_EQ(countdowns.result, CycleCountdowns::NoWalk);
    }

    // Before its ovulation a sound cycle still counts: the next one is not needed.
    Load("2024/02/02,04,14,28\r\n2024/03/01,04,14,00\r\n");
    const CycleCountdowns before = ComputeCycleCountdowns(m_calendar, MakeDate(2024, 2, 10));
    EXPECT_EQ(before.result, CycleCountdowns::Found);
    EXPECT_EQ(before.toMenstruation, 20);
    EXPECT_EQ(before.toOvulation, 6);
}

TEST_F(CycleCountdownsTest, TextsOfTheCurrentLanguage)
{
    EXPECT_EQ(MenstruationCountdownText(19), "Before next menstruation: 19 day(s)");
    EXPECT_EQ(OvulationCountdownText(5), "Before next ovulation: 5 day(s)");
}
