// The numbers of the built-in texts the code asks the translator for; the texts themselves are in
// StringTable.cpp, and language files key their translations by these numbers.
#pragma once

#include <windows.h>

// Number of a translatable text; only some numbers have a built-in text.
typedef UINT StringId;

// The last number with a built-in text: english.lng is written up to it when a language loads.
const StringId StringIdLast = 4800;

namespace TextId
{
// Twelve year animals from 2000 on, then the twelve zodiac signs from Aquarius to Capricorn.
constexpr StringId FirstYearAnimal = 0;
constexpr StringId Aquarius = 12;
constexpr StringId Pisces = 13;
constexpr StringId Aries = 14;
constexpr StringId Taurus = 15;
constexpr StringId Gemini = 16;
constexpr StringId Cancer = 17;
constexpr StringId Leo = 18;
constexpr StringId Virgo = 19;
constexpr StringId Libra = 20;
constexpr StringId Scorpio = 21;
constexpr StringId Sagittarius = 22;
constexpr StringId Capricorn = 23;
constexpr StringId Yes = 80;
constexpr StringId No = 90;
constexpr StringId Winter = 100;
constexpr StringId Spring = 110;
constexpr StringId Summer = 120;
constexpr StringId Autumn = 130;

// Headings of the calendar's tables and of the daily data.
constexpr StringId Day = 164;
constexpr StringId Date = 165;
constexpr StringId CycleLength = 166;
constexpr StringId MenstruationLength = 167;
constexpr StringId LutealPhaseLength = 168;
constexpr StringId Temperature = 170;
constexpr StringId Time = 171;
constexpr StringId CervixPosition = 172;
constexpr StringId CervicalMucus = 173;
constexpr StringId VaginalSensation = 174;
constexpr StringId Irritation = 175;
constexpr StringId Dizziness = 176;
constexpr StringId Sickness = 177;
constexpr StringId OvulatoryPain = 178;
constexpr StringId MenstrualPain = 179;
constexpr StringId BreastPain = 180;
constexpr StringId BreastSwell = 181;
constexpr StringId Hyperactivity = 182;
constexpr StringId HeightenedSensibility = 183;
constexpr StringId AbdominalDistension = 184;
constexpr StringId SexualAttraction = 185;
constexpr StringId OvulationTest = 186;
constexpr StringId PregnancyTest = 187;
constexpr StringId Intercourse = 188;
constexpr StringId Travel = 189;
constexpr StringId Exercise = 190;
constexpr StringId Stress = 191;
constexpr StringId Overfatigue = 192;
constexpr StringId Insomnia = 193;
constexpr StringId Disease = 194;
constexpr StringId NoteOfTheDay = 195;

constexpr StringId DeleteCalendarQuestion = 200;
constexpr StringId WrongPassword = 300;
constexpr StringId WindowPasswordNote = 310;
constexpr StringId MenuPasswordNote = 320;
constexpr StringId ReminderPasswordNote = 330;
constexpr StringId TableFileFilter = 400;
constexpr StringId SoundFiles = 405;
constexpr StringId TextFiles = 406;
constexpr StringId AllFiles = 407;
constexpr StringId CannotPlaySound = 410;
constexpr StringId CannotCreateFolder = 580;
constexpr StringId CannotOpenFile = 590;
constexpr StringId CannotReadLine = 595;
constexpr StringId CannotSaveFile = 600;
constexpr StringId NoPrinter = 700;
constexpr StringId NotTheFormsCalendar = 750;
constexpr StringId FormNotSaved = 760;
constexpr StringId PageNotStarted = 800;
constexpr StringId OvulationCountdown = 900;
constexpr StringId MenstruationCountdown = 1000;
constexpr StringId CalendarExists = 1100;
constexpr StringId InvalidCalendarName = 1200;
constexpr StringId InvalidThemeName = 1210;
constexpr StringId ThemeExists = 1220;
constexpr StringId ReservedCalendarName = 1230;
constexpr StringId ReservedThemeName = 1240;
constexpr StringId WrongOldPassword = 1300;
constexpr StringId NewPasswordsDiffer = 1400;
constexpr StringId PasswordChanged = 1500;
constexpr StringId SaveAsDefaultQuestion = 1750;
constexpr StringId LutealPhaseLabel = 1800;
constexpr StringId ChartXCaption = 1850;
constexpr StringId ChartYCaption = 1860;
constexpr StringId ChartHeading = 1870;
constexpr StringId ThemeChangedQuestion = 1880;
constexpr StringId Positive = 1900;

// Steps 100 apart: three cervix positions, five kinds of mucus, five vaginal sensations.
constexpr StringId FirstCervixPosition = 2100;
constexpr StringId FirstCervicalMucus = 2400;
constexpr StringId FirstVaginalSensation = 2900;
constexpr StringId DailyChoiceStep = 100;

constexpr StringId Boy = 3400;
constexpr StringId Girl = 3500;
constexpr StringId StatusIdle = 3550;
constexpr StringId FirstTip = 3600;
constexpr StringId PregnancyPeriod = 4600;
constexpr StringId PageNotMade = 4650;
constexpr StringId CalendarCreated = 4700;
constexpr StringId CannotDeleteFolder = 4800;
} // namespace TextId
