#include "views/TableExport.h"

#include <string>

#include "app/AppAccess.h"
#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "util/UtilDialogs.h"
#include "util/UtilFiles.h"
#include "views/DialogDayTable.h"

namespace
{
const StringId kCannotSave = 600;
const StringId kFileFilter = 400;
const int kMenstruationRow = 1;
const int kOvulationRow = 2;

TableSaveDialogFunction& SaveDialogOverride()
{
    static TableSaveDialogFunction function;
    return function;
}

// A browser would take these for markup.
CString HtmlText(const CString& text)
{
    CString escaped(text);
    escaped.Replace("&", "&amp;");
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    return escaped;
}

// Content of an element: never markup, never a character that XML 1.0 refuses.
CString XmlText(const CString& text, BOOL cell)
{
    CString content(text);
    content.Replace("&", "&amp;");
    content.Replace("<", "(");
    content.Replace(">", ")");
    if (cell)
        content.Replace("/", "-");
    std::string bytes(static_cast<LPCSTR>(content));
    bool changed = false;
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
        {
            c = ' ';
            changed = true;
        }
    return changed ? CString(bytes.c_str()) : content;
}

bool IsXmlNameStart(unsigned char c)
{
    // Read as ISO8859-1, as the declaration says: letters, and the accented letters above 0xBF.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsXmlNameChar(unsigned char c)
{
    return IsXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

CString Title(const DayTableDocument& table)
{
    return table.program + " - " + table.calendar;
}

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
    if (dot < 0 || dot < separator)
        return TableExportText;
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
    notes.Replace("{{r}}", " ");
    notes.Replace("{{n}}", " ");
    return notes;
}

CString TableXmlElementName(LPCSTR heading)
{
    CString name(heading);
    name.Remove(' ');
    name.Replace("/", "-");
    name.Remove('#');
    name.Replace(",", ".");
    std::string bytes(static_cast<LPCSTR>(name));
    for (char& c : bytes)
        if (!IsXmlNameChar(static_cast<unsigned char>(c)))
            c = '_';
    if (bytes.empty() || !IsXmlNameStart(static_cast<unsigned char>(bytes[0])))
        bytes.insert(bytes.begin(), '_');
    return bytes.c_str();
}

BOOL ExportTableHtml(const DayTableDocument& table, CString& text)
{
    const CString title = HtmlText(Title(table));
    std::string out;
    out.reserve(64 * (table.cells.size() + 1) * (table.headings.size() + 1));
    out += "<html><head><title>";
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
    std::vector<CString> names;
    names.reserve(table.headings.size());
    for (const CString& heading : table.headings)
        names.push_back(TableXmlElementName(heading));

    std::string out;
    out.reserve(48 * (table.cells.size() + 1) * (table.headings.size() + 1));
    out += "<?xml version=\"1.0\" encoding=\"ISO8859-1\"?>\r\n<file><title>";
    out += XmlText(Title(table), FALSE);
    out += "</title>\r\n<name>";
    out += XmlText(table.name, FALSE);
    out += "</name>";
    out += Age("<age>%d</age>", table.age);
    out += "<data>";
    out += XmlText(table.notes, FALSE);
    out += "</data>";
    for (size_t row = 0; row < table.cells.size(); ++row)
    {
        out += "<day>";
        if (table.HasMarker())
        {
            const int kind = row < table.kinds.size() ? table.kinds[row] : 0;
            out += kind == kMenstruationRow ? "<daytype>-</daytype>"
                   : kind == kOvulationRow  ? "<daytype>+</daytype>"
                                            : "<daytype> </daytype>";
        }
        const std::vector<CString>& cells = table.cells[row];
        for (size_t column = 0; column < cells.size() && column < names.size(); ++column)
        {
            out += "<";
            out += names[column];
            out += ">";
            out += XmlText(cells[column], TRUE);
            out += "</";
            out += names[column];
            out += ">";
        }
        out += "</day>\r\n";
    }
    out += "</file>";
    std::string cleaned;
    cleaned.reserve(out.size());
    for (char c : out)
        if (c != '#')
            cleaned += c == ',' ? '.' : c;
    text += cleaned.c_str();
    return !cleaned.empty();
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
        CString message = GetTranslator()->GetString(kCannotSave);
        message.Replace("%s", path);
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
    }
    return written;
}

void CDialogDayTable::GetDocument(DayTableDocument& document) const
{
    document = DayTableDocument();
    document.mode = m_mode;
    document.program = AfxGetApp()->m_pszAppName;
    const CCalendar* calendar = GetCurrentCalendar();
    document.calendar = calendar->GetName();
    document.name = calendar->GetString(CalendarItem::sOptName, 0, 0, 0);
    document.age = calendar->GetInt(CalendarItem::nOptAge, 0, 0, 0);
    document.notes = TableNotesText(calendar->GetString(CalendarItem::sOptData, 0, 0, 0));
    if (!m_list.IsWindow())
        return;
    const int columns =
        static_cast<int>(::SendMessageA(m_list.GetHeaderCtrl()->GetSafeHwnd(), HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column)
        document.headings.push_back(GetColumnTitle(column));
    if (m_mode != DayTableCycles)
        document.columnIds = m_columns;
    const int rows = m_list.GetItemCount();
    document.kinds.reserve(rows);
    document.cells.reserve(rows);
    for (int row = 0; row < rows; ++row)
    {
        document.kinds.push_back(m_mode != DayTableCycles ? GetRowDayType(row) : 0);
        std::vector<CString> cells;
        cells.reserve(columns);
        for (int column = 0; column < columns; ++column)
            cells.push_back(m_list.GetItemText(row, column));
        document.cells.push_back(std::move(cells));
    }
}

BOOL CDialogDayTable::Export(LPCSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    DayTableDocument document;
    {
        CWaitCursor wait;
        GetDocument(document);
    }
    return WriteTableDocument(document, path);
}

void OverrideTableSaveDialog(TableSaveDialogFunction function)
{
    SaveDialogOverride() = std::move(function);
}

BOOL CDialogDayTable::SaveAs()
{
    CString path;
    const BOOL chosen =
        SaveDialogOverride()
            ? SaveDialogOverride()(path)
            : UtilFileDialog(TRUE, path, GetTranslator()->GetString(kFileFilter), "htm", this);
    if (!chosen)
        return FALSE;
    return Export(path);
}
