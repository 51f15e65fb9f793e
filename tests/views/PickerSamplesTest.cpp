// The theme pickers show a fill or a mark exactly as the month paints the same codes.
#include <gtest/gtest.h>

#include <windows.h>

#include "classlib/Dialog.h"
#include "tests/classlib/DialogTemplate.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilComboChar.h"
#include "util/UtilComboFill.h"
#include "util/UtilDraw.h"
#include "views/MonthPainters.h"

namespace
{
// Compares what the two owner-drawn theme pickers paint with what the month's own painters paint
// for the same codes and colours. The fixture builds a dialog with two combo boxes, attaches the
// picker classes and fills them; each test then draws a list item on one canvas and the month's
// version on another, and compares the pixels. The combos must exist as windows before they are
// subclassed, and be subclassed before Init.
const WORD kFillId = 100;
const WORD kCharId = 101;
const DWORD kPickerStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
const COLORREF kInk = RGB(200, 30, 60);
const COLORREF kGaps = RGB(240, 250, 180);
const COLORREF kOutline = RGB(0, 40, 140);

class PickerSamplesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        tpl.Add("ComboBox", "", kFillId, kPickerStyle, 5, 5, 80, 100);
        tpl.Add("ComboBox", "", kCharId, kPickerStyle, 90, 5, 60, 100);
        ASSERT_TRUE(dialog.CreateIndirect(tpl.Get()));
        ASSERT_TRUE(fill.SubclassDlgItem(kFillId, &dialog));
        ASSERT_TRUE(mark.SubclassDlgItem(kCharId, &dialog));
        ASSERT_NE(fill.Init(), 0u);
        ASSERT_NE(mark.Init(), 0u);
    }
    // The window goes while fill and mark still exist, because gtest runs TearDown before it
    // destroys the fixture's members.
    void TearDown() override { dialog.DestroyWindow(); }

    // An item of the dropped list, neither selected nor focused.
    static void DrawListItem(CComboBox& combo, int item, TestCanvas& canvas, const RECT& rect)
    {
        // The state of 0 keeps selection and focus colours out of the comparison. The last member,
        // itemData, is also 0 for every item, so the code cannot be told from it.
        DRAWITEMSTRUCT draw = {ODT_COMBOBOX,
                               (UINT)combo.GetDlgCtrlID(),
                               (UINT)item,
                               ODA_DRAWENTIRE,
                               0,
                               combo.m_hWnd,
                               canvas.dc()->m_hDC,
                               rect,
                               0};
        combo.DrawItem(&draw);
    }

    CDialogTemplate tpl{WS_POPUP, 200, 80};
    CDialog dialog;
    CUtilComboFill fill;
    CUtilComboChar mark;
};
} // namespace

TEST_F(PickerSamplesTest, FillSampleIsTheMonthBoxFillOfTheSameCode)
{
    const RECT item = {0, 0, 64, 18};
    fill.SetColors(kInk, kGaps);
    for (int i = 0; i < fill.GetCount(); ++i)
    {
        const int code = static_cast<int>(fill.GetItemData(i));
        MonthTextLook look;
        look.back = kInk;
        look.backStyle = code;
        look.border = kOutline;
        look.borderStyle = UtilPenSolid;
        look.gaps = kGaps;
        // Both canvases start in the same colour, so pixels that neither painter touches also
        // compare equal.
        TestCanvas month(64, 18, RGB(1, 2, 3));
        look.DrawBox(month.dc(), &item, RGB(1, 2, 3));
        TestCanvas picker(64, 18, RGB(1, 2, 3));
        DrawListItem(fill, i, picker, item);
        // Inside the month box's border.
        const RECT inside = {1, 1, 63, 17};
        EXPECT_EQ(picker.Pixels(inside), month.Pixels(inside)) << "code " << code;
    }
}

TEST_F(PickerSamplesTest, CharSampleIsTheMonthMarkOfTheSameCodes)
{
    const struct
    {
        const char* face;
        int code;
        int fillStyle;
        int penStyle;
    } cases[] = {
        {"Wingdings", 110, UtilFillSolid, UtilPenSolid},
        {"Wingdings", 117, UtilFillHalf, UtilPenDash},
        {"Tahoma", 'A', UtilFillCross, UtilPenDot},
        {"Tahoma", 'W', UtilFillSparse, UtilPenNull},
    };
    const RECT item = {0, 0, 60, 44};
    for (const auto& c : cases)
    {
        // Fill leaves the mark it was given selected, which is why GetCurSel names the item to
        // draw.
        ASSERT_TRUE(mark.Fill(c.code, c.face, kInk, kOutline, c.fillStyle, c.penStyle, kGaps, 1));
        TestCanvas picker(60, 44, RGB(1, 2, 3));
        DrawListItem(mark, mark.GetCurSel(), picker, item);

        MonthMarkLook look;
        look.font.CreateFont(36, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, c.face);
        look.show = 1;
        look.back = kInk;
        look.border = kOutline;
        look.gaps = kGaps;
        look.character = c.code;
        look.backStyle = c.fillStyle;
        look.borderStyle = c.penStyle;
        // This canvas starts white and the picker's does not, so the full comparison below passes
        // only if the picker paints the whole item's background white.
        TestCanvas month(60, 44, RGB(255, 255, 255));
        look.Draw(month.dc(), &item);

        // Counts the pixels that are not white; without this, two blank pictures would compare
        // equal and the test would pass.
        int inked = 0;
        for (COLORREF pixel : picker.Pixels())
            inked += pixel != RGB(255, 255, 255);
        EXPECT_GT(inked, 20) << c.face << " " << c.code << ": a glyph is drawn";
        EXPECT_EQ(picker.Pixels(), month.Pixels()) << c.face << " " << c.code;
    }
}
