#include "util/UtilComboPen.h"

#include "util/UtilComboStyle.h"
#include "util/UtilDraw.h"

namespace
{
// Blank texts of different lengths, one per offered style 0 to 4.
const char* const kTexts[] = {" ", "  ", "   ", "     ", "       "};
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboPen, CUtilComboStyle)
END_MESSAGE_MAP()

CUtilComboPen::CUtilComboPen() : CUtilComboStyle(UtilPenSolid) {}

void CUtilComboPen::AddItems()
{
    for (int code = UtilPenSolid; code <= UtilPenDashDotDot; ++code)
    {
        const int item = AddString(kTexts[code]);
        if (item >= 0)
            SetItemData(item, static_cast<DWORD_PTR>(code));
    }
}

void CUtilComboPen::DrawSample(CDC* dc, RECT sample, int index, const DRAWITEMSTRUCT* draw)
{
    if ((draw->itemState & ODS_FOCUS) && !InList(draw))
    {
        UtilDrawFocusFrame(dc, &sample);
        InflateRect(&sample, -1, -1);
    }
    dc->FillSolidRect(&sample, m_back);
    // A border style that is not offered (none, inside frame) shows no line rather than a solid one.
    if (index >= 0)
    {
        CPen pen;
        CPen* oldPen = UtilSelectPen(dc, &pen, m_ink, static_cast<int>(GetItemData(index)), 1);
        const COLORREF oldBack = dc->SetBkColor(m_back);
        const int middle = sample.top + (sample.bottom - sample.top) / 2;
        dc->MoveTo(sample.left, middle);
        dc->LineTo(sample.right, middle);
        dc->SetBkColor(oldBack);
        UtilRestoreObject(dc, &pen, oldPen);
    }
    if ((draw->itemState & ODS_SELECTED) && InList(draw))
        UtilDrawHighlightFrame(dc, &sample);
}
