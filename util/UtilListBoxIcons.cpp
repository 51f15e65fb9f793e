/*
 * An owner-drawn list box whose item data serves as the hot flag: 1 for the row under the mouse, 0
 * otherwise. OnSetCursor sets the flag as the mouse moves over the box; a timer clears it, because
 * the box gets no cursor message once the mouse is elsewhere. DrawItem turns flag and selection
 * into a background and paints through one shared buffer. Create must come before items are added,
 * and the icon list must stay in step with the rows.
 */
#include "util/UtilListBoxIcons.h"

#include "util/UtilDraw.h"
#include "util/UtilWindow.h"

BEGIN_MESSAGE_MAP(CUtilListBoxIcons, CListBox)
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// LBS_HASSTRINGS makes the box keep the captions, which DrawItem reads back with GetText.
const DWORD kStyles = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
}

BOOL CUtilListBoxIcons::Create(CWnd* parent, int iconSize, int spacing)
{
    if (!parent || !::IsWindow(parent->GetSafeHwnd()))
        return FALSE;
    if (m_hWnd)
        ModifyStyle(0, kStyles);
    else if (!CListBox::Create(kStyles, RECT{0, 0, 0, 0}, parent, kControlId))
        return FALSE;

    // The sizes are stored before any item exists, since ItemHeight computes from them.
    m_iconSize = iconSize;
    m_spacing = spacing;
    SetRedraw(FALSE);
    UtilCreateGuiFont(m_font);
    ResetContent();
    if (m_icons.GetSize() == 0)
        m_icons.SetSize(iconSize);
    else
        m_icons.Clear();
    SetRedraw(TRUE);
    m_hotItem = -1;
    SetModern(FALSE);
    SetTimer(IDT_UTIL_LISTHOVER, kHoverInterval);
    return TRUE;
}

// With the default spacing 2 and icon size 32, a text height of 13 gives 13 + 10 + 32 + 2 = 57
// pixels.
int CUtilListBoxIcons::ItemHeight()
{
    return UtilTextHeight(&m_font, "W") + 5 * m_spacing + m_iconSize + 2;
}

BOOL CUtilListBoxIcons::AddItem(UINT iconId, LPCSTR text)
{
    const Item item = {iconId, text};
    return AddItems(&item, 1);
}

BOOL CUtilListBoxIcons::AddItems(const Item* items, int count)
{
    BOOL added = TRUE, any = FALSE;
    for (int i = 0; i < count; ++i)
    {
        // The call stands apart from the && below, so a failed item does not keep later ones from
        // being tried.
        const BOOL appended = AppendItem(items[i].iconId, items[i].text);
        added = added && appended;
        any = any || appended;
    }
    // Each resize is a round of messages: the box takes its height once.
    if (any)
        FitHeight();
    return added;
}

BOOL CUtilListBoxIcons::AppendItem(UINT iconId, LPCSTR text)
{
    // The icon's position must equal the row number, because DrawItem looks the icon up by itemID.
    if (!m_hWnd || m_icons.GetSize() == 0 || !m_icons.Add(iconId))
        return FALSE;
    return AddString(text) >= 0;
}

void CUtilListBoxIcons::FitHeight()
{
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // SetWindowPos takes the outer height, so the borders are added to the rows: three rows of 57
    // with 4 pixels of border give 175.
    const int borders = (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, borders + ItemHeight() * GetCount(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUtilListBoxIcons::SetModern(BOOL modern)
{
    if (!m_hWnd)
        return;
    m_modern = modern;
    Invalidate();
}

void CUtilListBoxIcons::InvalidateItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    RECT rect;
    GetItemRect(index, &rect);
    // No erasing is needed, as DrawItem covers the row from its buffer; erasing first would
    // flicker.
    InvalidateRect(&rect, FALSE);
}

// Searches all rows for the flag and leaves m_hotItem alone; the handlers below update that
// themselves.
void CUtilListBoxIcons::ClearHot()
{
    const int count = GetCount();
    for (int index = 0; index < count; ++index)
    {
        if (GetItemData(index) != 0)
        {
            SetItemData(index, 0);
            InvalidateItem(index);
        }
    }
}

void CUtilListBoxIcons::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(&client);
    measure->itemWidth = client.right;
    measure->itemHeight = ItemHeight();
}

void CUtilListBoxIcons::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // The item number is -1 when an empty box is asked to draw its focus.
    if (!draw || static_cast<int>(draw->itemID) < 0)
        return;
    CString text;
    GetText(draw->itemID, text);
    if (text.IsEmpty())
        return;
    CUtilMemDC& buffer = m_itemBuffer;
    RECT item;
    CDC* dc = buffer.BeginItem(draw, &item);
    if (!dc)
        return;
    const int width = item.right, height = item.bottom;
    const RECT inner = {1, 0, width - 1, height};
    m_painter.Draw(dc, &item, UtilItemList, m_modern);
    // Selection wins over hot. Both are painted one pixel in from the sides, so the list
    // background shows there.
    if (draw->itemState & ODS_SELECTED)
        m_painter.Draw(dc, &inner, UtilItemListSelected, m_modern);
    else if (draw->itemData != 0)
        m_painter.Draw(dc, &inner, UtilItemListHot, m_modern);

    // In a row 100 pixels wide, a 32 pixel icon at spacing 2 lands at x = 34 + 2 = 36 and y = 9.
    m_icons.Draw(dc, draw->itemID, TRUE, (width - m_iconSize) / 2 + 2, 4 * m_spacing + 1);

    {
        CScopedSelect select(*dc, m_font);
        dc->SetBkMode(TRANSPARENT);
        RECT caption = {0, 3 * m_spacing + m_iconSize, width, height};
        dc->DrawText(text, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    buffer.Blit();
}

// Both the window rectangle and the cursor are in screen coordinates. A failed cursor query counts
// as outside.
BOOL CUtilListBoxIcons::CursorInside(POINT& cursor) const
{
    RECT window;
    GetWindowRect(&window);
    return ::GetCursorPos(&cursor) && ::PtInRect(&window, cursor);
}

BOOL CUtilListBoxIcons::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT cursor;
    if (CursorInside(cursor))
    {
        ScreenToClient(&cursor);
        // The message answers with the nearest row; the comparison with GetCount rules out an
        // empty box.
        const int index = LOWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(cursor.x, cursor.y)));
        if (index < GetCount() && index != m_hotItem)
        {
            ClearHot();
            SetItemData(index, 1);
            // A selected row looks the same hot or not, so it needs no repaint.
            if (index != GetCurSel())
                InvalidateItem(index);
            m_hotItem = index;
        }
    }
    return CListBox::OnSetCursor(wnd, hitTest, message);
}

void CUtilListBoxIcons::OnTimer(UINT_PTR id)
{
    POINT cursor;
    if (id != IDT_UTIL_LISTHOVER)
    {
        CListBox::OnTimer(id);
        return;
    }
    // ClearHot repaints flagged rows only, so further ticks with the mouse outside draw nothing.
    if (!CursorInside(cursor))
    {
        ClearHot();
        m_hotItem = -1;
    }
}

void CUtilListBoxIcons::OnDestroy()
{
    // The timer belongs to the window, so it is stopped while the handle still exists.
    KillTimer(IDT_UTIL_LISTHOVER);
    CListBox::OnDestroy();
}
