// The feedback form: marks for eight aspects of the program, where the user learned of it and got
// it, an address for news and a comment, sent as a fixed plain-text letter through the mail client.
#pragma once

#include "classlib/Controls.h"
#include "util/UtilDialog.h"
#include "util/UtilLabels.h"
#include "util/UtilMapi.h"

extern const char kFeedbackSubject[];

class CDialogFeedback : public CUtilDialog
{
  public:
    explicit CDialogFeedback(CWnd* parent = nullptr);
    ~CDialogFeedback() override;

    // The body of the mail as the form shows now.
    CString ComposeLetter() const;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnChoiceClicked(UINT id);
    DECLARE_MESSAGE_MAP()

  private:
    void UpdateEnabledStates();
    BOOL IsChecked(UINT id) const;
    CString Text(UINT id) const;
    int Mark(UINT id) const;

    CUtilStaticColored m_marksNote;
    CUtilMapi m_mail;
};
