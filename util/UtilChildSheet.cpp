/*
 * Creates a property sheet as a child of a dialog, brings each page's window into being by
 * activating it once, and places the sheet in dialog units.
 */
#include "util/UtilChildSheet.h"

#include "classlib/Controls.h"
#include "util/UtilDialogUnits.h"

IMPLEMENT_DYNAMIC(CUtilChildSheet, CPropertySheet)

CUtilChildSheet::CUtilChildSheet() : CPropertySheet("", nullptr, 0) {}

BOOL CUtilChildSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    return TRUE;
}

void CUtilChildSheet::CreateInDialog(CWnd* dialog, int left, int top)
{
    Create(dialog, WS_CHILD | WS_VISIBLE, 0);
    // Lets the dialog's Tab key handling reach the controls inside the sheet.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    ModifyStyle(0, WS_TABSTOP);
    if (CTabCtrl* tabs = GetTabControl())
        tabs->ModifyStyle(TCS_MULTILINE, 0);
    for (int i = 0; i < GetPageCount(); ++i)
        SetActivePage(i);
    // Has to follow the loop, which ends with the last page active.
    SetActivePage(0);
    SetWindowPos(nullptr, DluToPixels(left, TRUE), DluToPixels(top, FALSE), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUtilChildSheet::SetTabWidth(int width)
{
    if (CTabCtrl* tabs = GetTabControl())
    {
        // The control obeys a set item width only with this style.
        tabs->ModifyStyle(0, TCS_FIXEDWIDTH);
        tabs->SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(DluToPixels(width, TRUE), 0));
    }
}
