/*
 * Lists character codes and paints each as a glyph in a chosen face and style. Fill stores the
 * look, rebuilds the list and asks for a repaint; DrawItem reads the stored look back for each
 * item. An item carries its code as decimal text and as item data, and the drawing uses the data.
 */
#include "util/UtilComboChar.h"

#include "util/UtilComboStyle.h"
#include "util/UtilDraw.h"

namespace
{
const int kFieldHeight = 40;
const int kItemHeight = 44;
const int kGlyphHeight = 36;
const int kFirstCode = 33;
const int kLastCode = 254;
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboChar, CUtilComboPicker)
END_MESSAGE_MAP()

CUtilComboChar::CUtilComboChar() : CUtilComboPicker(kFieldHeight, kItemHeight, TRUE) {}

void CUtilComboChar::AddItems()
{
    // Both ends are included: 254 - 33 + 1 = 222 items.
    for (int code = kFirstCode; code <= kLastCode; ++code)
    {
        CString text;
        text.Format("%d", code);
        const int item = AddString(text);
        if (item >= 0)
            SetItemData(item, static_cast<DWORD_PTR>(code));
    }
}

BOOL CUtilComboChar::Fill(int code, LPCSTR face, COLORREF fill, COLORREF pen, int fillStyle, int penStyle,
                          COLORREF back, int penWidth)
{
    // Tested before anything changes, so a refused call leaves the old font, look and list in
    // place.
    if (!IsInitialized() || face == NULL || *face == '\0')
        return FALSE;
    m_font.DeleteObject();
    m_font.CreateFont(kGlyphHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, face);
    m_face = face;
    m_fill = fill;
    m_pen = pen;
    m_fillStyle = fillStyle;
    m_penStyle = penStyle;
    m_back = back;
    m_penWidth = penWidth;
    // The font and colours are already stored here, since DrawItem needs them for the new items.
    ResetContent();
    AddItems();
    if (!UtilComboSelectCode(this, code))
        SetCurSel(0);
    RepaintIfVisible();
    return TRUE;
}

int CUtilComboChar::GetChar() const
{
    return IsInitialized() ? UtilComboSelectedCode(this, 0) : 0;
}

void CUtilComboChar::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // An empty field comes with the item number 0xFFFFFFFF, which turns into -1 and is skipped
    // below.
    const int index = static_cast<int>(draw->itemID);
    if (!IsInitialized() || index < 0 || index >= GetCount())
        return;
    CUtilMemDC buffer;
    RECT item;
    CDC* dc = buffer.BeginItem(draw, &item);
    if (dc == NULL)
        return;
    dc->FillSolidRect(&item, RGB(255, 255, 255));
    UtilDrawGlyph(dc, &item, static_cast<int>(GetItemData(index)), &m_font, m_fill, m_fillStyle, m_pen,
                  m_penStyle, m_penWidth, m_back);
    // A selected row in the list gets the highlight frame even when it also has the focus; the
    // closed field shows at most the focus rectangle.
    if ((draw->itemState & ODS_SELECTED) && InList(draw))
        UtilDrawHighlightFrame(dc, &item);
    else if (draw->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item);
    buffer.Blit();
}
