/*
 * Finds items by the code in their item data, so neither their order nor their text matters, and
 * draws them through an off-screen buffer. DrawItem prepares the buffer and the background, lets
 * the derived class's DrawSample paint, then copies the result out. Until the base's Init has
 * succeeded, setters and drawing do nothing.
 */
#include "util/UtilComboStyle.h"

#include "util/UtilDraw.h"

namespace
{
const int kFieldHeight = 15;
const int kItemHeight = 18;
} // namespace

BOOL UtilComboSelectCode(CComboBox* combo, int code)
{
    combo->SetCurSel(-1);
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        if (static_cast<int>(combo->GetItemData(i)) == code)
        {
            combo->SetCurSel(i);
            return TRUE;
        }
    }
    return FALSE;
}

int UtilComboSelectedCode(const CComboBox* combo, int whenNone)
{
    const int selected = combo->GetCurSel();
    return selected < 0 ? whenNone : static_cast<int>(combo->GetItemData(selected));
}

CUtilComboStyle::CUtilComboStyle(int solidCode)
    : CUtilComboPicker(kFieldHeight, kItemHeight, TRUE), m_solidCode(solidCode)
{
}

BOOL CUtilComboStyle::SetColors(COLORREF ink, COLORREF back)
{
    if (!IsInitialized())
        return FALSE;
    m_ink = ink;
    m_back = back;
    RepaintIfVisible();
    return TRUE;
}

BOOL CUtilComboStyle::SelectStyle(int code)
{
    return IsInitialized() && UtilComboSelectCode(this, code);
}

// This hides the window's own GetStyle, which the base's Init reads for the combo box bits; called
// on this type, the name gives a style code.
int CUtilComboStyle::GetStyle() const
{
    return IsInitialized() ? UtilComboSelectedCode(this, m_solidCode) : m_solidCode;
}

void CUtilComboStyle::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // A field without a selection arrives as the unsigned value of -1; the cast restores it, and
    // the test below lets it through to be drawn.
    const int index = static_cast<int>(draw->itemID);
    if (!IsInitialized() || index < -1 || index >= GetCount())
        return;
    CUtilMemDC buffer;
    RECT sample;
    CDC* dc = buffer.BeginItem(draw, &sample);
    if (dc == NULL)
        return;
    dc->FillSolidRect(&sample, GetSysColor(COLOR_WINDOW));
    DrawSample(dc, sample, index, draw);
    buffer.Blit();
}
