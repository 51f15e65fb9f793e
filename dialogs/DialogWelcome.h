// The four pages of the first start: a greeting, the look, three start options and the first
// calendar. Each stores its choices when it is left, whichever way.
#pragma once

#include "classlib/Controls.h"
#include "util/UtilDialog.h"
#include "util/UtilLabels.h"

// What the pages share: one "Continue" button with the id IDCANCEL, the frame, the translation.
class CDialogWelcomePage : public CUtilDialog
{
  protected:
    CDialogWelcomePage(UINT templateId, int headerIconId, CWnd* parent);
    BOOL OnInitDialog() override;

  private:
    UINT m_templateId;
    int m_headerIconId;
};

class CDialogWelcome1 : public CDialogWelcomePage
{
  public:
    explicit CDialogWelcome1(CWnd* parent = nullptr);
    ~CDialogWelcome1() override;

  protected:
    BOOL OnInitDialog() override;

  private:
    CUtilStaticColored m_title;
};

class CDialogWelcome2 : public CDialogWelcomePage
{
  public:
    explicit CDialogWelcome2(CWnd* parent = nullptr);
    ~CDialogWelcome2() override;

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    CButton m_modern;
    CButton m_classic;
};

class CDialogWelcome3 : public CDialogWelcomePage
{
  public:
    explicit CDialogWelcome3(CWnd* parent = nullptr);
    ~CDialogWelcome3() override;

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    CButton m_intro;
    CButton m_tips;
    CButton m_autoload;
};

class CDialogWelcome4 : public CDialogWelcomePage
{
  public:
    explicit CDialogWelcome4(CWnd* parent = nullptr);
    ~CDialogWelcome4() override;

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    CButton m_wizard;
    CButton m_demo;
    CButton m_default;
};
