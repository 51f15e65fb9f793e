/*
 * Edits a dialog's extended template in memory before the dialog is made from it. Load walks the
 * resource once and records the byte offsets of every control beside a DWORD-aligned copy;
 * HideControls then changes styles in place, while LeaveOutControls rebuilds the copy without the
 * chosen controls and keeps their parsed values in a list. The caller creates the dialog from Get,
 * and MakeLeftOutControls later turns that list into windows on it. The offsets must match the
 * copy at all times, so whatever moves bytes in it has to renew them too.
 */
#include "util/UtilDialogTemplate.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "util/UtilIconResource.h"

namespace
{
// Reads a template within its size; every read fails once one has gone past the end.
class CTemplateReader
{
  public:
    // The bytes are borrowed, not copied, so they must outlive the reader.
    CTemplateReader(const BYTE* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    bool Ok() const { return m_ok; }
    size_t At() const { return m_at; }

    // Gives 0 once a read has failed. The string loops depend on that: a template cut off inside a
    // string ends them instead of running on.
    WORD Word()
    {
        WORD value = 0;
        Read(&value, sizeof value);
        return value;
    }
    DWORD Dword()
    {
        DWORD value = 0;
        Read(&value, sizeof value);
        return value;
    }
    void Skip(size_t bytes)
    {
        // m_at never exceeds m_size, so the subtraction can't wrap; comparing m_at + bytes with
        // m_size instead could overflow.
        if (!m_ok || bytes > m_size - m_at)
            m_ok = false;
        else
            m_at += bytes;
    }
    // A name or a number: 0xFFFF and an ordinal, or a string ending in 0 (only the 0 when empty).
    void SkipNameOrOrdinal()
    {
        const WORD first = Word();
        if (first == 0xFFFF)
            Word();
        else
            SkipStringAfter(first);
    }
    void SkipString() { SkipStringAfter(Word()); }
    // A name, or an ordinal as the system passes one: 0xFFFF, the number and a 0.
    std::wstring NameOrOrdinal()
    {
        std::wstring name;
        WORD character = Word();
        // Two characters are enough here, as c_str() supplies the closing 0.
        if (character == 0xFFFF)
            return std::wstring({wchar_t(0xFFFF), wchar_t(Word())});
        for (; m_ok && character != 0; character = Word())
            name.push_back(static_cast<wchar_t>(character));
        return name;
    }
    // Counts from the start of the reader's bytes: at offset 22 it skips (4 - 2) % 4 = 2, at 24 it
    // skips 4 % 4 = 0. It is only right for a reader that starts on a DWORD boundary.
    void AlignToDword() { Skip((4 - m_at % 4) % 4); }

  private:
    // Takes a character that was already read, since SkipNameOrOrdinal has to look at the first
    // WORD before it knows whether a string follows.
    void SkipStringAfter(WORD character)
    {
        while (m_ok && character != 0)
            character = Word();
    }
    void Read(void* value, size_t bytes)
    {
        if (!m_ok || bytes > m_size - m_at)
        {
            m_ok = false;
            return;
        }
        memcpy(value, m_bytes + m_at, bytes);
        m_at += bytes;
    }

    const BYTE* m_bytes;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};
} // namespace

BOOL CUtilDialogTemplate::Load(HINSTANCE instance, UINT dialogId)
{
    // Cleared before anything can fail, so that Get returns NULL after an unsuccessful Load and
    // not the template loaded before.
    m_copy.clear();
    m_controls.clear();
    DWORD size = 0;
    const auto* bytes = static_cast<const BYTE*>(UtilResourceData(instance, dialogId, RT_DIALOG, &size));
    if (bytes == nullptr || size == 0)
        return FALSE;

    CTemplateReader reader(bytes, size);
    const WORD version = reader.Word();
    const WORD signature = reader.Word();
    // An old-style template starts with its style instead of these two values and has another
    // layout, so it is refused here.
    if (version != 1 || signature != 0xFFFF)
        return FALSE;
    reader.Skip(2 * sizeof(DWORD)); // help id, extended style
    const DWORD style = reader.Dword();
    const WORD count = reader.Word();
    reader.Skip(4 * sizeof(short)); // x, y, cx, cy
    reader.SkipNameOrOrdinal();     // menu
    reader.SkipNameOrOrdinal();     // class
    reader.SkipString();            // title
    // The font fields exist only with this style bit; skipping them without it would shift the
    // offset of every control that follows.
    if (style & DS_SETFONT)
    {
        reader.Skip(2 * sizeof(WORD) + 2); // point size, weight, italic, character set
        reader.SkipString();               // typeface
    }
    // Collected in a local list and moved to the member only when the whole template has been read
    // without running over its end.
    std::vector<Control> controls;
    for (WORD i = 0; i < count && reader.Ok(); ++i)
    {
        reader.AlignToDword();
        const size_t start = reader.At();
        reader.Skip(2 * sizeof(DWORD)); // help id, extended style
        // The style lies 8 bytes into the control and the id 20 bytes in: 8, then 4 for the style
        // and 8 for the four shorts.
        const size_t styleAt = reader.At();
        reader.Skip(sizeof(DWORD) + 4 * sizeof(short));
        const DWORD id = reader.Dword();
        reader.SkipNameOrOrdinal(); // class
        reader.SkipNameOrOrdinal(); // title
        // The size WORD doesn't count itself, so the control ends right behind the data; padding
        // up to the next control belongs to neither.
        reader.Skip(reader.Word()); // creation data
        controls.push_back({start, reader.At(), styleAt, id});
    }
    // A control pushed during a failed read holds meaningless offsets; returning here drops the
    // local list with it.
    if (!reader.Ok())
        return FALSE;
    // Rounded up to whole DWORDs: 30 bytes take 33 / 4 = 8 DWORDs, and the 2 bytes left over stay
    // zero.
    m_copy.resize((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    memcpy(m_copy.data(), bytes, size);
    m_controls = std::move(controls);
    m_leftOut.clear();
    return TRUE;
}

// The style is overwritten with one of the same size, so no offset changes and this can be called
// before or after LeaveOutControls. Every control that shares a listed id is changed; one already
// without WS_VISIBLE isn't counted.
int CUtilDialogTemplate::HideControls(const std::vector<UINT>& ids)
{
    int changed = 0;
    BYTE* bytes = reinterpret_cast<BYTE*>(m_copy.data());
    for (const Control& control : m_controls)
    {
        bool listed = false;
        for (UINT id : ids)
            listed = listed || id == control.id;
        if (!listed)
            continue;
        DWORD style;
        memcpy(&style, bytes + control.styleAt, sizeof style);
        if ((style & WS_VISIBLE) == 0)
            continue;
        style &= ~static_cast<DWORD>(WS_VISIBLE);
        memcpy(bytes + control.styleAt, &style, sizeof style);
        ++changed;
    }
    return changed;
}

// Builds the new template in a byte buffer: the header first, then each kept control, aligned
// anew. Further calls add to the list of controls left out, which lasts until they are made or
// another template is loaded.
int CUtilDialogTemplate::LeaveOutControls(const std::vector<UINT>& ids)
{
    BYTE* bytes = reinterpret_cast<BYTE*>(m_copy.data());
    std::vector<BYTE> kept;
    std::vector<Control> keptControls;
    // Everything before the first control is the header, with its padding, and is copied
    // unchanged.
    const size_t itemsAt = m_controls.empty() ? 0 : m_controls.front().start;
    kept.assign(bytes, bytes + itemsAt);
    int leftOut = 0;
    UINT previous = 0;
    for (const Control& control : m_controls)
    {
        const BYTE* item = bytes + control.start;
        const BYTE* itemEnd = bytes + control.end;
        // The neighbour is noted even when it is left out itself. With controls 10, 11 and 12 and
        // the last two taken out, 11 goes after 10 and 12 after 11.
        const UINT after = previous;
        previous = control.id;
        if (std::find(ids.begin(), ids.end(), control.id) != ids.end())
        {
            CTemplateReader reader(item, control.end - control.start);
            LeftOut out;
            reader.Skip(sizeof(DWORD)); // help id
            out.exStyle = reader.Dword();
            out.style = reader.Dword();
            out.x = static_cast<short>(reader.Word());
            out.y = static_cast<short>(reader.Word());
            out.cx = static_cast<short>(reader.Word());
            out.cy = static_cast<short>(reader.Word());
            out.id = reader.Dword();
            out.after = after;
            out.className = reader.NameOrOrdinal();
            out.title = reader.NameOrOrdinal();
            const WORD dataSize = reader.Word();
            // The size is limited to what the control's own bytes still hold.
            out.data.assign(item + reader.At(),
                            item + reader.At() + std::min<size_t>(dataSize, itemEnd - item - reader.At()));
            m_leftOut.push_back(std::move(out));
            ++leftOut;
            continue;
        }
        // Every control starts on a DWORD boundary.
        kept.resize((kept.size() + 3) / 4 * 4);
        // Rebuilt offsets: the control may have moved, but its style keeps the same distance from
        // its start.
        const size_t start = kept.size();
        kept.insert(kept.end(), item, itemEnd);
        keptControls.push_back({start, kept.size(), start + control.styleAt - control.start, control.id});
    }
    // With no match the copy and its offsets stay untouched.
    if (leftOut == 0)
        return 0;
    // The number of controls follows the version, signature, help id, extended style and style.
    const WORD count = static_cast<WORD>(keptControls.size());
    // This is byte 16. The system reads as many controls as the count says, so it must agree with
    // those kept.
    memcpy(kept.data() + 2 * sizeof(WORD) + 3 * sizeof(DWORD), &count, sizeof count);
    m_copy.assign((kept.size() + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
    memcpy(m_copy.data(), kept.data(), kept.size());
    m_controls = std::move(keptControls);
    return leftOut;
}

// Mapping a rectangle of 4 by 8 units yields the font's base units in pixels. MulDiv rounds to
// nearest, so with a base width of 6, x = 7 becomes 42 / 4 = 11 and a width of 7 also becomes 11,
// giving a right edge of 22; scaling the right edge of 14 units directly would give 21.
RECT CUtilDialogTemplate::PlaceOf(HWND dialog, const LeftOut& control)
{
    // The dialog's units, as it placed its other controls: each value on its own.
    RECT units = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &units);
    const int left = MulDiv(control.x, units.right, 4);
    const int top = MulDiv(control.y, units.bottom, 8);
    return {left, top, left + MulDiv(control.cx, units.right, 4), top + MulDiv(control.cy, units.bottom, 8)};
}

// Needs the finished dialog, because its font and its units decide how the controls look and where
// they go. If the handle is no window, the list is kept for a later call.
int CUtilDialogTemplate::MakeLeftOutControls(HWND dialog)
{
    if (!::IsWindow(dialog))
        return 0;
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    static const wchar_t* const kPredefined[] = {L"Button",  L"Edit",      L"Static",
                                                 L"ListBox", L"ScrollBar", L"ComboBox"};
    int made = 0;
    // Within one call of LeaveOutControls the list is in template order, so a control whose
    // neighbour was left out too finds that neighbour already made.
    for (const LeftOut& control : m_leftOut)
    {
        std::wstring className = control.className;
        // Templates name the six standard classes by number, while window creation wants a name:
        // 0x82 picks entry 2, "Static".
        if (className.size() == 2 && className[0] == 0xFFFF && className[1] >= 0x80 && className[1] <= 0x85)
            className = kPredefined[className[1] - 0x80];
        const RECT place = PlaceOf(dialog, control);
        HWND window = ::CreateWindowExW(
            control.exStyle | WS_EX_NOPARENTNOTIFY, className.c_str(), control.title.c_str(),
            control.style | WS_CHILD, place.left, place.top, place.right - place.left,
            place.bottom - place.top, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(control.id)),
            instance, control.data.empty() ? nullptr : const_cast<BYTE*>(control.data.data()));
        // A control that can't be created is passed over and not counted; the list is emptied
        // below, so it isn't tried again.
        if (window == nullptr)
            continue;
        if (font != nullptr)
            ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Among the dialog's children where the template has it.
        HWND before = control.after != 0 ? ::GetDlgItem(dialog, control.after) : HWND_TOP;
        if (before != nullptr)
            ::SetWindowPos(window, before, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        ++made;
    }
    m_leftOut.clear();
    return made;
}

// Answers from the list alone, so it stops finding a control once MakeLeftOutControls has run. The
// dialog is needed only to turn units into pixels, and the first control with the id wins.
BOOL CUtilDialogTemplate::GetLeftOutControl(HWND dialog, UINT id, CString& text, DWORD& style,
                                            RECT& rect) const
{
    for (const LeftOut& control : m_leftOut)
    {
        if (control.id != id)
            continue;
        style = control.style;
        rect = PlaceOf(dialog, control);
        text.Empty();
        // A title given as an ordinal names a resource and has no text, so the text stays empty.
        if (!control.title.empty() && control.title[0] != 0xFFFF)
        {
            // The length of -1 makes the size include the closing 0; c_str() below stops there.
            const int size =
                ::WideCharToMultiByte(CP_ACP, 0, control.title.c_str(), -1, nullptr, 0, nullptr, nullptr);
            // At least one character, so that &narrow[0] is a zero byte to read even when the
            // conversion fails.
            std::string narrow(size > 0 ? size : 1, '\0');
            ::WideCharToMultiByte(CP_ACP, 0, control.title.c_str(), -1, &narrow[0], size, nullptr, nullptr);
            text = narrow.c_str();
        }
        return TRUE;
    }
    return FALSE;
}

// The pointer leads into the copy itself: it is valid until the next Load, a LeaveOutControls that
// removes something, or the end of this object.
LPCDLGTEMPLATE CUtilDialogTemplate::Get() const
{
    return m_copy.empty() ? nullptr : reinterpret_cast<LPCDLGTEMPLATE>(m_copy.data());
}
