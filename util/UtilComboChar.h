// The mark-character picker: every character of a symbol font drawn as the month draws a day mark.
#pragma once

#include <windows.h>

#include "classlib/Gdi.h"
#include "classlib/String.h"
#include "util/UtilComboPicker.h"

class CUtilComboChar : public CUtilComboPicker
{
  public:
    CUtilComboChar();
    ~CUtilComboChar() override = default;

    // Refills the list with the codes 33 to 254 drawn in the face with the colours and styles, and
    // selects the code, or the first item when the list has no such code. FALSE for an empty face
    // or an uninitialised picker.
    BOOL Fill(int code, LPCSTR face, COLORREF fill, COLORREF pen, int fillStyle, int penStyle, COLORREF back,
              int penWidth);
    // The selected code; 0 with nothing selected.
    int GetChar() const;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

  protected:
    void AddItems() override;
    DECLARE_MESSAGE_MAP()

  private:
    CFont m_font;
    CString m_face;
    COLORREF m_fill = 0;
    COLORREF m_pen = 0;
    int m_fillStyle = 0;
    int m_penStyle = 0;
    COLORREF m_back = 0;
    int m_penWidth = 0;
};
