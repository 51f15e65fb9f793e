/*
 * Holds the parts of the control wrappers that need more than one message: owner drawing, item
 * texts, and dates. The parent's draw and measure messages arrive in OnChildNotify, which tries
 * the templates below and then falls back to CWnd. Date conversions go through SYSTEMTIME, with a
 * null COleDateTime standing for a picker without a date.
 */
#include "classlib/Controls.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace
{

// Owner-drawn items of a control go to its object; everything else as for any window.
template <class TControl>
BOOL OwnerDrawNotify(TControl* control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // TRUE in *pResult is the answer to the message; the return value TRUE only stops further
    // handling.
    if (message == WM_DRAWITEM)
        control->DrawItem((LPDRAWITEMSTRUCT)lParam);
    else
        return FALSE;
    *pResult = TRUE;
    return TRUE;
}

// For combo and list boxes, whose items are measured as well as drawn; other messages go on to
// OwnerDrawNotify.
template <class TControl>
BOOL OwnerDrawMeasureNotify(TControl* control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MEASUREITEM)
    {
        control->MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        *pResult = TRUE;
        return TRUE;
    }
    return OwnerDrawNotify(control, message, lParam, pResult);
}

void ReadItemText(HWND hWnd, UINT lengthMessage, UINT textMessage, int nIndex, CString& rString)
{
    // The control answers a bad index with -1, which gives an empty string instead of a buffer of
    // negative size.
    const int length = (int)::SendMessageA(hWnd, lengthMessage, nIndex, 0);
    if (length < 0)
    {
        rString.Empty();
        return;
    }
    ::SendMessageA(hWnd, textMessage, nIndex, (LPARAM)rString.GetBuffer(length));
    rString.ReleaseBuffer();
}

} // namespace

// A control without an override draws nothing, yet its WM_DRAWITEM still counts as handled.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDrawNotify(this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDrawNotify(this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

// Leaves the structure as it came, so the sizes already in it stand.
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDrawMeasureNotify(this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDrawMeasureNotify(this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME time = {};
    // An error answer is treated like an unchecked picker, so timeDest never keeps its old value
    // on FALSE.
    if (GetTime(&time) != GDT_VALID)
    {
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    }
    timeDest = time;
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, pTimeNew != nullptr ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME time = {};
    // A null date clears the picker; any other date that cannot be converted returns FALSE and
    // leaves the picker alone.
    if (!timeNew.GetAsSystemTime(time))
        return timeNew.GetStatus() == COleDateTime::null && SetTime(nullptr);
    return SetTime(&time);
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    // Slot 0 is the minimum and slot 1 the maximum. The flags say which slots count, so a null
    // pointer or an unconvertible date leaves that side out.
    SYSTEMTIME range[2] = {};
    WPARAM flags = 0;
    if (pMinRange != nullptr && pMinRange->GetAsSystemTime(range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange != nullptr && pMaxRange->GetAsSystemTime(range[1]))
        flags |= GDTR_MAX;
    return (BOOL)SendMessage(DTM_SETRANGE, flags, (LPARAM)range);
}

int CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The structure wants a non-const pointer, but inserting only reads the text.
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &item);
}
