/*
 * Turns a theme item number into an element and an attribute, and these into an INI key and a
 * built-in default, then reads or writes that key in the current preset's file. Open sets the
 * folder and name from which GetFilePath builds the path; until then reads give defaults and
 * writes fail. A read batch serves reads from a table loaded once, while a write batch collects
 * changes in a table of its own until EndWriteBatch saves it. Writing an item or switching the
 * preset clears m_batchLoaded, so a read batch still open loads the file again.
 */
#include "data/CalendarTheme.h"

#include "data/Translator.h"
#include "util/UtilFiles.h"
#include "util/UtilIni.h"
#include "util/UtilPath.h"
#include "util/UtilString.h"

namespace
{

const char kSection[] = "Preset";
// As many characters as a read through the system's reader gives back.
const int kMaxTextChars = 1023;

// The values index the rows of kAttributes, kAttributeCount, kFontAttribute and kDefaultFont, so
// their order must match those tables.
enum ElementKind
{
    TextElement,
    BackElement,
    MarkElement,
};

// The column is the item's distance from its element's first item, so each row must keep the order
// of ThemeItem. Shorter rows end in null pointers, which kAttributeCount keeps out of reach.
const char* const kAttributes[3][11] = {
    {"Name", "Bold", "Italic", "Size", "Color", "Back", "Border", "Round", "BackStyle", "BorderStyle",
     "Gaps"},
    {"Back", "Border", "BackStyle", "BorderStyle", "Gaps"},
    {"Show", "Back", "Border", "Gaps", "Char", "Size", "Font", "BackStyle", "BorderStyle"},
};
const int kAttributeCount[3] = {11, 5, 9};
// The offset of the font-name attribute, or -1.
const int kFontAttribute[3] = {0, -1, 6};
const char* const kDefaultFont[3] = {"Tahoma", NULL, "Wingdings"};

struct ElementInfo
{
    ThemeElement element;
    const char* prefix;
    int firstItem;
    ElementKind kind;
    // For a mark, offset 6 is the font name: the 0 there only keeps the later defaults in their
    // columns.
    int defaults[11]; // by attribute offset; the font-name slot is unused
};

// In item order.
// clang-format off
const ElementInfo kElements[] = {
    {ThemeElement::Caption,  "Caption",  CaptionName,  TextElement, {0, 1, 0, 1, 16777215, 16711744, 8388608, 0, -1, 0, 16777215}},
    {ThemeElement::WeekDays, "WeekDays", WeekDaysName, TextElement, {0, 1, 0, 1, 16711744, 16777215, 16777215, 0, -1, 0, 16777215}},
    {ThemeElement::Back,     "Back",     BackBack,     BackElement, {16777215, 14540253, -1, 0, 16777215}},
    {ThemeElement::Act,      "Act",      ActName,      TextElement, {0, 0, 0, 1, 0, 16777215, 16777215, 0, -1, 0, 16777215}},
    {ThemeElement::Inact,    "Inact",    InactName,    TextElement, {0, 0, 0, 1, 12632256, 16777215, 16777215, 0, -1, 0, 16777215}},
    {ThemeElement::Cycle,    "Cycle",    CycleName,    TextElement, {0, 1, 0, 1, 0, 16777215, 16777215, 0, -1, 0, 16777215}},
    {ThemeElement::Before,   "Before",   BeforeName,   TextElement, {0, 0, 0, 1, 0, 16108761, 15906761, 0, -1, 0, 16777215}},
    {ThemeElement::Crit,     "Crit",     CritName,     TextElement, {0, 0, 0, 1, 0, 14267132, 13210363, 0, -1, 0, 16777215}},
    {ThemeElement::Ovul,     "Ovul",     OvulName,     TextElement, {0, 0, 0, 1, 0, 9103754, 5824600, 1, -1, 0, 16777215}},
    {ThemeElement::Safe,     "Safe",     SafeName,     TextElement, {0, 0, 0, 1, 0, 16771818, 16769505, 0, -1, 0, 16777215}},
    {ThemeElement::Boy,      "Boy",      BoyShow,      MarkElement, {1, 15636915, 8388608, 16777215, 168, 1, 0, -1, 0}},
    {ThemeElement::Girl,     "Girl",     GirlShow,     MarkElement, {1, 14065647, 128, 16777215, 161, 1, 0, -1, 0}},
    {ThemeElement::Edited,   "Edited",   EditedShow,   MarkElement, {1, 11468799, 65535, 16777215, 159, 1, 0, -1, 0}},
    {ThemeElement::Inter,    "Inter",    InterShow,    MarkElement, {1, 65280, 0, 16777215, 91, 1, 0, -1, 0}},
};
// clang-format on

// The element of an item and the item's attribute offset in it; NULL outside the items.
const ElementInfo* FindElement(int item, int& offset)
{
    // The ranges do not overlap, so one row at most matches. BackBackStyle is item 24 and Back
    // starts at 22 with 5 attributes, which gives offset 2.
    for (const ElementInfo& info : kElements)
        if (item >= info.firstItem && item < info.firstItem + kAttributeCount[info.kind])
        {
            offset = item - info.firstItem;
            return &info;
        }
    return NULL;
}

bool IsFontAttribute(const ElementInfo& info, int offset)
{
    // A BackElement has -1 here, which no offset equals, so all its items are numbers.
    return offset == kFontAttribute[info.kind];
}

// The prefix and attribute joined spell the enumerator: "Back" and "BackStyle" give BackBackStyle.
// Renaming either part would orphan the values in existing preset files.
CString ItemKey(const ElementInfo& info, int offset)
{
    return CString(info.prefix) + kAttributes[info.kind][offset];
}

bool IsFolder(LPCSTR path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString PresetsFolder()
{
    CPathParts program;
    return program.drive + program.dir + "Presets";
}

} // namespace

int GetThemeElementFirstItem(ThemeElement element)
{
    // Searched by code, not by position: Safe has code 14, the last, but its items start at 93,
    // before those of Boy at 104.
    for (const ElementInfo& info : kElements)
        if (info.element == element)
            return info.firstItem;
    return -1;
}

CCalendarTheme::~CCalendarTheme() = default;

BOOL CCalendarTheme::IsValidName(LPCSTR name)
{
    // MAX_PATH counts the terminating null, so the path itself must stay below it.
    return UtilIsOwnFileName(name) && (PresetsFolder() + "\\" + name + ".dat").GetLength() < MAX_PATH;
}

BOOL CCalendarTheme::Open(LPCSTR name, FileErrors* errors)
{
    // The name comes from the registry or from a file of the presets folder.
    if (!IsValidName(name))
        return FALSE;
    const CString preset(name);
    const CString folder = PresetsFolder();
    if (!IsFolder(folder) && !CreateDirectoryA(folder, NULL))
    {
        AddFileError(errors, TextId::CannotCreateFolder, folder);
        return FALSE;
    }
    // Set only once the checks have passed, so a failed Open leaves the previous preset current.
    m_folder = folder;
    m_name = preset;
    m_batchLoaded = false;
    return TRUE;
}

BOOL CCalendarTheme::GetThemeList(CStringArray& names) const
{
    names.RemoveAll();
    CStringArray files;
    UtilListFiles(PresetsFolder(), "*.dat", files, FALSE, TRUE);
    // A file such as CON.dat could be listed but never opened: choosing it would switch to nothing.
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        if (IsValidName(files[i]))
            names.Add(files[i]);
    if (names.GetSize() == 0)
        return FALSE;
    UtilStrArraySortNoCase(names);
    return TRUE;
}

BOOL CCalendarTheme::GetFilePath(CString& path) const
{
    // Emptied first, so that after a failure the caller holds no path of an earlier preset.
    path.Empty();
    if (m_folder.IsEmpty() || m_name.IsEmpty())
        return FALSE;
    path.Format("%s\\%s.%s", static_cast<LPCSTR>(m_folder), static_cast<LPCSTR>(m_name), "dat");
    return TRUE;
}

CString CCalendarTheme::GetFontName(ThemeItem item) const
{
    int offset = 0;
    const ElementInfo* info = FindElement(item, offset);
    if (!info || !IsFontAttribute(*info, offset))
        return CString();
    // The table can hold a longer text than a direct read returns; cutting it makes a read give
    // the same inside and outside a batch.
    if (const CUtilIniTable* table = BatchTable())
        return table->GetString(kSection, ItemKey(*info, offset), kDefaultFont[info->kind])
            .Left(kMaxTextChars);
    CString path;
    GetFilePath(path);
    return UtilIniGetString(path, kSection, ItemKey(*info, offset), kDefaultFont[info->kind]);
}

BOOL CCalendarTheme::SetFontName(ThemeItem item, LPCSTR name)
{
    int offset = 0;
    const ElementInfo* info = FindElement(item, offset);
    CString path;
    if (!name || !info || !IsFontAttribute(*info, offset) || !GetFilePath(path))
        return FALSE;
    return WriteItem(path, ItemKey(*info, offset), name);
}

int CCalendarTheme::GetInt(ThemeItem item) const
{
    int offset = 0;
    const ElementInfo* info = FindElement(item, offset);
    if (!info || IsFontAttribute(*info, offset))
        return 0;
    if (const CUtilIniTable* table = BatchTable())
        return table->GetInt(kSection, ItemKey(*info, offset), info->defaults[offset]);
    CString path;
    GetFilePath(path);
    return UtilIniGetInt(path, kSection, ItemKey(*info, offset), info->defaults[offset]);
}

BOOL CCalendarTheme::SetInt(ThemeItem item, int value)
{
    int offset = 0;
    const ElementInfo* info = FindElement(item, offset);
    CString path;
    if (!info || IsFontAttribute(*info, offset) || !GetFilePath(path))
        return FALSE;
    CString text;
    text.Format("%d", value);
    return WriteItem(path, ItemKey(*info, offset), text);
}

// Both setters end here, with a path and key already checked. Inside a write batch TRUE means that
// the change is held, not that it is on disk.
BOOL CCalendarTheme::WriteItem(LPCSTR path, LPCSTR key, LPCSTR value)
{
    m_batchLoaded = false;
    if (!m_writing)
        return UtilIniSetString(path, kSection, key, value);
    // Open may have switched presets since the batch began; the held table belongs to the first
    // one.
    if (m_writePath.CompareNoCase(path) != 0)
        return FALSE;
    if (m_writeTable.SetString(kSection, key, value))
        m_writeChanged = true;
    return TRUE;
}

void CCalendarTheme::BeginWriteBatch()
{
    m_writeChanged = false;
    // Write batches have no depth count, unlike read batches: each begin needs its end before the
    // next begin.
    m_writing = GetFilePath(m_writePath) != FALSE;
    // A preset without a file starts empty.
    if (m_writing)
        m_writeTable.Load(m_writePath);
}

BOOL CCalendarTheme::EndWriteBatch()
{
    // Worked out before the state below is cleared. A batch that changed nothing succeeds without
    // touching the file.
    const BOOL saved = m_writing && (!m_writeChanged || m_writeTable.Save(m_writePath));
    m_writing = false;
    m_batchLoaded = false;
    m_writeTable.Clear();
    m_writePath.Empty();
    return saved;
}

BOOL CCalendarTheme::SaveDefaults()
{
    CString path;
    if (!GetFilePath(path))
        return FALSE;
    // Starts empty instead of loading the file, so keys that are not theme items are not carried
    // over.
    CUtilIniTable table;
    for (const ElementInfo& info : kElements)
        for (int offset = 0; offset < kAttributeCount[info.kind]; ++offset)
        {
            CString value;
            if (IsFontAttribute(info, offset))
                value = kDefaultFont[info.kind];
            else
                value.Format("%d", info.defaults[offset]);
            table.SetString(kSection, ItemKey(info, offset), value);
        }
    m_batchLoaded = false;
    return table.Save(path);
}

void CCalendarTheme::BeginBatch() const
{
    // Only the outermost batch drops the loaded table; a nested one goes on with what the outer
    // one read.
    if (m_batchDepth++ == 0)
        m_batchLoaded = false;
}

void CCalendarTheme::EndBatch() const
{
    // The depth test keeps a surplus EndBatch from taking the count below zero, which would leave
    // the next batch unable to start at 0.
    if (m_batchDepth > 0 && --m_batchDepth == 0)
    {
        m_batchLoaded = false;
        m_batchTable.Clear();
    }
}

// The result points into m_batchTable, so it is good only until the outermost EndBatch clears it
// or a later call reloads it.
const CUtilIniTable* CCalendarTheme::BatchTable() const
{
    if (m_batchDepth == 0)
        return NULL;
    if (!m_batchLoaded)
    {
        // A missing or unreadable file reads as an empty one: every item gives its default.
        CString path;
        if (!GetFilePath(path) || !m_batchTable.Load(path))
            m_batchTable.Clear();
        // Set after a failed load too, so a missing file is not tried again at each read of the
        // batch.
        m_batchLoaded = true;
    }
    return &m_batchTable;
}
