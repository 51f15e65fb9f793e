// The application object, its message loop and message boxes.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <functional>
#include "classlib/Wnd.h"

class CDC;

// There is one current application per process: the last CWinApp constructed
// (a test may construct its own; the previous one is current again after it
// is destroyed). Its InitInstance runs only from AfxWinMain.
class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
  public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Strings on the C heap (strdup/free): a derived application may free
    // one and store its own copy.
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;

    CWnd* m_pMainWnd = nullptr; // cleared when its window is destroyed
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // Printer defaults (DEVMODE and DEVNAMES), loaded from the default
    // printer on first use; page-setup dialogs may pass them on and store
    // new ones through SelectPrinter.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    virtual BOOL InitInstance();
    // The message loop with idle processing; ends with ExitInstance's result.
    virtual int Run();
    // The exit code (the WM_QUIT code after Run).
    virtual int ExitInstance();
    // lCount 0 updates the main window's bars; 1 frees temporary objects.
    // TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    // PreTranslateMessage of the target window and its parents up to its
    // top-level window, then of the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // AfxMessageBox ends here: the application name is the caption.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Settings then live under HKEY_CURRENT_USER\Software\<key>\<profile name>;
    // the profile name becomes the application name.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    // Controls always have the system's look here; kept for the start-up code.
    void Enable3dControlsStatic() {}

    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    BOOL CreatePrinterDC(CDC& dc);
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);

  protected:
    int m_nExitCode = 0;

  private:
    CWinApp* m_pPreviousApp;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The program's WinMain calls this with its arguments.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Without an icon in nType the box gets the exclamation mark (OK, OK/Cancel)
// or the question mark (Yes/No, Yes/No/Cancel). The box is owned by the main
// window's last active pop-up.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK); // text from the string table

// Tests: while a hook is set, message boxes are not shown; the hook gets the
// text and the final type and its result is the box's answer. An empty hook
// restores real boxes.
void AfxSetMessageBoxHook(std::function<int(LPCSTR text, UINT type)> hook);

// ActiveX controls are hosted by the system here; kept for the start-up code.
inline void AfxEnableControlContainer() {}

// Shows the wait cursor for the life of the object.
class CWaitCursor
{
  public:
    CWaitCursor() : m_hOld(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_hOld); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

  private:
    HCURSOR m_hOld;
};
