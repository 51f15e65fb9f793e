/*
 * Checks that UtilIniGetLongString returns texts of any tested length whole and gives the default
 * when the place asked for does not exist. Texts are stored with UtilIniSetString in a temporary
 * file and read back, with lengths on both sides of 1024 and 2048.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "util/UtilIni.h"
#include "util/UtilIniLong.h"

namespace
{
// The running alphabet makes a lost or repeated piece visible: dropping 1024 letters shifts the
// rest by 10 places, as 1024 = 39 * 26 + 10.
std::string Letters(int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}
} // namespace

TEST(UtilIniLong, TextsOfEveryLengthComeBackWhole)
{
    TestTempFolder folder;
    const CString file = folder.PathOf("day.dat");
    // Around the sizes at which the buffer grows, up to what the system writer stores whole.
    for (int length : {0, 1, 1022, 1023, 1024, 1025, 2046, 2047, 2048, 4095, 5000, 30000})
    {
        // Each round overwrites the same key. At length 0 the stored empty text must come back,
        // not the default.
        const std::string text = Letters(length);
        ASSERT_TRUE(UtilIniSetString(file, "data", "sComment", text.c_str())) << length;
        EXPECT_EQ(std::string(UtilIniGetLongString(file, "data", "sComment", "default")), text) << length;
    }
}

TEST(UtilIniLong, MissingPlacesGiveTheDefault)
{
    TestTempFolder folder;
    const CString file = folder.PathOf("day.dat");
    ASSERT_TRUE(UtilIniSetString(file, "data", "sComment", "stored"));
    // The table keeps only a pointer to this text, so it has to live as long as the cases.
    const std::string longDefault = Letters(3000);
    struct Case
    {
        const char* name;
        CString file;
        const char* section;
        const char* key;
        const char* defaultText;
        std::string expected;
    } cases[] = {
        {"missing file", folder.PathOf("none.dat"), "data", "sComment", "none", "none"},
        {"missing file, long default", folder.PathOf("none.dat"), "data", "sComment", longDefault.c_str(),
         longDefault},
        {"missing key", file, "data", "sOptName", "none", "none"},
        {"missing section", file, "other", "sComment", "none", "none"},
        {"empty file name", "", "data", "sComment", "none", "none"},
        {"empty section", file, "", "sComment", "none", "none"},
        {"empty key", file, "data", "", "none", "none"},
        {"no default", file, "data", "sOptName", NULL, ""},
        {"stored", file, "DATA", "SCOMMENT", "none", "stored"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(UtilIniGetLongString(c.file, c.section, c.key, c.defaultText)), c.expected)
            << c.name;
    // The table holds file names as CString, which cannot carry a null pointer, so null gets its
    // own call.
    EXPECT_EQ(std::string(UtilIniGetLongString(NULL, "data", "sComment", "none")), "none");
}
