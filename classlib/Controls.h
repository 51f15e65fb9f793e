// Thin wrappers of the standard and common controls. An object owns its
// control only when it created it (Create); a subclassed or attached control
// stays with its dialog. Owner-drawn buttons, statics, combo and list boxes
// are drawn by their object's DrawItem (and measured by MeasureItem), which
// the parent's WM_DRAWITEM and WM_MEASUREITEM reach first.
#pragma once
#include "classlib/DateTime.h"
#include "classlib/Wnd.h"

// Maps method calls to control messages, so that the state stays in the control and the objects
// add no fields of their own. Each class creates its window by passing a system class name to
// CWnd::Create, and its other methods need that window or an attached one. Results are mostly the
// control's raw answers, with -1 as the usual sign of an error or of no selection. For owner-drawn
// kinds, OnChildNotify leads the parent's messages to the virtual DrawItem and MeasureItem, which
// a derived class overrides.
class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
  public:
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
    }

    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, nCheck); }
    // A set of bits that mixes the check state with highlight and focus; use GetCheck for the
    // check alone.
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    // Changes only the pressed look, not the check state.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
    // Returns the icon shown before, or null. The button does not destroy icons, so the caller
    // remains responsible for both.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
  public:
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF)
    {
        return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
    }

    // Returns the previous icon, which the caller has to dispose of if it owns it.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create("Edit", nullptr, dwStyle, rect, pParentWnd, nID);
    }

    // 0 means the control's largest limit, not an empty field. Text already longer than the limit
    // is not cut.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, nChars); }
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE)
    {
        // 0 and -1 select the whole text; a start of -1 removes the selection.
        SendMessage(EM_SETSEL, nStartChar, nEndChar);
        // Setting a selection does not scroll by itself, so the caret could stay out of view.
        if (!bNoScroll)
            SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& nStartChar, int& nEndChar) const
    {
        // The positions are fetched through pointers because the message's return value has only
        // 16 bits for each and fails above 65535.
        DWORD start = 0, end = 0;
        SendMessage(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        nStartChar = (int)start;
        nEndChar = (int)end;
    }
    // Without a selection the text is inserted at the caret.
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
    }
};

class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
    }

    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    // -1 clears the selection, and the answer is then -1 although nothing failed. The parent gets
    // no selection-change notification.
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, nSelect); }
    // Returns the index where the string landed, which in a sorted box need not be the last.
    int AddString(LPCSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    // Puts the string at nIndex even in a sorted box; -1 appends it.
    int InsertString(int nIndex, LPCSTR lpszString)
    {
        return (int)SendMessage(CB_INSERTSTRING, nIndex, (LPARAM)lpszString);
    }
    // Returns the number of strings left, not the index removed.
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Finds a string that begins with lpszString, ignoring case. The search starts after
    // nStartAfter and wraps round to the top; -1 searches from the first item.
    int FindString(int nStartAfter, LPCSTR lpszString) const
    {
        return (int)SendMessage(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString);
    }
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const
    {
        return (int)SendMessage(CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    // The buffer must hold the item's text and its terminator; the CString overload finds the size
    // itself.
    int GetLBText(int nIndex, LPSTR lpszText) const
    {
        return (int)SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)lpszText);
    }
    void GetLBText(int nIndex, CString& rString) const;
    // An error also reads as -1, so data of that value cannot be told from a bad index.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return (int)SendMessage(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    // Index -1 means the selection field instead of the list items.
    int GetItemHeight(int nIndex) const { return (int)SendMessage(CB_GETITEMHEIGHT, nIndex); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)SendMessage(CB_SETITEMHEIGHT, nIndex, cyItemHeight);
    }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, nMaxChars); }
    // The start is in the low word and the end in the high word.
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
    BOOL SetEditSel(int nStartChar, int nEndChar)
    {
        // Each position is cut to 16 bits. An end of -1 becomes 0xFFFF, which selects up to the
        // end of the text.
        return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
    }

    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    // For single-selection boxes; boxes with multiple selection use SetSel.
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, nSelect); }
    int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, nIndex); }
    // For multiple-selection boxes only; index -1 sets or clears all items. The message takes the
    // flag first and the index second, the reverse of this method.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
    int AddString(LPCSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    int InsertString(int nIndex, LPCSTR lpszItem)
    {
        return (int)SendMessage(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int FindString(int nStartAfter, LPCSTR lpszItem) const
    {
        return (int)SendMessage(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem);
    }
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const
    {
        return (int)SendMessage(LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind);
    }
    int GetText(int nIndex, LPSTR lpszBuffer) const
    {
        // As in the combo box, the caller provides room for the text and its terminator.
        return (int)SendMessage(LB_GETTEXT, nIndex, (LPARAM)lpszBuffer);
    }
    void GetText(int nIndex, CString& rString) const;
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return (int)SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData);
    }
    int GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, nIndex); }
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return (int)SendMessage(LB_SETITEMHEIGHT, nIndex, cyItemHeight);
    }
    int GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (int)SendMessage(LB_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Up-down control.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    // The message wants the upper bound in the low word, hence the swapped arguments: 0 to 100 is
    // sent with 100 low and 0 high.
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    // For bounds beyond 16 bits; here the lower bound goes first.
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, nLower, nUpper); }
    // Returns the previous position. The cast through short restores its sign: 0xFFFB becomes -5,
    // not 65531. The new position is likewise cut to 16 bits.
    int SetPos(int nPos) { return (int)(short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // The raw answer of UDM_GETPOS: the position in the low word, non-zero in
    // the high word when the buddy's text is not a valid position.
    int GetPos() const { return (int)SendMessage(UDM_GETPOS); }
    CWnd* SetBuddy(CWnd* pWndBuddy)
    {
        // Returns the previous buddy. pWndBuddy must not be null, as its handle is read here.
        return FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->m_hWnd));
    }
};

// Trackbar.
class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(TRACKBAR_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        // Two messages carry full-width bounds, where the combined range message has 16 bits for
        // each. The first does not redraw, so the bar is repainted at most once.
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
    // TRUE redraws the slider at its new position.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    // Has an effect only on a trackbar created with TBS_AUTOTICKS.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, nFreq); }
};

// Date and time picker.
class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(DATETIMEPICK_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    // GDT_VALID, or GDT_NONE when a picker with a check box is unchecked.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const
    {
        return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
    // FALSE (and a null date) when the picker holds no date.
    BOOL GetTime(COleDateTime& timeDest) const;
    // NULL clears a picker with a check box.
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    // A null format brings back the default one for the control's style.
    BOOL SetFormat(LPCSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
};

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    // Returns the new tab's index, or -1 on failure.
    int InsertItem(int nItem, TCITEMA* pTabCtrlItem)
    {
        return (int)SendMessage(TCM_INSERTITEMA, nItem, (LPARAM)pTabCtrlItem);
    }
    int InsertItem(int nItem, LPCSTR lpszItem);
    // The caller sets the mask first to say which fields it wants; for text it also supplies the
    // buffer and its length.
    BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const
    {
        return (BOOL)SendMessage(TCM_GETITEMA, nItem, (LPARAM)pTabCtrlItem);
    }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
    // Returns the previously selected tab, or -1. The parent is not notified, so the caller has to
    // switch the visible page itself.
    int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, nItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    {
        return (BOOL)SendMessage(TCM_GETITEMRECT, nItem, (LPARAM)lpRect);
    }
};
