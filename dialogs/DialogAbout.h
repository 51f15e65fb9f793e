// The About box: the program's picture, the credits, links to the web site, the support address and
// the guide book's author, and buttons for the licence, the acknowledgements and the feedback form.
#pragma once

#include <functional>

#include "classlib/Controls.h"
#include "classlib/Dialog.h"
#include "util/UtilLabels.h"

class CDialogAbout : public CDialog
{
  public:
    // runFeedback: how the "Feedback..." button runs the form; empty runs CDialogFeedback.
    explicit CDialogAbout(std::function<void()> runFeedback = nullptr, CWnd* parent = nullptr);
    ~CDialogAbout() override;

    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    BOOL OnInitDialog() override;

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnThanks();
    afx_msg void OnFeedback();
    afx_msg void OnLicense();
    DECLARE_MESSAGE_MAP()

  private:
    std::function<void()> m_runFeedback;
    CStatic m_picture;
    CUtilStaticColored m_credits;
    CUtilStaticColored m_siteLabel;
    CUtilStaticColored m_supportLabel;
    CUtilLink m_site;
    CUtilLink m_support;
    CUtilLink m_book;
};
