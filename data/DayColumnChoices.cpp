/*
 * Holds the fixed table that pairs each day column's heading text with the setting that switches
 * it on, plus the number of its rows. Code that walks the table gets the columns in display order,
 * so moving a row moves its column. The header declares the array without a size, so other files
 * have to take their loop bound from the count.
 */
#include "data/DayColumnChoices.h"

// Mucus comes before cervix in the tables, unlike the text numbers.
const DayColumnChoice kDayColumnChoices[] = {
    {TextId::Temperature, SettingId::CritTableTemper},
    {TextId::Time, SettingId::CritTableTime},
    {TextId::CervicalMucus, SettingId::CritTableMucus},
    {TextId::CervixPosition, SettingId::CritTableCervix},
    {TextId::VaginalSensation, SettingId::CritTableVagina},
    {TextId::Irritation, SettingId::CritTableIrr},
    {TextId::Dizziness, SettingId::CritTableDiz},
    {TextId::Sickness, SettingId::CritTableSick},
    {TextId::OvulatoryPain, SettingId::CritTableOvulPain},
    {TextId::MenstrualPain, SettingId::CritTableMensPain},
    {TextId::BreastPain, SettingId::CritTableBreastPain},
    {TextId::BreastSwell, SettingId::CritTableBreastSwell},
    {TextId::Hyperactivity, SettingId::CritTableHyper},
    {TextId::HeightenedSensibility, SettingId::CritTableHeight},
    {TextId::AbdominalDistension, SettingId::CritTableAbd},
    {TextId::SexualAttraction, SettingId::CritTableSex},
    {TextId::OvulationTest, SettingId::CritTableOvulTest},
    {TextId::PregnancyTest, SettingId::CritTablePregTest},
    {TextId::Intercourse, SettingId::CritTableInter},
    {TextId::Travel, SettingId::CritTableTravel},
    {TextId::Exercise, SettingId::CritTableExercise},
    {TextId::Stress, SettingId::CritTableStress},
    {TextId::Overfatigue, SettingId::CritTableOver},
    {TextId::Insomnia, SettingId::CritTableInsom},
    {TextId::Disease, SettingId::CritTableDis},
    {TextId::NoteOfTheDay, SettingId::CritTableComment},
};
// Worked out here because sizeof needs the full array; a new row raises the present 26 by itself.
const int kDayColumnChoiceCount = sizeof kDayColumnChoices / sizeof kDayColumnChoices[0];
