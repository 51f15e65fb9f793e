// The statistics of a calendar with four recorded cycles: figures, the text report and the printout.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogStats.h"
#include "res/resource.h"
#include "tests/dialogs/ReportSaveCheck.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPrinter.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

namespace
{
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Expected dates go through the program's own formatter, so no assertion spells out a long date by
// hand. The text is copied into a std::string because the CString dies when the function returns.
std::string Long(int year, int month, int day)
{
    CString text;
    UtilFormatLongDate(Day(year, month, day), FALSE, text);
    return static_cast<LPCSTR>(text);
}

// The dialog with what the tests control: the report's path, the print options and a lengths kind
// whose shortest cycle is not found.
class CTestStats : public CTextReportSeams<CDialogStats>
{
  public:
    CTestStats() : CTextReportSeams<CDialogStats>(nullptr) {}

    // Stays 0 in tests that want all three shortest rows filled;
    // RowWithoutACycleShowsNoFigureOfAnEarlierPeriod sets it to LutealLength to empty just that
    // row.
    int kindWithoutShortest = 0;

    // Answers -1, which the real search also gives when nothing qualifies, but only for the
    // shortest cycle of the chosen kind. Searches for the longest, and for the other kinds, still
    // reach the base class, so the rest of the dialog keeps its real figures.
    int FindExtremeCycle(const COleDateTime& from, const COleDateTime& to, BOOL shortest,
                         int kind) const override
    {
        if (shortest && kind == kindWithoutShortest)
            return -1;
        return CDialogStats::FindExtremeCycle(from, to, shortest, kind);
    }
};

class StatsTest : public testing::Test
{
  protected:
    // The members are already built when this body runs: the program folder exists, message boxes
    // are recorded, and the dialog is an object without a window. The calendar is filled before
    // the window is created, because creation alone computes the figures that the first test
    // reads. EXPECT is used since ASSERT contains a return statement that a constructor cannot
    // hold, so a test that needs the window asserts its handle itself.
    StatsTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        // The clock stands at 20 April 2024, which the report shows as the end of the default
        // period. The last cycle runs until 24 April, so it counts with its full length although
        // it has not ended yet.
        UtilSetTestNow(&m_now);
        CCalendar* calendar = GetCurrentCalendar();
        EXPECT_TRUE(calendar->Open("Stats"));
        // start, menstruation, luteal phase, cycle: two longest cycles of 30 days, two longest
        // menstruations of 5, and a luteal phase as long as its cycle.
        const struct
        {
            // The cycles follow each other without a gap: 1 January plus 30 days is 31 January,
            // plus 26 is 26 February, plus 29 is 26 March (2024 is a leap year), and plus 30 is 25
            // April. A change to one length must move all later starts and the dates expected in
            // the tests.
            COleDateTime start;
            int nMens, nLuteal, nCycle;
        } cycles[] = {{Day(2024, 1, 1), 4, 14, 30},
                      {Day(2024, 1, 31), 5, 14, 26},
                      {Day(2024, 2, 26), 3, 29, 29},
                      {Day(2024, 3, 26), 5, 12, 30}};
        for (const auto& c : cycles)
            EXPECT_TRUE(calendar->SetCycle(-3, &c.start, c.nMens, c.nLuteal, c.nCycle));
        EXPECT_TRUE(calendar->Load(nullptr));
        EXPECT_EQ(calendar->GetCycleCount(), 4);
        EXPECT_TRUE(dialog.Create(IDD_STATS, nullptr));
    }
    // The window goes first, while the calendar and the fixed time it was filled from are still in
    // place. The test time is withdrawn before m_now is destroyed, as UtilSetTestNow was given its
    // address.
    ~StatsTest() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        UtilSetTestNow(NULL);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    // Puts both dates into the pickers and then calls Compute once, so the figures are never taken
    // from a half-changed period. From may be later than To; the pickers are set independently of
    // each other.
    void SetPeriod(const COleDateTime& from, const COleDateTime& to)
    {
        for (const auto& end : {std::make_pair(IDC_STATS_FROM, from), std::make_pair(IDC_STATS_TO, to)})
        {
            SYSTEMTIME day = {};
            end.second.GetAsSystemTime(day);
            DateTime_SetSystemtime(dialog.GetDlgItem(end.first)->m_hWnd, GDT_VALID, &day);
        }
        dialog.Compute();
    }

    std::string Item(UINT id) const
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCSTR>(text);
    }
    // Value, from date and to date of an extreme row.
    std::vector<std::string> Row(UINT value, UINT from, UINT to) const
    {
        return {Item(value), Item(from), Item(to)};
    }

    // The order of declaration matters: the dialog comes last, so it is destroyed first, while the
    // message recorder and the program folder still exist.
    COleDateTime m_now = COleDateTime(2024, 4, 20, 9, 0, 0);
    TestProgramFolder m_program;
    testenv::MessageBoxRecorder m_boxes;
    CTestStats dialog;
};

using Strings = std::vector<std::string>;
} // namespace

// Two cycles last 30 days and two menstruations last 5; in both ties the row must show the one
// that starts on 26 March, not the earlier one.
TEST_F(StatsTest, FiguresOfTheWholeCalendarWithTiesToTheLaterCycle)
{
    ASSERT_TRUE(dialog.GetSafeHwnd());
    EXPECT_EQ(Item(IDC_STATS_NAME), "Stats");
    // The creation date shown is the start of the first cycle, not the day on which the test's
    // clock stands.
    EXPECT_EQ(Item(IDC_STATS_CREATED), Long(2024, 1, 1));
    EXPECT_EQ(Item(IDC_STATS_MENS_COUNT), "4");
    // The third cycle counts as an ovulation too, although its luteal phase of 29 days fills the
    // whole cycle.
    EXPECT_EQ(Item(IDC_STATS_OVUL_COUNT), "4");
    // Longest: cycle, menstruation, luteal phase (as long as its cycle: from the cycle's first day).
    EXPECT_EQ(Row(1238, 1241, 1242), (Strings{"30", Long(2024, 3, 26), Long(2024, 4, 24)}));
    // The last day is inclusive: 5 days from 26 March end on 30 March.
    EXPECT_EQ(Row(1239, 1244, 1245), (Strings{"5", Long(2024, 3, 26), Long(2024, 3, 30)}));
    EXPECT_EQ(Row(1240, 1248, 1249), (Strings{"29", Long(2024, 2, 26), Long(2024, 3, 25)}));
    // Shortest.
    EXPECT_EQ(Row(1250, 1253, 1254), (Strings{"26", Long(2024, 1, 31), Long(2024, 2, 25)}));
    EXPECT_EQ(Row(1251, 1255, 1256), (Strings{"3", Long(2024, 2, 26), Long(2024, 2, 28)}));
    // The luteal phase is counted back from the end of the cycle: 30 - 12 = 18 days after 26 March
    // is 13 April, and the 12 days end on 24 April with the cycle.
    EXPECT_EQ(Row(1252, 1257, 1258), (Strings{"12", Long(2024, 4, 13), Long(2024, 4, 24)}));
    // Averages of 28.75, 4.25 and 17.25 days.
    EXPECT_EQ((Strings{Item(1233), Item(1234), Item(1237)}), (Strings{"29", "4", "17"}));

    // build/statistics.bmp, for a person to look at.
    dialog.ShowWindow(SW_SHOW);
    ::RedrawWindow(dialog.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    EXPECT_TRUE(picture.CaptureWindow(dialog.m_hWnd) && picture.SaveBesideTheTests("statistics.bmp"));
}

TEST_F(StatsTest, PeriodDecidesWhatCounts)
{
    struct Case
    {
        const char* what;
        COleDateTime from, to;
        const char* menstruations;
        const char* ovulations;
        const char* longestCycle;
        const char* averageCycle;
    };
    // A cycle counts by its first day. In the second case the last luteal phase starts on 13
    // April, one day after To, so there are 4 menstruations but 3 ovulations. The third case holds
    // the cycles of 26 and 29 days, averaging 27.5, shown as 28. In the fourth the first cycle
    // began a day before From, so even its ovulation inside the period is left out.
    const Case cases[] = {
        {"From after To", Day(2024, 4, 20), Day(2024, 1, 1), "0", "0", "*", "*"},
        {"an ovulation after To", Day(2024, 1, 1), Day(2024, 4, 12), "4", "3", "30", "29"},
        {"both ends included", Day(2024, 1, 31), Day(2024, 2, 26), "2", "2", "29", "28"},
        {"no cycle starts inside", Day(2024, 1, 2), Day(2024, 1, 30), "0", "0", "*", "*"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetPeriod(c.from, c.to);
        EXPECT_EQ(Item(IDC_STATS_MENS_COUNT), c.menstruations);
        EXPECT_EQ(Item(IDC_STATS_OVUL_COUNT), c.ovulations);
        EXPECT_EQ(Item(1238), c.longestCycle);
        EXPECT_EQ(Item(1233), c.averageCycle);
        if (std::string(c.menstruations) == "0")
        {
            // A sample of all three groups: the longest cycle with its dates, the shortest luteal
            // phase with its dates, and the three averages.
            for (UINT id : {1238u, 1241u, 1242u, 1252u, 1257u, 1258u, 1233u, 1234u, 1237u})
                EXPECT_EQ(Item(id), "*") << id;
        }
    }
    // With no cycle to count, the average is a plain 0.0 and the search gives -1; the dialog turns
    // both into an asterisk.
    EXPECT_EQ(dialog.AverageOf(Day(2024, 4, 20), Day(2024, 1, 1), CDialogStats::CycleLength), 0.0);
    EXPECT_EQ(dialog.FindExtremeCycle(Day(2024, 4, 20), Day(2024, 1, 1), FALSE, CDialogStats::CycleLength),
              -1);
    // An invalid start date must find nothing, although all four cycles begin before 1 May.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(dialog.FindExtremeCycle(invalid, Day(2024, 5, 1), TRUE, CDialogStats::MensLength), -1);
}

TEST_F(StatsTest, RowWithoutACycleShowsNoFigureOfAnEarlierPeriod)
{
    // The row holds a real figure first; otherwise an asterisk later on would not prove that the
    // old text was replaced.
    EXPECT_EQ(Item(1252), "12");
    dialog.kindWithoutShortest = CDialogStats::LutealLength;
    // Only the cycle of 26 March starts in this period, and its luteal phase is also 12 days. The
    // asterisks therefore come from the failed search and not from a changed figure, while the
    // shortest cycle moves from 26 to 30.
    SetPeriod(Day(2024, 3, 1), Day(2024, 4, 20));
    EXPECT_EQ(Row(1252, 1257, 1258), (Strings{"*", "*", "*"}));
    EXPECT_EQ(Item(1250), "30") << "the other rows still show their figures";
}

TEST_F(StatsTest, SaveAsWritesTheReportAndReportsAFailedWrite)
{
    TestTempFolder folder;
    dialog.reportPath = folder.PathOf("stats.txt");
    ASSERT_TRUE(dialog.OnSaveAs());
    std::string expected =
        std::string(AfxGetApp()->m_pszAppName) + " (Stats)\r\n\r\n" + "Statistics for the period from " +
        Long(2024, 1, 1) + ", to " + Long(2024, 4, 20) + "\r\n" + "Calendar name: Stats\r\n" +
        "Date of creating the calendar: " + Long(2024, 1, 1) + "\r\n" + "Total menstruations: 4\r\n" +
        "Total ovulations: 4\r\n" + "Maximum:\r\n" + "Cycle length: 30 days, from " + Long(2024, 3, 26) +
        ", to " + Long(2024, 4, 24) + "\r\n" + "Menstruation length: 5 days, from " + Long(2024, 3, 26) +
        ", to " + Long(2024, 3, 30) + "\r\n" + "Luteal phase length: 29 days, from " + Long(2024, 2, 26) +
        ", to " + Long(2024, 3, 25) + "\r\n" + "Minimum:\r\n" + "Cycle length: 26 days, from " +
        Long(2024, 1, 31) + ", to " + Long(2024, 2, 25) + "\r\n" + "Menstruation length: 3 days, from " +
        Long(2024, 2, 26) + ", to " + Long(2024, 2, 28) + "\r\n" + "Luteal phase length: 12 days, from " +
        Long(2024, 4, 13) + ", to " + Long(2024, 4, 24) + "\r\n" + "Average:\r\n" +
        "Cycle length: 29 days\r\n" + "Menstruation length: 4 days\r\n" + "Luteal phase length: 17 days\r\n";
    std::string written;
    // Binary mode keeps the \r\n pairs that the expected text contains. If the file cannot be
    // opened, the text stays empty and the comparison below fails.
    if (FILE* file = fopen(dialog.reportPath, "rb"))
    {
        char buffer[4096];
        written.assign(buffer, fread(buffer, 1, sizeof buffer, file));
        fclose(file);
    }
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(m_boxes.Texts().empty());

    // The subfolder does not exist, so the file cannot be created there.
    dialog.reportPath = folder.PathOf("missing\\stats.txt");
    EXPECT_FALSE(dialog.OnSaveAs());
    ASSERT_EQ(m_boxes.Texts().size(), 1u) << "the user learns that nothing was saved";
    EXPECT_STREQ(m_boxes.Texts()[0], CannotSaveReportText(dialog.reportPath));

    // An empty path stands for a cancelled file dialog: nothing is saved, and the count of
    // messages stays at the one from the failed write.
    dialog.reportPath.Empty();
    EXPECT_FALSE(dialog.OnSaveAs()) << "cancelled";
    EXPECT_EQ(m_boxes.Texts().size(), 1u);
}

TEST_F(StatsTest, SaveAsThatFailsHalfWayLeavesTheEarlierReportWhole)
{
    ExpectAHalfWrittenReportToLeaveTheEarlierOneWhole(dialog, IDC_STATS_SAVE, m_boxes);
}

TEST_F(StatsTest, PrintsThreeEqualCopiesWithTheTitleOnThePdfPrinter)
{
    CString folder;
    // The helper gives the reason for having no usable PDF printer, or an empty text, and fills in
    // the folder where the output is awaited.
    const CString whyNot = WhyNoPdfPrinter(folder);
    if (!whyNot.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(whyNot);
    CString jobName;
    // The process id and the tick count keep this job's file apart from those of other runs. The
    // name also serves as the program name, which the printed title starts with.
    jobName.Format("LunavellStats%lu%lu", ::GetCurrentProcessId(), ::GetTickCount());
    ScopedAppName appName(jobName);

    ScopedTestPrinter printer(ScopedTestPrinter::Default);
    dialog.printCopies = 3;
    dialog.OnPrint();
    EXPECT_TRUE(m_boxes.Texts().empty());
    EXPECT_EQ(printer.pagesStarted, 3);

    // Printing goes through the spooler, so the file can appear after OnPrint has returned and has
    // to be waited for.
    const CString pdf = WaitForJobFile(folder, jobName);
    ASSERT_FALSE(pdf.IsEmpty()) << "no PDF of the job in " << static_cast<LPCSTR>(folder);
    const std::string text = static_cast<LPCSTR>(PdfText(pdf));
    ::DeleteFileA(pdf);

    Strings pages;
    // A form feed ends each page in the extracted text; anything after the last one is dropped and
    // would not count as a page.
    for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(text.substr(start, end - start));
    ASSERT_EQ(pages.size(), 3u) << text;
    for (const std::string& page : pages)
        EXPECT_EQ(page, pages[0]);
    const std::string& page = pages[0];
    const Strings pieces = {
        std::string(jobName) + " (Stats)",
        "Statistics for the period from " + Long(2024, 1, 1) + ", to " + Long(2024, 4, 20),
        "Total ovulations:",
        "30 days, from " + Long(2024, 3, 26) + ", to " + Long(2024, 4, 24),
        "26 days, from " + Long(2024, 1, 31) + ", to " + Long(2024, 2, 25),
        // On paper the luteal rows have no unit.
        "29, from " + Long(2024, 2, 26) + ", to " + Long(2024, 3, 25),
        "12, from " + Long(2024, 4, 13) + ", to " + Long(2024, 4, 24),
        "4 days",
    };
    for (const std::string& piece : pieces)
        EXPECT_NE(page.find(piece), std::string::npos) << piece << " not in:\n" << page;
    // The first two texts include ", from" because the average cycle length is rightly printed as
    // "29 days". The average luteal phase has no dates, so "17 days" is searched as it is.
    for (const char* withUnit : {"29 days, from", "12 days, from", "17 days"})
        EXPECT_EQ(page.find(withUnit), std::string::npos) << withUnit;
}

TEST_F(StatsTest, PageThatCannotStartIsReportedAndNotCountedAsPrinted)
{
    ScopedTestPrinter printer;
    printer.failingPage = 2;
    dialog.printCopies = 3;
    dialog.OnPrint();
    // The first page is complete, the second fails to start, and the job is aborted rather than
    // ended, so the third copy is never tried.
    EXPECT_EQ(printer.calls, "StartDoc StartPage EndPage StartPage AbortDoc ")
        << "printing stops at the page that failed";
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_STREQ(m_boxes.Texts()[0], "Could not start printing the page, please check the printer cable");

    std::unique_ptr<CUtilPrinter> device = UtilOpenPrinter();
    ASSERT_TRUE(device);
    const RECT page = {0, 0, 1000, 1000};
    // Ten units of height leave no room for a row, so PrintReport must give up before it starts a
    // job. It then shows the same message as for an absent printer, while a request for no copies
    // fails silently.
    const RECT tooSmall = {0, 0, 100, 10};
    printer.calls.clear();
    EXPECT_FALSE(dialog.PrintReport(*device, &tooSmall, TRUE, 1)) << "no room for one row";
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_STREQ(m_boxes.Texts()[1], "No printer is found on this computer");
    EXPECT_FALSE(dialog.PrintReport(*device, &page, TRUE, 0)) << "no copies";
    EXPECT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_EQ(printer.calls, "") << "no job was started";
}

TEST_F(StatsTest, NoPrinterIsReported)
{
    ScopedTestPrinter none(ScopedTestPrinter::None);
    dialog.OnPrint();
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_STREQ(m_boxes.Texts()[0], "No printer is found on this computer");
}
