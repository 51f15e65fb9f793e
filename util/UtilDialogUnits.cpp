/*
 * Scales a length by the system font's base units, truncating towards zero.
 */
#include "util/UtilDialogUnits.h"

int DluToPixels(int n, BOOL horizontal)
{
    const LONG units = GetDialogBaseUnits();
    return horizontal ? n * LOWORD(units) / 4 : n * HIWORD(units) / 8;
}
