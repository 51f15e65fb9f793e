#include "tests/support/TestLayout.h"

#include <commctrl.h>

namespace
{
CString ClassOf(HWND hwnd)
{
    char name[64] = "";
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

bool IsGroupBox(HWND hwnd)
{
    return ClassOf(hwnd).CompareNoCase("Button") == 0 &&
           (::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// An up-down control sits on the edge of the box it steps.
bool IsUpDownOnBuddy(HWND a, HWND b)
{
    return ClassOf(a).CompareNoCase(UPDOWN_CLASSA) == 0 &&
           reinterpret_cast<HWND>(::SendMessageA(a, UDM_GETBUDDY, 0, 0)) == b;
}

bool IsTabWithPage(HWND a, HWND b)
{
    return ClassOf(a).CompareNoCase("SysTabControl32") == 0 && ClassOf(b) == "#32770";
}

// Grids of one kind laid side by side share their border lines: one pixel of overlap is the layout.
bool SharesBorderLine(HWND a, HWND b, const RECT& both)
{
    return ClassOf(a) == ClassOf(b) && (both.right - both.left == 1 || both.bottom - both.top == 1);
}

CString Name(HWND hwnd)
{
    char text[40] = "";
    ::GetWindowTextA(hwnd, text, sizeof text);
    CString name;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    name.Format("%d \"%s\" (%s) at (%ld, %ld, %ld, %ld)", ::GetDlgCtrlID(hwnd), text,
                static_cast<LPCSTR>(ClassOf(hwnd)), r.left, r.top, r.right, r.bottom);
    return name;
}

void Collect(HWND parent, std::vector<CString>& found)
{
    std::vector<HWND> shown;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            shown.push_back(child);
    for (size_t i = 0; i < shown.size(); ++i)
    {
        RECT a;
        ::GetWindowRect(shown[i], &a);
        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            RECT b, both;
            ::GetWindowRect(shown[j], &b);
            if (!::IntersectRect(&both, &a, &b) || IsGroupBox(shown[i]) || IsGroupBox(shown[j]) ||
                IsTabWithPage(shown[i], shown[j]) || IsTabWithPage(shown[j], shown[i]) ||
                IsUpDownOnBuddy(shown[i], shown[j]) || IsUpDownOnBuddy(shown[j], shown[i]) ||
                SharesBorderLine(shown[i], shown[j], both))
                continue;
            CString pair;
            pair.Format("%s and %s", static_cast<LPCSTR>(Name(shown[i])),
                        static_cast<LPCSTR>(Name(shown[j])));
            found.push_back(pair);
        }
        Collect(shown[i], found);
    }
}
} // namespace

std::vector<CString> OverlappingSiblings(HWND parent)
{
    std::vector<CString> found;
    Collect(parent, found);
    return found;
}

namespace
{
void CollectCutOff(HWND parent, const RECT& area, std::vector<CString>& found)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        RECT r, inside;
        ::GetWindowRect(child, &r);
        if (!::IsWindowVisible(child) || ::IsRectEmpty(&r))
            continue;
        // A dialog inside the page only holds controls; it may reach beyond the page.
        if (ClassOf(child) == "#32770")
        {
            CollectCutOff(child, area, found);
            continue;
        }
        ::IntersectRect(&inside, &r, &area);
        if (!::EqualRect(&inside, &r))
        {
            CString text;
            text.Format("%s at (%ld, %ld, %ld, %ld) in (%ld, %ld, %ld, %ld)",
                        static_cast<LPCSTR>(Name(child)), r.left, r.top, r.right, r.bottom, area.left,
                        area.top, area.right, area.bottom);
            found.push_back(text);
        }
    }
}
} // namespace

std::vector<CString> ControlsCutOff(HWND page)
{
    RECT area;
    ::GetClientRect(page, &area);
    ::MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&area), 2);
    std::vector<CString> found;
    CollectCutOff(page, area, found);
    return found;
}
