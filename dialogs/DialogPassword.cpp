/*
 * Asks for the password and lets it be changed, on top of the password store. The prompt ends with
 * IDOK on a match, or at once when no password is set. The other dialog checks the old password,
 * then that the two new entries agree, then stores the new one, and only after that writes the
 * mask and guard settings; a failed step keeps it open. Both wipe the copies of typed text they
 * read from their fields.
 */
#include "dialogs/DialogPassword.h"

#include "classlib/App.h"
#include "data/DataContext.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"

namespace
{

// Loading, saving and the test for at least one ticked guard all loop over this table. A new guard
// needs a row here and a line in the message map, so that its click refreshes OK.
const struct
{
    UINT id;
    SettingId setting;
} kGuardBoxes[] = {{IDC_PASS_LAUNCH, SettingId::DataLaunch},
                   {IDC_PASS_MAINSHOW, SettingId::DataMainShow},
                   {IDC_PASS_REMINDSHOW, SettingId::DataRemindShow},
                   {IDC_PASS_TRAYOPEN, SettingId::DataTrayOpen}};

const UINT kFields[] = {IDC_PASS_OLD, IDC_PASS_NEW, IDC_PASS_CONFIRM};

// What the prompt says where Cancel does not end the program, which the template's text says it does.
const struct
{
    SettingId guard;
    UINT text;
} kPromptNotes[] = {{SettingId::DataMainShow, TextId::WindowPasswordNote},
                    {SettingId::DataTrayOpen, TextId::MenuPasswordNote},
                    {SettingId::DataRemindShow, TextId::ReminderPasswordNote}};

// Typed passwords do not stay in freed memory longer than needed.
void Wipe(CString& text)
{
    // SecureZeroMemory is used because a plain memset just before the text is released may be
    // optimised away. It has to run before Empty, which drops the characters and the length needed
    // here.
    if (!text.IsEmpty())
        SecureZeroMemory(text.GetBuffer(text.GetLength()), text.GetLength());
    text.Empty();
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogPassword, CUtilDialog)
ON_EN_CHANGE(IDC_PASS_PROMPT_EDIT, OnPasswordChange)
END_MESSAGE_MAP()

CDialogPassword::CDialogPassword(CWnd* parent, SettingId guard)
    : CUtilDialog(IDD_PASSWORD, parent), m_guard(guard)
{
}

CDialogPassword::~CDialogPassword() = default;

BOOL CDialogPassword::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_PASSWORD_PROMPT, IDI_DIALOG_HELP, kHelpPasswordPrompt))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_PASSWORD);
    for (const auto& note : kPromptNotes)
        if (note.guard == m_guard)
            SetDlgItemText(IDC_PASS_NOTE, GetTranslator()->GetString(note.text));
    SetWindowText("Lunavell");
    m_okButton.SubclassDlgItem(IDOK, this);
    m_edit.SubclassDlgItem(IDC_PASS_PROMPT_EDIT, this);
    m_edit.LimitText(kPasswordMaxLength);
    if (!PasswordIsSet())
    {
        // Nothing to focus in a prompt that ends unseen: focusing it would take the activation from
        // the main window.
        EndDialog(IDOK);
        return FALSE;
    }
    // No change notification has come yet, so the button's first state is set by hand: disabled
    // while the field is empty.
    OnPasswordChange();
    return TRUE;
}

void CDialogPassword::OnPasswordChange()
{
    m_okButton.EnableWindow(m_edit.GetWindowTextLength() > 0);
}

void CDialogPassword::OnOK()
{
    CString typed;
    m_edit.GetWindowText(typed);
    const BOOL matches = PasswordMatches(typed);
    // Wiped before the branch, so the copy is gone on both ways out and while the message box
    // waits.
    Wipe(typed);
    if (matches)
    {
        CUtilDialog::OnOK();
        return;
    }
    AfxMessageBox(GetTranslator()->GetString(TextId::WrongPassword), MB_OK);
    m_edit.SetWindowText("");
    m_edit.SetFocus();
}

BEGIN_MESSAGE_MAP(CDialogSetPassword, CUtilDialog)
ON_BN_CLICKED(IDC_PASS_MASK, OnMaskChanged)
ON_EN_CHANGE(IDC_PASS_OLD, UpdateOkButton)
ON_EN_CHANGE(IDC_PASS_NEW, UpdateOkButton)
ON_EN_CHANGE(IDC_PASS_CONFIRM, UpdateOkButton)
ON_BN_CLICKED(IDC_PASS_LAUNCH, UpdateOkButton)
ON_BN_CLICKED(IDC_PASS_MAINSHOW, UpdateOkButton)
ON_BN_CLICKED(IDC_PASS_REMINDSHOW, UpdateOkButton)
ON_BN_CLICKED(IDC_PASS_TRAYOPEN, UpdateOkButton)
END_MESSAGE_MAP()

CDialogSetPassword::CDialogSetPassword(CWnd* parent) : CUtilDialog(IDD_SETPASSWORD, parent) {}

CDialogSetPassword::~CDialogSetPassword() = default;

BOOL CDialogSetPassword::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_PASSWORD, IDI_DIALOG_HELP, kHelpSetPassword))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_SETPASSWORD);
    for (UINT id : kFields)
        SendDlgItemMessage(id, EM_LIMITTEXT, kPasswordMaxLength, 0);
    // Without a password there is no old one to ask for: the field is disabled, and UpdateOkButton
    // reads this flag to let OK through without it.
    m_noPassword = !PasswordIsSet();
    BOOL focusMoved = FALSE;
    if (m_noPassword)
    {
        GetDlgItem(IDC_PASS_OLD)->EnableWindow(FALSE);
        GetDlgItem(IDC_PASS_NEW)->SetFocus();
        focusMoved = TRUE;
    }
    CheckDlgButton(IDC_PASS_MASK, ReadSettingInt(SettingId::DataMask) != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& box : kGuardBoxes)
        CheckDlgButton(box.id, ReadSettingInt(box.setting) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton sends no click notification, so the mask and the OK button are brought in
    // line with the loaded boxes here.
    OnMaskChanged();
    UpdateOkButton();
    // Windows sets the default focus when this returns TRUE, which would undo the move to the new
    // password's field.
    return !focusMoved;
}

BOOL CDialogSetPassword::IsChecked(UINT id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

CString CDialogSetPassword::FieldText(UINT id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CDialogSetPassword::OnMaskChanged()
{
    const char mask = IsChecked(IDC_PASS_MASK) ? '*' : 0;
    for (UINT id : kFields)
    {
        SendDlgItemMessage(id, EM_SETPASSWORDCHAR, static_cast<BYTE>(mask), 0);
        GetDlgItem(id)->Invalidate();
    }
}

void CDialogSetPassword::UpdateOkButton()
{
    BOOL anyGuard = FALSE;
    for (const auto& box : kGuardBoxes)
        anyGuard = anyGuard || IsChecked(box.id);
    // Only the length is asked for, so the text is not copied at each keystroke. With no password
    // set, one ticked guard is enough for OK.
    const BOOL oldGiven = ::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_PASS_OLD)) > 0;
    GetDlgItem(IDOK)->EnableWindow((oldGiven || m_noPassword) && anyGuard);
}

void CDialogSetPassword::ClearAndFocus(UINT id)
{
    SetDlgItemText(id, "");
    GetDlgItem(id)->SetFocus();
}

void CDialogSetPassword::OnOK()
{
    if (PasswordIsSet())
    {
        CString old = FieldText(IDC_PASS_OLD);
        const BOOL matches = PasswordMatches(old);
        Wipe(old);
        if (!matches)
        {
            AfxMessageBox(GetTranslator()->GetString(TextId::WrongOldPassword), MB_OK);
            ClearAndFocus(IDC_PASS_OLD);
            return;
        }
    }
    CString newText = FieldText(IDC_PASS_NEW), confirm = FieldText(IDC_PASS_CONFIRM);
    const BOOL same = newText.CompareNoCase(confirm) == 0;
    Wipe(confirm);
    if (!same)
    {
        Wipe(newText);
        AfxMessageBox(GetTranslator()->GetString(TextId::NewPasswordsDiffer), MB_OK);
        CEdit* field = static_cast<CEdit*>(GetDlgItem(IDC_PASS_NEW));
        field->SetFocus();
        field->SetSel(0, -1);
        return;
    }
    const BOOL stored = PasswordSave(newText);
    Wipe(newText);
    if (!stored)
    {
        // She must not be told she is protected when she is not.
        CString text = GetTranslator()->GetString(TextId::CannotSaveFile);
        // In a text such as "Cannot write %s." the place is 13: the first 13 characters, the path,
        // then the rest from 15 on. A translation without the placeholder is shown as it stands.
        const int place = text.Find("%s");
        if (place >= 0)
            text = text.Left(place) + PasswordKeyPath() + text.Mid(place + 2);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    // Written only once the password is stored, so a failed save leaves the earlier choice of
    // guarded places in force.
    WriteSettingInt(SettingId::DataMask, IsChecked(IDC_PASS_MASK));
    for (const auto& box : kGuardBoxes)
        WriteSettingInt(box.setting, IsChecked(box.id));
    AfxMessageBox(GetTranslator()->GetString(TextId::PasswordChanged), MB_OK | MB_ICONINFORMATION);
    CUtilDialog::OnOK();
}
