// The day tables printed as paged lists: the title and the private data on the first page, the
// column headings on every page, one row per line and page numbers.
#pragma once

#include <vector>

#include "classlib/Gdi.h"
#include "util/UtilPrint.h"
#include "views/TableExport.h"

struct TablePrintOptions
{
    int title = 1;
    int pageNumbers = 0;
    int copies = 1;
    int privateData = 0;
};

// One print document of every copy on the printer, inside rect (device pixels). FALSE, with the
// message shown, when nothing or not everything was printed.
BOOL PrintDayTable(CUtilPrinter& printer, const RECT& rect, const DayTableDocument& table,
                   const TablePrintOptions& options);

// The pages of one printout: the line grid of the printable rectangle and the parts of a page.
class CDayTablePrintJob
{
  public:
    CDayTablePrintJob(CDC& dc, const RECT& rect, const DayTableDocument& table);
    virtual ~CDayTablePrintJob() = default;
    CDayTablePrintJob(const CDayTablePrintJob&) = delete;
    CDayTablePrintJob& operator=(const CDayTablePrintJob&) = delete;

    // Every copy in one document on the printer whose DC the job was made with.
    BOOL Print(CUtilPrinter& printer, const TablePrintOptions& options);

    // The height of a line.
    int LineHeight() const { return m_lineHeight; }
    // The lines page 1 needs: what goes before the heading, the heading, one row and the number line.
    static int LinesNeeded(const TablePrintOptions& options);

    void PrintTitle(int line);
    void PrintPrivateData(int line);
    // Right edges of the columns, from the printable left edge.
    void MeasureColumns();
    const std::vector<int>& ColumnBoundaries() const { return m_boundaries; }
    // Row -1 is the heading row.
    void PrintRow(int row, int line);
    void PrintPageNumber(int page);

  protected:
    // Where every text reaches the page; tests see the texts and their places here.
    virtual void DrawTextIn(const CString& text, const CRect& box, UINT format);

  private:
    CRect LineStrip(int line) const;
    void DrawLine(const CString& text, const CRect& strip, UINT extra);

    CDC& m_dc;
    CRect m_rect;
    const DayTableDocument& m_table;
    CFont m_normal;
    CFont m_bold;
    int m_lineHeight = 0;
    int m_lines = 0;
    std::vector<int> m_boundaries;
};
