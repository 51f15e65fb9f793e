// Property sheets on the system's property sheet, and their pages.
//
// A sheet runs modally on our own message loop (DoModal) or is created
// modeless (Create); a sheet created with WS_CHILD lives inside a dialog as a
// control: no buttons of its own, sized to its tab control, its keys handled
// by the dialog, which gives it Ctrl+Tab. In wizard mode DoModal returns
// ID_WIZFINISH when Finish closed it. Page windows exist from their first
// activation until the sheet is destroyed; page objects outlive them.
#pragma once
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Dialog.h"

// The buttons of the system's property sheet.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
  public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCDLGTEMPLATE lpTemplate); // a template in memory

    PROPSHEETPAGEA m_psp = {};

    // Called when the page becomes active (TRUE shows it), when it is left
    // (FALSE keeps it), on OK or Apply (OnApply calls OnOK), on Cancel
    // (OnReset calls OnCancel), and for the wizard buttons: OnWizardBack and
    // OnWizardNext return 0 for the neighbouring page, -1 to stay or a template
    // id; OnWizardFinish returns FALSE to keep the wizard open.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    // A page never ends a dialog: OK and Cancel belong to its sheet.
    void OnOK() override;
    void OnCancel() override;
    // The sheet or the dialog around it does the keyboard navigation.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPropertySheet* GetSheet() const;

  protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  private:
    CString m_strCaption;
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
  public:
    explicit CPropertySheet(LPCSTR pszCaption = "", CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    PROPSHEETHEADERA m_psh = {};

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Creates the page's window when it has none yet.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CTabCtrl* GetTabControl();

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // Posted: the last request of a burst wins.
    void SetWizardButtons(DWORD dwFlags) { PostMessage(PSM_SETWIZBUTTONS, 0, dwFlags); }

    // Modal run; IDOK or ID_WIZFINISH when accepted, IDCANCEL otherwise, -1
    // when the sheet cannot be created.
    virtual INT_PTR DoModal();
    // dwStyle -1: a pop-up with caption and system menu.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    // The sheet's own set-up; a child sheet then loses its buttons and
    // shrinks to its tab control.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Ctrl+Tab and Ctrl+Shift+Tab pressed anywhere in the dialog: the child
    // sheet inside it turns to the next or the previous page, round from the
    // last to the first, as a click on that tab does (the page left may
    // refuse). Not for a control that takes every key (a text of several
    // lines types the tab), nor for a sheet whose tabs are hidden (something
    // else chooses its pages). TRUE when the key was taken.
    static BOOL TurnChildSheetByKey(HWND hDialog, const MSG* pMsg);

  protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    friend class CPropertyPage;
    BOOL CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle);
    void FitChildToTabs();

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_pageHeaders;
    CTabCtrl m_tabCtrl;
    INT_PTR m_nModalResult = IDCANCEL;
    BOOL m_bModal = FALSE; // while DoModal creates the sheet
};
