// The fill-style picker: samples filled with the brush of each fill-style code.
#pragma once

#include <windows.h>

#include "util/UtilComboStyle.h"

class CUtilComboFill : public CUtilComboStyle
{
  public:
    CUtilComboFill();
    ~CUtilComboFill() override = default;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

  protected:
    void AddItems() override;
    DECLARE_MESSAGE_MAP()
};
