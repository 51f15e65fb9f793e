// The day tables on paper: where the title, the private data, the heading, the rows and the page
// numbers go, the columns' widths, the colour boxes, and the printouts that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataContext.h"
#include "data/Translator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPrinter.h"
#include "views/DialogDayTable.h"
#include "views/TablePrint.h"

namespace
{
// Prints day tables to a test printer and checks where each text went, which printer calls were
// made and which messages appeared. The recording job overrides the text drawing to note page,
// line and box before it passes the call on, so tests can check both the recorded texts and the
// pixels on the device. The fixture opens the device and works out the line height, from which
// Lines builds page rectangles of a known number of lines.
struct Drawn
{
    int page;
    int line;
    CString text;
    CRect box;
};

// Records every text with its page and line instead of drawing it.
class RecordingJob : public CDayTablePrintJob
{
  public:
    // Keeps a reference to the test printer, whose count of started pages gives each text its
    // page, so the printer must outlive the job.
    RecordingJob(CUtilPrinter& printer, const RECT& rect, const DayTableDocument& table,
                 const ScopedTestPrinter& pages)
        : CDayTablePrintJob(*printer.GetDC(), rect, table), m_pages(pages), m_top(rect.top)
    {
    }

    std::vector<Drawn> drawn;

    // The texts of a line of a page (from 1), in the order drawn.
    std::vector<CString> Line(int page, int line) const
    {
        std::vector<CString> texts;
        for (const Drawn& d : drawn)
            if (d.page == page && d.line == line)
                texts.push_back(d.text);
        return texts;
    }

  protected:
    void DrawTextIn(const CString& text, const CRect& box, UINT format) override
    {
        drawn.push_back({m_pages.pagesStarted, (box.top - m_top) / LineHeight(), text, box});
        // The text is still drawn by the base class after it has been noted.
        CDayTablePrintJob::DrawTextIn(text, box, format);
    }

  private:
    const ScopedTestPrinter& m_pages;
    int m_top;
};

DayTableDocument AllDays(int rows)
{
    DayTableDocument table;
    table.mode = DayTableAllDays;
    table.program = "Lunavell";
    table.calendar = "Ana";
    table.name = "Ana Lind";
    table.age = 31;
    table.notes = "notes";
    table.headings = {"Day #, Date", "Temperature", "Ovulation / LH test"};
    table.columnIds = {170, 186};
    for (int i = 0; i < rows; ++i)
    {
        CString day;
        day.Format("row %d", i + 1);
        table.cells.push_back({day, "36.6", ""});
        // The first row is menstruation, the second ovulation and the rest plain, so three rows
        // are enough to show all three colours.
        table.kinds.push_back(i == 0 ? DayRowMenstruation : i == 1 ? DayRowOvulation : DayRowPlain);
    }
    return table;
}

class TablePrint : public testing::Test
{
  protected:
    void SetUp() override
    {
        device = UtilOpenPrinter();
        ASSERT_TRUE(device);
        // The memory page has the screen's height.
        lineHeight = device->GetDC()->GetDeviceCaps(VERTRES) / 60;
        ASSERT_GT(lineHeight, 0);
    }

    RECT Lines(int lines, int width = 1260) const
    {
        // The extra half line keeps the page clear of an exact multiple, so rounding cannot cost a
        // line. With a line height of 18, ten lines make 189 and still divide down to 10.
        return {0, 0, width, lines * lineHeight + lineHeight / 2};
    }

    testenv::MessageBoxRecorder boxes;
    ScopedTestPrinter printer;
    // Declared after printer and so destroyed before it, which keeps the test printer in place
    // while the device closes.
    std::unique_ptr<CUtilPrinter> device;
    int lineHeight = 0;
};

std::vector<CString> Texts(std::initializer_list<LPCSTR> texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}
} // namespace

TEST_F(TablePrint, PageOneHoldsTheTitleAndThePrivateDataAboveTheHeading)
{
    const DayTableDocument table = AllDays(3);
    RecordingJob job(*device, Lines(20), table, printer);
    TablePrintOptions options;
    options.title = 1;
    options.privateData = 1;
    options.pageNumbers = 1;
    ASSERT_TRUE(job.Print(*device, options));
    EXPECT_EQ("StartDoc StartPage EndPage EndDoc ", printer.calls);
    EXPECT_EQ(Texts({"Lunavell (Ana)"}), job.Line(1, 0));
    EXPECT_TRUE(job.Line(1, 1).empty());
    EXPECT_EQ(Texts({"Ana Lind"}), job.Line(1, 2));
    EXPECT_EQ(Texts({"31 Years"}), job.Line(1, 3));
    EXPECT_EQ(Texts({"notes"}), job.Line(1, 4));
    EXPECT_TRUE(job.Line(1, 5).empty());
    EXPECT_EQ(Texts({"Day #, Date", "Temperature", "Ovulation / LH test"}), job.Line(1, 6));
    EXPECT_EQ(Texts({"row 1", "36.6", ""}), job.Line(1, 7));
    EXPECT_EQ(Texts({"row 3", "36.6", ""}), job.Line(1, 9));
    // Right after the last row, in the bottom strip.
    const Drawn& number = job.drawn.back();
    EXPECT_STREQ("1", number.text);
    EXPECT_EQ(Lines(20).bottom, number.box.bottom);
    EXPECT_EQ(Lines(20).bottom - lineHeight, number.box.top);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TablePrint, TheLastLineOfEveryPageCarriesTheNumberAndEachCopyCountsFromOne)
{
    // Ten lines: the heading, eight rows and the number; 20 rows make three pages.
    const DayTableDocument table = AllDays(20);
    RecordingJob job(*device, Lines(10), table, printer);
    TablePrintOptions options;
    options.title = 0;
    options.pageNumbers = 1;
    options.copies = 2;
    ASSERT_TRUE(job.Print(*device, options));
    EXPECT_EQ(6, printer.pagesStarted);
    EXPECT_EQ(0u, printer.calls.find("StartDoc StartPage EndPage StartPage"));
    EXPECT_EQ(std::string::npos, printer.calls.find("StartDoc", 1)) << "one document";
    // "EndDoc " is seven characters long, so this position means that it is the very last call.
    EXPECT_EQ(printer.calls.size() - 7, printer.calls.rfind("EndDoc "));
    const char* numbers[] = {"1", "2", "3", "1", "2", "3"};
    for (int page = 1; page <= 6; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(Texts({"Day #, Date", "Temperature", "Ovulation / LH test"}), job.Line(page, 0));
        // Eight rows fit on a page, so 20 rows split into 8, 8 and 4; pages 3 and 6 are the short
        // ones that end each copy.
        const int rowsOnPage = page % 3 == 0 ? 4 : 8;
        const CString firstRow = CString("row ") + (page % 3 == 1 ? "1" : page % 3 == 2 ? "9" : "17");
        EXPECT_STREQ(firstRow, job.Line(page, 1).at(0));
        EXPECT_EQ(3u, job.Line(page, rowsOnPage).size());
        const std::vector<CString> last = job.Line(page, 9);
        EXPECT_EQ(Texts({numbers[page - 1]}), last) << "only the number on line n - 1";
    }
}

TEST_F(TablePrint, DayColumnsAreWeightedAndCyclesShareTheWidthEqually)
{
    const DayTableDocument days = AllDays(1);
    RecordingJob dayJob(*device, Lines(10, 1260), days, printer);
    // Measuring alone fills the boundaries; nothing is printed for this job.
    dayJob.MeasureColumns();
    // (1260 / 630) x 110, then Temperature 70 and the LH test 60.
    EXPECT_EQ(std::vector<int>({220, 360, 480}), dayJob.ColumnBoundaries());

    DayTableDocument cycles;
    cycles.mode = DayTableCycles;
    cycles.headings = {"Date", "Cycle Length", "Menstruation Length", "Luteal Phase Length"};
    cycles.cells = {{"3/5/2006", "28", "4", "14"}};
    cycles.kinds = {DayRowMenstruation};
    RecordingJob cycleJob(*device, Lines(10, 1000), cycles, printer);
    TablePrintOptions options;
    options.title = 0;
    ASSERT_TRUE(cycleJob.Print(*device, options));
    // A width of 1000 is shared as if there were five columns, giving 200 each for the four. The
    // list starts with 0 here, as no colour box stands before the first text.
    EXPECT_EQ(std::vector<int>({0, 200, 400, 600, 800}), cycleJob.ColumnBoundaries());
    const std::vector<Drawn>& drawn = cycleJob.drawn;
    ASSERT_EQ(8u, drawn.size());
    for (int i = 0; i < 4; ++i)
    {
        // The first four recorded texts are the headings, so the row's cells begin at index 4.
        EXPECT_EQ(200 * i, drawn[4 + i].box.left) << i;
        EXPECT_EQ(200 * (i + 1), drawn[4 + i].box.right) << i;
    }
    // No colour box in the Cycles table.
    EXPECT_NE(RGB(0xFB, 0x91, 0xC9), device->GetDC()->GetPixel(2, lineHeight + 2));
}

TEST_F(TablePrint, EveryDayRowHasItsColourBoxAndTheFirstTextStartsBesideIt)
{
    const DayTableDocument table = AllDays(3);
    RecordingJob job(*device, Lines(10), table, printer);
    TablePrintOptions options;
    options.title = 0;
    ASSERT_TRUE(job.Print(*device, options));
    CDC* dc = device->GetDC();
    EXPECT_EQ(RGB(0xFB, 0x91, 0xC9), dc->GetPixel(2, lineHeight + 1));
    EXPECT_EQ(RGB(0x58, 0xE0, 0x58), dc->GetPixel(83, 2 * lineHeight + 1));
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), dc->GetPixel(2, 3 * lineHeight + 1));
    ASSERT_GE(job.drawn.size(), 4u);
    // The three headings come first, so index 3 is the first cell of row one.
    EXPECT_EQ(120, job.drawn[3].box.left);
    EXPECT_EQ(220, job.drawn[3].box.right);
}

TEST_F(TablePrint, APageThatCannotStartAbortsTheJobOnlyAndCountsAsNotPrinted)
{
    printer.failingPage = 2;
    const DayTableDocument table = AllDays(20);
    RecordingJob job(*device, Lines(10), table, printer);
    TablePrintOptions options;
    options.copies = 2;
    EXPECT_FALSE(job.Print(*device, options));
    // The failed page gets no EndPage and the job no EndDoc, and the second copy is not begun.
    EXPECT_EQ("StartDoc StartPage EndPage StartPage AbortDoc ", printer.calls);
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_STREQ("Could not start printing the page, please check the printer cable", boxes.Texts()[0]);
}

TEST_F(TablePrint, APageTooSmallForTheFirstPagesLinesPrintsNothing)
{
    struct Case
    {
        int lines;
        int title, privateData, pageNumbers;
        bool prints;
    };
    // Title and private data put the heading on the seventh line, so with one row the page needs 8
    // lines, or 9 with a number. Without them it needs 2, or 3 with a number, which is why {2, 0,
    // 0, 1} is refused.
    const Case cases[] = {
        {7, 1, 1, 0, false}, {8, 1, 1, 0, true},  {8, 1, 1, 1, false}, {9, 1, 1, 1, true},
        {2, 0, 0, 1, false}, {1, 0, 0, 0, false}, {2, 0, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        // The printer and the message recorder serve all the cases, so the calls are cleared and
        // the messages counted afresh for each.
        printer.calls.clear();
        const size_t shown = boxes.Texts().size();
        const DayTableDocument table = AllDays(3);
        RecordingJob job(*device, Lines(c.lines), table, printer);
        TablePrintOptions options;
        options.title = c.title;
        options.privateData = c.privateData;
        options.pageNumbers = c.pageNumbers;
        EXPECT_EQ(c.prints, job.Print(*device, options) != FALSE);
        if (c.prints)
            EXPECT_EQ(shown, boxes.Texts().size());
        else
        {
            // The page is found too small before StartDoc, so there is no job to abort.
            EXPECT_EQ("", printer.calls);
            ASSERT_EQ(shown + 1, boxes.Texts().size());
            EXPECT_STREQ("No printer is found on this computer", boxes.Texts().back());
        }
    }
}

TEST_F(TablePrint, NoCopiesPrintNothing)
{
    const DayTableDocument table = AllDays(3);
    TablePrintOptions options;
    options.copies = 0;
    // With no copies the call reports failure without opening a document.
    EXPECT_FALSE(PrintDayTable(*device, Lines(20), table, options));
    EXPECT_EQ("", printer.calls);
}
