// The sample calendar "Ilsane": made once, covering today, every day with one phase's pattern.
#include <ctime>
#include <random>

#include "data/DemoCalendar.h"
#include "data/Settings.h"
#include "tests/data/CalendarTestSupport.h"
#include "tests/support/FileTimes.h"
#include "tests/support/FileWriteCutter.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
// Draws from a fixed seed for the life of the object.
class SeededDraws
{
  public:
    // The override set here stays in force until the destructor runs, so a test keeps this object
    // alive while the generator draws, and holds one such object at a time.
    explicit SeededDraws(unsigned seed) : m_engine(seed)
    {
        // The remainder brings a draw into 0 to n - 1, so n must be above 0. The lambda holds a
        // pointer to this object, which therefore must not be copied or moved while the override
        // stands.
        OverrideDemoRandom([this](int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); });
    }
    // A destructor's body runs before the members go, so the lambda is withdrawn while m_engine
    // still exists.
    ~SeededDraws() { OverrideDemoRandom(nullptr); }

  private:
    // Each draw moves the engine on, so a value depends on the seed and on how many draws came
    // before it. One draw more in the generator shifts the values that follow.
    std::mt19937 m_engine;
};

// Every draw gives the same value, as far as its range allows.
class FixedDraws
{
  public:
    explicit FixedDraws(int value)
    {
        // With a value of 99, a range of 7 gives 6; with a value of 1, the same range gives 1. The
        // value is captured by copy, so the lambda does not depend on this object.
        OverrideDemoRandom([value](int n) { return value < n ? value : n - 1; });
    }
    ~FixedDraws() { OverrideDemoRandom(nullptr); }
};

// The helpers read through m_calendar, so a test that uses them has the generator work on that
// same calendar.
class DemoCalendar : public CalendarTest
{
  protected:
    int Item(CalendarItem item, const COleDateTime& day) const
    {
        return m_calendar.GetInt(item, day.GetYear(), day.GetMonth(), day.GetDay());
    }
    // Looks on the disk rather than reading an item, which tells a day without a file from a day
    // whose items are 0.
    bool HasDayFile(const COleDateTime& day) const
    {
        CString path;
        m_calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        return UtilFileExists(path) != FALSE;
    }
    // Tenths of a degree.
    int Temperature(const COleDateTime& day) const
    {
        // 36.6 degrees is kept as 36 and 6, which gives 10 * 36 + 6 = 366. Whole numbers let the
        // tests compare exactly.
        return 10 * Item(CalendarItem::nTemper0, day) + Item(CalendarItem::nTemper1, day);
    }
    // The lengths are in days. The ovulation falls nCycle - nLuteal days after the start.
    struct CycleOf
    {
        COleDateTime start;
        int nMens, nLuteal, nCycle;
    };
    std::vector<CycleOf> ReadCycles()
    {
        std::vector<CycleOf> cycles;
        // The generator leaves no cycles in memory, so without this load the loop would end at
        // index 0. It ends at the first index for which GetCycle fails.
        m_calendar.Load(nullptr, &m_errors);
        CycleOf c;
        for (int i = 0; m_calendar.GetCycle(i, c.start, c.nMens, c.nLuteal, c.nCycle); ++i)
            cycles.push_back(c);
        return cycles;
    }
};
} // namespace

TEST_F(DemoCalendar, ANameDifferingOnlyInCaseCountsAsTheSampleAndNothingIsMade)
{
    ASSERT_EQ(1, m_calendar.Open("ILSANE", &m_errors));
    CDemoCalendarGenerator generator(m_calendar);
    EXPECT_EQ(0, generator.CreateDemoCalendar(&m_errors));
    CString cycles;
    m_calendar.GetCycleFilePath(cycles);
    // The result of 0 alone would not show that nothing was written, so the cycle file and the
    // name are looked at as well.
    EXPECT_FALSE(UtilFileExists(cycles));
    EXPECT_STREQ("", m_calendar.GetString(CalendarItem::sOptName, 0, 0, 0));
}

TEST_F(DemoCalendar, TheCyclesCoverTodayAndEveryDayUpToTodayHasData)
{
    // A fixed today makes the start date below exact: 17 March is 90 days before 15 June. Were
    // each cycle 28 days long, the fourth would begin on 9 June and cover today.
    SetToday(2024, 6, 15);
    WriteSettingInt(SettingId::TemperCel, 1);
    SeededDraws draws(20240615);
    CDemoCalendarGenerator generator(m_calendar);
    ASSERT_EQ(1, generator.CreateDemoCalendar(&m_errors));
    EXPECT_STREQ("Ilsane", m_calendar.GetName());
    EXPECT_EQ(0, m_calendar.GetCycleCount());
    EXPECT_STREQ("Ilsane Varrow", m_calendar.GetString(CalendarItem::sOptName, 0, 0, 0));
    EXPECT_EQ(28, m_calendar.GetInt(CalendarItem::nOptAge, 0, 0, 0));
    EXPECT_STREQ("22 years and 25 years - abortions, 26 years - cervical erosion (cured)",
                 m_calendar.GetString(CalendarItem::sOptData, 0, 0, 0));

    const std::vector<CycleOf> cycles = ReadCycles();
    ASSERT_GE(cycles.size(), 4u);
    EXPECT_EQ(MakeDate(2024, 3, 17), cycles.front().start);
    EXPECT_EQ(28, cycles.front().nCycle);
    const CycleOf& last = cycles.back();
    // The end is the first day after the cycle, so today is covered when start <= today < end.
    COleDateTime end = last.start;
    UtilDateAddDays(end, last.nCycle);
    EXPECT_LE(last.start, Today());
    EXPECT_GT(end, Today());

    const COleDateTime today = UtilGetToday();
    for (COleDateTime day = cycles.front().start; day <= today; UtilDateAddDays(day, 1))
    {
        SCOPED_TRACE(DateText(day));
        ASSERT_EQ(1, Item(CalendarItem::bEdited, day));
        // What counts is the time of day, from 7:00 to 7:09. The date in the value is not the day
        // measured: tm_year counts from 1900, so 100 is the year 2000 for days of 2024.
        const time_t measured = Item(CalendarItem::nTime, day);
        const tm* local = localtime(&measured);
        ASSERT_NE(nullptr, local);
        EXPECT_EQ(7, local->tm_hour);
        EXPECT_LE(local->tm_min, 9);
        EXPECT_EQ(100, local->tm_year);
        EXPECT_EQ(0, Item(CalendarItem::nPregTest, day));
        EXPECT_STREQ(
            "", m_calendar.GetString(CalendarItem::sComment, day.GetYear(), day.GetMonth(), day.GetDay()));
        // Travel is one of the lifestyle draws, always with intercourse.
        if (Item(CalendarItem::bTravel, day))
        {
            EXPECT_EQ(1, Item(CalendarItem::bInter, day));
        }
        // With each flag 0 or 1 the sum counts the flags set. One draw picks the lifestyle item,
        // so two on the same day would be wrong.
        const int lifestyle = Item(CalendarItem::bTravel, day) + Item(CalendarItem::bExercise, day) +
                              Item(CalendarItem::bStress, day) + Item(CalendarItem::bOver, day) +
                              Item(CalendarItem::bInsom, day) + Item(CalendarItem::bDis, day);
        EXPECT_LE(lifestyle, 1);
        EXPECT_GE(Temperature(day), 365);
        EXPECT_LE(Temperature(day), 369);
    }
    // The last cycle runs on past today, but its days still to come get no file.
    COleDateTime tomorrow = today;
    UtilDateAddDays(tomorrow, 1);
    EXPECT_FALSE(HasDayFile(tomorrow));
}

TEST_F(DemoCalendar, FahrenheitTemperaturesAndTheOvulationDayOfEveryCycle)
{
    WriteSettingInt(SettingId::TemperCel, 0);
    SeededDraws draws(7);
    CDemoCalendarGenerator generator(m_calendar);
    ASSERT_EQ(1, generator.CreateDemoCalendar(&m_errors));
    const COleDateTime today = UtilGetToday();
    const std::vector<CycleOf> cycles = ReadCycles();
    for (COleDateTime day = cycles.front().start; day <= today; UtilDateAddDays(day, 1))
    {
        // Tenths again, now of Fahrenheit: 98.0 to 98.9 degrees.
        EXPECT_GE(Temperature(day), 980) << DateText(day);
        EXPECT_LE(Temperature(day), 989) << DateText(day);
    }
    int ovulationDays = 0;
    for (const CycleOf& cycle : cycles)
    {
        COleDateTime ovulation = cycle.start;
        // With a cycle of 28 and a luteal phase of 14 this is 14 days after the start, the 15th
        // day of the cycle.
        UtilDateAddDays(ovulation, cycle.nCycle - cycle.nLuteal);
        // The ovulation of the current cycle may still lie ahead, where no day has data.
        if (ovulation > today)
            continue;
        SCOPED_TRACE(DateText(ovulation));
        ++ovulationDays;
        EXPECT_EQ(1, Item(CalendarItem::nOvulTest, ovulation));
        EXPECT_EQ(1, Item(CalendarItem::bOvulPain, ovulation));
        EXPECT_EQ(2, Item(CalendarItem::nCervix, ovulation));
        EXPECT_EQ(4, Item(CalendarItem::nMucus, ovulation));
        EXPECT_EQ(4, Item(CalendarItem::nVagina, ovulation));
        EXPECT_GE(Temperature(ovulation), 988);
        // The highest of the cycle.
        for (COleDateTime day = cycle.start; day <= today && day < ovulation; UtilDateAddDays(day, 1))
            EXPECT_LT(Temperature(day), Temperature(ovulation)) << DateText(day);
    }
    // Without this count the test would pass even if the loop had skipped each cycle.
    EXPECT_GE(ovulationDays, 3);
}

TEST_F(DemoCalendar, ThePhaseOfEachDayOfACycle)
{
    // Menstruation of 3 days, ovulation on day 14 from 0 (28 - 14).
    const int expected28[28] = {1,  2,  3, 4, 4, 4, 5, 5, 6, 6, 5, 7, 8, 9,
                                10, 11, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    // A short cycle: the days after menstruation come before the days before ovulation.
    const int expected20[20] = {1, 2, 3, 4, 4, 4, 5, 5, 6, 6, 10, 11, 5, 5, 5, 5, 5, 5, 5, 5};
    // From 27 February of a leap year the days run over the 29th (d = 2) into March (d = 3), so
    // the phase has to come from a true difference of dates.
    const COleDateTime start = MakeDate(2024, 2, 27);
    for (int d = 0; d < 28; ++d)
    {
        COleDateTime day = start + COleDateTimeSpan(d, 0, 0, 0);
        EXPECT_EQ(expected28[d], CDemoCalendarGenerator::PhaseOfDay(start, 3, 14, 28, day)) << d;
    }
    // The ovulation is on day 20 - 10 = 10. Days 7 to 9 would be phases 7, 8 and 9 in a long
    // cycle, but here they keep 5, 6 and 6 from the count after menstruation.
    for (int d = 0; d < 20; ++d)
    {
        COleDateTime day = start + COleDateTimeSpan(d, 0, 0, 0);
        EXPECT_EQ(expected20[d], CDemoCalendarGenerator::PhaseOfDay(start, 3, 10, 20, day)) << d;
    }
}

TEST_F(DemoCalendar, EachPhaseWritesItsPatternWithTheHighestDraws)
{
    ASSERT_EQ(1, m_calendar.Open("Patterns", &m_errors));
    // No range reaches 99, so each draw gives the top of its range, and the temperatures in the
    // table are the highest of their phase.
    FixedDraws highest(99);
    CDemoCalendarGenerator generator(m_calendar);
    struct Case
    {
        int phase;
        // For irritation and sexualAttraction, -1 means that the phase must not write the item at
        // all, which differs from writing 0.
        int cervix, mucus, sensation, temperature, irritation, sexualAttraction, ovulationTest;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 366, 1, 1, 0},   {2, 0, 0, 0, 366, 0, 1, 0}, {4, 0, 0, 0, 366, -1, -1, 0},
        {5, 0, 0, 1, 366, -1, -1, 0}, {6, 0, 1, 1, 366, 0, 1, 0}, {7, 0, 2, 2, 366, 0, 1, 0},
        {8, 0, 4, 3, 366, 1, 1, 0},   {9, 1, 4, 4, 368, 1, 1, 0}, {10, 2, 4, 4, 369, 1, 1, 1},
        {11, 1, 3, 3, 366, 0, 1, 0},
    };
    COleDateTime day = MakeDate(2024, 5, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phase);
        // Each phase gets a day of its own, so an item left by the phase before cannot pass for
        // one written now. The first day used is 2 May.
        UtilDateAddDays(day, 1);
        // GenerateDemoDay takes no date: it writes to the day set here, so this call has to come
        // first.
        generator.SetCurrentDate(day);
        EXPECT_EQ(1, generator.GenerateDemoDay(c.phase, TRUE));
        EXPECT_EQ(c.cervix, Item(CalendarItem::nCervix, day));
        EXPECT_EQ(c.mucus, Item(CalendarItem::nMucus, day));
        EXPECT_EQ(c.sensation, Item(CalendarItem::nVagina, day));
        EXPECT_EQ(c.temperature, Temperature(day));
        EXPECT_EQ(c.ovulationTest, Item(CalendarItem::nOvulTest, day));
        // The draw of 6 sets disease alone: no travel and no intercourse.
        EXPECT_EQ(1, Item(CalendarItem::bDis, day));
        EXPECT_EQ(0, Item(CalendarItem::bTravel, day));
        EXPECT_EQ(0, Item(CalendarItem::bInter, day));
        EXPECT_EQ(c.phase == 1, Item(CalendarItem::bMensPain, day) == 1);
        CString path;
        m_calendar.GetDayFilePath(day.GetYear(), day.GetMonth(), day.GetDay(), path);
        char text[8] = "";
        // Reads the day file directly, because the default "none" shows a missing key, where
        // GetInt gives a plain number.
        GetPrivateProfileStringA("data", "bIrr", "none", text, sizeof text, path);
        EXPECT_STREQ(c.irritation < 0 ? "none" : c.irritation ? "1" : "0", text);
        GetPrivateProfileStringA("data", "bSex", "none", text, sizeof text, path);
        EXPECT_STREQ(c.sexualAttraction < 0 ? "none" : "1", text);
    }
}

TEST_F(DemoCalendar, TravelIsWhatTheLifestyleDrawSets)
{
    ASSERT_EQ(1, m_calendar.Open("Travel", &m_errors));
    // The lifestyle draw of 1 means travel, as 6 means disease in the test of the patterns.
    // Intercourse comes with it, and exercise staying 0 shows that the choice excludes the others.
    FixedDraws one(1);
    CDemoCalendarGenerator generator(m_calendar);
    const COleDateTime day = MakeDate(2024, 5, 2);
    generator.SetCurrentDate(day);
    EXPECT_EQ(1, generator.GenerateDemoDay(5, TRUE));
    EXPECT_EQ(1, Item(CalendarItem::bTravel, day));
    EXPECT_EQ(1, Item(CalendarItem::bInter, day));
    EXPECT_EQ(0, Item(CalendarItem::bExercise, day));
}

TEST_F(DemoCalendar, AnUnknownPhaseWritesOnlyTheCommonItemsAndAnInvalidDateNothing)
{
    ASSERT_EQ(1, m_calendar.Open("Unknown", &m_errors));
    FixedDraws zero(0);
    CDemoCalendarGenerator generator(m_calendar);
    const COleDateTime day = MakeDate(2024, 5, 2);
    generator.SetCurrentDate(day);
    // Phases end at 11. The result is 0 although the common items reach the file, so a failed call
    // does not mean an untouched day.
    EXPECT_EQ(0, generator.GenerateDemoDay(12, TRUE));
    EXPECT_EQ(1, Item(CalendarItem::bEdited, day));
    EXPECT_EQ(1, Item(CalendarItem::bInter, day));
    CString path;
    m_calendar.GetDayFilePath(2024, 5, 2, path);
    char text[8] = "";
    GetPrivateProfileStringA("data", "nMucus", "none", text, sizeof text, path);
    EXPECT_STREQ("none", text);
    // The current date is still the valid one set above, so the 0 here does not come from the
    // date.
    EXPECT_EQ(0, generator.GenerateDemoTemperature(3, TRUE));

    COleDateTime invalid;
    // A COleDateTime made without arguments counts as valid, so the status has to be set by hand.
    invalid.SetStatus(COleDateTime::invalid);
    generator.SetCurrentDate(invalid);
    EXPECT_EQ(0, generator.SetDemoDayValue(CalendarItem::nMucus, 3));
}

// While the sample is written no listing shows it, nor what a making cut short left; a calendar of its
// name that someone makes meanwhile stays as it was made, whether the sample is then whole or not: the
// sample is neither made over it nor taken away with it.
TEST_F(DemoCalendar, WhileItIsWrittenNoListingShowsItAndACalendarOfItsNameMadeMeanwhileStays)
{
    const std::string theirs = CycleLine(2024, 6, 1, 5, 14, 30);
    struct Case
    {
        const char* what;
        // Writes of the sample before its disk is full; -1: room enough.
        int writesBeforeFull;
    };
    for (const Case& c : {Case{"room on the disk", -1}, Case{"a disk that fills", 12}})
    {
        SCOPED_TRACE(c.what);
        WriteCycleBytes(".Ilsane", "left by a making cut short");
        // An hour without a write marks the folder as left over, so the generator may clear it.
        // The next test leaves the time fresh, and there the folder must stay.
        ASSERT_TRUE(SetWrittenTime(CalendarPath(".Ilsane"), FileTimeFromNow(-3600)));
        bool listedWhileWritten = false;
        bool madeMeanwhile = false;
        // The generator draws while it writes the sample, so the first draw is a way into the
        // middle of the making.
        OverrideDemoRandom(
            [&](int)
            {
                if (!madeMeanwhile)
                {
                    // Asked before the other calendar is written, since that one bears the
                    // sample's name and would itself be listed.
                    listedWhileWritten = DemoCalendarExists() != FALSE;
                    WriteCycleBytes("ilsane", theirs);
                    madeMeanwhile = true;
                }
                return 0;
            });
        FileErrors errors;
        {
            // The cutter lives for this block, so the checks after it and the next case find a
            // disk that takes writes again.
            FileWriteCutter cutter;
            ASSERT_TRUE(cutter.Installed());
            if (c.writesBeforeFull >= 0)
                cutter.FillDiskOf(CalendarPath(".Ilsane"), c.writesBeforeFull);
            CCalendar calendar;
            CDemoCalendarGenerator generator(calendar);
            EXPECT_EQ(0, generator.CreateDemoCalendar(&errors));
        }
        // The lambda refers to variables of this pass of the loop, so it has to go before they do.
        OverrideDemoRandom(nullptr);
        // Had no draw come, listedWhileWritten would still be false from its start, and the checks
        // below would prove nothing.
        ASSERT_TRUE(madeMeanwhile);
        EXPECT_FALSE(listedWhileWritten);
        // A full disk is reported once. A name taken meanwhile is no error, though the result is 0
        // in both cases.
        EXPECT_EQ(errors.size(), c.writesBeforeFull >= 0 ? 1u : 0u);
        EXPECT_FALSE(UtilFileExists(CalendarPath(".Ilsane")));
        EXPECT_EQ(theirs, CycleBytes("ilsane"));
        CStringArray files;
        UtilListFiles(CalendarPath("ilsane"), "*.*", files, FALSE, FALSE);
        // The one file is the cycle file written above: nothing of the sample was moved in beside
        // it.
        EXPECT_EQ(1, files.GetSize());
        // Otherwise the second case would find the name taken before it began.
        UtilShellDelete(CalendarPath("ilsane"), FALSE);
    }
}

// Another start of the program that is making the sample at the same moment is left to finish it:
// nothing of its folder goes, and nothing is said.
TEST_F(DemoCalendar, ASampleThatAnotherStartIsMakingIsLeftToIt)
{
    // Written just now and not set back in time, so the folder counts as one still being made.
    WriteCycleBytes(".Ilsane", "being written");
    CCalendar calendar;
    CDemoCalendarGenerator generator(calendar);
    EXPECT_EQ(0, generator.CreateDemoCalendar(&m_errors));
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ("being written", CycleBytes(".Ilsane"));
    EXPECT_FALSE(DemoCalendarExists());
}
