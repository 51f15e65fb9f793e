/*
 * Prints a day table on a fixed grid of lines. The constructor makes the fonts and derives the
 * grid from the printer's resolution; Print then runs through copies, pages and lines and calls
 * the routines for the single parts. Column edges are measured before the rows of a page, because
 * PrintRow reads them. All texts pass through DrawTextIn, while the coloured row markers are
 * filled directly on the DC.
 */
#include "views/TablePrint.h"

#include "data/DataContext.h"
#include "classlib/App.h"
#include "data/Translator.h"
#include "views/DayTableReader.h"

namespace
{
const int kFontHeight = 40;
const int kLinesPerVerticalResolution = 60;
// Starts 36 pixels to the right of the marker box, so the first column's text stays clear of it.
const int kFirstColumnTextLeft = 120;
const int kBoxWidth = 84;
const COLORREF kMenstruationBox = RGB(0xFB, 0x91, 0xC9);
const COLORREF kOvulationBox = RGB(0x58, 0xE0, 0x58);
const COLORREF kPlainBox = RGB(0xFF, 0xFF, 0xFF);

// A relative width: MeasureColumns multiplies it by a 630th of the printable width.
int ColumnWeight(StringId id)
{
    switch (id)
    {
    case TextId::Time:
    case TextId::CervixPosition:
    case TextId::CervicalMucus:
    case TextId::VaginalSensation:
    case TextId::NoteOfTheDay:
        return 100;
    case TextId::Temperature:
        return 70;
    default:
        return 60;
    }
}

void ShowStop(StringId text)
{
    AfxMessageBox(GetTranslator()->GetString(text), MB_OK | MB_ICONSTOP);
}
} // namespace

// The DC and the table are kept as references and must outlive the job; the rectangle is copied.
CDayTablePrintJob::CDayTablePrintJob(CDC& dc, const RECT& rect, const DayTableDocument& table)
    : m_dc(dc), m_rect(rect), m_table(table)
{
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    lstrcpynA(font.lfFaceName, "Times New Roman", LF_FACESIZE);
    font.lfHeight = kFontHeight;
    font.lfWeight = FW_NORMAL;
    m_normal.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_bold.CreateFontIndirect(&font);
    // With a vertical resolution of 6600 a line is 110 high, and a rectangle of 6400 holds 58
    // lines.
    m_lineHeight = m_dc.GetDeviceCaps(VERTRES) / kLinesPerVerticalResolution;
    // A line height of 0 gives no lines, which Print then refuses because a page needs at least
    // two.
    m_lines = m_lineHeight > 0 ? m_rect.Height() / m_lineHeight : 0;
}

int CDayTablePrintJob::LinesNeeded(const TablePrintOptions& options)
{
    return (options.title ? 2 : 0) + (options.privateData ? 4 : 0) + 2 + (options.pageNumbers ? 1 : 0);
}

CRect CDayTablePrintJob::LineStrip(int line) const
{
    const int top = m_rect.top + line * m_lineHeight;
    return CRect(m_rect.left, top, m_rect.right, top + m_lineHeight);
}

void CDayTablePrintJob::DrawTextIn(const CString& text, const CRect& box, UINT format)
{
    // DrawText takes a rectangle it may change, so it gets a copy.
    CRect place(box);
    m_dc.DrawText(text, &place, format);
}

void CDayTablePrintJob::DrawLine(const CString& text, const CRect& strip, UINT extra)
{
    // DT_NOPREFIX prints an ampersand in a name or note as it is instead of underlining the next
    // letter.
    DrawTextIn(text, strip, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | extra);
}

void CDayTablePrintJob::PrintTitle(int line)
{
    CString title;
    title.Format("%s (%s)", static_cast<LPCSTR>(m_table.program), static_cast<LPCSTR>(m_table.calendar));
    CFont* old = m_dc.SelectObject(&m_bold);
    DrawLine(title, LineStrip(line), 0);
    // The font belongs to the job, so the former one is put back and m_bold does not stay
    // selected.
    m_dc.SelectObject(old);
}

void CDayTablePrintJob::PrintPrivateData(int line)
{
    CString age;
    age.Format("%d Years", m_table.age);
    CFont* old = m_dc.SelectObject(&m_normal);
    DrawLine(m_table.name, LineStrip(line), 0);
    DrawLine(age, LineStrip(line + 1), 0);
    // The notes get a single line, and what does not fit is clipped. Print reserves four lines for
    // this block, so the one after the notes stays blank.
    DrawLine(m_table.notes, LineStrip(line + 2), 0);
    m_dc.SelectObject(old);
}

void CDayTablePrintJob::MeasureColumns()
{
    m_boundaries.clear();
    const int width = m_rect.Width();
    if (!m_table.HasMarker())
    {
        // Five edges for four equal columns, including the left edge 0: a width of 4000 gives 0,
        // 1000, 2000, 3000 and 4000.
        for (int i = 0; i <= 4; ++i)
            m_boundaries.push_back(width / 400 * 100 * i);
        return;
    }
    int edge = 0;
    for (size_t column = 0; column < m_table.headings.size(); ++column)
    {
        // The first column has no entry in columnIds, hence the shift by one; a column without an
        // id gets 60.
        const int weight = column == 0 ? 110
                           : column - 1 < m_table.columnIds.size()
                               ? ColumnWeight(m_table.columnIds[column - 1])
                               : 60;
        // Only right edges are stored here, the left edge 0 is not. A width of 6300 gives 1100 for
        // the first column and 1700 after a second one of weight 60. Dividing first rounds down,
        // so the edges cannot pass the width on that account.
        edge += width / 630 * weight;
        m_boundaries.push_back(edge);
    }
}

void CDayTablePrintJob::PrintRow(int row, int line)
{
    const bool heading = row < 0;
    if (!heading && static_cast<size_t>(row) >= m_table.cells.size())
        return;
    const std::vector<CString>& texts = heading ? m_table.headings : m_table.cells[row];
    const CRect strip = LineStrip(line);
    CFont* old = m_dc.SelectObject(heading ? &m_bold : &m_normal);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        int left = 0;
        int right = 0;
        if (!m_table.HasMarker())
        {
            // Column i lies between edges i and i + 1, and texts beyond the last edge are not
            // printed.
            if (i + 1 >= m_boundaries.size())
                break;
            left = m_boundaries[i];
            right = m_boundaries[i + 1];
        }
        else
        {
            if (i >= m_boundaries.size())
                break;
            // Here a column starts at the right edge of the one before it, except the first, which
            // starts beyond the marker box.
            left = i == 0 ? kFirstColumnTextLeft : m_boundaries[i - 1];
            right = m_boundaries[i];
            if (i == 0 && !heading)
            {
                const int kind = static_cast<size_t>(row) < m_table.kinds.size() ? m_table.kinds[row] : 0;
                // Two thirds of the line height, so the boxes of neighbouring rows do not touch:
                // 74 of 110.
                const CRect box(strip.left, strip.top, strip.left + kBoxWidth,
                                strip.top + m_lineHeight - m_lineHeight / 3);
                m_dc.FillSolidRect(&box, kind == DayRowMenstruation ? kMenstruationBox
                                         : kind == DayRowOvulation  ? kOvulationBox
                                                                    : kPlainBox);
            }
        }
        DrawLine(texts[i], CRect(strip.left + left, strip.top, strip.left + right, strip.bottom),
                 DT_END_ELLIPSIS);
    }
    m_dc.SelectObject(old);
}

void CDayTablePrintJob::PrintPageNumber(int page)
{
    CString number;
    // Pages are counted from 0 within a copy and printed from 1.
    number.Format("%d", page + 1);
    CFont* old = m_dc.SelectObject(&m_normal);
    DrawTextIn(number, CRect(m_rect.left, m_rect.bottom - m_lineHeight, m_rect.right, m_rect.bottom),
               DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    m_dc.SelectObject(old);
}

BOOL CDayTablePrintJob::Print(CUtilPrinter& printer, const TablePrintOptions& options)
{
    if (m_dc.m_hDC == nullptr || options.copies < 1)
        return FALSE;
    const int saved = m_dc.SaveDC();
    m_dc.SetTextColor(RGB(0, 0, 0));
    m_dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = m_dc.SelectObject(&m_normal);
    // Fewer lines than page 1 needs would give pages without a row, on and on.
    if (m_lines < LinesNeeded(options) || printer.StartDoc(AfxGetApp()->m_pszAppName) <= 0)
    {
        m_dc.SelectObject(oldFont);
        m_dc.RestoreDC(saved);
        ShowStop(TextId::NoPrinter);
        return FALSE;
    }
    const size_t rows = m_table.cells.size();
    bool aborted = false;
    {
        CWaitCursor wait;
        for (int copy = 0; copy < options.copies && !aborted; ++copy)
        {
            // Each copy starts again with the first row and page number 1. A table without rows
            // starts no page.
            size_t row = 0;
            for (int page = 0; row < rows; ++page)
            {
                if (printer.StartPage() <= 0)
                {
                    // The break leaves only the page loop; the flag keeps the copy loop from
                    // starting another copy.
                    aborted = true;
                    break;
                }
                int first = 0;
                if (page == 0 && options.title)
                {
                    PrintTitle(0);
                    first = 2;
                }
                if (page == 0 && options.privateData)
                {
                    PrintPrivateData(first);
                    first += 4;
                }
                MeasureColumns();
                for (int line = first; line < m_lines; ++line)
                {
                    if (line == first)
                        PrintRow(-1, line);
                    else if (line == m_lines - 1 && options.pageNumbers)
                        PrintPageNumber(page);
                    else
                    {
                        PrintRow(static_cast<int>(row++), line);
                        if (row == rows)
                        {
                            // The loop ends here before it reaches the last line, so the number of
                            // the final page is printed now.
                            if (options.pageNumbers)
                                PrintPageNumber(page);
                            break;
                        }
                    }
                }
                printer.EndPage();
            }
        }
    }
    if (aborted)
    {
        ShowStop(TextId::PageNotStarted);
        // Only aborted: ending the document after its abort would hand the spooler a job already gone.
        printer.AbortDoc();
    }
    else
        printer.EndDoc();
    // Takes the job's font out of the DC before the job and its fonts are destroyed.
    m_dc.SelectObject(oldFont);
    m_dc.RestoreDC(saved);
    return aborted ? FALSE : TRUE;
}

BOOL PrintDayTable(CUtilPrinter& printer, const RECT& rect, const DayTableDocument& table,
                   const TablePrintOptions& options)
{
    // The printer must already have a DC, since it is dereferenced here.
    CDayTablePrintJob job(*printer.GetDC(), rect, table);
    return job.Print(printer, options);
}
