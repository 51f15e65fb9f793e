// The day table of the Day by Day page: the current calendar day by day (All Days, Dates) or cycle by
// cycle (Cycles) for a chosen period, with the observations of each day in the chosen columns.
#pragma once

#include <deque>
#include <vector>

#include "classlib/Afx.h"
#include "data/Translator.h"
#include "util/UtilMenu.h"

class CCalendar;
struct DayTableDocument;

enum DayTableMode
{
    DayTableAllDays = 0,
    DayTableDates = 1,
    DayTableCycles = 2,
};

enum DayRowKind
{
    DayRowPlain = 0,
    DayRowMenstruation = 1,
    DayRowOvulation = 2,
};

// What the period controls say: the kind (0 last N units, 1 the entire calendar, 2 from-to), the unit
// of N (0 cycles, 1 days, 2 weeks, 3 months, 4 years) and N.
struct DayTablePeriod
{
    int kind = 0;
    int unit = 0;
    int count = 1;
};

// The texts of the cell values in the current language.
struct DayTableLabels
{
    CString temperatureUnit;
    CString cervix[3];
    CString mucus[5];
    CString vagina[5];
    CString yes;
    CString positive;

    void Load();
};

struct DayTableRow
{
    int kind = DayRowPlain;
    // The day's local midnight; 0 in the Cycles table.
    __time64_t day = 0;
    // The day of its cycle, from 1; 0 in the Cycles table.
    int dayOfCycle = 0;
    // Every cell of a Cycles row; a day row's are read when the row is first shown.
    std::vector<CString> cells;
};

// The rows of the day tables, read from the calendar: the model behind the list.
class CDayTableReader
{
  public:
    CDayTableReader(CCalendar& calendar, const DayTableLabels& labels)
        : m_calendar(calendar), m_labels(labels)
    {
    }

    // The text ids of the day columns after the first: those switched on in the settings.
    static std::vector<StringId> ShownDayColumns();
    static int ColumnWidth(StringId column);

    // The first day of the period; FALSE when the period has no start (a calendar without cycles).
    static BOOL PeriodStart(const CCalendar& calendar, const DayTablePeriod& period,
                            const COleDateTime& today, COleDateTime& from);

    // Every row of the mode for the days from..to (both included), without reading a day file.
    std::vector<DayTableRow> ListRows(int mode, const COleDateTime& from, const COleDateTime& to) const;
    // The cells of a day row: the day of the cycle and the date, then the columns.
    void ReadRowCells(DayTableRow& row, const std::vector<StringId>& columns) const;
    // The cells after the first of a day row.
    void ReadDayCells(const COleDateTime& day, const std::vector<StringId>& columns,
                      std::vector<CString>& cells) const;
    CString CellText(StringId column, int year, int month, int day) const;

  private:
    CCalendar& m_calendar;
    const DayTableLabels& m_labels;
};

// The table's list holds no rows of its own: the table hands it each cell as it is shown. It still
// tells every caller a row's day as the row's item data.
class CDayTableList : public CListCtrl
{
  public:
    void SetRows(const std::vector<DayTableRow>* rows) { m_rows = rows; }

  protected:
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    const std::vector<DayTableRow>* m_rows = nullptr;
};

class CDialogDayTable : public CDialog
{
  public:
    CDialogDayTable();
    ~CDialogDayTable() override;

    BOOL CreateTable(CWnd* parent);

    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    void ResetPeriod();
    // After the calendar was loaded: the first call sets the period from it, later ones keep it.
    void Refresh();
    void Refill();
    BOOL UpdateDayRow(const COleDateTime& day);
    int FindDateRow(const COleDateTime& date) const;
    CString GetColumnTitle(int column) const;
    int GetRowDayType(int row) const;
    void SaveSettings();
    void ApplyLanguage(int write);
    void UpdateControls();

    CListCtrl& GetList() { return m_list; }
    // The popup menu's first submenu, whose item states follow the table's.
    CMenu* GetPopup();

    // Save As and Print of the table (TableExport.cpp, TablePrint.cpp); FALSE when nothing was saved
    // or printed.
    BOOL SaveAs();
    BOOL Export(LPCSTR path);
    BOOL Print();
    // What the list shows, with the calendar's private data.
    void GetDocument(DayTableDocument& document) const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    // Runs the daily form for the day of a row.
    virtual void OpenDailyForm(const COleDateTime& day);
    // Runs Select Columns; its result.
    virtual INT_PTR RunColumnSelection();

    afx_msg void OnPeriodChanged();
    afx_msg void OnPeriodRadio(UINT id);
    afx_msg void OnPickerChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg void OnEdit();
    afx_msg void OnSelectColumns();
    afx_msg void OnSaveAs();
    afx_msg void OnPrint();
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type);
    DECLARE_MESSAGE_MAP()

  private:
    DayTablePeriod ReadPeriodControls() const;
    // Sets the pickers from the period controls and gives the period's days.
    BOOL UpdatePeriod(COleDateTime& from, COleDateTime& to);
    void BuildColumns();
    void FillRows();
    // The row with its cells, read when it has none.
    const DayTableRow& ReadRow(int index);
    void LoadPopupMenu(int write);
    // default.dat's write time and size: a change means every row without a file of its own changed.
    ULONGLONG DefaultFileStamp() const;

    CDayTableList m_list;
    std::vector<DayTableRow> m_rows;
    // The day rows whose cells are held, the oldest first: only the last few hundred are kept.
    std::deque<int> m_readRows;
    // Whether the list holds the rows of the mode and period: selecting the same tab again keeps them.
    BOOL m_filled = FALSE;
    CBrush m_white;
    CUtilMenu m_popup;
    CImageList m_images;
    int m_mode = DayTableAllDays;
    HACCEL m_accel = nullptr;
    BOOL m_initialising = FALSE;
    DayTableLabels m_labels;
    // The text ids of the day columns after the first, as filled: the headings are renamed from them.
    std::vector<StringId> m_columns;
    ULONGLONG m_defaultStamp = 0;
    // The pickers hold the calendar's period only once the frame reset them after loading the cycles.
    BOOL m_periodReset = FALSE;
};
