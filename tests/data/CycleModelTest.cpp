/*
 * Checks how m_calendar reads, predicts and writes the cycles of a calendar.dat file. A typical
 * test puts bytes into the file with WriteCycleBytes, calls Open and then Load, and compares both
 * the list in memory, read through GetCycle, and the bytes left on disk. Load reads lines up to
 * the first unreadable one; if it met none, it appends copies of the last cycle until one reaches
 * today. SetCycle writes one 21-byte line at a position counted from either end and updates the
 * record in memory where there is one. Results depend on the fixture's date, so tests that never
 * call SetToday run on 15 June 2024.
 */
#include "tests/data/CalendarTestSupport.h"
#include "tests/support/FileOpenRecorder.h"
#include "tests/support/FileWriteCutter.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
// One cycle in a form that compares and prints easily. The start is the text DateText gives, so a
// time of day left in a date shows up as a difference: "2024-04-02 17:45:00" is not "2024-04-02".
struct Cycle
{
    std::string start;
    int nMens, nLuteal, nCycle;
    // EXPECT_EQ needs this for single cycles, and std::vector needs it to compare whole lists.
    bool operator==(const Cycle& o) const
    {
        return start == o.start && nMens == o.nMens && nLuteal == o.nLuteal && nCycle == o.nCycle;
    }
};

// GoogleTest finds this operator through the argument's namespace, so it must stay beside Cycle;
// without it a failed comparison prints raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Cycle& c)
{
    return out << "{" << c.start << " " << c.nMens << "," << c.nLuteal << "," << c.nCycle << "}";
}

class CycleModel : public CalendarTest
{
  protected:
    // Copies the list by asking for index 0, 1, 2 and so on until GetCycle returns 0. The outputs
    // of that last call are dropped, because GetCycle may fill them even when it returns 0. The
    // count is then checked against GetCycleCount, so each use also tests that the two agree.
    std::vector<Cycle> Cycles() const
    {
        std::vector<Cycle> cycles;
        COleDateTime start;
        int mens, luteal, cycle;
        for (int i = 0; m_calendar.GetCycle(i, start, mens, luteal, cycle); ++i)
            cycles.push_back({DateText(start), mens, luteal, cycle});
        EXPECT_EQ(static_cast<int>(cycles.size()), m_calendar.GetCycleCount());
        return cycles;
    }

    // Asks for one cycle and returns whatever the outputs hold afterwards, also when GetCycle
    // returns 0. The return value goes to result if a pointer is given.
    Cycle Answer(int index, int* result = NULL) const
    {
        // Start values that no test expects from a calendar: if 1999-09-09 and -7 come back,
        // GetCycle did not touch its outputs.
        COleDateTime start = MakeDate(1999, 9, 9);
        int mens = -7, luteal = -7, cycle = -7;
        const int found = m_calendar.GetCycle(index, start, mens, luteal, cycle);
        if (result != NULL)
            *result = found;
        return {DateText(start), mens, luteal, cycle};
    }

    // The file as the cycles of the list would make it.
    static std::string FileOf(const std::vector<Cycle>& cycles)
    {
        std::string bytes;
        for (const Cycle& c : cycles)
        {
            // Only the first three numbers of the text are taken, so a time of day behind the date
            // is ignored, just as a line of the file holds none.
            int y, m, d;
            sscanf(c.start.c_str(), "%d-%d-%d", &y, &m, &d);
            bytes += CycleLine(y, m, d, c.nMens, c.nLuteal, c.nCycle);
        }
        return bytes;
    }
};

// A file that holds three cycles of 2024.
std::string ThreeCycles()
{
    // Each cycle begins where the one before ends: 1 January plus 30 days is 31 January, and 29
    // more days give 29 February. The last runs for 31 days, up to 30 March, so tests that load
    // this on 1 March set today inside it and nothing is predicted. The three lines take 63 bytes.
    return CycleLine(2024, 1, 1, 4, 13, 30) + CycleLine(2024, 1, 31, 5, 14, 29) +
           CycleLine(2024, 2, 29, 3, 12, 31);
}
} // namespace

// With no file at all, Load makes one cycle of default lengths 3, 14 and 28 that starts today, and
// saves it at once. This counts as success, so no message is shown.
TEST_F(CycleModel, ANewCalendarStartsWithOneCycleFromToday)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(Cycles(), std::vector<Cycle>({{"2024-06-15", 3, 14, 28}}));
    EXPECT_EQ(CycleBytes("Anna"), "2024/06/15,03,14,28\r\n");
    EXPECT_TRUE(Messages().empty());
}

// A file of zero bytes has no unreadable line either, so it gets the same default cycle as a
// missing one instead of an empty list.
TEST_F(CycleModel, AnEmptyFileCountsAsMissing)
{
    WriteCycleBytes("Anna", "");
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(CycleBytes("Anna"), "2024/06/15,03,14,28\r\n");
}

// Prediction adds the last length until the next start would lie after today: 7 March, 4 April, 2
// May, 30 May, and then 27 June is past 15 June and is left out. The predicted cycles must reach
// the file as well as the list.
TEST_F(CycleModel, CyclesArePredictedUpToToday)
{
    // 100 days before 15 June 2024 is 7 March 2024.
    WriteCycleBytes("Anna", CycleLine(2024, 3, 7, 3, 14, 28));
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    const std::vector<Cycle> expected = {{"2024-03-07", 3, 14, 28},
                                         {"2024-04-04", 3, 14, 28},
                                         {"2024-05-02", 3, 14, 28},
                                         {"2024-05-30", 3, 14, 28}};
    EXPECT_EQ(Cycles(), expected);
    EXPECT_EQ(CycleBytes("Anna"), FileOf(expected));

    // Nothing more is due on the next load the same day; the list is read afresh.
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(Cycles(), expected);
    EXPECT_EQ(CycleBytes("Anna"), FileOf(expected));
}

// The limit is inclusive: 18 May plus 28 days is 15 June itself, so that cycle is added, while 19
// May plus 28 is 16 June and is not.
TEST_F(CycleModel, PredictionCopiesTheLastCycleAndStopsAtTheCycleOfToday)
{
    struct Case
    {
        const char* name;
        // What calendar.dat holds before the load; expected is both the list and, through FileOf,
        // the file after it.
        std::string file;
        std::vector<Cycle> expected;
    } cases[] = {
        {"next cycle begins today",
         CycleLine(2024, 5, 18, 5, 12, 28),
         {{"2024-05-18", 5, 12, 28}, {"2024-06-15", 5, 12, 28}}},
        {"next cycle begins tomorrow", CycleLine(2024, 5, 19, 5, 12, 28), {{"2024-05-19", 5, 12, 28}}},
        {"last cycle begins in the future", CycleLine(2024, 8, 1, 3, 14, 28), {{"2024-08-01", 3, 14, 28}}},
        {"lengths of the last cycle only",
         CycleLine(2024, 1, 1, 7, 10, 90) + CycleLine(2024, 3, 31, 4, 11, 35),
         {{"2024-01-01", 7, 10, 90},
          {"2024-03-31", 4, 11, 35},
          {"2024-05-05", 4, 11, 35},
          {"2024-06-09", 4, 11, 35}}},
        {"one-day cycles",
         CycleLine(2024, 6, 12, 1, 0, 1),
         {{"2024-06-12", 1, 0, 1},
          {"2024-06-13", 1, 0, 1},
          {"2024-06-14", 1, 0, 1},
          {"2024-06-15", 1, 0, 1}}},
    };
    // The cases share one calendar, so the file is replaced and opened again each time, and Load
    // must not carry over cycles of the case before.
    for (const Case& c : cases)
    {
        WriteCycleBytes("Anna", c.file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        EXPECT_TRUE(m_calendar.Load(NULL, &m_errors)) << c.name;
        EXPECT_EQ(Cycles(), c.expected) << c.name;
        EXPECT_EQ(CycleBytes("Anna"), FileOf(c.expected)) << c.name;
    }
}

// Dates must be counted in real days. Cycle 14 starts 14 * 28 = 392 days after 1 February 2023, on
// 28 February 2024; the next is 27 March and not 28 March because that February has 29 days.
TEST_F(CycleModel, PredictionReachesAcrossYearsAndLeapDays)
{
    SetToday(2025, 3, 1);
    WriteCycleBytes("Anna", CycleLine(2023, 2, 1, 3, 14, 28));
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    const std::vector<Cycle> cycles = Cycles();
    // 2023-02-01 plus 28 whole cycles of 28 days: 784 days, across 29 February 2024.
    ASSERT_EQ(cycles.size(), 28u);
    EXPECT_EQ(cycles[14].start, "2024-02-28");
    EXPECT_EQ(cycles[15].start, "2024-03-27");
    // Index 27 starts 27 * 28 = 756 days after the first. Its 28 days contain 1 March 2025, so
    // prediction ends there.
    EXPECT_EQ(cycles.back().start, "2025-02-26");
    // Every line takes 21 bytes: ten for the date, three commas with two digits each, and CR LF.
    EXPECT_EQ(CycleBytes("Anna").size(), 28u * 21);
}

// A start date passed to Load for a calendar without a file makes the first cycle begin there with
// the default lengths; the cycles after it get a length of 28 or 29 days each instead of a copy of
// the last one.
TEST_F(CycleModel, DemonstrationCyclesHaveRandomLengthsOf28Or29)
{
    ASSERT_EQ(m_calendar.Open("Ilsane", &m_errors), 1);
    // Today is moved after Open and the cycles still reach the new date, so the end of the
    // prediction is taken when Load runs.
    SetToday(2026, 1, 1);
    COleDateTime start = Today();
    UtilDateSubDays(start, 900);
    EXPECT_TRUE(m_calendar.Load(&start, &m_errors));
    const std::vector<Cycle> cycles = Cycles();
    // Even if each cycle had 29 days, 31 of them would cover only 899 of the 900 days. The exact
    // number depends on the random lengths, so only a lower bound can be checked.
    ASSERT_GE(cycles.size(), 31u);
    EXPECT_EQ(cycles[0], (Cycle{DateText(start), 3, 14, 28}));
    int lengths[2] = {0, 0};
    for (size_t i = 1; i < cycles.size(); ++i)
    {
        EXPECT_EQ(cycles[i].nMens, 3);
        EXPECT_EQ(cycles[i].nLuteal, 14);
        ASSERT_TRUE(cycles[i].nCycle == 28 || cycles[i].nCycle == 29) << cycles[i];
        // Counts 28 in slot 0 and 29 in slot 1. The ASSERT above keeps the index inside the array.
        ++lengths[cycles[i].nCycle - 28];
        // Each begins where the one before ends.
        COleDateTime expected = MakeDate(0, 0, 0);
        int y, m, d;
        sscanf(cycles[i - 1].start.c_str(), "%d-%d-%d", &y, &m, &d);
        expected = MakeDate(y, m, d);
        UtilDateAddDays(expected, cycles[i - 1].nCycle);
        EXPECT_EQ(cycles[i].start, DateText(expected));
    }
    // Both lengths must turn up. Cycle 0 is not counted, since its length is fixed at 28.
    EXPECT_GT(lengths[0], 0);
    EXPECT_GT(lengths[1], 0);
    // The last one contains today.
    COleDateTime last;
    int mens, luteal, cycle;
    m_calendar.GetCycle(-1, last, mens, luteal, cycle);
    // The cycle covers the days from last up to, but not including, end, so today must be at least
    // last and strictly before end.
    COleDateTime end = last;
    UtilDateAddDays(end, cycle);
    EXPECT_LE(last, Today());
    EXPECT_GT(end, Today());
    EXPECT_EQ(CycleBytes("Ilsane"), FileOf(cycles));
}

// What a damaged calendar.dat gives: the cycles before the first unreadable line and nothing
// predicted, the file itself untouched, however often it is loaded; each load names the line.
TEST_F(CycleModel, DamagedCalendarFilesKeepTheirCyclesAndAreNotWritten)
{
    const std::string good = CycleLine(2024, 1, 1, 4, 13, 30);
    // One good line followed by 300 computed bytes. As 37 and 256 share no factor, the first 256
    // of them take every byte value once, zero bytes and line ends included, and the same bytes
    // come out on each run.
    std::string binary = good;
    for (int i = 0; i < 300; ++i)
        binary += static_cast<char>((i * 37 + 11) % 256);
    // Three megabytes of digits without a line end, to show that an extremely long line is refused
    // like any other unreadable one.
    std::string huge(3 * 1024 * 1024, '7');
    struct Case
    {
        const char* name;
        std::string file;
        int cycles;
        int unreadLine; // 0 when every line was read
    } cases[] = {
        {"first line of words", "my cycles\r\n" + good, 0, 1},
        {"line in the middle", good + "2024/01/31,05,14\r\n" + good, 1, 2},
        {"short line", good + "2024/01/3\r\n", 1, 2},
        {"last line cut in its date", good + "2024/03/2", 1, 2},
        {"last line cut in its numbers", good + "2024/03/02,04,1", 1, 2},
        {"letters", good + "2024/0a/31,05,14,29\r\n", 1, 2},
        {"month 13", good + "2024/13/01,05,14,29\r\n", 1, 2},
        {"day 32", good + "2024/01/32,05,14,29\r\n", 1, 2},
        {"29 February of a common year", good + "2023/02/29,05,14,29\r\n", 1, 2},
        {"year 50", "0050/01/01,05,14,29\r\n", 0, 1},
        {"year 10000", good + "10000/01/01,05,14,29\r\n", 1, 2},
        {"behind blank lines", good + "\r\n \r\n" + good + "2024/13/01,05,14,29\r\n", 2, 5},
        {"binary bytes", binary, 1, 2},
        {"zero bytes", good + std::string("\0\0\0\0\r\n", 6) + good, 1, 2},
        {"end-of-file character", good + "\x1a" + good, 1, 2},
        {"huge line", good + huge, 1, 2},
        {"huge line without anything", huge, 0, 1},
        // A length below one day would never reach today.
        {"cycle length 0", CycleLine(2020, 1, 1, 3, 14, 0), 1, 0},
        {"negative cycle length", "2020/01/01,03,14,-5\r\n", 1, 0},
    };
    for (const Case& c : cases)
    {
        WriteCycleBytes("Anna", c.file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        // Messages pile up over the cases, so the ones shown earlier are counted here and cut off
        // below.
        const size_t shown = Messages().size();
        for (int load = 0; load < 2; ++load)
        {
            // An unreadable line alone does not make Load fail: it returns true as soon as one
            // cycle was read, and false only when the list stays empty.
            EXPECT_EQ(m_calendar.Load(NULL, &m_errors), c.cycles > 0) << c.name;
            EXPECT_EQ(m_calendar.GetCycleCount(), c.cycles) << c.name;
            // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of file
            // content.
            EXPECT_TRUE(CycleBytes("Anna") == c.file) << c.name;
        }
        const std::vector<std::string> messages = Messages();
        const std::vector<std::string> told(messages.begin() + static_cast<std::ptrdiff_t>(shown),
                                            messages.end());
        const std::string text = "Cannot read line " + std::to_string(c.unreadLine) + " of the file " +
                                 std::string(CalendarPath("Anna")) +
                                 "\\calendar.dat: the cycles from that line on are not shown and no cycle "
                                 "is predicted until the line is corrected";
        // Two loads give two messages. A cycle length below one day gives none: the line itself
        // can be read, it only stops the prediction.
        EXPECT_EQ(told, std::vector<std::string>(c.unreadLine > 0 ? 2 : 0, text)) << c.name;
        if (c.cycles == 0)
        {
            int result = -1;
            // An empty list still answers with a default cycle from today, but the return value 0
            // tells the caller that it is not a recorded one.
            EXPECT_EQ(Answer(-1, &result), (Cycle{"2024-06-15", 3, 14, 28})) << c.name;
            EXPECT_EQ(result, 0);
        }
    }
}

// A file edited by hand often ends in an empty line or holds one between the cycles: such lines
// are no cycles, never hide the lines after them, and are gone once the file is written again.
TEST_F(CycleModel, BlankLinesAreNoCycles)
{
    const std::string first = CycleLine(2024, 1, 1, 4, 13, 30);
    const std::string second = CycleLine(2024, 5, 10, 3, 14, 28);
    // Blank lines at the end, in the middle and at the start, made of nothing, spaces or tabs, and
    // with CR LF, lone LF or lone CR as line ends.
    const std::string cases[] = {
        first + second + "\r\n", first + second + "\r\n\r\n \t \r\n", first + "\r\n" + second,
        "\r\n" + first + second, first + "  \r\n\t\r\n" + second,     first + "\n\n\r\r" + second,
        first + second + "   ",
    };
    // Today, 15 June, lies in the cycle predicted from 7 June.
    const std::vector<Cycle> expected = {
        {"2024-01-01", 4, 13, 30}, {"2024-05-10", 3, 14, 28}, {"2024-06-07", 3, 14, 28}};
    for (const std::string& file : cases)
    {
        WriteCycleBytes("Anna", file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        // The first load meets the blank lines and writes the file anew with the predicted cycle;
        // the second reads that result and must change nothing.
        for (int load = 0; load < 2; ++load)
        {
            EXPECT_TRUE(m_calendar.Load(NULL, &m_errors)) << file;
            EXPECT_EQ(Cycles(), expected) << file;
            EXPECT_EQ(CycleBytes("Anna"), FileOf(expected)) << file;
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Small departures from the exact line format are accepted, among them at most two digits per
// length, so 280 is read as 28.
TEST_F(CycleModel, LinesAreReadLeniently)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<Cycle> read;
    } cases[] = {
        {"line feeds only",
         "2024/06/01,03,14,28\n2024/06/29,04,14,28\n",
         {{"2024-06-01", 3, 14, 28}, {"2024-06-29", 4, 14, 28}}},
        {"one-digit numbers", "2024/6/1,3,14,28\r\n", {{"2024-06-01", 3, 14, 28}}},
        {"text after the numbers", "2024/06/01,03,14,28 predicted\r\n", {{"2024-06-01", 3, 14, 28}}},
        {"three-digit length is cut", "2024/06/01,03,14,280\r\n", {{"2024-06-01", 3, 14, 28}}},
        {"carriage returns only (old Mac editors)",
         "2024/06/01,03,14,28\r2024/06/29,04,14,28\r",
         {{"2024-06-01", 3, 14, 28}, {"2024-06-29", 4, 14, 28}}},
        {"line ends of every kind",
         "2024/05/04,03,14,28\r2024/06/01,03,14,28\n2024/06/29,04,14,28\r\n",
         {{"2024-05-04", 3, 14, 28}, {"2024-06-01", 3, 14, 28}, {"2024-06-29", 4, 14, 28}}},
    };
    // In each case the last cycle contains this day or starts after it. Nothing is due, so Load
    // has no reason to write and the file must keep its bytes, however irregular they are.
    SetToday(2024, 6, 20);
    for (const Case& c : cases)
    {
        WriteCycleBytes("Anna", c.file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        EXPECT_TRUE(m_calendar.Load(NULL, &m_errors)) << c.name;
        EXPECT_EQ(Cycles(), c.read) << c.name;
        EXPECT_TRUE(CycleBytes("Anna") == c.file) << c.name;
    }
}

// A file the reader took leniently is made canonical before the predicted cycles are appended: a last
// line without its line end, lone CRs (old Mac editors; once read as one cycle, extended from the first
// record and hiding the others for good), line feeds and text after the numbers.
TEST_F(CycleModel, PredictedCyclesAreAppendedToACanonicalFile)
{
    const std::string files[] = {
        CycleLine(2024, 3, 23, 3, 14, 28) + "2024/04/20,03,14,28",
        CycleLine(2024, 3, 23, 3, 14, 28) + "2024/04/20,03,14,28\r",
        "2024/03/23,3,14,28 first\r2024/04/20,03,14,28\r",
        "2024/03/23,3,14,28 first\n2024/04/20,03,14,28\n",
    };
    for (const std::string& file : files)
    {
        WriteCycleBytes("Anna", file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
        const std::vector<Cycle> expected = {{"2024-03-23", 3, 14, 28},
                                             {"2024-04-20", 3, 14, 28},
                                             {"2024-05-18", 3, 14, 28},
                                             {"2024-06-15", 3, 14, 28}};
        EXPECT_EQ(Cycles(), expected) << file;
        EXPECT_EQ(CycleBytes("Anna"), FileOf(expected)) << file;
        // Reads the rewritten file again: all four cycles must still be there, with none added
        // twice.
        EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
        EXPECT_EQ(Cycles(), expected) << file;
    }
}

// A list of 3000 lines, 63,000 bytes, must come back complete and in order. The lengths repeat 28,
// 29 and 30, 87,000 days in all, so the last cycle lies after 2026 and nothing is predicted.
TEST_F(CycleModel, CalendarsOfManyCyclesLoadWhole)
{
    std::vector<Cycle> cycles;
    std::string file;
    COleDateTime start = MakeDate(1800, 1, 1);
    for (int i = 0; i < 3000; ++i)
    {
        cycles.push_back({DateText(start), 3 + i % 5, 14, 28 + i % 3});
        file += CycleLine(start.GetYear(), start.GetMonth(), start.GetDay(), 3 + i % 5, 14, 28 + i % 3);
        UtilDateAddDays(start, 28 + i % 3);
    }
    SetToday(2026, 1, 1);
    WriteCycleBytes("Anna", file);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(Cycles(), cycles);
    EXPECT_TRUE(CycleBytes("Anna") == file);
}

// Indexes from 0 count from the start, while -1 is the last cycle and -2 the one before it.
// Anything else returns 0.
TEST_F(CycleModel, GetCycleByIndex)
{
    WriteCycleBytes("Anna", ThreeCycles());
    int result = -1;
    // Not open: 0 and the outputs untouched.
    EXPECT_EQ(Answer(0, &result), (Cycle{"1999-09-09", -7, -7, -7}));
    EXPECT_EQ(result, 0);

    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // Open does not load.
    EXPECT_EQ(m_calendar.GetCycleCount(), 0);
    // Once the calendar is open, an empty list fills the outputs with the default cycle, unlike
    // the closed calendar above, which leaves them alone.
    EXPECT_EQ(Answer(-1, &result), (Cycle{"2024-06-15", 3, 14, 28}));
    EXPECT_EQ(result, 0);
    SetToday(2024, 3, 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));

    const Cycle first = {"2024-01-01", 4, 13, 30}, second = {"2024-01-31", 5, 14, 29},
                last = {"2024-02-29", 3, 12, 31};
    // An index out of range returns 0 but fills in the last cycle, so callers must look at the
    // return value. This holds for -3 too, although the list has three cycles: only -1 and -2
    // count from the end.
    struct Case
    {
        int index;
        int result;
        Cycle cycle;
    } cases[] = {{0, 1, first}, {1, 1, second}, {2, 1, last},  {-1, 1, last}, {-2, 1, second},
                 {3, 0, last},  {99, 0, last},  {-3, 0, last}, {-4, 0, last}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Answer(c.index, &result), c.cycle) << c.index;
        EXPECT_EQ(result, c.result) << c.index;
    }
    COleDateTime start;
    EXPECT_EQ(m_calendar.GetFirstCycleStart(start), 1);
    EXPECT_EQ(DateText(start), "2024-01-01");

    // -2 of a list of one.
    WriteCycleBytes("Bob", CycleLine(2024, 2, 20, 3, 14, 28));
    ASSERT_EQ(m_calendar.Open("Bob", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    // There is no cycle before the only one, so the answer is that one cycle together with the
    // return value 0.
    EXPECT_EQ(Answer(-2, &result), (Cycle{"2024-02-20", 3, 14, 28}));
    EXPECT_EQ(result, 0);
}

// SetCycle replaces the last cycle for -1, the one before it for -2 and the cycle at that index
// from 0 on; -3 appends a new one. The file and the list are both changed.
TEST_F(CycleModel, SetCycleWritesTheLineAtItsOffsetAndMirrorsIt)
{
    WriteCycleBytes("Anna", ThreeCycles());
    SetToday(2024, 3, 1);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    // Carries a time of day, which a line of the file cannot hold.
    const COleDateTime date(2024, 4, 2, 17, 45, 0);

    EXPECT_EQ(m_calendar.SetCycle(-1, &date, 6, 11, 33), 1);
    EXPECT_EQ(CycleBytes("Anna"), CycleLine(2024, 1, 1, 4, 13, 30) + CycleLine(2024, 1, 31, 5, 14, 29) +
                                      CycleLine(2024, 4, 2, 6, 11, 33));
    // The list keeps the date as it was passed, time and all.
    EXPECT_EQ(Answer(-1), (Cycle{"2024-04-02 17:45:00", 6, 11, 33}));

    EXPECT_EQ(m_calendar.SetCycle(-2, &date, 7, 12, 34), 1);
    EXPECT_EQ(Answer(1), (Cycle{"2024-04-02 17:45:00", 7, 12, 34}));
    EXPECT_EQ(m_calendar.SetCycle(0, &date, 8, 13, 35), 1);
    EXPECT_EQ(Answer(0), (Cycle{"2024-04-02 17:45:00", 8, 13, 35}));
    EXPECT_EQ(CycleBytes("Anna"), CycleLine(2024, 4, 2, 8, 13, 35) + CycleLine(2024, 4, 2, 7, 12, 34) +
                                      CycleLine(2024, 4, 2, 6, 11, 33));

    EXPECT_EQ(m_calendar.SetCycle(-3, &date, 9, 14, 36), 1);
    EXPECT_EQ(m_calendar.GetCycleCount(), 4);
    // Three lines of 21 bytes end at 63, so the appended line must begin exactly there.
    EXPECT_EQ(CycleBytes("Anna").substr(63), CycleLine(2024, 4, 2, 9, 14, 36));
}

TEST_F(CycleModel, SetCyclePastTheEndOfTheFileWritesNothing)
{
    // A line past the end would leave a gap of zero bytes that every later load stops at.
    WriteCycleBytes("Anna", ThreeCycles());
    SetToday(2024, 3, 1);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    const COleDateTime date = MakeDate(2024, 5, 5);
    EXPECT_EQ(m_calendar.SetCycle(5, &date, 3, 14, 28), 0);
    EXPECT_EQ(CycleBytes("Anna"), ThreeCycles());
    EXPECT_EQ(m_calendar.GetCycleCount(), 3);
    EXPECT_EQ(Answer(-1), (Cycle{"2024-02-29", 3, 12, 31}));

    // Index 3 is the end of the file: the line is appended there, and the list in memory, which
    // has no record 3, stays as it is.
    EXPECT_EQ(m_calendar.SetCycle(3, &date, 3, 14, 28), 1);
    EXPECT_EQ(CycleBytes("Anna"), ThreeCycles() + CycleLine(2024, 5, 5, 3, 14, 28));
    EXPECT_EQ(m_calendar.GetCycleCount(), 3);
}

// A refused call returns 0 and leaves both the file and the list alone. The checks must come
// before the write, since a line of another width would shift the lines behind it.
TEST_F(CycleModel, SetCycleRefusesWhatCannotBeALine)
{
    WriteCycleBytes("Anna", ThreeCycles());
    SetToday(2024, 3, 1);
    const COleDateTime date = MakeDate(2024, 5, 5);
    // The calendar is not open yet, so there is no file to append to.
    EXPECT_EQ(m_calendar.SetCycle(-3, &date, 3, 14, 28), 0);

    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    COleDateTime invalid = date;
    invalid.SetStatus(COleDateTime::invalid);
    // Most cases append with -3, a valid position, so that only the date or the length can be the
    // cause of the refusal. Lengths must fit two digits, 0 to 99.
    struct Case
    {
        const char* name;
        int index;
        const COleDateTime* start;
        int nMens, nLuteal, nCycle;
    } cases[] = {
        {"no date", -3, NULL, 3, 14, 28},
        {"invalid date", -3, &invalid, 3, 14, 28},
        {"index -4", -4, &date, 3, 14, 28},
        {"index -100", -100, &date, 3, 14, 28},
        {"cycle of 100 days", -3, &date, 3, 14, 100},
        {"negative luteal phase", 0, &date, 3, -1, 28},
        {"menstruation of 100 days", -1, &date, 100, 14, 28},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_calendar.SetCycle(c.index, c.start, c.nMens, c.nLuteal, c.nCycle), 0) << c.name;
        EXPECT_EQ(CycleBytes("Anna"), ThreeCycles()) << c.name;
        EXPECT_EQ(m_calendar.GetCycleCount(), 3) << c.name;
    }
}

// A write that stops part-way (a full disk) leaves calendar.dat as it was: a torn last line would
// stop every later load at it.
TEST_F(CycleModel, AWriteCutShortLeavesTheFileAsItWas)
{
    // 100 days before 15 June 2024 is 7 March 2024: three cycles are due.
    const std::string file = CycleLine(2024, 2, 8, 3, 14, 28) + CycleLine(2024, 3, 7, 3, 14, 28);
    WriteCycleBytes("Anna", file);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    FileWriteCutter cutter;
    ASSERT_TRUE(cutter.Installed());

    const COleDateTime date = MakeDate(2024, 4, 4);
    int cuts = 0;
    // Append, replace the last line and replace the first: all three must survive a failed write.
    // The list was never loaded; SetCycle works on the file without it.
    for (int index : {-3, -1, 0})
    {
        cutter.CutNextWrite();
        EXPECT_EQ(m_calendar.SetCycle(index, &date, 3, 14, 28), 0) << index;
        // Proves that the write was really cut, so that the 0 above does not come from some other
        // refusal.
        EXPECT_EQ(cutter.Cuts(), ++cuts) << index;
        EXPECT_TRUE(CycleBytes("Anna") == file) << index << ": " << CycleBytes("Anna");
    }

    // Now the write of the predicted cycles is cut. Load must fail and show one message, where
    // SetCycle showed none.
    cutter.CutNextWrite();
    EXPECT_FALSE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(cutter.Cuts(), ++cuts);
    EXPECT_TRUE(CycleBytes("Anna") == file) << CycleBytes("Anna");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].substr(0, 29), "Cannot save data to the file ");

    // Nothing was left behind, and the next load writes the cycles whole.
    CStringArray files;
    UtilListFiles(CalendarPath("Anna"), "*.*", files, FALSE, FALSE);
    // Only calendar.dat may remain; a temporary file left in the folder would be counted here.
    EXPECT_EQ(files.GetSize(), 1);
    EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
    EXPECT_EQ(CycleBytes("Anna"), file + CycleLine(2024, 4, 4, 3, 14, 28) + CycleLine(2024, 5, 2, 3, 14, 28) +
                                      CycleLine(2024, 5, 30, 3, 14, 28));
}

// In an empty file there is no last line to replace, and with one line -2 would begin 21 bytes
// before the start. Both calls return 0 and write nothing.
TEST_F(CycleModel, SetCycleBeforeTheStartOfTheFileFails)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    const COleDateTime date = MakeDate(2024, 5, 5);
    EXPECT_EQ(m_calendar.SetCycle(-1, &date, 3, 14, 28), 0);
    EXPECT_EQ(CycleBytes("Anna"), "");
    WriteCycleBytes("Anna", CycleLine(2024, 2, 20, 3, 14, 28));
    EXPECT_EQ(m_calendar.SetCycle(-2, &date, 3, 14, 28), 0);
    EXPECT_EQ(CycleBytes("Anna"), CycleLine(2024, 2, 20, 3, 14, 28));
    EXPECT_EQ(m_calendar.GetCycleCount(), 0);
}

// Open changes which file is written but not the list, so until Load runs the list still belongs
// to the calendar opened before. A caller that skips Load mixes the two.
TEST_F(CycleModel, OpenKeepsTheListUntilTheNextLoad)
{
    WriteCycleBytes("Anna", ThreeCycles());
    SetToday(2024, 3, 1);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));

    ASSERT_EQ(m_calendar.Open("Bob", &m_errors), 1);
    EXPECT_EQ(m_calendar.GetCycleCount(), 3);
    // The new calendar's first cycle: line 0 of Bob's file, record 0 of the old list.
    const COleDateTime start = MakeDate(2024, 2, 10);
    EXPECT_EQ(m_calendar.SetCycle(0, &start, 5, 14, 30), 1);
    EXPECT_EQ(CycleBytes("Bob"), CycleLine(2024, 2, 10, 5, 14, 30));
    EXPECT_EQ(CycleBytes("Anna"), ThreeCycles());
    EXPECT_EQ(Answer(0), (Cycle{"2024-02-10", 5, 14, 30}));
    EXPECT_EQ(m_calendar.GetCycleCount(), 3);

    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    // Load drops the three old records. The cycle of 10 February lasts 30 days, up to 10 March, so
    // nothing is predicted on 1 March.
    EXPECT_EQ(Cycles(), std::vector<Cycle>({{"2024-02-10", 5, 14, 30}}));
}

// Without Open there is no path, so the message has nothing between "file" and the comma.
TEST_F(CycleModel, LoadOfAnUnopenedCalendarReportsTheEmptyFileName)
{
    EXPECT_FALSE(m_calendar.Load(NULL, &m_errors));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Cannot save data to the file , your drive is probably read-only or does not have "
              "enough space");
}

TEST_F(CycleModel, AFileThatCannotBeCreatedIsReported)
{
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    // A directory that already has the name calendar.dat keeps the file from being created, which
    // is reported as a failure to save.
    ASSERT_TRUE(CreateDirectoryA(CalendarPath("Anna") + "\\calendar.dat", NULL));
    EXPECT_FALSE(m_calendar.Load(NULL, &m_errors));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Cannot save data to the file " + std::string(CalendarPath("Anna")) +
                  "\\calendar.dat, your drive is probably read-only or does not have enough space");
}

TEST_F(CycleModel, AFileThatCannotBeOpenedIsReportedAndTheListIsEmpty)
{
    WriteCycleBytes("Anna", ThreeCycles());
    SetToday(2024, 3, 1);
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    ASSERT_TRUE(m_calendar.Load(NULL, &m_errors));
    const CString path = CalendarPath("Anna") + "\\calendar.dat";
    // Share mode 0 makes every other attempt to open the file fail until the handle is closed,
    // which stands for another program holding it.
    HANDLE locked = CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(m_calendar.Load(NULL, &m_errors));
    const COleDateTime date = MakeDate(2024, 5, 5);
    // SetCycle fails too but shows nothing: the single message counted below comes from Load.
    EXPECT_EQ(m_calendar.SetCycle(-3, &date, 3, 14, 28), 0);
    // Must come before CycleBytes reads the file again at the end.
    CloseHandle(locked);
    // The three cycles of the first load are gone: a load that fails to open the file leaves no
    // old data behind.
    EXPECT_EQ(m_calendar.GetCycleCount(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cannot open the file " + std::string(path) +
                                 ", your drive is probably read-only or does not have enough space");
    EXPECT_EQ(CycleBytes("Anna"), ThreeCycles());
}

// ReadCycle works only between OpenCycleFile and CloseCycleFile; opening the calendar is not
// enough. CloseCycleFile returns 1 even when the file is already closed, so calling it twice does
// no harm.
TEST_F(CycleModel, ReadingNeedsAnOpenFile)
{
    COleDateTime start;
    int mens, luteal, cycle;
    EXPECT_FALSE(m_calendar.OpenCycleFile());
    EXPECT_FALSE(m_calendar.ReadCycle(start, mens, luteal, cycle));
    WriteCycleBytes("Anna", ThreeCycles());
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    EXPECT_FALSE(m_calendar.ReadCycle(start, mens, luteal, cycle));
    ASSERT_TRUE(m_calendar.OpenCycleFile());
    EXPECT_TRUE(m_calendar.ReadCycle(start, mens, luteal, cycle));
    EXPECT_EQ(DateText(start), "2024-01-01");
    EXPECT_EQ(m_calendar.CloseCycleFile(), 1);
    EXPECT_FALSE(m_calendar.ReadCycle(start, mens, luteal, cycle));
    EXPECT_EQ(m_calendar.CloseCycleFile(), 1);
}

// Without its line end the last line would be 19 or 20 bytes long, and a line addressed from the
// end would land inside the line before it.
TEST_F(CycleModel, LinesCountedFromTheEndStayInPlaceWhenTheLastLineEndIsMissing)
{
    // Without a line end the file has 21 + 19 = 40 bytes, and 21 bytes back from the end is byte
    // 19, the CR of the first line. Once the line end is completed there are 42 bytes: -1 begins
    // at 21, -2 at 0, and -3 appends at 42.
    const std::string first = CycleLine(2024, 1, 1, 4, 13, 30);
    const std::string last = "2024/01/31,05,14,29";
    const COleDateTime date = MakeDate(2024, 5, 5);
    const std::string line = CycleLine(2024, 5, 5, 3, 14, 28);
    struct Case
    {
        int index;
        std::string expected;
    } cases[] = {
        {-1, first + line}, {-2, line + last + "\r\n"},         {0, line + last + "\r\n"},
        {1, first + line},  {-3, first + last + "\r\n" + line},
    };
    // A lone CR at the end is half a line end and must be completed, not followed by a second one.
    for (const char* end : {"", "\r"})
        for (const Case& c : cases)
        {
            WriteCycleBytes("Anna", first + last + end);
            ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
            EXPECT_EQ(m_calendar.SetCycle(c.index, &date, 3, 14, 28), 1) << c.index;
            EXPECT_TRUE(CycleBytes("Anna") == c.expected) << c.index << ": " << CycleBytes("Anna");
        }
}

// Lines are written at fixed offsets: a file the reader took leniently becomes canonical first, with
// the same cycles in the same order, so that no write lands inside another line.
TEST_F(CycleModel, IndexWritesIntoALenientlyReadFileKeepEveryCycle)
{
    const std::string lines[] = {"2024/01/01,04,13,30", "2024/01/31,05,14,29", "2024/02/29,03,12,31"};
    // Both writes use this one date. The last cycle then runs 33 days from 28 February, past 1
    // March, so the second load predicts nothing.
    const COleDateTime date = MakeDate(2024, 2, 28);
    struct Case
    {
        const char* name;
        std::string file;
    } cases[] = {
        {"line feeds only", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n"},
        {"carriage returns only", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r"},
        {"text after the numbers", lines[0] + " first\r\n" + lines[1] + "\r\n" + lines[2] + " predicted\r\n"},
        {"one-digit numbers", "2024/1/1,4,13,30\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n"},
        {"no line end at the end", lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2]},
        {"blank lines", "\r\n" + lines[0] + "\r\n \r\n" + lines[1] + "\r\n\t\r\n" + lines[2] + "\r\n\r\n"},
    };
    SetToday(2024, 3, 1);
    for (const Case& c : cases)
    {
        WriteCycleBytes("Anna", c.file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        // Nothing is due on 1 March, so this load leaves the irregular file as it is and the first
        // SetCycle has to bring it into shape.
        ASSERT_TRUE(m_calendar.Load(NULL, &m_errors)) << c.name;
        ASSERT_EQ(m_calendar.GetCycleCount(), 3) << c.name;
        EXPECT_EQ(m_calendar.SetCycle(-1, &date, 6, 11, 33), 1) << c.name;
        EXPECT_EQ(m_calendar.SetCycle(1, &date, 7, 12, 34), 1) << c.name;
        const std::vector<Cycle> expected = {
            {"2024-01-01", 4, 13, 30}, {"2024-02-28", 7, 12, 34}, {"2024-02-28", 6, 11, 33}};
        EXPECT_EQ(CycleBytes("Anna"), FileOf(expected)) << c.name;
        ASSERT_TRUE(m_calendar.Load(NULL, &m_errors)) << c.name;
        // Two cycles with the same start both stay, in file order: Load neither sorts nor merges
        // them.
        EXPECT_EQ(Cycles(), expected) << c.name;
        // The temporary file of the rewrite is gone.
        CStringArray files;
        UtilListFiles(CalendarPath("Anna"), "*.*", files, FALSE, FALSE);
        EXPECT_EQ(files.GetSize(), 1) << c.name;
    }
    EXPECT_TRUE(Messages().empty());
}

// Rewriting a file with an unreadable line would lose the lines after it.
TEST_F(CycleModel, IndexWritesIntoAFileWithAnUnreadableLineFailAndWriteNothing)
{
    const std::string good = CycleLine(2024, 1, 1, 4, 13, 30);
    const std::string files[] = {
        good + "2024/13/01,05,14,29\r\n" + good,
        good + "\r\n2024/01/3\r\n" + good,
        std::string("2024/01/01,04,13,30\n") + "damaged\n" + "2024/02/29,03,12,31\n",
        // Readable, but its lengths cannot be written back as two digits.
        good + "2024/01/31,-5,14,29\r\n",
    };
    SetToday(2024, 1, 20);
    const COleDateTime date = MakeDate(2024, 1, 2);
    for (const std::string& file : files)
    {
        WriteCycleBytes("Anna", file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        // The result does not matter here; the load only fills the list, whose count must then
        // survive the refused writes.
        m_calendar.Load(NULL, &m_errors);
        const int count = m_calendar.GetCycleCount();
        // Covers appending, counting from the end, counting from the start and a position past the
        // end: none may write while one line cannot be carried over.
        for (int index : {-3, -2, -1, 0, 1, 5})
        {
            EXPECT_EQ(m_calendar.SetCycle(index, &date, 3, 14, 28), 0) << index << ": " << file;
            EXPECT_TRUE(CycleBytes("Anna") == file) << index << ": " << file;
            EXPECT_EQ(m_calendar.GetCycleCount(), count);
        }
    }
}

// Lengths the writer refuses keep today's cycle from being written: the load says so.
TEST_F(CycleModel, ALoadThatCannotWriteTodaysCycleFails)
{
    // The last cycle is the pattern for the predicted ones, so its negative length would have to
    // be written again. One such length is enough, as the second file shows.
    const std::string files[] = {"2024/01/01,-1,-1,28\r\n", "2024/01/01,03,14,28\r\n2024/02/01,-3,14,28\n"};
    for (const std::string& file : files)
    {
        WriteCycleBytes("Anna", file);
        ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
        EXPECT_FALSE(m_calendar.Load(NULL, &m_errors)) << file;
        EXPECT_TRUE(CycleBytes("Anna") == file) << file;
        int result = -1;
        Answer(-1, &result);
        // Unlike a file that cannot be opened, a failed save does not empty the list.
        EXPECT_EQ(result, 1) << "the cycles read stay in the list";
    }
    const std::string message =
        "Cannot save data to the file " + std::string(CalendarPath("Anna")) +
        "\\calendar.dat, your drive is probably read-only or does not have enough space";
    EXPECT_EQ(Messages(), std::vector<std::string>(2, message));
}

// Hundreds of thousands of predicted cycles are written at once, not one open per line.
TEST_F(CycleModel, AStartCenturiesAgoIsPredictedInOneWrite)
{
    // 1 January 100 is the earliest date COleDateTime can hold, and one-day cycles give the
    // longest possible prediction from it.
    WriteCycleBytes("Anna", CycleLine(100, 1, 1, 1, 0, 1));
    ASSERT_EQ(m_calendar.Open("Anna", &m_errors), 1);
    {
        // The recorder lives only in this block, so the file reads of the checks below are not
        // counted.
        FileOpenRecorder opens;
        ASSERT_TRUE(opens.Installed());
        EXPECT_TRUE(m_calendar.Load(NULL, &m_errors));
        // One open to read the cycles, one to write the predicted ones, both for writing too, and
        // the temporary file that then takes calendar.dat's place.
        EXPECT_EQ(opens.Reads(), std::vector<std::string>(2, "calendar.dat"));
        ASSERT_EQ(opens.Writes().size(), 3u);
        EXPECT_EQ(opens.Writes()[2].substr(0, 3), "lun");
    }
    // 1 January 100 to 15 June 2024, one cycle a day.
    const int days = static_cast<int>((MakeDate(2024, 6, 15) - MakeDate(100, 1, 1)).GetDays());
    // Both the first day and today have a cycle, hence one more than the difference in days.
    ASSERT_EQ(m_calendar.GetCycleCount(), days + 1);
    EXPECT_EQ(Answer(-1), (Cycle{"2024-06-15", 1, 0, 1}));
    const std::string bytes = CycleBytes("Anna");
    EXPECT_EQ(bytes.size(), static_cast<size_t>(days + 1) * 21);
    // The last 42 bytes are two whole lines, which shows that the single large write kept the line
    // width to its end.
    EXPECT_EQ(bytes.substr(bytes.size() - 42),
              CycleLine(2024, 6, 14, 1, 0, 1) + CycleLine(2024, 6, 15, 1, 0, 1));
}
