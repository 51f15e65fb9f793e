/*
 * Turns a filled day table into one document and saves it. The path's extension picks one of three
 * builders, each of which collects its output in a local string and appends it to the caller's
 * text. The HTML and text builders keep the bytes of the current code page, while the XML builder
 * works in Unicode and converts to single bytes at the very end. Rows, their kinds and the
 * headings are matched by index, so the table's vectors must be in the same order.
 */
#include "views/TableExport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/DataContext.h"
#include "classlib/App.h"
#include "util/UtilFiles.h"

namespace
{
// Compared with the entries of the table's kinds; a row without an entry counts as 0, which is
// neither.
const int kMenstruationRow = 1;
const int kOvulationRow = 2;

// A browser would take these for markup.
CString HtmlText(const CString& text)
{
    CString escaped(text);
    // The ampersand goes first: done later, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    escaped.Replace("&", "&amp;");
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    return escaped;
}

// A text of the code page as Unicode, by the code page's own mapping.
std::wstring FromCodePage(const CString& text)
{
    const int length = text.GetLength();
    const UINT codePage = CStringCodePage();
    // The first call only measures. Since the length is given explicitly, no terminator is
    // counted, and an empty text skips the call because the function fails for length 0.
    const int size = length > 0 ? ::MultiByteToWideChar(codePage, 0, text, length, nullptr, 0) : 0;
    if (size <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, length, &wide[0], size);
    return wide;
}

// The two halves of a character beyond the first plane.
bool IsSurrogatePair(const std::wstring& text, size_t at)
{
    // The bound is tested before the second half is read, so a lone half at the end of the text
    // gives false.
    return at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
           text[at + 1] <= 0xDFFF;
}

// The bytes of ISO8859-1, which the XML declaration names: every character it lacks becomes a numeric
// character reference of its Unicode value.
std::string ToLatin1WithReferences(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned long code = text[i];
        if (IsSurrogatePair(text, i))
        {
            // For example 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written as
            // "&#128512;". The second half is then skipped, or it would get a reference of its
            // own.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        // ASCII passes through unchanged, so markup already in the text survives this conversion.
        if (code <= 0xFF)
        {
            bytes += static_cast<char>(code);
            continue;
        }
        // The longest possible reference, "&#1114111;", takes ten characters and the terminator.
        char reference[16];
        snprintf(reference, sizeof reference, "&#%lu;", code);
        bytes += reference;
    }
    return bytes;
}

// Content of an element: never markup, never a character that XML 1.0 refuses.
std::wstring XmlText(const CString& text, BOOL cell)
{
    std::wstring content;
    for (wchar_t c : FromCodePage(text))
    {
        // Only the ampersand becomes an entity; angle brackets turn into parentheses. The slash is
        // replaced in table cells but kept in titles, names and notes, so a cell "a/b<c" gives
        // "a-b(c". Tab and line ends stay because XML 1.0 permits them, unlike the other control
        // characters.
        if (c == L'&')
            content += L"&amp;";
        else if (c == L'<')
            content += L'(';
        else if (c == L'>')
            content += L')';
        else if (cell && c == L'/')
            content += L'-';
        else if (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n')
            content += L' ';
        else
            content += c;
    }
    return content;
}

// 0xD7 and 0xF7, the multiplication and division signs, lie among the accented letters and are
// left out.
bool IsXmlNameStart(wchar_t c)
{
    // Letters of ISO8859-1 only: a name cannot hold a character reference.
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' ||
           (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

bool IsXmlNameChar(wchar_t c)
{
    return IsXmlNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' || c == 0xB7;
}

// Maps the heading character by character: "LH/Test, 2" becomes "LH-Test.2". The result holds no
// "#" or comma, so the final replacement in the XML export cannot alter a tag.
std::wstring XmlElementName(const CString& heading)
{
    const std::wstring text = FromCodePage(heading);
    std::wstring name;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        // Dropped without a substitute, so headings that differ only in blanks give the same name
        // here and are told apart in XmlElementNames.
        if (c == L' ' || c == L'#')
            continue;
        if (c == L'/')
            name += L'-';
        else if (c == L',')
            name += L'.';
        else
            name += IsXmlNameChar(c) ? c : L'_';
        // A character beyond the first plane is mended once, not once per half.
        if (IsSurrogatePair(text, i))
            ++i;
    }
    // A name may contain a digit, a hyphen or a dot but not begin with one: "37°" becomes "_37_".
    // A heading of blanks alone becomes "_".
    if (name.empty() || !IsXmlNameStart(name[0]))
        name.insert(name.begin(), L'_');
    return name;
}

// The element names of the columns: a name that another column already has gets the column's number.
std::vector<std::wstring> XmlElementNames(const std::vector<CString>& headings)
{
    std::vector<std::wstring> names;
    names.reserve(headings.size());
    const auto used = [&names](const std::wstring& name)
    { return std::find(names.begin(), names.end(), name) != names.end(); };
    for (size_t column = 0; column < headings.size(); ++column)
    {
        std::wstring name = XmlElementName(headings[column]);
        if (used(name))
        {
            // A second "Note" in column 3 becomes "Note3". If an earlier column is already called
            // that, underscores are added until the name is free: "Note3_".
            name += std::to_wstring(column + 1);
            while (used(name))
                name += L'_';
        }
        names.push_back(name);
    }
    return names;
}

CString Title(const DayTableDocument& table)
{
    return table.program + " - " + table.calendar;
}

// The format must take exactly one int. The callers pass literals with markup in them, so the
// result goes into the documents unescaped.
CString Age(LPCSTR format, int age)
{
    CString text;
    text.Format(format, age);
    return text;
}

// The degree sign as the code page writes it; empty when it has none.
CString DegreeSign()
{
    const wchar_t degree[] = {0xB0, 0};
    char bytes[8] = "";
    BOOL defaulted = FALSE;
    const UINT codePage = CStringCodePage();
    // The flag forbids look-alike characters, and defaulted reports a replacement character;
    // either would make the text export replace an unrelated character. One byte of the buffer is
    // held back for the terminator, which is not written when the length is given.
    const int size = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, degree, 1, bytes, sizeof bytes - 1,
                                           nullptr, &defaulted);
    if (size <= 0 || defaulted)
        return CString();
    bytes[size] = '\0';
    return bytes;
}
} // namespace

int TableExportFormatOf(LPCSTR path)
{
    const CString text(path);
    const int dot = text.ReverseFind('.');
    const int separator =
        text.ReverseFind('\\') > text.ReverseFind('/') ? text.ReverseFind('\\') : text.ReverseFind('/');
    // A dot before the last separator belongs to a folder: "C:\a.xml\days" is saved as text.
    // Without any separator the position is -1 and every dot counts.
    if (dot < 0 || dot < separator)
        return TableExportText;
    // Only the part from the last dot counts, and it must match whole: "days.xml.txt" and
    // "days.html" both give text.
    const CString extension = text.Mid(dot);
    if (extension.CompareNoCase(".htm") == 0)
        return TableExportHtml;
    if (extension.CompareNoCase(".xml") == 0)
        return TableExportXml;
    return TableExportText;
}

CString TableNotesText(LPCSTR stored)
{
    CString notes(stored);
    // Each mark is replaced separately, so "a{{r}}{{n}}b" ends up with two blanks between the
    // letters.
    notes.Replace("{{r}}", " ");
    notes.Replace("{{n}}", " ");
    return notes;
}

CString TableXmlElementName(LPCSTR heading)
{
    // The name contains only characters up to 0xFF, so the conversion gives one byte for each and
    // never a reference.
    return ToLatin1WithReferences(XmlElementName(heading)).c_str();
}

LPCSTR TableHtmlCharset(UINT codePage)
{
    switch (codePage)
    {
    case 874:
        return "windows-874";
    case 932:
        return "shift_jis";
    case 936:
        return "gb2312";
    case 949:
        return "euc-kr";
    case 950:
        return "big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case CP_UTF8:
        return "utf-8";
    default:
        return nullptr;
    }
}

BOOL ExportTableHtml(const DayTableDocument& table, CString& text)
{
    const CString title = HtmlText(Title(table));
    std::string out;
    // A rough estimate that saves reallocations; longer texts still fit.
    out.reserve(64 * (table.cells.size() + 1) * (table.headings.size() + 1));
    out += "<html><head>";
    // A reader must not guess the code page in which the texts are written.
    if (LPCSTR charset = TableHtmlCharset(CStringCodePage()))
    {
        out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
        out += charset;
        out += "\">";
    }
    out += "<title>";
    out += title;
    out += "</title><body><table><h1>";
    out += title;
    out += "</h1><h2>";
    out += HtmlText(table.name);
    out += "</h2>";
    out += Age("%d Years<br>", table.age);
    out += "<br>";
    out += HtmlText(table.notes);
    out += "<p><table border=\"1\" style=\"font-family: tahoma; font-size: 8pt\">\r\n"
           "<tr style=\"font-weight: bold\">\r\n";
    // The marker column has no entry in headings, so it needs a heading cell of its own to keep
    // the columns above their data.
    if (table.HasMarker())
        out += "<td>___</td>";
    for (const CString& heading : table.headings)
    {
        out += "<td>";
        out += HtmlText(heading);
        out += "</td>";
    }
    out += "</tr>\r\n";
    for (size_t row = 0; row < table.cells.size(); ++row)
    {
        out += "<tr>";
        if (table.HasMarker())
        {
            const int kind = row < table.kinds.size() ? table.kinds[row] : 0;
            out += kind == kMenstruationRow ? "<td style=\"background-color: #FB91C9\"></td>"
                   : kind == kOvulationRow  ? "<td style=\"background-color: #58E058\"></td>"
                                            : "<td style=\"background-color: white\"></td>";
        }
        for (const CString& cell : table.cells[row])
        {
            out += "<td>";
            out += HtmlText(cell);
            out += "</td>";
        }
        out += "</tr>\r\n";
    }
    out += "</table></body></html>";
    text += out.c_str();
    return !out.empty();
}

BOOL ExportTableXml(const DayTableDocument& table, CString& text)
{
    // Fixed once before the rows, so that a column carries the same tag in every day.
    const std::vector<std::wstring> names = XmlElementNames(table.headings);
    std::wstring out;
    out.reserve(48 * (table.cells.size() + 1) * (table.headings.size() + 1));
    out += L"<?xml version=\"1.0\" encoding=\"ISO8859-1\"?>\r\n<file><title>";
    out += XmlText(Title(table), FALSE);
    out += L"</title>\r\n<name>";
    out += XmlText(table.name, FALSE);
    out += L"</name>";
    out += FromCodePage(Age("<age>%d</age>", table.age));
    out += L"<data>";
    out += XmlText(table.notes, FALSE);
    out += L"</data>";
    for (size_t row = 0; row < table.cells.size(); ++row)
    {
        out += L"<day>";
        if (table.HasMarker())
        {
            const int kind = row < table.kinds.size() ? table.kinds[row] : 0;
            out += kind == kMenstruationRow ? L"<daytype>-</daytype>"
                   : kind == kOvulationRow  ? L"<daytype>+</daytype>"
                                            : L"<daytype> </daytype>";
        }
        const std::vector<CString>& cells = table.cells[row];
        // A cell without a heading has no element name and is left out.
        for (size_t column = 0; column < cells.size() && column < names.size(); ++column)
        {
            out += L"<";
            out += names[column];
            out += L">";
            out += XmlText(cells[column], TRUE);
            out += L"</";
            out += names[column];
            out += L">";
        }
        out += L"</day>\r\n";
    }
    out += L"</file>";
    std::wstring cleaned;
    cleaned.reserve(out.size());
    // Runs over the whole document: "36,7" becomes "36.7" and "#1" becomes "1". The fixed markup
    // and the element names contain neither character, so only the contents change.
    for (wchar_t c : out)
        if (c != L'#')
            cleaned += c == L',' ? L'.' : c;
    // The references come last: they hold a "#" of their own.
    const std::string bytes = ToLatin1WithReferences(cleaned);
    text += bytes.c_str();
    return !bytes.empty();
}

BOOL ExportTableText(const DayTableDocument& table, CString& text)
{
    std::string out;
    out.reserve(16 * (table.cells.size() + 1) * (table.headings.size() + 1));
    out += Title(table);
    out += "\r\n\r\n";
    out += table.name;
    out += "\r\n";
    out += Age("%d Years\r\n", table.age);
    out += table.notes;
    out += "\r\n\r\n";
    // Each heading is preceded by a tab, which leaves the first field empty. In the rows that
    // field holds the marker "-", "+" or a blank, or stays empty in a table without markers.
    for (const CString& heading : table.headings)
    {
        out += "\t";
        out += heading;
    }
    out += "\r\n";
    for (size_t row = 0; row < table.cells.size(); ++row)
    {
        if (table.HasMarker())
        {
            const int kind = row < table.kinds.size() ? table.kinds[row] : 0;
            out += kind == kMenstruationRow ? "-" : kind == kOvulationRow ? "+" : " ";
        }
        for (const CString& cell : table.cells[row])
        {
            out += "\t";
            out += cell;
        }
        out += "\r\n";
    }
    // The degree sign is replaced in the finished document, so the title, name and notes are
    // affected as well as the cells.
    CString document(out.c_str());
    // Only the code page's own degree sign: in a multi-byte code page the byte 0xB0 may be the
    // second half of another character.
    const CString degree = DegreeSign();
    if (!degree.IsEmpty())
        document.Replace(degree, "o");
    text += document;
    return !document.IsEmpty();
}

BOOL WriteTableDocument(const DayTableDocument& table, LPCSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    BOOL written = FALSE;
    {
        // The enclosing block ends before the message box, so the wait cursor is gone by the time
        // the user has to answer.
        CWaitCursor wait;
        CString document;
        const int format = TableExportFormatOf(path);
        const BOOL built = format == TableExportHtml  ? ExportTableHtml(table, document)
                           : format == TableExportXml ? ExportTableXml(table, document)
                                                      : ExportTableText(table, document);
        if (built)
            written = UtilWriteTextFile(path, document);
    }
    if (!written)
    {
        CString message = GetTranslator()->GetString(TextId::CannotSaveFile);
        // Inserted by replacement and not as a format argument, so a percent sign in the path
        // stays plain text.
        message.Replace("%s", path);
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
    }
    return written;
}
