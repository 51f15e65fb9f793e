// The real Lunavell.exe makes its sample calendar on a first start, saves the Day by Day table through
// the save dialog as HTML, XML and text that standard parsers read, and prints it through the print
// options on the PDF printer.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPdf.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char kCalendar[] = "Table Output";

// The folder of the test program (the build tree), which Wine shows as a path of drive Z.
CString BuildFolder()
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString folder = exe;
    return folder.Left(folder.ReverseFind('\\') + 1);
}

CString UnixPath(const CString& path)
{
    CString unixPath = path.Mid(2);
    unixPath.Replace('\\', '/');
    return unixPath;
}

CString ReadFile(const CString& path)
{
    CString text;
    if (FILE* file = fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            text += CString(buffer, static_cast<int>(n));
        fclose(file);
    }
    return text;
}

// Reads the documents with python3's own XML and HTML parsers and writes one line per element or row.
const char kReaderScript[] = R"(import sys, xml.etree.ElementTree as ET
from html.parser import HTMLParser
kind, path = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
if kind == 'xml':
    root = ET.fromstring(data)
    for child in root:
        if child.tag == 'day':
            print('day|' + '|'.join('%s=%s' % (c.tag, c.text or '') for c in child))
        else:
            print('%s=%s' % (child.tag, child.text or ''))
else:
    class Rows(HTMLParser):
        def __init__(self):
            super().__init__()
            self.rows, self.cell, self.tag = [], None, None
        def handle_starttag(self, tag, attrs):
            self.tag = tag
            if tag == 'tr': self.rows.append([])
            if tag == 'td': self.cell = ''
        def handle_endtag(self, tag):
            if tag == 'td':
                self.rows[-1].append(self.cell); self.cell = None
        def handle_data(self, text):
            if self.cell is not None: self.cell += text
            elif self.tag in ('h1', 'h2') and text.strip(): print('%s=%s' % (self.tag, text))
    parser = Rows()
    parser.feed(data.decode('latin-1'))
    parser.close()
    for row in parser.rows: print('tr|' + '|'.join(row))
)";

// What the script prints for the document; empty when the parser refused it.
CString ParseWithPython(LPCSTR kind, const CString& document)
{
    const CString script = BuildFolder() + "table-reader.py";
    if (!UtilWriteTextFile(script, kReaderScript))
        return "";
    const CString part = document + ".part";
    const CString out = document + ".parsed";
    ::DeleteFileA(out);
    // Wine cannot wait for a Linux process: the output is renamed once complete.
    CString command;
    command.Format("sh -c \"PYTHONIOENCODING=latin-1 python3 '%s' %s '%s' > '%s' && mv '%s' '%s'\"",
                   static_cast<LPCSTR>(UnixPath(script)), kind, static_cast<LPCSTR>(UnixPath(document)),
                   static_cast<LPCSTR>(UnixPath(part)), static_cast<LPCSTR>(UnixPath(part)),
                   static_cast<LPCSTR>(UnixPath(out)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("/bin/sh", command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return "";
    command.ReleaseBuffer();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    WaitFor([&] { return ::GetFileAttributesA(out) != INVALID_FILE_ATTRIBUTES; }, 30000);
    const CString text = ReadFile(out);
    ::DeleteFileA(out);
    ::DeleteFileA(part);
    return text;
}

std::vector<CString> Split(const CString& text, char separator)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1)
        parts.push_back(text.Mid(start, at - start));
    parts.push_back(text.Mid(start));
    return parts;
}

bool HasLine(const CString& lines, LPCSTR line)
{
    for (CString each : Split(lines, '\n'))
    {
        each.TrimRight("\r");
        if (each == line)
            return true;
    }
    return false;
}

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

class TableOutputTest : public LunavellRunTest
{
  protected:
    HWND WaitForDialog(LPCSTR caption)
    {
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
        HWND dialog = WaitForDialog("Save As");
        ASSERT_NE(nullptr, dialog);
        HWND edit = EditOf(dialog);
        ASSERT_NE(nullptr, edit);
        ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        ASSERT_TRUE(WaitFor([&] { return ReadFile(path).Find("\r\n") >= 0 && !::IsWindow(dialog); }, 10000))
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
    EXPECT_TRUE(UtilFileExists(folder + "calendar.dat"));
    char name[64] = "";
    ::GetPrivateProfileStringA("data", "sOptName", "", name, sizeof name, folder + "remind.dat");
    EXPECT_STREQ("Ilsane Varrow", name);
    const COleDateTime today = UtilGetToday();
    const COleDateTime tomorrow = AddDays(today, 1);
    CString day;
    day.Format("%sday%04d%02d%02d.dat", static_cast<LPCSTR>(folder), today.GetYear(), today.GetMonth(),
               today.GetDay());
    EXPECT_EQ(1, static_cast<int>(::GetPrivateProfileIntA("data", "bEdited", 0, day)));
    day.Format("%sday%04d%02d%02d.dat", static_cast<LPCSTR>(folder), tomorrow.GetYear(), tomorrow.GetMonth(),
               tomorrow.GetDay());
    EXPECT_FALSE(UtilFileExists(day));
}

TEST_F(TableOutputTest, TheDayTableSavedAsHtmlXmlAndTextAndPrintedInTwoCopies)
{
    CString pdfFolder;
    const CString why = WhyNoPdfPrinter(pdfFolder);
    if (!why.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(why);
    // Three cycles of 28 days up to today: some sixty rows, more than one printed page.
    const COleDateTime start = AddDays(UtilGetToday(), -2);
    CString cycles;
    for (int back = 2; back >= 0; --back)
    {
        const COleDateTime first = AddDays(start, -28 * back);
        CString line;
        line.Format("%04d/%02d/%02d,04,14,28\r\n", first.GetYear(), first.GetMonth(), first.GetDay());
        cycles += line;
    }
    const CString folder = UseCalendar(kCalendar, cycles);
    SetAppDword("TemperCel", 1);
    SetAppDword("CritTablePeriodType", 1);
    ASSERT_TRUE(UtilWriteTextFile(folder + "\\remind.dat",
                                  "[data]\r\nsOptName=Ana Lind, Jr.\r\nnOptAge=31\r\n"
                                  "sOptData=temp <37 & rising{{r}}{{n}}noted\r\n"));
    const COleDateTime yesterday = AddDays(UtilGetToday(), -1);
    CString dayFile;
    dayFile.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), yesterday.GetYear(),
                   yesterday.GetMonth(), yesterday.GetDay());
    ASSERT_TRUE(
        UtilWriteTextFile(dayFile, "[data]\r\nnTemper0=36\r\nnTemper1=6\r\nsComment=temp <37 & rising\r\n"));

    m_process = Start();
    m_main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, m_main);
    ShowDayByDayPage(m_main);
    HWND list = nullptr;
    WaitFor(
        [&]
        {
            HWND table = FindChild(m_main, IDC_TABLE_COUNT, nullptr);
            list = table != nullptr ? ::GetDlgItem(table, IDC_TABLE_LIST) : nullptr;
            return list != nullptr && ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 58;
        },
        10000);
    ASSERT_NE(nullptr, list);
    ASSERT_GT(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 58);
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const CString yesterdayCell = yesterday.Format(VAR_DATEVALUEONLY);

    // HTML: the parser finds the title, the name, the heading row and every day row with its marker cell.
    const CString base = BuildFolder() + "table-output";
    SaveAs(base + ".htm");
    const CString html = ParseWithPython("html", base + ".htm");
    ASSERT_FALSE(html.IsEmpty()) << "the HTML parser refused the page";
    EXPECT_TRUE(HasLine(html, "h1=Lunavell - Table Output"));
    EXPECT_TRUE(HasLine(html, "h2=Ana Lind, Jr.")) << static_cast<LPCSTR>(html);
    EXPECT_GE(html.Find("tr|___|Day #, Date|Temperature|"), 0);
    EXPECT_GE(html.Find("|36.6\xB0"
                        "C|"),
              0);
    EXPECT_GE(html.Find("|temp <37 & rising\n"), 0) << "the note shows as written";
    int tableRows = 0;
    for (const CString& line : Split(html, '\n'))
        tableRows += line.Left(3) == "tr|" ? 1 : 0;
    EXPECT_EQ(rows + 1, tableRows) << "the heading and every row";

    // XML: well-formed; the elements are the cells with their replacements.
    SaveAs(base + ".xml");
    const CString xml = ParseWithPython("xml", base + ".xml");
    ASSERT_FALSE(xml.IsEmpty()) << "the XML parser refused the document:\n"
                                << static_cast<LPCSTR>(ReadFile(base + ".xml").Left(600));
    EXPECT_TRUE(HasLine(xml, "title=Lunavell - Table Output"));
    EXPECT_TRUE(HasLine(xml, "name=Ana Lind. Jr."));
    EXPECT_TRUE(HasLine(xml, "age=31"));
    EXPECT_TRUE(HasLine(xml, "data=temp (37 & rising  noted"));
    CString day1 = AddDays(start, -56).Format(VAR_DATEVALUEONLY);
    day1.Replace("/", "-");
    EXPECT_GE(xml.Find("day|daytype=-|Day.Date=01. " + day1 + "|Temperature="), 0)
        << static_cast<LPCSTR>(xml);
    EXPECT_GE(xml.Find("|Ovulation-LHtest="), 0);
    EXPECT_GE(xml.Find("|NoteoftheDay=temp (37 & rising\n"), 0);

    // Text: split at tabs.
    SaveAs(base + ".txt");
    const std::vector<CString> lines = Split(ReadFile(base + ".txt"), '\n');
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
    bool found = false;
    for (size_t i = 7; i < lines.size(); ++i)
        if (lines[i].Find(yesterdayCell) >= 0)
        {
            found = true;
            EXPECT_STREQ("36.6oC", Split(lines[i], '\t')[2]);
        }
    EXPECT_TRUE(found);

    // Print: title, private data and page numbers, two copies.
    FILETIME since;
    ::GetSystemTimeAsFileTime(&since);
    ::PostMessageA(m_main, WM_COMMAND, ID_PRINT_ALLDAYS, 0);
    HWND options = WaitForDialog("Print Options");
    ASSERT_NE(nullptr, options);
    for (int id : {IDC_PRINTTAB_TITLE, IDC_PRINTTAB_PRIVATE, IDC_PRINTTAB_PAGENUM})
    {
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
    const CString text = WaitForPrintedText(pdfFolder, since, "Lunavell (Table Output)");
    ASSERT_FALSE(text.IsEmpty()) << "no printed file of the table in " << static_cast<LPCSTR>(pdfFolder);
    std::vector<CString> pages = Split(text, '\f');
    if (!pages.empty() && pages.back().Trim().IsEmpty())
        pages.pop_back();
    ASSERT_EQ(0u, pages.size() % 2) << static_cast<LPCSTR>(text);
    const size_t perCopy = pages.size() / 2;
    ASSERT_GE(perCopy, 2u) << static_cast<LPCSTR>(text);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CString& page = pages[i];
        const bool firstOfCopy = i % perCopy == 0;
        EXPECT_EQ(firstOfCopy, page.Find("Lunavell (Table Output)") >= 0);
        EXPECT_EQ(firstOfCopy, page.Find("Ana Lind, Jr.") >= 0);
        EXPECT_EQ(firstOfCopy, page.Find("31 Years") >= 0);
        EXPECT_GE(page.Find("Day #, Date"), 0);
        CString number;
        number.Format("%d", static_cast<int>(i % perCopy) + 1);
        std::vector<CString> pageLines = Split(page, '\n');
        while (!pageLines.empty() && CString(pageLines.back()).Trim().IsEmpty())
            pageLines.pop_back();
        ASSERT_FALSE(pageLines.empty());
        EXPECT_STREQ(number, CString(pageLines.back()).Trim()) << static_cast<LPCSTR>(page);
    }
}
