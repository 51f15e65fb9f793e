// What the benchmarks share: a clock and a program folder of their own.
#pragma once

#include <stdio.h>

#include <string>

#include <windows.h>

#include "util/UtilPath.h"

namespace bench
{
inline double Seconds()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A new folder in the temporary folder that every CPathParts takes for the program's folder.
inline std::string MakeProgramFolder()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%slunavell-bench-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(folder, NULL);
    UtilOverrideProgramPath((std::string(folder) + "\\Lunavell.exe").c_str());
    return folder;
}
} // namespace bench
