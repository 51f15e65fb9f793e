// An owner-drawn push button that shows one 16 x 16 icon and looks like a system push button, in the
// themed and in the classic look.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "util/UtilDraw.h"
#include "util/UtilUxTheme.h"

class CUtilButtonThemed : public CButton
{
    DECLARE_DYNAMIC(CUtilButtonThemed)
  public:
    CUtilButtonThemed();
    ~CUtilButtonThemed() override;
    CUtilButtonThemed(const CUtilButtonThemed&) = delete;
    CUtilButtonThemed& operator=(const CUtilButtonThemed&) = delete;

    // Replaces the icon by the program's icon resource; FALSE when it cannot be loaded, and the button
    // then draws nothing. With focus set, a focused button shows the default frame and the focus
    // rectangle.
    BOOL SetIcon(UINT iconId, BOOL focus);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

  private:
    void DestroyIcon();

    CUtilUxTheme m_theme;
    HICON m_icon = NULL;
    CBrush m_disabledBrush; // the colour of the icon's silhouette while disabled
    BOOL m_focus = FALSE;
    // Kept from one paint to the next.
    CUtilMemDC m_buffer;
};
