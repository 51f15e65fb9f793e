/*
 * Edits a working copy of the current calendar's cycles and writes it back in one call on OK, so
 * Cancel leaves the calendar as it was. A selected row fills the start and length fields; a typed
 * length or a press of Earlier or Later changes the working copy, which is then written back into
 * the list rows. Since filling fields and rewriting rows send the same notifications as the user
 * does, two flags, m_filling and m_refresh, keep these paths from calling each other.
 */
#include "dialogs/DialogCalUpdate.h"

#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilList.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
// The order is fixed by the list: ShowRows writes date, cycle, menstruation and luteal length into
// columns 0 to 3.
const struct
{
    UINT textId;
    int width;
} kColumns[] = {{TextId::Date, 80},
                {TextId::CycleLength, 50},
                {TextId::MenstruationLength, 50},
                {TextId::LutealPhaseLength, 50}};

// In the order of list columns 1 to 3, because ShowSelection copies column field + 1 into the edit
// at index field.
const UINT kLengthEdits[] = {IDC_UPD_CYCLE_EDIT, IDC_UPD_MENS_EDIT, IDC_UPD_LUTEAL_EDIT};
const int kLengthDigits = 2;

// The whole days since 1899-12-30 of the start, which the row keeps as its data.
DWORD_PTR DayNumberOf(const COleDateTime& date)
{
    // 1899-12-30 itself gives 0 and 1900-01-01 gives 2. The signed cast comes first, so that an
    // earlier day keeps its sign when widened to pointer size.
    return static_cast<DWORD_PTR>(
        static_cast<LONG_PTR>(CCycleRows::DaysBetween(COleDateTime(1899, 12, 30, 0, 0, 0), date)));
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogCalUpdate, CUtilDialog)
ON_NOTIFY(NM_CLICK, IDC_UPD_LIST, OnListChanged)
ON_NOTIFY(NM_RCLICK, IDC_UPD_LIST, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_UPD_LIST, OnListChanged)
ON_EN_CHANGE(IDC_UPD_CYCLE_EDIT, OnLengthChanged)
ON_EN_CHANGE(IDC_UPD_MENS_EDIT, OnLengthChanged)
ON_EN_CHANGE(IDC_UPD_LUTEAL_EDIT, OnLengthChanged)
ON_BN_CLICKED(IDC_UPD_EARLIER, OnEarlier)
ON_BN_CLICKED(IDC_UPD_LATER, OnLater)
END_MESSAGE_MAP()

CDialogCalUpdate::CDialogCalUpdate(CWnd* parent) : CUtilDialog(IDD_CAL_UPDATE, parent) {}

BOOL CDialogCalUpdate::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(-1, IDI_DIALOG_HELP, kHelpCalUpdate))
        return FALSE;
    m_list.SubclassDlgItem(IDC_UPD_LIST, this);
    m_cycle.SubclassDlgItem(IDC_UPD_CYCLE_SPIN, this);
    m_mens.SubclassDlgItem(IDC_UPD_MENS_SPIN, this);
    m_luteal.SubclassDlgItem(IDC_UPD_LUTEAL_SPIN, this);
    m_start.SubclassDlgItem(IDC_UPD_START, this);
    m_earlier.SubclassDlgItem(IDC_UPD_EARLIER, this);
    m_later.SubclassDlgItem(IDC_UPD_LATER, this);
    // These controls hold dates, numbers or list rows, and must be excluded before TranslateWindow
    // runs.
    for (CWnd* control :
         std::vector<CWnd*>{&m_list, &m_cycle, &m_mens, &m_luteal, &m_start, &m_earlier, &m_later})
        ExcludeFromTranslation(control);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_CAL_UPDATE);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    m_cycle.SetRange32(CCycleRows::kCycleLow, CCycleRows::kCycleHigh);
    m_mens.SetRange32(CCycleRows::kMensLow, CCycleRows::kMensHigh);
    m_luteal.SetRange32(CCycleRows::kLutealLow, CCycleRows::kLutealHigh);
    for (UINT id : kLengthEdits)
        SendDlgItemMessage(id, EM_LIMITTEXT, kLengthDigits, 0);

    CWaitCursor wait;
    m_list.SetRedraw(FALSE);
    for (int column = 0; column < 4; ++column)
    {
        m_list.InsertColumn(column, GetTranslator()->GetString(kColumns[column].textId),
                            column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, kColumns[column].width, column);
        UtilListFitColumnToHeading(&m_list, column);
    }
    CCalendar* calendar = GetCurrentCalendar();
    // The records are copied out here, and the calendar is not written again until OnOK.
    std::vector<CycleRecord> cycles(static_cast<size_t>(calendar->GetCycleCount()));
    for (size_t i = 0; i < cycles.size(); ++i)
        calendar->GetCycle(static_cast<int>(i), cycles[i].start, cycles[i].nMens, cycles[i].nLuteal,
                           cycles[i].nCycle);
    m_rows = CCycleRows(cycles);
    // Inserting and selecting rows sends LVN_ITEMCHANGED, which would run ShowSelection on rows
    // that are still half filled.
    m_refresh = FALSE;
    for (int i = 0; i < m_rows.Count(); ++i)
        m_list.InsertItem(i, "");
    ShowRows(0);
    UtilListSelect(&m_list, m_rows.Count() - 1, TRUE, TRUE, TRUE);
    m_refresh = TRUE;
    m_list.SetRedraw(TRUE);
    // Called by hand because the notification for the selection above was ignored while m_refresh
    // was off.
    ShowSelection();
    return TRUE;
}

int CDialogCalUpdate::SelectedRow() const
{
    return UtilListGetNextSelected(&m_list, -1);
}

void CDialogCalUpdate::ShowRows(int first)
{
    // Recalculate passes row - 1, which is -1 for the first row and is raised to 0 here.
    for (int i = first < 0 ? 0 : first; i < m_rows.Count(); ++i)
    {
        const CycleRecord& cycle = m_rows.At(i);
        m_list.SetItemText(i, 0, cycle.start.Format(VAR_DATEVALUEONLY));
        m_list.SetItemText(i, 1, UtilIntToText(cycle.nCycle));
        m_list.SetItemText(i, 2, UtilIntToText(cycle.nMens));
        m_list.SetItemText(i, 3, UtilIntToText(cycle.nLuteal));
        m_list.SetItemData(i, DayNumberOf(cycle.start));
    }
}

void CDialogCalUpdate::ShowStart(int row)
{
    CString text;
    if (row >= 0)
        UtilFormatLongDate(m_rows.At(row).start, TRUE, text);
    m_start.SetWindowText(text);
}

void CDialogCalUpdate::OnListChanged(NMHDR*, LRESULT* result)
{
    if (m_refresh)
        ShowSelection();
    *result = 0;
}

void CDialogCalUpdate::ShowSelection()
{
    const int row = SelectedRow();
    // SetDlgItemText raises EN_CHANGE for each edit. Without the flag the first one would
    // recalculate the new row with lengths still left from the previous row.
    m_filling = TRUE;
    ShowStart(row);
    for (int field = 0; field < 3; ++field)
        SetDlgItemText(kLengthEdits[field], row < 0 ? CString() : m_list.GetItemText(row, field + 1));
    m_filling = FALSE;
    // The fields' texts were set as typed ones would be.
    Recalculate();
    UpdateStates();
}

void CDialogCalUpdate::OnLengthChanged()
{
    // Changes made by the program are ignored here; ShowSelection recalculates once after all
    // three fields are filled.
    if (m_filling || !m_refresh)
        return;
    Recalculate();
    UpdateStates();
}

int CDialogCalUpdate::FieldValue(const CSpinButtonCtrl& upDown)
{
    // A length change can arrive before the up-down control is attached to its window.
    if (upDown.GetSafeHwnd() == NULL)
        return -1;
    // The low word is the position and a nonzero high word reports an error: 0x0000001C gives 28,
    // 0x0001001C gives -1.
    const int position = upDown.GetPos();
    return HIWORD(position) != 0 ? -1 : static_cast<short>(LOWORD(position));
}

void CDialogCalUpdate::Recalculate()
{
    // Without a selected cycle there is nothing to recalculate: empty fields would read as lengths.
    const int row = SelectedRow();
    if (row < 0)
        return;
    // A field without a usable number goes in as -1, and SetLengths has to deal with it.
    m_rows.SetLengths(row, FieldValue(m_cycle), FieldValue(m_mens), FieldValue(m_luteal));
    m_refresh = FALSE;
    // Starts one row above, because moving a start changes the length of the cycle before it, and
    // runs to the end, because later starts shift too.
    ShowRows(row - 1);
    m_refresh = TRUE;
}

void CDialogCalUpdate::UpdateStates()
{
    const BOOL selected = SelectedRow() >= 0;
    // The working copy is asked only when a row is selected.
    UtilEnableWindow(&m_earlier, selected && m_rows.CanMoveEarlier());
    UtilEnableWindow(&m_later, selected && m_rows.CanMoveLater());
    for (UINT id : {IDC_UPD_CYCLE_EDIT, IDC_UPD_CYCLE_SPIN, IDC_UPD_MENS_EDIT, IDC_UPD_MENS_SPIN,
                    IDC_UPD_LUTEAL_EDIT, IDC_UPD_LUTEAL_SPIN})
        UtilEnableWindow(GetDlgItem(id), selected);
}

void CDialogCalUpdate::MoveStart(int days)
{
    const int row = SelectedRow();
    // A press that would give the cycle before a length no line can hold changes nothing.
    if (row < 0 || !m_rows.MoveStart(row, days))
        return;
    // Recalculate rewrites only the list, so the start field is updated separately. The lengths in
    // the fields are still those of this row and go back in with it.
    ShowStart(row);
    Recalculate();
    UpdateStates();
}

void CDialogCalUpdate::OnEarlier()
{
    MoveStart(-1);
}

void CDialogCalUpdate::OnLater()
{
    MoveStart(1);
}

void CDialogCalUpdate::OnOK()
{
    CCalendar* calendar = GetCurrentCalendar();
    BOOL written;
    {
        CWaitCursor wait;
        // The inner block ends the wait cursor before an error box can appear.
        written = calendar->ReplaceCycles(m_rows.Rows());
    }
    if (!written)
    {
        // Nothing of it was written: the file is whole, and what she changed is still here.
        CString path;
        calendar->GetCycleFilePath(path);
        ShowFileError(TextId::CannotSaveFile, path);
        // The dialog stays open with the working copy intact, so OK can be pressed again.
        return;
    }
    EndDialog(IDOK);
}
