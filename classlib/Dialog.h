// Dialogs: modal (our own loop), modeless, and child pages of a frame.
#pragma once
#include "classlib/Rect.h"
#include "classlib/Wnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
  public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Modal run of the template: the owner (the parent, or for NULL the main
    // window, then its last active pop-up) is disabled while it runs. Returns
    // the EndDialog code, -1 when the window cannot be created, IDCANCEL when
    // the program is quitting.
    virtual INT_PTR DoModal();
    // Modeless creation (also a WS_CHILD page of a frame or sheet). FALSE when
    // the window cannot be created or OnInitDialog ended or destroyed the dialog.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // The same from a template in memory.
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    void InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Ends a modal run (at once, also from OnInitDialog) with nResult. A
    // modeless top-level dialog is hidden; a child page stays as it is.
    void EndDialog(int nResult);
    // TRUE while DoModal runs the dialog.
    BOOL IsModal() const { return m_bModal; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();     // IDOK: EndDialog(IDOK)
    virtual void OnCancel(); // IDCANCEL, Escape, Close: EndDialog(IDCANCEL)
    // Keyboard navigation of the dialog (IsDialogMessage); Ctrl+Tab turns the
    // pages of a sheet inside it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void GotoDlgCtrl(CWnd* pWndCtrl)
    {
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, TRUE);
    }
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

  protected:
    // A command the page does not handle goes on to its parent's routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;

    DECLARE_MESSAGE_MAP()

  private:
    LPCDLGTEMPLATE LoadTemplate() const;
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd);
    void RunModalLoop();

    INT_PTR m_nModalResult = -1;
    BOOL m_bEnded = FALSE;
    BOOL m_bModal = FALSE;
    BOOL m_bCreating = FALSE;
};

// Where the window's top left corner is on the screen.
CPoint AfxWindowOrigin(HWND hWnd);
// Centres a top-level window on its owner (on the screen when it has none or the owner is hidden)
// unless it moved from before, the place it had before its initialisation ran.
void AfxCentreUnlessPlaced(CWnd* pWnd, POINT before);

// The window that owns a new top-level dialog or message box: pParent, or
// the main window, as its top-level window's last active pop-up; NULL when
// there is none.
HWND AfxGetSafeOwner(CWnd* pParent);
