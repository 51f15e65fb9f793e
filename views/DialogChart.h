// The Chart page of the main window. It has its header and is switched like the other pages; its
// chart is not built yet.
#pragma once

#include "res/resource.h"
#include "views/DialogViewPage.h"

class CDialogChart : public CDialogViewPage
{
  public:
    CDialogChart() : CDialogViewPage(IDD_CHART) {}
};
