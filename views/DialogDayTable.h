// The day table of the Day by Day page: the current calendar day by day (All Days, Dates) or cycle by
// cycle (Cycles) for a chosen period, with the observations of each day in the chosen columns.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "classlib/Afx.h"
#include "data/Translator.h"
#include "util/UtilMenu.h"
#include "views/DayTableReader.h"

struct DayTableDocument;
struct TablePrintOptions;

// Test seam: Save As asks this function for the path in place of the save dialog; an empty one
// returns to the dialog.
typedef std::function<BOOL(CString& path)> TableSaveDialogFunction;
void OverrideTableSaveDialog(TableSaveDialogFunction function);

// Test seam: Print asks this function for the options in place of the print options dialog; an empty
// one returns to the dialog.
typedef std::function<BOOL(TablePrintOptions& options)> TablePrintOptionsFunction;
void OverrideTablePrintOptions(TablePrintOptionsFunction function);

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

    // Save As and Print of the table; FALSE when nothing was saved or printed.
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
