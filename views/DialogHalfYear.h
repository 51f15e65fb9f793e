// The Half a Year page of the main window. It has its header and is switched like the other pages;
// its month grids are not built yet.
#pragma once

#include "res/resource.h"
#include "views/DialogViewPage.h"

class CDialogHalfYear : public CDialogViewPage
{
  public:
    CDialogHalfYear() : CDialogViewPage(IDD_HALFYEAR) {}

  protected:
    BOOL OnInitDialog() override;
    // The page holds the focus while it shows: the program's shortcuts must work from here too.
    BOOL PreTranslateMessage(MSG* msg) override;

  private:
    HACCEL m_accel = nullptr;
};
