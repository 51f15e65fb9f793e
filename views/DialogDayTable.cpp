/*
 * Fills a list with the days, dates or cycles of a period chosen by radio buttons, a count and two
 * date pickers, and exports or prints what the list shows. Changes of mode, period or columns lead
 * to Refill, which rebuilds the headings through BuildColumns and the rows through FillRows. The
 * texts of a row are read by ReadRow when they are needed, mostly because the list asks through
 * OnGetDispInfo, and the earliest read are dropped again. The list and m_rows share one index, so
 * they must change together. Nothing is filled until ResetPeriod has run once after OnInitDialog.
 */
#include "views/DialogDayTable.h"

#include <algorithm>

#include "data/DataContext.h"
#include "dialogs/DialogsContext.h"
#include "data/CalendarStore.h"
#include "data/Settings.h"
#include "dialogs/DialogColumns.h"
#include "dialogs/DialogPrintTable.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilDialogs.h"
#include "util/UtilDraw.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"
#include "views/PageHeader.h"
#include "views/PageKeys.h"
#include "views/TableExport.h"
#include "views/TablePrint.h"

namespace
{

// The index is the unit number used in DayTablePeriod and in the stored setting: 0 is cycles and 4
// is years. Reordering the array would give saved settings another meaning.
const UINT kUnitRadios[] = {IDC_TABLE_CYCLES, IDC_TABLE_DAYS, IDC_TABLE_WEEKS, IDC_TABLE_MONTHS,
                            IDC_TABLE_YEARS};
const UINT kPeriodRadios[] = {IDC_TABLE_LAST, IDC_TABLE_ENTIRE, IDC_TABLE_FROM};

CString Text(StringId id)
{
    return GetTranslator()->GetString(id);
}

CString FirstDayColumnTitle()
{
    CString title;
    title.Format("%s #, %s", static_cast<LPCSTR>(Text(TextId::Day)), static_cast<LPCSTR>(Text(TextId::Date)));
    return title;
}

// Widens each column whose heading needs more room than the column's own width.
void FitColumnsToHeadings(CListCtrl& list)
{
    CWnd* header = list.GetHeaderCtrl();
    // A list without a header control counts as having no columns, so the loop does not run.
    const int columns = header != nullptr ? static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT)) : 0;
    for (int column = 0; column < columns; ++column)
        UtilListFitColumnToHeading(&list, column);
}

// Takes its argument by value, so the caller's date keeps its time of day.
COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}

// Holds the replacement for the file dialog, shared by OverrideTableSaveDialog and SaveAs. As a
// local static it is constructed on first use, whatever the order in which other statics start.
// While it is empty, SaveAs shows the usual dialog.
TableSaveDialogFunction& SaveDialogOverride()
{
    static TableSaveDialogFunction function;
    return function;
}

// The same arrangement for the print options, shared by OverrideTablePrintOptions and Print.
TablePrintOptionsFunction& OptionsOverride()
{
    static TablePrintOptionsFunction function;
    return function;
}
} // namespace

// An item can be asked for with the ANSI or the Unicode message, and both go to one handler.
BEGIN_MESSAGE_MAP(CDayTableList, CListCtrl)
ON_MESSAGE(LVM_GETITEMA, OnGetItem)
ON_MESSAGE(LVM_GETITEMW, OnGetItem)
END_MESSAGE_MAP()

LRESULT CDayTableList::OnGetItem(WPARAM /*wParam*/, LPARAM lParam)
{
    // The control fills in the item first; the handler then replaces just the one field that
    // m_rows knows better.
    const LRESULT result = Default();
    // The two item layouts agree on everything but the text's characters.
    auto* item = reinterpret_cast<LVITEMA*>(lParam);
    // The day is supplied only to a caller that asked for LVIF_PARAM and for an index that m_rows
    // has: with 10 rows, index 10 leaves the item as the control filled it.
    if (result && item != nullptr && (item->mask & LVIF_PARAM) != 0 && m_rows != nullptr &&
        item->iItem >= 0 && item->iItem < static_cast<int>(m_rows->size()))
        item->lParam = static_cast<LPARAM>((*m_rows)[item->iItem].day);
    return result;
}

// The control ranges go by number, so the period radios and the unit radios must each keep
// consecutive ids without other controls in between; CheckRadioButton relies on the same ranges. A
// button and its menu command share one handler.
BEGIN_MESSAGE_MAP(CDialogDayTable, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLE_ENTIRE, IDC_TABLE_FROM, OnPeriodRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TABLE_DAYS, IDC_TABLE_CYCLES, OnPeriodRadio)
ON_EN_CHANGE(IDC_TABLE_COUNT, OnPeriodChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TABLE_FROM_DATE, OnPickerChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TABLE_TO_DATE, OnPickerChanged)
ON_NOTIFY(NM_DBLCLK, IDC_TABLE_LIST, OnListDoubleClick)
ON_NOTIFY(NM_CLICK, IDC_TABLE_LIST, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TABLE_LIST, OnListChanged)
ON_NOTIFY(LVN_GETDISPINFOA, IDC_TABLE_LIST, OnGetDispInfo)
ON_BN_CLICKED(IDC_TABLE_EDIT, OnEdit)
ON_COMMAND(ID_TABLE_EDIT, OnEdit)
ON_BN_CLICKED(IDC_TABLE_COLUMNS, OnSelectColumns)
ON_COMMAND(ID_TABLE_COLUMNS, OnSelectColumns)
ON_BN_CLICKED(IDC_TABLE_SAVEAS, OnSaveAs)
ON_COMMAND(ID_TABLE_SAVEAS, OnSaveAs)
ON_BN_CLICKED(IDC_TABLE_PRINT, OnPrint)
ON_COMMAND(ID_TABLE_PRINT, OnPrint)
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogDayTable::CDialogDayTable() : CDialog(IDD_DAYTABLE) {}

CDialogDayTable::~CDialogDayTable()
{
    // The window goes while m_list, m_rows and the brush still exist, since its closing messages
    // may use them.
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogDayTable::CreateTable(CWnd* parent)
{
    // Create runs OnInitDialog before it returns, so after success the controls hold the saved
    // period settings. The rows still wait for ResetPeriod.
    return Create(IDD_DAYTABLE, parent);
}

BOOL CDialogDayTable::OnInitDialog()
{
    // Filling the count below raises change notifications that lead to Refill, which returns at
    // once while this flag is set.
    m_initialising = TRUE;
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TABLE_LIST, this);
    // The list keeps a pointer to the vector itself. Refill may replace the contents, but m_rows
    // has to stay the same object for as long as the list uses it.
    m_list.SetRows(&m_rows);
    const UINT runTimeTexts[] = {IDC_TABLE_LIST, IDC_TABLE_COUNT_SPIN, IDC_TABLE_FROM_DATE,
                                 IDC_TABLE_TO_DATE};
    for (UINT id : runTimeTexts)
        ExcludeFromTranslation(GetDlgItem(id));
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    // Loaded again with every change of language.
    LoadPopupMenu(FALSE);

    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    // Systems before 2000 draw the 16-colour variants; the others the full-colour icons.
    const BOOL fullColour = UtilIsWindows2000OrLater();
    // OnGetDispInfo hands out a row's kind as the image index, so both arrays must list their
    // icons in the same order, with the plain day at 0.
    const UINT fullColourIcons[] = {IDI_DAY_PLAIN, IDI_TRAY_MENS, IDI_TRAY_OVUL};
    const UINT vgaIcons[] = {IDI_DAY_PLAIN_VGA, IDI_DAY_MENS_VGA, IDI_DAY_OVUL_VGA};
    for (UINT id : fullColour ? fullColourIcons : vgaIcons)
    {
        HICON icon = static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                                     16, 16, fullColour ? 0 : LR_VGACOLOR));
        m_images.Add(icon);
        // The image list has taken its own copy of the picture, so the handle is released here.
        if (icon != nullptr)
            ::DestroyIcon(icon);
    }
    m_list.SetImageList(&m_images, LVSIL_SMALL);

    for (UINT id : {IDC_TABLE_FROM_DATE, IDC_TABLE_TO_DATE})
    {
        auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id));
        picker->SetRange(&UtilDateMin, &UtilDateMax);
        picker->SetFormat("MMMM dd, yyyy");
    }
    // Three digits are enough for the largest count the spin control accepts, 999.
    SendDlgItemMessage(IDC_TABLE_COUNT, EM_LIMITTEXT, 3);
    SendDlgItemMessage(IDC_TABLE_COUNT_SPIN, UDM_SETRANGE32, 1, 999);
    // Set after the range, because the control moves a position outside it to the nearest limit: a
    // stored 0 becomes 1.
    SendDlgItemMessage(IDC_TABLE_COUNT_SPIN, UDM_SETPOS32, 0,
                       ReadSettingInt(SettingId::CritTablePeriodLastCount));

    const int kind = ReadSettingInt(SettingId::CritTablePeriodType);
    // A stored kind other than 1 or 2 selects the last-so-many choice, so an unknown value still
    // leaves one radio checked.
    CheckRadioButton(IDC_TABLE_ENTIRE, IDC_TABLE_FROM,
                     kind == 1   ? IDC_TABLE_ENTIRE
                     : kind == 2 ? IDC_TABLE_FROM
                                 : IDC_TABLE_LAST);
    const int unit = ReadSettingInt(SettingId::CritTablePeriodLast);
    // A stored 3 checks kUnitRadios[3], the months; a value outside 1 to 4, such as 7, falls back
    // to index 0, the cycles.
    CheckRadioButton(IDC_TABLE_DAYS, IDC_TABLE_CYCLES, kUnitRadios[unit >= 1 && unit <= 4 ? unit : 0]);
    // The two printing fonts are created here with table printing (CDialogDayTable printing).
    UpdateControls();
    m_initialising = FALSE;
    return TRUE;
}

BOOL CDialogDayTable::PreTranslateMessage(MSG* msg)
{
    // A key handled here must not go on to CDialog, which would treat it a second time as dialog
    // navigation.
    if (TranslatePageKeys(this, m_accel, kHelpDayByDay, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CDialogDayTable::SetMode(int mode)
{
    if (mode < DayTableAllDays || mode > DayTableCycles)
        return;
    // The page selects its tab again when it is shown: the rows there are the same.
    if (mode == m_mode && m_filled)
        return;
    // The mode is kept even if Refill returns early. m_filled then stays FALSE, and the first
    // ResetPeriod fills the table in the mode chosen last.
    m_mode = mode;
    Refill();
}

void CDialogDayTable::ResetPeriod()
{
    if (!IsWindow())
        return;
    // Today stands as the start if PeriodStart does not supply another date.
    COleDateTime first = UtilGetToday();
    DayTablePeriod entire;
    entire.kind = 1;
    CDayTableReader::PeriodStart(*GetCurrentCalendar(), entire, UtilGetToday(), first);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_TABLE_FROM_DATE))->SetTime(first);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_TABLE_TO_DATE))->SetTime(UtilGetToday());
    // Must be set before the call, since Refill does nothing while it is FALSE.
    m_periodReset = TRUE;
    Refill();
}

void CDialogDayTable::Refresh()
{
    if (m_periodReset)
        Refill();
    else
        ResetPeriod();
}

// Turns the radios and the count into a period. With neither of the two radios tested here
// checked, kind keeps the default of DayTablePeriod; the unit is the index of the checked radio in
// kUnitRadios.
DayTablePeriod CDialogDayTable::ReadPeriodControls() const
{
    DayTablePeriod period;
    if (IsDlgButtonChecked(IDC_TABLE_ENTIRE))
        period.kind = 1;
    else if (IsDlgButtonChecked(IDC_TABLE_FROM))
        period.kind = 2;
    for (int unit = 0; unit < 5; ++unit)
        if (IsDlgButtonChecked(kUnitRadios[unit]))
            period.unit = unit;
    BOOL failed = FALSE;
    // The control reports through the flag whether its text could be read as a number. An edit box
    // emptied while typing sets it, and the period then counts 1 instead of an arbitrary value.
    period.count = static_cast<int>(
        SendDlgItemMessage(IDC_TABLE_COUNT_SPIN, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    if (failed)
        period.count = 1;
    return period;
}

// The pickers are input for kind 2 and output for the other kinds, where they show the range that
// was worked out. FALSE means there is no usable range, and FillRows then leaves the table empty.
BOOL CDialogDayTable::UpdatePeriod(COleDateTime& from, COleDateTime& to)
{
    to = UtilGetToday();
    const DayTablePeriod period = ReadPeriodControls();
    auto* fromPicker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_TABLE_FROM_DATE));
    auto* toPicker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_TABLE_TO_DATE));
    if (period.kind == 2)
        return fromPicker->GetTime(from) && toPicker->GetTime(to);
    if (!CDayTableReader::PeriodStart(*GetCurrentCalendar(), period, to, from))
        return FALSE;
    fromPicker->SetTime(from);
    toPicker->SetTime(to);
    return TRUE;
}

void CDialogDayTable::Refill()
{
    // Nothing is filled before the frame loaded the calendar's cycles and set the period from them.
    if (!IsWindow() || !m_list.IsWindow() || m_initialising || !m_periodReset)
        return;
    // The labels are loaded before the rows, because the reader that FillRows creates uses them.
    m_labels.Load();
    CWaitCursor wait;
    m_list.SetRedraw(FALSE);
    // The list is emptied before m_rows, so it has no items left that point past the end of the
    // vector.
    m_list.DeleteAllItems();
    m_rows.clear();
    // These are indexes into m_rows and mean nothing once it has been cleared.
    m_readRows.clear();
    // Deletes the first column until the call fails, which happens when none is left.
    while (m_list.DeleteColumn(0))
    {
    }
    BuildColumns();
    FitColumnsToHeadings(m_list);
    FillRows();
    // Set even if no range was found and the table stayed empty, so selecting the same tab again
    // does not start another fill.
    m_filled = TRUE;
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    UpdateControls();
}

void CDialogDayTable::BuildColumns()
{
    if (m_mode == DayTableCycles)
    {
        // The day columns do not apply to cycles. An empty m_columns also keeps ReadRow and
        // GetDocument from using ids left over from another mode.
        m_columns.clear();
        m_list.InsertColumn(0, Text(TextId::Date), LVCFMT_LEFT, 110);
        const StringId titles[] = {TextId::CycleLength, TextId::MenstruationLength,
                                   TextId::LutealPhaseLength};
        for (int i = 0; i < 3; ++i)
            m_list.InsertColumn(i + 1, Text(titles[i]), LVCFMT_LEFT, 60);
        return;
    }
    // The user's choice of columns is read anew with each fill, which is how a change made in the
    // column dialog takes effect.
    m_columns = CDayTableReader::ShownDayColumns();
    m_list.InsertColumn(0, FirstDayColumnTitle(), LVCFMT_LEFT, 110, 0);
    // Each column shows the sub-item of its own index; its text id stays in m_columns.
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        const int index = static_cast<int>(i) + 1;
        m_list.InsertColumn(index, Text(m_columns[i]), LVCFMT_LEFT,
                            CDayTableReader::ColumnWidth(m_columns[i]), index);
    }
}

void CDialogDayTable::FillRows()
{
    COleDateTime from, to;
    if (!UpdatePeriod(from, to))
        return;
    // Taken before the rows are read, so a default file that changes during the reading is still
    // noticed by the next UpdateDayRow.
    m_defaultStamp = DefaultFileStamp();
    m_rows = CDayTableReader(*GetCurrentCalendar(), m_labels).ListRows(m_mode, from, to);
    // Tells the list how many rows to ask for; the texts and images come later through
    // OnGetDispInfo.
    m_list.SetItemCount(static_cast<int>(m_rows.size()));
    // Cycles select their last row, so 12 cycles select row 11. The other modes select today. An
    // empty table or a period without today gives -1 and selects nothing.
    int selected = m_list.GetItemCount() - 1;
    if (m_mode != DayTableCycles)
        selected = FindDateRow(UtilGetToday());
    if (selected >= 0)
        UtilListSelect(&m_list, selected, TRUE, TRUE, TRUE);
    // The rows in view show the calendar as it is now, as every row did when the list held them all.
    const int top = m_list.GetTopIndex();
    // One row more than fits is read, for the row cut off at the bottom: from top row 40 with 20
    // to a page, rows 40 to 60 are read, or fewer if the table ends sooner.
    const int last = std::min(top + m_list.GetCountPerPage() + 1, static_cast<int>(m_rows.size()));
    const CCalendarBatch reading(*GetCurrentCalendar());
    for (int row = top; row < last; ++row)
        ReadRow(row);
}

// Returns a row with its texts, reading them first if the row has none. The reference holds until
// m_rows is refilled or the row's texts are dropped, so callers use it at once.
const DayTableRow& CDialogDayTable::ReadRow(int index)
{
    DayTableRow& row = m_rows[index];
    // Empty cells mark a row that has not been read, or whose texts were dropped.
    if (!row.cells.empty())
        return row;
    CDayTableReader(*GetCurrentCalendar(), m_labels).ReadRowCells(row, m_columns);
    // A few screens of rows stay read; a table of many years is never held whole.
    const size_t kHeldRows = 500;
    m_readRows.push_back(index);
    // The texts read earliest go first, however recently they were shown: the 501st reading
    // empties the row at the front. The row just read is at the back, so it keeps its texts.
    if (m_readRows.size() > kHeldRows)
    {
        // Swapping with a temporary vector gives the memory back, which clear() need not do. The
        // row keeps its day and kind and can be read again.
        std::vector<CString>().swap(m_rows[m_readRows.front()].cells);
        m_readRows.pop_front();
    }
    return row;
}

void CDialogDayTable::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    // The list may ask for an index that m_rows does not have; such a request is left unanswered.
    if (item.iItem < 0 || item.iItem >= static_cast<int>(m_rows.size()))
        return;
    // The image needs only the kind, so a request for it alone does not read the row's texts.
    if (item.mask & LVIF_IMAGE)
        item.iImage = m_rows[item.iItem].kind;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    const DayTableRow& row = ReadRow(item.iItem);
    // A column beyond the row's cells shows as blank. The copy is cut to the list's buffer
    // including the terminator, so a buffer of 260 takes 259 characters.
    const size_t column = static_cast<size_t>(item.iSubItem);
    ::lstrcpynA(item.pszText, column < row.cells.size() ? static_cast<LPCSTR>(row.cells[column]) : "",
                item.cchTextMax);
}

// Brings the table up to date after a day was saved and tells whether that day has a row. Normally
// one row is read again; a changed default file refills the whole table.
BOOL CDialogDayTable::UpdateDayRow(const COleDateTime& day)
{
    if (m_mode == DayTableCycles || !m_list.IsWindow())
        return FALSE;
    // A day saved as the default changes every day without a file of its own.
    if (DefaultFileStamp() != m_defaultStamp)
    {
        // Refill selects today and may change the number of rows, so the user's selection is
        // remembered by its day and not by its index. Zero means nothing was selected.
        const int selected = UtilListGetNextSelected(&m_list, -1);
        const __time64_t selectedDay = selected >= 0 ? m_rows[selected].day : 0;
        Refill();
        if (selectedDay != 0)
            UtilListSelect(&m_list, FindDateRow(COleDateTime(selectedDay)), TRUE, TRUE, FALSE);
        return FindDateRow(day) >= 0;
    }
    const int row = FindDateRow(day);
    if (row < 0)
        return FALSE;
    m_labels.Load();
    // A row not read yet is read with the new values when it is shown.
    if (!m_rows[row].cells.empty())
        CDayTableReader(*GetCurrentCalendar(), m_labels).ReadRowCells(m_rows[row], m_columns);
    // Redrawing makes the list ask for the row's image and texts again.
    m_list.RedrawItems(row, row);
    return TRUE;
}

// Finds the row of a date, or -1. Rows are compared by midnight, so the time is dropped first and
// 14:30 finds the same row as 00:00. Cycles are not searched, and a date that cannot be converted
// to a time value has no row.
int CDialogDayTable::FindDateRow(const COleDateTime& date) const
{
    __time64_t midnight = 0;
    if (!m_list.IsWindow() || m_mode == DayTableCycles || !DateOf(date).GetAsTime(midnight))
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].day == midnight)
            return static_cast<int>(i);
    return -1;
}

// Gives the heading as the list shows it, up to 259 characters, or an empty string if there is no
// such column.
CString CDialogDayTable::GetColumnTitle(int column) const
{
    char title[260] = "";
    LVCOLUMNA heading = {};
    heading.mask = LVCF_TEXT;
    heading.pszText = title;
    heading.cchTextMax = sizeof title;
    if (!m_list.IsWindow() || column < 0 || !m_list.GetColumn(column, &heading))
        return CString();
    return title;
}

// Asks the list for the row's image, which OnGetDispInfo answers with the row's kind. A row
// outside the table gives 0, the same number as the plain day.
int CDialogDayTable::GetRowDayType(int row) const
{
    if (!m_list.IsWindow() || row < 0 || row >= m_list.GetItemCount())
        return 0;
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    m_list.GetItem(&item);
    return item.iImage;
}

// Makes one number from the time and size of the default file, for comparison only. No file gives
// 0, so creating or deleting it normally changes the stamp too.
ULONGLONG CDialogDayTable::DefaultFileStamp() const
{
    CString path;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetCurrentCalendar()->GetDefaultFilePath(path) ||
        !::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    const ULONGLONG written = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                              data.ftLastWriteTime.dwLowDateTime;
    // The size is mixed in so that two writes with the same time but different sizes still differ:
    // a time of 8 and a size of 3 give 8 ^ 6 = 14.
    return written ^ (static_cast<ULONGLONG>(data.nFileSizeLow) << 1);
}

void CDialogDayTable::SaveSettings()
{
    if (!IsWindow())
        return;
    const DayTablePeriod period = ReadPeriodControls();
    WriteSettingInt(SettingId::CritTablePeriodLastCount,
                    static_cast<int>(SendDlgItemMessage(IDC_TABLE_COUNT_SPIN, UDM_GETPOS32)));
    // Both numbers are mapped back to radios by OnInitDialog. The picker dates are not stored;
    // ResetPeriod sets them again.
    WriteSettingInt(SettingId::CritTablePeriodType, period.kind);
    WriteSettingInt(SettingId::CritTablePeriodLast, period.unit);
}

void CDialogDayTable::LoadPopupMenu(int write)
{
    // The old menu has to be gone first, because LoadMenu attaches the new handle to the same
    // object. Loading anew also means each translation starts from the texts in the resource.
    m_popup.Destroy();
    if (m_popup.GetSafeHmenu() != nullptr)
        m_popup.DestroyMenu();
    // Without a menu GetPopup returns null, and UpdateControls skips the menu states.
    if (!m_popup.LoadMenu(IDR_DAYTABLE_POPUP))
        return;
    GetTranslator()->TranslateMenu(write, &m_popup, IDR_DAYTABLE_POPUP);
    // Editing is marked as the default because a double click on a row does the same.
    if (CMenu* sub = m_popup.GetSubMenu(0))
        sub->SetDefaultItem(ID_TABLE_EDIT, FALSE);
    m_popup.EnableOwnerDraw();
    m_popup.SetItemIcon(ID_TABLE_EDIT, IDI_MENU_EDIT);
    m_popup.SetItemIcon(ID_TABLE_PRINT, IDI_MENU_PRINT);
    m_popup.SetItemIcon(ID_TABLE_SAVEAS, IDI_MENU_SAVE_AS);
}

// The resource is a bar whose first submenu holds the commands. The returned pointer may be a
// temporary MFC object, so it is fetched for each use and not kept.
CMenu* CDialogDayTable::GetPopup()
{
    return m_popup.GetSafeHmenu() != nullptr ? m_popup.GetSubMenu(0) : nullptr;
}

void CDialogDayTable::ApplyLanguage(int write)
{
    if (!IsWindow())
        return;
    GetTranslator()->TranslateWindow(write, FALSE, this, IDD_DAYTABLE);
    LoadPopupMenu(write);
    if (m_mode == DayTableCycles)
    {
        // The same order as the columns inserted by BuildColumns. The headings are replaced in
        // place, so rows, selection and scroll position stay.
        const StringId titles[] = {TextId::Date, TextId::CycleLength, TextId::MenstruationLength,
                                   TextId::LutealPhaseLength};
        for (int i = 0; i < 4; ++i)
        {
            CString title = Text(titles[i]);
            LVCOLUMNA heading = {};
            heading.mask = LVCF_TEXT;
            heading.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(title));
            m_list.SetColumn(i, &heading);
        }
    }
    else
    {
        // Runs one past m_columns because the date column comes before them: with 5 ids, columns 0
        // to 5 are set and column 3 takes m_columns[2].
        for (size_t i = 0; i <= m_columns.size(); ++i)
        {
            CString title = i == 0 ? FirstDayColumnTitle() : Text(m_columns[i - 1]);
            LVCOLUMNA heading = {};
            heading.mask = LVCF_TEXT;
            heading.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(title));
            m_list.SetColumn(static_cast<int>(i), &heading);
        }
    }
    // A translated heading may need more room than the one before it.
    FitColumnsToHeadings(m_list);
    UpdateControls();
}

// Derives the enabled state of the controls from the radios, the mode, the selection and the row
// count. It keeps no state of its own, so it can be called after any change.
void CDialogDayTable::UpdateControls()
{
    if (!IsWindow())
        return;
    // The count and the units matter only for the last-so-many choice, and the dates only for the
    // from-to choice.
    const BOOL last = IsDlgButtonChecked(IDC_TABLE_LAST);
    const BOOL from = IsDlgButtonChecked(IDC_TABLE_FROM);
    GetDlgItem(IDC_TABLE_COUNT)->EnableWindow(last);
    GetDlgItem(IDC_TABLE_COUNT_SPIN)->EnableWindow(last);
    for (UINT id : kUnitRadios)
        GetDlgItem(id)->EnableWindow(last);
    GetDlgItem(IDC_TABLE_FROM_DATE)->EnableWindow(from);
    GetDlgItem(IDC_TABLE_TO_DATE)->EnableWindow(from);
    const BOOL days = m_mode != DayTableCycles;
    const BOOL selected = UtilListGetNextSelected(&m_list, -1) >= 0;
    const BOOL rows = m_list.IsWindow() && m_list.GetItemCount() > 0;
    GetDlgItem(IDC_TABLE_COLUMNS)->EnableWindow(days);
    GetDlgItem(IDC_TABLE_EDIT)->EnableWindow(days && selected);
    GetDlgItem(IDC_TABLE_SAVEAS)->EnableWindow(rows);
    GetDlgItem(IDC_TABLE_PRINT)->EnableWindow(rows);
    // The menu items follow the same conditions as the buttons, so both offer the same commands.
    if (CMenu* popup = GetPopup())
    {
        auto state = [](BOOL enabled) { return MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED); };
        popup->EnableMenuItem(ID_TABLE_EDIT, state(days && selected));
        popup->EnableMenuItem(ID_TABLE_SAVEAS, state(rows));
        popup->EnableMenuItem(ID_TABLE_PRINT, state(rows));
        popup->EnableMenuItem(ID_TABLE_COLUMNS, state(days));
    }
}

void CDialogDayTable::OnPeriodChanged()
{
    // The controls are updated here as well, because Refill may return early and then would not do
    // it.
    UpdateControls();
    Refill();
}

void CDialogDayTable::OnPeriodRadio(UINT /*id*/)
{
    OnPeriodChanged();
}

void CDialogDayTable::OnPickerChanged(NMHDR* /*header*/, LRESULT* result)
{
    *result = 0;
    Refill();
}

void CDialogDayTable::OnListDoubleClick(NMHDR* /*header*/, LRESULT* result)
{
    *result = 0;
    OnEdit();
}

void CDialogDayTable::OnListChanged(NMHDR* /*header*/, LRESULT* result)
{
    *result = 0;
    UpdateControls();
}

void CDialogDayTable::OnEdit()
{
    // Checked here although the button is disabled in these cases: a double click or a forwarded
    // command arrives without asking the button, and a double click beside the rows may find none
    // selected.
    const int row = UtilListGetNextSelected(&m_list, -1);
    if (row < 0 || m_mode == DayTableCycles)
        return;
    const __time64_t midnight = m_rows[row].day;
    const COleDateTime day(midnight);
    if (midnight == 0 || day.GetStatus() != COleDateTime::valid)
        return;
    OpenDailyForm(day);
}

void CDialogDayTable::OpenDailyForm(const COleDateTime& day)
{
    // A save posts the day to the main window, which hands it back through CDialogDayByDay::OnDaySaved.
    CDialogRemind form;
    form.SetDay(&day, nullptr);
    form.DoModal();
}

void CDialogDayTable::OnSelectColumns()
{
    // Cancelling leaves the rows as they are. After OK the cells must be read again, since each
    // row holds one text per shown column.
    if (RunColumnSelection() == IDOK)
        Refill();
}

INT_PTR CDialogDayTable::RunColumnSelection()
{
    CDialogColumns dialog(nullptr);
    return dialog.DoModal();
}

void CDialogDayTable::OnSaveAs()
{
    SaveAs();
}

void CDialogDayTable::OnPrint()
{
    Print();
}

void CDialogDayTable::OnContextMenu(CWnd* wnd, CPoint point)
{
    // The menu states must be current before the menu opens.
    UpdateControls();
    // The menu takes the focus to the window it is for: asked for on the list, the list keeps it, and
    // gets it back when a dialog of the menu closes.
    const BOOL forList = wnd != nullptr && wnd->GetSafeHwnd() == m_list.GetSafeHwnd();
    UtilTrackContextMenu(point.x, point.y, forList ? static_cast<CWnd*>(&m_list) : this, &m_popup, TRUE);
}

void CDialogDayTable::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // The dialog can be sized before OnInitDialog has attached the list.
    if (!m_list.IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    CRect list;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    // The upper left corner stays and the size follows the client area less fixed margins: in a
    // client 800 pixels wide, with 17 units making 34 pixels, the list is 766 wide.
    m_list.MoveWindow(list.left, list.top, client.Width() - DluToPixels(17, TRUE),
                      client.Height() - DluToPixels(103, FALSE));
    const int buttonsUp = DluToPixels(56, FALSE);
    PlacePageControl(this, IDC_TABLE_COLUMNS, DluToPixels(9, TRUE), buttonsUp, FALSE);
    PlacePageControl(this, IDC_TABLE_EDIT, DluToPixels(122, TRUE), buttonsUp, TRUE);
    PlacePageControl(this, IDC_TABLE_SAVEAS, DluToPixels(83, TRUE), buttonsUp, TRUE);
    PlacePageControl(this, IDC_TABLE_PRINT, DluToPixels(44, TRUE), buttonsUp, TRUE);
}

HBRUSH CDialogDayTable::OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT /*type*/)
{
    // The background behind the text must be the colour of the brush. m_white owns the brush, so
    // the receiver must not delete it.
    dc->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(m_white.m_hObject);
}

// Collects what Export and Print write, going through the list so that the result has its columns,
// order and texts. Each text request passes through OnGetDispInfo, so rows not yet read are read
// on the way; the document holds its own copies, and texts dropped by ReadRow meanwhile are not
// lost from it.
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
    // Without a list the document still carries the calendar's details, but no headings or rows.
    if (!m_list.IsWindow())
        return;
    const int columns =
        static_cast<int>(::SendMessageA(m_list.GetHeaderCtrl()->GetSafeHwnd(), HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column)
        document.headings.push_back(GetColumnTitle(column));
    // The ids cover the columns after the date column, so there is one fewer than headings; for
    // cycles the ids stay empty.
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
    // The wait cursor lasts for the gathering, which may read many rows, and ends before the file
    // is written.
    DayTableDocument document;
    {
        CWaitCursor wait;
        GetDocument(document);
    }
    return WriteTableDocument(document, path);
}

// Replaces the file dialog of SaveAs for later calls; an empty function brings the usual dialog
// back.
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
            : UtilFileDialog(TRUE, path, GetTranslator()->GetString(TextId::TableFileFilter), "htm", this);
    // A cancelled dialog and a failed export both return FALSE, so the caller cannot tell them
    // apart.
    if (!chosen)
        return FALSE;
    return Export(path);
}

void OverrideTablePrintOptions(TablePrintOptionsFunction function)
{
    OptionsOverride() = std::move(function);
}

// Asks for the options, opens the printer and only then collects the document, so cancelling or
// having no printer does not cost a reading of the whole table.
BOOL CDialogDayTable::Print()
{
    TablePrintOptions options;
    if (OptionsOverride())
    {
        // The replacement fills in the options itself, and FALSE from it counts as a cancelled
        // dialog.
        if (!OptionsOverride()(options))
            return FALSE;
    }
    else
    {
        CDialogPrintTable dialog(this);
        dialog.SetExtras(TRUE);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        dialog.GetResult(options.title, options.pageNumbers, options.copies, options.privateData);
    }
    std::unique_ptr<CUtilPrinter> printer = UtilOpenPrinter();
    if (!printer)
    {
        AfxMessageBox(GetTranslator()->GetString(TextId::NoPrinter), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    RECT rect;
    UtilMarginsToPrintRect(printer->GetDC(), GetPageMargins(), &rect);
    DayTableDocument document;
    GetDocument(document);
    return PrintDayTable(*printer, rect, document, options);
}
