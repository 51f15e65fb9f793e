// The main window of Lunavell: it lives in the tray and ends only by Exit.
#pragma once
#include "classlib/Afx.h"
#include "util/UtilTrayIcon.h"

// Sent by the tray icon for every mouse event over it; lParam is the mouse message.
#ifndef WM_APP_TRAYNOTIFY
#define WM_APP_TRAYNOTIFY 0x805
#endif

class CFrameApplication : public CFrameWnd
{
    DECLARE_DYNAMIC(CFrameApplication)
public:
    CFrameApplication();
    ~CFrameApplication() override;

    // Loads the current calendar again and shows it everywhere.
    void RefreshAll(int flag);
    void BringToFront();
    void ExitProgram();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnTimeChange();
    afx_msg void OnPaint();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void HideToTray();
    void ShowTrayMenu();

    HICON m_windowIcon = nullptr;
    HICON m_trayIcons[4] = {};
    CUtilTrayIcon m_trayIcon;
};

// The application's main window, or NULL when the thread has none.
CFrameApplication* GetMainFrame();
