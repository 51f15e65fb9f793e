/*
 * Checks the registry helpers: single values, string lists, the autoload entry and the stored
 * position of the main window. The helpers find their key through the current application object,
 * so each fixture owns one with a test-only name and key. Results are mostly verified by reading
 * the registry directly, so that a writer and a reader with the same mistake cannot hide it from
 * each other. The fixtures delete the test key around each test, and they save and put back the
 * machine-wide Run keys that the autoload tests change.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "classlib/Wnd.h"
#include "util/UtilPath.h"
#include "util/UtilRegistry.h"

namespace
{
// This name serves twice: it is the last part of the application key and the name of the autoload
// value in the Run keys.
const char kTestProfile[] = "LunavellUtilTest";
// Must stay equal to Software, the "Korvane" given to the test application, and kTestProfile. The
// fixtures delete this path, so with a mismatch the cleanup would miss the key the tests write to.
const char kAppKeyPath[] = "Software\\Korvane\\LunavellUtilTest";

// An application object named so that the tests touch only their own key; it is the current
// application while it lives.
class CStorageTestApp : public CWinApp
{
  public:
    CStorageTestApp(LPCSTR appName, LPCSTR registryKey) : CWinApp(appName)
    {
        // A null key leaves the application without a registry key at all, which is how tests make
        // UtilRegOpenAppKey fail; an empty string is passed on as it is.
        if (registryKey != nullptr)
            SetRegistryKey(registryKey);
    }
};

// The defaults describe a value that does not exist, so a caller that cannot even open the key can
// return the object unchanged.
struct RawValue
{
    LONG result = ERROR_FILE_NOT_FOUND;
    DWORD type = REG_NONE;
    std::string bytes;
};

// Asks for the size first, then for the data. The bytes come back exactly as stored, including a
// string's terminating zero, so expected texts must contain that zero too.
RawValue QueryRaw(HKEY key, const char* name)
{
    RawValue value;
    DWORD size = 0;
    value.result = RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (value.result == ERROR_SUCCESS)
    {
        value.bytes.resize(size);
        value.result = RegQueryValueExA(key, name, nullptr, &value.type,
                                        reinterpret_cast<BYTE*>(&value.bytes[0]), &size);
    }
    return value;
}

void SetRaw(HKEY key, const char* name, DWORD type, const std::string& bytes)
{
    // Writes the bytes as given; a string gets a terminator only if the caller put one in. A
    // failed ASSERT returns from this helper alone, and the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size())));
}

std::string Dword(DWORD value)
{
    // Gives the value's bytes in memory order, the form in which the registry returns a REG_DWORD;
    // on a little-endian machine 5 becomes 05 00 00 00.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

bool KeyExists(HKEY parent, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

DWORD ValueCount(HKEY key)
{
    // Stays 0 if the query fails, so a bad handle looks like a key without values.
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    return values;
}

// A key that cannot be opened counts as having no subkeys, which lets callers ask about keys that
// may not exist.
DWORD SubKeyCount(HKEY parent, const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD subKeys = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    return subKeys;
}

std::vector<std::string> ToVector(const CStringArray& list)
{
    std::vector<std::string> items;
    for (INT_PTR i = 0; i < list.GetSize(); i++)
        items.push_back(static_cast<LPCSTR>(list[i]));
    return items;
}

// Each test starts without the application key and leaves none behind.
class UtilRegistryTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The result is ignored because the key is normally absent. Deletion has to come before
        // the open call, which creates the key anew; app_ is already alive by now, so that call
        // finds its names.
        RegDeleteTreeA(HKEY_CURRENT_USER, kAppKeyPath);
        key_ = UtilRegOpenAppKey();
        ASSERT_NE(nullptr, key_);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp failed, and key_ is then null. The handle is closed first
        // so that the tree is not deleted under an open key.
        if (key_ != nullptr)
            RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, kAppKeyPath);
    }

    CStorageTestApp app_{kTestProfile, "Korvane"};
    HKEY key_ = nullptr;
};

TEST_F(UtilRegistryTest, AppKeyIsCreatedUnderSoftwareRegistryKeyProfile)
{
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kAppKeyPath));
    // The key is writable and readable through the handle it gives.
    ASSERT_TRUE(UtilRegWriteDWord(key_, "Probe", 5));
    HKEY raw = nullptr;
    // A separate handle, opened by full path, proves that key_ really refers to this location and
    // not just to some key that accepts writes.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, KEY_READ, &raw));
    EXPECT_EQ(Dword(5), QueryRaw(raw, "Probe").bytes);
    RegCloseKey(raw);
}

TEST_F(UtilRegistryTest, AppKeyNeedsBothNames)
{
    const struct
    {
        LPCSTR appName;
        LPCSTR registryKey;
    } cases[] = {{kTestProfile, nullptr}, {kTestProfile, ""}, {"", "Korvane"}, {nullptr, "Korvane"}};
    for (const auto& c : cases)
    {
        // Takes over from the fixture's app_ as the current application for this pass, so the open
        // call sees the incomplete pair of names.
        CStorageTestApp app(c.appName, c.registryKey);
        HKEY key = UtilRegOpenAppKey();
        EXPECT_EQ(nullptr, key);
        if (key != nullptr)
            RegCloseKey(key);
    }
}

TEST_F(UtilRegistryTest, CreateSubKeyRejectsMissingParentOrName)
{
    EXPECT_EQ(nullptr, UtilRegCreateSubKey(nullptr, "Sub"));
    EXPECT_EQ(nullptr, UtilRegCreateSubKey(key_, ""));
    EXPECT_EQ(nullptr, UtilRegCreateSubKey(key_, nullptr));

    HKEY sub = UtilRegCreateSubKey(key_, "Sub");
    ASSERT_NE(nullptr, sub);
    RegCloseKey(sub);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, (std::string(kAppKeyPath) + "\\Sub").c_str()));
}

TEST_F(UtilRegistryTest, DWordRoundTripsAsFourByteRegDword)
{
    // The values with the top bit set would reveal a signed conversion. The default, 77, is not
    // among them, so a read that silently fell back would show.
    const DWORD values[] = {0, 1, 100, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000};
    for (DWORD value : values)
    {
        SCOPED_TRACE(value);
        ASSERT_TRUE(UtilRegWriteDWord(key_, "nValue", value));
        EXPECT_EQ(value, UtilRegReadDWord(key_, "nValue", 77));
        RawValue raw = QueryRaw(key_, "nValue");
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), raw.type);
        EXPECT_EQ(Dword(value), raw.bytes);
    }
}

TEST_F(UtilRegistryTest, DWordOfWrongTypeOrSizeReadsDefault)
{
    // A value counts only if it is a REG_DWORD of exactly four bytes. "abc" with its zero, the
    // four-byte binary and the big-endian value all have the right size, so only the type check
    // can refuse them; the two-byte and eight-byte dwords need the size check.
    const struct
    {
        const char* what;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {"text of three characters", REG_SZ, std::string("abc", 4)},
        {"text of a number", REG_SZ, std::string("12", 3)},
        {"binary of four bytes", REG_BINARY, Dword(9)},
        {"binary of eight bytes", REG_BINARY, std::string(8, '\x01')},
        {"qword", REG_QWORD, std::string(8, '\0')},
        {"dword of two bytes", REG_DWORD, std::string("\x05\x00", 2)},
        {"dword of no bytes", REG_DWORD, std::string()},
        {"dword of eight bytes", REG_DWORD, std::string(8, '\x02')},
        {"big-endian dword", REG_DWORD_BIG_ENDIAN, Dword(9)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetRaw(key_, "nBad", c.type, c.bytes);
        EXPECT_EQ(77u, UtilRegReadDWord(key_, "nBad", 77));
    }
    EXPECT_EQ(77u, UtilRegReadDWord(key_, "nMissing", 77));
}

TEST_F(UtilRegistryTest, MissingKeyOrNameIsRefused)
{
    EXPECT_FALSE(UtilRegWriteDWord(nullptr, "n", 1));
    EXPECT_FALSE(UtilRegWriteDWord(key_, "", 1));
    EXPECT_FALSE(UtilRegWriteString(nullptr, "s", "x"));
    EXPECT_FALSE(UtilRegWriteString(key_, nullptr, "x"));
    EXPECT_EQ(3u, UtilRegReadDWord(nullptr, "n", 3));
    EXPECT_EQ(3u, UtilRegReadDWord(key_, "", 3));

    // The old text shows that a refused read still assigns the default instead of leaving the
    // caller's string as it was.
    CString text = "old";
    EXPECT_FALSE(UtilRegReadString(nullptr, "s", text, "def"));
    EXPECT_STREQ("def", text);
    text = "old";
    EXPECT_FALSE(UtilRegReadString(key_, "", text, "def"));
    EXPECT_STREQ("def", text);
    // The refused writes must not have created anything, such as a value with an empty name.
    EXPECT_EQ(0u, ValueCount(key_));
}

TEST_F(UtilRegistryTest, StringIsStoredWithItsTerminatingZero)
{
    const char* texts[] = {"", "My Calendar", "\xE4\xF6\xFC ANSI"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        ASSERT_TRUE(UtilRegWriteString(key_, "sValue", text));
        RawValue raw = QueryRaw(key_, "sValue");
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
        // The length includes the terminator, so even the empty text is stored as one byte.
        EXPECT_EQ(std::string(text, strlen(text) + 1), raw.bytes);

        CString read;
        EXPECT_TRUE(UtilRegReadString(key_, "sValue", read, "def"));
        EXPECT_STREQ(text, read);
    }
}

TEST_F(UtilRegistryTest, StringReadFailuresGiveDefault)
{
    // The reader accepts at most 2056 bytes including the zero: 2055 letters plus the zero fit,
    // 2056 letters make 2057 and give the default. Missing termination and empty data are
    // tolerated, while other types are refused. A null text means that the stored bytes themselves
    // are expected.
    const struct
    {
        const char* what;
        DWORD type;
        std::string bytes;
        bool read;
        const char* text;
    } cases[] = {
        {"longest text that fits", REG_SZ, std::string(2055, 'a') + '\0', true, nullptr},
        {"text one byte too long", REG_SZ, std::string(2056, 'a') + '\0', false, "def"},
        {"huge text", REG_SZ, std::string(100000, 'a') + '\0', false, "def"},
        {"unterminated text", REG_SZ, "abc", true, "abc"},
        {"empty data", REG_SZ, "", true, ""},
        {"dword", REG_DWORD, Dword(5), false, "def"},
        {"binary", REG_BINARY, std::string("abc", 4), false, "def"},
        {"multi-string", REG_MULTI_SZ, std::string("a\0b\0\0", 5), false, "def"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetRaw(key_, "sBad", c.type, c.bytes);
        CString text = "old";
        EXPECT_EQ(c.read ? TRUE : FALSE, UtilRegReadString(key_, "sBad", text, "def"));
        EXPECT_STREQ(c.text != nullptr ? c.text : c.bytes.c_str(), text);
    }
    CString text = "old";
    EXPECT_FALSE(UtilRegReadString(key_, "sMissing", text, "def"));
    EXPECT_STREQ("def", text);
}

CStringArray& MakeList(CStringArray& list, std::initializer_list<const char*> items)
{
    // Emptied first so that one array can be reused for several writes; the reference is returned
    // so that the call can stand inside the write call.
    list.RemoveAll();
    for (const char* item : items)
        list.Add(item);
    return list;
}

TEST_F(UtilRegistryTest, ShorterListReplacesLongerOne)
{
    CStringArray list;
    ASSERT_TRUE(UtilRegWriteStringList(key_, "WizCal", MakeList(list, {"Anna", "Beth", "Cleo"})));
    ASSERT_TRUE(UtilRegWriteStringList(key_, "WizCal", MakeList(list, {"Dora"})));

    HKEY sub = UtilRegCreateSubKey(key_, "WizCal");
    ASSERT_NE(nullptr, sub);
    // Counting the values shows that Item1 and Item2 of the longer list were removed, not merely
    // ignored by the reader.
    EXPECT_EQ(1u, ValueCount(sub));
    RawValue item0 = QueryRaw(sub, "Item0");
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), item0.type);
    EXPECT_EQ(std::string("Dora", 5), item0.bytes);
    RegCloseKey(sub);

    CStringArray read;
    EXPECT_TRUE(UtilRegReadStringList(key_, "WizCal", read));
    EXPECT_EQ(std::vector<std::string>{"Dora"}, ToVector(read));
}

TEST_F(UtilRegistryTest, ListKeepsItsOrderBeyondTenItems)
{
    CStringArray list;
    std::vector<std::string> expected;
    // With more than ten items, Item10 sorts before Item2 as text. A reader that relied on sorted
    // names would return the wrong order, which fewer items would not reveal.
    for (int i = 0; i < 23; i++)
    {
        expected.push_back("name " + std::to_string(i));
        list.Add(expected.back().c_str());
    }
    ASSERT_TRUE(UtilRegWriteStringList(key_, "ThemeNames", list));

    CStringArray read;
    read.Add("stale");
    EXPECT_TRUE(UtilRegReadStringList(key_, "ThemeNames", read));
    EXPECT_EQ(expected, ToVector(read));
}

TEST_F(UtilRegistryTest, EmptyListLeavesEmptySubKeyAndNestedKeysGo)
{
    // Two levels below the list's key, so that writing the list has to remove a whole tree and not
    // just one subkey.
    HKEY nested = UtilRegCreateSubKey(key_, "OptPrivNames\\Deeper\\Deepest");
    ASSERT_NE(nullptr, nested);
    UtilRegWriteString(nested, "x", "y");
    RegCloseKey(nested);

    CStringArray list;
    ASSERT_TRUE(UtilRegWriteStringList(key_, "OptPrivNames", list));
    const std::string path = std::string(kAppKeyPath) + "\\OptPrivNames";
    // The list's own key survives an empty list; only its contents go.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path.c_str()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, (path + "\\Deeper").c_str()));

    CStringArray read;
    read.Add("stale");
    EXPECT_TRUE(UtilRegReadStringList(key_, "OptPrivNames", read));
    EXPECT_EQ(0, read.GetSize());
}

TEST_F(UtilRegistryTest, ReadingMissingListCreatesItsSubKey)
{
    CStringArray read;
    read.Add("stale");
    // A missing list is read as an empty one and counts as success. Reading is therefore not free
    // of side effects, since the subkey exists afterwards.
    EXPECT_TRUE(UtilRegReadStringList(key_, "WizCal", read));
    EXPECT_EQ(0, read.GetSize());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, (std::string(kAppKeyPath) + "\\WizCal").c_str()));
}

TEST_F(UtilRegistryTest, ListRejectsMissingParentOrName)
{
    CStringArray list;
    MakeList(list, {"a"});
    EXPECT_FALSE(UtilRegWriteStringList(nullptr, "WizCal", list));
    EXPECT_FALSE(UtilRegWriteStringList(key_, "", list));

    // Refused reads must empty the array too, so a caller never mistakes old entries for the
    // stored list. The entry is added again before the second call for the same reason.
    CStringArray read;
    read.Add("stale");
    EXPECT_FALSE(UtilRegReadStringList(nullptr, "WizCal", read));
    EXPECT_EQ(0, read.GetSize());
    read.Add("stale");
    EXPECT_FALSE(UtilRegReadStringList(key_, nullptr, read));
    EXPECT_EQ(0, read.GetSize());
}

TEST_F(UtilRegistryTest, ListReaderSkipsForeignValuesAndStopsAtOversizedOne)
{
    HKEY sub = UtilRegCreateSubKey(key_, "WizCal");
    ASSERT_NE(nullptr, sub);
    // A small value of a foreign type is passed over and reading goes on with Item2. Item3 is
    // foreign as well, but its 3000 bytes exceed what the reader takes, and that ends the list, so
    // Item4 is not returned.
    SetRaw(sub, "Item0", REG_SZ, std::string("a", 2));
    SetRaw(sub, "Item1", REG_DWORD, Dword(7));
    SetRaw(sub, "Item2", REG_SZ, "unterminated");
    SetRaw(sub, "Item3", REG_BINARY, std::string(3000, 'b'));
    SetRaw(sub, "Item4", REG_SZ, std::string("after", 6));
    RegCloseKey(sub);

    CStringArray read;
    EXPECT_TRUE(UtilRegReadStringList(key_, "WizCal", read));
    EXPECT_EQ((std::vector<std::string>{"a", "unterminated"}), ToVector(read));
}

// The machine's Run keys; whatever the tests change there is put back.
class UtilAutoloadTest : public testing::Test
{
  protected:
    // Both keys lie under HKEY_LOCAL_MACHINE, where Windows lets only privileged users write.
    // Without those rights the tests fail at their ASSERTs.
    static constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* kNtRunKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Run";

    void SetUp() override
    {
        // Existence and values are recorded before anything changes. Only then is a leftover value
        // of the test's own name removed, so it is part of the saved set and returns with it.
        runExisted_ = KeyExists(HKEY_LOCAL_MACHINE, kRunKey);
        ntRunExisted_ = KeyExists(HKEY_LOCAL_MACHINE, kNtRunKey);
        SaveValues(kRunKey, runValues_);
        SaveValues(kNtRunKey, ntRunValues_);
        RemoveOwnValue(kRunKey);
        RemoveOwnValue(kNtRunKey);
    }

    void TearDown() override
    {
        // Cleared here as well as in the tests, because a failed ASSERT leaves a test early with
        // its override still in force.
        UtilOverrideProgramPath(nullptr);
        RestoreKey(kRunKey, runExisted_, runValues_);
        RestoreKey(kNtRunKey, ntRunExisted_, ntRunValues_);
    }

    struct Saved
    {
        std::string name;
        DWORD type;
        std::string bytes;
    };

    // Appends to saved without clearing it, so callers pass an empty vector. A key that cannot be
    // opened adds nothing.
    static void SaveValues(const char* path, std::vector<Saved>& saved)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        for (DWORD i = 0;; i++)
        {
            // A registry value name has at most 16383 characters, so this holds the longest one
            // with its zero. The size is set again in each pass because the call overwrites it
            // with the length of the name it found.
            char name[16384];
            DWORD nameChars = sizeof name;
            if (RegEnumValueA(key, i, name, &nameChars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            RawValue raw = QueryRaw(key, name);
            saved.push_back(Saved{name, raw.type, raw.bytes});
        }
        RegCloseKey(key);
    }

    // Puts back the key's values as saved; subkeys are left alone.
    static void RestoreKey(const char* path, bool existed, const std::vector<Saved>& saved)
    {
        // A key that was absent before the test is removed whole. Otherwise its values are
        // replaced, and the create call below also brings the key back if a test deleted it.
        if (!existed)
        {
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, path);
            return;
        }
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0,
                                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr));
        // The names are collected before any is deleted, because deleting during an enumeration by
        // index would shift the rest and skip some.
        std::vector<Saved> now;
        SaveValues(path, now);
        for (const Saved& value : now)
            RegDeleteValueA(key, value.name.c_str());
        for (const Saved& value : saved)
            SetRaw(key, value.name.c_str(), value.type, value.bytes);
        RegCloseKey(key);
    }

    static void RemoveOwnValue(const char* path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueA(key, kTestProfile);
        RegCloseKey(key);
    }

    static RawValue OwnValue(const char* path)
    {
        HKEY key = nullptr;
        RawValue raw;
        // If the key is missing, the untouched default reports ERROR_FILE_NOT_FOUND, the same as a
        // missing value in an existing key.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return raw;
        raw = QueryRaw(key, kTestProfile);
        RegCloseKey(key);
        return raw;
    }

    static void MakeKey(const char* path)
    {
        HKEY key = nullptr;
        // Opens the key if it is there and creates it if not, so tests can call this whatever the
        // machine had before.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 &key, nullptr));
        RegCloseKey(key);
    }

    static std::string QuotedProgramPath()
    {
        char path[MAX_PATH];
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        return std::string("\"") + path + "\"";
    }

    CStorageTestApp app_{kTestProfile, "Korvane"};
    bool runExisted_ = false;
    bool ntRunExisted_ = false;
    std::vector<Saved> runValues_;
    std::vector<Saved> ntRunValues_;
};

TEST_F(UtilAutoloadTest, OnStoresQuotedProgramPathAndOffRemovesIt)
{
    // UtilSetAutoload does not create a Run key by itself, so one has to exist first.
    MakeKey(kRunKey);
    // Two of these paths contain spaces, one followed by something that looks like a switch.
    // Without the quotes Windows could end the program name at a space and take the rest as
    // arguments.
    const char* paths[] = {"C:\\Program Files\\Lunavell\\Lunavell.exe", "D:\\Tools\\Lunavell.exe",
                           "C:\\My Apps\\Lunavell -x\\Lunavell.exe"};
    for (const char* path : paths)
    {
        SCOPED_TRACE(path);
        UtilOverrideProgramPath(path);
        ASSERT_EQ(ERROR_SUCCESS, UtilSetAutoload(TRUE));
        RawValue raw = OwnValue(kRunKey);
        ASSERT_EQ(ERROR_SUCCESS, raw.result);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
        EXPECT_EQ(std::string("\"") + path + "\"" + '\0', raw.bytes);

        EXPECT_EQ(ERROR_SUCCESS, UtilSetAutoload(FALSE));
        // Each pass ends without the value, so the next one cannot pass on what its predecessor
        // wrote.
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, OwnValue(kRunKey).result);
    }
    UtilOverrideProgramPath(nullptr);

    // Without an override it is the running program, and switching on twice keeps one value.
    ASSERT_EQ(ERROR_SUCCESS, UtilSetAutoload(TRUE));
    ASSERT_EQ(ERROR_SUCCESS, UtilSetAutoload(TRUE));
    EXPECT_EQ(QuotedProgramPath() + '\0', OwnValue(kRunKey).bytes);
}

TEST_F(UtilAutoloadTest, OffWithoutValueChangesNothingAndSucceeds)
{
    MakeKey(kRunKey);
    std::vector<Saved> before;
    SaveValues(kRunKey, before);
    // SetUp removed the test's own value, so there is nothing to switch off here, and that must
    // still count as success.
    EXPECT_EQ(ERROR_SUCCESS, UtilSetAutoload(FALSE));
    std::vector<Saved> after;
    SaveValues(kRunKey, after);
    EXPECT_EQ(before.size(), after.size());
}

TEST_F(UtilAutoloadTest, FallsBackToNtRunKeyAndFailsWithoutEither)
{
    // Only values are saved and put back.
    if (SubKeyCount(HKEY_LOCAL_MACHINE, kRunKey) > 0 || SubKeyCount(HKEY_LOCAL_MACHINE, kNtRunKey) > 0)
        GTEST_SKIP() << "a Run key has subkeys";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kRunKey);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kNtRunKey);
    // With both keys gone the call has to report the failure and must not create either of them.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, UtilSetAutoload(TRUE));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kRunKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kNtRunKey));

    MakeKey(kNtRunKey);
    ASSERT_EQ(ERROR_SUCCESS, UtilSetAutoload(TRUE));
    EXPECT_EQ(QuotedProgramPath() + '\0', OwnValue(kNtRunKey).bytes);
    // The value went to the second key because only that one exists; the first must not appear as
    // a side effect.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kRunKey));
}
} // namespace

namespace
{
// Lies below the application key, so the base fixture's cleanup removes stored placements too.
const char kMainWindowPath[] = "Software\\Korvane\\LunavellUtilTest\\MainWindow";

// A plain top-level window wrapped in a window object, shown normal at the start of each test.
// One window serves all tests: hiding a shown window costs Wine seconds without a window manager.
class UtilPlacementTest : public UtilRegistryTest
{
  protected:
    static void SetUpTestSuite()
    {
        // STATIC is a built-in window class, so none has to be registered. The window is created
        // without WS_VISIBLE and is first shown in SetUp.
        hwnd_ = CreateWindowExA(0, "STATIC", "placement", WS_OVERLAPPEDWINDOW, 100, 120, 300, 200, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    }

    static void TearDownTestSuite()
    {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }

    void SetUp() override
    {
        UtilRegistryTest::SetUp();
        ASSERT_NE(nullptr, hwnd_);
        // Restoring comes before moving: an earlier test may have left the window minimised or
        // maximised, and the new size is meant for its normal state.
        ShowWindow(hwnd_, SW_RESTORE);
        SetWindowPos(hwnd_, nullptr, 100, 120, 300, 200, SWP_NOZORDER);
        wnd_.Attach(hwnd_);
    }

    void TearDown() override
    {
        // The window belongs to the suite and outlives wnd_, so the object lets go of the handle
        // before the test ends.
        wnd_.Detach();
        UtilRegistryTest::TearDown();
    }

    // The placement values as stored; a missing value reads as -12345.
    struct Stored
    {
        // State is 1 for normal, 2 for minimised and 3 for maximised. Width and height are stored
        // instead of the right and bottom edges.
        int state, left, top, width, height;
        bool operator==(const Stored& o) const
        {
            return state == o.state && left == o.left && top == o.top && width == o.width &&
                   height == o.height;
        }
    };

    static Stored ReadStored()
    {
        HKEY key = nullptr;
        Stored stored{-12345, -12345, -12345, -12345, -12345};
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kMainWindowPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return stored;
        auto read = [key](const char* name)
        {
            RawValue raw = QueryRaw(key, name);
            DWORD value = 0;
            // A wrong type or size counts as missing too, so a comparison also proves the stored
            // format.
            if (raw.result != ERROR_SUCCESS || raw.type != REG_DWORD || raw.bytes.size() != 4)
                return -12345;
            memcpy(&value, raw.bytes.data(), 4);
            // The cast brings back negative positions: -40 is stored as 0xFFFFFFD8 and becomes -40
            // again. It also gives both returns of the lambda the same type.
            return static_cast<int>(value);
        };
        stored = Stored{read("State"), read("Left"), read("Top"), read("Width"), read("Height")};
        RegCloseKey(key);
        return stored;
    }

    static void WriteStored(const Stored& stored)
    {
        HKEY key = nullptr;
        // Creates the whole path if needed, so it works without the application key being open.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kMainWindowPath, 0, nullptr, 0, KEY_WRITE,
                                                 nullptr, &key, nullptr));
        SetRaw(key, "State", REG_DWORD, Dword(static_cast<DWORD>(stored.state)));
        SetRaw(key, "Left", REG_DWORD, Dword(static_cast<DWORD>(stored.left)));
        SetRaw(key, "Top", REG_DWORD, Dword(static_cast<DWORD>(stored.top)));
        SetRaw(key, "Width", REG_DWORD, Dword(static_cast<DWORD>(stored.width)));
        SetRaw(key, "Height", REG_DWORD, Dword(static_cast<DWORD>(stored.height)));
        RegCloseKey(key);
    }

    // Where the window goes when it is neither minimised nor maximised.
    RECT NormalRect() const
    {
        WINDOWPLACEMENT placement = {};
        // GetWindowPlacement needs the length filled in beforehand. The rectangle it returns is in
        // workspace coordinates, which equal screen coordinates unless a taskbar takes up the top
        // or left edge.
        placement.length = sizeof placement;
        GetWindowPlacement(wnd_.GetSafeHwnd(), &placement);
        return placement.rcNormalPosition;
    }

    RECT WindowRect() const
    {
        RECT rect;
        // The rectangle as it is now, so it matches the normal position only while the window is
        // neither minimised nor maximised.
        GetWindowRect(wnd_.GetSafeHwnd(), &rect);
        return rect;
    }

    static HWND hwnd_;
    CWnd wnd_;
};

HWND UtilPlacementTest::hwnd_ = nullptr;

TEST_F(UtilPlacementTest, NormalWindowSavesStateAndRectangle)
{
    ShowWindow(wnd_.GetSafeHwnd(), SW_SHOWNORMAL);
    // The negative left edge checks that the sign survives storage as an unsigned value.
    SetWindowPos(wnd_.GetSafeHwnd(), nullptr, -40, 30, 420, 310, SWP_NOZORDER);
    ASSERT_TRUE(UtilRegSaveMainWindow(&wnd_));
    EXPECT_EQ((Stored{1, -40, 30, 420, 310}), ReadStored());
}

TEST_F(UtilPlacementTest, MinimisedOrMaximisedSavesOnlyState)
{
    const struct
    {
        int show;
        int state;
    } cases[] = {{SW_MINIMIZE, 2}, {SW_MAXIMIZE, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        // These numbers match no real position of the window, so finding them afterwards proves
        // that the save replaced State alone.
        WriteStored(Stored{1, 11, 22, 333, 444});
        ShowWindow(wnd_.GetSafeHwnd(), SW_SHOWNORMAL);
        ShowWindow(wnd_.GetSafeHwnd(), c.show);
        ASSERT_TRUE(UtilRegSaveMainWindow(&wnd_));
        EXPECT_EQ((Stored{c.state, 11, 22, 333, 444}), ReadStored());
    }
}

TEST_F(UtilPlacementTest, LoadUsesStoredRectangleAndState)
{
    const RECT defaults = {10, 20, 610, 420};
    const struct
    {
        int state;
        BOOL iconic;
        // States 0 and 7 stand for unknown values in the registry; they are expected to show the
        // window as normal.
        BOOL zoomed;
    } cases[] = {{1, FALSE, FALSE}, {2, TRUE, FALSE}, {3, FALSE, TRUE}, {0, FALSE, FALSE}, {7, FALSE, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        ShowWindow(wnd_.GetSafeHwnd(), SW_SHOWNORMAL);
        WriteStored(Stored{c.state, 50, 60, 500, 400});
        ASSERT_TRUE(UtilRegLoadMainWindow(&wnd_, defaults, 1));
        EXPECT_EQ(c.iconic, IsIconic(wnd_.GetSafeHwnd()));
        EXPECT_EQ(c.zoomed, IsZoomed(wnd_.GetSafeHwnd()));
        EXPECT_TRUE(IsWindowVisible(wnd_.GetSafeHwnd()));

        // A minimised or maximised window is not at its stored place, so the normal position is
        // compared, which holds for all the states.
        const RECT normal = NormalRect();
        EXPECT_EQ(50, normal.left);
        EXPECT_EQ(60, normal.top);
        EXPECT_EQ(500, normal.right - normal.left);
        EXPECT_EQ(400, normal.bottom - normal.top);
    }
}

TEST_F(UtilPlacementTest, LoadWithoutValuesUsesDefaultsAndMinimisedSaveKeepsRectangle)
{
    const RECT defaults = {10, 20, 610, 420};
    ASSERT_TRUE(UtilRegLoadMainWindow(&wnd_, defaults, 1));
    RECT rect = WindowRect();
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(20, rect.top);
    // Right minus left of the defaults, 610 - 10 = 600; likewise the height is 420 - 20 = 400.
    EXPECT_EQ(600, rect.right - rect.left);
    EXPECT_EQ(400, rect.bottom - rect.top);
    EXPECT_FALSE(IsIconic(wnd_.GetSafeHwnd()));
    // Loading stores nothing.
    EXPECT_EQ((Stored{-12345, -12345, -12345, -12345, -12345}), ReadStored());

    // Save normal, then minimised: the restore puts the window back where it was, minimised.
    ASSERT_TRUE(UtilRegSaveMainWindow(&wnd_));
    ShowWindow(wnd_.GetSafeHwnd(), SW_MINIMIZE);
    ASSERT_TRUE(UtilRegSaveMainWindow(&wnd_));
    EXPECT_EQ((Stored{2, 10, 20, 600, 400}), ReadStored());

    // Moves the window away and passes other defaults below, so the rectangle expected at the end
    // can only come from the registry.
    ShowWindow(wnd_.GetSafeHwnd(), SW_RESTORE);
    SetWindowPos(wnd_.GetSafeHwnd(), nullptr, 0, 0, 100, 100, SWP_NOZORDER);
    ASSERT_TRUE(UtilRegLoadMainWindow(&wnd_, RECT{0, 0, 50, 50}, 1));
    EXPECT_TRUE(IsIconic(wnd_.GetSafeHwnd()));
    const RECT normal = NormalRect();
    EXPECT_EQ(10, normal.left);
    EXPECT_EQ(20, normal.top);
    EXPECT_EQ(600, normal.right - normal.left);
}

TEST_F(UtilPlacementTest, ReadGivesWhatLoadWouldPlaceAndLeavesTheWindowAlone)
{
    const RECT defaults = {10, 20, 610, 420};
    const struct
    {
        Stored stored;
        RECT rect;
        int state;
    } cases[] = {{Stored{3, 50, 60, 500, 400}, RECT{50, 60, 550, 460}, 3},
                 // Off every screen: the defaults, with the stored state.
                 {Stored{1, -30000, -30000, 500, 400}, defaults, 1},
                 {Stored{-12345, -12345, -12345, -12345, -12345}, defaults, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        // A known position that none of the expected rectangles share; the checks at the end of
        // the pass show that reading did not move the window.
        SetWindowPos(wnd_.GetSafeHwnd(), nullptr, 5, 6, 300, 200, SWP_NOZORDER);
        // Removes what the previous pass stored, because the row marked with -12345 writes nothing
        // and must find no values.
        RegDeleteTreeA(HKEY_CURRENT_USER, kMainWindowPath);
        if (c.stored.state != -12345)
            WriteStored(c.stored);
        RECT rect{};
        int state = 0;
        // The default state is 2, so in the last row that state can only have come from this
        // argument.
        ASSERT_TRUE(UtilRegReadMainWindow(&wnd_, defaults, 2, rect, state));
        EXPECT_EQ(c.rect.left, rect.left);
        EXPECT_EQ(c.rect.top, rect.top);
        EXPECT_EQ(c.rect.right, rect.right);
        EXPECT_EQ(c.rect.bottom, rect.bottom);
        EXPECT_EQ(c.state, state);
        const RECT now = WindowRect();
        EXPECT_EQ(5, now.left);
        EXPECT_EQ(300, now.right - now.left);
    }
}

TEST_F(UtilPlacementTest, DefaultStateAppliesWhenNothingIsStored)
{
    const RECT defaults = {10, 20, 610, 420};
    ASSERT_TRUE(UtilRegLoadMainWindow(&wnd_, defaults, 3));
    EXPECT_TRUE(IsZoomed(wnd_.GetSafeHwnd()));
}

TEST_F(UtilPlacementTest, MissingWindowOrAppKeyIsRefused)
{
    const RECT defaults = {10, 20, 610, 420};
    CWnd empty;
    CWnd destroyed;
    HWND gone =
        CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    // This object holds a handle that is not null but no longer names a window, so a test for null
    // alone would let it through.
    destroyed.Attach(gone);
    for (CWnd* wnd : {static_cast<CWnd*>(nullptr), &empty, &destroyed})
    {
        EXPECT_FALSE(UtilRegSaveMainWindow(wnd));
        EXPECT_FALSE(UtilRegLoadMainWindow(wnd, defaults, 1));
    }
    destroyed.Detach();

    {
        // Being the current application without a registry key, this makes the save fail although
        // the window itself is valid.
        CStorageTestApp unnamed(kTestProfile, nullptr);
        EXPECT_FALSE(UtilRegSaveMainWindow(&wnd_));
    }

    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kMainWindowPath));
}

// Without its key the program must still show its window, where a first start would.
TEST_F(UtilPlacementTest, LoadWithoutTheAppKeyShowsTheWindowAtTheDefaults)
{
    // A stored placement is present on purpose: without access to the key it must not be used.
    WriteStored(Stored{1, 50, 60, 500, 400});
    // Hidden first, so that the visibility check proves that the load showed the window.
    ShowWindow(wnd_.GetSafeHwnd(), SW_HIDE);
    const RECT defaults = {10, 20, 610, 420};
    for (int state : {1, 3})
    {
        SCOPED_TRACE(state);
        CStorageTestApp unnamed(kTestProfile, nullptr);
        // The call reports failure and still has to show the window, so its result tells whether
        // the key was usable, not whether the window is visible.
        EXPECT_FALSE(UtilRegLoadMainWindow(&wnd_, defaults, state));
        EXPECT_TRUE(IsWindowVisible(wnd_.GetSafeHwnd()));
        EXPECT_EQ(state == 3, IsZoomed(wnd_.GetSafeHwnd()) != FALSE);
        const RECT normal = NormalRect();
        EXPECT_TRUE(EqualRect(&defaults, &normal));
    }
}

// A rectangle stored under another screen layout, or edited by hand, must not hide the window.
TEST_F(UtilPlacementTest, LoadReplacesARectangleNobodyCouldSeeOrGrab)
{
    const RECT defaults = {10, 20, 610, 420};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(wnd_.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor));
    // Taken from the real screen, so the edge cases below fit any resolution.
    const RECT work = monitor.rcWork;
    // A stored rectangle is either used whole or replaced whole by the defaults, not pushed into
    // view. With a left edge at work.left - 472 and a width of 500, only 28 pixels of the caption
    // remain, so it is replaced; 60 pixels at the right edge are enough to keep it. INT_MAX - 10
    // plus the width would overflow an int, so the right edge cannot simply be added up.
    const struct
    {
        const char* name;
        Stored stored;
        RECT expected;
    } cases[] = {
        {"far below the screen", {1, 50, 100000, 500, 400}, defaults},
        {"far left of the screen", {1, -100000, 60, 500, 400}, defaults},
        {"negative height", {1, 50, 60, 500, -400}, defaults},
        {"no width", {1, 50, 60, 0, 400}, defaults},
        {"a few pixels", {1, 50, 60, 3, 2}, defaults},
        {"beyond the largest coordinate", {1, INT_MAX - 10, 60, 500, 400}, defaults},
        {"partly off the screen", {1, -40, -10, 500, 400}, {-40, -10, 460, 390}},
        // The caption must show wide and high enough to be dragged back.
        {"less than 40 pixels of the caption at the left", {1, work.left - 472, 60, 500, 400}, defaults},
        {"60 pixels of the caption at the right",
         {1, work.right - 60, 60, 500, 400},
         {work.right - 60, 60, work.right + 440, 460}},
        {"the caption above the work area", {1, 50, work.top - 60, 500, 400}, defaults},
        {"only the top edge above the work area's bottom", {1, 50, work.bottom - 8, 500, 400}, defaults},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteStored(c.stored);
        // Hiding the window before each load makes the visibility check count for this row and not
        // for the one before.
        ShowWindow(wnd_.GetSafeHwnd(), SW_HIDE);
        ASSERT_TRUE(UtilRegLoadMainWindow(&wnd_, defaults, 1));
        EXPECT_TRUE(IsWindowVisible(wnd_.GetSafeHwnd()));
        const RECT rect = WindowRect();
        EXPECT_TRUE(EqualRect(&c.expected, &rect))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
}
} // namespace
