/*
 * Binds five functions of the visual-styles library for each object, or takes them from the
 * override, and answers colour and drawing requests through them. A request opens theme data, uses
 * them once and closes them before it returns. The two accent colours are kept in state that all
 * objects share, valid for one count of style changes and one query function.
 */
#include "util/UtilUxTheme.h"

#include "classlib/Wnd.h"

#include <vssym32.h>

#include <vector>

namespace
{
const UtilUxThemeApi* g_overrideApi = NULL;
// Counts style changes from 1.
unsigned g_styleChanges = 1;

// An accent colour as the style gave it (CLR_NONE: it gave none), after which change and through
// which function.
struct KeptAccent
{
    unsigned askedAfter;
    const void* askedThrough;
    COLORREF color;
};
// Zeroed entries carry change number 0, which the counter never holds, so the first request for
// either colour asks the style.
KeptAccent g_accents[2] = {};

template <typename Function> void BindFunction(HMODULE library, LPCSTR name, Function& function)
{
    // A name the library does not export leaves NULL, which the methods test for before they call.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
} // namespace

void UtilOverrideUxTheme(const UtilUxThemeApi* api)
{
    g_overrideApi = api;
    // Colours kept so far came from the functions in use until now; counting a change makes the
    // next request ask again.
    UtilUxThemeChanged();
}

void UtilUxThemeChanged()
{
    ++g_styleChanges;
    // After a wrap 0 is skipped, because it marks an entry that was never asked for.
    if (g_styleChanges == 0)
        g_styleChanges = 1;
}

CUtilUxTheme::CUtilUxTheme()
{
    m_library = LoadLibraryA("UxTheme.dll");
    if (!m_library)
        return;
    // The library is loaded even when its functions are replaced: IsThemed needs the handle, so
    // without the library the override has no effect either.
    if (g_overrideApi)
    {
        m_openThemeData = g_overrideApi->openThemeData;
        m_closeThemeData = g_overrideApi->closeThemeData;
        m_isAppThemed = g_overrideApi->isAppThemed;
        m_getThemeColor = g_overrideApi->getThemeColor;
        m_drawThemeBackground = g_overrideApi->drawThemeBackground;
        return;
    }
    BindFunction(m_library, "OpenThemeData", m_openThemeData);
    BindFunction(m_library, "CloseThemeData", m_closeThemeData);
    BindFunction(m_library, "IsAppThemed", m_isAppThemed);
    BindFunction(m_library, "GetThemeColor", m_getThemeColor);
    BindFunction(m_library, "DrawThemeBackground", m_drawThemeBackground);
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

HTHEME CUtilUxTheme::OpenTheme(HWND wnd, LPCSTR classList) const
{
    if (!wnd || !IsWindow(wnd) || !classList || !*classList)
        return NULL;
    // The close function is required before anything is opened, so callers can close each handle
    // they get without testing for it.
    if (!m_openThemeData || !m_closeThemeData || !IsThemed())
        return NULL;
    // The length includes the terminating null: "BUTTON" gives 7.
    const int length = MultiByteToWideChar(CP_ACP, 0, classList, -1, NULL, 0);
    if (length <= 0)
        return NULL;
    std::vector<WCHAR> wideList(length);
    MultiByteToWideChar(CP_ACP, 0, classList, -1, wideList.data(), length);
    return m_openThemeData(wnd, wideList.data());
}

BOOL CUtilUxTheme::QueryThemeColor(HWND wnd, LPCSTR classList, int part, int state, int property,
                                   COLORREF& color) const
{
    color = 0;
    if (!m_getThemeColor)
        return FALSE;
    HTHEME theme = OpenTheme(wnd, classList);
    if (!theme)
        return FALSE;
    // The answer goes into a local first, so a failed query leaves the caller's colour at 0.
    COLORREF queried = 0;
    const HRESULT result = m_getThemeColor(theme, part, state, property, &queried);
    m_closeThemeData(theme);
    if (FAILED(result))
        return FALSE;
    color = queried;
    return TRUE;
}

BOOL CUtilUxTheme::CanDrawParts() const
{
    return m_openThemeData && m_closeThemeData && m_drawThemeBackground && IsThemed();
}

BOOL CUtilUxTheme::DrawPart(HWND wnd, HDC dc, LPCSTR classList, int part, int state, LPCRECT rect) const
{
    if (!dc || !rect || !m_drawThemeBackground)
        return FALSE;
    HTHEME theme = OpenTheme(wnd, classList);
    if (!theme)
        return FALSE;
    const HRESULT result = m_drawThemeBackground(theme, dc, part, state, rect, NULL);
    m_closeThemeData(theme);
    return SUCCEEDED(result);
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
    if (IsThemed())
    {
        KeptAccent& kept = g_accents[which];
        // An object built before an override still calls the functions it bound then. Keeping the
        // function with the colour stops its answer from being served to objects that use another
        // one.
        const void* through = reinterpret_cast<const void*>(m_getThemeColor);
        if (kept.askedAfter != g_styleChanges || kept.askedThrough != through)
        {
            COLORREF color = 0;
            // A failure is kept too, as CLR_NONE; a style without accent colours is then not
            // opened again for every painted item.
            kept.color = QueryThemeColor(GetDesktopWindow(), "BUTTON", BP_PUSHBUTTON,
                                         which == 0 ? PBS_HOT : PBS_DEFAULTED, TMT_ACCENTCOLORHINT, color)
                             ? color
                             : CLR_NONE;
            kept.askedAfter = g_styleChanges;
            kept.askedThrough = through;
        }
        if (kept.color != CLR_NONE)
            return kept.color;
    }
    // A style without accent colours would otherwise paint the whole modern look black.
    return GetSysColor(which == 0 ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
}
