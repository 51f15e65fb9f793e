/*
 * Offers one checkbox row for each entry of kDayColumnChoices. A row's number is also its index in
 * that table: FillRows reads the ticks by it and OnOK writes them back by it, so the list has to
 * keep the table's order. Ticks made here reach the settings only through OnOK.
 */
#include "dialogs/DialogColumns.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/DayColumnChoices.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialogUnits.h"
#include "util/UtilList.h"

CDialogColumns::CDialogColumns(CWnd* parent) : CUtilDialog(IDD_COLUMNS, parent) {}

BOOL CDialogColumns::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_COLUMNS, IDI_DIALOG_HELP, kHelpColumns))
        return FALSE;
    m_list.SubclassDlgItem(IDC_COLUMNS_LIST, this);
    ExcludeFromTranslation(&m_list);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_COLUMNS);
    FillRows();
    UtilListSelect(&m_list, 0, TRUE, TRUE, FALSE);
    return TRUE;
}

void CDialogColumns::FillRows()
{
    CWaitCursor wait;
    m_list.SetRedraw(FALSE);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - DluToPixels(10, TRUE));
    CTranslator* translator = GetTranslator();
    for (int row = 0; row < kDayColumnChoiceCount; ++row)
    {
        m_list.InsertItem(row, translator->GetString(kDayColumnChoices[row].text));
        m_list.SetCheck(row, ReadSettingInt(kDayColumnChoices[row].setting) != 0);
    }
    m_list.SetRedraw(TRUE);
    // Drawing was off while the rows went in, and turning it on again paints nothing by itself, so
    // the whole list is marked for repainting.
    m_list.Invalidate();
}

void CDialogColumns::OnOK()
{
    for (int row = 0; row < kDayColumnChoiceCount; ++row)
        WriteSettingInt(kDayColumnChoices[row].setting, m_list.GetCheck(row) ? 1 : 0);
    EndDialog(IDOK);
}
