// The Day by Day page of the main window. It has its header and is switched like the other pages;
// its day tables are not built yet.
#pragma once

#include "res/resource.h"
#include "views/DialogViewPage.h"

class CDialogDayByDay : public CDialogViewPage
{
  public:
    CDialogDayByDay() : CDialogViewPage(IDD_DAYBYDAY) {}
};
