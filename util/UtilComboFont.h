// The font-name picker: holds the current face until it is first dropped, then every TrueType face
// of the screen, each name written in its own face.
#pragma once

#include <windows.h>

#include "classlib/Collections.h"
#include "classlib/Gdi.h"
#include "util/UtilComboPicker.h"

class CUtilComboFont : public CUtilComboPicker
{
  public:
    CUtilComboFont();
    ~CUtilComboFont() override = default;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

  protected:
    // The holder adds the current face as the only item and selects it.
    void AddItems() override {}
    // The faces the list offers.
    virtual void EnumFaces(CStringArray& faces);
    // The character set of the face's font selected into dc.
    virtual int FaceCharSet(CDC* dc);

    // Fills the list when it holds only the holder's one face.
    afx_msg BOOL OnDropDown();
    DECLARE_MESSAGE_MAP()
};
