#include "views/DialogHalfYear.h"

#include "app/AppHelp.h"

BOOL CDialogHalfYear::OnInitDialog()
{
    CDialogViewPage::OnInitDialog();
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    return TRUE;
}

BOOL CDialogHalfYear::PreTranslateMessage(MSG* msg)
{
    if (TranslatePageKeys(this, m_accel, "halfy", msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}
