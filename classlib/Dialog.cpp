#include "classlib/Dialog.h"

#include "classlib/App.h"
#include "classlib/PropertySheet.h"

namespace
{

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE; // everything goes through the object's window procedure
}

DWORD TemplateStyle(LPCDLGTEMPLATE lpTemplate)
{
    const WORD* words = (const WORD*)lpTemplate;
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    return extended ? *(const DWORD*)(words + 6) : lpTemplate->style;
}

} // namespace

CPoint AfxWindowOrigin(HWND hWnd)
{
    RECT r = {};
    ::GetWindowRect(hWnd, &r);
    return CPoint(r.left, r.top);
}

void AfxCentreUnlessPlaced(CWnd* pWnd, POINT before)
{
    if (pWnd->m_hWnd == nullptr || (pWnd->GetStyle() & WS_CHILD) != 0)
        return;
    const CPoint now = AfxWindowOrigin(pWnd->m_hWnd);
    if (now.x == before.x && now.y == before.y)
        pWnd->CenterWindow();
}

HWND AfxGetSafeOwner(CWnd* pParent)
{
    HWND hWnd = pParent != nullptr ? pParent->m_hWnd : nullptr;
    if (hWnd == nullptr)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    return ::GetLastActivePopup(::GetAncestor(hWnd, GA_ROOT));
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

void CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
}

LPCDLGTEMPLATE CDialog::LoadTemplate() const
{
    if (m_lpDialogTemplate != nullptr)
        return m_lpDialogTemplate;
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(m_nIDTemplate), (LPCSTR)RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    return hTemplate != nullptr ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : nullptr;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd)
{
    if (lpTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    AfxInitCommonControls();
    HWND hParent = (TemplateStyle(lpTemplate) & WS_CHILD) != 0
                       ? (pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr)
                       : AfxGetSafeOwner(pParentWnd);
    m_bEnded = FALSE;
    m_nModalResult = -1;
    m_bCreating = TRUE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpTemplate, hParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    m_bCreating = FALSE;
    // A dialog may destroy itself during its initialisation; the system may still hand back the handle.
    return hWnd != nullptr && m_hWnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateIndirect(LoadTemplate(), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_bModal = FALSE;
    if (!CreateFromTemplate(lpDialogTemplate, pParentWnd))
        return FALSE;
    if (m_bEnded)
    {
        ::DestroyWindow(m_hWnd); // the object may be gone after this
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    HWND hOwner = AfxGetSafeOwner(m_pParentWnd);
    // The owner is disabled before the dialog is made, as the system's own dialog boxes do: an
    // activation of the owner still on its way (a click, a focus event) would otherwise be taken while
    // the dialog shows and bring the owner over it.
    const bool disableOwner = hOwner != nullptr && ::IsWindowEnabled(hOwner);
    if (disableOwner)
        ::EnableWindow(hOwner, FALSE);
    m_bModal = TRUE;
    if (!CreateFromTemplate(LoadTemplate(), m_pParentWnd))
    {
        if (disableOwner)
            ::EnableWindow(hOwner, TRUE);
        m_bModal = FALSE;
        return -1;
    }
    if (!m_bEnded)
    {
        if (!IsWindowVisible())
            ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }
    // The owner comes back before the dialog goes, so it gets the activation.
    if (disableOwner)
        ::EnableWindow(hOwner, TRUE);
    if (hOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hOwner);
    if (m_hWnd != nullptr)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        ::DestroyWindow(m_hWnd);
    }
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    while (!m_bEnded && m_hWnd != nullptr)
    {
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0)
        {
            // The program is quitting: pass WM_QUIT on to the outer loop.
            ::PostQuitMessage((int)msg.wParam);
            m_nModalResult = IDCANCEL;
            return;
        }
        if (got == -1)
            return;
        // Messages of other windows (timers, a pop-up) are dispatched as well.
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = TRUE;
    if (m_hWnd == nullptr || m_bCreating)
        return;
    if (m_bModal)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wakes the loop when called from outside a message
    else if ((GetStyle() & WS_CHILD) == 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    const CPoint before = AfxWindowOrigin(m_hWnd);
    const BOOL result = OnInitDialog();
    if (m_bModal && !m_bEnded)
        AfxCentreUnlessPlaced(this, before);
    return result;
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (CPropertySheet::TurnChildSheetByKey(m_hWnd, pMsg))
        return TRUE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if ((GetStyle() & WS_CHILD) == 0)
        return FALSE;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == nullptr)
        return FALSE;
    const int nCode = lParam == 0 ? CN_COMMAND : HIWORD(wParam);
    if (pParent->OnCmdMsg(LOWORD(wParam), nCode, nullptr, nullptr))
        return TRUE;
    // A menu or accelerator command of a dialog inside a page goes on up to the frame, as the page's own
    // would; a control's notification stays with the parent.
    if (lParam != 0)
        return FALSE;
    for (HWND hWnd = ::GetParent(pParent->m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr))
            return TRUE;
        if ((::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return FALSE;
}
