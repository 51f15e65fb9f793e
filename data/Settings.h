// The program's settings: one registry value each under the application key, read and
// written on every call (no cache).
#pragma once

#include <windows.h>

#include "classlib/String.h"

// Each name is the setting's registry value name.
enum class SettingId : int
{
    CurCal = 0,
    FirstStart = 1,
    ArticleNo = 2,
    CritTablePeriodType = 3,
    CritTablePeriodLast = 4,
    CritTablePeriodLastCount = 5,
    // 6 is not used.
    CritTableTemper = 7,
    CritTableTime = 8,
    CritTableCervix = 9,
    CritTableMucus = 10,
    CritTableVagina = 11,
    CritTableIrr = 12,
    CritTableDiz = 13,
    CritTableSick = 14,
    CritTableOvulPain = 15,
    CritTableMensPain = 16,
    CritTableBreastPain = 17,
    CritTableBreastSwell = 18,
    CritTableHyper = 19,
    CritTableHeight = 20,
    CritTableAbd = 21,
    CritTableSex = 22,
    CritTableOvulTest = 23,
    CritTablePregTest = 24,
    CritTableInter = 25,
    CritTableTravel = 26,
    CritTableExercise = 27,
    CritTableStress = 28,
    CritTableOver = 29,
    CritTableInsom = 30,
    CritTableDis = 31,
    CritTableComment = 32,
    CritDataPage = 33,
    CritDiagCycles = 34,
    CritDiagTemper = 35,
    CritDiagCervix = 36,
    CritDiagLHTest = 37,
    Autoload = 38,
    TrayColor = 39,
    Minimized = 40,
    RemindAnim = 41,
    RemindTop = 42,
    TrayCal = 43,
    TrayCalAnim = 44,
    TrayCalTransp = 45,
    Lang = 46,
    FirstSun = 47,
    TemperCel = 48,
    HideMessage = 49,
    Data = 50,
    DataMask = 51,
    DataLaunch = 52,
    DataMainShow = 53,
    DataRemindShow = 54,
    DataTrayOpen = 55,
    InterfaceModern = 56,
    ToolBarShow = 57,
    ToolBarLarge = 58,
    StatusBarShow = 59,
    LegendShow = 60,
    PrintTitle = 61,
    PrintSize = 62,
    PrintCopies = 63,
    PrintPageNum = 64,
    PrintPrivData = 65,
    RemindPage = 66,
    RemindPosLeft = 67,
    RemindPosTop = 68,
    Preset = 69,
    TipsShow = 70,
    TipNo = 71,
};

// The stored integer, else the setting's default (also when the application key cannot be
// opened); 0 for a text setting or an unknown number.
int ReadSettingInt(SettingId id);
// TRUE when written; 0 for a text setting, an unknown number or an unopenable key.
BOOL WriteSettingInt(SettingId id, int value);
// TRUE when the stored text was read; a missing or unreadable value or an unopenable key gives
// the default (and 0). An integer setting or an unknown number gives 0 and leaves text alone.
BOOL ReadSettingString(SettingId id, CString& text);
BOOL WriteSettingString(SettingId id, LPCSTR text);
// What a text setting reads while nothing is stored; empty for any other number.
CString DefaultSettingString(SettingId id);

// While one lives, the settings that its thread reads or writes go through one open application key
// instead of opening and closing it for each (start-up reads many). The values are still read anew.
class CSettingsKeyHold
{
  public:
    CSettingsKeyHold();
    ~CSettingsKeyHold();
    CSettingsKeyHold(const CSettingsKeyHold&) = delete;
    CSettingsKeyHold& operator=(const CSettingsKeyHold&) = delete;
};
