// Editing Calendar Theme: the 14 elements of one preset, each on its page of a sheet without tabs.
// Apply and OK write the pages into the preset and make it the current theme.
#pragma once

#include <functional>

#include "classlib/ListCtrl.h"
#include "classlib/PropertySheet.h"
#include "dialogs/DialogPrefsPages.h"
#include "util/UtilDialog.h"

// What the editor has others do; each may stay empty.
struct ThemeEditActions
{
    // Select Theme with the name preselected: IDOK and the chosen name.
    std::function<INT_PTR(CString& name)> selectTheme;
    // Save as Theme: IDOK and the new name.
    std::function<INT_PTR(CString& name)> saveTheme;
    // After Apply made a preset current: the views take it, the menu lists the presets again.
    std::function<void()> themeApplied;
};

class CDialogPrefsSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CDialogPrefsSheet)
  public:
    CDialogPrefsSheet();
    ~CDialogPrefsSheet() override;
    BOOL OnInitDialog() override;
};

class CDialogThemeEdit : public CUtilDialog
{
  public:
    static const int kRowCount = 14;

    explicit CDialogThemeEdit(const ThemeEditActions& actions = ThemeEditActions(), CWnd* parent = nullptr);
    ~CDialogThemeEdit() override;

    // Load or save all pages with the edited name, in row order; saving is FALSE when a write failed.
    BOOL LoadPages();
    BOOL SavePages();
    void SetModified(BOOL modified);
    const CString& GetEditedName() const { return m_name; }
    CDialogPrefsPage& GetPage(int row) { return *m_pages[row]; }
    CDialogPrefsSheet& GetSheet() { return m_sheet; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnApply();
    afx_msg void OnThemes();
    afx_msg void OnSaveAs();
    afx_msg void OnListChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

  private:
    // The current theme's name, or the default one when none is current; FALSE when neither can be
    // edited.
    BOOL TakeEditedName();
    // FALSE, told to the user, when the preset could not be written; nothing switched then.
    BOOL Apply();
    BOOL SaveOrTell();
    // The title's part up to and including its first " - ", followed by the text.
    void SetTitleAfterCaption(LPCSTR text);

    ThemeEditActions m_actions;
    CListCtrl m_list;
    CString m_name;
    BOOL m_modified = FALSE;
    CDialogPrefsSheet m_sheet;
    CDialogPrefsItem m_items[9];
    CDialogPrefsBack m_back;
    CDialogPrefsMark m_marks[4];
    CDialogPrefsPage* m_pages[kRowCount];
};
