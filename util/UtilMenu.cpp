/*
 * Turns a loaded menu tree into one whose items are drawn here. EnableOwnerDraw walks the tree
 * once, gives each item it can convert a record with its text, and stores the record's address as
 * item data; measuring and drawing turn that address back into the record through FindRecord. Each
 * converted submenu gets its own CUtilMenu, which borrows the root's records, images and drawing
 * buffer through m_shared. Destroy undoes this from the root. The define has to precede windows.h,
 * or OBM_CHECK would not be declared.
 */
#define OEMRESOURCE
#include "util/UtilMenu.h"

#include <algorithm>

#include "util/UtilDraw.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
// The look of every owner-drawn menu of the process: 0 classic, 1 modern.
int g_modern = 0;
UtilMenuDestroyHook g_destroyHook = nullptr;

const int kMaxItemText = 255;

CString ItemText(HMENU menu, int position)
{
    char text[kMaxItemText + 1] = "";
    ::GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

// GetMenuItemID answers -1 for an item that opens a submenu; the same value cut to 16 bits is
// 0xFFFF, and both are accepted.
bool IsPopupId(UINT id)
{
    return id == static_cast<UINT>(-1) || id == 0xFFFF;
}

COLORREF LightFace()
{
    return UtilColorLighten(::GetSysColor(COLOR_BTNFACE), 0.16);
}
} // namespace

void UtilSetMenuDestroyHook(UtilMenuDestroyHook hook)
{
    g_destroyHook = hook;
}

CUtilMenu::CUtilMenu()
    : m_greyTextColor(UtilColorDarken(LightFace(), 0.18)), m_textColor(::GetSysColor(COLOR_MENUTEXT)),
      m_selectedTextColor(::GetSysColor(COLOR_MENUTEXT))
{
    UtilCreateGuiFont(m_font);
    UtilCreateGuiFont(m_boldFont, FW_BOLD);
    m_disabledBrush.CreateSolidBrush(UtilColorDarken(LightFace(), 0.25));
    // SetMenuInfo is looked up at run time; when it is not found the pointer stays null and
    // SetModern does nothing.
    m_user32 = ::LoadLibraryA("user32.dll");
    if (m_user32)
        m_setMenuInfo = reinterpret_cast<BOOL(WINAPI*)(HMENU, LPCMENUINFO)>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_user32, "SetMenuInfo")));
}

CUtilMenu::~CUtilMenu()
{
    Destroy();
    if (m_user32)
        ::FreeLibrary(m_user32);
}

BOOL CUtilMenu::IsModern()
{
    return g_modern;
}

// The text "Open", a tab and "Ctrl+O" gives the label "Open" and the shortcut "Ctrl+O". Later tabs
// stay in the shortcut, a null text counts as empty, and a text that ends in its first tab still
// returns TRUE, with an empty shortcut.
BOOL CUtilMenu::SplitLabel(LPCSTR text, CString& label, CString& shortcut)
{
    label = text ? text : "";
    shortcut.Empty();
    const int tab = label.Find('\t');
    if (tab < 0)
        return FALSE;
    shortcut = label.Mid(tab + 1);
    label = label.Left(tab);
    return TRUE;
}

BOOL CUtilMenu::EnableOwnerDraw()
{
    if (m_ownerDraw || !::IsMenu(m_hMenu) || m_shared)
        return m_ownerDraw;
    CBitmap check;
    BITMAP size = {};
    if (!check.LoadOEMBitmap(OBM_CHECK) || !check.GetBitmap(&size))
        return FALSE;
    std::unique_ptr<Shared> shared(new Shared);
    if (!shared->checks.Create(size.bmWidth, size.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0))
        return FALSE;
    shared->checks.Add(&check, RGB(255, 255, 255));
    if (shared->checks.GetImageCount() != 1)
        return FALSE;
    shared->checks.SetBkColor(CLR_NONE);
    shared->icons.SetSize(16);
    m_ownShared = std::move(shared);
    m_shared = m_ownShared.get();
    m_root = this;
    // m_root and m_shared must be set by now: ConvertItems hands both to the popups, and SetRecord
    // stores into m_shared.
    m_ownerDraw = ConvertItems(1);
    // The look is every menu's: a menu made later takes the one chosen, not the classic one.
    SetModern(g_modern);
    return m_ownerDraw;
}

BOOL CUtilMenu::ConvertItems(int menuBar)
{
    if (!::IsMenu(m_hMenu))
        return FALSE;
    const int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        const UINT id = GetMenuItemID(position);
        const CString text = ItemText(m_hMenu, position);
        HMENU submenu = ::GetSubMenu(m_hMenu, position);
        if (!IsPopupId(id) || !submenu)
        {
            SetRecord(position, text, nullptr, menuBar);
            continue;
        }
        std::unique_ptr<CUtilMenu> popup(new CUtilMenu);
        popup->Attach(submenu);
        // A popup does not go through EnableOwnerDraw; these fields make it a borrower of the
        // root's data, and IsRoot stays false for it.
        popup->m_ownerDraw = TRUE;
        popup->m_root = m_root;
        popup->m_shared = m_shared;
        // SetRecord takes the ownership away, so a plain pointer is kept for the recursion. It is
        // valid only when a record came back; otherwise the popup object is already gone.
        CUtilMenu* converted = popup.get();
        if (SetRecord(position, text, std::move(popup), menuBar))
            converted->ConvertItems(0);
    }
    return TRUE;
}

int CUtilMenu::GetTextWidth() const
{
    MeasureWidths();
    return m_textWidth;
}

int CUtilMenu::GetShortcutOffset() const
{
    MeasureWidths();
    return m_shortcutOffset;
}

// Finds the widest label and the widest shortcut separately, so that all shortcuts can start in
// one column. With labels of 60 and 80 pixels and a shortcut of 40, the offset is 80 + 10 = 90 and
// the text width 130; without shortcuts the text width is just 80.
void CUtilMenu::MeasureWidths() const
{
    if (m_measured)
        return;
    m_textWidth = 0;
    m_shortcutOffset = 0;
    int widestLabel = 0, widestShortcut = 0;
    // One screen context for all items: getting one is slow on some systems.
    CClientDC screen(nullptr);
    if (screen.m_hDC == nullptr)
        return;
    // Set only once a screen context exists, so a failed attempt is repeated at the next call;
    // after that the widths are kept.
    m_measured = true;
    auto width = [&screen](const CFont& font, const CString& text)
    {
        CScopedSelect select(screen.m_hDC, font.GetSafeHandle());
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(screen.m_hDC, text, text.GetLength(), &size);
        return static_cast<int>(size.cx);
    };
    const int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
        ::GetMenuItemInfoA(m_hMenu, position, TRUE, &info);
        // An owner-drawn item keeps its text in its record.
        const UtilMenuItemData* record = (info.fType & MFT_OWNERDRAW) ? FindRecord(info.dwItemData) : nullptr;
        const CString text = record ? record->text : ItemText(m_hMenu, position);
        if (text.IsEmpty())
            continue;
        const CFont& font = (info.fState & MFS_DEFAULT) ? m_boldFont : m_font;
        CString label, shortcut;
        SplitLabel(text, label, shortcut);
        widestLabel = std::max(widestLabel, width(font, label));
        widestShortcut = std::max(widestShortcut, width(font, shortcut));
    }
    if (widestShortcut > 0)
    {
        m_shortcutOffset = widestLabel + kShortcutGap;
        m_textWidth = widestLabel + widestShortcut + kShortcutGap;
    }
    else
        m_textWidth = widestLabel;
}

// Makes the item owner-drawn and ties it to a new record. The menu stores only the record's
// address, which stays the same when the vector grows because the vector holds pointers, not
// records.
UtilMenuItemData* CUtilMenu::SetRecord(int position, LPCSTR text, std::unique_ptr<CUtilMenu> popup,
                                       int menuBar)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (!::GetMenuItemInfoA(m_hMenu, position, TRUE, &info))
    {
        if (popup)
            popup->Detach(); // the submenu stays with its parent menu
        return nullptr;
    }
    std::unique_ptr<UtilMenuItemData> record(new UtilMenuItemData);
    record->text = text;
    record->popup = std::move(popup);
    record->menuBar = menuBar;
    // Or-ed, not replaced: a separator must stay a separator, which nobody can click.
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType |= MFT_OWNERDRAW;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(record.get());
    if (!::SetMenuItemInfoA(m_hMenu, position, TRUE, &info))
    {
        if (record->popup)
            record->popup->Detach();
        return nullptr;
    }
    m_shared->records.push_back(std::move(record));
    return m_shared->records.back().get();
}

// Compares addresses and never follows the given value, so item data that is foreign or already
// cleared to 0 just gives null. The search covers the records of the whole tree, whichever of its
// menu objects is asked.
UtilMenuItemData* CUtilMenu::FindRecord(ULONG_PTR itemData) const
{
    if (!m_shared || itemData == 0)
        return nullptr;
    for (const auto& record : m_shared->records)
    {
        if (reinterpret_cast<ULONG_PTR>(record.get()) == itemData)
            return record.get();
    }
    return nullptr;
}

BOOL CUtilMenu::SetItemIcon(UINT command, UINT iconId)
{
    if (!m_ownerDraw || !m_shared)
        return FALSE;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!::GetMenuItemInfoA(m_hMenu, command, FALSE, &info) || !(info.fType & MFT_OWNERDRAW))
        return FALSE;
    UtilMenuItemData* record = FindRecord(info.dwItemData);
    if (!record || !m_shared->icons.Add(iconId))
        return FALSE;
    // The count after adding is the new icon's 1-based number: the first icon gets 1, and DrawItem
    // draws it with index 0.
    record->icon = m_shared->icons.GetCount();
    return TRUE;
}

void CUtilMenu::SetModern(BOOL modern)
{
    // Without SetMenuInfo even g_modern stays as it was, so the items do not change their look
    // while the background keeps the old colour.
    if (!m_ownerDraw || !m_setMenuInfo)
        return;
    g_modern = modern ? 1 : 0;
    CBrush brush;
    brush.CreateSolidBrush(m_painter.GetFaceColor(modern));
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = static_cast<HBRUSH>(brush.m_hObject);
    m_setMenuInfo(m_hMenu, &info);
    // The menu now holds the new brush, so the old one can go.
    m_background.DeleteObject();
    m_background.Attach(brush.Detach());
}

BOOL CUtilMenu::HandleMeasureItem(LPMEASUREITEMSTRUCT measure)
{
    if (!measure || measure->CtlType != ODT_MENU)
        return FALSE;
    const UINT id = measure->itemID;
    // A command id is at most 0xFFFF; the system also takes such a number for the menu handle of
    // that index, so only a larger id can name a submenu.
    if (!IsPopupId(id) && (id <= 0xFFFF || !::IsMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)))))
        return FALSE;
    MeasureItem(measure);
    return TRUE;
}

// A separator gets 3 pixels of height and no width; a popup title gets the width of its own text;
// commands share one width, for instance a text width of 130 + 37 = 167.
void CUtilMenu::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    if (!measure)
        return;
    if (measure->itemID == 0)
    {
        measure->itemHeight = kSeparatorHeight;
        return;
    }
    measure->itemHeight = kItemHeight;
    const UtilMenuItemData* record = FindRecord(measure->itemData);
    const bool popup = measure->itemID == static_cast<UINT>(-1) || measure->itemID > 0xFFFF;
    if (popup && record)
    {
        CString text = record->text;
        // DrawText shows an ampersand as an underline, not as a character, so "&File" is measured
        // as "File".
        UtilStrRemoveChars(text, "&");
        measure->itemWidth = UtilTextWidth(&m_font, text) + kPopupExtraWidth;
    }
    else
        measure->itemWidth = GetTextWidth() + kCommandExtraWidth;
}

// Paints into the shared buffer in the order background, label, then check box or icon, since
// later parts lie over earlier ones, and ends with one Blit. An item without a record, or one the
// buffer cannot begin, is left undrawn.
void CUtilMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const UtilMenuItemData* record = draw ? FindRecord(draw->itemData) : nullptr;
    if (!record)
        return;
    CUtilMemDC& buffer = m_shared->itemBuffer;
    RECT item;
    CDC* dc = buffer.BeginItem(draw, &item);
    if (!dc)
        return;
    const int width = item.right, height = item.bottom;
    const RECT iconColumn = {0, 0, kIconColumnWidth, height};
    const RECT rest = {kIconColumnWidth, 0, width, height};
    UINT state = draw->itemState;
    // Not every system says which item is the default one: the menu knows.
    const UINT defaultItem =
        ::GetMenuDefaultItem(reinterpret_cast<HMENU>(draw->hwndItem), FALSE, GMDI_USEDISABLED);
    // The -1 test matters: in a menu without a default item, an item whose id is -1 would
    // otherwise turn bold.
    if (defaultItem != static_cast<UINT>(-1) && defaultItem == draw->itemID)
        state |= ODS_DEFAULT;
    const BOOL greyed = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;

    if (draw->itemID == 0)
    {
        const RECT line = {kLabelStart, 1, width, 2};
        m_painter.Draw(dc, &iconColumn, UtilItemMenuIconColumn, g_modern);
        m_painter.Draw(dc, &rest, UtilItemMenuFace, g_modern);
        m_painter.Draw(dc, &line, UtilItemMenuSeparator, g_modern);
        buffer.Blit();
        return;
    }

    if (((state & ODS_SELECTED) && !greyed) || (state & ODS_HOTLIGHT))
        m_painter.Draw(dc, &item, UtilItemMenuSelected, g_modern);
    else if (record->menuBar)
        m_painter.Draw(dc, &item, UtilItemMenuBar, g_modern);
    else
    {
        m_painter.Draw(dc, &iconColumn, UtilItemMenuIconColumn, g_modern);
        m_painter.Draw(dc, &rest, UtilItemMenuFace, g_modern);
    }

    DrawLabel(dc, item, *record, state);

    if (!IsPopupId(draw->itemID))
    {
        // The check box and the icon share one column, so a checked item shows its check in place
        // of its icon.
        if (state & ODS_CHECKED)
            DrawCheck(dc, item, state);
        else if (record->icon > 0)
            m_shared->icons.Draw(dc, record->icon - 1, !greyed, kIconOffset, kIconOffset);
    }
    buffer.Blit();
}

void CUtilMenu::DrawLabel(CDC* dc, const RECT& item, const UtilMenuItemData& record, UINT state)
{
    if (record.text.IsEmpty())
        return;
    const BOOL greyed = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
    dc->SetTextColor(greyed ? m_greyTextColor : (state & ODS_SELECTED) ? m_selectedTextColor : m_textColor);
    dc->SetBkMode(TRANSPARENT);
    CFont* font = (state & ODS_DEFAULT) ? &m_boldFont : &m_font;
    CScopedSelect select(*dc, *font);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
    const int start = record.menuBar ? kMenuBarLabelStart : kLabelStart;
    CString label, shortcut;
    if (SplitLabel(record.text, label, shortcut))
    {
        // The offset is 0 until measured, and this may be its first use. With an offset of 90, a
        // shortcut in a submenu starts at 31 + 90 = 121, whatever the length of its own label.
        MeasureWidths();
        RECT labelRect = {start, item.top, start + m_shortcutOffset, item.bottom};
        RECT shortcutRect = {start + m_shortcutOffset, item.top, item.right, item.bottom};
        dc->DrawText(label, &labelRect, format);
        dc->DrawText(shortcut, &shortcutRect, format);
    }
    else
    {
        RECT textRect = {start, item.top, item.right, item.bottom};
        dc->DrawText(record.text, &textRect, format);
    }
}

void CUtilMenu::DrawCheck(CDC* dc, const RECT& item, UINT state)
{
    const RECT box = {1, 1, 1 + kCheckBoxWidth, item.bottom - 1};
    m_painter.Draw(dc, &box, (state & ODS_SELECTED) ? UtilItemMenuCheckSelected : UtilItemMenuCheck,
                   g_modern);
    int width = 0, height = 0;
    m_shared->checks.GetIconSize(&width, &height);
    // A 13 by 13 image lands at x = 13 / 2 - 1 = 5 and y = 13 / 2 - 2 = 4; a side of 16 or more
    // starts at the box corner.
    const int x = width < 16 ? width / 2 - 1 : box.left;
    const int y = height < 16 ? height / 2 - 2 : box.top;
    if (state & (ODS_GRAYED | ODS_DISABLED))
    {
        // ImageList_GetIcon makes a new icon that the caller owns, hence DestroyIcon below;
        // DSS_MONO paints its shape with m_disabledBrush.
        HICON image = ImageList_GetIcon(m_shared->checks, 0, ILD_NORMAL);
        ::DrawStateA(dc->m_hDC, static_cast<HBRUSH>(m_disabledBrush.m_hObject), nullptr,
                     reinterpret_cast<LPARAM>(image), 0, x, y, width, height, DST_ICON | DSS_MONO);
        if (image)
            ::DestroyIcon(image);
    }
    else
        m_shared->checks.Draw(dc, 0, POINT{x, y}, ILD_TRANSPARENT);
}

// Walks the same tree as ConvertItems and cuts the ties both ways: popups let go of their handles
// and items forget their records. The recursion comes before Detach because it needs the popup's
// handle.
void CUtilMenu::ReleaseItems()
{
    const int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        if (!::GetMenuItemInfoA(m_hMenu, position, TRUE, &info))
            continue;
        UtilMenuItemData* record = FindRecord(info.dwItemData);
        if (!record)
            continue;
        if (record->popup)
        {
            record->popup->ReleaseItems();
            record->popup->m_ownerDraw = FALSE;
            // Only the root destroys the menu tree, with every submenu in it.
            record->popup->Detach();
        }
        // A message that still arrives for this item finds no record instead of a freed one.
        info.dwItemData = 0;
        ::SetMenuItemInfoA(m_hMenu, position, TRUE, &info);
    }
}

void CUtilMenu::Destroy()
{
    if (!IsRoot())
        return;
    m_ownerDraw = FALSE;
    // ReleaseItems needs m_shared to find the records, so it runs before they are freed, and the
    // menu handle goes last because the items are read through it.
    ReleaseItems();
    m_shared = nullptr;
    m_ownShared.reset();
    m_root = nullptr;
    if (g_destroyHook)
        g_destroyHook(m_hMenu);
    DestroyMenu();
}
