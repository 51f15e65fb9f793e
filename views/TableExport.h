// The day tables saved as a file: an HTML page, an XML document or tab-separated text, built from
// what the list shows and the calendar's private data.
#pragma once

#include <vector>

#include "classlib/String.h"
#include "data/Translator.h"

// What a day table shows, taken from the list, with the calendar's private data.
struct DayTableDocument
{
    int mode = 0;
    // The program's name and the calendar's name.
    CString program;
    CString calendar;
    CString name;
    int age = 0;
    // With every "{{r}}" and "{{n}}" already a blank.
    CString notes;
    std::vector<CString> headings;
    // The text id of each column after the first in the day modes.
    std::vector<StringId> columnIds;
    // Per row: its DayRowKind and its cells in display order.
    std::vector<int> kinds;
    std::vector<std::vector<CString>> cells;

    BOOL HasMarker() const { return mode != 2; }
};

enum TableExportFormat
{
    TableExportText = 0,
    TableExportHtml = 1,
    TableExportXml = 2,
};

// ".htm" gives HTML and ".xml" XML, in any letter case; every other path text.
int TableExportFormatOf(LPCSTR path);

// Each appends its document to text; TRUE when the document is not empty.
BOOL ExportTableHtml(const DayTableDocument& table, CString& text);
BOOL ExportTableXml(const DayTableDocument& table, CString& text);
BOOL ExportTableText(const DayTableDocument& table, CString& text);

// The notes as exported and printed: "{{r}}" and "{{n}}" each one blank.
CString TableNotesText(LPCSTR stored);
// An element name made of a column heading, in the document's ISO8859-1; never empty and always a
// well-formed name. A character that such a name cannot hold becomes "_".
CString TableXmlElementName(LPCSTR heading);
// The name of the code page's character set that the HTML page gives; NULL for a code page without one
// that browsers know.
LPCSTR TableHtmlCharset(UINT codePage);

// Builds the document of the path's format and writes it, replacing an earlier file only once the
// document is written whole; on failure shows TextId::CannotSaveFile with the path and gives FALSE. Nothing
// happens for an empty path.
BOOL WriteTableDocument(const DayTableDocument& table, LPCSTR path);
