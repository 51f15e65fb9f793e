// The picker combo boxes: their items, what they select and read, and what they draw.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Dialog.h"
#include "tests/classlib/DialogTemplate.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestPicture.h"
#include "util/UtilComboChar.h"
#include "util/UtilComboColor.h"
#include "util/UtilComboFill.h"
#include "util/UtilComboFont.h"
#include "util/UtilComboPen.h"
#include "util/UtilDraw.h"

namespace
{
enum : WORD
{
    // The ids run on from 100, one for each combo box that SetUp adds and subclasses.
    kColorId = 100,
    kFillId,
    kPenId,
    kFontId,
    kCharId,
};

const DWORD kFixedList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// Used for the font picker, whose items may differ in height. The other pickers use the fixed
// variant.
const DWORD kVariableList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// Matches none of the fixed colours, so selecting it leaves the colour picker without a current
// item.
const COLORREF kCustom = RGB(18, 52, 86);

// The colour dialog answered by the test.
class ScriptedComboColor : public CUtilComboColor
{
  public:
    BOOL answer = FALSE;
    COLORREF chosen = 0;
    int asked = 0;
    COLORREF offered = 0;

  protected:
    BOOL ChooseColor(COLORREF& color) override
    {
        ++asked;
        // The parameter is both input and output, so the offered colour is recorded before the
        // answer overwrites it. On a cancel it stays unchanged.
        offered = color;
        if (answer)
            color = chosen;
        return answer;
    }
};

// Faces the test names, and a character set it decides for every face.
class ScriptedComboFont : public CUtilComboFont
{
  public:
    // While this is empty, the real enumeration of the base class runs. A test that needs a known
    // list fills it first.
    std::vector<std::string> faces;
    int enumerations = 0;
    int charSet = -1; // -1: the face's own

  protected:
    void EnumFaces(CStringArray& list) override
    {
        // Counted before the branch, so scripted and real enumerations both show up in the number.
        ++enumerations;
        if (faces.empty())
        {
            CUtilComboFont::EnumFaces(list);
            return;
        }
        list.RemoveAll();
        for (const std::string& face : faces)
            list.Add(face.c_str());
    }
    int FaceCharSet(CDC* dc) override { return charSet < 0 ? CUtilComboFont::FaceCharSet(dc) : charSet; }
};

class ComboPickersTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        tpl.Add("ComboBox", "", kColorId, kFixedList, 5, 5, 60, 150);
        tpl.Add("ComboBox", "", kFillId, kFixedList, 75, 5, 60, 150);
        tpl.Add("ComboBox", "", kPenId, kFixedList, 145, 5, 60, 150);
        tpl.Add("ComboBox", "", kFontId, kVariableList | CBS_SORT, 5, 30, 120, 150);
        tpl.Add("ComboBox", "", kCharId, kFixedList, 135, 30, 60, 200);
        // Subclassing attaches the objects but does not call Init. Each test initialises the
        // pickers it needs, which lets one test check how they behave before that.
        ASSERT_TRUE(dialog.CreateIndirect(tpl.Get()));
        ASSERT_TRUE(color.SubclassDlgItem(kColorId, &dialog));
        ASSERT_TRUE(fill.SubclassDlgItem(kFillId, &dialog));
        ASSERT_TRUE(pen.SubclassDlgItem(kPenId, &dialog));
        ASSERT_TRUE(font.SubclassDlgItem(kFontId, &dialog));
        ASSERT_TRUE(mark.SubclassDlgItem(kCharId, &dialog));
        // Only position and visibility change. SWP_NOSIZE makes the two zero sizes ignored.
        dialog.SetWindowPos(NULL, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    void TearDown() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
    }

    // A notification as the control sends it to its parent.
    void Notify(CComboBox& combo, WORD code)
    {
        // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so a test that sets the selection in
        // code has to send the notification itself.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), code), (LPARAM)combo.m_hWnd);
    }

    // The user drops the list and moves to an item with the keys.
    void DropAndMoveTo(CComboBox& combo, int item)
    {
        // Opening comes first because the control then sends CBN_DROPDOWN while the old selection
        // is still in place. The later cancel tests expect that earlier state back.
        combo.ShowDropDown(TRUE);
        combo.SetCurSel(item);
        Notify(combo, CBN_SELCHANGE);
    }

    // Enter takes the item the keys moved to, Escape cancels.
    static void CloseList(CComboBox& combo, BOOL take)
    {
        combo.SendMessage(WM_KEYDOWN, take ? VK_RETURN : VK_ESCAPE, 1);
        // Confirms that the key really closed the list, so the checks that follow see the state
        // after closing.
        ASSERT_FALSE(combo.GetDroppedState());
    }

    static void Draw(CComboBox& combo, TestCanvas& canvas, int item, UINT state, const RECT& rect)
    {
        // Calls the picker's drawing directly with a canvas in place of a screen DC. Item -1 turns
        // into the largest UINT, the value that stands for no item, and the item data at the end
        // is left at zero.
        DRAWITEMSTRUCT draw = {ODT_COMBOBOX,
                               (UINT)combo.GetDlgCtrlID(),
                               (UINT)item,
                               ODA_DRAWENTIRE,
                               state,
                               combo.m_hWnd,
                               canvas.dc()->m_hDC,
                               rect,
                               0};
        combo.DrawItem(&draw);
    }

    // Leaves the list as the code that uses the picker would: a single face, already selected. The
    // drop-down tests then watch it grow into the full list.
    void InitFont(LPCSTR face)
    {
        ASSERT_NE(font.Init(), 0u);
        font.ResetContent();
        font.AddString(face);
        font.SetCurSel(0);
    }

    CString FontText() const
    {
        CString text;
        // Without a selection there is no valid index for GetLBText, so the text stays empty.
        if (font.GetCurSel() >= 0)
            font.GetLBText(font.GetCurSel(), text);
        return text;
    }

    CDialogTemplate tpl{WS_POPUP | WS_VISIBLE, 220, 140};
    CDialog dialog;
    ScriptedComboColor color;
    CUtilComboFill fill;
    CUtilComboPen pen;
    ScriptedComboFont font;
    CUtilComboChar mark;
};

std::vector<std::string> Texts(const CComboBox& combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i)
    {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(static_cast<LPCSTR>(text));
    }
    return texts;
}

std::vector<int> Codes(const CComboBox& combo)
{
    std::vector<int> codes;
    for (int i = 0; i < combo.GetCount(); ++i)
        codes.push_back(static_cast<int>(combo.GetItemData(i)));
    return codes;
}
} // namespace

TEST_F(ComboPickersTest, InitAddsTheFixedItemsOnceAndSetsTheHeights)
{
    // Field is the height of the closed box and item that of a list row. The font list is still
    // empty and its rows vary, so -1 skips its row check. The character picker has 254 - 33 + 1 =
    // 222 items.
    const struct
    {
        CUtilComboPicker* picker;
        int items;
        int field;
        int item;
    } cases[] = {
        {&color, 17, 15, 18}, {&fill, 11, 15, 18},  {&pen, 5, 15, 18},
        {&font, 0, 15, -1},   {&mark, 222, 40, 44},
    };
    // The system reports the closed field with a margin of its own, the same for every picker.
    int fieldMargin = -1;
    for (const auto& c : cases)
    {
        const DWORD styles = c.picker->Init();
        // Init returns the picker's own style bits, and 0 is its failure value, which is why the
        // result must also differ from 0.
        EXPECT_EQ(styles, c.picker->GetStyle() & (CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                                  CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | CBS_SORT));
        EXPECT_NE(styles, 0u);
        // A second Init must be harmless: the same result, and by the next check no items added
        // twice.
        EXPECT_EQ(c.picker->Init(), styles) << "the second call";
        EXPECT_EQ(c.picker->GetCount(), c.items);
        if (fieldMargin < 0)
            fieldMargin = c.picker->GetItemHeight(-1) - c.field;
        EXPECT_EQ(c.picker->GetItemHeight(-1), c.field + fieldMargin);
        EXPECT_LE(fieldMargin, 2);
        if (c.item >= 0)
        {
            EXPECT_EQ(c.picker->GetItemHeight(0), c.item);
        }
    }
    // All the colour items share one text, so they can be told apart only by index, not by a text
    // search.
    EXPECT_EQ(Texts(color), std::vector<std::string>(17, ">>>"));
    // The order is that of the list, not of the codes, so an index must not be taken for a code:
    // code 1 sits at index 10.
    EXPECT_EQ(Codes(fill), (std::vector<int>{-1, -2, -3, -4, -5, 3, 4, 5, 2, 0, 1}));
    EXPECT_EQ(Texts(fill),
              (std::vector<std::string>{"-1", "-2", "-3", "-4", "-5", "3", "4", "5", "2", "0", "1"}));
    EXPECT_EQ(Codes(pen), (std::vector<int>{0, 1, 2, 3, 4}));
    // The texts are runs of 1, 2, 3, 5 and 7 blanks, so each item has a distinct string although
    // nothing readable is written.
    EXPECT_EQ(Texts(pen), (std::vector<std::string>{" ", "  ", "   ", "     ", "       "}));
    EXPECT_EQ(Codes(mark).front(), 33);
    EXPECT_EQ(Codes(mark).back(), 254);
}

TEST_F(ComboPickersTest, WithoutWindowOrInitTheSettersRefuseButTheColourIsKept)
{
    // This object is attached to no window at all, unlike the pickers of the fixture further down.
    CUtilComboColor loose;
    EXPECT_EQ(loose.Init(), 0u);
    EXPECT_FALSE(loose.SetColor(kCustom));
    EXPECT_EQ(loose.m_color, kCustom) << "the colour is taken without a window";

    // Subclassed but not initialised.
    EXPECT_FALSE(fill.SetColors(1, 2));
    EXPECT_FALSE(fill.SelectStyle(-1));
    EXPECT_FALSE(pen.SetColors(1, 2));
    EXPECT_FALSE(pen.SelectStyle(0));
    // The face name is valid here, so the refusal comes from the missing Init, and no items are
    // added on the way.
    EXPECT_FALSE(mark.Fill(65, "Wingdings", 0, 0, -1, 0, 0, 1));
    EXPECT_EQ(mark.GetCount(), 0);
    EXPECT_FALSE(color.SetColor(0xFFFFFF));
    EXPECT_EQ(color.GetCurSel(), CB_ERR);
}

TEST_F(ComboPickersTest, SetColorSelectsTheFixedColourOrNothing)
{
    ASSERT_NE(color.Init(), 0u);
    // A COLORREF is laid out as 0x00BBGGRR, so 0x00FFFF is yellow and 0xFF0000 is blue. The match
    // is exact: 0xFF0040 is item 13, while 0xFF0000 without the red part finds nothing.
    const struct
    {
        COLORREF value;
        int item;
    } cases[] = {
        {0x000000, 0},  {0xFFFFFF, 1},  {0x00FFFF, 7},
        {0xFF0040, 13}, {0xFF00FF, 15}, {0xFF0000, -1}, // pure blue is not the fixed blue
        {kCustom, -1},
    };
    for (const auto& c : cases)
    {
        // Leaves an old selection behind, so that -1 afterwards proves SetColor cleared it and did
        // not merely leave it alone.
        color.SetCurSel(3);
        EXPECT_EQ(color.SetColor(c.value), c.item >= 0) << std::hex << c.value;
        EXPECT_EQ(color.GetCurSel(), c.item) << std::hex << c.value;
        // The colour is stored even when no item matches and SetColor returns false.
        EXPECT_EQ(color.m_color, c.value);
    }
}

TEST_F(ComboPickersTest, AColourOutsideTheSixteenIsShownAndKeptByACancelledDropDown)
{
    ASSERT_NE(color.Init(), 0u);
    color.SetColor(kCustom);
    TestCanvas canvas(40, 20, RGB(1, 2, 3));
    // With no current item there is no index to take a colour from, so the field has to be painted
    // from m_color.
    Draw(color, canvas, -1, ODS_COMBOBOXEDIT, {0, 0, 40, 20});
    EXPECT_EQ(canvas.At(20, 10), kCustom) << "the closed field shows the colour itself";
    EXPECT_EQ(canvas.At(0, 0), kCustom) << "framed in it too";

    DropAndMoveTo(color, 9);
    // The colour follows the keys at once while the list is still open, so a cancel has to undo
    // both the colour and the selection.
    EXPECT_EQ(color.m_color, CUtilComboColor::FixedColor(9));
    CloseList(color, FALSE);
    EXPECT_EQ(color.GetCurSel(), CB_ERR);
    EXPECT_EQ(color.m_color, kCustom);

    // Cancelled after the keys passed other colours, a fixed colour comes back with its item.
    color.SetColor(CUtilComboColor::FixedColor(3));
    DropAndMoveTo(color, 9);
    CloseList(color, FALSE);
    EXPECT_EQ(color.GetCurSel(), 3);
    EXPECT_EQ(color.m_color, CUtilComboColor::FixedColor(3));
}

TEST_F(ComboPickersTest, OtherColourItemAsksTheColourDialog)
{
    ASSERT_NE(color.Init(), 0u);
    // Item is the expected selection afterwards. Cancelling brings back the old item, or none for
    // a custom colour. A chosen colour that equals a fixed one selects that item, as 0x008000 does
    // with item 8.
    const struct
    {
        COLORREF before;
        BOOL answer;
        COLORREF chosen;
        int item;
        COLORREF after;
    } cases[] = {
        {CUtilComboColor::FixedColor(5), FALSE, 0, 5, CUtilComboColor::FixedColor(5)},
        {kCustom, FALSE, 0, -1, kCustom},
        {CUtilComboColor::FixedColor(5), TRUE, kCustom, -1, kCustom},
        {kCustom, TRUE, 0x008000, 8, 0x008000},
    };
    for (const auto& c : cases)
    {
        color.SetColor(c.before);
        // The picker and its counter serve all rows, so the count is cleared to check one question
        // per row.
        color.asked = 0;
        color.answer = c.answer;
        color.chosen = c.chosen;
        DropAndMoveTo(color, CUtilComboColor::kOtherColorItem);
        CloseList(color, TRUE);
        // Moving to the item and taking it with Enter are two events, yet together they may ask
        // only once.
        EXPECT_EQ(color.asked, 1);
        EXPECT_EQ(color.offered, c.before) << "the dialog starts from the current colour";
        EXPECT_EQ(color.GetCurSel(), c.item);
        EXPECT_EQ(color.m_color, c.after);
    }

    // The keys moved the closed field to item 7 and on to the dialog: cancelling shows item 7 again,
    // the colour kept, not an item of an older drop-down.
    color.SetColor(CUtilComboColor::FixedColor(2));
    // Opens and closes the list once while item 2 is current, so the picker has been through an
    // older drop-down that the cancel below must not return to.
    color.ShowDropDown(TRUE);
    CloseList(color, TRUE);
    color.SetCurSel(7);
    Notify(color, CBN_SELCHANGE);
    color.answer = FALSE;
    // The list is closed, so no Enter follows. The notification alone has to lead to the dialog
    // and back to item 7.
    color.SetCurSel(CUtilComboColor::kOtherColorItem);
    Notify(color, CBN_SELCHANGE);
    EXPECT_EQ(color.GetCurSel(), 7);
    EXPECT_EQ(color.m_color, CUtilComboColor::FixedColor(7));
}

TEST_F(ComboPickersTest, StylesNotOfferedLeaveNoSelectionAndReadAsSolid)
{
    ASSERT_NE(fill.Init(), 0u);
    ASSERT_NE(pen.Init(), 0u);
    // Item is the expected index and read the code that GetStyle reports afterwards. A code that
    // is not offered gives index -1 and reads as -1 from the fill picker but as 0 from the pen
    // picker.
    const struct
    {
        CComboBox* picker;
        BOOL isFill;
        int code;
        int item;
        int read;
    } cases[] = {
        {&fill, TRUE, -1, 0, -1}, {&fill, TRUE, -5, 4, -5},  {&fill, TRUE, 1, 10, 1},
        {&fill, TRUE, 7, -1, -1}, {&fill, TRUE, -6, -1, -1}, {&pen, FALSE, 0, 0, 0},
        {&pen, FALSE, 4, 4, 4},   {&pen, FALSE, 5, -1, 0},   {&pen, FALSE, 6, -1, 0},
        {&pen, FALSE, -1, -1, 0},
    };
    for (const auto& c : cases)
    {
        // An item is selected beforehand, so a refused code must actively clear it.
        c.picker->SetCurSel(2);
        const BOOL selected = c.isFill ? fill.SelectStyle(c.code) : pen.SelectStyle(c.code);
        EXPECT_EQ(selected, c.item >= 0) << c.code;
        EXPECT_EQ(c.picker->GetCurSel(), c.item) << c.code;
        // GetStyle here returns the selected style code, not the window style bits that the Init
        // test compares.
        EXPECT_EQ(c.isFill ? fill.GetStyle() : pen.GetStyle(), c.read) << c.code;
    }
}

TEST_F(ComboPickersTest, FillPickerShowsNoSelectionAsSolidAndEveryItemInItsBrush)
{
    ASSERT_NE(fill.Init(), 0u);
    const COLORREF ink = RGB(200, 0, 0);
    const COLORREF back = RGB(0, 0, 200);
    fill.SetColors(ink, back);
    // Not an offered code, so the picker ends up without a selection and the field is drawn as
    // item -1.
    fill.SelectStyle(7);
    TestCanvas canvas(30, 18, RGB(1, 2, 3));
    Draw(fill, canvas, -1, ODS_COMBOBOXEDIT, {0, 0, 30, 18});
    // Checks the whole canvas, including column 29 and row 17, so a fill that stops one pixel
    // short of the exclusive edges fails.
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(pixel, ink) << "solid to the right and bottom edges";

    // A checkerboard item: both colours, nothing else.
    Draw(fill, canvas, 2, 0, {0, 0, 30, 18});
    int inked = 0;
    for (COLORREF pixel : canvas.Pixels())
    {
        ASSERT_TRUE(pixel == ink || pixel == back);
        inked += pixel == ink;
    }
    // In a checkerboard every second pixel carries the ink, 270 of the 540 here. A pattern that
    // repeats differently would also use two colours but miss this count.
    EXPECT_EQ(inked, 30 * 18 / 2);
}

TEST_F(ComboPickersTest, PenPickerDrawsItsLineAndNothingForAStyleNotOffered)
{
    ASSERT_NE(pen.Init(), 0u);
    const COLORREF line = RGB(0, 120, 0);
    const COLORREF back = RGB(250, 250, 200);
    pen.SetColors(line, back);
    TestCanvas canvas(40, 18, RGB(1, 2, 3));
    Draw(pen, canvas, 0, 0, {0, 0, 40, 18});
    // Row 9 is the middle of the 18 rows and carries the line. Row 4 lies well above it and must
    // show the background.
    EXPECT_EQ(canvas.At(20, 9), line);
    EXPECT_EQ(canvas.At(20, 4), back);
    // Unlike the fill picker, which shows a missing selection as solid, the pen picker leaves the
    // field in its background colour.
    pen.SelectStyle(5);
    Draw(pen, canvas, -1, ODS_COMBOBOXEDIT, {0, 0, 40, 18});
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(pixel, back);
}

TEST_F(ComboPickersTest, CharPickerFillSelectsTheCodeOrTheFirstItem)
{
    ASSERT_NE(mark.Init(), 0u);
    // Init has succeeded, so the refusal is due to the empty face name alone.
    EXPECT_FALSE(mark.Fill(65, "", 0, 0, -1, 0, 0, 1)) << "an empty face";
    const struct
    {
        int code;
        int item;
        int read;
    } cases[] = {{33, 0, 33}, {168, 135, 168}, {254, 221, 254}, {32, 0, 33}, {255, 0, 33}, {0, 0, 33}};
    for (const auto& c : cases)
    {
        // Item 5 belongs to none of the rows, so a call that failed to move the selection would
        // show.
        mark.SetCurSel(5);
        ASSERT_TRUE(mark.Fill(c.code, "Wingdings", 0, 0, -1, 0, 0xFFFFFF, 1)) << c.code;
        EXPECT_EQ(mark.GetCount(), 222);
        EXPECT_EQ(mark.GetCurSel(), c.item) << c.code;
        EXPECT_EQ(mark.GetChar(), c.read) << c.code;
    }
    mark.SetCurSel(-1);
    // 0 is outside the offered range 33 to 254, so it cannot be mistaken for a character.
    EXPECT_EQ(mark.GetChar(), 0);
}

TEST_F(ComboPickersTest, FontListIsFilledOnTheFirstDropDownOnly)
{
    font.faces = {"Tahoma", "Wingdings", "Courier New", "MS Sans Serif"};
    // Given in lower case on purpose: the list that replaces it holds "Tahoma", and the current
    // face must be found despite the difference.
    InitFont("tahoma");
    font.ShowDropDown(TRUE);
    font.ShowDropDown(FALSE);
    EXPECT_EQ(font.enumerations, 1);
    EXPECT_EQ(font.GetCount(), 4);
    EXPECT_STREQ(FontText(), "Tahoma") << "the current name found again, ignoring case";

    font.ShowDropDown(TRUE);
    font.ShowDropDown(FALSE);
    EXPECT_EQ(font.enumerations, 1) << "a filled list stays";

    // The holder loads another element: one face again, filled again on the next drop-down.
    font.ResetContent();
    font.AddString("Wingdings");
    font.SetCurSel(0);
    font.ShowDropDown(TRUE);
    font.ShowDropDown(FALSE);
    EXPECT_EQ(font.enumerations, 2);
    EXPECT_EQ(font.GetCount(), 4);
    EXPECT_STREQ(FontText(), "Wingdings");

    font.ResetContent();
    font.AddString("Not Installed Face");
    font.SetCurSel(0);
    font.ShowDropDown(TRUE);
    font.ShowDropDown(FALSE);
    // The old name is not kept as an extra entry either: the count stays at the four enumerated
    // faces.
    EXPECT_EQ(font.GetCurSel(), 0) << "a face that is not installed leaves the first item";
    EXPECT_EQ(font.GetCount(), 4);
}

TEST_F(ComboPickersTest, FontListHoldsTheScreensTrueTypeFaces)
{
    // No faces are scripted here, so dropping the list runs the real enumeration and the result
    // depends on the installed fonts.
    InitFont("Tahoma");
    font.ShowDropDown(TRUE);
    font.ShowDropDown(FALSE);
    EXPECT_GT(font.GetCount(), 1);
    // Wingdings has a symbol character set, so this also shows that the list is not limited to
    // text faces.
    EXPECT_GE(font.FindStringExact(-1, "Wingdings"), 0);
    EXPECT_STREQ(FontText(), "Tahoma");
}

// How far to the right the name of an item is inked, in a list item of the dropped list.
static int InkedRight(ScriptedComboFont& font, int charSet)
{
    // Forces the character set the picker sees for the face. The same name in the same font can
    // then be measured as a symbol face and as a plain one.
    font.charSet = charSet;
    TestCanvas canvas(300, 24, RGB(1, 2, 3));
    DRAWITEMSTRUCT draw = {ODT_COMBOBOX,       kFontId,         0, ODA_DRAWENTIRE, 0, font.m_hWnd,
                           canvas.dc()->m_hDC, {0, 0, 300, 24}, 0};
    font.DrawItem(&draw);
    // Any pixel that differs from the window colour counts as ink. The item must therefore paint
    // its background over all 300 x 24 pixels, or leftover canvas colour would push the result to
    // 299. Nothing inked gives -1.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    int right = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.At(x, y) != window && x > right)
                right = x;
    return right;
}

TEST_F(ComboPickersTest, OnlyASymbolFaceHasItsNameWrittenTwice)
{
    InitFont("Tahoma");
    const int plain = InkedRight(font, ANSI_CHARSET);
    // Makes sure that something was drawn at all, or the comparisons below would mean little.
    ASSERT_GT(plain, 2);
    // The second writing must reach clearly further right, by more than 10 pixels. The sets in the
    // loop below, such as 238 or 162, all contain bit 2, the value of SYMBOL_CHARSET, so a bit
    // test instead of an equality test would write their names twice.
    EXPECT_GT(InkedRight(font, SYMBOL_CHARSET), plain + 10);
    // These character sets share the bit of the symbol set's value.
    for (int charSet : {EASTEUROPE_CHARSET, TURKISH_CHARSET, ARABIC_CHARSET, THAI_CHARSET, GB2312_CHARSET})
        EXPECT_EQ(InkedRight(font, charSet), plain) << charSet;
}

TEST_F(ComboPickersTest, DroppedPickersArePicturedForAPerson)
{
    // Gives each picker a real selection and its colours, so the saved pictures show lists in
    // normal use. Nothing checks their pixels: the test fails only if a list cannot be captured or
    // saved.
    ASSERT_NE(color.Init(), 0u);
    ASSERT_NE(fill.Init(), 0u);
    ASSERT_NE(pen.Init(), 0u);
    InitFont("Tahoma");
    ASSERT_NE(mark.Init(), 0u);
    color.SetColor(CUtilComboColor::FixedColor(2));
    fill.SetColors(RGB(200, 40, 60), RGB(255, 255, 255));
    fill.SelectStyle(-3);
    pen.SetColors(RGB(0, 0, 128), RGB(255, 255, 220));
    pen.SelectStyle(1);
    // The square and the diamond, which the test display's Wingdings has.
    mark.Fill(110, "Wingdings", RGB(120, 160, 240), RGB(0, 0, 128), UtilFillCross, 0, RGB(255, 255, 255), 1);
    const struct
    {
        CComboBox* picker;
        const char* file;
    } cases[] = {
        {&color, "picker-color.bmp"}, {&fill, "picker-fill.bmp"}, {&pen, "picker-pen.bmp"},
        {&font, "picker-font.bmp"},   {&mark, "picker-char.bmp"},
    };
    for (const auto& c : cases)
    {
        c.picker->SetFocus();
        c.picker->ShowDropDown(TRUE);
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        // The dropped list is a window of its own, not part of the combo box, so its handle is
        // needed to wait for it and to capture it.
        ASSERT_TRUE(GetComboBoxInfo(c.picker->m_hWnd, &info));
        // The capture reads the screen, so the order matters: wait until the list is visible,
        // force it to paint, handle the messages still pending, and only then take the picture.
        PumpUntil([&] { return IsWindowVisible(info.hwndList) != FALSE; });
        RedrawWindow(info.hwndList, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        TestPicture picture;
        ASSERT_TRUE(picture.CaptureFromScreen(info.hwndList));
        EXPECT_TRUE(picture.SaveBesideTheTests(c.file));
        // Closed again before the next picker opens, so one list does not cover another on the
        // screen.
        c.picker->ShowDropDown(FALSE);
    }
}
