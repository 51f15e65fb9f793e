// The colour picker: sixteen fixed colour swatches and an item that opens the colour dialog.
#pragma once

#include <windows.h>

#include "util/UtilComboPicker.h"

class CUtilComboColor : public CUtilComboPicker
{
  public:
    // The item that opens the colour dialog.
    static const int kOtherColorItem = 16;
    // The fixed colour of an item 0 to 15.
    static COLORREF FixedColor(int item);

    CUtilComboColor();
    ~CUtilComboColor() override = default;

    // The colour is taken also without a window; an initialised picker then selects the first fixed
    // colour equal to it, or nothing, and its closed field shows the colour itself. TRUE when a
    // fixed colour was selected.
    BOOL SetColor(COLORREF color);

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    // What the picker shows and the holder reads.
    COLORREF m_color = 0;

  protected:
    void AddItems() override;
    void OnSelectionRestored() override;
    // The colour dialog, owned by the picker's parent; TRUE and the colour on OK.
    virtual BOOL ChooseColor(COLORREF& color);

    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnSelChange();
    DECLARE_MESSAGE_MAP()

  private:
    // The colour when the list was dropped, which a cancelled drop-down puts back with its item.
    COLORREF m_savedColor = 0;
};
