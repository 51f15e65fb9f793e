/*
 * Checks how presets of calendar colours, fonts and styles are opened, read, written and listed. A
 * table gives the expected key and default of each item, and the tests run through it by item
 * number. Each test gets a new fixture with its own program folder, a theme with no preset open
 * and an empty error list. Files are prepared and inspected with plain Windows calls, so what the
 * store says is compared with what really lies on disk. A message box hook runs alongside to show
 * that failures come back through the error list and not as a dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "tests/support/TempFolder.h"
#include "util/UtilPath.h"

namespace
{

// The expectation for one item. defaultFont decides its kind: when it is set the item is a font
// name and defaultValue is only a filler 0, otherwise defaultValue is what an unsaved item must
// read as.
struct ItemRow
{
    ThemeItem item;
    const char* key;
    int defaultValue;
    const char* defaultFont; // NULL for an integer item
};

// The items in number order with their keys and built-in defaults.
const ItemRow kItems[] = {
    {CaptionName, "CaptionName", 0, "Tahoma"},
    {CaptionBold, "CaptionBold", 1, NULL},
    {CaptionItalic, "CaptionItalic", 0, NULL},
    {CaptionSize, "CaptionSize", 1, NULL},
    {CaptionColor, "CaptionColor", 16777215, NULL},
    {CaptionBack, "CaptionBack", 16711744, NULL},
    {CaptionBorder, "CaptionBorder", 8388608, NULL},
    {CaptionRound, "CaptionRound", 0, NULL},
    {CaptionBackStyle, "CaptionBackStyle", -1, NULL},
    {CaptionBorderStyle, "CaptionBorderStyle", 0, NULL},
    {CaptionGaps, "CaptionGaps", 16777215, NULL},
    {WeekDaysName, "WeekDaysName", 0, "Tahoma"},
    {WeekDaysBold, "WeekDaysBold", 1, NULL},
    {WeekDaysItalic, "WeekDaysItalic", 0, NULL},
    {WeekDaysSize, "WeekDaysSize", 1, NULL},
    {WeekDaysColor, "WeekDaysColor", 16711744, NULL},
    {WeekDaysBack, "WeekDaysBack", 16777215, NULL},
    {WeekDaysBorder, "WeekDaysBorder", 16777215, NULL},
    {WeekDaysRound, "WeekDaysRound", 0, NULL},
    {WeekDaysBackStyle, "WeekDaysBackStyle", -1, NULL},
    {WeekDaysBorderStyle, "WeekDaysBorderStyle", 0, NULL},
    {WeekDaysGaps, "WeekDaysGaps", 16777215, NULL},
    {BackBack, "BackBack", 16777215, NULL},
    {BackBorder, "BackBorder", 14540253, NULL},
    {BackBackStyle, "BackBackStyle", -1, NULL},
    {BackBorderStyle, "BackBorderStyle", 0, NULL},
    {BackGaps, "BackGaps", 16777215, NULL},
    {ActName, "ActName", 0, "Tahoma"},
    {ActBold, "ActBold", 0, NULL},
    {ActItalic, "ActItalic", 0, NULL},
    {ActSize, "ActSize", 1, NULL},
    {ActColor, "ActColor", 0, NULL},
    {ActBack, "ActBack", 16777215, NULL},
    {ActBorder, "ActBorder", 16777215, NULL},
    {ActRound, "ActRound", 0, NULL},
    {ActBackStyle, "ActBackStyle", -1, NULL},
    {ActBorderStyle, "ActBorderStyle", 0, NULL},
    {ActGaps, "ActGaps", 16777215, NULL},
    {InactName, "InactName", 0, "Tahoma"},
    {InactBold, "InactBold", 0, NULL},
    {InactItalic, "InactItalic", 0, NULL},
    {InactSize, "InactSize", 1, NULL},
    {InactColor, "InactColor", 12632256, NULL},
    {InactBack, "InactBack", 16777215, NULL},
    {InactBorder, "InactBorder", 16777215, NULL},
    {InactRound, "InactRound", 0, NULL},
    {InactBackStyle, "InactBackStyle", -1, NULL},
    {InactBorderStyle, "InactBorderStyle", 0, NULL},
    {InactGaps, "InactGaps", 16777215, NULL},
    {CycleName, "CycleName", 0, "Tahoma"},
    {CycleBold, "CycleBold", 1, NULL},
    {CycleItalic, "CycleItalic", 0, NULL},
    {CycleSize, "CycleSize", 1, NULL},
    {CycleColor, "CycleColor", 0, NULL},
    {CycleBack, "CycleBack", 16777215, NULL},
    {CycleBorder, "CycleBorder", 16777215, NULL},
    {CycleRound, "CycleRound", 0, NULL},
    {CycleBackStyle, "CycleBackStyle", -1, NULL},
    {CycleBorderStyle, "CycleBorderStyle", 0, NULL},
    {CycleGaps, "CycleGaps", 16777215, NULL},
    {BeforeName, "BeforeName", 0, "Tahoma"},
    {BeforeBold, "BeforeBold", 0, NULL},
    {BeforeItalic, "BeforeItalic", 0, NULL},
    {BeforeSize, "BeforeSize", 1, NULL},
    {BeforeColor, "BeforeColor", 0, NULL},
    {BeforeBack, "BeforeBack", 16108761, NULL},
    {BeforeBorder, "BeforeBorder", 15906761, NULL},
    {BeforeRound, "BeforeRound", 0, NULL},
    {BeforeBackStyle, "BeforeBackStyle", -1, NULL},
    {BeforeBorderStyle, "BeforeBorderStyle", 0, NULL},
    {BeforeGaps, "BeforeGaps", 16777215, NULL},
    {CritName, "CritName", 0, "Tahoma"},
    {CritBold, "CritBold", 0, NULL},
    {CritItalic, "CritItalic", 0, NULL},
    {CritSize, "CritSize", 1, NULL},
    {CritColor, "CritColor", 0, NULL},
    {CritBack, "CritBack", 14267132, NULL},
    {CritBorder, "CritBorder", 13210363, NULL},
    {CritRound, "CritRound", 0, NULL},
    {CritBackStyle, "CritBackStyle", -1, NULL},
    {CritBorderStyle, "CritBorderStyle", 0, NULL},
    {CritGaps, "CritGaps", 16777215, NULL},
    {OvulName, "OvulName", 0, "Tahoma"},
    {OvulBold, "OvulBold", 0, NULL},
    {OvulItalic, "OvulItalic", 0, NULL},
    {OvulSize, "OvulSize", 1, NULL},
    {OvulColor, "OvulColor", 0, NULL},
    {OvulBack, "OvulBack", 9103754, NULL},
    {OvulBorder, "OvulBorder", 5824600, NULL},
    {OvulRound, "OvulRound", 1, NULL},
    {OvulBackStyle, "OvulBackStyle", -1, NULL},
    {OvulBorderStyle, "OvulBorderStyle", 0, NULL},
    {OvulGaps, "OvulGaps", 16777215, NULL},
    {SafeName, "SafeName", 0, "Tahoma"},
    {SafeBold, "SafeBold", 0, NULL},
    {SafeItalic, "SafeItalic", 0, NULL},
    {SafeSize, "SafeSize", 1, NULL},
    {SafeColor, "SafeColor", 0, NULL},
    {SafeBack, "SafeBack", 16771818, NULL},
    {SafeBorder, "SafeBorder", 16769505, NULL},
    {SafeRound, "SafeRound", 0, NULL},
    {SafeBackStyle, "SafeBackStyle", -1, NULL},
    {SafeBorderStyle, "SafeBorderStyle", 0, NULL},
    {SafeGaps, "SafeGaps", 16777215, NULL},
    {BoyShow, "BoyShow", 1, NULL},
    {BoyBack, "BoyBack", 15636915, NULL},
    {BoyBorder, "BoyBorder", 8388608, NULL},
    {BoyGaps, "BoyGaps", 16777215, NULL},
    {BoyChar, "BoyChar", 168, NULL},
    {BoySize, "BoySize", 1, NULL},
    {BoyFont, "BoyFont", 0, "Wingdings"},
    {BoyBackStyle, "BoyBackStyle", -1, NULL},
    {BoyBorderStyle, "BoyBorderStyle", 0, NULL},
    {GirlShow, "GirlShow", 1, NULL},
    {GirlBack, "GirlBack", 14065647, NULL},
    {GirlBorder, "GirlBorder", 128, NULL},
    {GirlGaps, "GirlGaps", 16777215, NULL},
    {GirlChar, "GirlChar", 161, NULL},
    {GirlSize, "GirlSize", 1, NULL},
    {GirlFont, "GirlFont", 0, "Wingdings"},
    {GirlBackStyle, "GirlBackStyle", -1, NULL},
    {GirlBorderStyle, "GirlBorderStyle", 0, NULL},
    {EditedShow, "EditedShow", 1, NULL},
    {EditedBack, "EditedBack", 11468799, NULL},
    {EditedBorder, "EditedBorder", 65535, NULL},
    {EditedGaps, "EditedGaps", 16777215, NULL},
    {EditedChar, "EditedChar", 159, NULL},
    {EditedSize, "EditedSize", 1, NULL},
    {EditedFont, "EditedFont", 0, "Wingdings"},
    {EditedBackStyle, "EditedBackStyle", -1, NULL},
    {EditedBorderStyle, "EditedBorderStyle", 0, NULL},
    {InterShow, "InterShow", 1, NULL},
    {InterBack, "InterBack", 65280, NULL},
    {InterBorder, "InterBorder", 0, NULL},
    {InterGaps, "InterGaps", 16777215, NULL},
    {InterChar, "InterChar", 91, NULL},
    {InterSize, "InterSize", 1, NULL},
    {InterFont, "InterFont", 0, "Wingdings"},
    {InterBackStyle, "InterBackStyle", -1, NULL},
    {InterBorderStyle, "InterBorderStyle", 0, NULL},
};

// What the hook saw last and how often it ran. The member initialisers make assigning a fresh
// MessageLog a full reset.
struct MessageLog
{
    int count = 0;
    std::string text;
    UINT type = 0;
};
// Global because the hook is a plain function and gets no pointer to the fixture.
MessageLog g_messages;

// Stands in for the message box and answers IDOK at once, so that a test does not wait for a
// click. A null text is kept as an empty string, because a std::string can't be assigned from a
// null pointer.
int RecordMessage(LPCSTR text, UINT type)
{
    ++g_messages.count;
    g_messages.text = text ? text : "";
    g_messages.type = type;
    return IDOK;
}

// The fixture of all the tests here. It installs the recording hook around each test and offers
// helpers that reach preset files without going through the theme.
class ThemeStore : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The log outlives the fixture, so counts from the test before must be cleared here.
        g_messages = MessageLog();
        AfxSetMessageBoxHook(RecordMessage);
    }
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }

    // What the store gave back; it shows no message box itself.
    FileErrors errors;

    // The expected paths are built from the program folder and not asked of the theme, which lets
    // the tests check the theme's own paths against them.
    CString Presets() const { return program.PathOf("Presets"); }
    CString PresetFile(LPCSTR name) const { return Presets() + "\\" + name + ".dat"; }
    // Writes raw bytes, zero bytes included, as a preset file.
    void WritePreset(LPCSTR name, const std::string& bytes) const
    {
        // CreateFileA does not make folders, so the folder has to be there first.
        program.MakeFolder("Presets");
        // CREATE_ALWAYS empties an existing file, so a test can write the same preset again with
        // shorter content and no old bytes remain.
        HANDLE file = CreateFileA(PresetFile(name), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        // An ASSERT in a helper leaves only the helper: the calling test is marked as failed but
        // goes on.
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        // The length comes from the string's size and not from a terminator, which is what carries
        // zero bytes into the file.
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, NULL);
        CloseHandle(file);
    }
    // Reads a key with the system's own profile call. The text <missing> tells an absent key from
    // one that is present but empty.
    static std::string ReadKey(const CString& file, LPCSTR key)
    {
        char value[1024] = "";
        GetPrivateProfileStringA("Preset", key, "<missing>", value, sizeof(value), file);
        return value;
    }

    // Members are built in this order and destroyed in reverse, so the program folder object is
    // there before the theme and outlives it.
    TestProgramFolder program;
    CCalendarTheme theme;
};

} // namespace

// Runs with no preset open, so each answer is a built-in default. Asking an item for the other
// kind must give 0 or an empty name, not the default of its own kind.
TEST_F(ThemeStore, EveryItemHasItsKeyAndBuiltInDefault)
{
    for (int i = 0; i < ThemeItemCount; ++i)
    {
        const ItemRow& row = kItems[i];
        // Row i must describe item i, since other tests index kItems by item number too. A row out
        // of place would make the checks after it meaningless, hence ASSERT.
        ASSERT_EQ(i, row.item) << row.key;
        if (row.defaultFont)
        {
            EXPECT_EQ(CString(row.defaultFont), theme.GetFontName(row.item)) << row.key;
            EXPECT_EQ(0, theme.GetInt(row.item)) << row.key << " is no integer";
        }
        else
        {
            EXPECT_EQ(row.defaultValue, theme.GetInt(row.item)) << row.key;
            EXPECT_EQ(CString(), theme.GetFontName(row.item)) << row.key << " is no font name";
        }
    }
    // Pins the number of items, so adding one means extending kItems and the tests that use 140 as
    // the first number out of range.
    EXPECT_EQ(140, ThemeItemCount);
}

// Writes all items before reading the first one back, so that a write landing on another item's
// key is noticed.
TEST_F(ThemeStore, EveryItemIsWrittenUnderItsKeyAndReadBack)
{
    ASSERT_TRUE(theme.Open("Keys", &errors));
    for (const ItemRow& row : kItems)
    {
        // The value differs for each item: BackBack is item 22 and gets 1022. Two items sharing a
        // key would therefore show up as a wrong number.
        const int value = 1000 + row.item;
        const CString font = CString("Font ") + row.key;
        if (row.defaultFont)
        {
            EXPECT_TRUE(theme.SetFontName(row.item, font)) << row.key;
            // The setter of the other kind is tried right after the good write. It must return
            // false, and the second loop shows that it left the stored value alone.
            EXPECT_FALSE(theme.SetInt(row.item, value)) << row.key;
        }
        else
        {
            EXPECT_TRUE(theme.SetInt(row.item, value)) << row.key;
            EXPECT_FALSE(theme.SetFontName(row.item, font)) << row.key;
        }
    }
    const CString file = PresetFile("Keys");
    for (const ItemRow& row : kItems)
    {
        if (row.defaultFont)
        {
            // Each item is checked twice, as text in the file and through the theme, so an error
            // made the same way in writing and reading can't cancel itself out.
            EXPECT_EQ(std::string("Font ") + row.key, ReadKey(file, row.key));
            EXPECT_EQ(CString("Font ") + row.key, theme.GetFontName(row.item));
        }
        else
        {
            EXPECT_EQ(std::to_string(1000 + row.item), ReadKey(file, row.key));
            EXPECT_EQ(1000 + row.item, theme.GetInt(row.item));
        }
    }
}

// Ties each element's code to its first item. The codes do not follow the item order: Safe has
// code 14, after Inter with 13, yet its items start at 93, before those of Boy at 104.
TEST_F(ThemeStore, ElementsStartAtTheirFirstItems)
{
    const struct
    {
        ThemeElement element;
        int code;
        int first;
    } cases[] = {
        {ThemeElement::Caption, 1, CaptionName}, {ThemeElement::WeekDays, 2, WeekDaysName},
        {ThemeElement::Back, 3, BackBack},       {ThemeElement::Act, 4, ActName},
        {ThemeElement::Inact, 5, InactName},     {ThemeElement::Cycle, 6, CycleName},
        {ThemeElement::Before, 7, BeforeName},   {ThemeElement::Crit, 8, CritName},
        {ThemeElement::Ovul, 9, OvulName},       {ThemeElement::Boy, 10, BoyShow},
        {ThemeElement::Girl, 11, GirlShow},      {ThemeElement::Edited, 12, EditedShow},
        {ThemeElement::Inter, 13, InterShow},    {ThemeElement::Safe, 14, SafeName},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.code, static_cast<int>(c.element));
        EXPECT_EQ(c.first, GetThemeElementFirstItem(c.element)) << c.code;
    }
    EXPECT_EQ(93, SafeName);
    // The codes run from 1 to 14, so 0 and 15 are the nearest values outside and must give -1.
    EXPECT_EQ(-1, GetThemeElementFirstItem(static_cast<ThemeElement>(0)));
    EXPECT_EQ(-1, GetThemeElementFirstItem(static_cast<ThemeElement>(15)));
}

TEST_F(ThemeStore, WithoutAPresetReadsGiveDefaultsAndWritesNothing)
{
    EXPECT_EQ(CString(), theme.GetName());
    // Starts with a text so that the check below proves the path is emptied on failure and not
    // just left untouched.
    CString path = "stale";
    EXPECT_FALSE(theme.GetFilePath(path));
    EXPECT_EQ(CString(), path);
    EXPECT_EQ(16711744, theme.GetInt(CaptionBack));
    EXPECT_EQ(CString("Wingdings"), theme.GetFontName(BoyFont));
    EXPECT_FALSE(theme.SetInt(CaptionBack, 5));
    EXPECT_FALSE(theme.SetFontName(CaptionName, "Arial"));
    // Neither the reads nor the refused writes may have made the Presets folder.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Presets()));
}

// Opening makes the folder but no file; the first successful write makes the file. Until then, and
// for items not saved later, reads give the defaults.
TEST_F(ThemeStore, ANewPresetStartsAsTheBuiltInLookAndItsFileHoldsOnlyWhatWasSaved)
{
    ASSERT_TRUE(theme.Open("Spring", &errors));
    EXPECT_EQ(CString("Spring"), theme.GetName());
    CString path;
    ASSERT_TRUE(theme.GetFilePath(path));
    EXPECT_EQ(PresetFile("Spring"), path);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Presets())) << "the folder is made";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path)) << "but not the file";
    EXPECT_EQ(9103754, theme.GetInt(OvulBack));
    EXPECT_EQ(0, g_messages.count);
    EXPECT_TRUE(errors.empty());

    ASSERT_TRUE(theme.SetInt(OvulBack, 255));
    // The call fills the buffer with key=value strings, each ended by a zero, and one more zero
    // ends the list.
    char section[4096] = "";
    GetPrivateProfileSectionA("Preset", section, sizeof(section), path);
    EXPECT_EQ(std::string("OvulBack=255"), std::string(section));
    // OvulBack=255 has 12 characters, so its terminator is at index 12 and index 13 starts the
    // next entry. A zero there means the list ends after one key.
    EXPECT_EQ('\0', section[std::string(section).size() + 1]) << "one key only";
    EXPECT_EQ(255, theme.GetInt(OvulBack));
    // Saving one item must not turn its unsaved neighbour into 0: OvulBorder still reads as its
    // default.
    EXPECT_EQ(5824600, theme.GetInt(OvulBorder));
}

// Sends negative numbers, a zero and the largest colour used here through the file, and checks
// both the number read back and the exact decimal text.
TEST_F(ThemeStore, NegativeStyleCodesAndLargeColoursSurviveTheFile)
{
    ASSERT_TRUE(theme.Open("Styles", &errors));
    const struct
    {
        ThemeItem item;
        int value;
        const char* stored;
    } cases[] = {
        {CaptionBackStyle, -1, "-1"},     {ActBackStyle, -2, "-2"},   {CritBackStyle, -3, "-3"},
        {OvulBackStyle, -4, "-4"},        {BoyBackStyle, -5, "-5"},   {SafeBackStyle, 5, "5"},
        {BackBack, 16777215, "16777215"}, {InterBorderStyle, 6, "6"}, {GirlChar, 0, "0"},
    };
    // All values are written before the first is read, so each one also has to survive the writes
    // that follow it.
    for (const auto& c : cases)
        ASSERT_TRUE(theme.SetInt(c.item, c.value));
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.value, theme.GetInt(c.item)) << c.stored;
        // CaptionBackStyle is set to -1, which is also its default, so only the text in the file
        // proves that it was written. GirlChar is the opposite case: a stored 0 must count and not
        // fall back to 161.
        EXPECT_EQ(std::string(c.stored), ReadKey(PresetFile("Styles"), kItems[c.item].key));
    }
}

// Covers both ways an item can be wrong: the other kind, and a number outside 0 to 139, for which
// -1 and 140 are the nearest values. Reads give 0 or an empty name and writes give false.
TEST_F(ThemeStore, ItemsOfTheOtherKindOrOutOfRangeAreNeitherReadNorWritten)
{
    ASSERT_TRUE(theme.Open("Kinds", &errors));
    EXPECT_EQ(0, theme.GetInt(CaptionName));
    EXPECT_EQ(0, theme.GetInt(static_cast<ThemeItem>(140)));
    EXPECT_EQ(0, theme.GetInt(static_cast<ThemeItem>(-1)));
    EXPECT_EQ(CString(), theme.GetFontName(CaptionBold));
    EXPECT_EQ(CString(), theme.GetFontName(static_cast<ThemeItem>(140)));
    EXPECT_FALSE(theme.SetInt(ActName, 3));
    EXPECT_FALSE(theme.SetFontName(ActBold, "Arial"));
    EXPECT_FALSE(theme.SetInt(static_cast<ThemeItem>(140), 3));
    EXPECT_FALSE(theme.SetFontName(static_cast<ThemeItem>(-1), "Arial"));
    // The item fits here but the name is null, which is refused as well.
    EXPECT_FALSE(theme.SetFontName(ActName, NULL));
    // Opening makes no file, so a file here would mean that one of the refused writes got through.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(PresetFile("Kinds")));
}

TEST_F(ThemeStore, PresetFilesMayHoldKeysInAnyOrderAnyCaseAndOtherSections)
{
    // OvulRound stands in two sections with different values, and its default is 1. Only reading
    // the right section gives 0, since 7 would come from the other section and 1 from the default.
    WritePreset("Mixed",
                "[Other]\r\nOvulRound=7\r\n"
                "[Preset]\r\nunknownKey=1\r\nsafeback=42\r\nOvulRound=0\r\nCAPTIONNAME= Courier New \r\n");
    ASSERT_TRUE(theme.Open("Mixed", &errors));
    // Item 89 is OvulRound: SafeName is 93 and the eleven Ovul items come just before it, so
    // OvulName is 82, and OvulRound is seven further on.
    EXPECT_EQ(0, theme.GetInt(static_cast<ThemeItem>(89)));
    EXPECT_EQ(42, theme.GetInt(SafeBack));
    // The blanks around the value are dropped, while the one inside the name stays.
    EXPECT_EQ(CString("Courier New"), theme.GetFontName(CaptionName));
    EXPECT_EQ(1, theme.GetInt(CaptionBold)) << "missing keys keep their defaults";
    EXPECT_EQ(CString("Tahoma"), theme.GetFontName(SafeName));
}

// Feeds damaged files to the theme. Most values read from them don't matter, but reading has to
// return, names have to stay within the buffer, and a write has to work and be readable
// afterwards.
TEST_F(ThemeStore, MalformedPresetFilesNeverBreakReadingOrWriting)
{
    const char binary[] = "[Preset]\r\nBackBack=255\r\n\0\xff\xfe\x01 garbage\r\n";
    // Built from the array with its size, because a string made from a plain pointer would stop at
    // the embedded zero. The subtracted 1 leaves out the terminator of the literal.
    const std::string withZeroBytes(binary, sizeof(binary) - 1);
    std::string random;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // multiplication wraps by definition, and the shift takes the bytes from the higher bits.
    unsigned seed = 12345;
    for (int i = 0; i < 6000; ++i)
        random += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"no section", "CaptionBack=5\r\n"},
        {"zero bytes and high bytes", withZeroBytes + "BackGaps=9"},
        {"one endless line", "[Preset]\r\nBackBack=255\r\nCaptionName=" + std::string(5000, 'x')},
        {"random bytes", random},
        {"unterminated section", "[Preset\r\nBackBack=255"},
    };
    for (const auto& c : cases)
    {
        // Each case replaces the same file, so the values written at the end of one case are gone
        // before the next.
        WritePreset("Broken", c.bytes);
        ASSERT_TRUE(theme.Open("Broken", &errors)) << c.what;
        for (int i = 0; i < ThemeItemCount; ++i)
        {
            const ThemeItem item = static_cast<ThemeItem>(i);
            // The result is ignored on purpose: the call only has to come back, whatever the bytes
            // are.
            theme.GetInt(item);
            EXPECT_LT(theme.GetFontName(item).GetLength(), 1024) << c.what;
        }
        EXPECT_TRUE(theme.SetInt(InterChar, 77)) << c.what;
        EXPECT_EQ(77, theme.GetInt(InterChar)) << c.what;
        EXPECT_TRUE(theme.SetFontName(InterFont, "Webdings")) << c.what;
        EXPECT_EQ(CString("Webdings"), theme.GetFontName(InterFont)) << c.what;
    }
    // The preset is still open from the loop and is not opened again. Outside a batch the reads
    // must pick up the new content of the file by themselves.
    WritePreset("Broken", withZeroBytes);
    EXPECT_EQ(255, theme.GetInt(BackBack)) << "keys before binary bytes still count";
    WritePreset("Broken",
                "[Preset]\r\nBackBack=255\r\nCaptionName=" + std::string(5000, 'x') + "\r\nBackGaps=9\r\n");
    EXPECT_EQ(255, theme.GetInt(BackBack));
    // 1023 is a buffer of 1024 characters less the terminator. The cut affects this one value
    // only, as BackGaps after the long line is still found.
    EXPECT_EQ(1023, theme.GetFontName(CaptionName).GetLength()) << "cut to the read buffer";
    EXPECT_EQ(9, theme.GetInt(BackGaps));
}

// A key that is present but holds nonsense does not fall back to its default: blue reads as 0 and
// not as 16711744, and 2px gives the leading 2. The default is for missing keys only.
TEST_F(ThemeStore, GarbageNumbersReadAsTheSystemParsesThem)
{
    WritePreset("Garbage", "[Preset]\r\nCaptionBack=blue\r\nCaptionSize=2px\r\nCaptionBorder=\r\n"
                           "CaptionName=\r\nActBackStyle=-3 \r\n");
    ASSERT_TRUE(theme.Open("Garbage", &errors));
    EXPECT_EQ(0, theme.GetInt(CaptionBack));
    EXPECT_EQ(2, theme.GetInt(CaptionSize));
    EXPECT_EQ(-3, theme.GetInt(ActBackStyle));
    // The key exists with an empty value, so the answer is an empty name and not Tahoma.
    EXPECT_EQ(CString(), theme.GetFontName(CaptionName)) << "an empty face name is left to the painters";
}

// Opening succeeds even though no file can be made at that path. The trouble shows only when
// writing, which returns false and leaves the default in force.
TEST_F(ThemeStore, AFolderInPlaceOfThePresetFileGivesDefaultsAndRefusesWrites)
{
    program.MakeFolder("Presets\\Odd.dat");
    ASSERT_TRUE(theme.Open("Odd", &errors));
    EXPECT_EQ(14540253, theme.GetInt(BackBorder));
    EXPECT_FALSE(theme.SetInt(BackBorder, 1));
    EXPECT_EQ(14540253, theme.GetInt(BackBorder));
}

// A refused name returns false, adds no error, shows no message and leaves the preset that was
// open before as the current one. The second half tries names that look similar but are allowed.
TEST_F(ThemeStore, NamesThatCouldLeaveThePresetsFolderAreRefused)
{
    ASSERT_TRUE(theme.Open("Current", &errors));
    // The path is the folder, a backslash, the name and .dat. This length brings it to exactly
    // MAX_PATH characters, which leaves no room for the terminator. With a folder path of 40
    // characters the name has 260 - 40 - 5 = 215.
    const std::string tooLong(MAX_PATH - Presets().GetLength() - static_cast<int>(strlen("\\.dat")), 't');
    const char* const refused[] = {"", ".", "..", "..\\Lunavell", "../Lunavell", "a\\b", "a/b", "\\", "/",
                                   "C:\\Windows\\win", "\\\\server\\share\\x",
                                   // Names the system maps onto a device, another file or none at all.
                                   "NUL", "con.dat", "AUX .x", "COM1", "LPT1", "COM0", "lpt0", "CONIN$", "*",
                                   "a?b", "Dark.", "Dark ", "...", "a\tb", tooLong.c_str()};
    for (const char* name : refused)
    {
        EXPECT_FALSE(theme.Open(name, &errors)) << name;
        // Checked after each name, so that a refusal which still switched the preset is pinned to
        // the name that caused it.
        EXPECT_EQ(CString("Current"), theme.GetName()) << name;
    }
    EXPECT_FALSE(theme.Open(NULL, &errors));
    EXPECT_EQ(CString("Current"), theme.GetName());
    EXPECT_EQ(0, g_messages.count) << "refusals are silent";
    EXPECT_TRUE(errors.empty()) << "refusals are silent";

    // One character less makes the path MAX_PATH - 1 long, which just fits with its terminator.
    const std::string longest(tooLong.size() - 1, 't');
    // CONSOLE and COM10 only begin like device names, and the dots in the others are not at the
    // end, so a check that matched too loosely would fail here.
    for (const char* name : {".hidden", "a..b", "Theme 2.0", "CONSOLE", "COM10", longest.c_str()})
    {
        EXPECT_TRUE(theme.Open(name, &errors)) << name;
        EXPECT_EQ(CString(name), theme.GetName());
    }
}

// Moves the program path to places where the Presets folder can't be made. Unlike a bad name, this
// gives exactly one error for the caller to show, with the full path of the folder in it.
TEST_F(ThemeStore, APresetsFolderThatCannotBeMadeIsReportedAndTheCurrentPresetStays)
{
    ASSERT_TRUE(theme.Open("Current", &errors));
    CString kept;
    // Taken while the program path still points at the test folder, to compare with after the
    // failed attempts.
    theme.GetFilePath(kept);
    const struct
    {
        const char* what;
        const char* program; // relative to the test folder
        const char* folder;
    } cases[] = {
        {"a missing parent folder", "missing\\deeper\\Lunavell.exe", "missing\\deeper\\Presets"},
        {"a file in the way", "blocked\\Lunavell.exe", "blocked\\Presets"},
    };
    // A file with the name of the folder makes creating it impossible. The other case needs no
    // preparation: its parent folder is missing, and only the last level would be made.
    program.WriteFile("blocked\\Presets", "not a folder");
    for (const auto& c : cases)
    {
        // Errors left from the case before would spoil the count of one below.
        errors.clear();
        UtilOverrideProgramPath(program.PathOf(c.program));
        EXPECT_FALSE(theme.Open("Other", &errors)) << c.what;
        EXPECT_EQ(0, g_messages.count) << c.what << ": the window that asked tells the user";
        ASSERT_EQ(1u, errors.size()) << c.what;
        EXPECT_EQ("Cannot create the folder " + std::string(program.PathOf(c.folder)) +
                      ", your drive is probably read-only or does not have enough space",
                  std::string(FileErrorText(errors[0])))
            << c.what;
        EXPECT_EQ(CString("Current"), theme.GetName()) << c.what;
        CString path;
        theme.GetFilePath(path);
        // The program path is still the overridden one here, so equality shows that the open
        // preset keeps its old path and does not follow the program.
        EXPECT_EQ(kept, path) << c.what;
    }
    // Points the program path back into the test folder once the cases are through.
    UtilOverrideProgramPath(program.PathOf("Lunavell.exe"));
}

// Loads a small language file that replaces the message and makes the folder impossible to create.
// The %s in the translation must be filled with the folder's path.
TEST_F(ThemeStore, TheFolderMessageComesInTheCurrentLanguage)
{
    program.WriteFile("testlang.lng", "[Common]\r\nID_580=Dossier %s impossible\r\n");
    program.WriteFile("Presets", "not a folder");
    // The translator is shared beyond this test, so the language in use is remembered and loaded
    // again below.
    const CString previous = GetTranslator()->GetLanguageName();
    ASSERT_TRUE(GetTranslator()->LoadLanguage("testlang"));
    EXPECT_FALSE(theme.Open("Other", &errors));
    ASSERT_EQ(1u, errors.size());
    // The text is copied while the test language is still loaded, so the result does not depend on
    // whether the translation is looked up at the error or when its text is asked for.
    const std::string told(FileErrorText(errors[0]));
    GetTranslator()->LoadLanguage(previous);
    EXPECT_EQ("Dossier " + std::string(Presets()) + " impossible", told);
}

TEST_F(ThemeStore, ThemeListHoldsPresetFilesSortedIgnoringCase)
{
    CStringArray names;
    // An old entry shows that the list is emptied even when the call returns false.
    names.Add("stale");
    EXPECT_FALSE(theme.GetThemeList(names)) << "no presets folder";
    EXPECT_EQ(0, names.GetSize());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Presets())) << "listing makes no folder";

    program.MakeFolder("Presets");
    // False means that there is nothing to list, so an empty folder gives the same answer as a
    // missing one.
    EXPECT_FALSE(theme.GetThemeList(names)) << "an empty presets folder";

    program.WriteFile("Presets\\b.dat");
    program.WriteFile("Presets\\A.dat");
    // Only the last extension is removed, so c.old.dat is listed as c.old. The entries after it
    // must be left out: a name that is empty without .dat, another extension, and a folder that is
    // merely named like a preset.
    program.WriteFile("Presets\\c.old.dat");
    program.WriteFile("Presets\\.dat");
    program.WriteFile("Presets\\notes.txt");
    program.MakeFolder("Presets\\x.dat");
    ASSERT_TRUE(theme.GetThemeList(names));
    ASSERT_EQ(3, names.GetSize());
    EXPECT_EQ(CString("A"), names[0]);
    EXPECT_EQ(CString("b"), names[1]);
    EXPECT_EQ(CString("c.old"), names[2]);
}

// Names the system would take for a device or cut short, and a path too long, can still lie in
// the folder as files: the list offers none of them, so that choosing a listed name always opens it.
TEST_F(ThemeStore, TheListHoldsOnlyPresetsTheStoreOpens)
{
    program.MakeFolder("Presets");
    // The longest name whose path still fits, MAX_PATH - 1 characters in all. One more letter
    // gives the name that must be missing from the list.
    const std::string longest(MAX_PATH - 1 - Presets().GetLength() - static_cast<int>(strlen("\\.dat")), 'l');
    const std::string tooLong = longest + "l";
    // The literal form of a path reaches names that the ordinary form maps onto devices, and paths
    // longer than the ordinary form takes; it removes them again, which the folder's own clean-up
    // could not.
    struct LiteralFiles
    {
        std::vector<std::wstring> paths;
        // Runs when the test body ends, also when an ASSERT leaves it early, and so before the
        // fixture removes its folder.
        ~LiteralFiles()
        {
            for (const std::wstring& path : paths)
                DeleteFileW(path.c_str());
        }
        bool Make(const CString& path)
        {
            const std::string text = "\\\\?\\" + std::string(path);
            // The path is noted before the file is created, so the destructor tries each one.
            // Deleting a file that was not made just fails.
            paths.push_back(std::wstring(text.begin(), text.end()));
            HANDLE handle = CreateFileW(paths.back().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
            CloseHandle(handle);
            return handle != INVALID_HANDLE_VALUE;
        }
    } files;
    for (const std::string& name : {std::string("CON"), std::string("nul"), std::string("COM1.old"),
                                    std::string("Dark."), tooLong, std::string("Autumn"), longest})
        ASSERT_TRUE(files.Make(PresetFile(name.c_str()))) << name;
    CStringArray names;
    ASSERT_TRUE(theme.GetThemeList(names));
    // Of the seven files only Autumn and the longest name remain. COM1.old is dropped too, because
    // a device name with an extension still counts as the device.
    ASSERT_EQ(2, names.GetSize());
    EXPECT_EQ(CString("Autumn"), names[0]);
    EXPECT_EQ(CString(longest.c_str()), names[1]);
    // Opens each listed name for real, which ties the rules of the list to those of Open. If the
    // two drifted apart, this loop would fail.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        EXPECT_TRUE(theme.Open(names[i], &errors)) << names[i];
    EXPECT_EQ(0, g_messages.count);
    EXPECT_TRUE(errors.empty());
}

// Saves all the defaults at once and then checks the file from both sides: each item has its key
// with the right value, and there is no key besides them.
TEST_F(ThemeStore, TheDefaultsAreSavedWholeIntoTheCurrentPresetOnly)
{
    // Without an open preset there is no file to save into, and the attempt must not even make the
    // folder.
    EXPECT_FALSE(theme.SaveDefaults()) << "no preset is current";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Presets()));

    ASSERT_TRUE(theme.Open("Fresh", &errors));
    ASSERT_TRUE(theme.SaveDefaults());
    const CString file = PresetFile("Fresh");
    for (const ItemRow& row : kItems)
        EXPECT_EQ(row.defaultFont ? std::string(row.defaultFont) : std::to_string(row.defaultValue),
                  ReadKey(file, row.key))
            << row.key;
    char section[8192] = "";
    const DWORD size = GetPrivateProfileSectionA("Preset", section, sizeof(section), file);
    int keys = 0;
    // Steps from one zero-terminated entry to the next: for A=1 and B=2 the pointer moves by 4
    // each time and then meets the empty string that ends the list. The size guards the end of the
    // buffer as well.
    for (const char* key = section; key < section + size && *key != '\0'; key += strlen(key) + 1)
        ++keys;
    EXPECT_EQ(ThemeItemCount, keys) << "one key per item, nothing more";
    CStringArray names;
    ASSERT_TRUE(theme.GetThemeList(names));
    // Saving must have made only the current preset, so the list has a single name.
    EXPECT_EQ(1, names.GetSize());

    program.MakeFolder("Presets\\Odd.dat");
    ASSERT_TRUE(theme.Open("Odd", &errors));
    EXPECT_FALSE(theme.SaveDefaults()) << "a folder in place of the file";
}

// A painter reads a hundred items at once: inside a batch they come from one reading of the file,
// and they are what reading them one by one gives, whatever the file holds.
TEST_F(ThemeStore, ABatchReadsWhatReadingItemByItemGives)
{
    // The zero sits between two keys, so a batch that stopped at it and a single read that did not
    // would disagree about BackGaps.
    const char binary[] = "[Preset]\r\nBackBack=255\r\n\0\xff\xfe\x01 garbage\r\nBackGaps=9";
    const struct
    {
        const char* what;
        const char* name;
        std::string bytes;
    } cases[] = {
        {"keys in any order and case", "Mixed",
         "[Other]\r\nOvulRound=7\r\n[Preset]\r\nsafeback=42\r\nOvulRound=0\r\nCAPTIONNAME= Courier New \r\n"},
        {"garbage numbers", "Garbage",
         "[Preset]\r\nCaptionBack=blue\r\nCaptionSize=2px\r\nCaptionBorder=\r\nCaptionName=\r\n"
         "ActBackStyle=-3 \r\nActColor=\"12\"\r\nCritBack=4294967295\r\n"},
        {"zero bytes", "Binary", std::string(binary, sizeof(binary) - 1)},
        {"an endless name", "Long",
         "[Preset]\r\nCaptionName=" + std::string(5000, 'x') + "\r\nBackGaps=9\r\n"},
        {"no file", "Missing", ""},
    };
    for (const auto& c : cases)
    {
        // Empty bytes stand for the case without a file: only the folder is made, and the preset
        // is opened with nothing behind it.
        if (c.bytes.empty())
            program.MakeFolder("Presets");
        else
            WritePreset(c.name, c.bytes);
        ASSERT_TRUE(theme.Open(c.name, &errors)) << c.what;
        // The single reads must be collected before the batch starts, since they are the expected
        // values. The test doesn't say what garbage should read as, only that both ways agree.
        std::vector<int> ints;
        std::vector<CString> names;
        for (int i = 0; i < ThemeItemCount; ++i)
        {
            ints.push_back(theme.GetInt(static_cast<ThemeItem>(i)));
            names.push_back(theme.GetFontName(static_cast<ThemeItem>(i)));
        }
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // end at once. It goes out of scope before the next case writes its file.
        const CCalendarThemeBatch batch(theme);
        for (int i = 0; i < ThemeItemCount; ++i)
        {
            EXPECT_EQ(ints[i], theme.GetInt(static_cast<ThemeItem>(i))) << c.what << " " << kItems[i].key;
            EXPECT_EQ(names[i], theme.GetFontName(static_cast<ThemeItem>(i)))
                << c.what << " " << kItems[i].key;
        }
    }
}

// Changes the file behind the back of an open batch to show when the theme looks at it again: not
// on plain reads, but after a write of its own and after the batch has ended.
TEST_F(ThemeStore, ABatchReadsTheFileOnceAndSeesItsOwnWrites)
{
    WritePreset("Once", "[Preset]\r\nBackBack=1\r\nBackGaps=2\r\n");
    ASSERT_TRUE(theme.Open("Once", &errors));
    {
        const CCalendarThemeBatch batch(theme);
        EXPECT_EQ(1, theme.GetInt(BackBack));
        // The batch has already read the file, so the new values 3 and 4 must stay unseen for now
        // and both items keep their old ones.
        WritePreset("Once", "[Preset]\r\nBackBack=3\r\nBackGaps=4\r\n");
        EXPECT_EQ(1, theme.GetInt(BackBack));
        EXPECT_EQ(2, theme.GetInt(BackGaps));
        ASSERT_TRUE(theme.SetInt(BackBorder, 5));
        EXPECT_EQ(5, theme.GetInt(BackBorder));
        // The write above makes the batch read the file afresh, so the 4 put there from outside
        // now appears together with the 5 just written.
        EXPECT_EQ(4, theme.GetInt(BackGaps));
    }
    // With the batch closed, the next read goes to the file again and finds 6.
    WritePreset("Once", "[Preset]\r\nBackBack=6\r\n");
    EXPECT_EQ(6, theme.GetInt(BackBack));
}

// A write batch changes the file only at its end, in one piece, and keeps what the file held besides
// the written items; writes into another preset meanwhile are refused.
TEST_F(ThemeStore, AWriteBatchPutsThePresetInPlaceWholeAtItsEnd)
{
    // The foreign section and the unknown key are there to be preserved: a batch that wrote out
    // only the items it knows would lose them.
    const std::string before = "[Other]\r\nkept=1\r\n[Preset]\r\nUnknownKey=7\r\nBackBack=1\r\n";
    WritePreset("Whole", before);
    ASSERT_TRUE(theme.Open("Whole", &errors));
    theme.BeginWriteBatch();
    ASSERT_TRUE(theme.SetInt(BackBack, 255));
    ASSERT_TRUE(theme.SetFontName(CaptionName, "Arial"));
    EXPECT_EQ(TestFileBytes(PresetFile("Whole")), before) << "nothing is written before the end";
    // Pending writes are not visible to reads either: the answer is still the 1 from the file, not
    // the 255 waiting to be written.
    EXPECT_EQ(1, theme.GetInt(BackBack));
    ASSERT_TRUE(theme.Open("Elsewhere", &errors));
    // The batch belongs to the preset that was open when it began, so a write while another one is
    // open returns false. After going back to the first, the batch can still be finished, and the
    // refused 3 leaves no trace.
    EXPECT_FALSE(theme.SetInt(BackBack, 3));
    ASSERT_TRUE(theme.Open("Whole", &errors));
    EXPECT_TRUE(theme.EndWriteBatch());
    // A known key is replaced where it stands, and a new one goes to the end of its section. The
    // rest keeps its order and its bytes.
    EXPECT_EQ(TestFileBytes(PresetFile("Whole")),
              "[Other]\r\nkept=1\r\n[Preset]\r\nUnknownKey=7\r\nBackBack=255\r\nCaptionName=Arial\r\n");
    // One file in the folder means that no helper file is left over and that opening the other
    // preset made none.
    EXPECT_EQ(TestFileNames(Presets()), std::vector<std::string>{"Whole.dat"});
    EXPECT_EQ(255, theme.GetInt(BackBack));

    // Without a current preset there is nothing to write into.
    CCalendarTheme none;
    none.BeginWriteBatch();
    EXPECT_FALSE(none.SetInt(BackBack, 2));
    // Ending reports false as well, so a caller who looks only at the final result still learns
    // that nothing was saved.
    EXPECT_FALSE(none.EndWriteBatch());
}
