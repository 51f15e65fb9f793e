// Dialog units of the system font in pixels; the intro viewer builds this file too.
#pragma once

#include <windows.h>

int DluToPixels(int n, BOOL horizontal);
