/*
 * Loads typed texts from the registry, completes what the user types and writes the list back,
 * newest first, when the window goes. Init needs the window to exist, because it checks its style
 * and fills its list; without a stored list name OnDestroy saves nothing. PreTranslateMessage sees
 * a key before the edit field does and leaves in m_complete whether OnEditUpdate may complete the
 * resulting change.
 */
#include "util/UtilComboHistory.h"

#include "classlib/Collections.h"
#include "util/UtilRegistry.h"
#include "util/UtilString.h"

namespace
{
const WPARAM kBackspace = 8;
// VK_DELETE; as a character code, the period.
const WPARAM kDelete = 0x2E;
} // namespace

BEGIN_MESSAGE_MAP(CUtilComboHistory, CComboBox)
ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CUtilComboHistory::Init(LPCSTR listName, int maxEntries, int maxLength)
{
    const DWORD kind = GetSafeHwnd() ? (GetStyle() & 3) : 0;
    if ((kind != CBS_DROPDOWN && kind != CBS_DROPDOWNLIST) || listName == NULL || listName[0] == '\0' ||
        maxEntries <= 0 || maxLength == 0)
        return FALSE;
    m_listName = listName;
    m_maxEntries = maxEntries;
    m_maxLength = maxLength;
    // On the control itself, so that pasted text cannot pass the limit either.
    LimitText(maxLength);

    HKEY key = UtilRegOpenAppKey();
    if (key == NULL)
        return FALSE;
    CStringArray entries;
    const BOOL read = UtilRegReadStringList(key, m_listName, entries);
    ::RegCloseKey(key);
    if (!read)
        return FALSE;
    for (INT_PTR i = 0; i < entries.GetSize() && i < maxEntries; ++i)
    {
        CString entry = entries[i];
        if (UtilStrTrimBlanks(entry))
            InsertString(-1, entry);
    }
    return TRUE;
}

BOOL CUtilComboHistory::PreTranslateMessage(MSG* msg)
{
    m_complete = msg->wParam != kBackspace && msg->wParam != kDelete;
    if (msg->message == WM_CHAR && msg->wParam != kBackspace && GetWindowTextLength() >= m_maxLength)
    {
        // Equal start and end mean no selected text, so the character would lengthen a full field;
        // with a selection it replaces that text and may pass.
        const DWORD selection = GetEditSel();
        if (LOWORD(selection) == HIWORD(selection))
            return TRUE;
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CUtilComboHistory::OnEditUpdate()
{
    CString typed;
    GetWindowText(typed);
    // Text cut away entirely is not filled in again.
    if (!m_complete || typed.IsEmpty())
        return;
    const int found = FindString(-1, typed);
    if (found == CB_ERR)
        return;
    // Selecting the entry puts its whole text in the field, and marking the added tail lets the
    // next key replace it: "Be" typed with "Berlin" in the list shows "Berlin" with "rlin"
    // selected.
    SetCurSel(found);
    SetEditSel(typed.GetLength(), -1);
}

void CUtilComboHistory::OnDestroy()
{
    if (!m_listName.IsEmpty())
    {
        CString text;
        GetWindowText(text);
        if (UtilStrTrimBlanks(text))
        {
            // A text already listed is removed first, so that it moves to the top instead of
            // appearing twice.
            const int same = FindStringExact(-1, text);
            if (same != CB_ERR)
                DeleteString(same);
            // Room is made before the insertion: with a limit of 3 and 3 entries the last one
            // goes, and the new text makes 3 again.
            while (GetCount() > 0 && GetCount() >= m_maxEntries)
                DeleteString(GetCount() - 1);
            InsertString(0, text);

            CStringArray entries;
            for (int i = 0; i < GetCount(); ++i)
            {
                CString entry;
                GetLBText(i, entry);
                if (!entry.IsEmpty())
                    entries.Add(entry);
            }
            if (HKEY key = UtilRegOpenAppKey())
            {
                UtilRegWriteStringList(key, m_listName, entries);
                ::RegCloseKey(key);
            }
        }
    }
    Default();
}
