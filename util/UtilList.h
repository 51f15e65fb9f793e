// Finding, selecting, scrolling to and deleting rows of a report-style list view. Each does nothing
// (FALSE or -1) for a missing control, a control without a window or a list without rows.
#pragma once

#include <windows.h>

class CListCtrl;

// The next selected row after the row "after" (-1 searches from the top); -1 when none.
int UtilListGetNextSelected(const CListCtrl* list, int after);

// Selects and focuses the row (a row past the end is the last row), the only one in a list that
// allows several; with ensureVisible scrolls it into view, near the middle of the list with centre,
// also while the list's redrawing is off. TRUE when the list has rows.
BOOL UtilListSelect(CListCtrl* list, int row, BOOL select, BOOL ensureVisible, BOOL centre);

// Sets or clears the selection of every row; FALSE for a single-selection list, which stays as it is.
BOOL UtilListSelectAll(CListCtrl* list, BOOL select);

// The first row whose text in the column equals the text, ignoring case; -1 when none, for an empty
// text or for a column the list does not have.
int UtilListFindText(const CListCtrl* list, int column, LPCSTR text);

// Deletes the selected rows, then selects the row that took the first one's place (or the last row).
// TRUE when something was deleted.
BOOL UtilListDeleteSelected(CListCtrl* list);

// Widens the column, never narrows it, so that its heading shows whole between the header's margins.
// FALSE for a missing control or column.
BOOL UtilListFitColumnToHeading(CListCtrl* list, int column);
