// Labels with their own font and colours: a link that opens a file, folder, program or address when
// clicked, and a coloured label for titles and notes.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/String.h"

// A static control with its own font and colours, answering the colour message its parent reflects.
class CUtilLabel : public CStatic
{
  public:
    // A transparent label gets a hollow brush, so that what its parent painted shows through.
    void SetColors(BOOL transparent, COLORREF text, COLORREF back);

    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);

  protected:
    CUtilLabel(COLORREF text, COLORREF back, BOOL hollowBrush);

    // Whether the setters act: only on a control with a window.
    virtual BOOL AcceptsSetters();
    // The font in that style on the control, shown at once.
    void ApplyFont(LOGFONTA logFont, BOOL bold, BOOL italic, BOOL underline);

  private:
    void RedrawIfVisible();

    CFont m_font; // made by ApplyFont
    COLORREF m_text;
    COLORREF m_back;
    CBrush m_brush;
    BOOL m_transparent = TRUE;

    DECLARE_MESSAGE_MAP()
};

class CUtilLink : public CUtilLabel
{
  public:
    CUtilLink();

    // The setters act only on a static control with SS_NOTIFY, the only kind that gets the mouse.
    // What a click opens; empty: nothing.
    void SetTarget(LPCSTR target);
    // 0 the system hand, -1 the system arrow, else a cursor resource of the program.
    void SetCursor(int cursorId);
    // A new font from the default GUI font; height -1 keeps its height.
    void SetFont(int height, BOOL bold, BOOL italic, BOOL underline);

    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);

  protected:
    BOOL AcceptsSetters() override;

  private:
    HCURSOR m_cursor;
    CString m_target;

    DECLARE_MESSAGE_MAP()
};

class CUtilStaticColored : public CUtilLabel
{
  public:
    CUtilStaticColored();

    // A face of 1 to 31 characters replaces the default GUI font's; points -1 keep its size.
    void SetFont(LPCSTR face, int points, BOOL bold, BOOL italic, BOOL underline);
};
