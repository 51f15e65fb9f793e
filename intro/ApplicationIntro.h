// The intro viewer's application object: it runs the one window and ends with it.
#pragma once

#include "classlib/Afx.h"

class CApplicationIntro : public CWinApp
{
  public:
    BOOL InitInstance() override;
};
