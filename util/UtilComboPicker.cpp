/*
 * Sets up a picker's heights and items once its window exists, and remembers the selection around
 * a drop-down. A non-zero m_initialized marks the set-up as done, which keeps AddItems from
 * running twice. OnDropDown saves the selection that OnSelEndCancel puts back, both only for
 * pickers built with keepsSelection.
 */
#include "util/UtilComboPicker.h"

namespace
{
const DWORD kPickerStyles =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | CBS_SORT;
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboPicker, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
ON_CONTROL_REFLECT_EX(CBN_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

CUtilComboPicker::CUtilComboPicker(int fieldHeight, int itemHeight, BOOL keepsSelection)
    : m_fieldHeight(fieldHeight), m_itemHeight(itemHeight), m_keepsSelection(keepsSelection)
{
}

CUtilComboPicker::~CUtilComboPicker()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

DWORD CUtilComboPicker::Init()
{
    if (GetSafeHwnd() == NULL)
        return 0;
    if (m_initialized != 0)
        return m_initialized;
    m_initialized = GetStyle() & kPickerStyles;
    if (m_initialized == 0)
        return 0;
    SetItemHeight(-1, m_fieldHeight);
    // Index -1 above addresses the closed field, index 0 the items of the list.
    SetItemHeight(0, m_itemHeight);
    AddItems();
    return m_initialized;
}

void CUtilComboPicker::RepaintIfVisible()
{
    if (IsWindowVisible())
        Invalidate();
}

BOOL CUtilComboPicker::OnDropDown()
{
    if (m_keepsSelection)
        m_savedSelection = GetCurSel();
    return FALSE;
}

BOOL CUtilComboPicker::OnSelEndCancel()
{
    // A cancel that arrives while the list is closed leaves the selection alone.
    if (m_keepsSelection && GetDroppedState())
    {
        SetCurSel(m_savedSelection);
        OnSelectionRestored();
    }
    return FALSE;
}
