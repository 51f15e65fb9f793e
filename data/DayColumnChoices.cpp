#include "data/DayColumnChoices.h"

// Mucus comes before cervix in the tables, unlike the text numbers.
const DayColumnChoice kDayColumnChoices[] = {
    {170, SettingId::CritTableTemper},     {171, SettingId::CritTableTime},
    {173, SettingId::CritTableMucus},      {172, SettingId::CritTableCervix},
    {174, SettingId::CritTableVagina},     {175, SettingId::CritTableIrr},
    {176, SettingId::CritTableDiz},        {177, SettingId::CritTableSick},
    {178, SettingId::CritTableOvulPain},   {179, SettingId::CritTableMensPain},
    {180, SettingId::CritTableBreastPain}, {181, SettingId::CritTableBreastSwell},
    {182, SettingId::CritTableHyper},      {183, SettingId::CritTableHeight},
    {184, SettingId::CritTableAbd},        {185, SettingId::CritTableSex},
    {186, SettingId::CritTableOvulTest},   {187, SettingId::CritTablePregTest},
    {188, SettingId::CritTableInter},      {189, SettingId::CritTableTravel},
    {190, SettingId::CritTableExercise},   {191, SettingId::CritTableStress},
    {192, SettingId::CritTableOver},       {193, SettingId::CritTableInsom},
    {194, SettingId::CritTableDis},        {195, SettingId::CritTableComment},
};
const int kDayColumnChoiceCount = sizeof kDayColumnChoices / sizeof kDayColumnChoices[0];
