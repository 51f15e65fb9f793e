// The border-style picker: a sample line of each pen style that themes offer.
#pragma once

#include <windows.h>

#include "util/UtilComboStyle.h"

class CUtilComboPen : public CUtilComboStyle
{
  public:
    CUtilComboPen();
    ~CUtilComboPen() override = default;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

  protected:
    void AddItems() override;
    DECLARE_MESSAGE_MAP()
};
