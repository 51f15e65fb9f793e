/*
 * Feeds tables of inputs to the string helpers and compares the edited text or filled array, plus
 * the BOOL result where it is checked. The helpers work in place on a CString or CStringArray, so
 * each case starts from a fresh copy. Items turns an array into a vector that gtest can compare
 * and print, and Fill does the reverse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScopedCodePage.h"
#include "util/UtilString.h"

namespace
{
// Copies the elements in index order as std::string, so the comparison is by content and
// case-sensitive. The sort tests depend on that to tell "A" from "a".
std::vector<std::string> Items(const CStringArray& array)
{
    std::vector<std::string> items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back(std::string(array[i]));
    return items;
}

// Empties the array first, so a test can refill the same one halfway through. Returning the
// argument itself lets the call sit inside the call being tested.
CStringArray& Fill(CStringArray& array, const std::vector<std::string>& items)
{
    array.RemoveAll();
    for (const std::string& item : items)
        array.Add(item.c_str());
    return array;
}

TEST(UtilStrRemoveChars, RemovesEveryCharacterOfTheSet)
{
    const struct
    {
        const char* text;
        const char* set;
        const char* expected;
        // TRUE when at least one character went. An empty set or an empty text gives FALSE and
        // leaves the text as it was.
        BOOL removed;
    } cases[] = {
        {"&File", "&", "File", TRUE},       {"&Save && &Load", "&", "Save  Load", TRUE},
        {"a-b_c-d", "-_", "abcd", TRUE},    {"&&&", "&", "", TRUE},
        {"Plain", "&", "Plain", FALSE},     {"Plain", "", "Plain", FALSE},
        {"Caf\xE9!", "\xE9", "Caf!", TRUE}, {"", "&", "", FALSE},
    };
    for (const auto& c : cases)
    {
        CString text = c.text;
        EXPECT_EQ(c.removed, UtilStrRemoveChars(text, c.set)) << c.text;
        EXPECT_STREQ(c.expected, text) << c.text;
    }
}

TEST(UtilStrRemoveChars, RemovesWholeDoubleByteCharactersOnly)
{
    // In code page 932 the second byte of a character can equal a backslash or a bar. Removing
    // byte by byte would cut such a character in half.
    ScopedCodePage japanese(932);
    const struct
    {
        const char* text;
        const char* set;
        const char* expected;
    } cases[] = {
        {SJIS_TRAIL_BACKSLASH "\\x", "\\", SJIS_TRAIL_BACKSLASH "x"},
        {"a" SJIS_TRAIL_BAR "|b", "|", "a" SJIS_TRAIL_BAR "b"},
        {"a" SJIS_TRAIL_BACKSLASH "b" SJIS_TRAIL_BACKSLASH, SJIS_TRAIL_BACKSLASH, "ab"},
    };
    for (const auto& c : cases)
    {
        CString text = c.text;
        EXPECT_TRUE(UtilStrRemoveChars(text, c.set));
        EXPECT_STREQ(c.expected, text);
    }
}

TEST(UtilStrTrimBlanks, TrimsControlCharactersAndBlanksAtBothEnds)
{
    // Blanks and control characters up to 0x1F go, while 0x7F and 0xA0 count as text. In the third
    // case 0x7F ends the trimming on the right, so the blank before it stays.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  Anna  ", "Anna"},
        {"\t\r\n Anna Smith\r\n", "Anna Smith"},
        {"\x01\x1F x \x7F", "x \x7F"},
        {"Caf\xE9", "Caf\xE9"},
        {"\xA0word\xA0", "\xA0word\xA0"},
        {"x", "x"},
        {" \t \t", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        CString text = c.text;
        // The result tells whether text is left, not whether something was cut: "x" gives TRUE
        // unchanged, " \t \t" gives FALSE.
        EXPECT_EQ(*c.expected != '\0', UtilStrTrimBlanks(text) != FALSE) << c.text;
        EXPECT_STREQ(c.expected, text) << c.text;
    }
}

TEST(UtilStrSplit, SplitsAndTrimsPieces)
{
    using Pieces = std::vector<std::string>;
    const struct
    {
        const char* text;
        const char* delimiter;
        // Applies to pieces that are empty after trimming, so " , " gives two empty pieces or
        // none. An empty text gives no piece even with TRUE, and an empty delimiter leaves the
        // text as one piece.
        BOOL keepEmpty;
        Pieces expected;
    } cases[] = {
        {"Anna Smith , Beth", ",", FALSE, {"Anna Smith", "Beth"}},
        {"a,,b", ",", FALSE, {"a", "b"}},
        {"a,,b", ",", TRUE, {"a", "", "b"}},
        {"a,", ",", FALSE, {"a"}},
        {"a,", ",", TRUE, {"a", ""}},
        {",a", ",", TRUE, {"", "a"}},
        {" , ", ",", FALSE, {}},
        {" , ", ",", TRUE, {"", ""}},
        {"single", ",", FALSE, {"single"}},
        {"a;b,c", ";", FALSE, {"a", "b,c"}},
        {"a, b", "", FALSE, {"a, b"}},
        {"a::b::c", "::", FALSE, {"a", "b", "c"}},
        {"", ",", TRUE, {}},
    };
    for (const auto& c : cases)
    {
        CStringArray pieces;
        // Must be gone afterwards, even when the split finds nothing, because the helper replaces
        // the contents instead of appending.
        pieces.Add("stale");
        EXPECT_EQ(!c.expected.empty(), UtilStrSplit(c.text, c.delimiter, c.keepEmpty, pieces) != FALSE)
            << c.text;
        EXPECT_EQ(c.expected, Items(pieces)) << "[" << c.text << "] keepEmpty " << c.keepEmpty;
    }
}

TEST(UtilStrArraySortNoCase, SortsIgnoringCaseAndKeepsEqualTextsInOrder)
{
    using Names = std::vector<std::string>;
    // The first two cases differ just in the order of "A" and "a", and the results keep that
    // order, so the sort has to be stable.
    const struct
    {
        Names input;
        Names expected;
    } cases[] = {
        {{"b", "A", "a"}, {"A", "a", "b"}},
        {{"b", "a", "A"}, {"a", "A", "b"}},
        {{"Winter", "autumn", "SPRING", "summer", "Autumn"},
         {"autumn", "Autumn", "SPRING", "summer", "Winter"}},
        {{"z", "y", "x", "w", "v"}, {"v", "w", "x", "y", "z"}},
        {{"Default"}, {"Default"}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        CStringArray array;
        UtilStrArraySortNoCase(Fill(array, c.input));
        EXPECT_EQ(c.expected, Items(array));
    }
}

TEST(UtilStrSwapIfGreater, SwapsOnlyAGreaterElementWithItsNextNeighbour)
{
    CStringArray array;
    Fill(array, {"b", "A", "a", "B"});
    EXPECT_TRUE(UtilStrSwapIfGreater(array, 0));
    EXPECT_EQ((std::vector<std::string>{"A", "b", "a", "B"}), Items(array));

    Fill(array, {"A", "a", "b", "B"});
    EXPECT_FALSE(UtilStrSwapIfGreater(array, 0)); // equal ignoring case
    EXPECT_FALSE(UtilStrSwapIfGreater(array, 1)); // already in order
    // By byte value "b" (0x62) is above "B" (0x42), so a case-sensitive comparison would swap
    // here.
    EXPECT_FALSE(UtilStrSwapIfGreater(array, 2));
    EXPECT_FALSE(UtilStrSwapIfGreater(array, 3)); // no neighbour
    // An index outside the array is answered with FALSE, and the comparison below shows that
    // nothing moved.
    EXPECT_FALSE(UtilStrSwapIfGreater(array, -1));
    EXPECT_FALSE(UtilStrSwapIfGreater(array, 10));
    EXPECT_EQ((std::vector<std::string>{"A", "a", "b", "B"}), Items(array));
}

TEST(UtilStrCleanLabel, TurnsDialogLabelsIntoReportText)
{
    // One ampersand goes, the first: "Mother && child:" keeps one of its pair, while "&Save &&
    // load" loses the leading one and keeps the pair. Colons and blanks at the end go as a mixed
    // run, so "  &To date: : " becomes "to date".
    const struct
    {
        const char* label;
        BOOL lowerCase;
        const char* expected;
    } cases[] = {
        {"  &From:", FALSE, "From"},
        {"  &To date: : ", TRUE, "to date"},
        {"Mother && child:", FALSE, "Mother & child"},
        {"&Save && load", FALSE, "Save && load"},
        {"&Conception date:", FALSE, "Conception date"},
        {"Plain", TRUE, "plain"},
        {"::", FALSE, ""},
        {"", TRUE, ""},
    };
    for (const auto& c : cases)
    {
        CString text = c.label;
        UtilStrCleanLabel(text, c.lowerCase);
        EXPECT_STREQ(c.expected, text) << c.label;
    }
}
} // namespace
