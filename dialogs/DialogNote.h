// The note that the program keeps running in the notification area while its window is hidden,
// shown until the user ticks its box.
#pragma once

#include "classlib/Controls.h"
#include "util/UtilDialog.h"

class CDialogNote : public CUtilDialog
{
  public:
    explicit CDialogNote(CWnd* parent = nullptr);
    ~CDialogNote() override;

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    CStatic m_picture;
    CButton m_hideBox;
};
