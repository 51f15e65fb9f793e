/*
 * Runs the first-start pages on a common base that sets up the help and translates the template.
 * Each page binds its controls, calls the base and only then ticks its defaults. Pages 2 to 4
 * override OnCancel, where their button ends: pages 2 and 3 store settings there, while pages 3
 * and 4 also give an answer to the caller as the dialog's result.
 */
#include "dialogs/DialogWelcome.h"

#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/AutoloadChoice.h"
#include "res/resource.h"

namespace
{
BOOL IsChecked(const CButton& button)
{
    return button.GetCheck() == BST_CHECKED;
}
} // namespace

CDialogWelcomePage::CDialogWelcomePage(UINT templateId, int headerIconId, CWnd* parent)
    : CUtilDialog(templateId, parent), m_templateId(templateId), m_headerIconId(headerIconId)
{
}

BOOL CDialogWelcomePage::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    // Only the first page passes a header icon, the others -1; none has a help topic.
    if (!InitHelp(m_headerIconId, -1, nullptr))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, m_templateId);
    return TRUE;
}

CDialogWelcome1::CDialogWelcome1(CWnd* parent) : CDialogWelcomePage(IDD_WELCOME1, IDR_MAINFRAME, parent) {}

CDialogWelcome1::~CDialogWelcome1() = default;

BOOL CDialogWelcome1::OnInitDialog()
{
    m_title.SubclassDlgItem(IDC_WELCOME_TITLE, this);
    if (!CDialogWelcomePage::OnInitDialog())
        return FALSE;
    m_title.SetFont("Arial", 15, TRUE, FALSE, FALSE);
    m_title.SetColors(TRUE, ::GetSysColor(COLOR_ACTIVECAPTION), 0);
    return TRUE;
}

CDialogWelcome2::CDialogWelcome2(CWnd* parent) : CDialogWelcomePage(IDD_WELCOME2, -1, parent) {}

CDialogWelcome2::~CDialogWelcome2() = default;

BOOL CDialogWelcome2::OnInitDialog()
{
    m_modern.SubclassDlgItem(IDC_WELCOME_MODERN, this);
    m_classic.SubclassDlgItem(IDC_WELCOME_CLASSIC, this);
    if (!CDialogWelcomePage::OnInitDialog())
        return FALSE;
    // Ticked at each opening; the stored setting is not read here.
    m_modern.SetCheck(BST_CHECKED);
    return TRUE;
}

void CDialogWelcome2::OnCancel()
{
    // Only the modern button is asked, so any other state stores 0.
    WriteSettingInt(SettingId::InterfaceModern, IsChecked(m_modern) ? 1 : 0);
    EndDialog(IDCANCEL);
}

CDialogWelcome3::CDialogWelcome3(CWnd* parent) : CDialogWelcomePage(IDD_WELCOME3, -1, parent) {}

CDialogWelcome3::~CDialogWelcome3() = default;

BOOL CDialogWelcome3::OnInitDialog()
{
    m_intro.SubclassDlgItem(IDC_WELCOME_INTRO, this);
    m_tips.SubclassDlgItem(IDC_WELCOME_TIPS, this);
    m_autoload.SubclassDlgItem(IDC_WELCOME_AUTOLOAD, this);
    if (!CDialogWelcomePage::OnInitDialog())
        return FALSE;
    m_intro.SetCheck(BST_CHECKED);
    m_tips.SetCheck(BST_CHECKED);
    m_autoload.SetCheck(BST_CHECKED);
    return TRUE;
}

void CDialogWelcome3::OnCancel()
{
    // The same setting that the tips dialog loads into its own check box.
    WriteSettingInt(SettingId::TipsShow, IsChecked(m_tips) ? 1 : 0);
    StoreAutoloadChoice(IsChecked(m_autoload));
    // The caller learns the intro choice only from this result: 1 when ticked, otherwise IDCANCEL,
    // which is 2.
    EndDialog(IsChecked(m_intro) ? 1 : IDCANCEL);
}

CDialogWelcome4::CDialogWelcome4(CWnd* parent) : CDialogWelcomePage(IDD_WELCOME4, -1, parent) {}

CDialogWelcome4::~CDialogWelcome4() = default;

BOOL CDialogWelcome4::OnInitDialog()
{
    m_wizard.SubclassDlgItem(IDC_WELCOME_WIZARD, this);
    m_demo.SubclassDlgItem(IDC_WELCOME_DEMO, this);
    m_default.SubclassDlgItem(IDC_WELCOME_DEFAULT, this);
    if (!CDialogWelcomePage::OnInitDialog())
        return FALSE;
    m_wizard.SetCheck(BST_CHECKED);
    return TRUE;
}

void CDialogWelcome4::OnCancel()
{
    // The results are resource ids of the file to start with; the default choice has none and
    // falls through to IDCANCEL, so its button is never asked.
    if (IsChecked(m_wizard))
        EndDialog(IDR_WELCOME_WIZARD);
    else if (IsChecked(m_demo))
        EndDialog(IDR_WELCOME_DEMO);
    else
        EndDialog(IDCANCEL);
}
