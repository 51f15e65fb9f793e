// Start with Windows as the user chose it: the Run value first, then the setting Autoload saying
// what the Run value now holds.
#pragma once

#include <windows.h>

// The Run value's writer: the system's by default. Tests refuse the write through it; NULL puts
// the system's back. Gives the writer it replaces.
typedef LONG (*AutoloadWriter)(BOOL on);
AutoloadWriter SetAutoloadWriter(AutoloadWriter writer);

// Writes or deletes the Run value; when that fails, Autoload gets the opposite of on, since the
// value stays as it was. TRUE when the Run value follows the choice.
BOOL StoreAutoloadChoice(BOOL on);
