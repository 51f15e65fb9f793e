// Records the registry values that the program's code reads, by replacing the test program's import
// of the value reader while the object lives.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "tests/support/ImportPatch.h"

class RegistryReadRecorder
{
  public:
    RegistryReadRecorder();
    ~RegistryReadRecorder();
    RegistryReadRecorder(const RegistryReadRecorder&) = delete;
    RegistryReadRecorder& operator=(const RegistryReadRecorder&) = delete;

    bool Installed() const { return m_patch.Installed(); }
    // How many times a value of the name was asked for, found or not.
    int CountOf(LPCSTR name) const;

  private:
    static LONG WINAPI Recording(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                 LPDWORD size);

    ImportPatch m_patch;
    std::vector<std::string> m_names;
};
