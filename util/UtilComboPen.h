// The border-style picker: a sample line of each pen style that themes offer.
#pragma once

#include <windows.h>

#include "util/UtilComboStyle.h"

class CUtilComboPen : public CUtilComboStyle
{
  public:
    CUtilComboPen();
    ~CUtilComboPen() override = default;

  protected:
    void AddItems() override;
    void DrawSample(CDC* dc, RECT sample, int index, const DRAWITEMSTRUCT* draw) override;
    DECLARE_MESSAGE_MAP()
};
