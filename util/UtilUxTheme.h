// The visual-styles library, bound at run time: whether the application is themed, the accent
// colours of the desktop's style and the parts it draws. Without the library everything falls back
// to system colours and the caller's classic drawing.
#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "classlib/Object.h"

class CWnd;

// The functions of the library that a CUtilUxTheme calls.
struct UtilUxThemeApi
{
    HTHEME(WINAPI* openThemeData)(HWND, LPCWSTR);
    HRESULT(WINAPI* closeThemeData)(HTHEME);
    BOOL(WINAPI* isAppThemed)();
    HRESULT(WINAPI* getThemeColor)(HTHEME, int, int, int, COLORREF*);
    HRESULT(WINAPI* drawThemeBackground)(HTHEME, HDC, int, int, LPCRECT, LPCRECT);
};

// Test seam: objects constructed afterwards call these functions in place of the library's;
// NULL returns to the library.
void UtilOverrideUxTheme(const UtilUxThemeApi* api);

// The accent colours are asked of the style once and kept for every object (opening theme data is
// slow and every painted item wants them); the main window calls this when the visual style or the
// system colours change, and the next object that wants them asks again.
void UtilUxThemeChanged();

class CUtilUxTheme : public CObject
{
  public:
    CUtilUxTheme();
    ~CUtilUxTheme() override;
    CUtilUxTheme(const CUtilUxTheme&) = delete;
    CUtilUxTheme& operator=(const CUtilUxTheme&) = delete;

    BOOL IsThemed() const;
    // A colour of the window's visual style; 0 when there is none.
    COLORREF GetThemeColor(CWnd* wnd, LPCSTR classList, int part, int state, int property) const;
    // Accent colour 0 (hot push button) or 1 (default push button); system colours when the
    // style gives none; 0 for any other argument.
    COLORREF GetButtonColor(int which) const;

    // TRUE when the application is themed and the functions that draw parts exist.
    BOOL CanDrawParts() const;
    // Draws a part of the window's visual style over the rectangle; FALSE when the style has no data
    // for the class list or cannot draw.
    BOOL DrawPart(HWND wnd, HDC dc, LPCSTR classList, int part, int state, LPCRECT rect) const;

  private:
    // Theme data of the window for the class list, or NULL; the caller closes them.
    HTHEME OpenTheme(HWND wnd, LPCSTR classList) const;
    BOOL QueryThemeColor(HWND wnd, LPCSTR classList, int part, int state, int property,
                         COLORREF& color) const;

    HMODULE m_library = NULL;
    HTHEME(WINAPI* m_openThemeData)(HWND, LPCWSTR) = NULL;
    HRESULT(WINAPI* m_closeThemeData)(HTHEME) = NULL;
    BOOL(WINAPI* m_isAppThemed)() = NULL;
    HRESULT(WINAPI* m_getThemeColor)(HTHEME, int, int, int, COLORREF*) = NULL;
    HRESULT(WINAPI* m_drawThemeBackground)(HTHEME, HDC, int, int, LPCRECT, LPCRECT) = NULL;
};
