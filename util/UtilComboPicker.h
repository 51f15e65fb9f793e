// The common ground of the owner-drawn picker combo boxes: their initialisation and the selection
// that a cancelled drop-down returns to.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"

class CUtilComboPicker : public CComboBox
{
  public:
    ~CUtilComboPicker() override;

    // Once, after subclassing: sets the heights and adds the fixed items. The result is the combo
    // box's drop-down, owner-draw, has-strings and sort style bits, 0 when it has none of them (and
    // the picker then stays uninitialised); a second call returns it without adding items again.
    DWORD Init();
    BOOL IsInitialized() const { return m_initialized != 0 && GetSafeHwnd() != NULL; }

  protected:
    CUtilComboPicker(int fieldHeight, int itemHeight, BOOL keepsSelection);

    virtual void AddItems() = 0;
    // Repaints a visible picker after one of its setters changed the look.
    void RepaintIfVisible();
    // TRUE for an item of the dropped list, FALSE for the closed field.
    static BOOL InList(const DRAWITEMSTRUCT* draw) { return !(draw->itemState & ODS_COMBOBOXEDIT); }

    // Both let the holder see the notification as well.
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnSelEndCancel();
    // After a cancelled drop-down put the saved selection back.
    virtual void OnSelectionRestored() {}
    DECLARE_MESSAGE_MAP()

    int m_savedSelection = -1;

  private:
    DWORD m_initialized = 0;
    int m_fieldHeight;
    int m_itemHeight;
    BOOL m_keepsSelection;
};
