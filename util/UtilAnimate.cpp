/*
 * Looks up AnimateWindow and SetLayeredWindowAttributes in user32.dll at run time, so a system
 * without them loses only the effect. CUtilAnimate holds the library and the function pointer for
 * its lifetime and falls back to ShowWindow; the free functions keep no state between calls. The
 * helpers that take a CWnd turn it into a handle through SafeHwnd first, so a null pointer gives
 * FALSE instead of a crash. The instance search carries its request and its result in one
 * InstanceSearch on the caller's stack.
 */
#include "util/UtilAnimate.h"

#include <stddef.h>

#include "classlib/Wnd.h"
#include "util/UtilWindow.h"

namespace
{
HWND SafeHwnd(CWnd* wnd)
{
    return wnd ? wnd->GetSafeHwnd() : NULL;
}

struct InstanceSearch
{
    DWORD marker;
    BOOL includeHidden;
    BOOL found;
};

// A 32-bit marker may have been stored zero- or sign-extended, depending on
// whether the long or the pointer-sized setter wrote it.
BOOL HoldsMarker(HWND hwnd, DWORD marker)
{
    // In a 64-bit build the marker 0x80000001 reads back as 0x0000000080000001 or as
    // 0xFFFFFFFF80000001; the two casts build both forms.
    LONG_PTR data = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    return data == static_cast<LONG_PTR>(marker) || data == static_cast<LONG_PTR>(static_cast<LONG>(marker));
}

BOOL CALLBACK ActivateMarkedWindow(HWND hwnd, LPARAM param)
{
    InstanceSearch* search = reinterpret_cast<InstanceSearch*>(param);
    if (!HoldsMarker(hwnd, search->marker))
        return TRUE;

    // Set before the visibility test, so a hidden match that is left alone still counts as found.
    search->found = TRUE;
    if (search->includeHidden || IsWindowVisible(hwnd))
    {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        BringWindowToTop(hwnd);
    }
    // TRUE keeps EnumWindows going, so later windows with the marker are raised too.
    return TRUE;
}
} // namespace

CUtilAnimate::CUtilAnimate() : m_hUser32(LoadLibraryA("user32.dll")), m_pfnAnimateWindow(NULL)
{
    if (m_hUser32)
        m_pfnAnimateWindow = reinterpret_cast<AnimateWindowProc>(
            reinterpret_cast<void*>(GetProcAddress(m_hUser32, "AnimateWindow")));
}

CUtilAnimate::~CUtilAnimate()
{
    if (m_hUser32)
        FreeLibrary(m_hUser32);
}

BOOL CUtilAnimate::Animate(CWnd* wnd, DWORD milliseconds, DWORD flags)
{
    HWND hwnd = SafeHwnd(wnd);
    if (!hwnd || !IsWindow(hwnd))
        return FALSE;

    if (m_pfnAnimateWindow)
    {
        m_pfnAnimateWindow(hwnd, milliseconds, flags);
    }
    else if (flags & AW_HIDE)
    {
        // Without the system animation the duration and the direction flags are dropped; AW_HIDE
        // alone decides.
        ShowWindow(hwnd, SW_HIDE);
    }
    else
    {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    }
    return TRUE;
}

BOOL UtilSetWindowTransparency(CWnd* wnd, COLORREF key, BYTE alpha, int mode)
{
    HWND hwnd = SafeHwnd(wnd);
    if (!hwnd || !UtilIsWindows2000OrLater())
        return FALSE;

    // The layered style has to be on the window before its attributes are set, or the call below
    // fails.
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, GetWindowLongPtrA(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);

    typedef BOOL(WINAPI * SetLayeredProc)(HWND, COLORREF, BYTE, DWORD);
    HMODULE user32 = LoadLibraryA("user32.dll");
    if (!user32)
        return FALSE;
    SetLayeredProc setLayered = reinterpret_cast<SetLayeredProc>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
    BOOL result = FALSE;
    if (setLayered)
    {
        DWORD flags = mode == 0 ? LWA_COLORKEY : mode == 1 ? LWA_ALPHA : (LWA_COLORKEY | LWA_ALPHA);
        result = setLayered(hwnd, key, alpha, flags);
    }
    FreeLibrary(user32);
    return result;
}

BOOL UtilActivatePreviousInstance(DWORD marker, BOOL includeHidden)
{
    InstanceSearch search = {marker, includeHidden, FALSE};
    EnumWindows(ActivateMarkedWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL UtilHasFocus(CWnd* wnd)
{
    HWND hwnd = SafeHwnd(wnd);
    if (!hwnd || !IsWindow(hwnd))
        return FALSE;
    // GetFocus sees only the calling thread's windows; focus in another thread or program gives
    // FALSE.
    return GetFocus() == hwnd;
}

BOOL UtilGetClassName(CWnd* wnd, CString& className)
{
    className.Empty();
    HWND hwnd = SafeHwnd(wnd);
    if (hwnd && IsWindow(hwnd))
    {
        // Window class names end at 256 characters, so none is cut off here.
        char name[260] = "";
        if (GetClassNameA(hwnd, name, sizeof(name)) > 0)
            className = name;
    }
    return !className.IsEmpty();
}

BOOL UtilGetCaptionLogFont(LOGFONTA* font)
{
    if (!font)
        return FALSE;
    // The record without the padded border width, which older systems refuse.
    NONCLIENTMETRICSA metrics;
    memset(&metrics, 0, sizeof(metrics));
    metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    // The caller's font is written only after the query succeeds.
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return FALSE;
    *font = metrics.lfCaptionFont;
    return TRUE;
}
