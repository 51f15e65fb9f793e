/*
 * Lists the fill-style codes in the order of kCodes, each as decimal text with the code as item
 * data. DrawSample reads the code back and fills the sample with it in the picker's ink and
 * background colours.
 */
#include "util/UtilComboFill.h"

#include "classlib/String.h"
#include "util/UtilComboStyle.h"
#include "util/UtilDraw.h"

namespace
{
const int kCodes[] = {UtilFillSolid,     UtilFillDense,      UtilFillHalf,    UtilFillQuarter,
                      UtilFillSparse,    UtilFillBDiagonal,  UtilFillCross,   UtilFillDiagCross,
                      UtilFillFDiagonal, UtilFillHorizontal, UtilFillVertical};
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboFill, CUtilComboStyle)
END_MESSAGE_MAP()

CUtilComboFill::CUtilComboFill() : CUtilComboStyle(UtilFillSolid) {}

void CUtilComboFill::AddItems()
{
    for (int code : kCodes)
    {
        CString text;
        text.Format("%d", code);
        const int item = AddString(text);
        if (item >= 0)
            SetItemData(item, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(code)));
    }
}

void CUtilComboFill::DrawSample(CDC* dc, RECT sample, int index, const DRAWITEMSTRUCT* draw)
{
    // The sample shrinks by the width left for the frame, 2 for the highlight and 1 for the focus,
    // so the fill does not cover it. The rectangle is a copy, so the caller's stays as it was.
    if ((draw->itemState & ODS_SELECTED) && InList(draw))
    {
        UtilDrawHighlightFrame(dc, &sample);
        InflateRect(&sample, -2, -2);
    }
    else if (draw->itemState & ODS_FOCUS)
    {
        UtilDrawFocusFrame(dc, &sample);
        InflateRect(&sample, -1, -1);
    }
    // With nothing selected the field shows the solid fill.
    const int code = index < 0 ? UtilFillSolid : static_cast<int>(GetItemData(index));
    // The month's boxes are filled by the same call; without a pen it leaves the right and bottom
    // edges out.
    RECT filled = {sample.left, sample.top, sample.right + 1, sample.bottom + 1};
    // A sample from 0 to 20 is passed as 0 to 21 and comes out filled from 0 to 20.
    UtilDrawFramedRect(dc, &filled, m_back, m_ink, code, m_back, UtilPenNull, FALSE, 1, m_back);
}
