/*
 * Fills the boxes and the copies from the settings, and on OK writes them to the settings and to
 * the members that GetResult hands out. SetExtras belongs before the run and GetResult after it;
 * both refuse while the window exists. m_extras goes in as the permission for two of the boxes and
 * comes out as the page-numbers choice, so SetExtras has to be called again before the same object
 * runs a second time.
 */
#include "dialogs/DialogPrintTable.h"

#include "classlib/App.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/PrintPageSetup.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilPrint.h"

namespace
{
const int kMaxCopies = 999;
} // namespace

BEGIN_MESSAGE_MAP(CDialogPrintTable, CUtilDialog)
ON_BN_CLICKED(IDC_PRINTTAB_SETUP, OnPageSetup)
END_MESSAGE_MAP()

CDialogPrintTable::CDialogPrintTable(CWnd* parent) : CUtilDialog(IDD_PRINT_TABLE, parent) {}

BOOL CDialogPrintTable::SetExtras(BOOL extras)
{
    if (IsWindow())
        return FALSE;
    m_extras = extras ? 1 : 0;
    return TRUE;
}

// The outputs are the user's choices only after OK. Without it pageNumbers is still what SetExtras
// was given, so the dialog's answer must be checked first.
BOOL CDialogPrintTable::GetResult(int& title, int& pageNumbers, int& copies, int& privateData) const
{
    if (IsWindow())
        return FALSE;
    title = m_title;
    pageNumbers = m_extras;
    copies = m_copiesChosen;
    privateData = m_privateData;
    return TRUE;
}

PrintTableOptions CDialogPrintTable::ReadStoredOptions()
{
    PrintTableOptions options;
    options.title = ReadSettingInt(SettingId::PrintTitle) != 0 ? 1 : 0;
    options.pageNumbers = ReadSettingInt(SettingId::PrintPageNum) != 0 ? 1 : 0;
    options.privateData = ReadSettingInt(SettingId::PrintPrivData) != 0 ? 1 : 0;
    // Not limited here: the up-down control brings it into 1..999 when the dialog opens.
    options.copies = ReadSettingInt(SettingId::PrintCopies);
    return options;
}

// The title and the copies are shared with CDialogPrintMonth, which leaves the other two settings
// alone.
void CDialogPrintTable::StoreOptions(const PrintTableOptions& options)
{
    WriteSettingInt(SettingId::PrintTitle, options.title);
    WriteSettingInt(SettingId::PrintPageNum, options.pageNumbers);
    WriteSettingInt(SettingId::PrintPrivData, options.privateData);
    WriteSettingInt(SettingId::PrintCopies, options.copies);
}

BOOL CDialogPrintTable::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_PRINT, IDI_DIALOG_HELP, kHelpPrintTable))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_PRINT_TABLE);

    CStringArray printers;
    // Without a printer the dialog ends as cancelled before any control is filled, and nothing is
    // stored.
    if (!UtilEnumPrinters(printers))
    {
        AfxMessageBox(GetTranslator()->GetString(TextId::NoPrinter), MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return FALSE;
    }

    const PrintTableOptions stored = ReadStoredOptions();
    SendDlgItemMessage(IDC_PRINTTAB_COPIES, EM_LIMITTEXT, 3);
    m_copies.SubclassDlgItem(IDC_PRINTTAB_COPIES_SPIN, this);
    // Has to come before SetPos, which fits the position into the range in force at that moment.
    m_copies.SetRange(1, kMaxCopies);
    CheckDlgButton(IDC_PRINTTAB_PAGENUM, stored.pageNumbers ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINTTAB_TITLE, stored.title ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINTTAB_PRIVATE, stored.privateData ? BST_CHECKED : BST_UNCHECKED);
    m_copies.SetPos(LOWORD(stored.copies));
    // Runs last so that it overrides the remembered choices: with page numbers stored as 1 and no
    // extras allowed, the box ends up cleared and disabled, and OK then reads and stores 0.
    if (!m_extras)
    {
        for (UINT id : {IDC_PRINTTAB_PAGENUM, IDC_PRINTTAB_PRIVATE})
        {
            CheckDlgButton(id, BST_UNCHECKED);
            GetDlgItem(id)->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

void CDialogPrintTable::OnOK()
{
    PrintTableOptions chosen;
    chosen.title = IsDlgButtonChecked(IDC_PRINTTAB_TITLE) == BST_CHECKED ? 1 : 0;
    chosen.pageNumbers = IsDlgButtonChecked(IDC_PRINTTAB_PAGENUM) == BST_CHECKED ? 1 : 0;
    chosen.privateData = IsDlgButtonChecked(IDC_PRINTTAB_PRIVATE) == BST_CHECKED ? 1 : 0;
    // Asked while the up-down control still exists, before the base class closes the window.
    chosen.copies = PrintCopiesFromPosition(m_copies.GetPos());
    StoreOptions(chosen);
    m_title = chosen.title;
    // From here on m_extras no longer says whether the extras may be chosen.
    m_extras = chosen.pageNumbers;
    m_privateData = chosen.privateData;
    m_copiesChosen = chosen.copies;
    CUtilDialog::OnOK();
}

BOOL CDialogPrintTable::RunPageSetup(PAGESETUPDLGA& setup)
{
    return ::PageSetupDlgA(&setup);
}

void CDialogPrintTable::OnPageSetup()
{
    // RunPageSetup is called through the object, so an override of it takes effect here.
    RunPrintPageSetup(m_hWnd, [this](PAGESETUPDLGA& setup) { return RunPageSetup(setup); });
}
