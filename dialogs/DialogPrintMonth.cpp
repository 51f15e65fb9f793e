/*
 * Lets the user choose how a month is printed and remembers the choice in the settings. The caller
 * sets the title rule before the window exists, runs the dialog and fetches the result once the
 * window is gone. OnInitDialog fills the controls from the settings, and OnOK reads them back into
 * m_result and the settings, so Cancel stores no choice. The page setup is a step of its own
 * behind a button.
 */
#include "dialogs/DialogPrintMonth.h"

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

BEGIN_MESSAGE_MAP(CDialogPrintMonth, CUtilDialog)
ON_BN_CLICKED(IDC_PRINTMON_SETUP, OnPageSetup)
END_MESSAGE_MAP()

CDialogPrintMonth::CDialogPrintMonth(CWnd* parent) : CUtilDialog(IDD_PRINT_MONTH, parent) {}

// UpdateTitleBox applies the flag once, during OnInitDialog; a later change would not reach the
// box.
BOOL CDialogPrintMonth::SetNoTitle(BOOL noTitle)
{
    if (IsWindow())
        return FALSE;
    m_noTitle = noTitle ? TRUE : FALSE;
    return TRUE;
}

// TRUE does not mean that the user pressed OK: after Cancel on a new dialog the outputs are the
// defaults of PrintMonthOptions, not the remembered settings.
BOOL CDialogPrintMonth::GetResult(int& title, int& share, int& copies) const
{
    if (IsWindow())
        return FALSE;
    title = m_result.title;
    share = m_result.share;
    copies = m_result.copies;
    return TRUE;
}

PrintMonthOptions CDialogPrintMonth::ReadStoredOptions()
{
    PrintMonthOptions options;
    options.title = ReadSettingInt(SettingId::PrintTitle) != 0 ? 1 : 0;
    const int size = ReadSettingInt(SettingId::PrintSize);
    options.share = size == PrintMonthOptions::ShareHalf || size == PrintMonthOptions::ShareQuarter
                        ? size
                        : PrintMonthOptions::ShareWhole;
    // Taken as stored; the range of the up-down control limits it when the dialog shows it.
    options.copies = ReadSettingInt(SettingId::PrintCopies);
    return options;
}

// CDialogPrintTable reads and writes PrintTitle and PrintCopies too, so a choice made here is also
// the start value there.
void CDialogPrintMonth::StoreOptions(const PrintMonthOptions& options)
{
    WriteSettingInt(SettingId::PrintTitle, options.title);
    WriteSettingInt(SettingId::PrintSize, options.share);
    WriteSettingInt(SettingId::PrintCopies, options.copies);
}

int CDialogPrintMonth::CopiesFromPosition(int rawPosition)
{
    return PrintCopiesFromPosition(rawPosition);
}

BOOL CDialogPrintMonth::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_PRINT, IDI_DIALOG_HELP, kHelpPrintMonth))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_PRINT_MONTH);

    CStringArray printers;
    if (!UtilEnumPrinters(printers))
    {
        AfxMessageBox(GetTranslator()->GetString(TextId::NoPrinter), MB_OK | MB_ICONSTOP);
        // EndDialog only marks the dialog as finished, so the return is needed to skip the rest of
        // the setup.
        EndDialog(IDCANCEL);
        return FALSE;
    }

    const PrintMonthOptions stored = ReadStoredOptions();
    // Three digits are enough for kMaxCopies; the two must change together.
    SendDlgItemMessage(IDC_PRINTMON_COPIES, EM_LIMITTEXT, 3);
    m_copies.SubclassDlgItem(IDC_PRINTMON_COPIES_SPIN, this);
    // The range comes before the position, because the control moves a position outside its range
    // to the nearest end: a stored 0 shows as 1.
    m_copies.SetRange(1, kMaxCopies);
    m_copies.SetPos(LOWORD(stored.copies));
    CheckDlgButton(IDC_PRINTMON_TITLE, stored.title ? BST_CHECKED : BST_UNCHECKED);
    const int shareButton = stored.share == PrintMonthOptions::ShareHalf      ? IDC_PRINTMON_HALF
                            : stored.share == PrintMonthOptions::ShareQuarter ? IDC_PRINTMON_QUARTER
                                                                              : IDC_PRINTMON_WHOLE;
    // Clears every button with an id from the first to the last given here, so the id of the half
    // button must lie between those two.
    CheckRadioButton(IDC_PRINTMON_QUARTER, IDC_PRINTMON_WHOLE, shareButton);
    // Comes after the stored title has been set, since it may have to clear the box again.
    UpdateTitleBox();
    return TRUE;
}

void CDialogPrintMonth::UpdateTitleBox()
{
    CWnd* box = GetDlgItem(IDC_PRINTMON_TITLE);
    if (box == nullptr)
        return;
    box->EnableWindow(!m_noTitle);
    if (m_noTitle)
        CheckDlgButton(IDC_PRINTMON_TITLE, BST_UNCHECKED);
}

// The controls are read before the base class closes the window, as they cannot be asked
// afterwards.
void CDialogPrintMonth::OnOK()
{
    m_result.title = IsDlgButtonChecked(IDC_PRINTMON_TITLE) == BST_CHECKED ? 1 : 0;
    m_result.share = IsDlgButtonChecked(IDC_PRINTMON_QUARTER) == BST_CHECKED ? PrintMonthOptions::ShareQuarter
                     : IsDlgButtonChecked(IDC_PRINTMON_HALF) == BST_CHECKED  ? PrintMonthOptions::ShareHalf
                                                                             : PrintMonthOptions::ShareWhole;
    m_result.copies = CopiesFromPosition(m_copies.GetPos());
    StoreOptions(m_result);
    CUtilDialog::OnOK();
}

BOOL CDialogPrintMonth::RunPageSetup(PAGESETUPDLGA& setup)
{
    return ::PageSetupDlgA(&setup);
}

void CDialogPrintMonth::OnPageSetup()
{
    // The lambda goes through the virtual method, so an override is used in place of the system's
    // dialog.
    RunPrintPageSetup(m_hWnd, [this](PAGESETUPDLGA& setup) { return RunPageSetup(setup); });
}
