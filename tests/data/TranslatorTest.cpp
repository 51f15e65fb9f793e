/*
 * Checks CTranslator, which looks up texts by number in a language file beside the program and
 * falls back to a built-in English table. A test usually writes a .lng file byte by byte into its
 * own folder, loads that language and compares the lookups with the expected texts. The other half
 * of the checks concerns english.lng, which the translator fills with the built-in texts and with
 * those passed to WriteEnglish or WriteProfile. Such additions wait in memory until a flush, the
 * release of a hold or the end of the translator, so many tests compare the file before and after
 * these points.
 */
#include "data/Translator.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One line of an INI file as ReadIni returns it. A section heading has an empty key, and a key
// line repeats the name of the section it stands in.
struct IniLine
{
    std::string section;
    std::string key;
    std::string value;
};

// Each test gets its own program folder, so every language file starts absent.
class TranslatorTest : public testing::Test
{
  protected:
    std::string Path(const char* name) const { return std::string(folder.PathOf(name)); }

    // Also true for a folder of that name, since any attributes at all count as existing.
    bool Exists(const char* name) const
    {
        return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Replaces the whole file. Binary mode keeps "\r\n" as two bytes, and the stream closes on
    // return, so the next lookup finds the complete content on disk.
    void WriteBytes(const char* name, const std::string& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Gives an empty string for a missing file as well as for an empty one; tests that care about
    // the difference ask Exists.
    std::string ReadBytes(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lines of an INI file in file order.
    std::vector<IniLine> ReadIni(const char* name) const
    {
        std::vector<IniLine> lines;
        std::istringstream in(ReadBytes(name));
        std::string line;
        std::string section;
        while (std::getline(in, line))
        {
            // The stream is read in binary mode, so getline removes the line feed but leaves the
            // carriage return.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Asking for more than one character keeps a lone bracket from counting as a heading.
            // For "[Common]" the name is the 6 characters after the first.
            if (line.size() > 1 && line.front() == '[' && line.back() == ']')
            {
                section = line.substr(1, line.size() - 2);
                lines.push_back({section, "", ""});
            }
            else if (line.find('=') != std::string::npos)
            {
                // Splits at the first equals sign, so a value may contain more of them: "ID_1=a=b"
                // gives the key "ID_1" and the value "a=b". Lines with no equals sign that are no
                // headings are dropped.
                size_t equals = line.find('=');
                lines.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
            }
        }
        return lines;
    }

    // The section names in file order, with a repeated heading listed again, so a comparison also
    // notices a section that was written twice.
    std::vector<std::string> Sections(const char* name) const
    {
        std::vector<std::string> sections;
        for (const IniLine& line : ReadIni(name))
        {
            if (line.key.empty())
                sections.push_back(line.section);
        }
        return sections;
    }

    // Must stay before translator. Members are destroyed in reverse order, so the translator,
    // which may still write english.lng at its end, goes while its folder is there.
    TestProgramFolder folder;
    CTranslator translator;
};

TEST_F(TranslatorTest, WithoutLanguageGivesBuiltInTextsAndTouchesNoFile)
{
    EXPECT_STREQ("Before next ovulation: %d day(s)", translator.GetString(900));
    EXPECT_STREQ("Korvane", translator.GetTranslatorInfo(0));
    EXPECT_STREQ("Select an already existing calendar from the list", translator.GetCommandPrompt(32831));
    // ReadText falls back to the text its caller passes and not to the built-in table, although
    // 900 has a built-in text.
    EXPECT_STREQ("fallback", translator.ReadText("Common", 900, "fallback"));
    // Without a language there is no file to collect for, so both writes report failure and
    // nothing is left to flush.
    EXPECT_FALSE(translator.WriteEnglish("Common", 900, "text"));
    EXPECT_FALSE(translator.WriteProfile("Common", "ID_900", "text"));
    EXPECT_STREQ("", translator.ReadProfile("Common", "ID_900"));
    EXPECT_TRUE(translator.GetLanguageName().IsEmpty());
    EXPECT_FALSE(Exists("english.lng"));
}

TEST_F(TranslatorTest, BuiltInTable)
{
    int withText = 0;
    // Runs 100 numbers past the last id, so numbers beyond the table must give an empty text too.
    for (StringId id = 0; id <= StringIdLast + 100; ++id)
    {
        if (!translator.GetString(id).IsEmpty())
            ++withText;
    }
    // A text added to or taken from the table changes this number, and with it the 192 and the
    // line index in ProfileAccessTrimsKeys.
    EXPECT_EQ(189, withText);

    // Samples from both ends of the table and from between, with empty entries for gaps such as
    // 24, 196 and 4701, where a lookup must not slip to a neighbouring text.
    const std::pair<StringId, const char*> texts[] = {
        {0, "Dragon"},
        {23, "Capricorn"},
        {24, ""},
        {25, ""},
        {30, "1st"},
        {186, "Ovulation / LH test"},
        {196, ""},
        {200, "The calendar for \"%s\" will be deleted, do you want to continue?"},
        {400, "HTML Files (*.htm)|*.htm|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt||"},
        {595, "Cannot read line %d of the file %s: the cycles from that line on are not shown and no cycle is "
              "predicted until the line is corrected"},
        {1230, "The calendar name is reserved by the system, please specify another name"},
        {1240, "The theme name is reserved by the system"},
        {2500, "Dry"},
        {3000, "Dry"},
        {3550, "For help - press F1"},
        {3616,
         "If you want to predict the baby's gender by the Chinese lunar calendar, please press Shift+G"},
        {4550, "Print the chart for the selected period"},
        {4600, "%d weeks and %d day(s) later (approximately %d months)"},
        {4700, "New calendar \"%s\" was successfully created"},
        {4701, ""},
    };
    for (const auto& [id, text] : texts)
        EXPECT_STREQ(text, translator.GetString(id)) << id;
}

TEST_F(TranslatorTest, CommandPrompts)
{
    // Prompts are asked for by command number, which is not the number of the text: 32831 leads to
    // text 4010, as LookupsReadTheLanguageFile shows. The last three commands have no prompt and
    // give an empty text.
    const std::pair<UINT, const char*> prompts[] = {
        {32831, "Select an already existing calendar from the list"},
        {32815,
         "Update the current calendar. Change the start of cycle, cycle length, menstruation length and "
         "luteal phase length"},
        {32819, "Switch to the \"Month\" page"},
        {32905, "Save data to an HTML, XML or Text file"},
        {32885, "Select a calendar theme"},
        {32776, "About Lunavell"},
        {32879, "Getting pregnant - a guide for the infertile couple, by Dr Orlen"},
        {32934, "The program has modern-style interface colors"},
        {32927, "Print the chart for the selected period"},
        {0, ""},
        {11024, ""},
        {32778, ""},
    };
    for (const auto& [command, text] : prompts)
        EXPECT_STREQ(text, translator.GetCommandPrompt(command)) << command;
}

TEST_F(TranslatorTest, LoadLanguageRegeneratesEnglishFile)
{
    // Never loads a language, so it supplies the built-in texts to compare the file with.
    CTranslator untranslated;
    // There is no russian.lng. Loading still succeeds, lookups give English, and the missing file
    // is not created.
    ASSERT_TRUE(translator.LoadLanguage("russian"));
    EXPECT_FALSE(Exists("russian.lng"));
    EXPECT_STREQ("Before next ovulation: %d day(s)", translator.GetString(900));

    EXPECT_EQ((std::vector<std::string>{"Common", "Translator"}), Sections("english.lng"));
    std::vector<std::pair<std::string, std::string>> common;
    std::vector<std::pair<std::string, std::string>> info;
    for (const IniLine& line : ReadIni("english.lng"))
    {
        if (line.key.empty())
            continue;
        (line.section == "Common" ? common : info).push_back({line.key, line.value});
    }

    // Every built-in text, the last of the table included.
    std::vector<std::pair<std::string, std::string>> expected;
    // Walks far past the table and collects in rising order. The vectors are compared element by
    // element, so the file must list its texts by number as well as completely.
    for (StringId id = 0; id <= 0xFFFF; ++id)
    {
        CString text = untranslated.GetString(id);
        if (!text.IsEmpty())
            expected.push_back({"ID_" + std::to_string(id), std::string(text)});
    }
    EXPECT_EQ(expected, common);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"ID_0", "Korvane"}, {"ID_1", "support@example.org"}, {"ID_2", "Oct 16 2006"}}),
              info);
}

// Start-up holds english.lng's writes until the main window has its first picture, then writes
// them in one go; a translator that ends while they are held writes them too.
TEST_F(TranslatorTest, HeldTextsAreWrittenWhenReleasedOrAtTheEnd)
{
    // Has to come before LoadLanguage, which otherwise writes english.lng at once.
    translator.HoldEnglish();
    ASSERT_TRUE(translator.LoadLanguage("english"));
    EXPECT_STREQ("Before next ovulation: %d day(s)", translator.GetString(900));
    // During a hold a flush reports success although it puts nothing on disk, so callers need not
    // know about the hold.
    EXPECT_TRUE(translator.FlushEnglish());
    EXPECT_FALSE(Exists("english.lng"));
    EXPECT_TRUE(translator.ReleaseEnglish());
    ASSERT_TRUE(Exists("english.lng"));
    EXPECT_EQ((std::vector<std::string>{"Common", "Translator"}), Sections("english.lng"));

    // Released, texts are written at the next flush again.
    ASSERT_TRUE(DeleteFileA(Path("english.lng").c_str()));
    // The earlier release has ended the hold for good, so this text needs no second release and
    // reaches the disk with the plain flush.
    ASSERT_TRUE(translator.WriteEnglish("Extra", 1, "one"));
    EXPECT_TRUE(translator.FlushEnglish());
    EXPECT_TRUE(Exists("english.lng"));

    ASSERT_TRUE(DeleteFileA(Path("english.lng").c_str()));
    {
        // The block ends this translator while its hold is still on, without a release or a flush.
        CTranslator ending;
        ending.HoldEnglish();
        ASSERT_TRUE(ending.LoadLanguage("english"));
    }
    EXPECT_EQ((std::vector<std::string>{"Common", "Translator"}), Sections("english.lng"));
}

TEST_F(TranslatorTest, SameLanguageAgainChangesNothing)
{
    ASSERT_TRUE(translator.LoadLanguage("english"));
    // With the file gone, a load that did any work would create it again, so its absence below
    // shows that the repeated calls stopped early.
    ASSERT_TRUE(DeleteFileA(Path("english.lng").c_str()));
    EXPECT_FALSE(translator.LoadLanguage("English"));
    EXPECT_FALSE(translator.LoadLanguage("ENGLISH"));
    EXPECT_FALSE(Exists("english.lng"));
    EXPECT_STREQ("english", translator.GetLanguageName());
}

TEST_F(TranslatorTest, NameIsTrimmedAfterTheComparison)
{
    // The name is compared with the current one as it was passed and trimmed afterwards. A padded
    // name therefore never equals the trimmed name kept, and loading it a second time returns true
    // again, while "RUSSIAN" matches apart from case and returns false.
    EXPECT_TRUE(translator.LoadLanguage(" russian\t"));
    EXPECT_STREQ("russian", translator.GetLanguageName());
    EXPECT_FALSE(translator.LoadLanguage("RUSSIAN"));
    EXPECT_TRUE(translator.LoadLanguage(" russian\t"));
    EXPECT_STREQ("russian", translator.GetLanguageName());
}

TEST_F(TranslatorTest, BlankNameLeavesTheTranslatorWithoutLanguage)
{
    // Two blanks differ from the empty current name, so this counts as a change, but trimming
    // leaves nothing and no language is set. The empty name further down equals the current one
    // and returns false.
    EXPECT_TRUE(translator.LoadLanguage("  "));
    EXPECT_TRUE(translator.GetLanguageName().IsEmpty());
    EXPECT_FALSE(Exists("english.lng"));
    EXPECT_FALSE(translator.LoadLanguage(""));
}

// The name comes from the registry: a language file outside the program folder, a device or a
// pattern of names is never read.
TEST_F(TranslatorTest, NamesThatAreNoFileOfTheirOwnBesideTheProgramAreRefused)
{
    folder.MakeFolder("sub");
    // The file really exists, so a refusal of "sub\\x" comes from the form of the name and not
    // from a missing file.
    WriteBytes("sub\\x.lng", "[Common]\r\nID_600=outside %s\r\n");
    WriteBytes("x.lng", "[Common]\r\nID_600=beside %s\r\n");
    ASSERT_TRUE(translator.LoadLanguage("english"));
    const std::string outside = Path("sub\\x");
    // Covers paths relative and absolute, drive prefixes, device names in any case, with blanks
    // around them or with an extension, wildcards, and characters that file names cannot hold. A
    // missing file alone would not make LoadLanguage fail, so false means that the name itself was
    // refused.
    for (const char* name : {"sub\\x",  "sub/x", "..\\x", "../x",     outside.c_str(), "c:x",
                             "CON",     "nul",   " Aux ", "com1",     "LPT9",          "conin$",
                             "prn.old", "*",     "x*",    "?",        "engl?sh",       "a|b",
                             "<x>",     "\"x\"", "x.",    "tab\there"})
    {
        EXPECT_FALSE(translator.LoadLanguage(name)) << name;
        // A refused name must leave the language loaded before in place.
        EXPECT_STREQ("english", translator.GetLanguageName()) << name;
    }
    EXPECT_NE(std::string("outside %s"), std::string(translator.GetString(600)));
    // The plain name of the file beside the program is accepted, which shows that the refusals
    // above were not caused by the file's content.
    ASSERT_TRUE(translator.LoadLanguage("x"));
    EXPECT_EQ(std::string("beside %s"), std::string(translator.GetString(600)));
}

TEST_F(TranslatorTest, LookupsReadTheLanguageFile)
{
    // Mixes the cases a lookup can meet: translated texts, an empty value (900), a number with no
    // built-in text (25), the text behind a command prompt (4010), and a Translator section that
    // lacks ID_1.
    WriteBytes("russian.lng", "[Common]\r\n"
                              "ID_80=Da\r\n"
                              "ID_900=\r\n"
                              "ID_2500=Sukhaya\r\n"
                              "ID_3000=Sukho\r\n"
                              "ID_25=never read\r\n"
                              "ID_4010=Vybrat kalendar\r\n"
                              "[Translator]\r\n"
                              "ID_0=Ivan\r\n"
                              "ID_2=2007\r\n");
    ASSERT_TRUE(translator.LoadLanguage("russian"));

    EXPECT_STREQ("Da", translator.GetString(80));
    // Text 90 is not in the file and 900 is there with an empty value; both give the built-in
    // English.
    EXPECT_STREQ("No", translator.GetString(90));
    EXPECT_STREQ("Before next ovulation: %d day(s)", translator.GetString(900));
    EXPECT_STREQ("Sukhaya", translator.GetString(2500));
    EXPECT_STREQ("Sukho", translator.GetString(3000));
    EXPECT_STREQ("Vybrat kalendar", translator.GetCommandPrompt(32831));
    EXPECT_STREQ("Ivan", translator.GetTranslatorInfo(0));
    EXPECT_STREQ("support@example.org", translator.GetTranslatorInfo(1));
    EXPECT_STREQ("2007", translator.GetTranslatorInfo(2));
    // The translator details have the numbers 0 to 2; a number on either side gives an empty text.
    EXPECT_STREQ("", translator.GetTranslatorInfo(3));
    EXPECT_STREQ("", translator.GetTranslatorInfo(-1));

    // Texts without a built-in English text are never read nor written.
    std::string english = ReadBytes("english.lng");
    EXPECT_STREQ("", translator.GetString(25));
    EXPECT_STREQ("", translator.GetCommandPrompt(11024));
    EXPECT_EQ(english, ReadBytes("english.lng"));
    EXPECT_EQ(std::string::npos, english.find("ID_25="));

    // english.lng is read once: a lookup of a text it already holds writes nothing.
    ASSERT_TRUE(DeleteFileA(Path("english.lng").c_str()));
    // The file was deleted just before. The lookup must not notice or queue anything, so the flush
    // has nothing to write and still succeeds.
    EXPECT_STREQ("Da", translator.GetString(80));
    EXPECT_TRUE(translator.FlushEnglish());
    EXPECT_FALSE(Exists("english.lng"));
}

TEST_F(TranslatorTest, ProfileAccessTrimsKeys)
{
    WriteBytes("german.lng", "[Common]\r\nID_5=fuenf\r\nSubID_7=sieben\r\n[DialogID_130]\r\nID_5=Knopf\r\n");
    ASSERT_TRUE(translator.LoadLanguage("german"));

    // Blanks, tabs, line ends and the signs ; : , . are cut from both ends of a key, so "
    // ;ID_5.\t" reads ID_5. A key with nothing left gives an empty text. The empty section passed
    // below stands for Common.
    const std::pair<const char*, const char*> reads[] = {
        {"ID_5", "fuenf"}, {" ;ID_5.\t", "fuenf"}, {",:ID_5\r\n", "fuenf"},
        {"ID_6", ""},      {":;. ", ""},           {"", ""},
    };
    for (const auto& [key, value] : reads)
        EXPECT_STREQ(value, translator.ReadProfile("", key)) << key;
    EXPECT_STREQ("Knopf", translator.ReadProfile("DialogID_130", "ID_5"));
    // The last argument goes in front of the key, making "SubID_7", and a null section means
    // Common like an empty one. The leading blank in " Sub" on the next line disappears when the
    // whole key is trimmed.
    EXPECT_STREQ("sieben", translator.ReadText(nullptr, 7, "seven", "Sub"));
    EXPECT_STREQ("sieben", translator.ReadText("Common", 7, "seven", " Sub"));
    EXPECT_STREQ("seven", translator.ReadText("Common", 7, "seven"));
    EXPECT_STREQ("Knopf", translator.ReadText("DialogID_130", 5, "Button"));

    // The key is trimmed on writing as well, so the line in the file reads ID_9. ID_10 is written
    // twice and must end as one line with the later, empty value, and ". ," leaves no key at all,
    // so it is refused.
    EXPECT_TRUE(translator.WriteProfile("MenuID_128", " ID_9;", "Exit"));
    EXPECT_TRUE(translator.WriteProfile("MenuID_128", "ID_10", "Hide"));
    EXPECT_TRUE(translator.WriteProfile("MenuID_128", "ID_10", ""));
    EXPECT_FALSE(translator.WriteProfile("MenuID_128", ". ,", "Lost"));
    EXPECT_TRUE(translator.WriteEnglish("", 4, "Four", "Sub"));
    ASSERT_TRUE(translator.FlushEnglish());
    std::vector<IniLine> lines = ReadIni("english.lng");
    EXPECT_EQ((std::vector<std::string>{"Common", "Translator", "MenuID_128"}), Sections("english.lng"));
    // The sum is 3 headings, 2 lines in MenuID_128, 192 built-in lines (189 texts and 3 translator
    // details) and the one SubID_4, 198 in all.
    ASSERT_EQ(3u + 2u + 192u + 1u, lines.size());
    // Index 0 is the heading of Common and 1 to 189 are its built-in texts, so a key added to that
    // section comes right after them at 190.
    EXPECT_EQ("SubID_4", lines[190].key);
    EXPECT_EQ("Four", lines[190].value);
    EXPECT_EQ("ID_9", lines[lines.size() - 2].key);
    EXPECT_EQ("Exit", lines[lines.size() - 2].value);
    EXPECT_EQ("ID_10", lines.back().key);
    EXPECT_EQ("", lines.back().value);
}

// Translations of texts that callers format keep the English placeholders, or the English text is used.
TEST_F(TranslatorTest, TranslationWithOtherPlaceholdersFallsBackToEnglish)
{
    struct Case
    {
        StringId id;
        const char* translation;
        bool used;
    };
    // A translation is used when it has the same placeholders in the same order as the English
    // text. "%%" is a plain percent sign and does not count, while a width, a star, a size prefix
    // or a percent sign standing alone makes it unusable. Text 4600 has three %d, so two of them,
    // or a %s in the middle, fall back to English.
    const Case cases[] = {
        {900, "Do ovulyacii: %d dn.", true},
        {900, "100%% tochno: %d", true},
        {900, "Do ovulyacii: %s", false},
        {900, "Do ovulyacii", false},
        {900, "%d i %d", false},
        {900, "%n", false},
        {900, "%5d", false},
        {900, "%*d", false},
        {900, "%I64d", false},
        {900, "%d %", false},
        {4600, "%d ned. %d dn. (%d mes.)", true},
        {4600, "%d ned. %d dn.", false},
        {4600, "%d ned. %s dn. (%d mes.)", false},
        {200, "Kalendar \"%s\" budet udalen", true},
        {200, "Kalendar %d budet udalen", false},
        {200, "Kalendar %s %s", false},
        {700, "Net printera", true},
        {700, "Net printera 100%%", true},
        {700, "Net printera %s", false},
        {700, "Net 100% printera", false},
    };
    int serial = 0;
    for (const Case& c : cases)
    {
        // Every case gets a new name, "case1", "case2" and so on, because loading the current name
        // again returns false and would fail the assertion below.
        std::string language = "case" + std::to_string(++serial);
        WriteBytes((language + ".lng").c_str(),
                   "[Common]\r\nID_" + std::to_string(c.id) + "=" + c.translation + "\r\n");
        ASSERT_TRUE(translator.LoadLanguage(language.c_str()));
        // A fresh translator with no language gives the built-in text. It is kept in a variable so
        // that the pointer taken from it stays valid during the comparison.
        CString english = CTranslator().GetString(c.id);
        EXPECT_STREQ(c.used ? c.translation : LPCSTR(english), translator.GetString(c.id)) << c.translation;
    }
}

TEST_F(TranslatorTest, MalformedLanguageFiles)
{
    const std::string english700 = "No printer is found on this computer";
    const std::string english900 = "Before next ovulation: %d day(s)";
    // Since 37 is odd, 256 steps run through every byte value once and 512 steps twice, so zeros,
    // line ends and brackets are all in it.
    std::string binary;
    for (int i = 0; i < 512; ++i)
        binary += char((i * 37 + 11) & 0xFF);

    struct Case
    {
        const char* name;
        bool hasFile;
        std::string bytes;
        std::string expected700;
        std::string expected900;
    };
    // Values are cut to 1023 characters before their placeholders are compared. "%d" with 1500
    // letters keeps the placeholder and 1021 letters and is used, while 1022 letters followed by
    // "%d" lose the d, and the percent sign left over sends the lookup back to English. A byte
    // order mark or noise ahead of the heading does not hide the section.
    const Case cases[] = {
        {"missing file", false, "", english700, english900},
        {"empty file", true, "", english700, english900},
        {"no Common section", true, "[Other]\r\nID_700=Net\r\n", english700, english900},
        {"key without value", true, "[Common]\r\nID_700\r\nID_900=\r\n", english700, english900},
        {"binary bytes", true, binary, english700, english900},
        {"binary bytes before a section", true, binary + "\r\n[Common]\r\nID_700=Net\r\n", "Net", english900},
        {"long value is cut", true, "[Common]\r\nID_700=" + std::string(1500, 'a') + "\r\n",
         std::string(1023, 'a'), english900},
        {"long value keeps a leading placeholder", true,
         "[Common]\r\nID_900=%d" + std::string(1500, 'b') + "\r\n", english700,
         "%d" + std::string(1021, 'b')},
        {"UTF-8 mark", true, "\xEF\xBB\xBF[Common]\r\nID_700=Net\r\n", "Net", english900},
        {"cut through a placeholder", true, "[Common]\r\nID_900=" + std::string(1022, 'c') + "%d\r\n",
         english700, english900},
    };
    int serial = 0;
    for (const Case& c : cases)
    {
        std::string language = "bad" + std::to_string(++serial);
        if (c.hasFile)
            WriteBytes((language + ".lng").c_str(), c.bytes);
        // Loading succeeds for a missing file and for a damaged one; what is wrong with it shows
        // only in the lookups, which give English.
        ASSERT_TRUE(translator.LoadLanguage(language.c_str())) << c.name;
        EXPECT_EQ(c.expected700, std::string(translator.GetString(700))) << c.name;
        EXPECT_EQ(c.expected900, std::string(translator.GetString(900))) << c.name;
    }
}

TEST_F(TranslatorTest, FailedWritesOfEnglishFileAreIgnored)
{
    // A folder in the place of english.lng makes every write fail.
    ASSERT_TRUE(CreateDirectoryA(Path("english.lng").c_str(), nullptr));
    WriteBytes("russian.lng", "[Common]\r\nID_80=Da\r\n");
    // Neither loading nor lookups depend on english.lng being writable.
    EXPECT_TRUE(translator.LoadLanguage("russian"));
    EXPECT_STREQ("Da", translator.GetString(80));
    EXPECT_STREQ("No", translator.GetString(90));
    // The flush is the call that reports the failure.
    EXPECT_FALSE(translator.FlushEnglish());
}
// Opening a dialog or changing the language must not rewrite english.lng when it already holds
// every text, and its changes reach the disk in one go at the points that end a translation.
TEST_F(TranslatorTest, EnglishFileIsWrittenOnlyWithChangesAndInOneGo)
{
    // Writes a complete english.lng, so the load of another language further down finds no text
    // missing.
    ASSERT_TRUE(translator.LoadLanguage("russian"));
    const std::string english = ReadBytes("english.lng");
    // Setting a file time needs no more than FILE_WRITE_ATTRIBUTES, so the content is not opened
    // for writing.
    HANDLE file = CreateFileA(Path("english.lng").c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, NULL,
                              OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // Serves as a mark: a rewrite, even with the same bytes, would set the time of writing to the
    // present.
    const FILETIME old = {0x10000000, 0x01B00000};
    ASSERT_TRUE(SetFileTime(file, NULL, NULL, &old));
    CloseHandle(file);
    // Compares the time of the last write with the mark, and is false too when the file is gone.
    auto unchanged = [&]
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        return GetFileAttributesExA(Path("english.lng").c_str(), GetFileExInfoStandard, &data) &&
               CompareFileTime(&data.ftLastWriteTime, &old) == 0;
    };

    ASSERT_TRUE(translator.LoadLanguage("german"));
    EXPECT_STREQ("Yes", translator.GetString(80));
    EXPECT_TRUE(translator.FlushEnglish());
    EXPECT_TRUE(unchanged());

    // Both texts wait in memory, which the check after them shows, and the flush then writes them
    // together.
    EXPECT_TRUE(translator.WriteEnglish("DialogID_130", 1, "&OK"));
    EXPECT_TRUE(translator.WriteEnglish("DialogID_130", 2, "Cancel"));
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(translator.FlushEnglish());
    // The earlier content must stay byte for byte, with the new section added at its end and its
    // keys in the order they were written.
    EXPECT_EQ(english + "[DialogID_130]\r\nID_1=&OK\r\nID_2=Cancel\r\n", ReadBytes("english.lng"));
    EXPECT_FALSE(Exists("english.lng.tmp"));
}

// The language file is held in memory, but a change on disk is seen by the next lookup.
TEST_F(TranslatorTest, ChangedLanguageFileIsReadAgain)
{
    WriteBytes("german.lng", "[Common]\r\nID_80=Ja\r\n");
    ASSERT_TRUE(translator.LoadLanguage("german"));
    EXPECT_STREQ("Ja", translator.GetString(80));
    // No load in between: the next lookup alone has to notice the new file.
    WriteBytes("german.lng", "[Common]\r\nID_80=Jawohl\r\n");
    EXPECT_STREQ("Jawohl", translator.GetString(80));
    ASSERT_TRUE(DeleteFileA(Path("german.lng").c_str()));
    // With the file deleted, a text still held from it would be out of date, so the lookup goes
    // back to English.
    EXPECT_STREQ("Yes", translator.GetString(80));
}

// With English current, the texts written but not yet on disk are what lookups read.
TEST_F(TranslatorTest, EnglishLanguageReadsWhatWasWritten)
{
    WriteBytes("english.lng", "[DialogID_130]\r\nID_1=&Old\r\n");
    ASSERT_TRUE(translator.LoadLanguage("english"));
    // The line already in the file wins over the text the caller passes, and loading the language
    // has left this section alone.
    EXPECT_STREQ("&Old", translator.ReadText("DialogID_130", 1, "&OK"));
    translator.WriteEnglish("DialogID_130", 1, "&OK");
    // Nothing has been flushed, so the answer comes from memory, and the "x" shows that it is not
    // the fallback.
    EXPECT_STREQ("&OK", translator.ReadText("DialogID_130", 1, "x"));
    EXPECT_STREQ("&OK", translator.ReadProfile("DialogID_130", "ID_1"));
    // The file written above had no such text; loading added the built-in ones to what lookups
    // read.
    EXPECT_STREQ("Yes", translator.GetString(80));
}

// A damaged english.lng keeps what it holds; the built-in texts it lacks are added to it.
TEST_F(TranslatorTest, DamagedEnglishFileKeepsItsLines)
{
    std::string binary;
    for (int i = 0; i < 300; ++i)
        binary += char((i * 37 + 11) & 0xFF);
    // Without an opening bracket the noise cannot start a section, so [Common] is the first
    // heading in the file.
    binary.erase(std::remove(binary.begin(), binary.end(), '['), binary.end());
    // Has a text that differs from the built-in one, a line with no equals sign, and a last line
    // without a line end.
    WriteBytes("english.lng", binary + "\r\n[Common]\r\nID_80=Yep\r\ngarbage line\r\n[Other]\r\nkey=value");
    ASSERT_TRUE(translator.LoadLanguage("german"));
    const std::string after = ReadBytes("english.lng");
    // Position 0 means that the noise at the start is kept. ID_80 is set back to the built-in
    // "Yes" in its place, the garbage line stays, and the missing texts follow at the end of the
    // section, starting with ID_0.
    EXPECT_EQ(0u, after.find(binary + "\r\n[Common]\r\nID_80=Yes\r\ngarbage line\r\nID_0=Dragon\r\n"));
    // The unfinished last line gets its line end before the new section is added; otherwise the
    // heading would become part of the value.
    EXPECT_NE(std::string::npos, after.find("\r\n[Other]\r\nkey=value\r\n[Translator]\r\nID_0=Korvane\r\n"));
}

TEST_F(TranslatorTest, EndOfTheTranslatorWritesWhatIsLeft)
{
    {
        CTranslator ending;
        ASSERT_TRUE(ending.LoadLanguage("russian"));
        // Comes after the load has already written the file, so this text stays in memory, as the
        // next line confirms.
        ending.WriteEnglish("MenuID_134", 32777, "Exit");
        EXPECT_EQ(std::string::npos, ReadBytes("english.lng").find("MenuID_134"));
    }
    // No flush was called, so the section can have come to disk only when the translator was
    // destroyed at the end of the block.
    EXPECT_NE(std::string::npos, ReadBytes("english.lng").find("[MenuID_134]\r\nID_32777=Exit\r\n"));
}
} // namespace
