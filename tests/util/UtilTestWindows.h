// Real windows for the helper tests, wrapped in class library objects.
#pragma once

#include <windows.h>

#include "classlib/Wnd.h"
#include "tests/support/MessagePump.h"

// Owns a window made by CreateWindowEx and lends it to a class library object.
template <class T> class TestWindow
{
  public:
    TestWindow(LPCSTR className, DWORD style, HWND parent = NULL, int x = 10, int y = 10, int cx = 200,
               int cy = 120, DWORD exStyle = 0)
    {
        m_hwnd = CreateWindowExA(exStyle, className, "", style, x, y, cx, cy, parent, NULL,
                                 GetModuleHandleA(NULL), NULL);
        if (m_hwnd)
            m_object.Attach(m_hwnd);
    }
    ~TestWindow()
    {
        if (m_object.GetSafeHwnd())
            m_object.Detach();
        if (m_hwnd && IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    T* Object() { return &m_object; }

  private:
    HWND m_hwnd;
    T m_object;
};
