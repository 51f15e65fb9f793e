// The program's icon in the notification area, with four state icons.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "classlib/Object.h"

class CWnd;

// Sent by the shell to the icon's owner: wParam the icon id 0, lParam the mouse message.
#define WM_APP_TRAYNOTIFY 0x805

class CUtilTrayIcon : public CObject
{
  public:
    CUtilTrayIcon();
    virtual ~CUtilTrayIcon();

    CUtilTrayIcon(const CUtilTrayIcon&) = delete;
    CUtilTrayIcon& operator=(const CUtilTrayIcon&) = delete;

    BOOL Create(CWnd* owner, LPCSTR tip, HICON icon0, HICON icon1, HICON icon2, HICON icon3);
    BOOL SetState(int state);
    BOOL Remove();

  private:
    BOOL m_bAdded;
    NOTIFYICONDATAA m_data; // used in its first-version size only
    HICON m_icons[4];       // borrowed from the owner
    int m_state;
};

// Test seam: every Shell_NotifyIconA call of the tray icon goes to the hook
// instead of the shell. NULL puts the shell back.
typedef BOOL (*UtilShellNotifyIconHook)(DWORD message, NOTIFYICONDATAA* data);
void UtilSetShellNotifyIconHook(UtilShellNotifyIconHook hook);
