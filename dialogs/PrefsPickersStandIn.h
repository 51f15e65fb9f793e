// Stand-ins of the picker combo boxes until they exist: the same operations on plain lists.
#pragma once

#include "classlib/Controls.h"

// The colour itself is the state and the selected row only mirrors it: a colour outside the table
// stays in m_color with no row selected.
class CUtilComboColor : public CComboBox
{
  public:
    COLORREF m_color = 0;
    DWORD Init()
    {
        // The check keeps a second Init from doubling the rows. There is one row more than table
        // colours.
        if (GetCount() == 0)
            for (int i = 0; i < 17; ++i)
                AddString(">>>");
        return 1;
    }
    void SetColor(COLORREF color)
    {
        m_color = color;
        SetCurSel(-1);
        for (int i = 0; i < 16; ++i)
            if (kColors[i] == color)
            {
                SetCurSel(i);
                break;
            }
    }
    // Takes over the colour before the base class handles the message. The last row, 16, has no
    // table entry and leaves m_color alone.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && GetCurSel() >= 0 && GetCurSel() < 16)
            m_color = kColors[GetCurSel()];
        return CComboBox::OnChildNotify(message, wParam, lParam, result);
    }
    static constexpr COLORREF kColors[16] = {0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000080, 0x0000FF,
                                             0x008080, 0x00FFFF, 0x008000, 0x00FF00, 0x808000, 0xFFFF00,
                                             0x800000, 0xFF0040, 0x800080, 0xFF00FF};
};

class CUtilComboStyle : public CComboBox
{
  public:
    // Searches by item data, since rows and codes differ: in the fill list code 3 is row 5. An
    // unknown code leaves nothing selected.
    void SelectStyle(int code)
    {
        SetCurSel(-1);
        for (int i = 0; i < GetCount(); ++i)
            if ((int)GetItemData(i) == code)
            {
                SetCurSel(i);
                break;
            }
    }
    BOOL SetColors(COLORREF, COLORREF) { return TRUE; }

  protected:
    void AddCodes(std::initializer_list<int> codes)
    {
        if (GetCount() == 0)
            for (int code : codes)
                SetItemData(AddString(" "), (DWORD_PTR)(INT_PTR)code);
    }
};

class CUtilComboFill : public CUtilComboStyle
{
  public:
    DWORD Init()
    {
        AddCodes({-1, -2, -3, -4, -5, 3, 4, 5, 2, 0, 1});
        return 1;
    }
    // -1 is also the code of the first row, so no selection reads the same as that row.
    int GetStyle() const { return GetCurSel() < 0 ? -1 : (int)GetItemData(GetCurSel()); }
};

class CUtilComboPen : public CUtilComboStyle
{
  public:
    DWORD Init()
    {
        AddCodes({0, 1, 2, 3, 4});
        return 1;
    }
    // Without a selection this gives 0, again the first row's code.
    int GetStyle() const { return GetCurSel() < 0 ? 0 : (int)GetItemData(GetCurSel()); }
};

class CUtilComboFont : public CComboBox
{
  public:
    DWORD Init() { return 1; }
};

class CUtilComboChar : public CComboBox
{
  public:
    DWORD Init() { return 1; }
    // Without a face name the old list stays. Otherwise it gets one row for each code from 33 to
    // 254.
    BOOL Fill(int code, LPCSTR face, COLORREF, COLORREF, int, int, COLORREF, int)
    {
        if (face == nullptr || *face == 0)
            return FALSE;
        ResetContent();
        for (int c = 33; c <= 254; ++c)
        {
            char text[8];
            wsprintfA(text, "%d", c);
            SetItemData(AddString(text), c);
        }
        // Row is code minus 33, so 65 selects row 32; this needs a box that does not sort. Codes
        // outside the range select the first row.
        SetCurSel(code >= 33 && code <= 254 ? code - 33 : 0);
        return TRUE;
    }
    // 0 is no code of the list, so it clearly means no selection.
    int GetChar() const { return GetCurSel() < 0 ? 0 : (int)GetItemData(GetCurSel()); }
};
