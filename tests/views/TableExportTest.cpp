// The day tables as HTML, XML and text documents, and a save that fails.
#include <gtest/gtest.h>

#include "app/AppAccess.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/ScopedCodePage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCalendar.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilFiles.h"
#include "views/DialogDayTable.h"
#include "views/TableExport.h"

namespace
{
// A small All Days table of three rows, with the English headings.
DayTableDocument AllDays()
{
    DayTableDocument table;
    table.mode = DayTableAllDays;
    table.program = "Lunavell";
    table.calendar = "Ana";
    table.name = "Ana Lind, Jr.";
    table.age = 31;
    table.notes = "temp <37 & rising";
    table.headings = {"Day #, Date", "Temperature", "Ovulation / LH test"};
    table.columnIds = {170, 186};
    table.kinds = {DayRowMenstruation, DayRowOvulation, DayRowPlain};
    table.cells = {{"01, 3/5/2006",
                    "36.6\xB0"
                    "C",
                    ""},
                   {"14, 3/18/2006",
                    "36.9\xB0"
                    "C",
                    "Positive"},
                   {"15, 3/19/2006", "", "<b>"}};
    return table;
}

DayTableDocument Cycles()
{
    DayTableDocument table;
    table.mode = DayTableCycles;
    table.program = "Lunavell";
    table.calendar = "Ana";
    table.headings = {"Date", "Cycle Length", "Menstruation Length", "Luteal Phase Length"};
    table.cells = {{"3/5/2006", "28", "4", "14"}};
    table.kinds = {0};
    return table;
}

CString Html(const DayTableDocument& table)
{
    CString text;
    EXPECT_TRUE(ExportTableHtml(table, text));
    return text;
}

CString Xml(const DayTableDocument& table)
{
    CString text;
    EXPECT_TRUE(ExportTableXml(table, text));
    return text;
}

CString Text(const DayTableDocument& table)
{
    CString text;
    EXPECT_TRUE(ExportTableText(table, text));
    return text;
}

bool Holds(const CString& text, LPCSTR part)
{
    return text.Find(part) >= 0;
}
} // namespace

TEST(TableExport, TheExtensionChoosesTheFormat)
{
    struct Case
    {
        LPCSTR path;
        int format;
    };
    const Case cases[] = {
        {"C:\\t\\table.htm", TableExportHtml},  {"C:\\t\\TABLE.HTM", TableExportHtml},
        {"C:\\t\\table.xml", TableExportXml},   {"C:\\t\\table.Xml", TableExportXml},
        {"C:\\t\\table.html", TableExportText}, {"C:\\t\\table.txt", TableExportText},
        {"C:\\t.htm\\table", TableExportText},  {"table", TableExportText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format, TableExportFormatOf(c.path)) << c.path;
}

TEST(TableExport, HtmlHasTheTemplatesPartsWithEveryTextEscaped)
{
    const CString html = Html(AllDays());
    EXPECT_EQ(0, html.Find("<html><head><title>Lunavell - Ana</title><body><table><h1>Lunavell - Ana</h1>"
                           "<h2>Ana Lind, Jr.</h2>31 Years<br><br>temp &lt;37 &amp; rising<p>"
                           "<table border=\"1\" style=\"font-family: tahoma; font-size: 8pt\">\r\n"
                           "<tr style=\"font-weight: bold\">\r\n<td>___</td><td>Day #, Date</td>"
                           "<td>Temperature</td><td>Ovulation / LH test</td></tr>\r\n"));
    EXPECT_TRUE(Holds(html,
                      "<tr><td style=\"background-color: #FB91C9\"></td><td>01, 3/5/2006</td><td>36.6\xB0"
                      "C</td><td></td></tr>\r\n"));
    EXPECT_TRUE(Holds(html, "<tr><td style=\"background-color: #58E058\"></td>"));
    EXPECT_TRUE(Holds(html, "<tr><td style=\"background-color: white\"></td><td>15, 3/19/2006</td><td></td>"
                            "<td>&lt;b&gt;</td></tr>\r\n</table></body></html>"));
    EXPECT_FALSE(Holds(html, "<b>"));
}

TEST(TableExport, XmlElementsAreTheCellsWithTheirReplacements)
{
    const CString xml = Xml(AllDays());
    EXPECT_EQ(
        0,
        xml.Find("<?xml version=\"1.0\" encoding=\"ISO8859-1\"?>\r\n<file><title>Lunavell - Ana</title>\r\n"
                 "<name>Ana Lind. Jr.</name><age>31</age><data>temp (37 &amp; rising</data>"));
    EXPECT_TRUE(Holds(xml, "<day><daytype>-</daytype><Day.Date>01. 3-5-2006</Day.Date><Temperature>36.6\xB0"
                           "C</Temperature><Ovulation-LHtest></Ovulation-LHtest></day>\r\n"));
    EXPECT_TRUE(Holds(xml, "<daytype>+</daytype>"));
    EXPECT_TRUE(Holds(xml,
                      "<day><daytype> </daytype><Day.Date>15. 3-19-2006</Day.Date><Temperature></Temperature>"
                      "<Ovulation-LHtest>(b)</Ovulation-LHtest></day>\r\n</file>"));
}

TEST(TableExport, AHeadingThatMakesNoElementNameIsMended)
{
    struct Case
    {
        LPCSTR heading;
        LPCSTR name;
    };
    const Case cases[] = {
        {"Day #, Date", "Day.Date"},
        {"Ovulation / LH test", "Ovulation-LHtest"},
        {"", "_"},
        {"1st day", "_1stday"},
        {"Temp (\xB0"
         "C)",
         "Temp__C_"},
        {"T&m<p>", "T_m_p_"},
        {"\xC9tat", "\xC9tat"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, TableXmlElementName(c.heading)) << c.heading;
}

TEST(TableExport, TextIsTabSeparatedWithTheDegreeSignAsO)
{
    const CString text = Text(AllDays());
    EXPECT_STREQ(
        "Lunavell - Ana\r\n\r\nAna Lind, Jr.\r\n31 Years\r\ntemp <37 & rising\r\n\r\n"
        "\tDay #, Date\tTemperature\tOvulation / LH test\r\n"
        "-\t01, 3/5/2006\t36.6oC\t\r\n+\t14, 3/18/2006\t36.9oC\tPositive\r\n \t15, 3/19/2006\t\t<b>\r\n",
        text);
    EXPECT_TRUE(Holds(Html(AllDays()), "36.6\xB0"));
    EXPECT_TRUE(Holds(Xml(AllDays()), "36.6\xB0"));
}

TEST(TableExport, InAMultiByteCodePageOnlyItsDegreeSignBecomesO)
{
    const ScopedCodePage japanese(932);
    DayTableDocument table = Cycles();
    // "\x83\xB0" is one character whose second byte is 0xB0; "\x81\x8B" is the degree sign.
    table.cells[0][0] = "\x83\xB0 36.6\x81\x8B";
    const CString text = Text(table);
    EXPECT_TRUE(Holds(text, "\t\x83\xB0 36.6o\t28")) << static_cast<LPCSTR>(text);
}

TEST(TableExport, CyclesHaveNoMarkerAndEmptyPrivateDataStillWritesItsElements)
{
    const DayTableDocument table = Cycles();
    const CString html = Html(table);
    EXPECT_TRUE(Holds(html, "<h2></h2>0 Years<br><br><p>"));
    EXPECT_TRUE(Holds(html, "<tr style=\"font-weight: bold\">\r\n<td>Date</td>"));
    EXPECT_TRUE(Holds(html, "<tr><td>3/5/2006</td><td>28</td>"));
    EXPECT_FALSE(Holds(html, "background-color"));
    const CString xml = Xml(table);
    EXPECT_TRUE(
        Holds(xml, "<name></name><age>0</age><data></data><day><Date>3-5-2006</Date><CycleLength>28"));
    EXPECT_FALSE(Holds(xml, "daytype"));
    EXPECT_TRUE(Holds(Text(table), "\r\n\tDate\tCycle Length\tMenstruation Length\tLuteal Phase Length\r\n"
                                   "\t3/5/2006\t28\t4\t14\r\n"));
}

TEST(TableExport, TheNotesLineBreaksBecomeBlanks)
{
    EXPECT_STREQ("one  two three", TableNotesText("one{{r}}{{n}}two{{n}}three"));
}

class TableSave : public testing::Test
{
  protected:
    void SetUp() override { testenv::ClearSettings(); }
    void TearDown() override { testenv::ClearSettings(); }

    TestProgramFolder program;
    testenv::MessageBoxRecorder boxes;
};

TEST_F(TableSave, TheDocumentIsWrittenAsBuilt)
{
    const CString path = testenv::ProgramFolder() + "table.txt";
    ASSERT_TRUE(WriteTableDocument(AllDays(), path));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    char bytes[512] = "";
    const UINT read = file.Read(bytes, sizeof bytes - 1);
    file.Close();
    EXPECT_STREQ(Text(AllDays()), CString(bytes, static_cast<int>(read)));
    EXPECT_TRUE(boxes.Texts().empty());
}

// The disk fills half-way through the document: her earlier export stays as it was, and nothing
// else is left beside it.
TEST_F(TableSave, AFullDiskIsReportedWithThePathAndLeavesTheEarlierFileWhole)
{
    TestTempFolder folder;
    folder.WriteFile("table.txt", "an earlier export\r\n");
    const CString path = folder.PathOf("table.txt");
    FileWriteCutter cutter;
    ASSERT_TRUE(cutter.Installed());
    cutter.CutNextWrite();
    EXPECT_FALSE(WriteTableDocument(AllDays(), path));
    EXPECT_EQ(1, cutter.Cuts());
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_STREQ("Cannot save data to the file " + path +
                     ", your drive is probably read-only or does not have enough space",
                 boxes.Texts()[0]);
    EXPECT_EQ(TestFileBytes(path), "an earlier export\r\n");
    EXPECT_EQ(TestFileNames(folder.Path()), std::vector<std::string>{"table.txt"});
}

TEST_F(TableSave, AFolderThatCannotHoldTheFileIsReported)
{
    const CString path = testenv::ProgramFolder() + "missing\\table.htm";
    EXPECT_FALSE(WriteTableDocument(AllDays(), path));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_TRUE(boxes.Texts()[0].Find(path) >= 0);
}
