/*
 * Sends one message through MAPISendMail, found in a library that is loaded at the first send and
 * freed with the object. During the call a MailModalState on the stack disables the thread's other
 * windows and restores them afterwards. The library functions come from a replaceable table, which
 * each sender copies when it loads, so a later override does not affect a library already loaded.
 */
#include "util/UtilMapi.h"

#include <vector>

#include <commctrl.h>
#include <mapi.h>

#include "classlib/App.h"
#include "classlib/String.h"
#include "res/resource.h"

namespace
{
const UtilMapiLibraryApi kSystemLibrary = {LoadLibraryA, GetProcAddress, FreeLibrary};
// Only the pointer is kept, so an overriding table must stay valid until it is replaced.
const UtilMapiLibraryApi* g_library = &kSystemLibrary;

const UINT_PTR kStayDisabledId = 1;

// The mail client's dialogs enable their owner when they close; while the client still runs, the
// owner disables itself again.
LRESULT CALLBACK StayDisabledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Disabling sends WM_ENABLE again, this time with wParam 0, which passes on below; so the call
    // does not recurse endlessly.
    if (message == WM_ENABLE && wParam)
    {
        ::EnableWindow(hwnd, FALSE);
        return 0;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

struct ModelessSearch
{
    HWND main;
    HWND owner;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectModeless(HWND hwnd, LPARAM param)
{
    ModelessSearch* search = reinterpret_cast<ModelessSearch*>(param);
    // Windows already disabled are left out, otherwise the destructor would enable windows that
    // were disabled before the mail call. Main window and owner are handled separately.
    if (hwnd != search->main && hwnd != search->owner && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd))
        search->windows.push_back(hwnd);
    return TRUE;
}

// The program's windows are out of the user's reach while the mail client runs on this thread;
// everything is given back when the object goes, whatever the client did.
class MailModalState
{
  public:
    MailModalState()
    {
        CWnd* main = AfxGetMainWnd();
        if (main && ::IsWindow(main->m_hWnd))
        {
            m_main = main->m_hWnd;
            // Without an open popup this returns the main window itself, so owner and main are
            // then the same.
            m_owner = ::GetLastActivePopup(m_main);
        }

        ModelessSearch search = {m_main, m_owner, {}};
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectModeless, reinterpret_cast<LPARAM>(&search));
        m_modeless.swap(search.windows);
        for (HWND window : m_modeless)
            ::EnableWindow(window, FALSE);

        if (m_main && m_main != m_owner && ::IsWindowEnabled(m_main))
        {
            ::EnableWindow(m_main, FALSE);
            // Remembered so that the destructor enables the main window only if it was disabled
            // here.
            m_mainDisabled = TRUE;
        }
        // Capture draws mouse input to the owner, and without a focus window keystrokes are
        // discarded.
        if (m_owner)
            ::SetCapture(m_owner);
        ::SetFocus(NULL);
        if (m_owner)
            ::SetWindowSubclass(m_owner, StayDisabledProc, kStayDisabledId, 0);
    }

    ~MailModalState()
    {
        if (m_owner)
            ::ReleaseCapture();
        // The subclass must go before the owner is enabled, or StayDisabledProc would disable it
        // again at once. Windows may have been destroyed while the client ran, hence the IsWindow
        // tests.
        if (m_owner && ::IsWindow(m_owner))
        {
            ::RemoveWindowSubclass(m_owner, StayDisabledProc, kStayDisabledId);
            ::EnableWindow(m_owner, TRUE);
            ::SetActiveWindow(NULL);
            ::SetActiveWindow(m_owner);
            ::SetFocus(m_owner);
        }
        if (m_mainDisabled && ::IsWindow(m_main))
            ::EnableWindow(m_main, TRUE);
        for (HWND window : m_modeless)
        {
            if (::IsWindow(window))
                ::EnableWindow(window, TRUE);
        }
    }

    MailModalState(const MailModalState&) = delete;
    MailModalState& operator=(const MailModalState&) = delete;

    HWND Owner() const { return m_owner; }

  private:
    HWND m_main = NULL;
    HWND m_owner = NULL;
    BOOL m_mainDisabled = FALSE;
    std::vector<HWND> m_modeless;
};
} // namespace

void UtilOverrideMapiLibrary(const UtilMapiLibraryApi* api)
{
    g_library = api ? api : &kSystemLibrary;
}

CUtilMapi::CUtilMapi() : m_api(*g_library) {}

CUtilMapi::~CUtilMapi()
{
    // Freed through the same table that loaded it, whatever override is set by now.
    if (m_library)
        m_api.freeLibrary(m_library);
}

BOOL CUtilMapi::SendMail(LPCSTR address, LPCSTR subject, LPCSTR body)
{
    // After a failed load m_library stays NULL, so the next call tries again.
    if (!m_library)
    {
        // The library calls in use when it is loaded also free it.
        m_api = *g_library;
        m_library = m_api.loadLibrary("MAPI32.DLL");
        if (!m_library)
        {
            AfxMessageBox(IDP_MAIL_LOAD_FAILED, MB_OK);
            return FALSE;
        }
    }
    LPMAPISENDMAIL sendMail = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void*>(m_api.getProcAddress(m_library, "MAPISendMail")));
    if (!sendMail)
    {
        AfxMessageBox(IDP_MAIL_INVALID_DLL, MB_OK);
        return FALSE;
    }

    // MAPI's structures want writable text; these local strings own the buffers and must outlive
    // the sendMail call.
    CString name = address;
    CString smtpAddress = CString("SMTP:") + address;
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = name.GetBuffer();
    recipient.lpszAddress = smtpAddress.GetBuffer();

    // The client only reads the texts of the message.
    MapiMessage message = {};
    message.lpszSubject = const_cast<LPSTR>(subject);
    message.lpszNoteText = const_cast<LPSTR>(body);
    message.nRecipCount = 1;
    message.lpRecips = &recipient;

    ULONG result;
    {
        // The inner block ends the modal state before any message box below, so the program's
        // windows are enabled again by then.
        MailModalState modal;
        result =
            sendMail(0, reinterpret_cast<ULONG_PTR>(modal.Owner()), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    }

    // Cancelling or failing to log on is not reported as an error: the caller gets TRUE and no
    // message box appears.
    if (result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT || result == MAPI_E_LOGIN_FAILURE)
        return TRUE;
    AfxMessageBox(IDP_MAIL_SEND_FAILED, MB_OK);
    return FALSE;
}
