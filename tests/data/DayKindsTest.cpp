// The fertility rules as plain values: the kind of each day of a span, without any window.
#include <map>
#include <string>
#include <vector>

#include "data/DayFlags.h"
#include "data/FertilityRules.h"
#include "tests/data/CalendarTestSupport.h"

namespace
{
using namespace DayFlag;
using namespace DayMark;

// What a day of January 2024 should carry; a day not listed carries nothing.
struct Expected
{
    int day;
    DWORD flags;
    double fraction; // below 0: no rule set one
    DWORD marks;
};

class DayKinds : public CalendarTest
{
  protected:
    void AddCycle(int year, int month, int day, int nMens, int nLuteal, int nCycle)
    {
        const COleDateTime start = MakeDate(year, month, day);
        ASSERT_EQ(m_calendar.SetCycle(-3, &start, nMens, nLuteal, nCycle), 1);
    }

    void ExpectJanuary(const std::vector<DayKind>& days, const std::vector<Expected>& listed)
    {
        std::map<int, Expected> byDay;
        for (const Expected& e : listed)
            byDay[e.day] = e;
        ASSERT_EQ(days.size(), 31u);
        for (int i = 0; i < 31; ++i)
        {
            const DayKind& kind = days[static_cast<size_t>(i)];
            SCOPED_TRACE(DateText(kind.date));
            EXPECT_EQ(DateText(kind.date), DateText(MakeDate(2024, 1, i + 1)));
            const auto found = byDay.find(i + 1);
            const Expected e = found != byDay.end() ? found->second : Expected{i + 1, 0, -1.0, 0};
            EXPECT_EQ(kind.flags, e.flags);
            EXPECT_EQ(kind.marks, e.marks);
            EXPECT_EQ(kind.hasFraction, e.fraction >= 0);
            if (e.fraction >= 0)
            {
                EXPECT_NEAR(kind.fraction, e.fraction, 1e-9);
            }
        }
    }
};
} // namespace

// Cycles of 28 days, menstruation 3 and luteal phase 14 from 1 January: the ovulation is on the 15th,
// the next cycle begins on the 29th.
TEST_F(DayKinds, ARegularCycleDayByDay)
{
    SetToday(2024, 1, 10);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    AddCycle(2024, 1, 1, 3, 14, 28);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::bEdited, 1, 2024, 1, 14, FALSE), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2024, 1, 14, FALSE), 1);
    ASSERT_EQ(m_calendar.SetInt(CalendarItem::bInter, 1, 2024, 1, 30, FALSE), 1);

    const std::vector<Expected> cycleDays = {
        {1, Cycle | Crit, 0.01, 0},
        {2, Cycle | Crit, 0.21, 0},
        {3, Cycle | Crit, 0.41, 0},
        {4, Cycle | Safe, -1, 0},
        {5, Cycle | Safe, -1, 0},
        {6, Cycle | Safe, -1, 0},
        {7, Cycle | Safe, -1, 0},
        {8, Cycle | Safe, -1, 0},
        {9, Cycle, -1, 0},
        {10, Cycle, -1, 0},
        {11, Cycle, -1, 0},
        {12, Cycle | Ovul, 0.5, Girl},
        {13, Cycle | Ovul, 0.38, Girl},
        {14, Cycle | Ovul, 0.2, Boy | Edited | Inter},
        {15, Cycle | Ovul, 0.0, Boy},
        {16, Cycle | Ovul, 0.5, 0},
        {17, Cycle, -1, 0},
        {18, Cycle, -1, 0},
        {19, Cycle, -1, 0},
        {20, Cycle, -1, 0},
        {21, Cycle, -1, 0},
        {22, Cycle, -1, 0},
        {23, Cycle, -1, 0},
        {24, Cycle | Safe, -1, 0},
        {25, Cycle | Safe, -1, 0},
        {26, Cycle | Safe, -1, 0},
        {27, Cycle | Safe, -1, 0},
        {28, Cycle | Before, -1, 0},
        {29, Crit, 0.01, 0},
        {30, Crit, 0.21, Inter},
        {31, Crit, 0.41, 0},
    };
    std::vector<DayKind> days;
    // The time of day does not count.
    ASSERT_TRUE(ComputeDayKinds(m_calendar, COleDateTime(2024, 1, 1, 0, 0, 1),
                                COleDateTime(2024, 1, 31, 0, 0, 1), TRUE, days));
    ExpectJanuary(days, cycleDays);

    // Without marks no day file counts.
    std::vector<Expected> unmarked = cycleDays;
    for (Expected& e : unmarked)
        e.marks = 0;
    ASSERT_TRUE(ComputeDayKinds(m_calendar, MakeDate(2024, 1, 1), MakeDate(2024, 1, 31), FALSE, days));
    ExpectJanuary(days, unmarked);
}

// Nothing can be told without an open calendar, of a span that is none, or when a cycle length below 1
// would keep the walk through the cycles from ever passing the span.
TEST_F(DayKinds, NothingWhereNothingCanBeTold)
{
    const COleDateTime first = MakeDate(2024, 1, 1);
    const COleDateTime last = MakeDate(2024, 1, 31);
    COleDateTime invalid = first;
    invalid.SetStatus(COleDateTime::invalid);
    std::vector<DayKind> days(3);
    EXPECT_FALSE(ComputeDayKinds(m_calendar, first, last, TRUE, days));
    EXPECT_TRUE(days.empty());

    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    AddCycle(2023, 11, 1, 3, 14, 28);
    struct Case
    {
        const char* name;
        COleDateTime first;
        COleDateTime last;
    } spans[] = {{"first not valid", invalid, last},
                 {"last not valid", first, invalid},
                 {"last before first", last, first}};
    for (const Case& c : spans)
    {
        days.resize(3);
        EXPECT_FALSE(ComputeDayKinds(m_calendar, c.first, c.last, TRUE, days)) << c.name;
        EXPECT_TRUE(days.empty()) << c.name;
    }
    ASSERT_TRUE(ComputeDayKinds(m_calendar, first, first, TRUE, days));
    EXPECT_EQ(days.size(), 1u);

    AddCycle(2023, 12, 1, 3, 14, 0);
    AddCycle(2024, 1, 1, 3, 14, 28);
    EXPECT_FALSE(ComputeDayKinds(m_calendar, first, last, TRUE, days));
    EXPECT_TRUE(days.empty());
}
