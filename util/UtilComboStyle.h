// The pickers that keep a style code as each item's data: selecting and reading the code, and the
// two colours their samples are drawn in.
#pragma once

#include <windows.h>

#include "util/UtilComboPicker.h"

// Clears the selection and selects the first item whose data is the code; TRUE when one was.
BOOL UtilComboSelectCode(CComboBox* combo, int code);
// The data of the selected item, or whenNone.
int UtilComboSelectedCode(const CComboBox* combo, int whenNone);

class CUtilComboStyle : public CUtilComboPicker
{
  public:
    // The colour of the fill or line, and the colour behind it; FALSE while not initialised.
    BOOL SetColors(COLORREF ink, COLORREF back);
    // Selects the first item of the code; a code not offered leaves nothing selected. TRUE when an
    // item was selected.
    BOOL SelectStyle(int code);
    // The selected code; nothing selected reads as the solid style.
    int GetStyle() const;

    // The item on the window colour, double-buffered; the picker draws its sample in it (index -1:
    // the field without a selection).
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

  protected:
    explicit CUtilComboStyle(int solidCode);

    virtual void DrawSample(CDC* dc, RECT sample, int index, const DRAWITEMSTRUCT* draw) = 0;

    COLORREF m_ink = 0;
    COLORREF m_back = 0xFFFFFF;

  private:
    int m_solidCode;
};
