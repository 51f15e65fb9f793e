// The main frame window: menu, icon, accelerators and title from one
// resource id, bars around the client area, status-bar prompts and command
// routing to its active page and the application.
#pragma once
#include "classlib/Wnd.h"

#define AFX_IDW_TOOLBAR 0xE800     // child id of the frame's toolbar
#define AFX_IDW_STATUS_BAR 0xE801  // child id of the frame's status bar
#define AFX_IDS_IDLEMESSAGE 0xE001 // prompt id shown when no menu item is tracked

// Frames are allocated with new: the object deletes itself after its window
// is destroyed. Destroying the application's main window ends the message loop.
class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
  public:
    CFrameWnd() = default;

    // Creates the frame with the menu, accelerators, class icon and title
    // (the string up to its first newline) of resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                           CWnd* pParentWnd = nullptr);

    // Places the toolbar (AFX_IDW_TOOLBAR) at the top and the status bar
    // (AFX_IDW_STATUS_BAR) at the bottom; derived frames override it to lay
    // out what lies between, after calling the base.
    virtual void RecalcLayout();
    // The prompt of a command: its string resource up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }
    void SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

    // The page that is offered every command first (NULL: none).
    void SetActiveView(CWnd* pPage) { m_pActiveView = pPage; }

    // The active page, then the frame's own table, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HMENU m_hMenuDefault = nullptr; // the menu the frame was loaded with or given
    HACCEL m_hAccelTable = nullptr;

  protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Whether LoadFrame gives the window the resource's menu; a frame that makes a menu of its own
    // spares loading one only to destroy it.
    BOOL m_bResourceMenu = TRUE;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp = 0;        // the resource id of LoadFrame
    UINT m_nIDTracking = 0;    // the menu item under the mouse
    UINT m_nIDLastMessage = 0; // the id of the prompt shown last

    DECLARE_MESSAGE_MAP()

  private:
    CWnd* m_pActiveView = nullptr;
};
