// The day tables as HTML, XML and text documents, and a save that fails.
#include <gtest/gtest.h>

#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/ScopedCodePage.h"
#include "tests/support/TableDocumentReader.h"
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
    // The comma here, the signs in the notes and the markup in the last cell are there for the
    // escaping and replacement tests, which expect a different result from each format.
    table.name = "Ana Lind, Jr.";
    table.age = 31;
    table.notes = "temp <37 & rising";
    table.headings = {"Day #, Date", "Temperature", "Ovulation / LH test"};
    // Two ids for three headings: the leading day column has none.
    table.columnIds = {170, 186};
    // One kind for each row of cells, in the same order; it decides the row's colour in HTML and
    // its sign in XML and text.
    table.kinds = {DayRowMenstruation, DayRowOvulation, DayRowPlain};
    // The literals are split after \xB0 because a hex escape takes every hex digit that follows,
    // and the C would be read as part of it.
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

// A one-row Cycles table. The name, age and notes are left at their defaults, which the tests see
// as empty texts and 0.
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

// This helper and the two after it use EXPECT, not ASSERT, since a function that returns a value
// cannot hold a fatal assertion; after a failed export the caller still goes on with whatever text
// there is.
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
    // Find gives the position, so 0 is a hit at the very start and a negative result means absent.
    return text.Find(part) >= 0;
}
} // namespace

// The match ignores case but takes the whole extension: .html is not .htm and falls back to text,
// as does a path whose only dot is in a folder name.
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
    // The charset in the expected head follows from this code page, so it has to be in force
    // before the document is built.
    const ScopedCodePage western(1252);
    const CString html = Html(AllDays());
    EXPECT_EQ(
        0,
        html.Find("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=windows-1252\"><title>Lunavell - Ana</title><body><table><h1>Lunavell - Ana</h1>"
                  "<h2>Ana Lind, Jr.</h2>31 Years<br><br>temp &lt;37 &amp; rising<p>"
                  "<table border=\"1\" style=\"font-family: tahoma; font-size: 8pt\">\r\n"
                  "<tr style=\"font-weight: bold\">\r\n<td>___</td><td>Day #, Date</td>"
                  "<td>Temperature</td><td>Ovulation / LH test</td></tr>\r\n"));
    // Each row opens with a cell that has only a background colour, which is why the heading row
    // has an extra ___ cell in front.
    EXPECT_TRUE(Holds(html,
                      "<tr><td style=\"background-color: #FB91C9\"></td><td>01, 3/5/2006</td><td>36.6\xB0"
                      "C</td><td></td></tr>\r\n"));
    EXPECT_TRUE(Holds(html, "<tr><td style=\"background-color: #58E058\"></td>"));
    EXPECT_TRUE(Holds(html, "<tr><td style=\"background-color: white\"></td><td>15, 3/19/2006</td><td></td>"
                            "<td>&lt;b&gt;</td></tr>\r\n</table></body></html>"));
    // The page makes its headings bold by style and has no b element of its own, so a match here
    // could only come from the unescaped cell.
    EXPECT_FALSE(Holds(html, "<b>"));
}

// In the XML texts a comma becomes a full stop, a slash a hyphen and angle brackets round ones,
// while an ampersand is escaped: "01, 3/5/2006" turns into "01. 3-5-2006" and "<b>" into "(b)".
// The day type is -, + or a blank for the three kinds of row.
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

// Blanks and # are dropped, a comma becomes a full stop and a slash a hyphen; other characters
// that a name cannot hold become _ one by one. So "Temp (\xB0C)" loses its blank and gets _ for
// each bracket and for the degree sign, giving "Temp__C_". A name may not begin with a digit,
// hence "_1stday", and may not be empty, hence "_".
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

TEST(TableExport, TheHtmlPageNamesTheCharacterSetOfItsCodePage)
{
    struct Case
    {
        UINT codePage;
        LPCSTR charset;
    };
    const Case cases[] = {{1252, "windows-1252"}, {1250, "windows-1250"}, {1251, "windows-1251"},
                          {932, "shift_jis"},     {936, "gb2312"},        {949, "euc-kr"},
                          {950, "big5"},          {874, "windows-874"},   {CP_UTF8, "utf-8"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.charset, TableHtmlCharset(c.codePage)) << c.codePage;
    // A code page that no browser knows by a name: the page names none rather than a wrong one.
    EXPECT_EQ(nullptr, TableHtmlCharset(437));
    const ScopedCodePage oem(437);
    // The title follows the head tag directly, so the whole meta element is left out and not just
    // its charset.
    EXPECT_EQ(0, Html(AllDays()).Find("<html><head><title>"));
}

// ISO8859-1 has control characters at 0x80 to 0x9F, so text from there must be written by its
// Unicode number: 0x93 is U+201C, decimal 8220, and 0x80 is U+20AC, decimal 8364.
TEST(TableExport, XmlWritesWhatIso88591LacksAsCharacterReferences)
{
    const ScopedCodePage western(1252);
    DayTableDocument table = AllDays();
    // Curly quotes, an em dash and the euro sign, which the code page has at 0x80 to 0x9F.
    table.name = "\x93"
                 "Ana\x94 \x97 \x80"
                 "5";
    const CString xml = Xml(table);
    EXPECT_TRUE(Holds(xml, "<name>&#8220;Ana&#8221; &#8212; &#8364;5</name>")) << static_cast<LPCSTR>(xml);
    for (int i = 0; i < xml.GetLength(); ++i)
    {
        // Where char is signed, 0x93 is a negative number and the range check below would miss it
        // without this cast.
        const unsigned char byte = static_cast<unsigned char>(xml[i]);
        EXPECT_FALSE(byte >= 0x80 && byte <= 0x9F) << "a control character of ISO8859-1 at " << i;
    }
}

TEST(TableExport, ACharacterBeyondTheFirstPlaneIsOneReferenceAndOneMendedNameCharacter)
{
    const ScopedCodePage utf8(CP_UTF8);
    DayTableDocument table = Cycles();
    // The four bytes are U+1F600, decimal 128512. In UTF-16 it takes two units, so code that went
    // unit by unit would write two references and put two underscores into the element name.
    const char smile[] = "\xF0\x9F\x98\x80";
    table.name = smile;
    table.headings[1] = CString("Cycle") + smile;
    const CString xml = Xml(table);
    EXPECT_TRUE(Holds(xml, "<name>&#128512;</name>")) << static_cast<LPCSTR>(xml);
    EXPECT_TRUE(Holds(xml, "<Cycle_>28</Cycle_>")) << static_cast<LPCSTR>(xml);
}

// The whole text is compared, including the tab that stands before the headings in place of the
// row sign, and the tab that still ends row one although its last cell is empty.
TEST(TableExport, TextIsTabSeparatedWithTheDegreeSignAsO)
{
    const CString text = Text(AllDays());
    EXPECT_STREQ(
        "Lunavell - Ana\r\n\r\nAna Lind, Jr.\r\n31 Years\r\ntemp <37 & rising\r\n\r\n"
        "\tDay #, Date\tTemperature\tOvulation / LH test\r\n"
        "-\t01, 3/5/2006\t36.6oC\t\r\n+\t14, 3/18/2006\t36.9oC\tPositive\r\n \t15, 3/19/2006\t\t<b>\r\n",
        text);
    // The o for the degree sign belongs to the text format alone; the other two keep the
    // character.
    EXPECT_TRUE(Holds(Html(AllDays()), "36.6\xB0"));
    EXPECT_TRUE(Holds(Xml(AllDays()), "36.6\xB0"));
}

TEST(TableExport, InAMultiByteCodePageOnlyItsDegreeSignBecomesO)
{
    const ScopedCodePage japanese(932);
    DayTableDocument table = Cycles();
    // "\x83\xB0" is one character whose second byte is 0xB0; "\x81\x8B" is the degree sign.
    table.cells[0][0] = "\x83\xB0 36.6\x81\x8B";
    // Replacing bytes instead of characters would leave \x83 followed by o, which is a different
    // character, and would miss the real degree sign.
    const CString text = Text(table);
    EXPECT_TRUE(Holds(text, "\t\x83\xB0 36.6o\t28")) << static_cast<LPCSTR>(text);
}

// HTML and XML drop the marker column altogether, so their rows begin with the date. The text
// keeps its leading tab with no sign before it, so its columns stay where they are in the All Days
// table.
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

// Each mark becomes one blank, so {{r}}{{n}} gives two and a lone {{n}} gives one.
TEST(TableExport, TheNotesLineBreaksBecomeBlanks)
{
    EXPECT_STREQ("one  two three", TableNotesText("one{{r}}{{n}}two{{n}}three"));
}

class TableSave : public testing::Test
{
  protected:
    // Settings are cleared before and after, so neither values left by an earlier test nor those
    // set during a save reach another one.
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
    // One byte is held back from the buffer. The document must fit in 511 bytes: a longer one
    // would be read only in part and the comparison would fail.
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
    // Armed only after the earlier export has been written, so that the cut falls on the
    // document's own write.
    cutter.CutNextWrite();
    EXPECT_FALSE(WriteTableDocument(AllDays(), path));
    // Shows that the save failed through the cut and not for some other reason before it.
    EXPECT_EQ(1, cutter.Cuts());
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_STREQ("Cannot save data to the file " + path +
                     ", your drive is probably read-only or does not have enough space",
                 boxes.Texts()[0]);
    EXPECT_EQ(TestFileBytes(path), "an earlier export\r\n");
    // The folder must list the one old name, so a partly written file under another name would
    // also fail here.
    EXPECT_EQ(TestFileNames(folder.Path()), std::vector<std::string>{"table.txt"});
}

TEST_F(TableSave, AFolderThatCannotHoldTheFileIsReported)
{
    // The folder "missing" does not exist below the program folder, so the file cannot be created
    // there.
    const CString path = testenv::ProgramFolder() + "missing\\table.htm";
    EXPECT_FALSE(WriteTableDocument(AllDays(), path));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_TRUE(boxes.Texts()[0].Find(path) >= 0);
}

namespace
{
// A saved table and what python's parsers read in its two documents, in UTF-8.
struct ReadBackCase
{
    // The table's texts are bytes in this code page, while both lists of expected lines are UTF-8.
    UINT codePage;
    DayTableDocument table;
    // Plain pointers are enough, as they point at string literals, which live as long as the
    // program.
    std::vector<LPCSTR> xml;
    std::vector<LPCSTR> html;
};

DayTableDocument OneDay(LPCSTR calendar, LPCSTR name, LPCSTR notes, std::vector<CString> headings,
                        std::vector<CString> cells)
{
    DayTableDocument table;
    table.mode = DayTableAllDays;
    table.program = "Lunavell";
    table.calendar = calendar;
    table.name = name;
    table.age = 31;
    table.notes = notes;
    table.headings = std::move(headings);
    table.kinds = {DayRowMenstruation};
    // The outer braces make a table of one row out of the cells; kinds above has its one entry to
    // match.
    table.cells = {std::move(cells)};
    return table;
}

// Curly quotes, dashes, the euro sign and an ellipsis, which the code page has at 0x80 to 0x9F; two
// headings that differ only in their dash.
ReadBackCase Western()
{
    // The two dashes both turn into _, so the fourth and fifth headings would share the name
    // Note_Day. The later one gets its place in the table added, Note_Day5, and the elements stay
    // distinct. The HTML keeps the headings as they are, dashes included.
    return {1252,
            OneDay("Zo\xEB\x92s",
                   "\x93"
                   "Ana\x94 Lind \x97 Jr.",
                   "cost \x80"
                   "5 & rising\x85",
                   {"Day #, Date", "Temp\xE9rature", "Ovulation / LH test",
                    "Note\x97"
                    "Day",
                    "Note\x96"
                    "Day"},
                   {"01, 3/5/2006",
                    "36.6\xB0"
                    "C",
                    "Positive",
                    "felt \x93"
                    "fine\x94 \x97 ok \x80",
                    "x"}),
            {"title=Lunavell - Zo\xC3\xAB\xE2\x80\x99s",
             "name=\xE2\x80\x9C"
             "Ana\xE2\x80\x9D Lind \xE2\x80\x94 Jr.",
             "age=31",
             "data=cost \xE2\x82\xAC"
             "5 & rising\xE2\x80\xA6",
             "day|daytype=-|Day.Date=01. 3-5-2006|Temp\xC3\xA9rature=36.6\xC2\xB0"
             "C|Ovulation-LHtest=Positive|Note_Day=felt \xE2\x80\x9C"
             "fine\xE2\x80\x9D \xE2\x80\x94 ok \xE2\x82\xAC|Note_Day5=x"},
            {"charset=windows-1252", "title=Lunavell - Zo\xC3\xAB\xE2\x80\x99s",
             "h1=Lunavell - Zo\xC3\xAB\xE2\x80\x99s",
             "h2=\xE2\x80\x9C"
             "Ana\xE2\x80\x9D Lind \xE2\x80\x94 Jr.",
             "text=31 Years",
             "text=cost \xE2\x82\xAC"
             "5 & rising\xE2\x80\xA6",
             "tr|___|Day #, Date|Temp\xC3\xA9rature|Ovulation / LH test|Note\xE2\x80\x94"
             "Day|Note\xE2\x80\x93"
             "Day",
             "tr||01, 3/5/2006|36.6\xC2\xB0"
             "C|Positive|felt \xE2\x80\x9C"
             "fine\xE2\x80\x9D \xE2\x80\x94 ok \xE2\x82\xAC|x"}};
}

// Japanese texts; three headings of two characters each, which no element name can hold.
ReadBackCase Japanese()
{
    // Characters outside ISO8859-1 cannot be written as references within a name, so each becomes
    // one _. The second, third and fourth headings all come to __, and the later two are told
    // apart by their place: __3 and __4. Some characters here have an ASCII letter as their second
    // byte, such as \x81 with A, so the export must step by characters and not by bytes.
    return {
        932,
        OneDay("\x82\xB3\x82\xAD\x82\xE7",
               "\x8ER\x93"
               "c \x89\xD4\x8Eq",
               "\x91\xCC\x92\xB2\x81"
               "A\x97\xC7\x8D"
               "D",
               {"\x93\xFA #, \x93\xFA\x95t", "\x91\xCC\x89\xB7", "\x93\xAA\x92\xC9", "\x83\x81\x83\x82"},
               {"01, 3/5/2006",
                "36.6\x81\x8B"
                "C",
                "\x82\xCD\x82\xA2", "\x8F\xAD\x82\xB5\x93\xAA\x92\xC9"}),
        {"title=Lunavell - \xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",
         "name=\xE5\xB1\xB1\xE7\x94\xB0 \xE8\x8A\xB1\xE5\xAD\x90", "age=31",
         "data=\xE4\xBD\x93\xE8\xAA\xBF\xE3\x80\x81\xE8\x89\xAF\xE5\xA5\xBD",
         "day|daytype=-|_.__=01. 3-5-2006|__=36.6\xC2\xB0"
         "C|__3=\xE3\x81\xAF\xE3\x81\x84|__4=\xE5\xB0\x91\xE3\x81\x97\xE9\xA0\xAD\xE7\x97\x9B"},
        {"charset=shift_jis", "title=Lunavell - \xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",
         "h1=Lunavell - \xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",
         "h2=\xE5\xB1\xB1\xE7\x94\xB0 \xE8\x8A\xB1\xE5\xAD\x90", "text=31 Years",
         "text=\xE4\xBD\x93\xE8\xAA\xBF\xE3\x80\x81\xE8\x89\xAF\xE5\xA5\xBD",
         "tr|___|\xE6\x97\xA5 #, \xE6\x97\xA5\xE4\xBB\x98|\xE4\xBD\x93\xE6\xB8\xA9|\xE9\xA0\xAD\xE7\x97\x9B|"
         "\xE3\x83\xA1\xE3\x83\xA2",
         "tr||01, 3/5/2006|36.6\xC2\xB0"
         "C|\xE3\x81\xAF\xE3\x81\x84|\xE5\xB0\x91\xE3\x81\x97\xE9\xA0\xAD\xE7\x97\x9B"}};
}

// Every line, the last included, ends in a line feed, because the text is compared whole with what
// the reader returns.
CString Lines(const std::vector<LPCSTR>& lines)
{
    CString text;
    for (LPCSTR line : lines)
        text += CString(line) + "\n";
    return text;
}
} // namespace

// The saved XML and HTML read back by python's own parsers give the texts that the list shows, with
// only the XML's replacements, under a western and a Japanese code page.
TEST_F(TableSave, PythonsParsersReadBackTheTextsOfTheListInEveryCodePage)
{
    for (const ReadBackCase& c : {Western(), Japanese()})
    {
        SCOPED_TRACE(c.codePage);
        // Must stand before the save: the bytes in the table have their meaning only under this
        // code page, and the charset is chosen by it.
        const ScopedCodePage codePage(c.codePage);
        for (LPCSTR kind : {"xml", "htm"})
        {
            SCOPED_TRACE(kind);
            // The kind doubles as the extension, which makes WriteTableDocument choose the
            // matching format.
            const CString path = testenv::ProgramFolder() + "read-back." + kind;
            ASSERT_TRUE(WriteTableDocument(c.table, path));
            const CString read = ReadTableDocument(kind, path);
            // An empty result means that the parser failed; stopping here gives that reason
            // instead of a long text difference.
            ASSERT_FALSE(read.IsEmpty()) << "the parser refused the document";
            EXPECT_STREQ(Lines(CString(kind) == "xml" ? c.xml : c.html), read);
        }
    }
    // None of the four saves may have shown a message.
    EXPECT_TRUE(boxes.Texts().empty());
}
