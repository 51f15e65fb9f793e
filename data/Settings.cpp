/*
 * Maps setting numbers to registry values through a fixed table that gives each one its name, type
 * and default. The public read and write functions pass an action to WithSetting, which finds the
 * row, gets an open key, runs the action and closes the key if it opened it. A second function
 * passed along supplies the answer when no key can be had. CSettingsKeyHold objects share one open
 * key per thread, and WithSetting uses it when present.
 */
#include "data/Settings.h"

#include "util/UtilLocale.h"
#include "util/UtilRegistry.h"

namespace
{
enum class SettingType
{
    Unused,
    Int,
    Text
};

// The two integer defaults are equal unless the setting depends on the locale; textDefault is null
// except in text rows.
struct SettingInfo
{
    const char* name;
    SettingType type;
    int metricDefault;
    int usDefault;
    const char* textDefault;
};

constexpr SettingInfo IntSetting(const char* name, int value)
{
    // The same value in both columns lets DefaultInt answer without asking for the locale.
    return {name, SettingType::Int, value, value, nullptr};
}

// The default depends on the user locale's system of measurement.
constexpr SettingInfo LocaleSetting(const char* name, int metricValue, int usValue)
{
    return {name, SettingType::Int, metricValue, usValue, nullptr};
}

constexpr SettingInfo TextSetting(const char* name, const char* text)
{
    return {name, SettingType::Text, 0, 0, text};
}

// A row's position is its SettingId number, so the rows must stay in the order of the enumeration.
// The empty row 6 keeps CritTableTemper at 7. The assertion below compares only the number of
// rows; two swapped rows would compile and exchange their names and defaults.
const SettingInfo kSettings[] = {
    TextSetting("CurCal", "My Calendar"),
    IntSetting("FirstStart", 0),
    IntSetting("ArticleNo", 0),
    IntSetting("CritTablePeriodType", 0),
    IntSetting("CritTablePeriodLast", 0),
    IntSetting("CritTablePeriodLastCount", 0),
    {nullptr, SettingType::Unused, 0, 0, nullptr}, // 6
    IntSetting("CritTableTemper", 1),
    IntSetting("CritTableTime", 1),
    IntSetting("CritTableCervix", 1),
    IntSetting("CritTableMucus", 1),
    IntSetting("CritTableVagina", 1),
    IntSetting("CritTableIrr", 1),
    IntSetting("CritTableDiz", 1),
    IntSetting("CritTableSick", 1),
    IntSetting("CritTableOvulPain", 1),
    IntSetting("CritTableMensPain", 1),
    IntSetting("CritTableBreastPain", 1),
    IntSetting("CritTableBreastSwell", 1),
    IntSetting("CritTableHyper", 1),
    IntSetting("CritTableHeight", 1),
    IntSetting("CritTableAbd", 1),
    IntSetting("CritTableSex", 1),
    IntSetting("CritTableOvulTest", 1),
    IntSetting("CritTablePregTest", 1),
    IntSetting("CritTableInter", 1),
    IntSetting("CritTableTravel", 1),
    IntSetting("CritTableExercise", 1),
    IntSetting("CritTableStress", 1),
    IntSetting("CritTableOver", 1),
    IntSetting("CritTableInsom", 1),
    IntSetting("CritTableDis", 1),
    IntSetting("CritTableComment", 1),
    IntSetting("CritDataPage", 0),
    IntSetting("CritDiagCycles", 3),
    IntSetting("CritDiagTemper", 1),
    IntSetting("CritDiagCervix", 1),
    IntSetting("CritDiagLHTest", 1),
    IntSetting("Autoload", 1),
    IntSetting("TrayColor", 1),
    IntSetting("Minimized", 0),
    IntSetting("RemindAnim", 1),
    IntSetting("RemindTop", 1),
    IntSetting("TrayCal", 1),
    IntSetting("TrayCalAnim", 1),
    IntSetting("TrayCalTransp", 100),
    TextSetting("Lang", "english"),
    LocaleSetting("FirstSun", 0, 1),
    LocaleSetting("TemperCel", 1, 0),
    IntSetting("HideMessage", 0),
    TextSetting("Data", ""),
    IntSetting("DataMask", 1),
    IntSetting("DataLaunch", 1),
    IntSetting("DataMainShow", 1),
    IntSetting("DataRemindShow", 1),
    IntSetting("DataTrayOpen", 1),
    IntSetting("InterfaceModern", 1),
    IntSetting("ToolBarShow", 1),
    IntSetting("ToolBarLarge", 1),
    IntSetting("StatusBarShow", 1),
    IntSetting("LegendShow", 1),
    IntSetting("PrintTitle", 1),
    IntSetting("PrintSize", 1),
    IntSetting("PrintCopies", 1),
    IntSetting("PrintPageNum", 1),
    IntSetting("PrintPrivData", 0),
    IntSetting("RemindPage", 0),
    IntSetting("RemindPosLeft", -1),
    IntSetting("RemindPosTop", -1),
    TextSetting("Preset", "Default"),
    IntSetting("TipsShow", 1),
    IntSetting("TipNo", 0),
};

static_assert(sizeof kSettings / sizeof kSettings[0] == static_cast<int>(SettingId::TipNo) + 1,
              "one table row per setting number");

// The row of a setting of the wanted type, or NULL.
const SettingInfo* FindSetting(SettingId id, SettingType type)
{
    int number = static_cast<int>(id);
    // TipNo is the upper bound here and in the assertion above, so a setting added after it has to
    // replace it in both places.
    if (number < 0 || number > static_cast<int>(SettingId::TipNo))
        return nullptr;
    const SettingInfo& info = kSettings[number];
    // A row of another type counts as not found. An integer read of Lang thus ends before the
    // registry is touched, and so does any read of number 6.
    return info.type == type ? &info : nullptr;
}

int DefaultInt(const SettingInfo& info)
{
    // The locale is asked on every read, so a changed locale changes an unwritten default.
    if (info.metricDefault == info.usDefault)
        return info.metricDefault;
    // For FirstSun this gives 1 when the answer is 1 and 0 otherwise; for TemperCel it is the
    // reverse.
    return UtilIsUSMeasure() == 1 ? info.usDefault : info.metricDefault;
}

// The key held by the living CSettingsKeyHold objects of this thread.
thread_local HKEY t_heldKey = nullptr;
// Counts the holds even when opening the key failed, so it can be above 0 while t_heldKey is null.
// Each access then opens a key of its own.
thread_local int t_holds = 0;

// Runs one read or write on the open application key; 0 when the number is not a setting of
// that type. Without the key, onMissingKey answers: a read gives the default, as if nothing were
// stored, so that the program still starts with its usual calendar and window.
template <typename Action, typename Fallback>
int WithSetting(SettingId id, SettingType type, Action action, Fallback onMissingKey)
{
    const SettingInfo* info = FindSetting(id, type);
    if (info == nullptr)
        return 0;
    // Remembers who owns the key: a held one belongs to the CSettingsKeyHold objects and must stay
    // open after this call, while one opened here is closed below.
    const bool held = t_heldKey != nullptr;
    HKEY key = held ? t_heldKey : UtilRegOpenAppKey();
    if (key == nullptr)
        return static_cast<int>(onMissingKey(*info));
    int result = static_cast<int>(action(key, *info));
    if (!held)
        RegCloseKey(key);
    return result;
}

// The answer of the write functions when there is no key: 0, which their callers read as FALSE.
int NoKeyNoWrite(const SettingInfo&)
{
    return 0;
}
} // namespace

int ReadSettingInt(SettingId id)
{
    // DefaultInt serves twice: inside the action as the value for a missing entry, and as the
    // fallback when the key cannot be opened. Both cases therefore give the same default.
    return WithSetting(
        id, SettingType::Int,
        [](HKEY key, const SettingInfo& info)
        { return static_cast<int>(UtilRegReadDWord(key, info.name, static_cast<DWORD>(DefaultInt(info)))); },
        DefaultInt);
}

BOOL WriteSettingInt(SettingId id, int value)
{
    // A negative value such as -1 is stored as the DWORD 0xFFFFFFFF, and the cast in
    // ReadSettingInt turns it back into -1.
    return WithSetting(
        id, SettingType::Int,
        [value](HKEY key, const SettingInfo& info)
        { return UtilRegWriteDWord(key, info.name, static_cast<DWORD>(value)); },
        NoKeyNoWrite);
}

BOOL ReadSettingString(SettingId id, CString& text)
{
    // The lambdas capture text by reference, which holds because WithSetting runs them before it
    // returns.
    return WithSetting(
        id, SettingType::Text,
        [&text](HKEY key, const SettingInfo& info)
        { return UtilRegReadString(key, info.name, text, info.textDefault); },
        [&text](const SettingInfo& info)
        {
            // The default is filled in but 0 is returned, so the caller can tell it from text that
            // was stored.
            text = info.textDefault;
            return 0;
        });
}

CSettingsKeyHold::CSettingsKeyHold()
{
    // Only the outermost hold opens the key; nested ones just raise the count and do not retry an
    // open that failed.
    if (t_holds++ == 0)
        t_heldKey = UtilRegOpenAppKey();
}

CSettingsKeyHold::~CSettingsKeyHold()
{
    // An inner hold leaves the key open for the outer ones. The count and key are per thread, so a
    // hold must be destroyed on the thread that created it.
    if (--t_holds > 0)
        return;
    if (t_heldKey != nullptr)
        RegCloseKey(t_heldKey);
    // Cleared so that later accesses open their own key instead of using the closed handle.
    t_heldKey = nullptr;
}

CString DefaultSettingString(SettingId id)
{
    // Answers from the table alone, without the registry: CurCal gives "My Calendar" whatever is
    // stored.
    const SettingInfo* info = FindSetting(id, SettingType::Text);
    return info != nullptr ? CString(info->textDefault) : CString();
}

BOOL WriteSettingString(SettingId id, LPCSTR text)
{
    return WithSetting(
        id, SettingType::Text,
        [text](HKEY key, const SettingInfo& info) { return UtilRegWriteString(key, info.name, text); },
        NoKeyNoWrite);
}
