/*
 * Reads the guard setting before asking the password store, and opens the prompt only when both
 * call for it.
 */
#include "app/PasswordGuard.h"

#include "app/AppCommandDialogs.h"
#include "data/PasswordStore.h"
#include "data/Settings.h"

BOOL IsGuardedByPassword(SettingId guard)
{
    if (ReadSettingInt(guard) == 0)
        return FALSE;
    return PasswordIsSet();
}

BOOL PassPasswordGuard(SettingId guard)
{
    return !IsGuardedByPassword(guard) || GetCommandDialogs().password(guard) == IDOK;
}
