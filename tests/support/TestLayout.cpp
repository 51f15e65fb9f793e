/*
 * Finds layout faults by walking the tree of child windows and describing each offender as text,
 * so an empty list means that the check passed. The three checks look for overlapping siblings,
 * controls reaching beyond a page, and number fields too narrow for their digits. Rectangles are
 * compared in screen coordinates, which lets windows with different parents be measured against
 * each other.
 */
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
    // The button type is a number in the low bits, not a set of flags: BS_GROUPBOX is 7 and shares
    // bits with BS_AUTOCHECKBOX, 3. Hence the mask and the comparison.
    return ClassOf(hwnd).CompareNoCase("Button") == 0 &&
           (::GetWindowLongPtrA(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// An up-down control sits on the edge of the box it steps.
bool IsUpDownOnBuddy(HWND a, HWND b)
{
    // The class is tested first because UDM_GETBUDDY lies in the range from WM_USER up, where the
    // same number can mean something else to another class.
    return ClassOf(a).CompareNoCase(UPDOWN_CLASSA) == 0 &&
           reinterpret_cast<HWND>(::SendMessageA(a, UDM_GETBUDDY, 0, 0)) == b;
}

bool IsTabWithPage(HWND a, HWND b)
{
    // #32770 is the system's class for dialogs, which tab pages are.
    return ClassOf(a).CompareNoCase("SysTabControl32") == 0 && ClassOf(b) == "#32770";
}

// Grids of one kind laid side by side share their border lines: one pixel of overlap is the layout.
bool SharesBorderLine(HWND a, HWND b, const RECT& both)
{
    // Grids spanning 0 to 101 and 100 to 200 overlap from 100 to 101, which is one pixel wide.
    return ClassOf(a) == ClassOf(b) && (both.right - both.left == 1 || both.bottom - both.top == 1);
}

CString Name(HWND hwnd)
{
    // A longer text is cut to 39 characters.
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
    // Hidden windows are left out here, and with them everything inside them.
    std::vector<HWND> shown;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            shown.push_back(child);
    for (size_t i = 0; i < shown.size(); ++i)
    {
        RECT a;
        ::GetWindowRect(shown[i], &a);
        // Starting at i + 1 meets each pair once: three windows give 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            RECT b, both;
            ::GetWindowRect(shown[j], &b);
            // Windows that merely touch do not intersect, as right and bottom edges are exclusive.
            // The tests for tabs and up-downs run both ways round, since either window may come
            // first among the siblings.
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
        // Children are compared with their own siblings only, so a control never counts as
        // overlapping its parent.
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
            // The area stays that of the outer page, however deep the dialog lies.
            CollectCutOff(child, area, found);
            continue;
        }
        ::IntersectRect(&inside, &r, &area);
        // The intersection equals the rectangle only when the control lies wholly inside. In an
        // area from 0 to 200, a control from 150 to 210 is cut to 150 to 200 and so is reported.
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
    // A client rectangle starts at 0, 0; mapping its two corners makes it comparable with what
    // GetWindowRect returns.
    RECT area;
    ::GetClientRect(page, &area);
    ::MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&area), 2);
    std::vector<CString> found;
    CollectCutOff(page, area, found);
    return found;
}

namespace
{
// A box that takes more is a free text box, not a field for a number.
const int kMostDigits = 10;

// The width of count of the font's widest digit.
int WidestDigits(HWND edit, int count)
{
    // A device context does not come with the control's font, so that font is selected for
    // measuring and taken out again before the release.
    HDC dc = ::GetDC(edit);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
    {
        // A count of 3 measures "000", "111" and so on up to "999".
        const CString digits(digit, count);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, digits, count, &size);
        widest = size.cx > widest ? size.cx : widest;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(edit, dc);
    return widest;
}

// How much of the edit's text area, from its left end, no sibling covers, in pixels.
int UncoveredTextWidth(HWND edit)
{
    // EM_GETRECT gives the area in which text is drawn, without the border, in client coordinates.
    RECT text;
    ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&text), 2);
    // Moves left to the nearest covering sibling. With text from 100 to 160 and an up-down control
    // starting at 145, 45 pixels remain; a sibling over the left end leaves 0.
    LONG right = text.right;
    for (HWND sibling = ::GetWindow(::GetParent(edit), GW_CHILD); sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT))
    {
        RECT r, both;
        ::GetWindowRect(sibling, &r);
        if (sibling != edit && ::IsWindowVisible(sibling) && ::IntersectRect(&both, &r, &text) &&
            both.left < right)
            right = both.left;
    }
    return right - text.left;
}

void CollectNarrow(HWND parent, std::vector<CString>& found)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (!::IsWindowVisible(child))
            continue;
        // Comes before the filters below, so that edit boxes inside any visible control are
        // reached.
        CollectNarrow(child, found);
        if (ClassOf(child).CompareNoCase("Edit") != 0 || !(::GetWindowLongPtrA(child, GWL_STYLE) & ES_NUMBER))
            continue;
        // A box whose limit was never set reports a large default and drops out at the next test.
        const int limit = static_cast<int>(::SendMessageA(child, EM_GETLIMITTEXT, 0, 0));
        if (limit > kMostDigits)
            continue;
        const int needed = WidestDigits(child, limit);
        const int width = UncoveredTextWidth(child);
        // A limit of 3 with digits 7 pixels wide needs 21: a width of 21 passes, 20 is reported.
        if (width < needed)
        {
            CString text;
            text.Format("%s shows %d pixels of the %d that %d digits take", static_cast<LPCSTR>(Name(child)),
                        width, needed, limit);
            found.push_back(text);
        }
    }
}
} // namespace

std::vector<CString> NumberFieldsTooNarrow(HWND parent)
{
    std::vector<CString> found;
    CollectNarrow(parent, found);
    return found;
}
