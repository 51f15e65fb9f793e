// A menu that draws all its items itself: an icon column with item icons and check boxes, labels
// with their shortcuts in a column of their own, bold default items, in the classic or the modern look.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/Gdi.h"
#include "classlib/ImageList.h"
#include "classlib/Menu.h"
#include "classlib/String.h"
#include "util/UtilDraw.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"

class CUtilMenu;

// Attached as item data to every owner-drawn item; the root menu owns them all.
struct UtilMenuItemData
{
    CString text;                     // as it was in the menu, with "&" and the tab-separated shortcut
    std::unique_ptr<CUtilMenu> popup; // draws the item's submenu; none for commands and separators
    int icon = 0;                     // 1-based number in the shared icon list; 0 = none
    int menuBar = 0;                  // 1 for the top-level items of the menu made owner-drawn
};

class CUtilMenu : public CMenu
{
  public:
    // Pixels, in the item's own rectangle.
    static const int kItemHeight = 22;
    static const int kSeparatorHeight = 3;
    static const int kIconColumnWidth = 23;
    static const int kLabelStart = 31;
    static const int kMenuBarLabelStart = 8;
    static const int kIconOffset = 4;
    static const int kCheckBoxWidth = 22;
    static const int kShortcutGap = 10;
    static const int kCommandExtraWidth = 37;
    static const int kPopupExtraWidth = 8;

    CUtilMenu();
    ~CUtilMenu() override;
    CUtilMenu(const CUtilMenu&) = delete;
    CUtilMenu& operator=(const CUtilMenu&) = delete;

    // Once, after a menu was loaded or attached; the result is whether the items are owner-drawn.
    BOOL EnableOwnerDraw();
    // The command may sit anywhere in the menu tree.
    BOOL SetItemIcon(UINT command, UINT iconId);
    // The look of every menu of the process; the background of this menu.
    void SetModern(BOOL modern);
    // For the holder's WM_MEASUREITEM, before the default handling: TRUE when it measured the item.
    BOOL HandleMeasureItem(LPMEASUREITEMSTRUCT measure);
    // Only on the root: frees the records and the popup objects and destroys the menu tree.
    void Destroy();

    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    // Splits an item text at its first tab; the label keeps its "&". TRUE when there is a shortcut.
    static BOOL SplitLabel(LPCSTR text, CString& label, CString& shortcut);

    BOOL IsOwnerDraw() const { return m_ownerDraw; }
    BOOL IsRoot() const { return m_root == this; }
    int GetTextWidth() const;
    int GetShortcutOffset() const;
    static BOOL IsModern();

  private:
    // Made and owned by the root, lent to the popups.
    struct Shared
    {
        CImageList checks;
        CUtilIconList icons;
        std::vector<std::unique_ptr<UtilMenuItemData>> records;
        // One buffer for every item of the menu and its submenus.
        CUtilMemDC itemBuffer;
    };

    BOOL ConvertItems(int menuBar);
    // The widths are measured when first asked for: only a menu that opens needs them.
    void MeasureWidths() const;
    UtilMenuItemData* SetRecord(int position, LPCSTR text, std::unique_ptr<CUtilMenu> popup, int menuBar);
    // The record behind an item's data; NULL for data that is not one of this tree's records.
    UtilMenuItemData* FindRecord(ULONG_PTR itemData) const;
    void ReleaseItems();
    void DrawCheck(CDC* dc, const RECT& item, UINT state);
    void DrawLabel(CDC* dc, const RECT& item, const UtilMenuItemData& record, UINT state);

    BOOL m_ownerDraw = FALSE;
    CUtilMenu* m_root = nullptr;
    std::unique_ptr<Shared> m_ownShared;
    Shared* m_shared = nullptr;
    CFont m_font;
    CFont m_boldFont;
    mutable bool m_measured = false;
    mutable int m_textWidth = 0;
    COLORREF m_greyTextColor;
    COLORREF m_textColor;
    COLORREF m_selectedTextColor;
    CBrush m_disabledBrush;
    mutable int m_shortcutOffset = 0;
    HMODULE m_user32 = nullptr;
    CBrush m_background;
    CUtilItemPainter m_painter;
    BOOL(WINAPI* m_setMenuInfo)(HMENU, LPCMENUINFO) = nullptr;
};

// Test seam: called with the root's handle just before Destroy destroys the menu tree.
typedef void (*UtilMenuDestroyHook)(HMENU root);
void UtilSetMenuDestroyHook(UtilMenuDestroyHook hook);
