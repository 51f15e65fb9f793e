/*
 * Fills a one-column list with the names from the shared theme store and hands back the one
 * selected at OK. The caller's name and the result share one string: OnInitDialog looks it up to
 * preselect a row, and OnOK overwrites it with the choice. Every list notification handled here
 * goes through UpdateOK, which enables OK only while a row is selected.
 */
#include "dialogs/DialogThemeSelect.h"

#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"

namespace
{
const int kColumnMargin = 4;
} // namespace

BEGIN_MESSAGE_MAP(CDialogThemeSelect, CUtilDialog)
ON_NOTIFY(NM_CLICK, IDC_THEME_LIST, OnListChanged)
ON_NOTIFY(NM_RCLICK, IDC_THEME_LIST, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_THEME_LIST, OnListChanged)
END_MESSAGE_MAP()

CDialogThemeSelect::CDialogThemeSelect() : CUtilDialog(IDD_THEME_SELECT, nullptr) {}

BOOL CDialogThemeSelect::SetInitialName(LPCSTR name)
{
    if (GetSafeHwnd() != NULL || name == NULL || *name == '\0')
        return FALSE;
    m_themeName = name;
    return TRUE;
}

BOOL CDialogThemeSelect::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_THEME_SAVE, IDI_DIALOG_HELP, kHelpThemeSelect))
        return FALSE;
    if (m_themeName.IsEmpty())
    {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_list.SubclassDlgItem(IDC_THEME_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - kColumnMargin);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_THEME_SELECT);

    CStringArray names;
    GetThemeStore()->GetThemeList(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        m_list.InsertItem(static_cast<int>(i), names[i]);
    // A negative row means the name is not in the list; then nothing is preselected.
    const int row = UtilListFindText(&m_list, 0, m_themeName);
    if (row >= 0)
        UtilListSelect(&m_list, row, TRUE, TRUE, TRUE);
    // Needed even without a selection, since then no notification of the list would set the
    // button's first state.
    UpdateOK();
    return TRUE;
}

void CDialogThemeSelect::UpdateOK()
{
    UtilEnableWindow(GetDlgItem(IDOK), UtilListGetNextSelected(&m_list, -1) >= 0);
}

void CDialogThemeSelect::OnListChanged(NMHDR*, LRESULT* result)
{
    UpdateOK();
    *result = 0;
}

void CDialogThemeSelect::OnOK()
{
    // -1 starts the search before the first row, so row 0 is found too.
    const int row = UtilListGetNextSelected(&m_list, -1);
    if (row < 0)
    {
        EndDialog(IDCANCEL);
        return;
    }
    // Copied while the list window still exists; GetThemeName reads the copy after the run.
    m_themeName = m_list.GetItemText(row, 0);
    EndDialog(IDOK);
}
