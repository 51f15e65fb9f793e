// Toolbar, status bar and tooltip controls, and the frame's two bars.
#pragma once
#include <vector>

#include "classlib/Frame.h"
#include "classlib/Wnd.h"

class CImageList;

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
  public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // A tool for a window (nIDTool 0: the whole window, else a rectangle of it).
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }

  private:
    void FillToolInfo(TOOLINFOA& info, CWnd* pWnd, UINT_PTR nIDTool) const;
};

class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL AddButtons(int nNumButtons, const TBBUTTON* lpButtons)
    {
        return (BOOL)SendMessage(TB_ADDBUTTONSA, nNumButtons, (LPARAM)lpButtons);
    }
    int GetButtonCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
    BOOL GetButton(int nIndex, TBBUTTON* lpButton) const
    {
        return (BOOL)SendMessage(TB_GETBUTTON, nIndex, (LPARAM)lpButton);
    }
    int CommandToIndex(UINT nID) const { return (int)SendMessage(TB_COMMANDTOINDEX, nID); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (BOOL)SendMessage(TB_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    BOOL GetRect(UINT nID, LPRECT lpRect) const { return (BOOL)SendMessage(TB_GETRECT, nID, (LPARAM)lpRect); }
    int GetButtonInfo(UINT nID, TBBUTTONINFOA* ptbbi) const
    {
        return (int)SendMessage(TB_GETBUTTONINFOA, nID, (LPARAM)ptbbi);
    }
    BOOL SetButtonInfo(UINT nID, const TBBUTTONINFOA* ptbbi)
    {
        return (BOOL)SendMessage(TB_SETBUTTONINFOA, nID, (LPARAM)ptbbi);
    }
    BOOL EnableButton(UINT nID, BOOL bEnable = TRUE)
    {
        return (BOOL)SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bEnable, 0));
    }
    BOOL CheckButton(UINT nID, BOOL bCheck = TRUE)
    {
        return (BOOL)SendMessage(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0));
    }
    BOOL IsButtonEnabled(UINT nID) const { return (BOOL)SendMessage(TB_ISBUTTONENABLED, nID); }
    BOOL IsButtonChecked(UINT nID) const { return (BOOL)SendMessage(TB_ISBUTTONCHECKED, nID); }
    BOOL IsButtonPressed(UINT nID) const { return (BOOL)SendMessage(TB_ISBUTTONPRESSED, nID); }
    int GetState(UINT nID) const { return (int)SendMessage(TB_GETSTATE, nID); }
    BOOL SetState(UINT nID, UINT nState)
    {
        return (BOOL)SendMessage(TB_SETSTATE, nID, MAKELPARAM(nState, 0));
    }
    BOOL SetBitmapSize(SIZE size)
    {
        return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy));
    }
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    BOOL SetIndent(int iIndent) { return (BOOL)SendMessage(TB_SETINDENT, iIndent); }
    void SetToolTips(CToolTipCtrl* pTip) { SendMessage(TB_SETTOOLTIPS, (WPARAM)pTip->m_hWnd); }
    CToolTipCtrl* GetToolTips() const;
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(TB_GETEXTENDEDSTYLE); }
    DWORD SetExtendedStyle(DWORD dwExStyle) { return (DWORD)SendMessage(TB_SETEXTENDEDSTYLE, 0, dwExStyle); }
    void AutoSize() { SendMessage(TB_AUTOSIZE); }
};

class CStatusBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CStatusBarCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    BOOL SetParts(int nParts, const int* pWidths)
    {
        return (BOOL)SendMessage(SB_SETPARTS, nParts, (LPARAM)pWidths);
    }
    // nType: 0, SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW.
    BOOL SetText(LPCSTR lpszText, int nPane, int nType)
    {
        return (BOOL)SendMessage(SB_SETTEXTA, nPane | nType, (LPARAM)lpszText);
    }
    CString GetText(int nPane, int* pType = nullptr) const;
    BOOL GetRect(int nPane, LPRECT lpRect) const
    {
        return (BOOL)SendMessage(SB_GETRECT, nPane, (LPARAM)lpRect);
    }
};

// The frame's toolbar: buttons and images from a TOOLBAR resource, button
// states updated at idle time by the frame's update handlers.
class CToolBar : public CToolBarCtrl
{
    DECLARE_DYNAMIC(CToolBar)
  public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of the TOOLBAR resource and the bitmap of the same id.
    BOOL LoadToolBar(UINT nIDResource);
    // The buttons alone, at the resource's image size: for a bar that draws its images itself.
    BOOL LoadToolBarButtons(UINT nIDResource);
    // The TOOLBAR resource last loaded, 0 before any.
    UINT GetResourceID() const { return m_nIDResource; }

  protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    BOOL Load(UINT nIDResource, BOOL withBitmap);

    UINT m_nIDResource = 0;
};

// Status-bar pane styles.
#define ID_SEPARATOR 0 // a pane without a text of its own
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_STRETCH 0x08000000 // takes the width the other panes leave

// The frame's status bar: panes with ids, widths and styles; a stretching
// pane follows the bar's width.
class CStatusBar : public CStatusBarCtrl
{
    DECLARE_DYNAMIC(CStatusBar)
  public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR panes start empty, others show their string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

  protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

  private:
    struct Pane
    {
        UINT nID;
        UINT nStyle;
        int cxWidth;
    };
    void ApplyPanes();
    std::vector<Pane> m_panes;
};
