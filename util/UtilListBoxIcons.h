// A list box of big icons with a caption centred below each, one item per row, highlighting the
// item under the mouse, in the classic or the modern look.
#pragma once

#include <windows.h>

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "util/UtilDraw.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"

#define IDT_UTIL_LISTHOVER 200

class CUtilListBoxIcons : public CListBox
{
  public:
    static const UINT kControlId = 0xE900;
    static const UINT kHoverInterval = 100; // ms

    CUtilListBoxIcons() = default;
    ~CUtilListBoxIcons() override = default;
    CUtilListBoxIcons(const CUtilListBoxIcons&) = delete;
    CUtilListBoxIcons& operator=(const CUtilListBoxIcons&) = delete;

    // Restyles a list box already attached to the object, else creates one.
    BOOL Create(CWnd* parent, int iconSize, int spacing);
    // Appends an item and fits the box's height to all its items.
    BOOL AddItem(UINT iconId, LPCSTR text);
    struct Item
    {
        UINT iconId;
        LPCSTR text;
    };
    // Appends the items and fits the box's height once, to all of them; FALSE when one was not added.
    BOOL AddItems(const Item* items, int count);
    void SetModern(BOOL modern);
    void InvalidateItem(int index);
    void ClearHot();

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

    int GetHotItem() const { return m_hotItem; }
    BOOL IsModern() const { return m_modern; }

  protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    BOOL CursorInside(POINT& cursor) const;
    int ItemHeight();
    BOOL AppendItem(UINT iconId, LPCSTR text);
    void FitHeight();

    int m_iconSize = 32;
    int m_spacing = 2;
    CFont m_font;
    int m_hotItem = -1;
    CUtilIconList m_icons;
    BOOL m_modern = FALSE;
    CUtilItemPainter m_painter;
    // One buffer for every item.
    CUtilMemDC m_itemBuffer;
};
