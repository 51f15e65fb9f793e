#include "util/UtilList.h"

#include "classlib/ListCtrl.h"
#include "util/UtilWindow.h"

namespace
{
int RowCount(const CListCtrl* list)
{
    if (list == nullptr || !::IsWindow(list->GetSafeHwnd()))
        return 0;
    return list->GetItemCount();
}

BOOL IsSingleSelection(const CListCtrl* list)
{
    return (list->GetStyle() & LVS_SINGLESEL) != 0;
}

// Whether the row is one of those the list shows whole.
BOOL IsRowInView(const CListCtrl* list, int row)
{
    const int top = list->GetTopIndex();
    return row >= top && row < top + list->GetCountPerPage();
}
} // namespace

int UtilListGetNextSelected(const CListCtrl* list, int after)
{
    if (RowCount(list) == 0)
        return -1;
    return list->GetNextItem(after, LVNI_SELECTED);
}

BOOL UtilListSelect(CListCtrl* list, int row, BOOL select, BOOL ensureVisible, BOOL centre)
{
    const int count = RowCount(list);
    if (count == 0 || row < 0)
        return FALSE;
    if (row >= count)
        row = count - 1;
    if (!select)
        return TRUE;
    if (!IsSingleSelection(list))
        UtilListSelectAll(list, FALSE);
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!ensureVisible)
        return TRUE;
    int shown = row;
    if (centre)
    {
        const int top = list->GetTopIndex();
        const int half = list->GetCountPerPage() / 2;
        if (row < top + half)
            shown = row - half < 0 ? 0 : row - half;
        else if (row > top + half)
            shown = row + half >= count ? count - 1 : row + half;
    }
    list->EnsureVisible(shown, FALSE);
    if (!IsRowInView(list, row))
    {
        // Under Wine a list whose redrawing is off scrolls only among the rows it held when it last
        // redrew. It redraws for the scroll: when that brought the row into view, its redrawing was
        // off, and it stops again until its filler has finished; a list too low to show a row whole
        // keeps redrawing.
        list->SetRedraw(TRUE);
        list->EnsureVisible(shown, FALSE);
        if (IsRowInView(list, row))
            list->SetRedraw(FALSE);
    }
    return TRUE;
}

BOOL UtilListSelectAll(CListCtrl* list, BOOL select)
{
    const int count = RowCount(list);
    if (count == 0 || IsSingleSelection(list))
        return FALSE;
    const UINT wanted = select ? LVIS_SELECTED : 0;
    for (int row = 0; row < count; ++row)
        if (list->GetItemState(row, LVIS_SELECTED) != wanted)
            list->SetItemState(row, wanted, LVIS_SELECTED);
    return TRUE;
}

int UtilListFindText(const CListCtrl* list, int column, LPCSTR text)
{
    const int count = RowCount(list);
    if (count == 0 || text == nullptr || text[0] == '\0' || column < 0)
        return -1;
    CWnd* header = list->GetHeaderCtrl();
    if (header == nullptr || column >= static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT)))
        return -1;
    for (int row = 0; row < count; ++row)
        if (list->GetItemText(row, column).CompareNoCase(text) == 0)
            return row;
    return -1;
}

BOOL UtilListDeleteSelected(CListCtrl* list)
{
    int row = UtilListGetNextSelected(list, -1);
    if (row < 0)
        return FALSE;
    const int first = row;
    while (row >= 0)
    {
        list->DeleteItem(row);
        row = list->GetNextItem(row - 1, LVNI_SELECTED);
    }
    if (list->GetItemCount() > 0)
        UtilListSelect(list, first, TRUE, TRUE, FALSE);
    return TRUE;
}

BOOL UtilListFitColumnToHeading(CListCtrl* list, int column)
{
    if (list == nullptr || !::IsWindow(list->GetSafeHwnd()))
        return FALSE;
    char heading[256] = "";
    LVCOLUMNA item = {};
    item.mask = LVCF_TEXT;
    item.pszText = heading;
    item.cchTextMax = sizeof heading;
    CWnd* header = list->GetHeaderCtrl();
    if (header == nullptr || !list->GetColumn(column, &item))
        return FALSE;
    // The header keeps three edges' width free on each side of a heading.
    const int needed = UtilTextWidth(header->GetFont(), heading) + 6 * ::GetSystemMetrics(SM_CXEDGE);
    if (list->GetColumnWidth(column) < needed)
        list->SetColumnWidth(column, needed);
    return TRUE;
}
