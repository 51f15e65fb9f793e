// The main window's toolbar: buttons, states and tips of the class library's toolbar, but the bar,
// the separators, the button faces and the icon images all painted by the program in either look.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "classlib/Bars.h"
#include "util/UtilDraw.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"

class CUtilToolBar : public CToolBar
{
  public:
    static constexpr int kIndent = 4;

    CUtilToolBar() = default;
    ~CUtilToolBar() override;
    CUtilToolBar(const CUtilToolBar&) = delete;
    CUtilToolBar& operator=(const CUtilToolBar&) = delete;

    // Once, after the window and its buttons are loaded; TRUE when images can now be added.
    BOOL SetImageSize(int px);
    // Image n is the image of the buttons whose image index is n.
    BOOL AddImage(UINT iconId);
    void SetModern(BOOL modern);
    // For every WM_NOTIFY of the holder: TRUE when it was this toolbar's custom draw, with the result
    // the holder returns.
    BOOL HandleCustomDraw(UINT id, NMHDR* header, LRESULT* result);

    BOOL IsModern() const { return m_modern; }
    int GetImageSize() const { return m_imageSize; }
    int GetImageCount() const { return m_images.GetCount(); }

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    void DrawBar(CDC* target, const RECT& client);
    void DrawButton(CDC* dc, UINT command, const RECT& rect, UINT state);

    BOOL m_imagesReady = FALSE;
    BOOL m_modern = FALSE;
    CUtilIconList m_images;
    int m_imageSize = 16;
    CUtilItemPainter m_painter;
    // One buffer for every button.
    CUtilMemDC m_buttonBuffer;
};
