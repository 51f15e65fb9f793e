// Select Theme: the list of theme presets, from which the theme editor takes one to edit.
#pragma once

#include <windows.h>

#include "classlib/ListCtrl.h"
#include "classlib/String.h"
#include "util/UtilDialog.h"

class CDialogThemeSelect : public CUtilDialog
{
  public:
    CDialogThemeSelect();
    ~CDialogThemeSelect() override = default;

    // The name to preselect; refused once the dialog has a window and for an empty name. Without
    // one the dialog closes at once with IDCANCEL.
    BOOL SetInitialName(LPCSTR name);
    // The chosen name after a run that ended with IDOK.
    const CString& GetThemeName() const { return m_themeName; }

  protected:
    BOOL OnInitDialog() override;
    // The selected row's name with IDOK; without a selected row IDCANCEL.
    void OnOK() override;

    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    void UpdateOK();

    CListCtrl m_list;
    CString m_themeName;
};
