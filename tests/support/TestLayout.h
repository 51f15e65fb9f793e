// How the controls of a window lie: which visible siblings cover each other.
#pragma once

#include <windows.h>

#include <vector>

#include "classlib/String.h"

// Every pair of visible sibling windows under parent, at any depth, whose rectangles overlap, named by
// id and text. Group boxes frame their siblings, a tab control holds its pages and an up-down control
// sits on its buddy's edge: these are left out.
std::vector<CString> OverlappingSiblings(HWND parent);

// The visible controls of a page, also those of the dialogs inside it, that reach beyond the page's
// client area, so that a part of them is cut off.
std::vector<CString> ControlsCutOff(HWND page);
