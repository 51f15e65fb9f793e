/*
 * Builds the month grids' pop-up menu in a fixed order: load the resource, cut or mark the edit
 * item, translate, switch to owner drawing, then set the icons. The old menu is destroyed first,
 * so after a failed load the caller has neither the old menu nor a new one.
 */
#include "views/MonthPopupMenu.h"

#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"

BOOL LoadMonthPopupMenu(CUtilMenu& menu, int write, BOOL withEdit)
{
    menu.Destroy();
    if (menu.GetSafeHmenu() != nullptr)
        menu.DestroyMenu();
    if (!menu.LoadMenu(IDR_MONTH_POPUP))
        return FALSE;
    if (CMenu* sub = menu.GetSubMenu(0))
    {
        if (withEdit)
        {
            sub->SetDefaultItem(0, TRUE);
        }
        else
        {
            // Edit... and the separator under it.
            sub->DeleteMenu(0, MF_BYPOSITION);
            // Position 0 again, because deleting the first item moved the separator up into its
            // place.
            sub->DeleteMenu(0, MF_BYPOSITION);
        }
    }
    // Translated before it draws itself: an owner-drawn item keeps the text it had.
    GetTranslator()->TranslateMenu(write, &menu, IDR_MONTH_POPUP);
    menu.EnableOwnerDraw();
    if (withEdit)
        menu.SetItemIcon(ID_MONTH_EDIT, IDI_MENU_EDIT);
    menu.SetItemIcon(ID_MONTH_PREVIOUS, IDI_MENU_PREVIOUS);
    menu.SetItemIcon(ID_MONTH_NEXT, IDI_MENU_NEXT);
    menu.SetItemIcon(ID_MONTH_PRINT, IDI_MENU_PRINT);
    return TRUE;
}
