// The translator: built-in English texts, language files and english.lng.
#pragma once

#include "classlib/Object.h"
#include "classlib/String.h"
#include "data/TextIds.h"
#include "util/UtilIniCache.h"

#include <windows.h>

class CMenu;
class CToolBarCtrl;
class CToolTipCtrl;
class CWnd;

// TRUE for a text of nothing but blanks, tabs, digits and the characters ! % & , - . : ; < > ? _
// (empty included): such texts are never written nor translated.
BOOL IsNonTextString(LPCSTR text);
// FALSE for a control without window, with the id -1 or 0xFFFF, an up-down control, a control
// marked by ExcludeFromTranslation, and a button or static without translatable text.
BOOL IsTranslatableControl(CWnd* control);
// Marks a control whose text the program sets itself (its window's user data becomes 1).
void ExcludeFromTranslation(CWnd* control);
// TRUE when the item's item data is 0: an item not yet made owner-drawn.
BOOL MenuItemHasNoData(CMenu* menu, UINT item, BOOL byPosition);

class CTranslator : public CObject
{
  public:
    CTranslator() = default;
    ~CTranslator() override;

    // Makes the language current and writes every built-in text into english.lng.
    // FALSE, with nothing changed, for the current name in any case.
    BOOL LoadLanguage(LPCSTR name);

    // The current language's text, else the built-in one; empty for a number without one.
    CString GetString(StringId id) const;
    // Item 0, 1 or 2 of the "Translator" section: name, e-mail address, date.
    CString GetTranslatorInfo(int index) const;
    // Status-bar prompt of a menu or toolbar command; empty for other commands.
    CString GetCommandPrompt(UINT commandId) const;

    CString ReadText(LPCSTR section, int id, LPCSTR defaultText, LPCSTR prefix = "") const;
    CString ReadProfile(LPCSTR section, LPCSTR key) const;
    // Give the text to english.lng, which writes it at the next FlushEnglish when it does not hold
    // it already. FALSE without a language name or with an empty key.
    BOOL WriteEnglish(LPCSTR section, int id, LPCSTR text, LPCSTR prefix = "") const;
    BOOL WriteProfile(LPCSTR section, LPCSTR key, LPCSTR text) const;

    const CString& GetLanguageName() const { return m_language; }

    // Translates the window's own text (when caption is set), its controls and the pages of its
    // property sheets. An empty section makes the window's section "DialogID_<dialog id>" and returns it in
    // section; a given section makes the window page pageIndex of a sheet in that section.
    BOOL TranslateWindow(BOOL write, BOOL caption, CWnd* window, UINT dialogId, int pageIndex,
                         CString& section);
    BOOL TranslateWindow(BOOL write, BOOL caption, CWnd* window, UINT dialogId);
    BOOL TranslateControl(LPCSTR section, int controlId, CWnd* control);
    // The text a button or static of the dialog's template shows once its window is translated.
    CString TranslateTemplateText(UINT dialogId, int controlId, LPCSTR text) const;
    BOOL WriteControlEnglish(LPCSTR section, int controlId, CWnd* control);
    // The entries of one control, in the control's own section within the dialog's section.
    BOOL TranslateListCtrl(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control);
    BOOL TranslateComboBox(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control);
    BOOL TranslateListBox(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control);
    BOOL TranslateTabCtrl(BOOL write, LPCSTR dialogSection, int controlId, CWnd* control);
    // A plain menu and its submenus, in one section; translate before making it owner-drawn.
    BOOL TranslateMenu(BOOL write, CMenu* menu, UINT menuId);
    // Rebuilds the toolbar's tooltips from its buttons' string resources. The section is that of
    // the toolbar resource the toolbar shows (see CToolBar::GetResourceID), else of toolBarId.
    void TranslateToolBar(BOOL write, CToolBarCtrl* toolBar, CToolTipCtrl* toolTip, UINT toolBarId);

    // The program's download page for the current language, through the shell.
    void OpenWebSite() const;
    // Every language uses the same help file: the suffix is empty.
    BOOL GetHelpSuffix(CString& suffix) const;

    // Writes the texts given to english.lng since the last time, in one go. The translations of
    // windows, menus and toolbars, a change of language and the end of the translator do it
    // themselves; FALSE when the file could not be written. Nothing is written while held.
    BOOL FlushEnglish() const;
    // Keeps english.lng's writes in memory until ReleaseEnglish, which writes them in one go:
    // start-up writes the file once, after the main window's first picture. The end of the
    // translator writes what is held as well.
    void HoldEnglish() { m_englishHeld = true; }
    BOOL ReleaseEnglish();

  private:
    class CTranslationRun;
    CUtilIniCache& EnglishFile() const;
    CString ReadLanguageValue(LPCSTR section, LPCSTR key) const;
    BOOL TranslateWindowTree(BOOL write, BOOL caption, CWnd* window, UINT dialogId, int pageIndex,
                             CString& section);
    void TranslateMenuTree(BOOL write, HMENU menu, LPCSTR section);
    // The entries of a combo box or list box; a box drawn by its owner without strings has none.
    template <class Box>
    BOOL TranslateBox(BOOL write, LPCSTR dialogSection, LPCSTR kind, int controlId, CWnd* control,
                      DWORD ownerDrawn, DWORD hasStrings);
    // Writes the text under the key when asked and gives the language's value, or empty.
    CString TranslateItem(BOOL write, LPCSTR section, int id, LPCSTR text);

    // Defined with the tables in StringTable.cpp and CommandPrompts.cpp.
    static LPCSTR FindBuiltInText(StringId id);
    static BOOL FindCommandPrompt(UINT commandId, StringId& id);

    CString m_language;
    // english.lng, read once and written in one go.
    mutable CUtilIniCache m_english;
    // The current language's file, read again when it changed on disk.
    mutable CUtilIniCache m_languageFile;
    // Nested translations write english.lng once, when the outermost one ends.
    int m_batchDepth = 0;
    bool m_englishHeld = false;
};
