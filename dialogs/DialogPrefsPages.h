// The three page kinds of the theme editor: a text element, the grid's background, a day mark. Each
// reads and writes its element's items of a named preset, leaving the current theme as it was.
#pragma once

#include "classlib/Controls.h"
#include "classlib/Gdi.h"
#include "classlib/PropertySheet.h"
#include "util/UtilComboChar.h"
#include "util/UtilComboColor.h"
#include "util/UtilComboFill.h"
#include "util/UtilComboFont.h"
#include "util/UtilComboPen.h"

class CCalendarTheme;

// Makes a preset current for the life of the object, then the one that was current before.
class CThemePresetSwitch
{
  public:
    CThemePresetSwitch(CCalendarTheme& theme, LPCSTR name);
    ~CThemePresetSwitch();
    CThemePresetSwitch(const CThemePresetSwitch&) = delete;
    CThemePresetSwitch& operator=(const CThemePresetSwitch&) = delete;
    BOOL IsOpen() const { return m_open; }

  private:
    CCalendarTheme& m_theme;
    CString m_previous;
    BOOL m_open;
};

// The path of a preset's file; empty when the name cannot be a preset.
CString ThemePresetPath(LPCSTR name);

// The box pickers of all three kinds: fill colour and style, border colour and style, and the colour
// between the lines of a pattern or a broken border.
class CPrefsBoxPickers
{
  public:
    // Where the five values stand in an element's items.
    struct Offsets
    {
        int back;
        int backStyle;
        int border;
        int borderStyle;
        int gaps;
    };

    explicit CPrefsBoxPickers(const Offsets& offsets) : m_offsets(offsets) {}
    void Attach(CWnd* page);
    void Load(const CCalendarTheme& theme, int first);
    // FALSE when a value could not be written; every one is tried.
    BOOL Save(CCalendarTheme& theme, int first) const;

    CUtilComboColor back;
    CUtilComboColor border;
    CUtilComboColor gaps;
    CUtilComboFill backStyle;
    CUtilComboPen borderStyle;

  private:
    Offsets m_offsets;
    // A border style the picker does not offer is kept until another is picked.
    int m_loadedBorderStyle = 0;
};

// What the three kinds share: the element, the page colour, F1, and the editor's modified flag.
class CDialogPrefsPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CDialogPrefsPage)
  public:
    ~CDialogPrefsPage() override;

    // Refused once the page has a window, and for code 0.
    BOOL SetElement(int code);
    int GetElement() const { return m_element; }
    // Nothing (FALSE) without a window or a name. Saving is FALSE as well when a write failed.
    BOOL LoadFromTheme(LPCSTR name);
    BOOL SaveToTheme(LPCSTR name);

    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    explicit CDialogPrefsPage(UINT templateId);
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    // The element's first item in the preset that is current while they run.
    virtual void Load(const CCalendarTheme& theme, int first) = 0;
    virtual BOOL Save(CCalendarTheme& theme, int first) = 0;

    // Reaches the editor around the page's sheet.
    void SetEditorModified(BOOL modified);
    BOOL IsChecked(UINT id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Check(UINT id, int value) { CheckDlgButton(id, value != 0 ? BST_CHECKED : BST_UNCHECKED); }
    // The size list: no selection for a value outside its three entries.
    void InitSizeList(CComboBox& list);
    static void SelectSize(CComboBox& list, int size);
    // The loaded font name as the picker's only entry, selected.
    static void LoadFontName(CUtilComboFont& picker, LPCSTR name);
    static BOOL SelectedText(const CComboBox& list, CString& text);

  private:
    UINT m_templateId;
    int m_element = 0;
    CBrush m_brush;
};

class CDialogPrefsItem : public CDialogPrefsPage
{
    DECLARE_DYNCREATE(CDialogPrefsItem)
  public:
    CDialogPrefsItem();
    ~CDialogPrefsItem() override;

    // The box of the sample within the sample's area: whole for the caption, else its left third.
    static CRect SampleBox(int element, const CRect& area);
    // The sample's text for the element on that day.
    static CString SampleText(int element, const COleDateTime& day);
    // The sample's place on the page.
    CRect SampleRect() const;

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendarTheme& theme, int first) override;
    BOOL Save(CCalendarTheme& theme, int first) override;
    afx_msg void OnPaint();
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

  private:
    void PaintSample(CDC* dc, const CRect& area);

    CUtilComboFont m_font;
    CComboBox m_size;
    CUtilComboColor m_color;
    CPrefsBoxPickers m_box;
};

class CDialogPrefsBack : public CDialogPrefsPage
{
    DECLARE_DYNCREATE(CDialogPrefsBack)
  public:
    CDialogPrefsBack();
    ~CDialogPrefsBack() override;

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendarTheme& theme, int first) override;
    BOOL Save(CCalendarTheme& theme, int first) override;
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

  private:
    CPrefsBoxPickers m_box;
};

class CDialogPrefsMark : public CDialogPrefsPage
{
    DECLARE_DYNCREATE(CDialogPrefsMark)
  public:
    CDialogPrefsMark();
    ~CDialogPrefsMark() override;

  protected:
    BOOL OnInitDialog() override;
    void Load(const CCalendarTheme& theme, int first) override;
    BOOL Save(CCalendarTheme& theme, int first) override;
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

  private:
    // The glyphs again in the chosen font, colours and styles, the current glyph kept.
    void RefillCharacters(int code);

    CPrefsBoxPickers m_box;
    CUtilComboFont m_font;
    CComboBox m_size;
    CUtilComboChar m_char;
};
