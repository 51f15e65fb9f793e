/*
 * Asks for the name under which a theme is to be saved and lets OK through only for a valid one
 * not yet in use. Typing and choosing from the list both store the text in m_newName and call
 * ValidateName, which sets the warning and the OK button. The list of existing themes is read
 * once, when the dialog opens.
 */
#include "dialogs/DialogThemeSave.h"

#include "classlib/App.h"
#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilFiles.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
const int kNameHistoryEntries = 10;
const int kNameLength = 100;
} // namespace

BEGIN_MESSAGE_MAP(CDialogThemeSave, CUtilDialog)
ON_CBN_EDITCHANGE(IDC_THEME_NAME, OnNameEdited)
ON_CBN_SELENDOK(IDC_THEME_NAME, OnNameChosen)
END_MESSAGE_MAP()

CDialogThemeSave::CDialogThemeSave() : CUtilDialog(IDD_THEME_SAVE, nullptr) {}

CDialogThemeSave::~CDialogThemeSave()
{
    // An icon loaded without LR_SHARED belongs to the caller. It is still NULL if the dialog was
    // never opened.
    if (m_smallWarning != NULL)
        ::DestroyIcon(m_smallWarning);
}

BOOL CDialogThemeSave::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_THEME_SAVE, IDI_DIALOG_HELP, kHelpThemeSave))
        return FALSE;
    m_name.SubclassDlgItem(IDC_THEME_NAME, this);
    m_warningIcon.SubclassDlgItem(IDC_THEME_WARNING_ICON, this);
    m_warningText.SubclassDlgItem(IDC_THEME_WARNING_TEXT, this);
    // These exclusions have to be registered before TranslateWindow runs.
    ExcludeFromTranslation(&m_name);
    ExcludeFromTranslation(&m_warningIcon);
    ExcludeFromTranslation(&m_warningText);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_THEME_SAVE);

    m_smallWarning = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_NAME_WARNING),
                                         IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    m_warningIcon.SetIcon(m_smallWarning);
    m_name.Init("ThemeNames", kNameHistoryEntries, kNameLength);
    GetThemeStore()->GetThemeList(m_existing);
    // In a new object the name is still empty, so this turns OK off without a warning.
    ValidateName();
    return TRUE;
}

void CDialogThemeSave::OnNameEdited()
{
    m_name.GetWindowText(m_newName);
    ValidateName();
}

void CDialogThemeSave::OnNameChosen()
{
    const int chosen = m_name.GetCurSel();
    if (chosen == CB_ERR)
        return;
    // Read from the list entry, since the edit field may not show the choice yet at this
    // notification.
    m_name.GetLBText(chosen, m_newName);
    ValidateName();
}

// Case is ignored, so "blue" is taken when "Blue" exists.
BOOL CDialogThemeSave::IsExistingName() const
{
    for (INT_PTR i = 0; i < m_existing.GetSize(); ++i)
        if (m_existing[i].CompareNoCase(m_newName) == 0)
            return TRUE;
    return FALSE;
}

void CDialogThemeSave::ShowWarning(UINT textId)
{
    m_warningText.SetWindowText(GetTranslator()->GetString(textId));
    m_warningIcon.ShowWindow(SW_SHOW);
    m_warningText.ShowWindow(SW_SHOW);
}

// The old warning is hidden first, so at most the latest one shows. An empty name, or one of
// blanks only, is refused silently; validity is tested before the search for duplicates.
BOOL CDialogThemeSave::ValidateName()
{
    UtilStrTrimBlanks(m_newName);
    m_warningIcon.ShowWindow(SW_HIDE);
    m_warningText.ShowWindow(SW_HIDE);
    BOOL accepted = FALSE;
    if (!m_newName.IsEmpty())
    {
        // A device name (CON, NUL, COM1 ...), a control character or a path too long cannot name a
        // preset either.
        if (!CCalendarTheme::IsValidName(m_newName))
            ShowWarning(UtilIsReservedName(m_newName) ? TextId::ReservedThemeName : TextId::InvalidThemeName);
        else if (IsExistingName())
            ShowWarning(TextId::ThemeExists);
        else
            accepted = TRUE;
    }
    UtilEnableWindow(GetDlgItem(IDOK), accepted);
    return accepted;
}

void CDialogThemeSave::OnOK()
{
    if (!GetDlgItem(IDOK)->IsWindowEnabled() || !ValidateName())
        return;
    CUtilDialog::OnOK();
}
