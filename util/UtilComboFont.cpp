/*
 * Offers font faces, each name drawn in its own face, and puts off listing them until the list is
 * first dropped. Before that the list is expected to hold one item, the current face, which
 * OnDropDown replaces by the full list and selects again. DrawItem paints straight into the
 * control's context and creates the item's font anew for each paint.
 */
#include "util/UtilComboFont.h"

#include "classlib/App.h"
#include "util/UtilWindow.h"

namespace
{
const int kFieldHeight = 15;
const int kItemHeight = 24;
const int kFaceHeight = 22;
const int kTextIndent = 2;
const UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;

// The control's own font; the GUI font when it has none.
HGDIOBJ ControlFont(CWnd& control)
{
    CFont* own = control.GetFont();
    return own ? own->m_hObject : ::GetStockObject(DEFAULT_GUI_FONT);
}
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboFont, CUtilComboPicker)
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

CUtilComboFont::CUtilComboFont() : CUtilComboPicker(kFieldHeight, kItemHeight, FALSE) {}

void CUtilComboFont::EnumFaces(CStringArray& faces)
{
    UtilEnumFonts(this, faces);
}

int CUtilComboFont::FaceCharSet(CDC* dc)
{
    // Asks about the font selected in the context, so it reports the character set the system
    // really chose, not the DEFAULT_CHARSET requested.
    return ::GetTextCharset(dc->m_hDC);
}

BOOL CUtilComboFont::OnDropDown()
{
    // Exactly one item marks a list not filled yet; once it holds several faces, later drops leave
    // it alone.
    if (!IsInitialized() || GetCount() != 1)
        return FALSE;
    CWaitCursor wait;
    CString current;
    // Read before ResetContent, which would lose it.
    GetLBText(0, current);
    CStringArray faces;
    EnumFaces(faces);
    ResetContent();
    for (INT_PTR i = 0; i < faces.GetSize(); ++i)
        AddString(faces[i]);
    const int found = FindStringExact(-1, current);
    // A current face that is not among those listed gives way to the first one.
    SetCurSel(found >= 0 ? found : 0);
    return FALSE;
}

void CUtilComboFont::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    // The item number -1 stands for the closed field, which keeps its own height.
    if (!GetDroppedState() && measure->itemID != static_cast<UINT>(-1))
        measure->itemHeight = kItemHeight;
}

void CUtilComboFont::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const int index = static_cast<int>(draw->itemID);
    if (!IsInitialized() || index < 0 || index >= GetCount())
        return;
    CString name;
    GetLBText(index, name);
    if (name.IsEmpty())
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    CFont face;
    face.CreateFont(kFaceHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, name);
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&draw->rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldText = dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    RECT text = draw->rcItem;
    text.left += kTextIndent;
    {
        // The font has to be selected before FaceCharSet asks about it, and the block ends the
        // selection before the font is destroyed.
        CScopedSelect selectFace(*dc, face);
        if (InList(draw))
        {
            // A symbol face shows no letters: its name goes first in the control's own font. Only the
            // symbol character set itself: other sets share its bit (East European, Turkish, Arabic).
            if (FaceCharSet(dc) == SYMBOL_CHARSET)
            {
                CScopedSelect selectOwn(dc->m_hDC, ControlFont(*this));
                RECT extent = text;
                // DT_CALCRECT draws nothing and only sets the extent. With the text starting at 2
                // and a name 50 wide, its right edge is 52 and the sample in the symbol face
                // starts at 54.
                dc->DrawText(name, &extent, kTextFormat | DT_CALCRECT);
                dc->DrawText(name, &text, kTextFormat);
                text.left = extent.right + kTextIndent;
            }
            dc->DrawText(name, &text, kTextFormat);
        }
        else
        {
            // The closed field is 15 high, too low for the 22 high face, so it shows the name in
            // the control's font.
            CScopedSelect selectOwn(dc->m_hDC, ControlFont(*this));
            dc->DrawText(name, &text, kTextFormat);
        }
    }
    // The context belongs to the control, so its mode and colour are put back.
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}
