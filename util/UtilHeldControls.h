// Controls kept hidden while a window makes its first picture: each window shown costs the system a
// paint of its own, so their parent paints them into its own picture instead (each control draws
// itself there, through WM_PRINTCLIENT) until they are released and show over the same picture.
#pragma once

#include <vector>

#include <windows.h>

class CUtilHeldControls
{
  public:
    // From now on a control to be shown stays hidden and is painted by its parent.
    void Hold();
    BOOL IsHolding() const { return m_holding; }
    // Shows or hides a control; while holding, one to be shown stays hidden until Release.
    void Show(HWND control, BOOL show);
    // Each held control of the parent draws itself where it stands, onto dc, a device context of the
    // parent's client area.
    void Paint(HWND parent, HDC dc) const;
    // Shows the held controls; from then on they paint themselves.
    void Release();

  private:
    BOOL m_holding = FALSE;
    std::vector<HWND> m_held;
};
