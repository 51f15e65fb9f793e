/*
 * Keeps one file-local copy of the shared pointers, both null until SetDataContext runs.
 */
#include "data/DataContext.h"

namespace
{
DataContext g_context;
}

void SetDataContext(const DataContext& context)
{
    g_context = context;
}

CTranslator* GetTranslator()
{
    return g_context.translator;
}

CCalendar* GetCurrentCalendar()
{
    return g_context.calendar;
}
