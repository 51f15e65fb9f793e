/*
 * Wraps data calls so that they collect their errors in a list, which is shown only after the call
 * has returned. The boxes therefore never interrupt the work, and the call's own result is passed
 * on unchanged. A single error takes the same path as a list of one.
 */
#include "dialogs/FileErrorBox.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"

void ShowFileError(UINT textId, LPCSTR path, int line)
{
    ShowFileErrors({{textId, path, line}});
}

void ShowFileErrors(const FileErrors& errors)
{
    for (const FileError& error : errors)
        AfxMessageBox(FileErrorText(error), MB_OK | MB_ICONERROR);
}

int OpenCalendarTelling(CCalendar& calendar, LPCSTR name)
{
    FileErrors errors;
    const int opened = calendar.Open(name, &errors);
    ShowFileErrors(errors);
    return opened;
}

BOOL LoadCalendarTelling(CCalendar& calendar)
{
    FileErrors errors;
    const BOOL loaded = calendar.Load(nullptr, &errors);
    ShowFileErrors(errors);
    return loaded;
}

BOOL OpenThemeTelling(CCalendarTheme& theme, LPCSTR name)
{
    FileErrors errors;
    const BOOL opened = theme.Open(name, &errors);
    ShowFileErrors(errors);
    return opened;
}
