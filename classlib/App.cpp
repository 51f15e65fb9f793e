/*
 * Carries the program from entry to exit around one application object. Constructing a CWinApp
 * enters it in g_pApp, where AfxWinMain finds it, so the object must exist before WinMain runs.
 * AfxWinMain stores the start parameters, calls InitInstance and, if that succeeds, Run, whose
 * loop offers messages to PreTranslateMessage before dispatching them and calls OnIdle while the
 * queue is empty. Message boxes share one function that a hook can replace, and the chosen printer
 * is kept as two global memory handles that the application owns.
 */
#include "classlib/App.h"

#include <cstdlib>
#include <cstring>

#include "classlib/Gdi.h"
#include "classlib/HandleMap.h"

namespace
{

CWinApp* g_pApp = nullptr;

// A local static is built on first use, so a hook can be set even while other files' globals are
// being constructed.
std::function<int(LPCSTR, UINT)>& MessageBoxHook()
{
    static std::function<int(LPCSTR, UINT)> hook;
    return hook;
}

LPSTR Duplicate(LPCSTR text)
{
    return text != nullptr ? _strdup(text) : nullptr;
}

void FreeString(LPCSTR& text)
{
    free(const_cast<LPSTR>(text));
    text = nullptr;
}

int ShowMessageBox(LPCSTR lpszText, UINT nType, LPCSTR lpszCaption)
{
    // Only a type without an icon gets one: plain MB_YESNO gains the question mark, while
    // MB_RETRYCANCEL stays as it is.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        }
    }
    if (MessageBoxHook())
        return MessageBoxHook()(lpszText, nType);

    // The last active pop-up owns the box, so an open dialog is blocked by it and not just the
    // main window behind.
    HWND hOwner = nullptr;
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && ::IsWindow(pMain->m_hWnd))
        hOwner = ::GetLastActivePopup(pMain->m_hWnd);
    return ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pPreviousApp(g_pApp)
{
    m_pszAppName = Duplicate(lpszAppName);
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    FreeString(m_pszAppName);
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    // A newer application that has become current stays current.
    if (g_pApp == this)
        g_pApp = m_pPreviousApp;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

int CWinApp::Run()
{
    MSG msg;
    bool idle = true;
    LONG idleCount = 0;
    for (;;)
    {
        // OnIdle gets 0, 1 and so on until it returns FALSE or a message arrives; then GetMessageA
        // waits without using the processor.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do
        {
            // WM_QUIT makes GetMessageA return 0, and its wParam is the exit code given to
            // PostQuitMessage.
            if (!::GetMessageA(&msg, nullptr, 0, 0))
            {
                m_nExitCode = (int)msg.wParam;
                return ExitInstance();
            }
            if (!PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // Painting and the system's caret timer do not change any command state.
            if (msg.message != WM_PAINT && msg.message != 0x0118)
            {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Works in two passes: count 0 refreshes the command state and asks for another call, count 1
// clears the temporary maps and ends the idle work.
BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        if (m_pMainWnd != nullptr && ::IsWindowVisible(m_pMainWnd->m_hWnd))
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return TRUE;
    }
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // A message posted to the thread has no window to start the walk from.
    if (pMsg->hwnd == nullptr)
        return FALSE;
    if (CWnd::WalkPreTranslateTree(nullptr, pMsg))
        return TRUE;
    // Keys of modeless windows still reach the main window's accelerators.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr &&
        ::GetAncestor(pMsg->hwnd, GA_ROOT) != m_pMainWnd->m_hWnd)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    return ShowMessageBox(lpszPrompt, nType, m_pszAppName);
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    FreeString(m_pszRegistryKey);
    m_pszRegistryKey = Duplicate(lpszRegistryKey);
    FreeString(m_pszProfileName);
    // A separate copy, because the destructor frees both strings.
    m_pszProfileName = Duplicate(m_pszAppName);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    if (m_hDevNames == nullptr)
    {
        PRINTDLGA query = {};
        query.lStructSize = sizeof query;
        // PD_RETURNDEFAULT fetches the default printer without showing a dialog.
        query.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlgA(&query))
            return FALSE;
        SelectPrinter(query.hDevNames, query.hDevMode);
    }
    if (m_hDevNames == nullptr)
        return FALSE;
    // These are the application's own handles, not copies.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    PRINTDLGA defaults = {};
    if (!GetPrinterDeviceDefaults(&defaults))
        return FALSE;
    const DEVNAMES* names = (const DEVNAMES*)::GlobalLock(m_hDevNames);
    if (names == nullptr)
        return FALSE;
    const DEVMODEA* mode = m_hDevMode != nullptr ? (const DEVMODEA*)::GlobalLock(m_hDevMode) : nullptr;
    // The DEVNAMES offsets count characters from the start of the structure, which are bytes in
    // the ANSI form.
    const char* base = (const char*)names;
    dc.DeleteDC();
    const BOOL created = dc.CreateDC(base + names->wDriverOffset, base + names->wDeviceOffset,
                                     base + names->wOutputOffset, mode);
    if (mode != nullptr)
        ::GlobalUnlock(m_hDevMode);
    ::GlobalUnlock(m_hDevNames);
    return created;
}

// Takes ownership of both handles. A handle passed in again is not freed, since it stays in use.
void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld)
    {
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    // Before AfxWinMain has stored the instance, the handle of the executable itself serves.
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    AfxInitCommonControls();
    // A failed start skips the message loop, but ExitInstance still supplies the exit code.
    if (!app->InitInstance())
    {
        if (app->m_pMainWnd != nullptr && ::IsWindow(app->m_pMainWnd->m_hWnd))
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType)
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->DoMessageBox(lpszText, nType, 0) : ShowMessageBox(lpszText, nType, nullptr);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType)
{
    CString text;
    text.LoadString(nIDPrompt);
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->DoMessageBox(text, nType, nIDPrompt) : ShowMessageBox(text, nType, nullptr);
}

void AfxSetMessageBoxHook(std::function<int(LPCSTR text, UINT type)> hook)
{
    // An empty function brings the real message box back.
    MessageBoxHook() = std::move(hook);
}
