/*
 * Shows a note with a centred picture and a box that stops it from appearing again. The box's
 * state is stored when the dialog is cancelled and read the next time it opens.
 */
#include "dialogs/DialogNote.h"

#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"

CDialogNote::CDialogNote(CWnd* parent) : CUtilDialog(IDD_NOTE, parent) {}

CDialogNote::~CDialogNote() = default;

BOOL CDialogNote::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(-1, -1, nullptr))
        return FALSE;
    m_picture.SubclassDlgItem(IDC_NOTE_PICTURE, this);
    m_hideBox.SubclassDlgItem(IDC_NOTE_HIDE, this);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_NOTE);

    RECT client{}, picture{};
    GetClientRect(&client);
    m_picture.GetWindowRect(&picture);
    ScreenToClient(&picture);
    const int width = picture.right - picture.left;
    m_picture.SetWindowPos(nullptr, client.right / 2 - width / 2, picture.top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // EndDialog during initialization closes the dialog before it is shown. It bypasses OnCancel,
    // which would store the box not yet ticked and bring the note back.
    if (ReadSettingInt(SettingId::HideMessage) != 0)
        EndDialog(IDCANCEL);
    return TRUE;
}

void CDialogNote::OnCancel()
{
    WriteSettingInt(SettingId::HideMessage, m_hideBox.GetCheck() == BST_CHECKED ? 1 : 0);
    CUtilDialog::OnCancel();
}
