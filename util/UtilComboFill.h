// The fill-style picker: samples filled with the brush of each fill-style code.
#pragma once

#include <windows.h>

#include "util/UtilComboStyle.h"

class CUtilComboFill : public CUtilComboStyle
{
  public:
    CUtilComboFill();
    ~CUtilComboFill() override = default;

  protected:
    void AddItems() override;
    void DrawSample(CDC* dc, RECT sample, int index, const DRAWITEMSTRUCT* draw) override;
    DECLARE_MESSAGE_MAP()
};
