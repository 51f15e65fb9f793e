// The password prompt that guards the start, the main window, the tray menu and the reminder pop-up,
// and the dialog that sets, changes or removes the password and chooses what it guards.
#pragma once

#include "classlib/Controls.h"
#include "data/Settings.h"
#include "util/UtilDialog.h"

class CDialogPassword : public CUtilDialog
{
  public:
    // The guard is the setting of the place that asks; the prompt tells what Cancel does there.
    explicit CDialogPassword(CWnd* parent = nullptr, SettingId guard = SettingId::DataLaunch);
    ~CDialogPassword() override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPasswordChange();
    DECLARE_MESSAGE_MAP()

  private:
    CButton m_okButton;
    CEdit m_edit;
    SettingId m_guard;
};

class CDialogSetPassword : public CUtilDialog
{
  public:
    explicit CDialogSetPassword(CWnd* parent = nullptr);
    ~CDialogSetPassword() override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnMaskChanged();
    afx_msg void UpdateOkButton();
    DECLARE_MESSAGE_MAP()

  private:
    BOOL IsChecked(UINT id) const;
    CString FieldText(UINT id) const;
    void ClearAndFocus(UINT id);

    int m_noPassword = 1;
};
