/*
 * Runs a main window: loads its resources, lays out its bars, routes commands and shows prompts in
 * the status bar. A command is offered to the active view, then the frame, then the application,
 * and the first to return TRUE ends the search. Menu tracking picks a prompt id and sends
 * WM_SETMESSAGESTRING, whose handler writes the text and records the id, so that an unchanged
 * prompt is not sent again.
 */
#include "classlib/Frame.h"

#include "classlib/App.h"
#include "classlib/Menu.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    // PreCreateWindow takes the class icon from this id, so it is set before CreateEx.
    m_nIDHelp = nIDResource;
    CString title;
    title.LoadString(nIDResource);
    const int newline = title.Find('\n');
    if (newline >= 0)
        title = title.Left(newline);
    m_hMenuDefault = m_bResourceMenu ? ::LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource)) : nullptr;
    m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));
    return CreateEx(0, nullptr, title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // LoadFrame passes no class name, so one is registered here; a class already chosen is kept.
    // An id of 0 leaves the class without an icon.
    if (cs.lpszClass == nullptr)
    {
        HICON hIcon =
            m_nIDHelp != 0 ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDHelp)) : nullptr;
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_BTNFACE + 1), hIcon);
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return cs.lpszClass != nullptr;
}

void CFrameWnd::PostNcDestroy()
{
    // No member may be touched after this, also not by an override that has called the base.
    delete this;
}

void CFrameWnd::RecalcLayout()
{
    // Both bars place themselves along the parent's edge when told to resize. A bar counts by its own
    // style: the frame may still be hidden, and it is not resized again when it is shown.
    auto shown = [](HWND bar)
    { return bar != nullptr && (::GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) != 0; };
    if (HWND hToolBar = ::GetDlgItem(m_hWnd, AFX_IDW_TOOLBAR); shown(hToolBar))
        ::SendMessageA(hToolBar, TB_AUTOSIZE, 0, 0);
    if (HWND hStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR); shown(hStatus))
        ::SendMessageA(hStatus, WM_SIZE, 0, 0);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.LoadString(nID);
    // The string "Open a file\nOpen" has its newline at index 11, so the prompt is "Open a file".
    const int newline = rMessage.Find('\n');
    if (newline >= 0)
        rMessage = rMessage.Left(newline);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A code with WM_NOTIFY in its high word is a control's notification and is offered only to
    // the frame's own table.
    const bool command = HIWORD(nCode) != WM_NOTIFY;
    if (command && m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return command && app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the key was translated into a command and must not be dispatched again. Without a
    // table the result is FALSE.
    return m_hAccelTable != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
           ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area worth laying out; restoring it brings another WM_SIZE.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // Destroying the window also leads to PostNcDestroy, so the frame object may be gone
    // afterwards.
    DestroyWindow();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
    {
        Default();
        return;
    }
    CCmdUI state;
    // One state object serves the whole popup; its index and id are set anew before each DoUpdate.
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue; // separators and submenus
        state.DoUpdate(this);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Windows signals a closed menu by flags of 0xFFFF with a null menu handle. For a submenu
    // nItemID is a position, not a command id, so tracking falls to 0, which blanks the prompt.
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE; // the menu closed
    else if (nFlags & (MF_SEPARATOR | MF_POPUP))
        m_nIDTracking = 0;
    else
        m_nIDTracking = nItemID;
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    CString text;
    // Text in lParam wins over the id in wParam; with both zero the text stays empty and clears
    // the pane.
    if (lParam != 0)
        text = (LPCSTR)lParam;
    else if (wParam != 0)
        GetMessageString((UINT)wParam, text);
    if (HWND hStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR); hStatus != nullptr)
    {
        // The high word holds the pane's drawing type. Passing it back with part 0 in the low byte
        // keeps the look: SBT_NOBORDERS (0x0100) stays 0x0100.
        const UINT type = HIWORD(::SendMessageA(hStatus, SB_GETTEXTLENGTHA, 0, 0));
        ::SendMessageA(hStatus, SB_SETTEXTA, type, (LPARAM)(LPCSTR)text);
    }
    // Literal text sent with id 0 records 0, so the next menu item with a nonzero id differs and
    // its prompt is shown.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}
