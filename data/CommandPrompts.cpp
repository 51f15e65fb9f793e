// Status-bar prompts of the menu and toolbar commands.
#include "data/Translator.h"

#include "resource.h"

namespace
{
// Ties a command of the menu or toolbar to the translator's id of its prompt; the text itself is
// not kept here, so it can follow the language.
struct CommandPrompt
{
    UINT command;
    StringId id;
};

// The search compares commands one by one, so rows may stand in any order, but a command listed
// twice would give its first row only. A new command needs a row here to have a prompt.
const CommandPrompt commandPrompts[] = {
    {ID_CALENDAR_SELECT, 4010},
    {ID_CALENDAR_NEW, 4020},
    {ID_CALENDAR_UPDATE, 4030},
    {ID_CALENDAR_DELETE, 4040},
    {ID_TOOLBAR_SAVE, 4050},
    {ID_TOOLBAR_PRINT, 4060},
    {ID_CALENDAR_DUPLICATE, 4070},
    {ID_EDIT_DATE, 4080},
    {ID_TOOLBAR_THEME, 4090},
    {ID_STATISTICS, 4100},
    {ID_CHILDBIRTH, 4110},
    {ID_CHANGE_PASSWORD, 4120},
    {ID_REMINDER_SETTINGS, 4130},
    {ID_EDIT_THEME, 4140},
    {ID_GENDER, 4150},
    {ID_DATE_CALC, 4160},
    {ID_OPTIONS, 4170},
    {ID_HELP_CONTENTS, 4180},
    {ID_FEEDBACK, 4190},
    {ID_WEBSITE, 4200},
    {ID_APP_ABOUT_LUNAVELL, 4300},
    {ID_APP_EXIT_PROGRAM, 4310},
    {ID_CALENDAR_HIDE, 4320},
    {ID_SWITCH_MONTH, 4330},
    {ID_SWITCH_HALFYEAR, 4340},
    {ID_PRINT_MONTH, 4350},
    {ID_PRINT_HALFYEAR, 4360},
    {ID_SWITCH_DAYBYDAY, 4370},
    {ID_SHOW_LEGEND, 4400},
    {ID_TIP_OF_THE_DAY, 4410},
    {ID_GUIDE_BOOK, 4420},
    {ID_INTERFACE_CLASSIC, 4425},
    {ID_INTERFACE_MODERN, 4426},
    {ID_SHOW_TOOLBAR, 4430},
    {ID_LARGE_ICONS, 4431},
    {ID_SHOW_STATUSBAR, 4440},
    {ID_QUICK_INTRO, 4450},
    {ID_SAVE_ALLDAYS, 4460},
    {ID_SAVE_DATES, 4470},
    {ID_SAVE_CYCLES, 4480},
    {ID_FORUM, 4490},
    {ID_QUESTION, 4500},
    {ID_PRINT_ALLDAYS, 4510},
    {ID_PRINT_DATES, 4520},
    {ID_PRINT_CYCLES, 4530},
    {ID_SWITCH_CHART, 4540},
    {ID_PRINT_CHART, 4550},
};
} // namespace

// Gives the id, not the text: ID_STATISTICS yields 4100. For a command without a row the result is
// FALSE and id keeps the caller's value, so the result must be tested before id is used.
BOOL CTranslator::FindCommandPrompt(UINT commandId, StringId& id)
{
    for (const CommandPrompt& prompt : commandPrompts)
    {
        if (prompt.command == commandId)
        {
            id = prompt.id;
            return TRUE;
        }
    }
    return FALSE;
}
