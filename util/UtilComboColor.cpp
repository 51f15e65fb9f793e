/*
 * Keeps m_color in step with the selection of a list of colour swatches. SetColor goes from colour
 * to item, OnSelChange from item to colour, by way of the colour dialog for the last item.
 * Dropping the list saves the colour, and a restored selection brings it back. A colour outside
 * the table leaves nothing selected, and DrawItem then paints the closed field from m_color.
 */
#include "util/UtilComboColor.h"

#include "util/UtilDialogs.h"
#include "util/UtilDraw.h"

namespace
{
const int kFieldHeight = 15;
const int kItemHeight = 18;
const int kSwatchFrame = 2;

// Blue is 0xFF0040 rather than the pure 0xFF0000.
const COLORREF kFixedColors[CUtilComboColor::kOtherColorItem] = {
    0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x0000FF, 0x008080, 0x00FFFF,
    0x008000, 0x00FF00, 0x808000, 0xFFFF00, 0x800000, 0xFF0040, 0x800080, 0xFF00FF,
};
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboColor, CUtilComboPicker)
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

COLORREF CUtilComboColor::FixedColor(int item)
{
    // The table holds COLORREF values with red in the lowest byte, so item 5, 0x0000FF, is red. An
    // item out of range gives 0, the same value as black.
    return item >= 0 && item < kOtherColorItem ? kFixedColors[item] : 0;
}

CUtilComboColor::CUtilComboColor() : CUtilComboPicker(kFieldHeight, kItemHeight, TRUE) {}

void CUtilComboColor::AddItems()
{
    // The bound is inclusive for the dialog item after the 16 colours. The texts are all alike
    // because DrawItem tells items apart by index.
    for (int i = 0; i <= kOtherColorItem; ++i)
        AddString(">>>");
}

BOOL CUtilComboColor::SetColor(COLORREF color)
{
    m_color = color;
    if (!IsInitialized())
        return FALSE;
    // Cleared first, so that a colour missing from the table ends with no selection.
    SetCurSel(-1);
    int found = -1;
    for (int i = 0; i < kOtherColorItem && found < 0; ++i)
        if (kFixedColors[i] == color)
            found = i;
    if (found >= 0)
        SetCurSel(found);
    RepaintIfVisible();
    return found >= 0;
}

BOOL CUtilComboColor::ChooseColor(COLORREF& color)
{
    return UtilChooseColor(color, GetParent());
}

BOOL CUtilComboColor::OnDropDown()
{
    m_savedColor = m_color;
    // This class's map entry takes the notification first, so the base class has to be called for
    // its own part.
    return CUtilComboPicker::OnDropDown();
}

void CUtilComboColor::OnSelectionRestored()
{
    // Moving through the dropped list with the keys took the colours passed on the way.
    m_color = m_savedColor;
}

BOOL CUtilComboColor::OnSelChange()
{
    const int selected = GetCurSel();
    if (selected == kOtherColorItem)
    {
        // The dialog works on a copy, so cancelling leaves m_color as it was. SetColor then moves
        // the selection off the dialog item: 0x0000FF selects item 5, 0x123456 selects nothing.
        COLORREF chosen = m_color;
        if (ChooseColor(chosen))
            SetColor(chosen);
        else
            // The item of the colour kept, which is the one selected before unless the keys moved
            // the selection without dropping the list.
            SetColor(m_color);
    }
    else if (selected >= 0 && selected < kOtherColorItem)
        m_color = kFixedColors[selected];
    // FALSE lets the notification go on to the parent, which by then can read the new m_color.
    return FALSE;
}

void CUtilComboColor::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const int index = static_cast<int>(draw->itemID);
    // Unlike an index past the end, -1 is drawn: it is the closed field showing a colour outside
    // the table.
    if (!IsInitialized() || index < -1 || index > kOtherColorItem)
        return;
    CUtilMemDC buffer;
    RECT swatch;
    CDC* dc = buffer.BeginItem(draw, &swatch);
    if (dc == NULL)
        return;
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    COLORREF fill = m_color;
    COLORREF frame = m_color;
    if (index == kOtherColorItem)
    {
        fill = GetSysColor(COLOR_WINDOW);
        frame = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    }
    else if (index >= 0)
    {
        fill = kFixedColors[index];
        frame = selected && InList(draw) ? GetSysColor(COLOR_HIGHLIGHT) : fill;
    }
    dc->FillSolidRect(&swatch, GetSysColor(COLOR_WINDOW));
    if ((draw->itemState & ODS_FOCUS) && !InList(draw))
    {
        UtilDrawFocusFrame(dc, &swatch);
        // Keeps the swatch from painting over the focus frame.
        InflateRect(&swatch, -1, -1);
    }
    CPen pen;
    // PS_INSIDEFRAME keeps the two-pixel border within the swatch; an ordinary pen of that width
    // would be centred on the edge and spill over.
    pen.CreatePen(PS_INSIDEFRAME, kSwatchFrame, frame);
    CBrush brush;
    brush.CreateSolidBrush(fill);
    {
        // The inner block deselects pen and brush before they are destroyed, as GDI does not
        // delete a brush or pen that is still selected.
        CScopedSelect selectPen(*dc, pen);
        CScopedSelect selectBrush(*dc, brush);
        dc->Rectangle(&swatch);
    }
    if (index == kOtherColorItem)
    {
        CFont* font = GetFont();
        // Without a font of its own the control draws in the one the context holds.
        CScopedSelect select(dc->m_hDC, font ? font->m_hObject : ::GetCurrentObject(dc->m_hDC, OBJ_FONT));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->DrawText(">>>", -1, &swatch, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SetTextColor(oldText);
        dc->SetBkMode(oldMode);
    }
    buffer.Blit();
}
