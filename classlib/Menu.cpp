/*
 * Wraps Win32 menu handles in CMenu objects and finds the object that answers for an owner-drawn
 * item. Attach enters a handle in a per-thread map as permanent and Detach takes it out again, so
 * a lookup sees the objects attached on the calling thread. Loading ends in Attach, and destroying
 * starts with Detach. The item search starts from the permanent menus in the map and descends
 * their submenus, carrying along the nearest object met on the way.
 */
#include "classlib/Menu.h"

#include "classlib/App.h"
#include "classlib/HandleMap.h"
#include "classlib/Wnd.h"

namespace
{

typedef CHandleMap<CMenu, CMenu, HMENU, &CMenu::m_hMenu> MenuMap;

MenuMap& Menus()
{
    // Made once a thread and never freed: this toolchain's run time frees a thread's storage before
    // it runs the destructors of the thread's objects, which then write into freed memory.
    thread_local MenuMap* map = new MenuMap;
    return *map;
}

// Whether position i of hMenu is the item; popup items carry their submenu as id.
bool IsItem(HMENU hMenu, int i, UINT itemID, ULONG_PTR itemData)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    if (!::GetMenuItemInfoA(hMenu, i, TRUE, &info))
        return false;
    // The submenu handle is cut to a UINT before the comparison, because itemID has that width.
    const bool idMatches =
        info.wID == itemID || (info.hSubMenu != nullptr && (UINT)(UINT_PTR)info.hSubMenu == itemID);
    return idMatches && (itemData == 0 || info.dwItemData == itemData);
}

// Searches hMenu and its submenus; the answer is the nearest object on the way down.
CMenu* FindInTree(HMENU hMenu, CMenu* nearest, UINT itemID, ULONG_PTR itemData, int depth)
{
    // Bounds the recursion: the starting menu has depth 0, and sixteen levels below it are still
    // searched.
    if (depth > 16)
        return nullptr;
    if (CMenu* own = CMenu::FromHandlePermanent(hMenu))
        nearest = own;
    const int count = ::GetMenuItemCount(hMenu);
    // The items of this menu are tested before a submenu is entered, so a match here wins over a
    // deeper one.
    for (int i = 0; i < count; ++i)
    {
        if (IsItem(hMenu, i, itemID, itemData))
            return nearest;
    }
    for (int i = 0; i < count; ++i)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == nullptr)
            continue;
        if (CMenu* found = FindInTree(hSub, nearest, itemID, itemData, depth + 1))
            return found;
    }
    return nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return Menus().FromHandle(hMenu, [] { return new CMenu; });
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu == nullptr ? nullptr : Menus().LookupPermanent(hMenu);
}

void CMenu::DeleteTempMap()
{
    Menus().DeleteTemporary();
}

CMenu* CMenu::FindOwnerOfItem(UINT itemID, ULONG_PTR itemData)
{
    CMenu* found = nullptr;
    Menus().ForEachPermanent(
        [&](HMENU hMenu, CMenu*)
        {
            // A hit does not end the walk over the map; this test keeps the first result.
            if (found == nullptr)
                found = FindInTree(hMenu, nullptr, itemID, itemData, 0);
        });
    return found;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    Menus().SetPermanent(hMenu, this);
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // A wrapper made by FromHandle may hold a handle without being its permanent object, so the
    // entry is removed only if it names this object.
    if (hMenu != nullptr && FromHandlePermanent(hMenu) == this)
        Menus().RemoveHandle(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first, so the map no longer names this object for the handle when the menu is
    // destroyed.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The call without a buffer only measures. The length leaves out the terminator, hence length
    // + 1 in the second call.
    const int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(length), length + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
