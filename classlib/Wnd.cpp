/*
 * Binds C++ objects to window handles and routes window messages to their handlers. CreateEx arms
 * a hook that binds the object while the system is still creating the window, so that even the
 * creation messages reach it. From then on AfxWndProc finds the object by its handle and calls
 * WindowProc, which tries the message maps, the child controls and the command routing before it
 * falls back on the window's earlier procedure. Handle map, hook and current message are kept per
 * thread, so an object is to be used on the thread that bound it. The last message of a window
 * unbinds the object and then lets it delete itself.
 */
#include "classlib/Wnd.h"

#include <cstdio>
#include <set>
#include <string>

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "classlib/HandleMap.h"
#include "classlib/Menu.h"

namespace
{

// The system delivers a window's messages on the thread that created it, so this state needs no
// lock. A lookup from another thread does not see the objects bound here.
struct WndThreadState
{
    CHandleMap<CWnd, CWnd, HWND, &CWnd::m_hWnd> windows;
    HHOOK hook = nullptr;    // only while a window waits to be bound
    CWnd* wndInit = nullptr; // the object the next created window is bound to
    MSG current = {};        // the message being handled, for Default()
};

WndThreadState& State()
{
    // Made once a thread and never freed: this toolchain's run time frees a thread's storage before
    // it runs the destructors of the thread's objects, which then write into freed memory.
    thread_local WndThreadState* state = new WndThreadState;
    return *state;
}

// The seven colour messages have consecutive values, from message box to static control.
BOOL IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Offers a message a child control sent to its parent to the child's object.
BOOL ReflectToChild(HWND hParent, HWND hChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A dialog's own colour message names the dialog itself as the window; it is no child and must
    // not be reflected.
    if (hChild == nullptr || hChild == hParent)
        return FALSE;
    // Only a bound object can have handlers, so no temporary one is made for the lookup.
    CWnd* child = CWnd::FromHandlePermanent(hChild);
    return child != nullptr && child->OnChildNotify(message, wParam, lParam, pResult);
}

} // namespace

CDC* AfxTempDC(HDC hDC)
{
    return CDC::FromHandle(hDC);
}
CMenu* AfxTempMenu(HMENU hMenu)
{
    return CMenu::FromHandle(hMenu);
}

// Pointers that FromHandle made for unbound handles are dead after this. Call it between messages,
// when no handler still works with one.
void AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

// ---------------------------------------------------------------------------
// CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // An entry with message 0 ends a table, and a map without a base function ends the chain;
    // FindMessageEntry relies on both.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Searches from the most derived map towards the base, so the first match wins and a derived class
// overrides its base. IDs count only for plain commands and notifications and match a range
// including both ends. Messages without a code must be looked up with 0, the value their entries
// need to match.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    const bool compareIds = nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage != 0; ++entry)
        {
            if (entry->nMessage == nMessage && entry->nCode == nCode &&
                (!compareIds || (nID >= entry->nID && nID <= entry->nLastID)))
                return entry;
        }
    }
    return nullptr;
}

// Serves three kinds of call, told apart by nCode: the update of a user interface item, a
// notification (WM_NOTIFY in the high word and an AFX_NOTIFY in pExtra) and an ordinary command.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    AFX_MSGCALL call = {WM_COMMAND, 0, 0, nID, pExtra, nullptr};
    UINT code;
    if (nCode == CN_UPDATE_COMMAND_UI)
    {
        code = (UINT)CN_UPDATE_COMMAND_UI;
    }
    else if (HIWORD(nCode) == WM_NOTIFY && pExtra != nullptr)
    {
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        call.nMessage = WM_NOTIFY;
        call.lParam = (LPARAM)notify->pNMHDR;
        call.pExtra = notify->pNMHDR;
        call.pResult = notify->pResult;
        // nCode has room for just the low 16 bits of a notification code. NM_CLICK is -2 and
        // arrives as 0xFFFE, so the full 32 bits are read from the header.
        code = notify->pNMHDR->code;
    }
    else
    {
        code = (UINT)(WORD)nCode;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(call.nMessage, code, nID);
    if (entry == nullptr)
        return FALSE;
    // With pHandlerInfo the call is a question: the target is reported and the handler does not
    // run.
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    return entry->pfn(this, call);
}

// ---------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr)
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex,
                         MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther != nullptr)
        m_pOther->EnableWindow(bOn);
}

// For a menu item any nonzero value means checked. A control gets the number itself, so 2 gives a
// three-state button its third state; it must be one that understands BM_SETCHECK.
void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr)
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther != nullptr)
        m_pOther->SendMessage(BM_SETCHECK, nCheck);
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu == nullptr)
    {
        SetCheck(bOn ? 1 : 0);
        return;
    }
    // Type and state are read first and written back changed, so that the item's other bits
    // survive. The radio mark stays as the item's type when it is switched off.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info))
        return;
    info.fType |= MFT_RADIOCHECK;
    info.fState = bOn ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pMenu != nullptr)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // Limits the change to the text; ID, state and submenu stay as they are. The cast is
        // needed because the same structure also serves for reading, but setting does not write to
        // the text.
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPSTR>(lpszText);
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    }
    else if (m_pOther != nullptr)
    {
        m_pOther->SetWindowText(lpszText);
    }
}

// The object passes itself as the extra argument, so that the handler found for the ID can call
// Enable, SetCheck or SetText on it.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget)
{
    return pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
}

// ---------------------------------------------------------------------------
// Creation hook and window procedure

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // The system calls this inside CreateWindowEx, before the new window gets WM_NCCREATE; wParam
    // is the new handle.
    WndThreadState& state = State();
    if (code == HCBT_CREATEWND && state.wndInit != nullptr)
    {
        HWND hWnd = (HWND)wParam;
        // The input method's helper window may be created first; it is not ours.
        char className[8] = {};
        ::GetClassNameA(hWnd, className, sizeof className);
        if (lstrcmpiA(className, "IME") != 0)
        {
            CWnd* pWnd = state.wndInit;
            // Cleared before binding, so that windows created from within this one are not bound
            // to the same object. AfxUnhookWindowCreate also reads the null as proof that binding
            // took place.
            state.wndInit = nullptr;
            // Bound, the window needs the hook no more: kept, it would be called for every window
            // its creation makes and every focus change (slow on some systems).
            HHOOK hook = state.hook;
            state.hook = nullptr;
            ::UnhookWindowsHookEx(hook);
            pWnd->BindCreatedWindow(hWnd);
            return ::CallNextHookEx(hook, code, wParam, lParam);
        }
    }
    return ::CallNextHookEx(state.hook, code, wParam, lParam);
}

// The next window this thread creates goes to pWnd, so call it directly before the creation and
// AfxUnhookWindowCreate directly after.
void AfxHookWindowCreate(CWnd* pWnd)
{
    WndThreadState& state = State();
    if (state.hook == nullptr)
        state.hook = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.wndInit = pWnd;
}

// The result tells whether the hook met a window, not whether the creation succeeded. Clearing
// wndInit keeps a failed creation from leaving its object to be bound to some later window.
BOOL AfxUnhookWindowCreate()
{
    WndThreadState& state = State();
    const BOOL bound = state.wndInit == nullptr;
    state.wndInit = nullptr;
    // A creation that failed before its window was bound leaves the hook.
    if (state.hook != nullptr)
    {
        ::UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
    return bound;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Reached when the object was detached but the window kept this procedure.
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    WndThreadState& state = State();
    // Handlers often send messages that come back through here. When a WM_SIZE handler sets a
    // window text, the nested WM_SETTEXT replaces the current message; without the restore, a
    // later Default() in the WM_SIZE handler would repeat the wrong one.
    const MSG saved = state.current;
    state.current.hwnd = hWnd;
    state.current.message = message;
    state.current.wParam = wParam;
    state.current.lParam = lParam;
    const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    state.current = saved;
    // WM_NCDESTROY is the last message a window gets. It is released only after the handlers ran,
    // because they and the default processing still need m_hWnd and m_pfnSuper.
    if (message == WM_NCDESTROY)
    {
        pWnd->ReleaseWindowAfterNcDestroy();
        // From here on pWnd may be gone, so only locals are used.
        pWnd->PostNcDestroy(); // may delete the object
    }
    return result;
}

// The name is built from all the parameters, so equal requests share one window class. The pointer
// returned belongs to the static set, whose elements do not move, and stays valid while the
// program runs.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon,
                           HICON hIconSm)
{
    static std::set<std::string> names;
    // An 8-digit style and four 16-digit handles make a name of less than 100 characters. A cut
    // name could make two different classes look the same.
    char name[128];
    snprintf(name, sizeof name, "Classlib:%x:%p:%p:%p:%p", nClassStyle, (void*)hCursor, (void*)hbrBackground,
             (void*)hIcon, (void*)hIconSm);
    auto found = names.find(name);
    if (found != names.end())
        return found->c_str();

    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = nClassStyle;
    // Windows of this class start with the system's procedure; binding then puts AfxWndProc in
    // front of it.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.hIconSm = hIconSm;
    wc.lpszClassName = name;
    // A name that is already registered in the process describes the same class, so it counts as
    // success.
    if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return names.insert(name).first->c_str();
}

void AfxInitCommonControls()
{
    // The initialiser of a static runs once, so the many calls from CreateEx cost nothing after
    // the first.
    static const BOOL done = []
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                                    ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_USEREX_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)done;
}

// ---------------------------------------------------------------------------
// CWnd: handle map

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // An object that merely carries a handle, such as a temporary one, does not own the window and
    // leaves it alone.
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this)
        return;
    // Destroying the window sends its last messages through AfxWndProc, which clears m_hWnd. The
    // derived part of the object is already gone, so only CWnd's own handlers can answer them.
    if (m_bCreatedHere)
        ::DestroyWindow(m_hWnd);
    // An attached window, or one that could not be destroyed, lives on and must stop calling into
    // this object.
    if (m_hWnd != nullptr)
        UnsubclassWindow();
}

// For an unbound handle this makes a temporary object that lasts until DeleteTempMap; do not keep
// the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return State().windows.FromHandle(hWnd, [] { return new CWnd; });
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd == nullptr ? nullptr : State().windows.LookupPermanent(hWnd);
}

void CWnd::DeleteTempMap()
{
    State().windows.DeleteTemporary();
}

// Keeps the pairing one to one: an object has at most one handle and a handle at most one
// permanent object. Messages are not redirected here; SubclassWindow does that.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    State().windows.SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

// The window lives on and is no longer destroyed with the object. Its procedure is not put back
// here; UnsubclassWindow does so before it calls this.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        State().windows.RemoveHandle(hWnd);
    m_hWnd = nullptr;
    m_bCreatedHere = FALSE;
    return hWnd;
}

// Attached before the procedure is exchanged, because AfxWndProc can handle a message only for a
// handle it finds in the map. If the exchange fails, the binding is undone.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old == nullptr)
    {
        Detach();
        return FALSE;
    }
    m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The old procedure goes back only while ours is still on top. If someone subclassed the
    // window after us, writing here would cut their procedure out of the chain.
    if (m_pfnSuper != nullptr && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// Called by the creation hook. The flag makes the destructor responsible for the window, unlike
// one that was attached.
void CWnd::BindCreatedWindow(HWND hWnd)
{
    Attach(hWnd);
    m_bCreatedHere = TRUE;
    m_pfnSuper = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
}

// Runs before PostNcDestroy, so an object that deletes itself there has no handle left for its
// destructor to act on. The loss of the main window also ends the message loop.
void CWnd::ReleaseWindowAfterNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
    {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Detach();
    m_pfnSuper = nullptr;
}

// ---------------------------------------------------------------------------
// CWnd: creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller without a class name gets a shared class with the arrow cursor and double-click
    // messages. If no class can be registered, the FALSE stops the creation.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

// The last call on the object for its window; an override may delete the object here.
void CWnd::PostNcDestroy() {}

// WS_CHILD is always added, so a top-level window has to be made with CreateEx.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle gives corners but the system wants a size: left 10 and right 110 become a
    // width of 100. For a child window the menu parameter carries the control ID.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    AfxInitCommonControls();
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // An override may change the structure, so the window is created from cs and not from the
    // parameters.
    if (!PreCreateWindow(cs))
        return FALSE;

    // Armed only after PreCreateWindow, since a window created in an override would otherwise be
    // bound in place of this one.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // A failed WM_CREATE has already destroyed the window (and maybe the object).
    return hWnd != nullptr;
}

// A successful call can end in PostNcDestroy, which may delete the object; the caller must not
// count on it afterwards.
BOOL CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

// ---------------------------------------------------------------------------
// CWnd: message processing

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // FALSE means that no handler took the message, and result is then set by the default
    // processing.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means handled, with the answer in *pResult. Commands and notifications take their own
// routes; owner-draw and colour messages are offered to the child control first, and whatever is
// left goes to this window's map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT lookup = message;
    switch (message)
    {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY:
    {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    case WM_DRAWITEM:
    {
        // For a menu, hwndItem holds a menu handle, so only items of controls can be reflected.
        // Menu items fall through to the map, where OnDrawItem looks after them.
        const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
        if (item->CtlType != ODT_MENU &&
            ReflectToChild(m_hWnd, item->hwndItem, message, wParam, lParam, pResult))
            return TRUE;
        break;
    }
    case WM_MEASUREITEM:
    {
        // This structure has no window handle, so the child is found by its control ID.
        const MEASUREITEMSTRUCT* item = (const MEASUREITEMSTRUCT*)lParam;
        if (item->CtlType != ODT_MENU &&
            ReflectToChild(m_hWnd, ::GetDlgItem(m_hWnd, item->CtlID), message, wParam, lParam, pResult))
            return TRUE;
        break;
    }
    default:
        if (IsCtlColorMessage(message))
        {
            if (ReflectToChild(m_hWnd, (HWND)lParam, message, wParam, lParam, pResult))
                return TRUE;
            // One WM_CTLCOLOR entry serves all the colour messages; the call still carries the
            // real one, such as WM_CTLCOLOREDIT, so that the kind of control is not lost.
            lookup = WM_CTLCOLOR;
        }
        break;
    }

    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
    if (entry == nullptr)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, nullptr, pResult};
    return entry->pfn(this, call);
}

namespace
{
// Whether the window's client area covers the whole window: then nothing lies outside it to paint.
bool HasNoFrame(HWND hWnd)
{
    // The client rectangle is moved to screen coordinates to compare it. A window at 100,100 to
    // 300,200 with the same client area has no frame; a one-pixel border makes the two differ. If
    // a rectangle cannot be read the answer is false, so the frame is painted.
    RECT window, client;
    if (!::GetWindowRect(hWnd, &window) || !::GetClientRect(hWnd, &client))
        return false;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return ::EqualRect(&window, &client) != FALSE;
}
} // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Painting a frame that a window does not have still costs the system a round of requests for
    // each window shown (slow on some systems).
    if (message == WM_NCPAINT && HasNoFrame(m_hWnd))
        return 0;
    // The earlier procedure must go through CallWindowProc, because what the system returned may
    // be a special handle and not a callable address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it came in, taken from the thread's state. A handler that changes its own
// arguments therefore does not change what the default processing sees.
LRESULT CWnd::Default()
{
    const MSG& current = State().current;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

// FALSE lets the message go on to be translated and dispatched; an override returns TRUE for one
// it used up.
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers the message to the target window and then to its parents, until one takes it.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The stop window itself has had its turn by now. The walk also ends at a window without
        // WS_CHILD, because GetParent would return the owner there, which is a different window
        // tree.
        if (hWnd == hWndStop || (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return FALSE;
}

// A control's own object gets the first chance; if it declines, the command goes to the map of
// this window by ID and code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr)
    {
        nCode = CN_COMMAND; // menu (0) and accelerator (1) alike
    }
    else
    {
        LRESULT result = 0;
        if (ReflectToChild(m_hWnd, hWndCtrl, WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The control comes first, as with commands. The result pointer travels with the header, so a
// handler on either route can set the answer.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = (NMHDR*)lParam;
    if (ReflectToChild(m_hWnd, header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, header};
    return OnCmdMsg((UINT)header->idFrom, (int)MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

// Called on the control's object by the parent. A class can override it to take messages before
// the reflected map entries are searched.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The added flag keeps the control's own notifications apart from those it receives as a
    // parent. It also means that FindMessageEntry does not compare IDs, which the control has no
    // need of.
    UINT lookup = AFX_REFLECT | message;
    UINT code = 0;
    switch (message)
    {
    case WM_COMMAND:
        code = HIWORD(wParam);
        break;
    case WM_NOTIFY:
        code = ((NMHDR*)lParam)->code;
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        break;
    default:
        // No other kind of message is reflected, so the parent handles it.
        if (!IsCtlColorMessage(message))
            return FALSE;
        lookup = AFX_REFLECT | WM_CTLCOLOR;
        break;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, code, 0);
    if (entry == nullptr)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, nullptr, pResult};
    return entry->pfn(this, call);
}

// ---------------------------------------------------------------------------
// CWnd: wrappers

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = GetStyle();
    // Removal comes first, so a bit in both masks ends up set: style 5, remove 1, add 3 gives 4
    // and then 7. FALSE just says that nothing had to change.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)newStyle);
    // The system caches parts of the style. SWP_FRAMECHANGED in nFlags makes it work out the frame
    // anew; position, size and order stay.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Works as ModifyStyle does, on the extended style bits.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = GetExStyle();
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, (LONG_PTR)newStyle);
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    const int length = GetWindowTextLength();
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(length), length + 1);
    // The length asked for beforehand can be larger than the text that was copied, so the string
    // is cut at the zero actually written.
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // A missing item therefore gives an empty string and 0, not the caller's old text.
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem != nullptr)
    {
        const int length = ::GetWindowTextLengthA(hItem);
        ::GetWindowTextA(hItem, rString.GetBuffer(length), length + 1);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle((HFONT)SendMessage(WM_GETFONT));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// NULL takes the menu off the window. The system does not destroy the menu that was replaced, so
// its owner still has to.
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

// A null pWndInsertAfter is the same value as HWND_TOP, so without SWP_NOZORDER the window moves
// to the top.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx,
                          cy, nFlags);
}

// The rectangle is converted as two points, its top left and bottom right corners.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2);
}

// A child is centred in its parent's client area, in the coordinates SetWindowPos expects for it.
// Another window is centred on its owner, or on the monitor's work area, in screen coordinates.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT area;
    const bool child = (GetStyle() & WS_CHILD) != 0;
    HWND hCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                                              : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (child)
    {
        ::GetClientRect(hCenter, &area);
    }
    else
    {
        // The work area leaves out the taskbar. Without an owner, the monitor nearest to the
        // window itself is taken.
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoA(
            ::MonitorFromWindow(hCenter != nullptr ? hCenter : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
        area = monitor.rcWork;
    }
    RECT center = area;
    // The rectangle of a hidden or minimised owner is no useful centre, so the work area stays in
    // use then.
    if (hCenter != nullptr && !child && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter))
        ::GetWindowRect(hCenter, &center);

    RECT window;
    GetWindowRect(&window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // An owner from 100 to 500 has its middle at 300; a window 300 wide then starts at 150.
    int left = (center.left + center.right) / 2 - width / 2;
    int top = (center.top + center.bottom) / 2 - height / 2;
    if (!child)
    {
        // The far edges are checked before the near ones, so a window too large for the area keeps
        // its top left corner visible. With an area of 0 to 1000 and a width of 1200, left becomes
        // -200 and then 0.
        if (left + width > area.right)
            left = area.right - width;
        if (left < area.left)
            left = area.left;
        if (top + height > area.bottom)
            top = area.bottom - height;
        if (top < area.top)
            top = area.top;
    }
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The callback cannot capture variables, so they travel in a structure on the stack. That
    // suffices because the enumeration ends before this method returns. It visits children of
    // children too, so no recursion is needed.
    struct Args
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } args = {message, wParam, lParam};
    ::EnumChildWindows(
        m_hWnd,
        [](HWND hWnd, LPARAM data) -> BOOL
        {
            const Args* a = (const Args*)data;
            ::SendMessageA(hWnd, a->message, a->wParam, a->lParam);
            return TRUE;
        },
        (LPARAM)&args);
}

// ---------------------------------------------------------------------------
// CWnd: default handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // This and the handlers after it pass the stored message to the default processing. An
    // override that still wants the system's behaviour calls its base handler. The answer -1 here
    // makes the creation fail.
    return (int)Default();
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    // By default the system destroys the window now, so the object may be deleted when this
    // returns.
    Default();
}
void CWnd::OnPaint()
{
    // The default processing validates the window. An override that neither calls it nor uses
    // BeginPaint is sent WM_PAINT again and again.
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return (BOOL)Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    // The system sends WM_SIZE and WM_MOVE from its default processing of this message; an
    // override that leaves it out gets no OnSize or OnMove.
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
BOOL CWnd::OnNcActivate(BOOL)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    // The default processing turns this message into WM_CONTEXTMENU, so an override without it
    // suppresses the context menu.
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    // By default the system passes an unused wheel message on to the parent window.
    return (BOOL)Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return (BOOL)Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return (UINT)Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
void CWnd::OnTimeChange()
{
    Default();
}
BOOL CWnd::OnQueryEndSession()
{
    return (BOOL)Default();
}
void CWnd::OnEndSession(BOOL)
{
    Default();
}
void CWnd::OnSettingChange(UINT, LPCSTR)
{
    Default();
}
void CWnd::OnSysColorChange()
{
    Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*)
{
    return (BOOL)Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    // The stored message is the original colour message, not WM_CTLCOLOR, so the system can return
    // the brush that suits this kind of control.
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU)
    {
        // For menus the window field holds the menu handle. A popup without an object of its own
        // is not found by it, so the owner is then looked up by item ID and item data.
        CMenu* pMenu = CMenu::FromHandlePermanent((HMENU)lpDrawItemStruct->hwndItem);
        if (pMenu == nullptr)
            pMenu = CMenu::FindOwnerOfItem(lpDrawItemStruct->itemID, lpDrawItemStruct->itemData);
        if (pMenu != nullptr)
        {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU)
    {
        // When a menu item is measured the system gives no menu handle, so the search by item is
        // the only way to its menu.
        CMenu* pMenu = CMenu::FindOwnerOfItem(lpMeasureItemStruct->itemID, lpMeasureItemStruct->itemData);
        if (pMenu != nullptr)
        {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    }
    // Items without a known menu, and those of controls that did not take the reflected message,
    // get the system's default size.
    Default();
}
