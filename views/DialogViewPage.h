// What the four view pages of the main window have in common: a child dialog with a titled header
// band, the look it is painted in and a re-translation on a change of language.
#pragma once

#include <vector>

#include "classlib/Afx.h"

class CUtilDialogTemplate;

class CDialogViewPage : public CDialog
{
  public:
    explicit CDialogViewPage(UINT templateId);

    // A child page of the main frame, hidden until the frame switches to it; the controls of the
    // ids given are made hidden too.
    BOOL CreatePage(CWnd* parent, const std::vector<UINT>& hiddenControls = {});
    // The page made from a copy of its template.
    BOOL CreatePage(CWnd* parent, const CUtilDialogTemplate& made);

    // Takes the title shown in the header band and repaints the page.
    virtual void ApplyLanguage(int write, LPCSTR title);
    virtual void SetModernStyle(BOOL modern);

    const CString& GetTitle() const { return m_title; }
    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL IsModern() const { return m_modern; }

  protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CString m_title;
    BOOL m_modern = TRUE;
    // Whether the last change of language wrote english.lng.
    int m_languageWrite = 0;
};

// Test seam: asked before a page is made; FALSE makes the making fail (NULL: every page is made).
typedef BOOL (*ViewPageCreateHook)(CDialogViewPage& page);
void SetViewPageCreateHook(ViewPageCreateHook hook);
