#include "util/UtilUxTheme.h"

#include "classlib/Wnd.h"

#include <vssym32.h>

#include <vector>

namespace
{
const UtilUxThemeApi* g_overrideApi = NULL;

template <typename Function> void BindFunction(HMODULE library, LPCSTR name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
} // namespace

void UtilOverrideUxTheme(const UtilUxThemeApi* api)
{
    g_overrideApi = api;
}

CUtilUxTheme::CUtilUxTheme()
{
    m_library = LoadLibraryA("UxTheme.dll");
    if (!m_library)
        return;
    if (g_overrideApi)
    {
        m_openThemeData = g_overrideApi->openThemeData;
        m_closeThemeData = g_overrideApi->closeThemeData;
        m_isAppThemed = g_overrideApi->isAppThemed;
        m_getThemeColor = g_overrideApi->getThemeColor;
        return;
    }
    BindFunction(m_library, "OpenThemeData", m_openThemeData);
    BindFunction(m_library, "CloseThemeData", m_closeThemeData);
    BindFunction(m_library, "IsAppThemed", m_isAppThemed);
    BindFunction(m_library, "GetThemeColor", m_getThemeColor);
}

CUtilUxTheme::~CUtilUxTheme()
{
    if (m_library)
        FreeLibrary(m_library);
}

BOOL CUtilUxTheme::IsThemed() const
{
    return m_library && m_isAppThemed && m_isAppThemed();
}

BOOL CUtilUxTheme::QueryThemeColor(HWND wnd, LPCSTR classList, int part, int state, int property,
                                   COLORREF& color) const
{
    color = 0;
    if (!wnd || !IsWindow(wnd) || !classList || !*classList)
        return FALSE;
    if (!m_library || !m_isAppThemed || !m_openThemeData || !m_getThemeColor || !m_closeThemeData)
        return FALSE;
    if (!m_isAppThemed())
        return FALSE;
    const int length = MultiByteToWideChar(CP_ACP, 0, classList, -1, NULL, 0);
    if (length <= 0)
        return FALSE;
    std::vector<WCHAR> wideList(length);
    MultiByteToWideChar(CP_ACP, 0, classList, -1, wideList.data(), length);
    HTHEME theme = m_openThemeData(wnd, wideList.data());
    if (!theme)
        return FALSE;
    COLORREF queried = 0;
    const HRESULT result = m_getThemeColor(theme, part, state, property, &queried);
    m_closeThemeData(theme);
    if (FAILED(result))
        return FALSE;
    color = queried;
    return TRUE;
}

COLORREF CUtilUxTheme::GetThemeColor(CWnd* wnd, LPCSTR classList, int part, int state, int property) const
{
    COLORREF color = 0;
    QueryThemeColor(wnd ? wnd->GetSafeHwnd() : NULL, classList, part, state, property, color);
    return color;
}

COLORREF CUtilUxTheme::GetButtonColor(int which) const
{
    if (which != 0 && which != 1)
        return 0;
    COLORREF color = 0;
    if (IsThemed() && QueryThemeColor(GetDesktopWindow(), "BUTTON", BP_PUSHBUTTON,
                                      which == 0 ? PBS_HOT : PBS_DEFAULTED, TMT_ACCENTCOLORHINT, color))
        return color;
    // A style without accent colours would otherwise paint the whole modern look black.
    return GetSysColor(which == 0 ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
}
