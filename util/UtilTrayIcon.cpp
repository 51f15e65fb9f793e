/*
 * Keeps at most one icon in the notification area and changes its picture among four handles by
 * state. Create fills the notify data, and SetState and Remove send the same structure again, so
 * the window and id by which the shell knows the icon stay the same. The shell calls pass through
 * one function, which a hook can take over.
 */
#include "util/UtilTrayIcon.h"

#include <string.h>

#include "classlib/Wnd.h"

namespace
{
UtilShellNotifyIconHook g_notifyHook = NULL;

BOOL NotifyShell(DWORD message, NOTIFYICONDATAA* data)
{
    if (g_notifyHook)
        return g_notifyHook(message, data);
    return Shell_NotifyIconA(message, data);
}

// The tip field holds 64 characters; the first-version shell shows at most 61 of them.
const int kMaxTipChars = 61;
} // namespace

void UtilSetShellNotifyIconHook(UtilShellNotifyIconHook hook)
{
    g_notifyHook = hook;
}

CUtilTrayIcon::CUtilTrayIcon() : m_bAdded(FALSE), m_icons{NULL, NULL, NULL, NULL}, m_state(0)
{
    memset(&m_data, 0, sizeof(m_data));
}

CUtilTrayIcon::~CUtilTrayIcon()
{
    Remove();
}

BOOL CUtilTrayIcon::Create(CWnd* owner, LPCSTR tip, HICON icon0, HICON icon1, HICON icon2, HICON icon3)
{
    // While the icon is shown a second Create changes nothing; a new tip or other icons need
    // Remove first.
    if (m_bAdded)
        return m_bAdded;

    m_icons[0] = icon0;
    m_icons[1] = icon1;
    m_icons[2] = icon2;
    m_icons[3] = icon3;
    m_state = 0;

    memset(&m_data, 0, sizeof(m_data));
    m_data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    m_data.hWnd = owner ? owner->GetSafeHwnd() : NULL;
    m_data.uID = 0;
    m_data.uCallbackMessage = WM_APP_TRAYNOTIFY;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON;
    if (tip && tip[0])
    {
        m_data.uFlags |= NIF_TIP;
        // strncpy writes no terminator when the tip has 61 characters or more, so the one at index
        // 61 is set by hand.
        strncpy(m_data.szTip, tip, kMaxTipChars);
        m_data.szTip[kMaxTipChars] = '\0';
    }
    m_data.hIcon = m_icons[0];

    m_bAdded = NotifyShell(NIM_ADD, &m_data);
    return m_bAdded;
}

BOOL CUtilTrayIcon::SetState(int state)
{
    if (!m_bAdded)
        return 0;
    if (state == m_state || state < 0 || state > 3)
        return m_state;

    m_state = state;
    m_data.hIcon = m_icons[state];
    return NotifyShell(NIM_MODIFY, &m_data);
}

BOOL CUtilTrayIcon::Remove()
{
    if (!m_bAdded)
        return FALSE;

    NotifyShell(NIM_DELETE, &m_data);
    m_bAdded = FALSE;
    m_state = 0;
    for (HICON& icon : m_icons)
        icon = NULL;
    return TRUE;
}
