// What the four view pages share: the header band with the page title and the placement of their
// controls relative to the page's edges.
#pragma once

#include <windows.h>

class CDC;
class CWnd;

// The band at the top of rect (a page's client rectangle) with title; nothing for an empty title.
void DrawPageHeader(CDC* dc, LPCRECT rect, LPCSTR title, BOOL modern);

// Every column of rect in its own shade of the style's button colour, paler to the right.
void DrawHeaderGradient(CDC* dc, LPCRECT rect);

// Puts the control's top-left corner x from the left (or from the right) edge and y above the bottom
// edge of page's client rectangle, keeping its size.
void PlacePageControl(CWnd* page, UINT control, int x, int y, BOOL fromRight);
