// The Half a Year page of the main window. It has its header and is switched like the other pages;
// its month grids are not built yet.
#pragma once

#include "res/resource.h"
#include "views/DialogViewPage.h"

class CDialogHalfYear : public CDialogViewPage
{
  public:
    CDialogHalfYear() : CDialogViewPage(IDD_HALFYEAR) {}
};
