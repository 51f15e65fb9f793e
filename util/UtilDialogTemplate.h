// A copy of a dialog's extended template (DIALOGEX) in which chosen controls are made without
// WS_VISIBLE: a control that is to stay hidden at first costs nothing to hide after it is made.
#pragma once

#include <vector>

#include <windows.h>

class CUtilDialogTemplate
{
  public:
    // FALSE, with nothing loaded, when the resource is missing, not an extended template or cut short.
    BOOL Load(HINSTANCE instance, UINT dialogId);
    // Clears WS_VISIBLE of the controls with these ids; the number of controls changed.
    int HideControls(const std::vector<UINT>& ids);
    // The template for CreateDialogIndirect; NULL when nothing is loaded.
    LPCDLGTEMPLATE Get() const;

  private:
    // The offset of each control's style in the copy, and its id.
    struct Control
    {
        size_t styleAt;
        UINT id;
    };

    // DWORDs, so that the copy is aligned as the system wants a template.
    std::vector<DWORD> m_copy;
    std::vector<Control> m_controls;
};
