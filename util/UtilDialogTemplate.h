// A copy of a dialog's extended template (DIALOGEX) in which chosen controls are made without
// WS_VISIBLE: a control that is to stay hidden at first costs nothing to hide after it is made.
// Controls can also be left out of the copy and made later, as the dialog would have made them.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "classlib/String.h"

class CUtilDialogTemplate
{
  public:
    // FALSE, with nothing loaded, when the resource is missing, not an extended template or cut short.
    BOOL Load(HINSTANCE instance, UINT dialogId);
    // Clears WS_VISIBLE of the controls with these ids; the number of controls changed.
    int HideControls(const std::vector<UINT>& ids);
    // Takes the controls with these ids out of the copy; the number taken out.
    int LeaveOutControls(const std::vector<UINT>& ids);
    // Makes the controls left out on the dialog made from the copy, as the dialog makes its controls
    // and in their place among its children; the number made. None are left out after.
    int MakeLeftOutControls(HWND dialog);
    // A control left out and not made yet: its text (in the program's code page), its style and its
    // place in the dialog's pixels. FALSE for any other id.
    BOOL GetLeftOutControl(HWND dialog, UINT id, CString& text, DWORD& style, RECT& rect) const;
    // The template for CreateDialogIndirect; NULL when nothing is loaded.
    LPCDLGTEMPLATE Get() const;

  private:
    // Where each control lies in the copy, where its style is, and its id.
    struct Control
    {
        size_t start;
        size_t end;
        size_t styleAt;
        UINT id;
    };

    // DWORDs, so that the copy is aligned as the system wants a template.
    std::vector<DWORD> m_copy;
    std::vector<Control> m_controls;
    // A control left out, read from its bytes in the template; made after the control before it.
    struct LeftOut
    {
        DWORD exStyle = 0;
        DWORD style = 0;
        short x = 0, y = 0, cx = 0, cy = 0;
        UINT id = 0;
        UINT after = 0; // 0: the first in the template
        std::wstring className;
        std::wstring title;
        std::vector<BYTE> data;
    };
    // The rectangle in the dialog's pixels, as the dialog places a control of its template.
    static RECT PlaceOf(HWND dialog, const LeftOut& control);

    std::vector<LeftOut> m_leftOut;
};
