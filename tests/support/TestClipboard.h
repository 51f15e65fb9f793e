// The clipboard's text as the tests set and read it.
#pragma once

#include <windows.h>

#include <string>

// Puts the text on the clipboard in place of all it held; false when the clipboard cannot be had.
bool PutTextOnClipboard(LPCSTR text);
// The clipboard's text; "" when it holds none, "(no clipboard)" when it cannot be opened.
std::string ClipboardText();
