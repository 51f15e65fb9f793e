// Puts a function of the test's own in place of a system function that the test program imports,
// for as long as the object lives: the program's code, linked into the test program, then calls it.
#pragma once

#include <windows.h>

class ImportPatch
{
  public:
    ImportPatch(LPCSTR dll, LPCSTR function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Installed() const { return m_slot != nullptr; }
    // The system's function, for the replacement to call.
    void* Original() const { return m_original; }

  private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};
