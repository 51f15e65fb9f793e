/*
 * Checks the functions that read and write program settings against a real registry key under
 * HKEY_CURRENT_USER. Two tables list settings with their value names and defaults, and the tests
 * walk them to compare what the functions return with what the registry holds. The fixture deletes
 * the key before and after a test and keeps an application object alive that leads the functions
 * to that key. Its raw helpers reach the same key by path, so a test can plant a value or look at
 * a stored one without calling the functions it checks.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "classlib/App.h"
#include "data/Settings.h"
#include "util/UtilLocale.h"

namespace
{
// The path has to agree with the two names given to app_ below: "Korvane" as the registry key and
// "LunavellDataTest" as the application. If one of them changes alone, the raw helpers and the
// settings functions work on different keys.
const char kAppKeyPath[] = "Software\\Korvane\\LunavellDataTest";

// An application object named so that the tests touch only their own key; it is the current
// application while it lives.
class CStorageTestApp : public CWinApp
{
  public:
    CStorageTestApp(LPCSTR appName, LPCSTR registryKey) : CWinApp(appName)
    {
        // A null registryKey leaves the application without a registry key, which is how the test
        // of the unopenable key gets its state.
        if (registryKey != nullptr)
            SetRegistryKey(registryKey);
    }
};

// One integer setting: its id, the registry value name it must be stored under, and the number it
// reads as while nothing is stored, for measure 0 and for measure 1.
struct IntSetting
{
    SettingId id;
    const char* name;
    int metricDefault;
    int usDefault;
};

// The two defaults differ for FirstSun (0 and 1) and TemperCel (1 and 0) and agree in the other
// rows. The number of rows is also compared with the number of values in the registry, so a name
// listed twice makes that test fail.
const IntSetting kIntSettings[] = {
    {SettingId::FirstStart, "FirstStart", 0, 0},
    {SettingId::ArticleNo, "ArticleNo", 0, 0},
    {SettingId::CritTablePeriodType, "CritTablePeriodType", 0, 0},
    {SettingId::CritTablePeriodLast, "CritTablePeriodLast", 0, 0},
    {SettingId::CritTablePeriodLastCount, "CritTablePeriodLastCount", 0, 0},
    {SettingId::CritTableTemper, "CritTableTemper", 1, 1},
    {SettingId::CritTableTime, "CritTableTime", 1, 1},
    {SettingId::CritTableCervix, "CritTableCervix", 1, 1},
    {SettingId::CritTableMucus, "CritTableMucus", 1, 1},
    {SettingId::CritTableVagina, "CritTableVagina", 1, 1},
    {SettingId::CritTableIrr, "CritTableIrr", 1, 1},
    {SettingId::CritTableDiz, "CritTableDiz", 1, 1},
    {SettingId::CritTableSick, "CritTableSick", 1, 1},
    {SettingId::CritTableOvulPain, "CritTableOvulPain", 1, 1},
    {SettingId::CritTableMensPain, "CritTableMensPain", 1, 1},
    {SettingId::CritTableBreastPain, "CritTableBreastPain", 1, 1},
    {SettingId::CritTableBreastSwell, "CritTableBreastSwell", 1, 1},
    {SettingId::CritTableHyper, "CritTableHyper", 1, 1},
    {SettingId::CritTableHeight, "CritTableHeight", 1, 1},
    {SettingId::CritTableAbd, "CritTableAbd", 1, 1},
    {SettingId::CritTableSex, "CritTableSex", 1, 1},
    {SettingId::CritTableOvulTest, "CritTableOvulTest", 1, 1},
    {SettingId::CritTablePregTest, "CritTablePregTest", 1, 1},
    {SettingId::CritTableInter, "CritTableInter", 1, 1},
    {SettingId::CritTableTravel, "CritTableTravel", 1, 1},
    {SettingId::CritTableExercise, "CritTableExercise", 1, 1},
    {SettingId::CritTableStress, "CritTableStress", 1, 1},
    {SettingId::CritTableOver, "CritTableOver", 1, 1},
    {SettingId::CritTableInsom, "CritTableInsom", 1, 1},
    {SettingId::CritTableDis, "CritTableDis", 1, 1},
    {SettingId::CritTableComment, "CritTableComment", 1, 1},
    {SettingId::CritDataPage, "CritDataPage", 0, 0},
    {SettingId::CritDiagCycles, "CritDiagCycles", 3, 3},
    {SettingId::CritDiagTemper, "CritDiagTemper", 1, 1},
    {SettingId::CritDiagCervix, "CritDiagCervix", 1, 1},
    {SettingId::CritDiagLHTest, "CritDiagLHTest", 1, 1},
    {SettingId::Autoload, "Autoload", 1, 1},
    {SettingId::TrayColor, "TrayColor", 1, 1},
    {SettingId::Minimized, "Minimized", 0, 0},
    {SettingId::RemindAnim, "RemindAnim", 1, 1},
    {SettingId::RemindTop, "RemindTop", 1, 1},
    {SettingId::TrayCal, "TrayCal", 1, 1},
    {SettingId::TrayCalAnim, "TrayCalAnim", 1, 1},
    {SettingId::TrayCalTransp, "TrayCalTransp", 100, 100},
    {SettingId::FirstSun, "FirstSun", 0, 1},
    {SettingId::TemperCel, "TemperCel", 1, 0},
    {SettingId::HideMessage, "HideMessage", 0, 0},
    {SettingId::DataMask, "DataMask", 1, 1},
    {SettingId::DataLaunch, "DataLaunch", 1, 1},
    {SettingId::DataMainShow, "DataMainShow", 1, 1},
    {SettingId::DataRemindShow, "DataRemindShow", 1, 1},
    {SettingId::DataTrayOpen, "DataTrayOpen", 1, 1},
    {SettingId::InterfaceModern, "InterfaceModern", 1, 1},
    {SettingId::ToolBarShow, "ToolBarShow", 1, 1},
    {SettingId::ToolBarLarge, "ToolBarLarge", 1, 1},
    {SettingId::StatusBarShow, "StatusBarShow", 1, 1},
    {SettingId::LegendShow, "LegendShow", 1, 1},
    {SettingId::PrintTitle, "PrintTitle", 1, 1},
    {SettingId::PrintSize, "PrintSize", 1, 1},
    {SettingId::PrintCopies, "PrintCopies", 1, 1},
    {SettingId::PrintPageNum, "PrintPageNum", 1, 1},
    {SettingId::PrintPrivData, "PrintPrivData", 0, 0},
    {SettingId::RemindPage, "RemindPage", 0, 0},
    {SettingId::RemindPosLeft, "RemindPosLeft", -1, -1},
    {SettingId::RemindPosTop, "RemindPosTop", -1, -1},
    {SettingId::TipsShow, "TipsShow", 1, 1},
    {SettingId::TipNo, "TipNo", 0, 0},
};

struct TextSetting
{
    SettingId id;
    const char* name;
    // Given to the caller when nothing usable is stored. For Data it is empty, so there the return
    // value alone tells a default from a stored empty text.
    const char* defaultText;
};

const TextSetting kTextSettings[] = {
    {SettingId::CurCal, "CurCal", "My Calendar"},
    {SettingId::Lang, "Lang", "english"},
    {SettingId::Data, "Data", ""},
    {SettingId::Preset, "Preset", "Default"},
};

// Makes an id from a bare number, so that tests can pass numbers which belong to no setting, such
// as 6, 72 or -1.
SettingId Number(int number)
{
    return static_cast<SettingId>(number);
}

// Each test starts without the application key and leaves none behind; the locale is metric
// unless a test says otherwise.
class SettingsTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears what an interrupted earlier run may have left. If the key is absent the call
        // merely fails, so its result is not looked at.
        RegDeleteTreeA(HKEY_CURRENT_USER, kAppKeyPath);
        UtilSetTestMeasure(0);
    }

    void TearDown() override
    {
        // The measure is set through a free function and outlives the fixture, so it is set back
        // with -1, which is neither of the two measures the tests use.
        UtilSetTestMeasure(-1);
        RegDeleteTreeA(HKEY_CURRENT_USER, kAppKeyPath);
    }

    // The application key as the registry holds it, without going through the code under test.
    static HKEY RawKey()
    {
        // RegCreateKeyExA opens the key or creates it when it is absent, so a raw helper can run
        // before any setting was written. The caller owns the handle and has to close it.
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr);
        return key;
    }

    // Counts the values directly in the application key. It opens the key and does not create it,
    // so that counting leaves the registry as it was.
    static DWORD StoredValueCount()
    {
        HKEY key = nullptr;
        // An absent key counts as zero values, so "nothing stored" holds whether or not the key
        // itself exists.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        DWORD values = 0;
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(key);
        return values;
    }

    // Stores the bytes exactly as given. A terminating zero belongs to the value only if the
    // caller puts it into the string, which lets tests plant values of the wrong size or type. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void SetRaw(const char* name, DWORD type, const std::string& bytes)
    {
        HKEY key = RawKey();
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())));
        RegCloseKey(key);
    }

    // Returns the stored type and the exact bytes, including a text's terminating zero. A missing
    // value, or one larger than the 4096 byte buffer, gives false and empty bytes.
    static bool QueryRaw(const char* name, DWORD& type, std::string& bytes)
    {
        HKEY key = RawKey();
        char data[4096];
        // Goes in as the room in the buffer and comes back as the number of bytes the value has.
        DWORD size = sizeof data;
        LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        bytes.assign(data, result == ERROR_SUCCESS ? size : 0);
        return result == ERROR_SUCCESS;
    }

    // Built with the fixture, before SetUp runs, and destroyed after TearDown, so an application
    // with a registry key is there for the whole test.
    CStorageTestApp app_{"LunavellDataTest", "Korvane"};
};

TEST_F(SettingsTest, FreshKeyReadsEveryDefaultAndStoresNothing)
{
    for (int measure : {0, 1})
    {
        UtilSetTestMeasure(measure);
        for (const IntSetting& s : kIntSettings)
        {
            SCOPED_TRACE(testing::Message() << s.name << " measure " << measure);
            EXPECT_EQ(measure == 1 ? s.usDefault : s.metricDefault, ReadSettingInt(s.id));
        }
    }
    for (const TextSetting& s : kTextSettings)
    {
        SCOPED_TRACE(s.name);
        // Starts with a text that is no default, which proves that the default is really put in
        // even though the function returns false for "not stored".
        CString text = "untouched";
        EXPECT_FALSE(ReadSettingString(s.id, text));
        EXPECT_STREQ(s.defaultText, text);
    }
    // Reading must not write the defaults back; otherwise a later change of the locale could no
    // longer change them.
    EXPECT_EQ(0u, StoredValueCount());
}

TEST_F(SettingsTest, IntegersAreStoredUnderTheirValueNames)
{
    for (const IntSetting& s : kIntSettings)
    {
        SCOPED_TRACE(s.name);
        // Differs for every id, so a number that lands under another setting's name is noticed.
        // For an id of 5 it would be 1005.
        const int value = 1000 + static_cast<int>(s.id);
        ASSERT_TRUE(WriteSettingInt(s.id, value));
        DWORD type = REG_NONE;
        std::string bytes;
        ASSERT_TRUE(QueryRaw(s.name, type, bytes));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        // Compares the four bytes as they lie in memory, which is how a REG_DWORD is stored on
        // Windows.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&value), 4), bytes);
        EXPECT_EQ(value, ReadSettingInt(s.id));
    }
    // With one value per row, no write has created a second value or shared a name with another
    // setting.
    EXPECT_EQ(sizeof kIntSettings / sizeof kIntSettings[0], StoredValueCount());
}

TEST_F(SettingsTest, TextsAreStoredUnderTheirValueNames)
{
    for (const TextSetting& s : kTextSettings)
    {
        SCOPED_TRACE(s.name);
        const std::string value = std::string("text of ") + s.name;
        ASSERT_TRUE(WriteSettingString(s.id, value.c_str()));
        DWORD type = REG_NONE;
        std::string bytes;
        ASSERT_TRUE(QueryRaw(s.name, type, bytes));
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
        // The terminating zero must be stored too: "text of Lang" has 12 characters and takes 13
        // bytes.
        EXPECT_EQ(value + '\0', bytes);
        CString text;
        EXPECT_TRUE(ReadSettingString(s.id, text));
        EXPECT_STREQ(value.c_str(), text);
    }
}

// Holding the key changes how often it is opened, not what is read or written: a value changed behind
// the program's back is read anew, writes reach the registry at once, and another thread reads through
// a key of its own.
TEST_F(SettingsTest, AHeldKeyReadsAndWritesThroughToTheRegistry)
{
    {
        // The block ends the lives of both holds, the inner one first, so that the lines after it
        // run with no key held.
        const CSettingsKeyHold hold;
        const CSettingsKeyHold nested;
        const DWORD seven = 7;
        SetRaw("ArticleNo", REG_DWORD, std::string(reinterpret_cast<const char*>(&seven), sizeof seven));
        // The 7 was written through a separate handle while the key was held, so a value
        // remembered from the time of the hold would fail here.
        EXPECT_EQ(7, ReadSettingInt(SettingId::ArticleNo));
        ASSERT_TRUE(WriteSettingInt(SettingId::ArticleNo, 9));
        DWORD type = REG_NONE;
        std::string bytes;
        ASSERT_TRUE(QueryRaw("ArticleNo", type, bytes));
        const DWORD nine = 9;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&nine), sizeof nine), bytes);
        int readElsewhere = 0;
        // The lambda captures nothing, as it must to serve as a thread function, and gets the
        // address of readElsewhere as its parameter. The variable starts at 0 and is looked at
        // after the wait, so a 9 can come from nowhere but the thread's own read.
        HANDLE thread = ::CreateThread(
            nullptr, 0,
            [](LPVOID read) -> DWORD
            {
                *static_cast<int*>(read) = ReadSettingInt(SettingId::ArticleNo);
                return 0;
            },
            &readElsewhere, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
        EXPECT_EQ(9, readElsewhere);
    }
    // The value outlives the holds, and the calls from here on have to open the key for themselves
    // again.
    EXPECT_EQ(9, ReadSettingInt(SettingId::ArticleNo));
    ASSERT_TRUE(WriteSettingString(SettingId::CurCal, "After"));
    CString text;
    EXPECT_TRUE(ReadSettingString(SettingId::CurCal, text));
    EXPECT_STREQ("After", text);
}

TEST_F(SettingsTest, NegativeAndLargeIntegersRoundTrip)
{
    // A REG_DWORD has no sign, so -1 is stored as 0xFFFFFFFF and must come back as -1. The
    // smallest int is written as a subtraction because 2147483648 does not fit into an int.
    const int values[] = {-1, -200, 0, 2147483647, -2147483647 - 1};
    for (int value : values)
    {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WriteSettingInt(SettingId::RemindPosLeft, value));
        EXPECT_EQ(value, ReadSettingInt(SettingId::RemindPosLeft));
    }
}

TEST_F(SettingsTest, WrongKindOrUnknownNumberIsRefusedAndWritesNothing)
{
    const SettingId notInts[] = {SettingId::CurCal, SettingId::Lang, SettingId::Data, SettingId::Preset,
                                 Number(6),         Number(72),      Number(-1),      Number(1000)};
    for (SettingId id : notInts)
    {
        SCOPED_TRACE(static_cast<int>(id));
        // Zero is also an ordinary value of many settings, so the refused write below and the
        // count at the end are needed to show the refusal.
        EXPECT_EQ(0, ReadSettingInt(id));
        EXPECT_EQ(0, WriteSettingInt(id, 5));
    }
    const SettingId notTexts[] = {
        SettingId::FirstStart, SettingId::TrayCalTransp, SettingId::TipNo, Number(6), Number(72), Number(-1)};
    for (SettingId id : notTexts)
    {
        SCOPED_TRACE(static_cast<int>(id));
        // A refused id leaves the caller's text alone, unlike a text setting with nothing stored,
        // which puts its default there.
        CString text = "as it was";
        EXPECT_EQ(0, ReadSettingString(id, text));
        EXPECT_STREQ("as it was", text);
        EXPECT_EQ(0, WriteSettingString(id, "x"));
    }
    EXPECT_EQ(0u, StoredValueCount());
}

TEST_F(SettingsTest, LocaleDecidesUnwrittenDefaultsAtEveryRead)
{
    // The third row repeats the first: after a change to metric and back, the defaults must follow
    // again, so none may be remembered from an earlier read.
    const struct
    {
        int measure;
        int firstSun;
        int temperCel;
    } cases[] = {{1, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.measure);
        UtilSetTestMeasure(c.measure);
        EXPECT_EQ(c.firstSun, ReadSettingInt(SettingId::FirstSun));
        EXPECT_EQ(c.temperCel, ReadSettingInt(SettingId::TemperCel));
    }

    // Once written, the locale no longer matters.
    ASSERT_TRUE(WriteSettingInt(SettingId::FirstSun, 0));
    ASSERT_TRUE(WriteSettingInt(SettingId::TemperCel, 1));
    // The stored 0 and 1 are the metric defaults. Under measure 1 the defaults would be 1 and 0,
    // so that pass shows that the stored values win.
    for (int measure : {0, 1})
    {
        UtilSetTestMeasure(measure);
        EXPECT_EQ(0, ReadSettingInt(SettingId::FirstSun));
        EXPECT_EQ(1, ReadSettingInt(SettingId::TemperCel));
    }
}

TEST_F(SettingsTest, EmptyStoredTextIsNotReplacedByDefault)
{
    // An empty text is a stored value like any other: the read returns true and must not put
    // "english" in its place.
    ASSERT_TRUE(WriteSettingString(SettingId::Lang, ""));
    CString text = "x";
    EXPECT_TRUE(ReadSettingString(SettingId::Lang, text));
    EXPECT_STREQ("", text);
}

TEST_F(SettingsTest, ValuesOfWrongTypeOrSizeReadAsDefaults)
{
    const int five = 5;
    // The length 3 counts the terminating zero, making this a well-formed text whose type is wrong
    // for an integer setting.
    SetRaw("TrayCalTransp", REG_SZ, std::string("50", 3));
    SetRaw("RemindPosLeft", REG_BINARY, std::string(8, '\0'));
    // The type is right but there is one byte instead of four, so the 5 must not be taken as the
    // value.
    SetRaw("RemindPosTop", REG_DWORD, std::string("\x05", 1));
    SetRaw("CritDiagCycles", REG_QWORD, std::string(8, '\x01'));
    SetRaw("Lang", REG_DWORD, std::string(reinterpret_cast<const char*>(&five), 4));
    // A proper text, but with 5001 bytes longer than the read accepts. It must give the default
    // and not a cut text.
    SetRaw("CurCal", REG_SZ, std::string(5000, 'a') + '\0');
    SetRaw("Preset", REG_BINARY, std::string("Dark", 5));

    // The settings used here have defaults other than 0 (100, -1, -1 and 3), so a default cannot
    // be mistaken for the 0 of a refused id.
    EXPECT_EQ(100, ReadSettingInt(SettingId::TrayCalTransp));
    EXPECT_EQ(-1, ReadSettingInt(SettingId::RemindPosLeft));
    EXPECT_EQ(-1, ReadSettingInt(SettingId::RemindPosTop));
    EXPECT_EQ(3, ReadSettingInt(SettingId::CritDiagCycles));
    const struct
    {
        SettingId id;
        const char* defaultText;
    } texts[] = {
        {SettingId::Lang, "english"}, {SettingId::CurCal, "My Calendar"}, {SettingId::Preset, "Default"}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.defaultText);
        CString text;
        EXPECT_FALSE(ReadSettingString(t.id, text));
        EXPECT_STREQ(t.defaultText, text);
    }
}

// Without its key the program still reads its usual calendar, language and look.
TEST_F(SettingsTest, UnopenableAppKeyReadsTheDefaultsAndWritesNothing)
{
    {
        // Becomes the current application in place of app_ until the block ends. It has no
        // registry key, so the settings functions have nothing to open.
        CStorageTestApp unnamed("LunavellDataTest", nullptr);
        EXPECT_EQ(100, ReadSettingInt(SettingId::TrayCalTransp));
        EXPECT_EQ(1, ReadSettingInt(SettingId::Autoload));
        EXPECT_EQ(-1, ReadSettingInt(SettingId::RemindPosLeft));
        for (int measure : {0, 1})
        {
            UtilSetTestMeasure(measure);
            EXPECT_EQ(measure, ReadSettingInt(SettingId::FirstSun));
        }
        EXPECT_EQ(0, WriteSettingInt(SettingId::TipNo, 3));
        const struct
        {
            SettingId id;
            const char* defaultText;
        } texts[] = {{SettingId::CurCal, "My Calendar"}, {SettingId::Lang, "english"}, {SettingId::Data, ""}};
        for (const auto& t : texts)
        {
            CString text = "as it was";
            // The return value says that nothing was read, yet the text still receives its
            // default.
            EXPECT_EQ(0, ReadSettingString(t.id, text));
            EXPECT_STREQ(t.defaultText, text);
        }
        // Numbers that are no setting of the type still leave the text alone.
        CString text = "as it was";
        EXPECT_EQ(0, ReadSettingString(SettingId::TipNo, text));
        EXPECT_STREQ("as it was", text);
        EXPECT_EQ(0, ReadSettingInt(SettingId::Lang));
        EXPECT_EQ(0, WriteSettingString(SettingId::Lang, "german"));
    }
    // Counted by path after the block, so it shows that neither refused write went to the
    // fixture's key.
    EXPECT_EQ(0u, StoredValueCount());
}
} // namespace
