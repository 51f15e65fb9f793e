// A visual style that tests control: whether the application is themed, whether colour queries
// succeed, and what the last query and the last drawn part asked for.
#pragma once

#include <windows.h>

// The accent colours the fake style gives for the hot and for the defaulted push button.
const COLORREF kFakeAccent0 = RGB(200, 40, 10);
const COLORREF kFakeAccent1 = RGB(30, 160, 90);
// The colour in which the fake style fills every part it draws.
const COLORREF kFakePartColor = RGB(120, 60, 180);

struct FakeVisualStyle
{
    BOOL themed = TRUE;
    BOOL opens = TRUE;   // OpenThemeData gives theme data
    BOOL answers = TRUE; // GetThemeColor succeeds
    HWND openedFor = NULL;
    WCHAR classList[32] = {};
    int part = -1;
    int state = -1;
    int property = -1;
    int closes = 0;
    int drawnPart = -1;
    int drawnState = -1;
    RECT drawnRect = {};
    int draws = 0;
};

// Every CUtilUxTheme constructed while it lives calls the fake style, or no functions at all.
class ScopedFakeVisualStyle
{
  public:
    explicit ScopedFakeVisualStyle(BOOL withFunctions = TRUE);
    ~ScopedFakeVisualStyle();
    ScopedFakeVisualStyle(const ScopedFakeVisualStyle&) = delete;
    ScopedFakeVisualStyle& operator=(const ScopedFakeVisualStyle&) = delete;

    FakeVisualStyle* operator->();
};
