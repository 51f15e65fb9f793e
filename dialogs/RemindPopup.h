// The daily form as the windows above it see it: the messages it posts and the reminder pop-up that the
// scheduler drives.
#pragma once

#include "classlib/Afx.h"

// Posted by the reminder pop-up to its notify owner after it hid itself.
#define WM_APP_REMINDCLOSED 0x421
// Posted by the daily form to the main window with the saved day as the time_t of its local midnight.
#define WM_APP_DAYSAVED 0x422

// The reminder pop-up as the scheduler drives it: the daily form in its pop-up mode (CDialogRemindPopup);
// the form's password prompt runs inside CreatePopup.
class CRemindPopup
{
  public:
    virtual ~CRemindPopup() = default;
    // The form for the day (its time cleared there) in pop-up mode, telling notifyOwner when it has
    // closed, created modeless with no parent and not yet shown. FALSE when the form ended itself
    // while being created: its password prompt was cancelled.
    virtual BOOL CreatePopup(const COleDateTime& day, CWnd* notifyOwner) = 0;
    // Its window; NULL when it has none.
    virtual CWnd* GetPopupWnd() = 0;
    // Saves the modified pages and hides, as the OK of its hide timer does. FALSE when it stays open
    // with what was typed: the save failed (the user was told) or it is asking her something.
    virtual BOOL SaveAndHide() = 0;
    // Whether SaveAndHide could leave it open: it is shown and holds what was typed, or is asking her
    // something.
    virtual BOOL HoldsWork() = 0;
};
