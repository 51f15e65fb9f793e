/*
 * Drives the system's tooltip, toolbar and status bar controls by window messages. A toolbar is
 * filled by turning a resource into a layout, the layout into TBBUTTON records, and these into
 * buttons. At idle time its update handler walks the buttons and lets the parent window's handlers
 * set each command's state through a CToolCmdUI. The status bar keeps its panes in m_panes, and
 * ApplyPanes derives the control's parts from them after each change of panes or size.
 * SetIndicators has to run before single panes can be changed, since it creates them.
 */
#include "classlib/Bars.h"

#include "classlib/App.h"
#include "classlib/ImageList.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CToolBarCtrl)
IMPLEMENT_DYNAMIC(CStatusBar, CStatusBarCtrl)

namespace
{

// A toolbar button's state in the update handlers.
class CToolCmdUI : public CCmdUI
{
  public:
    // The toolbar is borrowed, not owned; it has to outlive this object, which the idle handler
    // creates on its stack.
    explicit CToolCmdUI(CToolBarCtrl* pToolBar) : m_pToolBar(pToolBar) {}
    void Enable(BOOL bOn) override { m_pToolBar->EnableButton(m_nID, bOn); }
    // Takes 0 for unchecked, 1 for checked and 2 for indeterminate. With 2 the checked bit is
    // cleared and the indeterminate bit set, so the two are not shown together.
    void SetCheck(int nCheck) override
    {
        m_pToolBar->CheckButton(m_nID, nCheck == 1);
        // Read after CheckButton: SetState replaces the whole state, so an older value would undo
        // the check just made, and a value built from nothing would lose the enabled bit.
        const int state = m_pToolBar->GetState(m_nID);
        m_pToolBar->SetState(m_nID, nCheck == 2 ? (state | TBSTATE_INDETERMINATE)
                                                : (state & ~TBSTATE_INDETERMINATE));
    }
    // A radio item looks like a checked button. The others of its group are not touched here;
    // their own updates have to uncheck them.
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    // A handler may serve a menu item and a button alike; a text meant for the menu leaves the
    // button as it is.
    void SetText(LPCSTR) override {}

  private:
    CToolBarCtrl* m_pToolBar;
};

// A TOOLBAR resource: bitmap width and height and the command ids (0 a separator). The resource
// compiler of the platform writes version 1 and WORDs; windres writes DWORDs without a version.
struct ToolBarLayout
{
    UINT width = 0;
    UINT height = 0;
    std::vector<UINT> ids;
};

// Fills layout from either form and returns false, with layout untouched, when the data fits
// neither. The WORD form is tried first.
bool ReadToolBarResource(const BYTE* data, DWORD size, ToolBarLayout& layout)
{
    const WORD* words = (const WORD*)data;
    // The second word tells the forms apart: in the DWORD form it is the high half of the width,
    // so a width of 1 reads as 1, 0 and falls through. The size is tested before words[3] is read.
    // Three ids need (4 + 3) * 2 = 14 bytes.
    if (size >= 4 * sizeof(WORD) && words[0] == 1 && words[1] != 0 && size >= (4 + words[3]) * sizeof(WORD))
    {
        layout.width = words[1];
        layout.height = words[2];
        layout.ids.assign(words + 4, words + 4 + words[3]);
        return true;
    }
    const DWORD* dwords = (const DWORD*)data;
    // The first test keeps the unsigned subtraction from wrapping, and dividing instead of
    // multiplying the count keeps a huge count from overflowing. A block of 20 bytes has room for
    // (20 - 12) / 4 = 2 ids.
    if (size >= 3 * sizeof(DWORD) && dwords[2] <= (size - 3 * sizeof(DWORD)) / sizeof(DWORD))
    {
        layout.width = dwords[0];
        layout.height = dwords[1];
        layout.ids.assign(dwords + 3, dwords + 3 + dwords[2]);
        return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// CToolTipCtrl

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | dwStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr);
}

// Id 0 names the tool by its window handle, with the parent as the window that gets the
// notifications. Any other id names an area inside pWnd itself.
void CToolTipCtrl::FillToolInfo(TOOLINFOA& info, CWnd* pWnd, UINT_PTR nIDTool) const
{
    info = {};
    info.cbSize = sizeof info;
    if (nIDTool == 0)
    {
        info.hwnd = ::GetParent(pWnd->m_hWnd);
        info.uFlags = TTF_IDISHWND;
        info.uId = (UINT_PTR)pWnd->m_hWnd;
    }
    else
    {
        info.hwnd = pWnd->m_hWnd;
        info.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOA info;
    FillToolInfo(info, pWnd, nIDTool);
    // The tooltip control then watches the tool window's mouse messages itself, so the caller need
    // not pass them on with RelayEvent.
    info.uFlags |= TTF_SUBCLASS;
    if (lpRectTool != nullptr)
        info.rect = *lpRectTool;
    info.lpszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&info);
}

// ---------------------------------------------------------------------------
// CToolBarCtrl

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control needs the structure's size before any bitmap or button is added, so this is sent
    // right after creation.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

// Returns the index of the first new image, or -1 on failure. The bitmap is named by instance and
// resource id, so no bitmap handle has to be kept alive here.
int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP bitmap = {AfxGetResourceHandle(), nBitmapID};
    return (int)SendMessage(TB_ADDBITMAP, nNumButtons, (LPARAM)&bitmap);
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const
{
    HWND hTip = (HWND)SendMessage(TB_GETTOOLTIPS);
    // The cast is unchecked: it relies on the object registered for the tip window being a
    // CToolTipCtrl.
    return static_cast<CToolTipCtrl*>(FromHandlePermanent(hTip));
}

// ---------------------------------------------------------------------------
// CToolBar

BEGIN_MESSAGE_MAP(CToolBar, CToolBarCtrl)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // A toolbar works out its own size and place from its parent, so no rectangle is needed.
    const RECT empty = {0, 0, 0, 0};
    return Create(dwStyle | dwCtrlStyle, empty, pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    return Load(nIDResource, TRUE);
}

BOOL CToolBar::LoadToolBarButtons(UINT nIDResource)
{
    return Load(nIDResource, FALSE);
}

// Missing or malformed resource data gives FALSE before the control is changed; a later failure
// leaves the steps already taken in place. The resource id is stored only on success.
BOOL CToolBar::Load(UINT nIDResource, BOOL withBitmap)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDResource), MAKEINTRESOURCEA(241));
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    // Each lookup passes a null on to the next, so the one test below covers all three.
    const BYTE* data = hData != nullptr ? (const BYTE*)::LockResource(hData) : nullptr;
    ToolBarLayout layout;
    if (data == nullptr || !ReadToolBarResource(data, ::SizeofResource(hInstance, hResource), layout))
        return FALSE;

    std::vector<TBBUTTON> buttons(layout.ids.size());
    // Counts images apart from buttons because separators have none: ids 100, 0, 101 get image 0,
    // no image and image 1. Numbering from 0 assumes that the bar has no earlier bitmaps.
    int images = 0;
    for (size_t i = 0; i < layout.ids.size(); ++i)
    {
        TBBUTTON& button = buttons[i];
        button = {};
        button.idCommand = (int)layout.ids[i];
        if (button.idCommand == 0)
        {
            button.fsStyle = TBSTYLE_SEP;
        }
        else
        {
            button.iBitmap = images++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
    }
    // The image size has to be known before the bitmap is added, as the control cuts the bitmap
    // into images by it.
    SetBitmapSize(SIZE{(LONG)layout.width, (LONG)layout.height});
    if (withBitmap && AddBitmap(images, nIDResource) == -1)
        return FALSE;
    // A resource without buttons is no failure, so the call is skipped for it.
    if (!buttons.empty() && !AddButtons((int)buttons.size(), buttons.data()))
        return FALSE;
    // Comes last because the bar's height depends on the image size and the buttons.
    AutoSize();
    m_nIDResource = nIDResource;
    return TRUE;
}

LRESULT CToolBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CWnd* pTarget = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    // Tests the bar's own style bit, not whether it can be seen on screen, so a bar inside a
    // hidden frame is still updated.
    if (pTarget == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return 0;
    CToolCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetButtonCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        TBBUTTON button = {};
        GetButton((int)state.m_nIndex, &button);
        // Separators have no command to ask about.
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        // Set before DoUpdate, because the overrides of CToolCmdUI address the button by this id.
        state.m_nID = (UINT)button.idCommand;
        state.DoUpdate(pTarget);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// CStatusBarCtrl and CStatusBar

CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    // One answer carries both values: the text length in the low word and the drawing type in the
    // high word.
    const DWORD lengthAndType = (DWORD)SendMessage(SB_GETTEXTLENGTHA, nPane);
    if (pType != nullptr)
        *pType = HIWORD(lengthAndType);
    CString text;
    SendMessage(SB_GETTEXTA, nPane, (LPARAM)text.GetBuffer(LOWORD(lengthAndType)));
    text.ReleaseBuffer();
    return text;
}

BEGIN_MESSAGE_MAP(CStatusBar, CStatusBarCtrl)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // A resizable frame gets the size grip, as the system's own windows have.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwStyle |= SBARS_SIZEGRIP;
    const RECT empty = {0, 0, 0, 0};
    return CStatusBarCtrl::Create(dwStyle, empty, pParentWnd, nID);
}

// Replaces all panes. lpIDArray must hold nIDCount ids. With a count of 0 the list becomes empty
// and the control keeps its old parts.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    HDC hDC = ::GetDC(m_hWnd);
    // A fresh device context has the default font; the widths are right only when measured in the
    // bar's own font.
    HGDIOBJ hOldFont = ::SelectObject(hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
    // Texts are held back until ApplyPanes has created the parts they go into.
    std::vector<CString> texts;
    for (int i = 0; i < nIDCount; ++i)
    {
        CString text;
        if (lpIDArray[i] != ID_SEPARATOR)
            text.LoadString(lpIDArray[i]);
        SIZE size = {0, 0};
        if (!text.IsEmpty())
            ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &size);
        // Only the bare text width is stored, 0 for an empty pane; ApplyPanes adds the borders.
        m_panes.push_back(Pane{lpIDArray[i], SBPS_NORMAL, size.cx});
        texts.push_back(text);
    }
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);
    ApplyPanes();
    for (int i = 0; i < nIDCount; ++i)
        SetPaneText(i, texts[i]);
    return TRUE;
}

// Replaces id, style and width together, and ignores an index without a pane. All parts are laid
// out again because one width moves every edge to its right.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= (int)m_panes.size())
        return;
    m_panes[nIndex] = Pane{nID, nStyle, cxWidth};
    ApplyPanes();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= (int)m_panes.size())
        return FALSE;
    // The control takes text and border in one message, so the border has to be repeated with each
    // text. The mask keeps SBPS_STRETCH, which only this class understands, out of that message.
    const int type = (int)(m_panes[nIndex].nStyle & (SBT_NOBORDERS | SBT_POPOUT));
    const BOOL set = SetText(lpszNewText, nIndex, type);
    if (bUpdate)
        UpdateWindow();
    return set;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return GetText(nIndex);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    // The default handling comes first, so that the client width read by ApplyPanes is the final
    // one.
    CStatusBarCtrl::OnSize(nType, cx, cy);
    ApplyPanes();
}

// Turns pane widths into right edges. For a client width of 400, borders {0, 2, 2} and panes
// stretch, 50 and 30, the fixed part is 52 + 32 = 84, the stretching pane gets 316, and the edges
// are 316, 368 and 400. At most one pane should stretch, as each such pane gets the whole
// remainder.
void CStatusBar::ApplyPanes()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    RECT client;
    GetClientRect(&client);
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    int fixed = 0;
    for (const Pane& pane : m_panes)
        fixed += (pane.nStyle & SBPS_STRETCH) ? 0 : pane.cxWidth + 2 * borders[0] + borders[2];
    const int stretch = client.right - fixed;

    std::vector<int> edges;
    int right = 0;
    for (const Pane& pane : m_panes)
    {
        // In a bar too narrow for its fixed panes the stretching pane shrinks to 0, which keeps
        // the edges from running backwards.
        right += (pane.nStyle & SBPS_STRETCH) ? (stretch > 0 ? stretch : 0)
                                              : pane.cxWidth + 2 * borders[0] + borders[2];
        edges.push_back(right);
    }
    SetParts((int)edges.size(), edges.data());
    // The border style lives with the pane's text.
    for (size_t i = 0; i < m_panes.size(); ++i)
    {
        const int type = (int)(m_panes[i].nStyle & (SBT_NOBORDERS | SBT_POPOUT));
        SetText(GetText((int)i), (int)i, type);
    }
}
