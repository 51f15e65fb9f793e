/*
 * Answers the theme calls from a table of fakes that share one record, g_style. Constructing the
 * scoped object resets the record and installs the table; the test then sets the answers and reads
 * what was asked through operator->, and destruction removes the override. Two such objects alive
 * at once would share the record, and the first to go would end the override for both.
 */
#include "tests/support/FakeVisualStyle.h"

#include "util/UtilUxTheme.h"

#include <vsstyle.h>

#include <cwchar>

namespace
{
FakeVisualStyle g_style;

HTHEME WINAPI FakeOpenThemeData(HWND wnd, LPCWSTR classList)
{
    g_style.openedFor = wnd;
    // Copies at most 31 characters, so the last element keeps the zero from the reset and a longer
    // list is cut.
    wcsncpy(g_style.classList, classList, 31);
    // Any non-null value will do, as none of the fakes looks into the handle.
    return g_style.opens ? reinterpret_cast<HTHEME>(0x1234) : NULL;
}

HRESULT WINAPI FakeCloseThemeData(HTHEME)
{
    ++g_style.closes;
    return S_OK;
}

BOOL WINAPI FakeIsAppThemed()
{
    return g_style.themed;
}

HRESULT WINAPI FakeGetThemeColor(HTHEME, int part, int state, int property, COLORREF* color)
{
    // Recorded before the answer is chosen, so that a query made to fail can be checked too.
    g_style.part = part;
    g_style.state = state;
    g_style.property = property;
    if (!g_style.answers)
        return E_FAIL;
    *color = state == PBS_HOT ? kFakeAccent0 : kFakeAccent1;
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeBackground(HTHEME, HDC dc, int part, int state, LPCRECT rect, LPCRECT)
{
    g_style.drawnPart = part;
    g_style.drawnState = state;
    g_style.drawnRect = *rect;
    ++g_style.draws;
    HBRUSH brush = CreateSolidBrush(kFakePartColor);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
    return S_OK;
}

const UtilUxThemeApi kFakeApi = {FakeOpenThemeData, FakeCloseThemeData, FakeIsAppThemed, FakeGetThemeColor,
                                 FakeDrawThemeBackground};
const UtilUxThemeApi kNoFunctions = {};
} // namespace

ScopedFakeVisualStyle::ScopedFakeVisualStyle(BOOL withFunctions)
{
    g_style = FakeVisualStyle();
    UtilOverrideUxTheme(withFunctions ? &kFakeApi : &kNoFunctions);
}

ScopedFakeVisualStyle::~ScopedFakeVisualStyle()
{
    UtilOverrideUxTheme(NULL);
}

FakeVisualStyle* ScopedFakeVisualStyle::operator->()
{
    return &g_style;
}
