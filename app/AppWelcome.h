// The welcome pages of the first start and what start-up does with their answers.
#pragma once

#include <windows.h>

// Page 1; page 2 only with visual styles (else the look is Classic); page 3; page 4 and the first
// calendar it chose; then the quick introduction when page 3 asked for it.
void RunWelcomePages(BOOL visualStyles);
