// The real Lunavell.exe makes its sample calendar on a first start, saves the Day by Day table through
// the save dialog as HTML, XML and text that standard parsers read, and prints it through the print
// options on the PDF printer.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/LinuxSide.h"
#include "tests/support/TableDocumentReader.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Runs the real program on a fresh sample calendar and on a prepared one, and checks the files,
// dialogs and printed pages that come out. For the prepared calendar, the data files are written
// before the start, then the day table is saved in three formats and printed. The expected texts
// follow from that data, each format replacing special characters in its own way. SaveAs and
// WaitForDialog work on m_process and m_main, so a test sets both before it calls them. Parsers
// outside the program read the HTML and XML, while the text file is split here.
const char kCalendar[] = "Table Output";

// The folder of the test program (the build tree), which Wine shows as a path of drive Z.
CString BuildFolder()
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString folder = exe;
    return folder.Left(folder.ReverseFind('\\') + 1);
}

// A text of the program's code page as the parsers give it, in UTF-8.
CString Utf8(LPCSTR text)
{
    wchar_t wide[512] = L"";
    char utf8[1024] = "";
    // The length of -1 makes the count include the closing zero, so the UTF-8 result is ended
    // properly too. A text too long for the 512 wide characters gives an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// Keeps empty parts, so that column numbers stay right: "a||b" split at the bar gives "a", "" and
// "b". A text without the separator comes back as one part, even when it is empty.
std::vector<CString> Split(const CString& text, char separator)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1)
        parts.push_back(text.Mid(start, at - start));
    // The rest after the last separator; a text that ends with one therefore gets an empty last
    // part.
    parts.push_back(text.Mid(start));
    return parts;
}

// Compares whole lines, so extra characters before or after the expected text make it fail.
bool HasLine(const CString& lines, LPCSTR line)
{
    // A copy of each line, because trimming changes it.
    for (CString each : Split(lines, '\n'))
    {
        each.TrimRight("\r");
        if (each == line)
            return true;
    }
    return false;
}

// Finds the window that takes the file name: for each id in turn, the found window itself if its
// class is Edit, otherwise its first direct Edit child, and failing that the found window as it
// is. Null when neither id is found.
HWND EditOf(HWND dialog)
{
    for (int id : {1148, 1152})
        if (HWND control = FindChild(dialog, id, nullptr))
        {
            char className[32] = "";
            ::GetClassNameA(control, className, sizeof className);
            if (lstrcmpiA(className, "Edit") == 0)
                return control;
            if (HWND inner = ::FindWindowExA(control, nullptr, "Edit", nullptr))
                return inner;
            return control;
        }
    return nullptr;
}

// Holds the running process and its main window for the helpers; each test fills both in after
// Start().
class TableOutputTest : public LunavellRunTest
{
  protected:
    HWND WaitForDialog(LPCSTR caption)
    {
        // Stays null if no visible dialog of the process has this caption within 10 seconds.
        HWND found = nullptr;
        WaitFor(
            [&]
            {
                for (HWND dialog : DialogsOf(m_process))
                    if (::IsWindowVisible(dialog) && WindowText(dialog) == caption)
                        found = dialog;
                return found != nullptr;
            },
            10000);
        return found;
    }

    // Save As of the All Days table through the save dialog, as the user types the name.
    void SaveAs(const CString& path)
    {
        ::DeleteFileA(path);
        ::PostMessageA(m_main, WM_COMMAND, ID_SAVE_ALLDAYS, 0);
        // Any file of that name was deleted before the command, so the wait below cannot be
        // satisfied by the output of an earlier run.
        HWND dialog = WaitForDialog("Save As");
        ASSERT_NE(nullptr, dialog);
        HWND edit = EditOf(dialog);
        ASSERT_NE(nullptr, edit);
        ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        // Waits for a line end in the file and not just for the file, which can exist before
        // anything is written to it. The dialog must be gone too, so that the next save does not
        // find the old one.
        ASSERT_TRUE(
            WaitFor([&] { return ReadFileBytes(path).Find("\r\n") >= 0 && !::IsWindow(dialog); }, 10000))
            << static_cast<LPCSTR>(path);
    }

    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
};
} // namespace

TEST_F(TableOutputTest, AFirstStartInAnEmptyFolderMakesTheSampleCalendar)
{
    m_process = Start();
    m_main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, m_main);
    const CString folder = m_folder + "Calendars\\Ilsane\\";
    const COleDateTime today = UtilGetToday();
    const COleDateTime tomorrow = AddDays(today, 1);
    CString day;
    // Month and day are padded to two digits: 5 March 2024 gives day20240305.dat.
    day.Format("%sday%04d%02d%02d.dat", static_cast<LPCSTR>(folder), today.GetYear(), today.GetMonth(),
               today.GetDay());
    // The sample calendar is made once the window has its first picture; today's day file comes last.
    ASSERT_TRUE(WaitFor([&] { return UtilFileExists(day) != FALSE; }, 30000));
    // Needs no wait of its own, because today's day file, already seen, is the last one written.
    EXPECT_TRUE(UtilFileExists(folder + "calendar.dat"));
    char name[64] = "";
    ::GetPrivateProfileStringA("data", "sOptName", "", name, sizeof name, folder + "remind.dat");
    EXPECT_STREQ("Ilsane Varrow", name);
    // The default of 0 makes a missing entry fail as well.
    EXPECT_EQ(1, static_cast<int>(::GetPrivateProfileIntA("data", "bEdited", 0, day)));
    day.Format("%sday%04d%02d%02d.dat", static_cast<LPCSTR>(folder), tomorrow.GetYear(), tomorrow.GetMonth(),
               tomorrow.GetDay());
    // The sample has no day file for the future: the days end with today.
    EXPECT_FALSE(UtilFileExists(day));
}

// The sample calendar is written after the window's first picture: the Select Calendar command, given as
// soon as the window shows, waits for it, so that the list offers it whole.
TEST_F(TableOutputTest, TheSelectCalendarCommandAtOnceAfterAFirstStartFindsTheSampleCalendarWhole)
{
    m_process = Start();
    m_main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, m_main);
    ::PostMessageA(m_main, WM_COMMAND, ID_CALENDAR_SELECT, 0);
    HWND dialog = WaitForDialogOf(m_process, "Select Calendar");
    ASSERT_NE(nullptr, dialog);
    const COleDateTime today = UtilGetToday();
    CString day;
    day.Format("%sCalendars\\Ilsane\\day%04d%02d%02d.dat", static_cast<LPCSTR>(m_folder), today.GetYear(),
               today.GetMonth(), today.GetDay());
    // Checked once, without waiting: the file must already be there when the dialog shows.
    EXPECT_TRUE(UtilFileExists(day)) << "today's day file, the last one written";
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture shot;
    ASSERT_TRUE(shot.CaptureWholeWindow(dialog));
    EXPECT_TRUE(shot.SaveBesideTheTests("first-start-select-calendar.bmp"));
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
}

TEST_F(TableOutputTest, TheDayTableSavedAsHtmlXmlAndTextAndPrintedInTwoCopies)
{
    CString pdfFolder;
    // An empty reason means that the PDF printer can be used; pdfFolder is then where the printed
    // file is looked for.
    const CString why = WhyNoPdfPrinter(pdfFolder);
    if (!why.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(why);
    // Three cycles of 28 days up to today: some sixty rows, more than one printed page.
    const COleDateTime start = AddDays(UtilGetToday(), -2);
    CString cycles;
    // Oldest cycle first: with start two days before today, the first days are start - 56, start -
    // 28 and start.
    for (int back = 2; back >= 0; --back)
    {
        const COleDateTime first = AddDays(start, -28 * back);
        CString line;
        // The date is padded with zeros, as in 2024/03/05, and each cycle is a line of its own.
        line.Format("%04d/%02d/%02d,04,14,28\r\n", first.GetYear(), first.GetMonth(), first.GetDay());
        cycles += line;
    }
    const CString folder = UseCalendar(kCalendar, cycles);
    SetAppDword("TemperCel", 1);
    SetAppDword("CritTablePeriodType", 1);
    // The text holds a comma, a less-than sign, an ampersand, a line break written as {{r}}{{n}},
    // a dash and a euro sign, which the formats below must each carry or replace. The literal is
    // broken before the 5 because the compiler would otherwise read that digit as part of the
    // hexadecimal escape.
    ASSERT_TRUE(UtilWriteTextFile(folder + "\\remind.dat",
                                  "[data]\r\nsOptName=Ana Lind, Jr.\r\nnOptAge=31\r\n"
                                  "sOptData=temp <37 & rising{{r}}{{n}}noted \x97 \x80"
                                  "5\r\n"));
    const COleDateTime yesterday = AddDays(UtilGetToday(), -1);
    CString dayFile;
    dayFile.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), yesterday.GetYear(),
                   yesterday.GetMonth(), yesterday.GetDay());
    // The two numbers are the whole degrees and the tenths: 36 and 6 appear in the table as 36.6.
    ASSERT_TRUE(
        UtilWriteTextFile(dayFile, "[data]\r\nnTemper0=36\r\nnTemper1=6\r\nsComment=temp <37 & rising\r\n"));

    m_process = Start();
    m_main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, m_main);
    ShowDayByDayPage(m_main);
    HWND list = nullptr;
    // The list is looked up again on each try, since the page that holds it may not exist yet.
    WaitFor(
        [&]
        {
            HWND table = FindChild(m_main, IDC_TABLE_COUNT, nullptr);
            list = table != nullptr ? ::GetDlgItem(table, IDC_TABLE_LIST) : nullptr;
            // From the first day of the oldest cycle, 58 days before today, up to today makes 59
            // rows, so more than 58 means that the table is full.
            return list != nullptr && ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 58;
        },
        10000);
    ASSERT_NE(nullptr, list);
    ASSERT_GT(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 58);
    // Kept to be compared with the number of rows in the saved HTML.
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const CString yesterdayCell = yesterday.Format(VAR_DATEVALUEONLY);

    // HTML: the parser finds the title, the name, the heading row and every day row with its marker cell.
    const CString base = BuildFolder() + "table-output";
    SaveAs(base + ".htm");
    // Empty when the parser could not read the file; otherwise one line for each element, with the
    // cells of a row set apart by bars.
    const CString html = ReadTableDocument("htm", base + ".htm");
    ASSERT_FALSE(html.IsEmpty()) << "the HTML parser refused the page";
    EXPECT_TRUE(HasLine(html, "h1=Lunavell - Table Output"));
    EXPECT_TRUE(HasLine(html, "h2=Ana Lind, Jr.")) << static_cast<LPCSTR>(html);
    EXPECT_GE(html.Find("tr|___|Day #, Date|Temperature|"), 0);
    // The literal is split before the C, which is a hexadecimal digit and would be drawn into the
    // escape of the degree sign.
    EXPECT_GE(html.Find(Utf8("|36.6\xB0"
                             "C|")),
              0);
    // The line break of the notes shows up as two spaces.
    EXPECT_TRUE(HasLine(html, Utf8("text=temp <37 & rising  noted \x97 \x80"
                                   "5")))
        << "the notes with their dash and euro sign as the page names its characters";
    EXPECT_GE(html.Find("|temp <37 & rising\n"), 0) << "the note shows as written";
    int tableRows = 0;
    for (const CString& line : Split(html, '\n'))
        tableRows += line.Left(3) == "tr|" ? 1 : 0;
    // Each table row gives one line starting with "tr|", and one of them is the heading.
    EXPECT_EQ(rows + 1, tableRows) << "the heading and every row";

    // XML: well-formed; the elements are the cells with their replacements.
    SaveAs(base + ".xml");
    const CString xml = ReadTableDocument("xml", base + ".xml");
    ASSERT_FALSE(xml.IsEmpty()) << "the XML parser refused the document:\n"
                                << static_cast<LPCSTR>(ReadFileBytes(base + ".xml").Left(600));
    EXPECT_TRUE(HasLine(xml, "title=Lunavell - Table Output"));
    // In the XML the comma of the name has become a full stop.
    EXPECT_TRUE(HasLine(xml, "name=Ana Lind. Jr."));
    EXPECT_TRUE(HasLine(xml, "age=31"));
    // The less-than sign has become an opening bracket, while the ampersand comes back from the
    // parser unchanged.
    EXPECT_TRUE(HasLine(xml, Utf8("data=temp (37 & rising  noted \x97 \x80"
                                  "5")));
    // The first day of the oldest cycle, 56 days before the start of the newest, is the first day
    // element.
    CString day1 = AddDays(start, -56).Format(VAR_DATEVALUEONLY);
    // The document writes hyphens where the date has slashes, so the expected date is changed in
    // the same way.
    day1.Replace("/", "-");
    EXPECT_GE(xml.Find("day|daytype=-|Day.Date=01. " + day1 + "|Temperature="), 0)
        << static_cast<LPCSTR>(xml);
    EXPECT_GE(xml.Find("|Ovulation-LHtest="), 0);
    EXPECT_GE(xml.Find("|NoteoftheDay=temp (37 & rising\n"), 0);

    // Text: split at tabs.
    SaveAs(base + ".txt");
    // Split at the line feed alone, so each line keeps its carriage return and the expected texts
    // below end with one.
    const std::vector<CString> lines = Split(ReadFileBytes(base + ".txt"), '\n');
    // Guards the fixed line numbers below, which go up to 7.
    ASSERT_GT(lines.size(), 8u);
    EXPECT_STREQ("Lunavell - Table Output\r", lines[0]);
    EXPECT_STREQ("Ana Lind, Jr.\r", lines[2]);
    EXPECT_STREQ("31 Years\r", lines[3]);
    const std::vector<CString> heading = Split(lines[6], '\t');
    ASSERT_EQ(28u, heading.size());
    EXPECT_STREQ("", heading[0]);
    EXPECT_STREQ("Day #, Date", heading[1]);
    const std::vector<CString> first = Split(lines[7], '\t');
    EXPECT_STREQ("-", first[0]);
    // Without this flag the loop would pass silently if yesterday's row were missing.
    bool found = false;
    for (size_t i = 7; i < lines.size(); ++i)
        if (lines[i].Find(yesterdayCell) >= 0)
        {
            found = true;
            // The third column is the temperature; in the text file a plain letter o stands for
            // the degree sign.
            EXPECT_STREQ("36.6oC", Split(lines[i], '\t')[2]);
        }
    EXPECT_TRUE(found);

    // Print: title, private data and page numbers, two copies.
    const PrinterTurn turn;
    ::PostMessageA(m_main, WM_COMMAND, ID_PRINT_ALLDAYS, 0);
    HWND options = WaitForDialog("Print Options");
    ASSERT_NE(nullptr, options);
    for (int id : {IDC_PRINTTAB_TITLE, IDC_PRINTTAB_PRIVATE, IDC_PRINTTAB_PAGENUM})
    {
        // The box is set by message, which would work on a disabled control too, so it is first
        // checked that the user could reach it.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(options, id)));
        ::SendMessageA(::GetDlgItem(options, id), BM_SETCHECK, BST_CHECKED, 0);
    }
    ::SendMessageA(::GetDlgItem(options, IDC_PRINTTAB_COPIES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
    ::RedrawWindow(options, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWholeWindow(options));
    EXPECT_TRUE(picture.SaveBesideTheTests("table-print-options.bmp"));
    ::PostMessageA(::GetDlgItem(options, IDOK), BM_CLICK, 0, 0);
    // Other test programs print into the same folder: the job is the one that shows this calendar.
    const CString text = WaitForPrintedText(pdfFolder, turn.since, "Lunavell (Table Output)");
    ASSERT_FALSE(text.IsEmpty()) << "no printed file of the table in " << static_cast<LPCSTR>(pdfFolder);
    // A form feed stands between the pages. One after the last page leaves a blank part at the
    // end, which is dropped so that it does not count as a page.
    std::vector<CString> pages = Split(text, '\f');
    if (!pages.empty() && pages.back().Trim().IsEmpty())
        pages.pop_back();
    // Two equal copies must give an even number of pages.
    ASSERT_EQ(0u, pages.size() % 2) << static_cast<LPCSTR>(text);
    const size_t perCopy = pages.size() / 2;
    // The table has to run over at least two pages, or the checks on later pages would test
    // nothing.
    ASSERT_GE(perCopy, 2u) << static_cast<LPCSTR>(text);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CString& page = pages[i];
        // The copies follow each other whole: with four pages, perCopy is 2 and pages 0 and 2 open
        // a copy.
        const bool firstOfCopy = i % perCopy == 0;
        // Compared as equal truth values, so the title must be on the first page of each copy and
        // must be absent from the others.
        EXPECT_EQ(firstOfCopy, page.Find("Lunavell (Table Output)") >= 0);
        EXPECT_EQ(firstOfCopy, page.Find("Ana Lind, Jr.") >= 0);
        EXPECT_EQ(firstOfCopy, page.Find("31 Years") >= 0);
        // The heading row is repeated on every page.
        EXPECT_GE(page.Find("Day #, Date"), 0);
        CString number;
        // Numbering starts again with each copy: at two pages a copy, index 2 is page 1 and index
        // 3 is page 2.
        number.Format("%d", static_cast<int>(i % perCopy) + 1);
        std::vector<CString> pageLines = Split(page, '\n');
        // Blank lines at the foot are removed, so that the last line left is the one with the page
        // number.
        while (!pageLines.empty() && CString(pageLines.back()).Trim().IsEmpty())
            pageLines.pop_back();
        ASSERT_FALSE(pageLines.empty());
        EXPECT_STREQ(number, CString(pageLines.back()).Trim()) << static_cast<LPCSTR>(page);
    }
}
