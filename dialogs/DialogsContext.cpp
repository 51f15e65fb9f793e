/*
 * Keeps one copy of the shared pointers for the getters, which return null until SetDialogsContext
 * has run.
 */
#include "dialogs/DialogsContext.h"

namespace
{
DialogsContext g_context;
}

void SetDialogsContext(const DialogsContext& context)
{
    g_context = context;
}

CCalendarTheme* GetThemeStore()
{
    return g_context.theme;
}

RECT* GetPageMargins()
{
    return g_context.margins;
}

CUtilAnimate* GetAnimateHelper()
{
    return g_context.animate;
}
