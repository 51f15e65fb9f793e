// A property sheet that lives inside a dialog as a child window, without buttons of its own.
#pragma once

#include <windows.h>

#include "classlib/PropertySheet.h"

class CUtilChildSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CUtilChildSheet)
  public:
    CUtilChildSheet();
    BOOL OnInitDialog() override;

    // After AddPage: creates the sheet in the dialog at the position in dialog units, its tabs on one
    // line; every page window exists afterwards (pages load later) and the first is active.
    void CreateInDialog(CWnd* dialog, int left, int top);
    // Every tab the same width, in dialog units.
    void SetTabWidth(int width);
};
