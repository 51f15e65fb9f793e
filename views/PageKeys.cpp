/*
 * Handles a page's keyboard messages before normal dispatch: F1 goes to help, and the other keys
 * are offered to the accelerator table of a visible window.
 */
#include "views/PageKeys.h"

#include "classlib/Afx.h"
#include "util/UtilDialog.h"

void OpenHelpOnF1Release(LPCSTR topic, const MSG* msg)
{
    if (msg && msg->message == WM_KEYUP && msg->wParam == VK_F1)
        CUtilDialog::OpenHelpTopic(topic);
}

int TranslateAccelIfVisible(CWnd* wnd, HACCEL accel, MSG* msg)
{
    if (!wnd || !accel || !msg)
        return 0;
    HWND hwnd = wnd->GetSafeHwnd();
    if (!hwnd || !::IsWindow(hwnd) || !::IsWindowVisible(hwnd))
        return 0;
    if (msg->message < WM_KEYFIRST || msg->message > 0x108)
        return 0;
    return ::TranslateAcceleratorA(hwnd, accel, msg) ? 1 : 0;
}

int TranslatePageKeys(CWnd* page, HACCEL accel, LPCSTR topic, MSG* msg)
{
    // msg must not be null here. The press of F1 is consumed too, although only its release opens
    // the topic.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_F1)
    {
        OpenHelpOnF1Release(topic, msg);
        return 1;
    }
    return TranslateAccelIfVisible(page, accel, msg);
}
