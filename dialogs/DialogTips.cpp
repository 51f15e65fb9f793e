/*
 * Shows one tip at a time and keeps the place in the settings. OnNextTip runs once from
 * OnInitDialog and again on each click of the button: it reads the stored index, shows that tip
 * and stores the following one, so the next dialog goes on from there. The check box is loaded at
 * the start and saved in OnCancel.
 */
#include "dialogs/DialogTips.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"

BEGIN_MESSAGE_MAP(CDialogTips, CUtilDialog)
ON_BN_CLICKED(IDC_TIPS_NEXT, OnNextTip)
END_MESSAGE_MAP()

CDialogTips::CDialogTips(CWnd* parent) : CUtilDialog(IDD_TIPS, parent) {}

CDialogTips::~CDialogTips() = default;

// Wraps on reading, not on writing: after tip 19 the settings hold 20, which is out of range and
// gives 0 again, as a negative index does.
int CDialogTips::TipFor(int storedIndex)
{
    return storedIndex >= 0 && storedIndex < TipCount ? storedIndex : 0;
}

BOOL CDialogTips::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    // F1 here opens the page that lists every key the tips name.
    if (!InitHelp(-1, IDI_DIALOG_HELP, kHelpTips))
        return FALSE;
    m_box.SubclassDlgItem(IDC_TIPS_BOX, this);
    m_title.SubclassDlgItem(IDC_TIPS_TITLE, this);
    m_text.SubclassDlgItem(IDC_TIPS_TEXT, this);
    m_showBox.SubclassDlgItem(IDC_TIPS_SHOW, this);
    ExcludeFromTranslation(&m_box);
    ExcludeFromTranslation(&m_text);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_TIPS);

    CString caption, title;
    // Read after the translation, so the title joins the program name with the translated caption.
    GetWindowText(caption);
    title.Format("%s - %s", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(caption));
    SetWindowText(title);

    m_title.SetFont("Arial", 15, TRUE, FALSE, FALSE);
    m_title.SetColors(TRUE, ::GetSysColor(COLOR_ACTIVECAPTION), 0);
    m_box.SetColors(FALSE, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_WINDOW));
    m_text.SetFont("Arial", 10, FALSE, FALSE, FALSE);
    m_text.SetColors(FALSE, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_WINDOW));

    m_showBox.SetCheck(ReadSettingInt(SettingId::TipsShow) != 0 ? BST_CHECKED : BST_UNCHECKED);
    OnNextTip();
    return TRUE;
}

void CDialogTips::OnNextTip()
{
    m_tip = TipFor(ReadSettingInt(SettingId::TipNo));
    WriteSettingInt(SettingId::TipNo, m_tip + 1);
    // The tips' texts have consecutive ids: tip 3 is FirstTip + 3.
    m_text.SetWindowText(GetTranslator()->GetString(TextId::FirstTip + m_tip));
}

void CDialogTips::OnCancel()
{
    // Saved before the base class closes the dialog, while the box can still be asked.
    WriteSettingInt(SettingId::TipsShow, m_showBox.GetCheck() == BST_CHECKED ? 1 : 0);
    CUtilDialog::OnCancel();
}
