// Helpers on texts and lists of texts: removing, trimming, splitting, sorting, report labels.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/String.h"

// Removes every character of the set; TRUE when any was removed.
BOOL UtilStrRemoveChars(CString& text, LPCSTR chars);
// Trims bytes 0 to 32 at both ends; TRUE when text remains.
BOOL UtilStrTrimBlanks(CString& text);
// Pieces between delimiters, each trimmed of blanks; empty pieces only with keepEmpty.
// TRUE when at least one piece was found.
BOOL UtilStrSplit(LPCSTR text, LPCSTR delimiter, BOOL keepEmpty, CStringArray& pieces);
// Stable: texts equal ignoring case keep their order.
void UtilStrArraySortNoCase(CStringArray& array);
// Exchanges elements index and index + 1 when the first is greater ignoring case.
BOOL UtilStrSwapIfGreater(CStringArray& array, int index);
// The number in decimal digits, with a minus sign when negative.
CString UtilIntToText(int number);
// Turns a dialog label such as "  &From:" into report text ("From").
void UtilStrCleanLabel(CString& text, BOOL lowerCase);
