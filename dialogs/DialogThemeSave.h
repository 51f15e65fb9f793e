// Save as Theme: the name of a new theme preset, checked while it is typed.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/Controls.h"
#include "classlib/String.h"
#include "util/UtilComboHistory.h"
#include "util/UtilDialog.h"

class CDialogThemeSave : public CUtilDialog
{
  public:
    CDialogThemeSave();
    ~CDialogThemeSave() override;

    // The accepted name, trimmed, after a run that ended with IDOK.
    const CString& GetNewName() const { return m_newName; }

    // Trims the new name; shows the warning when it cannot name a new preset and enables OK only
    // when it can.
    BOOL ValidateName();

  protected:
    BOOL OnInitDialog() override;
    // Enter reaches here also while OK is off.
    void OnOK() override;

    afx_msg void OnNameEdited();
    afx_msg void OnNameChosen();
    DECLARE_MESSAGE_MAP()

  private:
    BOOL IsExistingName() const;
    void ShowWarning(UINT textId);

    CUtilComboHistory m_name;
    CStatic m_warningIcon;
    CStatic m_warningText;
    CString m_newName;
    CStringArray m_existing;
    HICON m_smallWarning = NULL;
};
