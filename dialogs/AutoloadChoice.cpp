#include "dialogs/AutoloadChoice.h"

#include "data/Settings.h"
#include "util/UtilRegistry.h"

namespace
{
AutoloadWriter g_writer = nullptr;
} // namespace

AutoloadWriter SetAutoloadWriter(AutoloadWriter writer)
{
    const AutoloadWriter previous = g_writer;
    g_writer = writer;
    return previous;
}

BOOL StoreAutoloadChoice(BOOL on)
{
    on = on ? TRUE : FALSE;
    const LONG result = g_writer ? g_writer(on) : UtilSetAutoload(on);
    const BOOL written = result == ERROR_SUCCESS;
    // Ordinary users may not write the machine's Run key: the box must not say "on" while
    // nothing starts.
    WriteSettingInt(SettingId::Autoload, written ? on : !on);
    return written;
}
