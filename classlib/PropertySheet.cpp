/*
 * Runs the system's property sheet under the library's window objects. CreateSheet copies the page
 * headers, has the system build a modeless sheet and binds its window to the CPropertySheet; each
 * page window is bound to its CPropertyPage when it initialises. The system's notifications then
 * reach CPropertyPage::OnNotify, which turns them into virtual calls and records the outcome in
 * the sheet's m_nModalResult. DoModal pumps messages until the sheet has no current page and
 * returns that outcome. A sheet with WS_CHILD is instead stripped of its buttons and fitted to its
 * tabs.
 */
#include "classlib/PropertySheet.h"

#include "classlib/App.h"

namespace
{

// The style a sheet is being created with, for the template callback.
struct SheetStyle
{
    DWORD style;
    DWORD exStyle;
};
// CreateSheet fills this just before PropertySheetA, which calls SheetCallback on the same thread.
// Being per thread, it keeps sheets made on different threads apart.
thread_local SheetStyle t_sheetStyle = {0, 0};

// Rewrites the styles in the sheet's dialog template before the window is made from it.
int CALLBACK SheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message != PSCB_PRECREATE || lParam == 0)
        return 0;
    WORD* words = (WORD*)lParam;
    // An extended template starts with the words 1 and 0xFFFF. Its extended style is at word 4 and
    // its style at word 6; a plain template has the style at word 0 and the extended style at word
    // 2.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD* exStyle = (DWORD*)(extended ? words + 4 : words + 2);
    DWORD* style = (DWORD*)(extended ? words + 6 : words);
    // The template's font stays; the window kind is ours.
    const DWORD keep = *style & (DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK);
    DWORD newStyle = t_sheetStyle.style | keep;
    // A child window can't be a pop-up with a caption of its own; DS_CONTROL makes it behave as a
    // control inside the surrounding dialog.
    if (newStyle & WS_CHILD)
        newStyle = (newStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | DS_CONTROL;
    *style = newStyle;
    *exStyle = t_sheetStyle.exStyle;
    return 0;
}

// Pages are bound to their objects when their window initialises.
INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    // A window that already has its object is left alone, so the binding and OnInitDialog are not
    // repeated for it.
    if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    // For a property page, lParam of WM_INITDIALOG points to the page's header, and the header's
    // own lParam is the object pointer stored by the constructor.
    CPropertyPage* page = (CPropertyPage*)((const PROPSHEETPAGEA*)lParam)->lParam;
    if (page == nullptr || !page->SubclassWindow(hWnd))
        return FALSE;
    return page->OnInitDialog();
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof m_psp;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(nIDTemplate);
    m_psp.pfnDlgProc = PageDlgProc;
    // PageDlgProc finds the object through this pointer, which also survives the copying of the
    // header in CreateSheet.
    m_psp.lParam = (LPARAM)this;
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption))
    {
        m_psp.dwFlags |= PSP_USETITLE;
        // The header refers to the text held by m_strCaption, so that member must stay unchanged
        // while the header is in use.
        m_psp.pszTitle = m_strCaption;
    }
}

CPropertyPage::CPropertyPage(LPCDLGTEMPLATE lpTemplate)
{
    m_lpDialogTemplate = lpTemplate;
    m_psp.dwSize = sizeof m_psp;
    // Tells the system to take the template from pResource in memory instead of looking up a
    // resource.
    m_psp.dwFlags = PSP_DLGINDIRECT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pResource = lpTemplate;
    m_psp.pfnDlgProc = PageDlgProc;
    m_psp.lParam = (LPARAM)this;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}
BOOL CPropertyPage::OnKillActive()
{
    return TRUE;
}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply()
{
    // OnOK has no return value, so a page that wants to refuse must override OnApply and return
    // FALSE.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}
BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}
LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}
LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}
BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}
BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    // The page window is a direct child of the sheet window. The class check comes before the
    // cast, and the result is null if the parent has no object or is of another class.
    CWnd* parent = FromHandlePermanent(::GetParent(m_hWnd));
    return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CPropertySheet))
               ? static_cast<CPropertySheet*>(parent)
               : nullptr;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = (const NMHDR*)lParam;
    // Only the sheet's own notifications are handled here; those from controls on the page go the
    // usual way of a dialog.
    if (header->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    CPropertySheet* sheet = GetSheet();
    switch (header->code)
    {
    // For PSN_SETACTIVE the result 0 accepts the activation, and -1 sends the system on to a
    // neighbouring page.
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    // Here a result of TRUE means that the page keeps the focus, so the answer of OnKillActive is
    // inverted. PSN_QUERYCANCEL below works the same way.
    case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        return TRUE;
    case PSN_APPLY:
        // PSNRET_INVALID_NOCHANGEPAGE keeps the sheet open, and m_nModalResult stays as it was.
        if (!OnApply())
        {
            *pResult = PSNRET_INVALID_NOCHANGEPAGE;
            return TRUE;
        }
        // OK (not Apply Now) of an ordinary sheet accepts it.
        if (sheet != nullptr && ((const PSHNOTIFY*)lParam)->lParam && !(sheet->m_psh.dwFlags & PSH_WIZARD))
            sheet->m_nModalResult = IDOK;
        *pResult = PSNRET_NOERROR;
        return TRUE;
    // An earlier OK may have set IDOK before another page refused it, so cancelling has to set the
    // result back.
    case PSN_RESET:
        OnReset();
        if (sheet != nullptr)
            sheet->m_nModalResult = IDCANCEL;
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        // For PSN_WIZFINISH a result of TRUE keeps the wizard open, the reverse of what
        // OnWizardFinish returns.
        if (!OnWizardFinish())
        {
            *pResult = TRUE;
            return TRUE;
        }
        if (sheet != nullptr)
            sheet->m_nModalResult = ID_WIZFINISH;
        *pResult = FALSE;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// ---------------------------------------------------------------------------
// CPropertySheet

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
}

// The sheet keeps the bare pointer and doesn't delete the page, so the object must live as long as
// the sheet uses it. With the window already there, the page is handed to the system at once;
// otherwise CreateSheet picks it up.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr)
        PropSheet_AddPage(m_hWnd, ::CreatePropertySheetPageA(&pPage->m_psp));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (m_pages[i] == pPage)
            return (int)i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    // Without a window there is no current page yet, so the page chosen to start with is reported.
    if (m_hWnd == nullptr)
        return (int)m_psh.nStartPage;
    return (int)SendMessage(PSM_HWNDTOINDEX, (WPARAM)PropSheet_GetCurrentPageHwnd(m_hWnd));
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    // This also turns away the -1 that GetPageIndex returns for a page not in this sheet.
    if (nPage < 0 || nPage >= (int)m_pages.size())
        return FALSE;
    if (m_hWnd == nullptr)
    {
        m_psh.nStartPage = nPage;
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, nPage, 0);
}

CTabCtrl* CPropertySheet::GetTabControl()
{
    // The tab control is bound on first request, once the sheet has a window. Before that the
    // result is null.
    if (m_tabCtrl.m_hWnd == nullptr && m_hWnd != nullptr)
        m_tabCtrl.SubclassWindow(PropSheet_GetTabControl(m_hWnd));
    return m_tabCtrl.m_hWnd != nullptr ? &m_tabCtrl : nullptr;
}

BOOL CPropertySheet::CreateSheet(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd != nullptr)
        return FALSE;
    AfxInitCommonControls();
    // Changes to a page's m_psp count up to this point; the system reads the copies. The array is
    // complete before data() is taken, since a later push_back could move it.
    m_pageHeaders.clear();
    for (CPropertyPage* page : m_pages)
        m_pageHeaders.push_back(page->m_psp);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    m_psh.hwndParent = hWndParent;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = (UINT)m_pageHeaders.size();
    m_psh.ppsp = m_pageHeaders.data();
    m_psh.pfnCallback = SheetCallback;
    // A start index beyond the last page falls back to the first: with 3 pages, 3 becomes 0.
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;

    // Both the style and the window hook must be in place before PropertySheetA, because the
    // sheet's window is created inside that call.
    t_sheetStyle = {dwStyle, dwExStyle};
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate();
    // Success also requires that the hook has bound the new window to this object.
    return hWnd != nullptr && hWnd == m_hWnd;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // This test must come first: -1 has every bit set and would otherwise pass for WS_CHILD.
    if (dwStyle == (DWORD)-1)
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    HWND hParent;
    if (dwStyle & WS_CHILD)
    {
        m_psh.dwFlags |= PSH_NOAPPLYNOW;
        // A child sheet needs the given window itself as parent, whereas a pop-up below gets an
        // owner.
        hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    }
    else
    {
        hParent = AfxGetSafeOwner(pParentWnd != nullptr ? pParentWnd : m_pParentWnd);
    }
    return CreateSheet(hParent, dwStyle, dwExStyle);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hOwner = AfxGetSafeOwner(m_pParentWnd);
    // Disabled before the sheet is made, as for a modal dialog.
    const bool disableOwner = hOwner != nullptr && ::IsWindowEnabled(hOwner);
    if (disableOwner)
        ::EnableWindow(hOwner, FALSE);
    // The result starts as IDCANCEL, so a sheet that ends without being accepted reports a cancel.
    m_nModalResult = IDCANCEL;
    // Set only around CreateSheet, because WM_INITDIALOG arrives during that call and
    // HandleInitDialog then centres the sheet.
    m_bModal = TRUE;
    const BOOL created =
        CreateSheet(hOwner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0);
    m_bModal = FALSE;
    if (!created)
    {
        if (disableOwner)
            ::EnableWindow(hOwner, TRUE);
        return -1;
    }
    // The sheet has ended when it has no current page any more.
    while (m_hWnd != nullptr && PropSheet_GetCurrentPageHwnd(m_hWnd) != nullptr)
    {
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // WM_QUIT is posted again so that the message loop outside this one ends too.
        if (got == 0)
        {
            ::PostQuitMessage((int)msg.wParam);
            m_nModalResult = IDCANCEL;
            break;
        }
        if (got == -1)
            break;
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The owner is enabled before the sheet is destroyed; if it were still disabled, Windows would
    // activate some other window.
    if (disableOwner)
        ::EnableWindow(hOwner, TRUE);
    if (m_hWnd != nullptr)
    {
        if (hOwner != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hOwner);
        ::DestroyWindow(m_hWnd);
    }
    return m_nModalResult;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    // The origin is taken before OnInitDialog, because an override may move the sheet; the
    // centring below gets it for comparison.
    const CPoint before = AfxWindowOrigin(m_hWnd);
    const BOOL result = OnInitDialog();
    if (m_bModal)
        AfxCentreUnlessPlaced(this, before);
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    // The system's own set-up comes first, since the tab control must have its size before a child
    // sheet is fitted to it. An override has to call this method to keep both steps.
    const BOOL result = (BOOL)Default();
    if (GetStyle() & WS_CHILD)
        FitChildToTabs();
    return result;
}

void CPropertySheet::FitChildToTabs()
{
    // Hiding alone isn't enough: a hidden button that is still enabled can be reached by its
    // access key.
    for (int nID : {IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW})
    {
        if (HWND hButton = ::GetDlgItem(m_hWnd, nID))
        {
            ::ShowWindow(hButton, SW_HIDE);
            ::EnableWindow(hButton, FALSE);
        }
    }
    HWND hTab = PropSheet_GetTabControl(m_hWnd);
    if (hTab == nullptr)
        return;
    RECT tab;
    ::GetWindowRect(hTab, &tab);
    ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&tab, 2);
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The client area starts at 0, so client.right is its width and the difference is what the
    // frame adds to the window. With tabs from x = 6 to 306 the client width becomes 312, giving
    // the right side the same margin as the left.
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    // Nothing below the tabs: the dialog's own buttons may stand right under them.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, tab.right + tab.left + frameX, tab.bottom + frameY,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::TurnChildSheetByKey(HWND hDialog, const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB || !(::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    CPropertySheet* sheet = nullptr;
    // Looks only at the dialog's direct children and stops at the first child sheet.
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild != nullptr && sheet == nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = FromHandlePermanent(hChild);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)) && (pWnd->GetStyle() & WS_CHILD))
            sheet = static_cast<CPropertySheet*>(pWnd);
    }
    const int count = sheet != nullptr ? sheet->GetPageCount() : 0;
    HWND hTab = count > 0 ? PropSheet_GetTabControl(sheet->m_hWnd) : nullptr;
    if (hTab == nullptr || !::IsWindowVisible(hTab) || !::IsWindowEnabled(sheet->m_hWnd))
        return FALSE;
    // The control that got the key is asked with the message itself, and a control that wants it
    // keeps it.
    if (::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, 0, (LPARAM)pMsg) & DLGC_WANTMESSAGE)
        return FALSE;
    // Noted before the page turns, because afterwards the focus may be on a window that has just
    // been hidden.
    const HWND hFocus = ::GetFocus();
    const bool focusInSheet = hFocus == sheet->m_hWnd || ::IsChild(sheet->m_hWnd, hFocus);
    // Going back is a step of count - 1, which avoids a negative remainder: with 4 pages, page 0
    // leads to (0 + 3) % 4 = 3 and page 2 to 5 % 4 = 1.
    const int step = (::GetKeyState(VK_SHIFT) & 0x8000) ? count - 1 : 1;
    sheet->SetActivePage((sheet->GetActiveIndex() + step) % count);
    // The page that held the focus may be hidden now: the tabs take it, as after a click on one.
    if (focusInSheet)
        ::SetFocus(hTab);
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // A child sheet's keys belong to the dialog around it.
    if ((GetStyle() & WS_CHILD) || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // The system's sheet does its own keyboard navigation. TRUE means that it has processed the
    // message, which must then not be dispatched again.
    return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}
