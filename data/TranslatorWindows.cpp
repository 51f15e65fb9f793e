// Translation of dialogs, pages, controls, menus and toolbar tips by the language files.
#include "data/Translator.h"

#include <string.h>

#include "classlib/Bars.h"
#include "classlib/Controls.h"
#include "classlib/ListCtrl.h"
#include "classlib/Menu.h"
#include "classlib/PropertySheet.h"
#include "util/UtilWindow.h"

namespace
{
// Header and tab items hold 260 characters with the terminating zero; longer texts are cut.
const int ItemTextSize = 260;
// Includes the terminating zero: a menu text is read up to 255 characters and cut after that.
const int MenuTextSize = 256;

// A control object lent the handle of a window whose own object, if any, is of another class.
// The object is never bound to the window, so it neither subclasses nor destroys it.
template <class Control> class CBorrowed : public Control
{
  public:
    explicit CBorrowed(HWND hWnd) { this->m_hWnd = hWnd; }
    // Runs before the base class's destructor, which therefore no longer sees the lent handle.
    ~CBorrowed() override { this->m_hWnd = nullptr; }
};

// One test for a null object, an object without a window and a window already destroyed: each
// gives null, and callers then return without doing anything.
HWND SafeHwnd(const CWnd* wnd)
{
    HWND hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    return hWnd && ::IsWindow(hWnd) ? hWnd : nullptr;
}

// Dialog 102 gives "DialogID_102", the root of the section names of its pages and controls.
CString DialogSection(UINT dialogId)
{
    CString section;
    section.Format("DialogID_%u", dialogId);
    return section;
}

// Entries of a control get a section below that of their dialog or page: combo box 1005 in
// "DialogID_102" gives "DialogID_102 - ComboBoxID_1005". Their ids start again at 0 in each
// control and would otherwise meet the ids of the dialog's own texts.
CString ControlSection(LPCSTR dialogSection, LPCSTR kind, int controlId)
{
    CString section;
    section.Format("%s - %sID_%d", dialogSection ? dialogSection : "", kind, controlId);
    return section;
}

void SetTabText(HWND tabs, int index, LPCSTR text)
{
    // The item structure wants a writable pointer, so the text is copied; the copy also cuts it to
    // 259 characters.
    char buffer[ItemTextSize] = "";
    lstrcpynA(buffer, text, ItemTextSize);
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    ::SendMessageA(tabs, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
}

// A translated page caption goes to its tab: in a wizard the tab control is hidden and only its
// current tab stands for the page.
void SetPageTab(CWnd* page, int pageIndex, LPCSTR text)
{
    HWND sheet = ::GetParent(page->GetSafeHwnd());
    HWND tabs = sheet ? reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)) : nullptr;
    // A page whose parent gives no tab control has no place for its caption, and the text is
    // dropped.
    if (!tabs)
        return;
    CWnd* sheetObject = CWnd::FromHandlePermanent(sheet);
    const bool wizard = sheetObject && sheetObject->IsKindOf(RUNTIME_CLASS(CPropertySheet)) &&
                        (static_cast<CPropertySheet*>(sheetObject)->m_psh.dwFlags & PSH_WIZARD);
    SetTabText(tabs, wizard ? TabCtrl_GetCurSel(tabs) : pageIndex, text);
}

// A box drawn by its owner without strings holds item data in place of texts.
bool HasStrings(HWND box, DWORD ownerDrawn, DWORD hasStrings)
{
    const DWORD style = DWORD(::GetWindowLongPtrA(box, GWL_STYLE));
    // Without an owner-drawn style the box holds texts. With one it needs the has-strings style
    // too: CBS_OWNERDRAWFIXED alone gives false, together with CBS_HASSTRINGS true.
    return !(style & ownerDrawn) || (style & hasStrings);
}

// These two overloads give TranslateEntries one name for the differently named getters of the two
// box classes.
void GetEntryText(CComboBox& box, int index, CString& text)
{
    box.GetLBText(index, text);
}

void GetEntryText(CListBox& box, int index, CString& text)
{
    box.GetText(index, text);
}

// Replaces each translated entry at its index, with its item data, and selects the same index again.
template <class Box, class Translate> void TranslateEntries(Box& box, Translate translate)
{
    // Deleting the selected entry loses the selection, so its index is kept. Without a selection
    // this is -1, and setting -1 at the end leaves none selected.
    const int selected = box.GetCurSel();
    for (int index = 0; index < box.GetCount(); ++index)
    {
        CString text;
        GetEntryText(box, index, text);
        if (IsNonTextString(text))
            continue;
        CString translation = translate(index, text);
        if (translation.IsEmpty() || translation == text)
            continue;
        // The item data goes with the deleted entry, so it must be read first.
        const DWORD_PTR data = box.GetItemData(index);
        box.DeleteString(index);
        // InsertString puts the entry at the given index even in a sorted box. The entries still
        // to come thus keep their indexes, which are also their ids in the language file.
        box.InsertString(index, translation);
        box.SetItemData(index, data);
    }
    box.SetCurSel(selected);
}
} // namespace

// One translation, however deeply nested: english.lng is written when the outermost one ends.
class CTranslator::CTranslationRun
{
  public:
    // Raises the depth for the lifetime of the object. While it is above 0, ReadLanguageValue does
    // not look at the file on disk again for each text.
    explicit CTranslationRun(CTranslator& translator) : m_translator(translator)
    {
        // The language file is read as it is when a translation begins.
        if (m_translator.m_batchDepth++ == 0)
            m_translator.m_languageFile.Refresh();
    }
    ~CTranslationRun()
    {
        // A window with a list view goes 0, 1, 2, 1, 0: the end of the list's run writes nothing,
        // the end of the window's run flushes. While english.lng is held, that flush leaves the
        // texts in memory.
        if (--m_translator.m_batchDepth == 0)
            m_translator.FlushEnglish();
    }
    // A copy would lower the depth a second time for a single raise.
    CTranslationRun(const CTranslationRun&) = delete;
    CTranslationRun& operator=(const CTranslationRun&) = delete;

  private:
    CTranslator& m_translator;
};

BOOL IsNonTextString(LPCSTR text)
{
    // strspn counts the leading characters of the set; if that reaches the terminating zero, there
    // is nothing to translate. "12:30" is such a text, while "12 days" stops at the "d".
    return !text || text[strspn(text, "\t !%&,-.0123456789:;<>?_")] == '\0';
}

BOOL IsTranslatableControl(CWnd* control)
{
    HWND hWnd = SafeHwnd(control);
    if (!hWnd)
        return FALSE;
    const int id = ::GetDlgCtrlID(hWnd);
    if (id == 0xFFFF || id == -1 || UtilIsUpDown(control))
        return FALSE;
    // Any nonzero user data counts as the mark, so a control that keeps a value of its own there
    // is left untranslated as well.
    const BOOL unmarked = ::GetWindowLongPtrA(hWnd, GWLP_USERDATA) == 0;
    // Of these controls the entries are translated, not the window text, so an empty window text
    // does not rule them out.
    if (UtilIsListView(control) || UtilIsComboBox(control) || UtilIsListBox(control))
        return unmarked;
    CString text;
    control->GetWindowText(text);
    return unmarked && !IsNonTextString(text);
}

void ExcludeFromTranslation(CWnd* control)
{
    if (HWND hWnd = SafeHwnd(control))
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 1);
}

BOOL MenuItemHasNoData(CMenu* menu, UINT item, BOOL byPosition)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    // FALSE also for a null menu or a failed query, so a caller that skips on FALSE leaves such an
    // item alone.
    return menu && menu->GetMenuItemInfo(item, &info, byPosition) && info.dwItemData == 0;
}

BOOL CTranslator::TranslateWindow(BOOL write, BOOL caption, CWnd* window, UINT dialogId, int pageIndex,
                                  CString& section)
{
    // Spans the whole walk: pages are reached through TranslateWindowTree, which opens no run of
    // its own.
    CTranslationRun run(*this);
    return TranslateWindowTree(write, caption, window, dialogId, pageIndex, section);
}

BOOL CTranslator::TranslateWindow(BOOL write, BOOL caption, CWnd* window, UINT dialogId)
{
    // Starts empty, so the window is treated as a dialog of its own; the section name made from
    // its id is dropped afterwards.
    CString section;
    return TranslateWindow(write, caption, window, dialogId, 0, section);
}

BOOL CTranslator::TranslateWindowTree(BOOL write, BOOL caption, CWnd* window, UINT dialogId, int pageIndex,
                                      CString& section)
{
    HWND hWnd = SafeHwnd(window);
    if (!hWnd || dialogId == 0 || m_language.IsEmpty())
        return FALSE;
    // The section this window's texts lie in. For a dialog it equals section; for a page it is one
    // level deeper, and section keeps the caller's value.
    CString own;
    if (section.IsEmpty())
    {
        own = DialogSection(dialogId);
        section = own;
    }
    else
    {
        // Page 1 of a sheet in "DialogID_102" gets "DialogID_102 - PageNo_1", so equal control ids
        // on different pages do not collide.
        own.Format("%s - PageNo_%d", static_cast<LPCSTR>(section), pageIndex);
    }

    CString text;
    if (caption)
        window->GetWindowText(text);
    if (!text.IsEmpty())
    {
        // The window's own text has id 0. What is written is the text shown now, so write belongs
        // to a window still in English: one already translated would put its translation into
        // english.lng.
        if (write)
            WriteEnglish(own, 0, text);
        CString translation = ReadText(own, 0, text);
        if (window->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
            SetPageTab(window, pageIndex, translation);
        else
            window->SetWindowText(translation);
    }

    // Goes over the direct children. Of a property sheet among them, the pages are handled by
    // recursion and the sheet's other child windows are passed over.
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (object && object->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
        {
            CPropertySheet* sheet = static_cast<CPropertySheet*>(object);
            const int active = sheet->GetActiveIndex();
            for (int index = 0; index < sheet->GetPageCount(); ++index)
            {
                CPropertyPage* page = sheet->GetPage(index);
                // A section that is not empty sends the recursive call into its page branch. It is
                // a variable because the parameter is a non-const reference.
                CString pageSection = own;
                // A property page gets its window when it is first shown; until then it has no
                // controls to translate.
                if (SafeHwnd(page))
                    TranslateWindowTree(write, TRUE, page, dialogId, index, pageSection);
            }
            sheet->SetActivePage(active);
            continue;
        }
        CWnd* control = CWnd::FromHandle(child);
        if (!IsTranslatableControl(control))
            continue;
        const int id = control->GetDlgCtrlID();
        if (UtilIsButton(control) || UtilIsStatic(control))
        {
            // Must come before TranslateControl, which replaces the text that is read here.
            if (write)
                WriteControlEnglish(own, id, control);
            TranslateControl(own, id, control);
        }
        else if (UtilIsListView(control))
            TranslateListCtrl(write, own, id, control);
        else if (UtilIsComboBox(control))
            TranslateComboBox(write, own, id, control);
        else if (UtilIsListBox(control))
            TranslateListBox(write, own, id, control);
        else if (UtilIsTabControl(control))
            TranslateTabCtrl(write, own, id, control);
    }
    // Tells that the window was gone through, not that a text changed.
    return TRUE;
}

BOOL CTranslator::TranslateControl(LPCSTR section, int controlId, CWnd* control)
{
    if (!SafeHwnd(control) || m_language.IsEmpty())
        return FALSE;
    // The empty default makes a missing translation recognizable: the control then keeps its text
    // and the result is FALSE.
    CString translation = ReadText(section, controlId, "");
    if (translation.IsEmpty())
        return FALSE;
    // The same text again would only repaint the control.
    CString shown;
    control->GetWindowText(shown);
    if (shown != translation)
        control->SetWindowText(translation);
    return TRUE;
}

BOOL CTranslator::WriteControlEnglish(LPCSTR section, int controlId, CWnd* control)
{
    if (!SafeHwnd(control))
        return FALSE;
    CString text;
    control->GetWindowText(text);
    return WriteEnglish(section, controlId, text);
}

CString CTranslator::TranslateTemplateText(UINT dialogId, int controlId, LPCSTR text) const
{
    // As the window's translation gives it: the language's text, else the control's own.
    if (dialogId == 0 || m_language.IsEmpty() || IsNonTextString(text))
        return text;
    // Looks in the dialog's own section; controls on the pages of a sheet have theirs in "PageNo"
    // sections.
    return ReadText(DialogSection(dialogId), controlId, text);
}

// Unlike ReadText, ReadProfile has no default, so an entry without a translation comes back empty
// and callers can leave it as it is.
CString CTranslator::TranslateItem(BOOL write, LPCSTR section, int id, LPCSTR text)
{
    CString key;
    key.Format("ID_%d", id);
    if (write)
        WriteProfile(section, key, text);
    return ReadProfile(section, key);
}

BOOL CTranslator::TranslateListCtrl(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control)
{
    HWND hWnd = SafeHwnd(control);
    if (!hWnd || m_language.IsEmpty())
        return FALSE;
    CBorrowed<CListCtrl> list(hWnd);
    HWND header = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    // A list without columns is left alone altogether, its rows included.
    if (!header || Header_GetItemCount(header) < 1)
        return FALSE;
    CTranslationRun run(*this);
    const CString section = ControlSection(dialogSection, "ListCtrl", controlId);

    for (int row = 0; row < list.GetItemCount(); ++row)
    {
        CString text = list.GetItemText(row, 0);
        if (IsNonTextString(text))
            continue;
        // The row number is the id, so a translation belongs to a position: the list must be
        // filled in the same order each time. Texts beyond the first column are not touched.
        CString translation = TranslateItem(write, section, row, text);
        if (!translation.IsEmpty())
            list.SetItemText(row, 0, translation);
    }
    for (int column = 0; column < Header_GetItemCount(header); ++column)
    {
        char heading[ItemTextSize] = "";
        LVCOLUMNA info = {};
        info.mask = LVCF_TEXT;
        info.pszText = heading;
        info.cchTextMax = ItemTextSize;
        if (!list.GetColumn(column, &info) || IsNonTextString(heading))
            continue;
        // Rows and headings share one section, so headings count from 1000: column 2 is "ID_1002".
        // The ranges stay apart for lists of up to 1000 rows.
        CString translation = TranslateItem(write, section, 1000 + column, heading);
        if (translation.IsEmpty())
            continue;
        lstrcpynA(heading, translation, ItemTextSize);
        // Set again, whatever GetColumn left there, so that SetColumn takes the translation from
        // the buffer.
        info.pszText = heading;
        list.SetColumn(column, &info);
    }
    return TRUE;
}

template <class Box>
BOOL CTranslator::TranslateBox(BOOL write, LPCSTR dialogSection, LPCSTR kind, int controlId, CWnd* control,
                               DWORD ownerDrawn, DWORD hasStrings)
{
    HWND hWnd = SafeHwnd(control);
    // Checked before the entries are touched: in a box without strings, a read entry would be item
    // data and not text.
    if (!hWnd || m_language.IsEmpty() || !HasStrings(hWnd, ownerDrawn, hasStrings))
        return FALSE;
    CBorrowed<Box> box(hWnd);
    if (box.GetCount() < 1)
        return FALSE;
    CTranslationRun run(*this);
    const CString section = ControlSection(dialogSection, kind, controlId);
    TranslateEntries(box, [&](int index, LPCSTR text) { return TranslateItem(write, section, index, text); });
    return TRUE;
}

BOOL CTranslator::TranslateComboBox(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control)
{
    // Combo boxes and list boxes have style flags of their own, so each wrapper passes its pair.
    return TranslateBox<CComboBox>(write, dialogSection, "ComboBox", controlId, control,
                                   CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE, CBS_HASSTRINGS);
}

BOOL CTranslator::TranslateListBox(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control)
{
    return TranslateBox<CListBox>(write, dialogSection, "ListBox", controlId, control,
                                  LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS);
}

BOOL CTranslator::TranslateTabCtrl(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control)
{
    HWND hWnd = SafeHwnd(control);
    if (!hWnd || m_language.IsEmpty())
        return FALSE;
    CBorrowed<CTabCtrl> tabs(hWnd);
    if (tabs.GetItemCount() < 1)
        return FALSE;
    CTranslationRun run(*this);
    const CString section = ControlSection(dialogSection, "TabCtrl", controlId);
    for (int index = 0; index < tabs.GetItemCount(); ++index)
    {
        char text[ItemTextSize] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = ItemTextSize;
        // The control may point pszText at its own text instead of filling the buffer, so the text
        // is read through item.pszText from here on.
        if (!tabs.GetItem(index, &item) || IsNonTextString(item.pszText))
            continue;
        CString translation = TranslateItem(write, section, index, item.pszText);
        if (!translation.IsEmpty())
            SetTabText(hWnd, index, translation);
    }
    return TRUE;
}

BOOL CTranslator::TranslateMenu(BOOL write, CMenu* menu, UINT menuId)
{
    HMENU hMenu = menu ? menu->GetSafeHmenu() : nullptr;
    if (!hMenu || !::IsMenu(hMenu) || m_language.IsEmpty())
        return FALSE;
    CTranslationRun run(*this);
    CString section;
    section.Format("MenuID_%u", menuId);
    TranslateMenuTree(write, hMenu, section);
    return TRUE;
}

// A menu and its submenus share one section with command ids as keys, so a command that appears in
// two submenus has one translation.
void CTranslator::TranslateMenuTree(BOOL write, HMENU menu, LPCSTR section)
{
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
    {
        // Owner-drawn items carry data and draw their own texts.
        if (!MenuItemHasNoData(CMenu::FromHandle(menu), position, TRUE))
            continue;
        // Reached for items without data: below a popup that carries data, the entries stay
        // untouched too.
        HMENU submenu = ::GetSubMenu(menu, position);
        if (submenu)
            TranslateMenuTree(write, submenu, section);

        char buffer[MenuTextSize] = "";
        ::GetMenuStringA(menu, position, buffer, MenuTextSize, MF_BYPOSITION);
        // Separators have no text and are passed over here.
        if (IsNonTextString(buffer))
            continue;
        const CString text = buffer;
        // The shortcut after the tab is not translated: "&Open\tCtrl+O" is looked up as "&Open",
        // and "\tCtrl+O" is put back behind the result.
        const int tab = text.Find('\t');
        const CString label = tab < 0 ? text : text.Left(tab);
        const CString tail = tab < 0 ? CString() : text.Mid(tab);

        // A popup has no command of its own: it is known by its first item's.
        const UINT id = ::GetMenuItemID(submenu ? submenu : menu, submenu ? 0 : position);
        // The first item is a separator (0), a popup itself, or absent (-1), so there is no id to
        // know this popup by. Its own text stays; its entries have been translated above.
        if (submenu && (id == 0 || id == UINT(-1)))
            continue;
        // Keeps a popup apart from the item that lends it the id: "SubID_40001" for the popup,
        // "ID_40001" for the command.
        LPCSTR prefix = submenu ? "Sub" : "";
        if (write)
            WriteEnglish(section, int(id), label, prefix);
        CString translated = ReadText(section, int(id), label, prefix) + tail;

        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // Sets the text alone; id, state and submenu of the item stay as they are.
        info.fMask = MIIM_STRING;
        info.dwTypeData = translated.GetBuffer(translated.GetLength());
        ::SetMenuItemInfoA(menu, position, TRUE, &info);
        translated.ReleaseBuffer();
    }
}

void CTranslator::TranslateToolBar(BOOL write, CToolBarCtrl* toolBar, CToolTipCtrl* toolTip, UINT toolBarId)
{
    HWND bar = SafeHwnd(toolBar);
    if (!bar || m_language.IsEmpty() || toolBar->GetButtonCount() < 1 || !toolTip)
        return;
    // Both button sizes have their own resource: the tips of the one shown are looked up in its section.
    if (toolBar->IsKindOf(RUNTIME_CLASS(CToolBar)) && static_cast<CToolBar*>(toolBar)->GetResourceID() != 0)
        toolBarId = static_cast<CToolBar*>(toolBar)->GetResourceID();
    CTranslationRun run(*this);
    CString section;
    section.Format("ToolBarID_%u", toolBarId);

    // The tips are built anew on each call, so those of an earlier language do not remain beside
    // the new ones. If Create then fails, the toolbar is left without tips.
    if (toolTip->GetSafeHwnd())
        toolTip->DestroyWindow();
    if (!toolTip->Create(toolBar))
        return;
    for (int index = 0; index < toolBar->GetButtonCount(); ++index)
    {
        TBBUTTON button = {};
        RECT rect = {};
        CString tip;
        // Leaves out separators, buttons without a rectangle and commands without a string
        // resource. The English comes from the resource and not from a shown tip, so a repeated
        // call starts from the same text.
        if (!toolBar->GetButton(index, &button) || (button.fsStyle & BTNS_SEP) ||
            !toolBar->GetItemRect(index, &rect) || !tip.LoadString(UINT(button.idCommand)))
            continue;
        // The part from the bracket on is kept as it is: "Print (Ctrl+P)" is looked up as "Print"
        // and gets " (Ctrl+P)" back.
        const int open = tip.Find(" (");
        const CString label = open < 0 ? tip : tip.Left(open);
        const CString tail = open < 0 ? CString() : tip.Mid(open);
        if (write)
            WriteEnglish(section, button.idCommand, label);
        // Each tip is tied to the rectangle its button has now, so the tips have to be rebuilt
        // when the buttons move or change size.
        toolTip->AddTool(toolBar, ReadText(section, button.idCommand, label) + tail, &rect,
                         UINT_PTR(button.idCommand));
    }
    toolBar->SetToolTips(toolTip);
    toolTip->Activate(TRUE);
}
