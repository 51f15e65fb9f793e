/*
 * Reads the user locale's measurement setting on each call unless a test value is set; a failed
 * lookup counts as metric.
 */
#include "util/UtilLocale.h"

#include <windows.h>

#include <cstdlib>

namespace
{
int g_testMeasure = -1;
}

int UtilIsUSMeasure()
{
    if (g_testMeasure >= 0)
        return g_testMeasure;
    char text[256] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, text, sizeof text) == 0)
        return 0;
    return std::atoi(text);
}

void UtilSetTestMeasure(int measure)
{
    g_testMeasure = measure < 0 ? -1 : measure;
}
