/*
 * Checks the string class case by case, mostly through tables of input and expected result, with
 * weight on null pointers, positions out of range and arguments that point into the string itself.
 * The tests on the double-byte fixture switch the string code to code page 932, where the second
 * byte of a character can look like a backslash or a letter, and check that searching, trimming,
 * reversing and case folding treat such a pair as one unit. The override outlasts a test, so
 * whoever sets it must set it back to 0.
 */
#include "classlib/String.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Shift-JIS: 0x83 0x5C is one character whose trail byte is a backslash.
const char kDoubleByteWithBackslash[] = "\x83\x5C";

class DoubleByteCodePage : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Without the code page these tests fail; they are not skipped.
        ASSERT_TRUE(IsValidCodePage(932));
        CStringOverrideCodePage(932);
    }
    void TearDown() override { CStringOverrideCodePage(0); }
};
} // namespace

TEST(CStringTest, ConstructionHandlesNullCountsAndRepeats)
{
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    // The count limits how much of the source is read, and a negative count gives an empty string.
    EXPECT_STREQ("abc", CString("abcdef", 3));
    EXPECT_STREQ("ab", CString("ab\0cd", 5)); // stops at the zero
    EXPECT_TRUE(CString("abc", -1).IsEmpty());
    EXPECT_STREQ("xxxx", CString('x', 4));
    EXPECT_TRUE(CString('x', 0).IsEmpty());

    CString text("abc");
    text = static_cast<LPCSTR>(nullptr);
    EXPECT_TRUE(text.IsEmpty());
    text = "hello world";
    // The source lies inside the buffer being replaced, so the text has to survive until it is
    // copied: offset 6 of "hello world" is "world".
    text = text.GetString() + 6; // assigning a part of itself
    EXPECT_STREQ("world", text);
}

TEST(CStringTest, ElementAccessStaysInsideTheText)
{
    CString text("abc");
    EXPECT_EQ('b', text[1]);
    // Index 3 equals the length, and both it and -1 read as zero.
    EXPECT_EQ('\0', text.GetAt(3));
    EXPECT_EQ('\0', text.GetAt(-1));
    text.SetAt(0, 'X');
    // Writing at the length is ignored. Accepting it would overwrite the terminator and leave the
    // text without an end.
    text.SetAt(3, 'Y');
    EXPECT_STREQ("Xbc", text);
    EXPECT_EQ(3, text.GetLength());
}

TEST(CStringTest, ConcatenationOfAllOperandKinds)
{
    CString a("ab");
    EXPECT_STREQ("abcd", a + CString("cd"));
    EXPECT_STREQ("abcd", a + "cd");
    EXPECT_STREQ("cdab", "cd" + a);
    EXPECT_STREQ("abc", a + 'c');
    EXPECT_STREQ("cab", 'c' + a);
    // Appends the string's own buffer, which may have to grow while it is being read: "ab" becomes
    // "abab".
    a += a;
    a += "!";
    a += '?';
    EXPECT_STREQ("abab!?", a);
}

TEST(CStringTest, ComparisonsOrderBytesAsUnsigned)
{
    struct Case
    {
        LPCSTR a, b;
        int expected;
    };
    // The result must be exactly -1, 0 or 1, and a null pointer compares as an empty string. 0xE9
    // is 233 and follows 'z' (122); as a signed char it would be -23 and come first.
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"abc", "ab", 1},  {"", "", 0},
        {"B", "a", -1},    {"\xE9", "z", 1},   {"a", nullptr, 1}, {"", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        // Null gets a printable name because a std::string can't be built from it.
        SCOPED_TRACE(std::string(c.a) + " vs " + (c.b ? c.b : "NULL"));
        CString a(c.a), b(c.b);
        EXPECT_EQ(c.expected, a.Compare(c.b));
        EXPECT_EQ(c.expected == 0, a == b);
        EXPECT_EQ(c.expected == 0, a == c.b);
        EXPECT_EQ(c.expected != 0, a != c.b);
        EXPECT_EQ(c.expected < 0, a < b);
        EXPECT_EQ(c.expected < 0, a < c.b);
        EXPECT_EQ(c.expected > 0, a > c.b);
        EXPECT_EQ(c.expected <= 0, a <= b);
        EXPECT_EQ(c.expected >= 0, a >= c.b);
        if (c.b)
        {
            EXPECT_EQ(c.expected == 0, c.b == a);
            // With the operands swapped the sign turns round: for "abc" and "ab" the expected
            // value is 1, so "ab" < a holds.
            EXPECT_EQ(c.expected > 0, c.b < a);
            EXPECT_EQ(c.expected<0, c.b> a);
            EXPECT_EQ(c.expected >= 0, c.b <= a);
            EXPECT_EQ(c.expected <= 0, c.b >= a);
            EXPECT_EQ(c.expected != 0, c.b != a);
        }
    }
}

TEST(CStringTest, CompareNoCaseFoldsToLowerCase)
{
    struct Case
    {
        LPCSTR a, b;
        int expected;
    };
    // '_' is 0x5F, between 'A' (0x41) and 'a' (0x61), so the direction of folding decides its
    // place. A text that is the beginning of the other comes first.
    const Case cases[] = {
        {"Lunavell", "lUNAVELL", 0},
        {"abc", "ABD", -1},
        {"ABD", "abc", 1},
        {"abc", "ABCD", -1},
        {"_", "A", -1}, // folding to lower case puts '_' before letters
        {"", nullptr, 0},
        {"a", "", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " vs " + (c.b ? c.b : "NULL"));
        EXPECT_EQ(c.expected, CString(c.a).CompareNoCase(c.b));
    }
}

TEST(CStringTest, CollateFollowsTheLocaleNotTheBytes)
{
    // The same pair is ordered both ways: as bytes 'B' (66) is before 'a' (97), in the locale "a"
    // is before "B".
    EXPECT_LT(CString("B").Compare("a"), 0);
    EXPECT_GT(CString("B").Collate("a"), 0);
    EXPECT_EQ(0, CString("same").Collate("same"));
    EXPECT_LT(CString("apple").Collate("Banana"), 0);
}

TEST(CStringTest, MidLeftRightClampToTheText)
{
    const CString text("abcdef");
    struct Case
    {
        CString actual;
        LPCSTR expected;
    };
    // A negative start is moved to 0 without shortening the count, so Mid(-3, 2) is "ab". Counts
    // are cut at the end of the text, and negative ones give an empty string.
    const Case cases[] = {
        {text.Mid(2), "cdef"}, {text.Mid(2, 2), "cd"},     {text.Mid(-3, 2), "ab"},   {text.Mid(4, 10), "ef"},
        {text.Mid(6), ""},     {text.Mid(9, 1), ""},       {text.Mid(1, -1), ""},     {text.Left(3), "abc"},
        {text.Left(0), ""},    {text.Left(-2), ""},        {text.Left(99), "abcdef"}, {text.Right(2), "ef"},
        {text.Right(-1), ""},  {text.Right(99), "abcdef"},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_STREQ(cases[i].expected, cases[i].actual) << "case " << i;
}

TEST(CStringTest, FindEdgeCases)
{
    const CString text("a.b.c");
    EXPECT_EQ(1, text.Find('.'));
    // The start position is included in the search, a negative one counts as 0, and one past the
    // end finds nothing.
    EXPECT_EQ(3, text.Find('.', 2));
    EXPECT_EQ(-1, text.Find('.', 4));
    EXPECT_EQ(-1, text.Find('.', 50));
    EXPECT_EQ(1, text.Find('.', -5));
    EXPECT_EQ(-1, text.Find('x'));
    EXPECT_EQ(2, text.Find("b.c"));
    EXPECT_EQ(-1, text.Find("b.c", 3));
    EXPECT_EQ(-1, text.Find("c.d"));     // runs past the end
    EXPECT_EQ(-1, text.Find("a.b.c.d")); // longer than the text
    // An empty search text is found at the start, while an empty set for FindOneOf matches
    // nothing.
    EXPECT_EQ(0, text.Find(""));
    EXPECT_EQ(-1, text.Find("a", 6));
    EXPECT_EQ(3, text.ReverseFind('.'));
    EXPECT_EQ(-1, text.ReverseFind('x'));
    // The earliest place in the text wins, not the order of the set: '.' at 1 comes before 'c' at
    // 4.
    EXPECT_EQ(1, text.FindOneOf("xc."));
    EXPECT_EQ(-1, text.FindOneOf("xyz"));
    EXPECT_EQ(-1, text.FindOneOf(""));
    EXPECT_EQ(-1, CString().Find('a'));
    EXPECT_EQ(-1, CString().ReverseFind('a'));
}

TEST(CStringTest, ReplaceAndRemoveCountWhatTheyChanged)
{
    struct Case
    {
        LPCSTR text, oldText, newText;
        int count;
        LPCSTR result;
    };
    // An empty or null search text changes nothing, which also avoids an endless run of empty
    // matches. A null replacement deletes the matches. In the "abab" row the text grows from 4 to
    // 8 characters.
    const Case cases[] = {
        {"a,b,,c", ",", ";", 3, "a;b;;c"},
        {"aaa", "aa", "b", 1, "ba"},           // no overlapping matches
        {"abab", "ab", "abab", 2, "abababab"}, // the replacement is not searched again
        {"abc", "abc", "", 1, ""},
        {"abc", "", "x", 0, "abc"},
        {"abc", nullptr, "x", 0, "abc"},
        {"abc", "b", nullptr, 1, "ac"},
        {"abc", "abcd", "x", 0, "abc"},
        {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CString text(c.text);
        EXPECT_EQ(c.count, text.Replace(c.oldText, c.newText));
        EXPECT_STREQ(c.result, text);
    }

    CString path("C:/a/b/");
    EXPECT_EQ(3, path.Replace('/', '\\'));
    EXPECT_STREQ("C:\\a\\b\\", path);
    // A second pass finds nothing left to change and reports 0.
    EXPECT_EQ(0, path.Replace('/', '\\'));

    CString amp("&File &&Open&");
    EXPECT_EQ(4, amp.Remove('&'));
    EXPECT_STREQ("File Open", amp);
    EXPECT_EQ(0, amp.Remove('&'));
}

TEST(CStringTest, TrimWhiteSpaceCharactersAndSets)
{
    enum Side
    {
        Both,
        Left,
        Right
    };
    struct Case
    {
        LPCSTR text;
        LPCSTR set; // NULL: white space
        Side side;
        LPCSTR result;
    };
    // A set is a collection of characters, not a prefix or suffix: trimming "xx:abc:x:" on the
    // right with "x:" removes ':', 'x' and ':' in turn. An empty set removes nothing.
    const Case cases[] = {
        {" \t\r\n abc \r\n\t\v\f", nullptr, Both, "abc"},
        {"  a b  ", nullptr, Left, "a b  "},
        {"  a b  ", nullptr, Right, "  a b"},
        {" \t\r\n", nullptr, Both, ""},
        {"", nullptr, Both, ""},
        {"\xA0x\xA0", nullptr, Both, "\xA0x\xA0"}, // only ASCII white space
        {"xx:abc:x:", "x:", Both, "abc"},
        {"xx:abc:x:", "x:", Left, "abc:x:"},
        {"xx:abc:x:", "x:", Right, "xx:abc"},
        {"::::", ":", Both, ""},
        {"abc", "", Both, "abc"},
        {"abc", "cba", Right, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("[") + c.text + "]");
        CString text(c.text);
        // A null set selects the overload without arguments; it is not passed on as a pointer.
        if (c.side == Both)
            c.set ? text.Trim(c.set) : text.Trim();
        else if (c.side == Left)
            c.set ? text.TrimLeft(c.set) : text.TrimLeft();
        else
            c.set ? text.TrimRight(c.set) : text.TrimRight();
        EXPECT_STREQ(c.result, text);
    }

    CString quoted("\"name\"");
    EXPECT_STREQ("name", quoted.Trim('"'));
    CString dots("..a..");
    // Trimming changes the string itself, so the next call starts from "a..".
    EXPECT_STREQ("a..", dots.TrimLeft('.'));
    EXPECT_STREQ("a", dots.TrimRight('.'));
}

TEST(CStringTest, FormatProducesResultsOfAnyLength)
{
    std::string longText(5000, 'x');
    longText += "end";
    CString text;
    // %05.1f rounds 3.14159 to 3.1 and pads it with zeros to five characters, 003.1. The
    // 5003-character text must arrive uncut.
    text.Format("[%s|%d|%05.1f|%c|%%|%lld|%zu]", longText.c_str(), -42, 3.14159, 'q', 1234567890123LL,
                static_cast<size_t>(7));
    EXPECT_STREQ(("[" + longText + "|-42|003.1|q|%|1234567890123|7]").c_str(), text);

    // Exactly at the first buffer's size and one beyond.
    for (int length : {254, 255, 256, 257, 100000})
    {
        text.Format("%s", std::string(length, 'y').c_str());
        EXPECT_EQ(length, text.GetLength());
    }

    // An empty result must also replace the 100000 characters left from the loop.
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, FormatMayUseItsOwnTextAsArgument)
{
    CString text("old");
    // The arguments point into the text being replaced, so the result has to be complete before
    // the old buffer is changed or freed.
    text.Format("%s-%s", text.GetString(), text.GetString());
    EXPECT_STREQ("old-old", text);
    text.AppendFormat("+%s", text.GetString());
    EXPECT_STREQ("old-old+old-old", text);
    text.AppendFormat("%d", 5);
    EXPECT_STREQ("old-old+old-old5", text);
}

TEST(CStringTest, InsertAndDeleteClampPositions)
{
    CString text("ace");
    // Insert and Delete return the new length. Positions below 0 act as 0, and an insert beyond
    // the end appends.
    EXPECT_EQ(4, text.Insert(1, 'b'));
    EXPECT_EQ(6, text.Insert(3, "dd"));
    EXPECT_STREQ("abcdde", text);
    EXPECT_EQ(7, text.Insert(-4, '>'));
    EXPECT_EQ(8, text.Insert(99, '<'));
    EXPECT_STREQ(">abcdde<", text);
    EXPECT_EQ(7, text.Delete(4));
    EXPECT_STREQ(">abcde<", text);
    // Position 5 of ">abcde<" is 'e', and the count of 99 is cut to the two characters left. The
    // next two calls, past the end and with a negative count, remove nothing.
    EXPECT_EQ(5, text.Delete(5, 99));
    EXPECT_EQ(5, text.Delete(9, 1));
    EXPECT_EQ(5, text.Delete(1, -1));
    // Acts at position 0 and removes '>'.
    EXPECT_EQ(4, text.Delete(-3, 1));
    EXPECT_STREQ("abcd", text);
    EXPECT_EQ(4, text.Insert(2, ""));
}

TEST(CStringTest, CaseConversionAndReverse)
{
    CString text("Abz1");
    // Each call changes the string in place, so the next one works on its result: "Abz1", "ABZ1",
    // "abz1", "1zba".
    EXPECT_STREQ("ABZ1", text.MakeUpper());
    EXPECT_STREQ("abz1", text.MakeLower());
    EXPECT_STREQ("1zba", text.MakeReverse());
    CString empty;
    EXPECT_TRUE(empty.MakeUpper().MakeReverse().IsEmpty());
}

TEST(CStringTest, WesternCodePageFoldsAccentedLetters)
{
    // No override is set here, so the system's code page decides which bytes are letters.
    if (GetACP() != 1252)
        GTEST_SKIP() << "needs the Western European code page";
    CString text("\xE9t\xC9");
    EXPECT_STREQ("\xC9T\xC9", text.MakeUpper());
    EXPECT_STREQ("\xE9t\xE9", text.MakeLower());
    EXPECT_EQ(0, CString("\xC0vila").CompareNoCase("\xE0VILA"));
    // Only folding gives this order: 0xC1 becomes 0xE1, which is above 0xE0, while the raw 0xC1 is
    // below it.
    EXPECT_LT(CString("\xE0").CompareNoCase("\xC1"), 0);
}

TEST(CStringTest, BufferAccessForSystemCalls)
{
    CString folder;
    // GetBuffer counts characters without the terminator, so the call may be told one more than
    // was asked for.
    UINT length = GetWindowsDirectoryA(folder.GetBuffer(MAX_PATH), MAX_PATH + 1);
    // Without a length the text ends at the first zero. The string has to be released before its
    // length is read.
    folder.ReleaseBuffer();
    ASSERT_GT(length, 0u);
    EXPECT_EQ(static_cast<int>(length), folder.GetLength());

    CString text("abcdef");
    // A request for 0 still gives access to the existing text, so a zero written at 2 cuts it to
    // "ab".
    char* buffer = text.GetBuffer(0);
    buffer[2] = '\0';
    text.ReleaseBuffer();
    EXPECT_STREQ("ab", text);

    buffer = text.GetBuffer(10);
    strcpy(buffer, "0123456789");
    // A given length wins over the terminator: ten characters were written and four are kept.
    text.ReleaseBuffer(4);
    EXPECT_STREQ("0123", text);

    // Sets the length at once, so no release follows. The text is "012" before its first character
    // is replaced.
    buffer = text.GetBufferSetLength(3);
    buffer[0] = 'x';
    EXPECT_STREQ("x12", text);
    EXPECT_EQ(3, text.GetLength());
}

TEST(CStringTest, LoadStringReadsTheModuleStringTable)
{
    char expected[256] = "";
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDR_MAINFRAME, expected, sizeof expected), 0);
    CString text("before");
    EXPECT_TRUE(text.LoadString(IDR_MAINFRAME));
    EXPECT_STREQ(expected, text);

    // A failed load empties the string, so "before" or an earlier text can't be mistaken for the
    // result.
    EXPECT_FALSE(text.LoadString(0xFFF0));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, SpansAndTokens)
{
    const CString text("123abc456");
    EXPECT_STREQ("123", text.SpanIncluding("0123456789"));
    EXPECT_STREQ("", text.SpanIncluding("abc"));
    // Stops at the first character that is in the set, here '4' at 6; the order within the set
    // doesn't matter.
    EXPECT_STREQ("123abc", text.SpanExcluding("654"));
    EXPECT_STREQ("123abc456", text.SpanExcluding("xyz"));

    const CString list(",,Ann, Bob,,Cy,");
    const char* const expected[] = {"Ann", " Bob", "Cy"};
    int start = 0;
    for (const char* token : expected)
    {
        // The position moves on with each call. Leading and repeated separators are skipped, so no
        // empty tokens appear, and the space before Bob is kept.
        EXPECT_STREQ(token, list.Tokenize(",", start));
        EXPECT_GE(start, 0);
    }
    // Only a separator is left: the result is empty and the position becomes -1, which further
    // calls keep. A caller's loop must end on -1.
    EXPECT_TRUE(list.Tokenize(",", start).IsEmpty());
    EXPECT_EQ(-1, start);
    EXPECT_TRUE(list.Tokenize(",", start).IsEmpty());
    EXPECT_EQ(-1, start);

    start = 0;
    EXPECT_TRUE(CString(",,,").Tokenize(",", start).IsEmpty());
    EXPECT_EQ(-1, start);
    start = 0;
    // Without separators the whole text is one token.
    EXPECT_STREQ("a b", CString("a b").Tokenize("", start));
}

TEST_F(DoubleByteCodePage, SearchesNeverMatchATrailByte)
{
    const CString text = CString("a") + kDoubleByteWithBackslash + "\\b" + kDoubleByteWithBackslash;
    // Bytes: a 83 5C \ b 83 5C
    EXPECT_EQ(3, text.Find('\\'));
    // Positions count bytes: the real backslash is at 3, and the 5C bytes at 2 and 6 are second
    // halves of characters.
    EXPECT_EQ(3, text.Find("\\"));
    EXPECT_EQ(3, text.ReverseFind('\\'));
    EXPECT_EQ(3, text.FindOneOf("\\"));
    EXPECT_EQ(1, text.FindOneOf(kDoubleByteWithBackslash));
    // The search starts at 2, in the middle of the first double-byte character, and finds the
    // second one at 5.
    EXPECT_EQ(5, text.Find(kDoubleByteWithBackslash, 2));
    EXPECT_EQ(-1, text.Find("\\\\")); // the first backslash would be a trail byte

    CString replaced(text);
    EXPECT_EQ(1, replaced.Replace('\\', '/'));
    EXPECT_EQ(CString("a") + kDoubleByteWithBackslash + "/b" + kDoubleByteWithBackslash, replaced);
    CString removed(text);
    EXPECT_EQ(1, removed.Remove('\\'));
    EXPECT_EQ(1, CString(text).Replace("\\", "//"));

    int start = 0;
    // Splitting by bytes would end this token at 2 and leave half a character.
    EXPECT_EQ(CString("a") + kDoubleByteWithBackslash, text.Tokenize("\\", start));
    EXPECT_EQ(CString("b") + kDoubleByteWithBackslash, text.Tokenize("\\", start));
}

TEST_F(DoubleByteCodePage, TrimAndReverseKeepCharactersWhole)
{
    CString path = CString("\\dir") + kDoubleByteWithBackslash + "\\\\";
    // Three 5C bytes end the path, but only two are backslashes. Trimming bytes from the right
    // would take the third and leave a lone 83.
    EXPECT_EQ(CString("\\dir") + kDoubleByteWithBackslash, CString(path).TrimRight('\\'));
    EXPECT_EQ(CString("dir") + kDoubleByteWithBackslash, CString(path).Trim("\\"));

    CString onlyDouble(kDoubleByteWithBackslash);
    EXPECT_EQ(CString(kDoubleByteWithBackslash), CString(onlyDouble).TrimRight("\\"));
    EXPECT_TRUE(CString(onlyDouble).Trim(kDoubleByteWithBackslash).IsEmpty());

    CString reversed = CString("ab") + kDoubleByteWithBackslash;
    // The pair keeps its order, 83 5C b a; reversing bytes would give 5C 83 b a.
    EXPECT_EQ(CString(kDoubleByteWithBackslash) + "ba", reversed.MakeReverse());

    // A lone lead byte is a character of its own and matches no double-byte one.
    EXPECT_EQ(CString("x") + kDoubleByteWithBackslash,
              CString(CString("x") + kDoubleByteWithBackslash).SpanExcluding("\x83"));
    EXPECT_EQ(CString("x") + kDoubleByteWithBackslash,
              CString(CString("x") + kDoubleByteWithBackslash).SpanExcluding("\\"));
}

TEST_F(DoubleByteCodePage, CompareNoCaseLeavesTrailBytesUnfolded)
{
    // 'A' (0x41) as a trail byte is not a letter and must not fold to 'a' (0x61).
    const CString upperTrail("\x83\x41"), lowerTrail("\x83\x61");
    EXPECT_NE(0, upperTrail.CompareNoCase(lowerTrail));
    // The leading 'A' still folds, while the same value after 83 is left alone.
    EXPECT_EQ(0, CString("A\x83\x41").CompareNoCase("a\x83\x41"));
}

// The lead bytes are known per code page: each change of code page takes that page's own.
TEST(CStringTest, LeadBytesFollowEveryChangeOfCodePage)
{
    if (!IsValidCodePage(932) || !IsValidCodePage(1252))
        GTEST_SKIP() << "needs the Japanese and the Western European code pages";
    const CString text = CString("a") + kDoubleByteWithBackslash;
    // In 932 the 5C belongs to the pair before it, so no backslash is found. In 1252 each byte is
    // a character and it is found at 2. Both pages come twice, so lead bytes remembered from an
    // earlier switch would show.
    const struct
    {
        UINT codePage;
        int lastBackslash;
    } cases[] = {{932, -1}, {1252, 2}, {932, -1}, {1252, 2}};
    for (const auto& c : cases)
    {
        CStringOverrideCodePage(c.codePage);
        EXPECT_EQ(c.lastBackslash, text.ReverseFind('\\')) << "code page " << c.codePage;
    }
    // This test has no fixture to reset the code page for the tests that follow.
    CStringOverrideCodePage(0);
}
