#include "util/UtilDialogTemplate.h"

#include <cstring>

#include "util/UtilIconResource.h"

namespace
{
// Reads a template within its size; every read fails once one has gone past the end.
class CTemplateReader
{
  public:
    CTemplateReader(const BYTE* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    bool Ok() const { return m_ok; }
    size_t At() const { return m_at; }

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
    void AlignToDword() { Skip((4 - m_at % 4) % 4); }

  private:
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
    m_copy.clear();
    m_controls.clear();
    DWORD size = 0;
    const auto* bytes = static_cast<const BYTE*>(UtilResourceData(instance, dialogId, RT_DIALOG, &size));
    if (bytes == nullptr || size == 0)
        return FALSE;

    CTemplateReader reader(bytes, size);
    const WORD version = reader.Word();
    const WORD signature = reader.Word();
    if (version != 1 || signature != 0xFFFF)
        return FALSE;
    reader.Skip(2 * sizeof(DWORD)); // help id, extended style
    const DWORD style = reader.Dword();
    const WORD count = reader.Word();
    reader.Skip(4 * sizeof(short)); // x, y, cx, cy
    reader.SkipNameOrOrdinal();     // menu
    reader.SkipNameOrOrdinal();     // class
    reader.SkipString();            // title
    if (style & DS_SETFONT)
    {
        reader.Skip(2 * sizeof(WORD) + 2); // point size, weight, italic, character set
        reader.SkipString();               // typeface
    }
    std::vector<Control> controls;
    for (WORD i = 0; i < count && reader.Ok(); ++i)
    {
        reader.AlignToDword();
        reader.Skip(2 * sizeof(DWORD)); // help id, extended style
        const size_t styleAt = reader.At();
        reader.Skip(sizeof(DWORD) + 4 * sizeof(short));
        const DWORD id = reader.Dword();
        reader.SkipNameOrOrdinal(); // class
        reader.SkipNameOrOrdinal(); // title
        reader.Skip(reader.Word()); // creation data
        controls.push_back({styleAt, id});
    }
    if (!reader.Ok())
        return FALSE;
    m_copy.resize((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    memcpy(m_copy.data(), bytes, size);
    m_controls = std::move(controls);
    return TRUE;
}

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

LPCDLGTEMPLATE CUtilDialogTemplate::Get() const
{
    return m_copy.empty() ? nullptr : reinterpret_cast<LPCDLGTEMPLATE>(m_copy.data());
}
