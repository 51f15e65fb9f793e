// Hands a plain-text message to the user's mail client through Simple MAPI.
#pragma once

#include <windows.h>

#include "classlib/Object.h"

// The library calls of CUtilMapi: loading and freeing the mail library and finding its entries.
struct UtilMapiLibraryApi
{
    HMODULE(WINAPI* loadLibrary)(LPCSTR);
    FARPROC(WINAPI* getProcAddress)(HMODULE, LPCSTR);
    BOOL(WINAPI* freeLibrary)(HMODULE);
};

// Test seam: senders that load the library afterwards use these functions in place of the
// system's, until they go; NULL returns to the system.
void UtilOverrideMapiLibrary(const UtilMapiLibraryApi* api);

// The client's send dialog opens with the recipient, subject and body filled in; the user sends
// from there. The mail library is loaded on the first call and kept for the life of the object.
class CUtilMapi : public CObject
{
  public:
    CUtilMapi();
    ~CUtilMapi() override;

    // TRUE when the client took the message, the user cancelled or the log-on failed; FALSE, after
    // a message box, when the library cannot be used or the client failed to send.
    BOOL SendMail(LPCSTR address, LPCSTR subject, LPCSTR body);

  private:
    UtilMapiLibraryApi m_api;
    HMODULE m_library = NULL;
};
