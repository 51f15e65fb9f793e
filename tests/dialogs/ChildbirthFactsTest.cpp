// The facts that the childbirth tool tells of a date.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/ChildbirthFacts.h"

namespace
{
// The functions under test return string ids. Looking them up lets the tables expect readable
// words, and the copy into a std::string is made before the looked-up result can go away.
std::string Text(UINT id)
{
    return static_cast<LPCSTR>(GetTranslator()->GetString(id));
}
} // namespace

TEST(ChildbirthFacts, PeriodInWeeksAndApproximateMonths)
{
    // The weeks are whole ones with the rest in days: 267 = 38 * 7 + 1. The months are approximate
    // and do not follow from the weeks: 25 days still give 0 and 26 already give 1, while 267 and
    // 280 both give 9.
    const struct
    {
        int days;
        const char* text;
    } cases[] = {
        {267, "38 weeks and 1 day(s) later (approximately 9 months)"},
        {0, "0 weeks and 0 day(s) later (approximately 0 months)"},
        {25, "3 weeks and 4 day(s) later (approximately 0 months)"},
        {26, "3 weeks and 5 day(s) later (approximately 1 months)"},
        {280, "40 weeks and 0 day(s) later (approximately 9 months)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(PregnancyPeriodText(c.days), c.text) << c.days;
}

TEST(ChildbirthFacts, ZodiacSignsAtTheirBoundariesWhateverTheTimeOfDay)
{
    // Most rows come in pairs of neighbouring days, the last of one sign and the first of the
    // next, such as 18 and 19 February. Capricorn runs over the turn of the year, so 22 December
    // and 1 January must give the same sign.
    const struct
    {
        int month, day;
        const char* sign;
    } cases[] = {
        {2, 18, "Aquarius"},  {2, 19, "Pisces"},   {12, 21, "Sagittarius"}, {12, 22, "Capricorn"},
        {1, 20, "Capricorn"}, {1, 21, "Aquarius"}, {3, 20, "Pisces"},       {3, 21, "Aries"},
        {5, 21, "Taurus"},    {5, 22, "Gemini"},   {7, 22, "Cancer"},       {8, 23, "Leo"},
        {9, 24, "Libra"},     {11, 22, "Scorpio"}, {11, 23, "Sagittarius"}, {1, 1, "Capricorn"},
    };
    // Each date is tried at 0:59:59, 12:59:59 and 23:59:59. The last is one second before
    // midnight, where a comparison that took the time into account would slip into the next sign.
    for (const auto& c : cases)
        for (int hour : {0, 12, 23})
            EXPECT_EQ(Text(ZodiacTextId(COleDateTime(2005, c.month, c.day, hour, 59, 59))), c.sign)
                << c.month << "/" << c.day << " " << hour << "h";
}

TEST(ChildbirthFacts, YearAnimalsSeasonsQuartersAndWeekNumbers)
{
    // The animals repeat every twelve years: 1988 and 2000 are both Dragon, 1999 and 2011 both
    // Rabbit. The function takes only the year, so the date within the year has no influence.
    const struct
    {
        int year;
        const char* animal;
    } animals[] = {{2000, "Dragon"}, {2011, "Rabbit"}, {1999, "Rabbit"}, {1988, "Dragon"}, {2001, "Snake"}};
    for (const auto& c : animals)
        EXPECT_EQ(Text(YearAnimalTextId(c.year)), c.animal) << c.year;

    // Seasons start one month before quarters do, so the two must be worked out separately:
    // December is Winter but quarter 4, January is Winter and quarter 1, and March is already
    // Spring while still in quarter 1.
    const struct
    {
        int month;
        const char* season;
        const char* quarter;
    } months[] = {{12, "Winter", "4"}, {1, "Winter", "1"}, {2, "Winter", "1"},
                  {3, "Spring", "1"},  {5, "Spring", "2"}, {6, "Summer", "2"},
                  {8, "Summer", "3"},  {9, "Autumn", "3"}, {11, "Autumn", "4"}};
    for (const auto& c : months)
    {
        const COleDateTime date(2005, c.month, 15, 0, 0, 0);
        EXPECT_EQ(Text(SeasonTextId(date)), c.season) << c.month;
        EXPECT_STREQ(QuarterText(date), c.quarter) << c.month;
    }

    // Weeks begin on Sunday, and the days before the first Sunday are week 1. The number is
    // therefore one more than the Sundays from 1 January up to and including the date: 31 December
    // 2005 has 52 of them behind it and gives 53, and 1 January 2006, itself a Sunday, gives 2.
    const struct
    {
        int year, month, day, week;
    } weeks[] = {
        {2006, 1, 1, 2}, // 1 January a Sunday
        {2005, 1, 1, 1}, // a Saturday
        {2007, 1, 1, 1}, // a Monday
        {2006, 1, 7, 2}, {2006, 1, 8, 3}, {2005, 1, 2, 2}, {2005, 12, 31, 53},
    };
    for (const auto& c : weeks)
        EXPECT_EQ(SundayWeekNumber(COleDateTime(c.year, c.month, c.day, 10, 0, 0)), c.week)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(ChildbirthFacts, MoonAtTheReferenceFullMoonAndAroundIt)
{
    const COleDateTime reference = MoonReferenceFullMoon();
    EXPECT_EQ(reference, COleDateTime(1996, 1, 5, 16, 15, 0));

    // The second argument is the number of pictures the cycle is divided into, so the images run
    // from 0 to 23.
    MoonPhase full = ComputeMoonPhase(reference, 24);
    EXPECT_EQ(full.image, 0);
    EXPECT_DOUBLE_EQ(full.illumination, 100.0);
    EXPECT_EQ(full.previousFull, reference);
    // One cycle of 29 days, 12:44:01 is 2,551,441 seconds. Every distance between two full moons
    // or two new moons below is this span.
    const COleDateTimeSpan month(29, 12, 44, 1);
    EXPECT_EQ(full.nextFull, reference + month);
    // Half a cycle back, rounded up: the cycle has an odd number of seconds.
    const int half = static_cast<int>(kSynodicMonthSeconds / 2);
    // With 2,551,441 seconds in a cycle, half is 1,275,720 and the previous new moon lies
    // 1,275,721 seconds back. The second that the division drops must go to this side for the two
    // halves to add up to a full cycle.
    EXPECT_EQ(full.previousNew, reference - COleDateTimeSpan(0, 0, 0, half + 1));
    EXPECT_EQ(full.nextNew, full.previousNew + month);

    // A second before it: the end of the previous cycle, the last picture, almost full.
    MoonPhase before = ComputeMoonPhase(reference - COleDateTimeSpan(0, 0, 0, 1), 24);
    EXPECT_EQ(before.image, 23);
    EXPECT_GT(before.illumination, 99.9);
    // The full moon one second ahead is the next one, not the previous one, so the pair lies a
    // whole cycle earlier than at the reference itself.
    EXPECT_EQ(before.previousFull, reference - month);
    EXPECT_EQ(before.nextFull, reference);

    // Exactly one month before: a full moon again, not the end of a cycle.
    MoonPhase monthBefore = ComputeMoonPhase(reference - month, 24);
    EXPECT_EQ(monthBefore.image, 23) << "a negative exact multiple counts as a whole cycle";
    EXPECT_EQ(monthBefore.previousFull, reference - month - month);

    // Half a cycle on: new moon.
    const COleDateTime newMoment = reference + COleDateTimeSpan(0, 0, 0, half);
    MoonPhase newMoon = ComputeMoonPhase(newMoment, 24);
    // The moment is 1,275,720 of 2,551,441 seconds into the cycle, and times 24 pictures that is
    // just under 12, so the division gives 11.
    EXPECT_EQ(newMoon.image, 11);
    // The odd cycle has no second exactly at its middle, so the light is not exactly zero here and
    // needs a tolerance.
    EXPECT_NEAR(newMoon.illumination, 0.0, 0.001);
    // A new moon counts as the previous one from its own second on, just as the full moon does at
    // the reference.
    EXPECT_EQ(newMoon.previousNew, newMoment);
    EXPECT_EQ(newMoon.previousFull, reference);
}

TEST(ChildbirthFacts, MoonNineYearsAfterTheReference)
{
    // Worked out by hand: 306,747,900 seconds after the reference, 574,980 into the cycle.
    const MoonPhase moon = ComputeMoonPhase(COleDateTime(2005, 9, 25, 0, 0, 0), 24);
    // 574,980 * 24 / 2,551,441 is about 5.4, cut to picture 5.
    EXPECT_EQ(moon.image, 5);
    // The light falls in a straight line from full to new moon: 574,980 / 2,551,441 is 0.22535 of
    // the cycle, and 100 * (1 - 2 * 0.22535) gives about 54.93.
    EXPECT_NEAR(moon.illumination, 54.929, 0.001);
    // 574,980 seconds are 6 days, 15:43:00, and midnight of 25 September less that is this moment.
    // The other three follow from it: one cycle on, half a cycle back rounded up, and half a cycle
    // on rounded down.
    EXPECT_EQ(moon.previousFull, COleDateTime(2005, 9, 18, 8, 17, 0));
    EXPECT_EQ(moon.nextFull, COleDateTime(2005, 10, 17, 21, 1, 1));
    EXPECT_EQ(moon.previousNew, COleDateTime(2005, 9, 3, 13, 54, 59));
    EXPECT_EQ(moon.nextNew, COleDateTime(2005, 10, 3, 2, 39, 0));
}
