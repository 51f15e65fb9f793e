/*
 * Lists the calendars known to the current calendar's store and lets the user pick one to open or
 * to delete. The base class fills the list and works out the state of OK after clicks and
 * selection changes; the derived classes decide which row is selected first and what OK does.
 * Selecting only hands the chosen name back to the caller, whereas deleting asks for consent and
 * removes the calendar from here. The state of the OK button is the shared rule: both OnOK
 * handlers test it before they act.
 */
#include "dialogs/DialogCalSelect.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"

namespace
{
// Taken off the client width, so a list 200 pixels wide gets a column of 196.
const int kColumnMargin = 4;

CString CurrentName()
{
    return GetCurrentCalendar()->GetName();
}

// Where the store keeps the calendar of that name: beside the current one.
CString FolderOf(const CString& name)
{
    // With the current calendar at C:\Data\Anna and the name Eva, the last backslash is at 7,
    // Left(8) keeps it, and the result is C:\Data\Eva. A path without a backslash gives the bare
    // name.
    CString folder = GetCurrentCalendar()->GetPath();
    const int separator = folder.ReverseFind('\\');
    return (separator < 0 ? CString() : folder.Left(separator + 1)) + name;
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogCalList, CUtilDialog)
ON_NOTIFY(NM_CLICK, IDC_CAL_LIST, OnListClick)
ON_NOTIFY(NM_RCLICK, IDC_CAL_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_CAL_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CAL_LIST, OnListItemChanged)
END_MESSAGE_MAP()

CDialogCalList::CDialogCalList(UINT templateId, int headerIconId, LPCSTR helpTopic)
    : CUtilDialog(templateId, nullptr), m_templateId(templateId), m_headerIconId(headerIconId),
      m_helpTopic(helpTopic)
{
}

BOOL CDialogCalList::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(m_headerIconId, IDI_DIALOG_HELP, m_helpTopic))
        return FALSE;
    m_list.SubclassDlgItem(IDC_CAL_LIST, this);
    // Has to come before TranslateWindow, which would otherwise treat the list like the other
    // controls.
    ExcludeFromTranslation(&m_list);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, m_templateId);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - kColumnMargin);
    FillList();
    return TRUE;
}

void CDialogCalList::FillList()
{
    m_list.DeleteAllItems();
    CStringArray names;
    GetCurrentCalendar()->GetCalendarList(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_list.InsertItem(static_cast<int>(i), names[i]);
    // With -1 nothing is selected, and UpdateOK below then turns OK off; an empty list sends no
    // selection change that would do it.
    const int first = FirstSelectedRow();
    if (first >= 0)
        UtilListSelect(&m_list, first, TRUE, TRUE, TRUE);
    UpdateOK();
}

int CDialogCalList::SelectedRow() const
{
    return UtilListGetNextSelected(&m_list, -1);
}

CString CDialogCalList::SelectedName() const
{
    const int row = SelectedRow();
    return row < 0 ? CString() : m_list.GetItemText(row, 0);
}

void CDialogCalList::UpdateOK()
{
    // The row is tested first: without one SelectedName is empty, which differs from the current
    // name and would turn OK on. Case is ignored, so "ANNA" still counts as the current "Anna".
    const int row = SelectedRow();
    UtilEnableWindow(GetDlgItem(IDOK), row >= 0 && SelectedName().CompareNoCase(CurrentName()) != 0);
}

void CDialogCalList::OnListClick(NMHDR*, LRESULT* result)
{
    UpdateOK();
    *result = 0;
}

void CDialogCalList::OnListItemChanged(NMHDR*, LRESULT* result)
{
    UpdateOK();
    *result = 0;
}

void CDialogCalList::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    // The button is brought up to date before it is tested, so a double click on the current
    // calendar's row does nothing.
    UpdateOK();
    if (SelectedRow() >= 0 && GetDlgItem(IDOK)->IsWindowEnabled())
        OnOK();
    *result = 0;
}

// ---------------------------------------------------------------------------

CDialogCalSelect::CDialogCalSelect(CWnd*) : CDialogCalList(IDD_CAL_SELECT, IDI_TB_CAL_SELECT, kHelpCalSelect)
{
}

int CDialogCalSelect::FirstSelectedRow() const
{
    // The current calendar is where the selection starts, so OK stays off until another row is
    // chosen.
    return UtilListFindText(&m_list, 0, CurrentName());
}

void CDialogCalSelect::OnOK()
{
    // Enter reaches here also while OK is off.
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    // Copied before the dialog ends, since the list window is gone once the caller gets control
    // back.
    m_strSelected = SelectedName();
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

CDialogCalDelete::CDialogCalDelete(CWnd*) : CDialogCalList(IDD_CAL_DELETE, IDI_TB_CAL_DELETE, kHelpCalDelete)
{
}

int CDialogCalDelete::FirstSelectedRow() const
{
    return m_list.GetItemCount() > 0 ? 0 : -1;
}

void CDialogCalDelete::OnOK()
{
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    // This closes with IDOK although nothing was deleted, so IDOK alone does not tell the caller
    // that a calendar is gone.
    if (SelectedRow() < 0 || m_list.GetItemCount() < 2)
    {
        EndDialog(IDOK);
        return;
    }
    const CString name = SelectedName();
    // The text may come from a language file: the name goes in without being a format.
    CString question = GetTranslator()->GetString(TextId::DeleteCalendarQuestion);
    question.Replace("%s", name);
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (GetCurrentCalendar()->DeleteCalendar(name))
    {
        EndDialog(IDOK);
        return;
    }
    // Her records may still be on disk, whole or in part: say so, and show what is there now.
    ShowFileError(TextId::CannotDeleteFolder, FolderOf(name));
    // The refill also moves the selection back to the first row and sets OK anew.
    FillList();
}
