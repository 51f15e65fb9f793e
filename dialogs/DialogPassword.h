// The password prompt that guards the start, the main window, the tray menu and the reminder pop-up,
// and the dialog that sets, changes or removes the password and chooses what it guards.
#pragma once

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

class CDialogPassword : public CUtilDialog
{
  public:
    explicit CDialogPassword(CWnd* parent = nullptr);
    ~CDialogPassword() override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg void OnPasswordChange();
    DECLARE_MESSAGE_MAP()

  private:
    CButton m_okButton;
    CEdit m_edit;
};

class CDialogSetPassword : public CUtilDialog
{
  public:
    explicit CDialogSetPassword(CWnd* parent = nullptr);
    ~CDialogSetPassword() override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg void OnMaskChanged();
    afx_msg void UpdateOkButton();
    DECLARE_MESSAGE_MAP()

  private:
    BOOL IsChecked(UINT id) const;
    CString FieldText(UINT id) const;
    void ClearAndFocus(UINT id);

    int m_noPassword = 1;
};
