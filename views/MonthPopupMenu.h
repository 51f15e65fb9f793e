// The pop-up menu of the month grids, loaded in the current language and drawn by the program.
#pragma once

#include "util/UtilMenu.h"

// Replaces what the menu held. With withEdit, Edit... is its first and default item; without it the
// menu holds only Previous, Today, Next and Print..., for grids that take no clicks on days.
BOOL LoadMonthPopupMenu(CUtilMenu& menu, int write, BOOL withEdit);
