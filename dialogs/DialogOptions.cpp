#include "dialogs/DialogOptions.h"

#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"

namespace
{
const int kTabWidthDialogUnits = 60;
} // namespace

CDialogOptions::CDialogOptions(const OptionsActions& actions, CWnd* parent)
    : CUtilDialog(IDD_OPTIONS, parent), m_actions(actions), m_main(m_actions), m_private(m_actions),
      m_lang(m_actions), m_other(m_actions)
{
}

CDialogOptions::~CDialogOptions()
{
    // The pages and the sheet go before the members they use.
    if (IsWindow())
        CUtilDialog::DestroyWindow();
}

BOOL CDialogOptions::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_OPTIONS, IDI_DIALOG_HELP, kHelpOptions))
        return FALSE;
    m_sheet.AddPage(&m_main);
    m_sheet.AddPage(&m_private);
    m_sheet.AddPage(&m_lang);
    m_sheet.AddPage(&m_other);
    m_sheet.CreateInDialog(this, 6, 28);
    m_sheet.SetTabWidth(kTabWidthDialogUnits);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_OPTIONS);

    m_main.Load();
    m_private.Load();
    m_lang.Load();
    m_other.Load();
    return TRUE;
}

void CDialogOptions::OnOK()
{
    // Her name and notes must not be lost: a calendar that cannot be written keeps the dialog open. It is
    // written first, so that a Cancel after that finds no other page's settings stored.
    if (m_private.Save() < 0)
        return;
    m_main.Save();
    m_lang.Save();
    m_other.Save();
    CUtilDialog::OnOK();
}
