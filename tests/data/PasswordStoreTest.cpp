/*
 * These tests save, match and upgrade passwords through the password store's functions, then read
 * the one setting behind them to see which form it holds. That setting moves between nothing, a
 * plain text and a tagged digest, and a value in none of these forms still counts as a set
 * password. Helpers read the setting back or write registry values of other types directly. The
 * setting and the random source outlive a single test, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "tests/support/PasswordStretchRecorder.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilRegistry.h"

namespace
{
CString Stored()
{
    CString text;
    ReadSettingString(SettingId::Data, text);
    return text;
}

// Bypasses the settings functions so that a test can store a value of a type other than string.
// The name "Data" has to be the one behind SettingId::Data, or the store would not see the value.
void StoreRaw(DWORD type, const void* data, DWORD size)
{
    HKEY key = UtilRegOpenAppKey();
    ASSERT_NE(key, nullptr);
    RegSetValueExA(key, "Data", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

std::wstring FromCodePage(UINT codePage, const char* text)
{
    // The length -1 converts the terminating null too, and the 64 elements include it, so a text
    // may have at most 63 wide characters.
    wchar_t wide[64] = {};
    MultiByteToWideChar(codePage, 0, text, -1, wide, 64);
    return wide;
}

class PasswordStoreTest : public testing::Test
{
  protected:
    void SetUp() override { testenv::ClearSettings(); }
    void TearDown() override
    {
        // A test may have put in a failing source. Left there, it would make every later save of a
        // non-empty password fail.
        PasswordRandomSource() = UtilCryptoRandom;
        testenv::ClearSettings();
    }
};

TEST_F(PasswordStoreTest, NoneSetMatchesNothing)
{
    EXPECT_FALSE(PasswordIsSet());
    EXPECT_FALSE(PasswordMatches(""));
    EXPECT_FALSE(PasswordMatches("anything"));
}

TEST_F(PasswordStoreTest, StoredAsATaggedDigestThatNeverHoldsThePassword)
{
    ASSERT_TRUE(PasswordSave("Moonlight7"));
    const CString stored = Stored();
    EXPECT_EQ(stored.Find("$pbkdf2-sha256$600000$"), 0) << stored;
    EXPECT_GT(stored.GetLength(), 20);
    // Find gives -1 for a missing text. The upper-case spelling is checked too because that is the
    // form letters fold to before hashing.
    EXPECT_LT(stored.Find("Moonlight7"), 0);
    EXPECT_LT(stored.Find("MOONLIGHT7"), 0);
    EXPECT_TRUE(PasswordIsSet());
    EXPECT_TRUE(PasswordMatches("Moonlight7"));
    EXPECT_TRUE(PasswordMatches("mOONLIGHT7"));
    EXPECT_FALSE(PasswordMatches("Moonlight"));
    EXPECT_FALSE(PasswordMatches(""));
}

TEST_F(PasswordStoreTest, OnePasswordStoredTwiceDiffersByItsSalt)
{
    ASSERT_TRUE(PasswordSave("rose"));
    const CString first = Stored();
    ASSERT_TRUE(PasswordSave("rose"));
    // The two texts differ although the password is the same, so a match has to take the salt from
    // the stored text.
    EXPECT_NE(first, Stored());
    EXPECT_TRUE(PasswordMatches("ROSE"));
}

TEST_F(PasswordStoreTest, AnEmptyTextRemovesThePassword)
{
    ASSERT_TRUE(PasswordSave("rose"));
    ASSERT_TRUE(PasswordSave(""));
    EXPECT_FALSE(PasswordIsSet());
    EXPECT_TRUE(Stored().IsEmpty());
}

// Letters fold to the invariant upper case of the characters, hashed as UTF-8: the same letters typed
// under another code page (different bytes) or another locale still match.
TEST_F(PasswordStoreTest, CaseFoldingDoesNotDependOnTheCodePage)
{
    // Byte C4 in code page 1252 is the capital A with diaeresis, and byte 84 in 850 is its small
    // form. Both fold to U+00C4, while a bare A stays a different letter.
    ASSERT_TRUE(PasswordSaveText(FromCodePage(1252, "\xC4rger")));
    EXPECT_TRUE(PasswordMatchesText(FromCodePage(850, "\x84RGER")));
    EXPECT_TRUE(PasswordMatchesText(L"\u00C4RGER"));
    EXPECT_FALSE(PasswordMatchesText(L"ARGER"));
}

TEST_F(PasswordStoreTest, APlainValueMatchesInAnyCaseAndIsThenStoredAsADigest)
{
    WriteSettingString(SettingId::Data, "OldSecret");
    EXPECT_FALSE(PasswordMatches("oldsecre"));
    // A failed attempt leaves the plain value alone; only a match replaces it.
    EXPECT_EQ(Stored(), "OldSecret");
    EXPECT_TRUE(PasswordMatches("oLDsECRET"));
    EXPECT_EQ(Stored().Find("$pbkdf2-sha256$600000$"), 0);
    EXPECT_TRUE(PasswordMatches("OLDSECRET"));
}

// The instance that goes on running replaces a plain value at once, without waiting for it to be typed.
TEST_F(PasswordStoreTest, APlainValueIsUpgradedWithoutBeingTyped)
{
    WriteSettingString(SettingId::Data, "OldSecret");
    EXPECT_TRUE(PasswordUpgradeStored());
    const CString stored = Stored();
    EXPECT_EQ(stored.Find("$pbkdf2-sha256$"), 0);
    EXPECT_LT(stored.Find("OldSecret"), 0);
    EXPECT_TRUE(PasswordMatches("oldsecret"));
    // A digest stays as it is.
    EXPECT_FALSE(PasswordUpgradeStored());
    // Comparing the whole text also shows that no new salt was drawn.
    EXPECT_EQ(Stored(), stored);
}

// A digest of fewer iterations (an older or weaker store) is remade with the full count at its next match.
TEST_F(PasswordStoreTest, ADigestOfFewerIterationsIsRemadeAtItsMatch)
{
    // 1000 is the lowest count still accepted, so this digest can match yet lies below the full
    // 600000.
    const UtilBytes salt(16, 7);
    WriteSettingString(SettingId::Data, PasswordDigestText(L"Lily", 1000, salt));
    EXPECT_FALSE(PasswordMatches("Rose"));
    EXPECT_EQ(Stored().Find("$pbkdf2-sha256$1000$"), 0);
    EXPECT_TRUE(PasswordMatches("LILY"));
    EXPECT_EQ(Stored().Find("$pbkdf2-sha256$600000$"), 0);
}

// Only an absent or empty value means "no password": anything else that exists guards, and matches nothing.
TEST_F(PasswordStoreTest, AValueInNeitherFormGuardsAndMatchesNothing)
{
    const DWORD number = 1234;
    // The number must not be turned into the text "1234" and compared with what is typed.
    StoreRaw(REG_DWORD, &number, sizeof number);
    EXPECT_TRUE(PasswordIsSet());
    EXPECT_FALSE(PasswordMatches("1234"));
    EXPECT_FALSE(PasswordMatches(""));

    const BYTE binary[] = {'a', 'b'};
    StoreRaw(REG_BINARY, binary, sizeof binary);
    EXPECT_TRUE(PasswordIsSet());
    EXPECT_FALSE(PasswordMatches("ab"));

    const char* texts[] = {
        "ThisIsFarTooLongForThePlainForm", "$pbkdf2-sha256$600000$zz$00",
        "$pbkdf2-sha256$0$00$0000000000000000000000000000000000000000000000000000000000000000",
        "$pbkdf2-sha256$"};
    for (const char* text : texts)
    {
        WriteSettingString(SettingId::Data, text);
        EXPECT_TRUE(PasswordIsSet()) << text;
        // Typing the stored text itself must fail too, which shows that a malformed value is not
        // compared as a plain password.
        EXPECT_FALSE(PasswordMatches(text)) << text;
        EXPECT_FALSE(PasswordUpgradeStored()) << text;
        EXPECT_EQ(Stored(), text);
    }
}

// A digest whose iteration count lies outside 1,000 to 10,000,000 is malformed: it guards, matches
// nothing and is kept, and checking it costs no stretching (999,999,999 rounds held the window for
// half an hour).
TEST_F(PasswordStoreTest, ADigestCountOutsideTheSaneRangeIsMalformedAndCheckedAtOnce)
{
    const UtilBytes salt(16, 7);
    const struct
    {
        unsigned iterations;
        bool usable;
    } cases[] = {{999, false}, {1000, true}, {10000000, true}, {10000001, false}, {999999999, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iterations);
        PasswordStretchRecorder stretch;
        const CString text = PasswordDigestText(L"Lily", c.iterations, salt);
        WriteSettingString(SettingId::Data, text);
        // Building the digest above stretches as well, so its count is dropped and only the work
        // of the checks below is recorded.
        stretch.counts.clear();
        EXPECT_TRUE(PasswordIsSet());
        EXPECT_EQ(PasswordMatches("lily"), c.usable ? TRUE : FALSE);
        if (c.usable)
        {
            ASSERT_FALSE(stretch.counts.empty());
            // Only the first count is compared: after a match at 1000 the digest is remade with
            // 600000 rounds, which can add another entry.
            EXPECT_EQ(stretch.counts[0], c.iterations);
            continue;
        }
        EXPECT_TRUE(stretch.counts.empty()) << "no rounds were run";
        EXPECT_FALSE(PasswordMatches("Rose"));
        EXPECT_FALSE(PasswordUpgradeStored());
        EXPECT_TRUE(stretch.counts.empty());
        EXPECT_EQ(Stored(), text);
    }
}

TEST_F(PasswordStoreTest, WithoutRandomBytesNothingIsStored)
{
    ASSERT_TRUE(PasswordSave("rose"));
    const CString before = Stored();
    PasswordRandomSource() = [](BYTE*, ULONG) { return FALSE; };
    EXPECT_FALSE(PasswordSave("lily"));
    // A failed save keeps the earlier password in force.
    EXPECT_EQ(Stored(), before);
    // Removal still works with the failing source, since it needs no salt.
    EXPECT_TRUE(PasswordSave(""));
    EXPECT_FALSE(PasswordIsSet());
}

TEST_F(PasswordStoreTest, TheKeyPathNamesTheSettingsKey)
{
    EXPECT_EQ(PasswordKeyPath().Find("HKEY_CURRENT_USER\\Software\\"), 0);
}
} // namespace
