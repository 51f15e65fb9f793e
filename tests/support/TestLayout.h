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

// The visible digits-only edit boxes under parent, at any depth, limited to at most ten digits, whose
// text area cannot show as many of the widest digit as the box takes, beside whatever covers the
// area: named with the width they have and the width they need.
std::vector<CString> NumberFieldsTooNarrow(HWND parent);
