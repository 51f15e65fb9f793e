// Fading, translucency, the previous instance, and small window queries.
#pragma once

#include <windows.h>

#include "classlib/Object.h"
#include "classlib/String.h"

class CWnd;

// Shows or hides windows with the system animation where the system has it.
class CUtilAnimate : public CObject
{
  public:
    CUtilAnimate();
    virtual ~CUtilAnimate();

    CUtilAnimate(const CUtilAnimate&) = delete;
    CUtilAnimate& operator=(const CUtilAnimate&) = delete;

    BOOL Animate(CWnd* wnd, DWORD milliseconds, DWORD flags);

  protected:
    typedef BOOL(WINAPI* AnimateWindowProc)(HWND, DWORD, DWORD);

    HMODULE m_hUser32;
    AnimateWindowProc m_pfnAnimateWindow; // NULL where the system lacks it
};

// mode: 0 colour key, 1 alpha, anything else both.
BOOL UtilSetWindowTransparency(CWnd* wnd, COLORREF key, BYTE alpha, int mode);

// Shows and raises every top-level window whose user data holds the marker
// (hidden ones too when includeHidden); TRUE when this search found any.
BOOL UtilActivatePreviousInstance(DWORD marker, BOOL includeHidden);

BOOL UtilHasFocus(CWnd* wnd);
BOOL UtilGetClassName(CWnd* wnd, CString& className);
BOOL UtilGetCaptionLogFont(LOGFONTA* font);
