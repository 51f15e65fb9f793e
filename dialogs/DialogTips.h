// The tip of the day: one of twenty tips about shortcuts, in turn across dialogs and runs.
#pragma once

#include "classlib/Controls.h"
#include "util/UtilDialog.h"
#include "util/UtilLabels.h"

class CDialogTips : public CUtilDialog
{
  public:
    static const int TipCount = 20;

    explicit CDialogTips(CWnd* parent = nullptr);
    ~CDialogTips() override;

    // The tip to show for a stored next index, and the index stored after it.
    static int TipFor(int storedIndex);
    int GetShownTip() const { return m_tip; }

    afx_msg void OnNextTip();

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

  private:
    CUtilStaticColored m_box;
    CUtilStaticColored m_title;
    CUtilStaticColored m_text;
    CButton m_showBox;
    int m_tip = 0;
};
