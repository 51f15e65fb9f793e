// Labels with their own font and colours: a link that opens a file, folder, program or address when
// clicked, and a coloured label for titles and notes.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/String.h"

// The colours of a label and the brush behind its text.
class CUtilLabelColors
{
  public:
    CUtilLabelColors(COLORREF text, COLORREF back, BOOL hollowBrush);
    CUtilLabelColors(const CUtilLabelColors&) = delete;
    CUtilLabelColors& operator=(const CUtilLabelColors&) = delete;

    // A transparent label gets a hollow brush, so that what its parent painted shows through.
    void Set(BOOL transparent, COLORREF text, COLORREF back);
    // The answer to a colour message of the label.
    HBRUSH Apply(CDC* dc) const;

  private:
    COLORREF m_text;
    COLORREF m_back;
    CBrush m_brush;
    BOOL m_transparent = TRUE;
};

class CUtilLink : public CStatic
{
  public:
    CUtilLink();
    ~CUtilLink() override;

    // The setters act only on a static control with SS_NOTIFY, the only kind that gets the mouse.
    // What a click opens; empty: nothing.
    void SetTarget(LPCSTR target);
    // 0 the system hand, -1 the system arrow, else a cursor resource of the program.
    void SetCursor(int cursorId);
    // A new font from the default GUI font; height -1 keeps its height.
    void SetFont(int height, BOOL bold, BOOL italic, BOOL underline);
    void SetColors(BOOL transparent, COLORREF text, COLORREF back);

    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);

  private:
    BOOL AcceptsSetters();

    HCURSOR m_cursor;
    CFont m_font; // made by SetFont
    CUtilLabelColors m_colors;
    CString m_target;

    DECLARE_MESSAGE_MAP()
};

class CUtilStaticColored : public CStatic
{
  public:
    CUtilStaticColored();
    ~CUtilStaticColored() override;

    // A face of 1 to 31 characters replaces the default GUI font's; points -1 keep its size.
    void SetFont(LPCSTR face, int points, BOOL bold, BOOL italic, BOOL underline);
    void SetColors(BOOL transparent, COLORREF text, COLORREF back);

    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);

  private:
    CFont m_font; // made by SetFont
    CUtilLabelColors m_colors;

    DECLARE_MESSAGE_MAP()
};
