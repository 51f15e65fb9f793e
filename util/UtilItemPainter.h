// Backgrounds of menu items, toolbar buttons, list items and the hovered day, in the classic look
// (system colours) or the modern one (the visual style's accent colours).
#pragma once

#include <windows.h>

#include "classlib/Object.h"
#include "util/UtilUxTheme.h"

class CDC;

// The element kinds; 5 has no element.
enum UtilItemKind
{
    UtilItemMenuFace = 0,
    UtilItemMenuSelected = 1,
    UtilItemMenuCheck = 2,
    UtilItemMenuCheckSelected = 3,
    UtilItemMenuIconColumn = 4, // 23 pixels wide
    UtilItemMenuBar = 6,
    UtilItemMenuSeparator = 7,
    UtilItemToolbarFace = 8, // also button faces and the bars of pages and the tray calendar
    UtilItemToolbarHot = 9,  // hot or checked button
    UtilItemToolbarPressed = 10,
    UtilItemToolbarSeparator = 11,
    UtilItemList = 12,
    UtilItemListHot = 13,
    UtilItemListSelected = 14, // also the hovered day of the month grid
};

class CUtilItemPainter
{
  public:
    // The modern recipe when modern is asked for and visual styles are active, else the classic one.
    BOOL Draw(CDC* dc, LPCRECT rect, int kind, BOOL modern) const;
    COLORREF GetFaceColor(BOOL modern) const;

    BOOL DrawThemed(CDC* dc, LPCRECT rect, int kind) const;
    BOOL DrawClassic(CDC* dc, LPCRECT rect, int kind) const;

  private:
    CUtilUxTheme m_theme;
};
