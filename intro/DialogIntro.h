// The intro viewer's window: five local pages in the web-browser control, paged by Back and Next.
#pragma once

#include "classlib/Afx.h"
#include "classlib/WebBrowser.h"
#include "intro/IntroResource.h"

// The number of pages.
const int kIntroPageCount = 5;

// The window's place: preferredWidth wide, or half the work area when that is not less, against the
// work area's right edge from its top to its bottom.
CRect IntroWindowRect(const RECT& workArea, int preferredWidth);
// The page's file in the folder Zelvo beside the program; empty outside 0 to 4.
CString IntroPagePath(int page);

class CDialogIntro : public CDialog
{
  public:
    enum
    {
        IDD = IDD_INTRO
    };

    explicit CDialogIntro(CWnd* pParent = nullptr);

    void ShowPage();
    void UpdateTitle();
    void RepositionControls();

    // Tests: the work area the window is placed in, instead of the system's (NULL restores it).
    static void OverrideWorkArea(const RECT* workArea);

  protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnBack();
    afx_msg void OnNext();
    DECLARE_MESSAGE_MAP()

  private:
    void PlaceWindow();
    void CreateBrowser();

    CButton m_close;
    CButton m_next;
    CButton m_back;
    CWebBrowser m_browser;
    HICON m_hIcon;
    int m_page = 0;
};
