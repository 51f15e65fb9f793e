// The daily-data columns that a user may show in the All Days and Dates tables, in the tables'
// order, each with its heading's text and the setting that switches it on.
#pragma once

#include "data/Settings.h"
#include "data/Translator.h"

struct DayColumnChoice
{
    StringId text;
    SettingId setting;
};

extern const DayColumnChoice kDayColumnChoices[];
extern const int kDayColumnChoiceCount;
