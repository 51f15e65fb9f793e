// The password guard of the places that a guard setting protects with the stored password.
#pragma once

#include <windows.h>

enum class SettingId : int;

// TRUE when the guard setting is on and a password is stored.
BOOL IsGuardedByPassword(SettingId guard);
// TRUE when the user may go on: the guard setting is off, no password is stored (the prompt closes
// by itself) or the password prompt was accepted.
BOOL PassPasswordGuard(SettingId guard);
