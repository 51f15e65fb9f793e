/*
 * Moves the values of one theme element between a preset and the controls of an editor page.
 * LoadFromTheme and SaveToTheme make the named preset current on the shared theme store, turn the
 * element code into the number of its first item and call the page's Load or Save, which reach
 * each value as that number plus an offset; the former preset comes back when they return. Between
 * the two, the controls alone hold the choices. SetElement has to come before the page's window is
 * created, loading and saving after it.
 */
#include "dialogs/DialogPrefsPages.h"

#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogThemeEdit.h"
#include "dialogs/DialogsContext.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"

namespace
{
const char kHelpTopic[] = "prefs";
const char* const kSizes[] = {"Small", "Medium", "Large"};
// Caption font height changes for Small and Large, in the negative character-height convention.
const int kSmallerBy = 4;
const int kLargerBy = 10;
const int kOutlineWidth = 1;

// Offsets of the attributes within an element.
enum TextOffset
{
    // The order is the layout of the element's items, so a member added in the middle shifts all
    // that follow. For an element whose first item is 40, TextColor is item 44 and TextGaps item
    // 50.
    TextName,
    TextBold,
    TextItalic,
    TextSize,
    TextColor,
    TextBack,
    TextBorder,
    TextRound,
    TextBackStyle,
    TextBorderStyle,
    TextGaps,
};
enum BackOffset
{
    BackPageBack,
    BackPageBorder,
    BackPageBackStyle,
    BackPageBorderStyle,
    BackPageGaps,
};
// The gap colour stands at 3, ahead of the two styles, while the other two kinds have it last.
// That is why CPrefsBoxPickers is given its offsets by each page instead of assuming one layout.
enum MarkOffset
{
    MarkShow,
    MarkBack,
    MarkBorder,
    MarkGaps,
    MarkChar,
    MarkSize,
    MarkFont,
    MarkBackStyle,
    MarkBorderStyle,
};

ThemeItem Item(int first, int offset)
{
    return static_cast<ThemeItem>(first + offset);
}

COLORREF Color(const CCalendarTheme& theme, int first, int offset)
{
    return static_cast<COLORREF>(theme.GetInt(Item(first, offset)));
}

// Every write is made; the result tells whether all of them reached the file.
class CThemeWriter
{
  public:
    CThemeWriter(CCalendarTheme& theme, int first) : m_theme(theme), m_first(first) {}
    // The setter stands left of the &&, so it runs even after an earlier failure; with the
    // operands swapped, the first failed write would stop all later ones.
    void Int(int offset, int value) { m_ok = m_theme.SetInt(Item(m_first, offset), value) && m_ok; }
    void Font(int offset, LPCSTR name) { m_ok = m_theme.SetFontName(Item(m_first, offset), name) && m_ok; }
    BOOL Ok() const { return m_ok; }

  private:
    CCalendarTheme& m_theme;
    int m_first;
    BOOL m_ok = TRUE;
};

void Subclass(CComboBox& box, UINT id, CWnd* page)
{
    box.SubclassDlgItem(id, page);
    ExcludeFromTranslation(&box);
}
} // namespace

// Needs the page's controls to exist, so the pages call it from OnInitDialog. The controls are
// found by id, so each page's template has to use the same five ids.
void CPrefsBoxPickers::Attach(CWnd* page)
{
    Subclass(back, IDC_PREFS_BACK, page);
    Subclass(border, IDC_PREFS_BORDER, page);
    Subclass(gaps, IDC_PREFS_GAPS, page);
    Subclass(backStyle, IDC_PREFS_BACK_STYLE, page);
    Subclass(borderStyle, IDC_PREFS_BORDER_STYLE, page);
    for (CUtilComboColor* picker : {&back, &border, &gaps})
        picker->Init();
    backStyle.Init();
    borderStyle.Init();
}

void CPrefsBoxPickers::Load(const CCalendarTheme& theme, int first)
{
    back.SetColor(Color(theme, first, m_offsets.back));
    border.SetColor(Color(theme, first, m_offsets.border));
    gaps.SetColor(Color(theme, first, m_offsets.gaps));
    backStyle.SelectStyle(theme.GetInt(Item(first, m_offsets.backStyle)));
    m_loadedBorderStyle = theme.GetInt(Item(first, m_offsets.borderStyle));
    borderStyle.SelectStyle(m_loadedBorderStyle);
}

BOOL CPrefsBoxPickers::Save(CCalendarTheme& theme, int first) const
{
    CThemeWriter write(theme, first);
    write.Int(m_offsets.back, static_cast<int>(back.m_color));
    write.Int(m_offsets.border, static_cast<int>(border.m_color));
    write.Int(m_offsets.gaps, static_cast<int>(gaps.m_color));
    write.Int(m_offsets.backStyle, backStyle.GetStyle());
    // No selection means that the loaded style was not on offer and nothing has been picked since;
    // the number kept by Load goes back unchanged.
    write.Int(m_offsets.borderStyle,
              borderStyle.GetCurSel() < 0 ? m_loadedBorderStyle : borderStyle.GetStyle());
    return write.Ok();
}

// m_previous is declared before m_open and so is filled first: the name has to be copied before
// OpenThemeTelling makes another preset current.
CThemePresetSwitch::CThemePresetSwitch(CCalendarTheme& theme, LPCSTR name)
    : m_theme(theme), m_previous(theme.GetName()), m_open(OpenThemeTelling(theme, name))
{
}

CThemePresetSwitch::~CThemePresetSwitch()
{
    if (m_open && !m_previous.IsEmpty())
        OpenThemeTelling(m_theme, m_previous);
}

// Learns the path by opening the preset for a moment. The local switch goes back to the former
// preset on return, after the path has been filled in.
CString ThemePresetPath(LPCSTR name)
{
    CString path;
    CThemePresetSwitch preset(*GetThemeStore(), name);
    if (preset.IsOpen())
        GetThemeStore()->GetFilePath(path);
    return path;
}

IMPLEMENT_DYNAMIC(CDialogPrefsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogPrefsPage, CPropertyPage)
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDialogPrefsPage::CDialogPrefsPage(UINT templateId) : CPropertyPage(templateId), m_templateId(templateId) {}

CDialogPrefsPage::~CDialogPrefsPage() = default;

BOOL CDialogPrefsPage::SetElement(int code)
{
    // The controls stand for one element as long as the window lives, so the code is fixed from
    // then on. 0 is the value of a page not yet given an element.
    if (IsWindow() || code == 0)
        return FALSE;
    m_element = code;
    return TRUE;
}

BOOL CDialogPrefsPage::LoadFromTheme(LPCSTR name)
{
    if (!IsWindow() || name == nullptr || *name == 0)
        return FALSE;
    CCalendarTheme& theme = *GetThemeStore();
    CThemePresetSwitch preset(theme, name);
    if (!preset.IsOpen())
        return FALSE;
    {
        // The inner block ends the batch while the preset is still current, before the switch goes
        // back at return.
        CCalendarThemeBatch reading(theme);
        Load(theme, GetThemeElementFirstItem(static_cast<ThemeElement>(m_element)));
    }
    // Has to follow Load: the text and mark pages end theirs with OnChange, which marks the editor
    // as modified.
    SetEditorModified(FALSE);
    return TRUE;
}

BOOL CDialogPrefsPage::SaveToTheme(LPCSTR name)
{
    if (!IsWindow() || name == nullptr || *name == 0)
        return FALSE;
    CCalendarTheme& theme = *GetThemeStore();
    CThemePresetSwitch preset(theme, name);
    if (!preset.IsOpen())
        return FALSE;
    // Save runs to its end before the switch is destroyed, so its writes go to the named preset.
    // The modified flag is left to the caller.
    return Save(theme, GetThemeElementFirstItem(static_cast<ThemeElement>(m_element)));
}

BOOL CDialogPrefsPage::PreTranslateMessage(MSG* msg)
{
    // The topic opens when F1 is released, so that one press opens it once.
    if (msg->message == WM_KEYUP && msg->wParam == VK_F1)
        CUtilDialog::OpenHelpTopic(kHelpTopic);
    return CPropertyPage::PreTranslateMessage(msg);
}

BOOL CDialogPrefsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // A member, since OnCtlColor hands the brush to Windows, which paints with it after the call
    // has returned.
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

HBRUSH CDialogPrefsPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // Without tabs the page stands on the dialog: its face, and its labels' and boxes', are the dialog's.
    if (ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN)
    {
        // Text is drawn on its own background colour, so that is set to match the brush. Edit
        // fields and lists go to the base class below.
        dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CPropertyPage::OnCtlColor(dc, wnd, ctlColor);
}

BOOL CDialogPrefsPage::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillRect(&client, &m_brush);
    return TRUE;
}

void CDialogPrefsPage::SetEditorModified(BOOL modified)
{
    CPropertySheet* sheet = GetSheet();
    // FromHandlePermanent gives only windows that already have a C++ object, without making a
    // temporary one. A page without a sheet, or in a sheet whose parent is not the editor, ends
    // with a null pointer and changes nothing.
    CWnd* parent = sheet != nullptr ? CWnd::FromHandlePermanent(::GetParent(sheet->m_hWnd)) : nullptr;
    if (CDialogThemeEdit* editor = dynamic_cast<CDialogThemeEdit*>(parent))
        editor->SetModified(modified);
}

void CDialogPrefsPage::InitSizeList(CComboBox& list)
{
    list.SubclassDlgItem(IDC_PREFS_SIZE, this);
    // The index in this order is the number kept in the theme: Small 0, Medium 1, Large 2. The box
    // is not excluded from translation, unlike the pickers.
    for (LPCSTR size : kSizes)
        list.AddString(size);
}

void CDialogPrefsPage::SelectSize(CComboBox& list, int size)
{
    list.SetCurSel(size >= 0 && size < 3 ? size : -1);
}

void CDialogPrefsPage::LoadFontName(CUtilComboFont& picker, LPCSTR name)
{
    picker.ResetContent();
    picker.SetCurSel(picker.AddString(name));
}

BOOL CDialogPrefsPage::SelectedText(const CComboBox& list, CString& text)
{
    // Emptied first, so that callers which ignore the result get an empty name. The Save methods
    // test it and leave the stored font alone when nothing is selected.
    text.Empty();
    const int selected = list.GetCurSel();
    if (selected < 0)
        return FALSE;
    list.GetLBText(selected, text);
    return TRUE;
}

// The text page.

IMPLEMENT_DYNCREATE(CDialogPrefsItem, CDialogPrefsPage)

BEGIN_MESSAGE_MAP(CDialogPrefsItem, CDialogPrefsPage)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_PREFS_BOLD, OnChange)
ON_BN_CLICKED(IDC_PREFS_ITALIC, OnChange)
ON_BN_CLICKED(IDC_PREFS_ROUND, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_FONT, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_SIZE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_COLOR, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BACK, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BACK_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_GAPS, OnChange)
END_MESSAGE_MAP()

CDialogPrefsItem::CDialogPrefsItem()
    : CDialogPrefsPage(IDD_PREFS_ITEM),
      m_box({TextBack, TextBackStyle, TextBorder, TextBorderStyle, TextGaps})
{
}

CDialogPrefsItem::~CDialogPrefsItem() = default;

BOOL CDialogPrefsItem::OnInitDialog()
{
    CDialogPrefsPage::OnInitDialog();
    Subclass(m_font, IDC_PREFS_FONT, this);
    Subclass(m_color, IDC_PREFS_COLOR, this);
    m_color.Init();
    m_box.Attach(this);
    m_font.Init();
    InitSizeList(m_size);
    ExcludeFromTranslation(GetDlgItem(IDC_PREFS_SAMPLE));
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_PREFS_ITEM);
    return TRUE;
}

void CDialogPrefsItem::Load(const CCalendarTheme& theme, int first)
{
    LoadFontName(m_font, theme.GetFontName(Item(first, TextName)));
    Check(IDC_PREFS_BOLD, theme.GetInt(Item(first, TextBold)));
    Check(IDC_PREFS_ITALIC, theme.GetInt(Item(first, TextItalic)));
    SelectSize(m_size, theme.GetInt(Item(first, TextSize)));
    m_color.SetColor(Color(theme, first, TextColor));
    m_box.Load(theme, first);
    Check(IDC_PREFS_ROUND, theme.GetInt(Item(first, TextRound)));
    // Setting controls from code sends no selection or click notification, so the sample is
    // refreshed here.
    OnChange();
}

BOOL CDialogPrefsItem::Save(CCalendarTheme& theme, int first)
{
    CThemeWriter write(theme, first);
    CString name;
    if (SelectedText(m_font, name))
        write.Font(TextName, name);
    write.Int(TextBold, IsChecked(IDC_PREFS_BOLD) ? 1 : 0);
    write.Int(TextItalic, IsChecked(IDC_PREFS_ITALIC) ? 1 : 0);
    write.Int(TextRound, IsChecked(IDC_PREFS_ROUND) ? 1 : 0);
    write.Int(TextColor, static_cast<int>(m_color.m_color));
    write.Int(TextSize, m_size.GetCurSel());
    // Saved on a line of its own: behind the && it would be skipped once an earlier write had
    // failed.
    const BOOL box = m_box.Save(theme, first);
    return write.Ok() && box;
}

void CDialogPrefsItem::OnChange()
{
    // No erasing: OnPaint covers the whole rectangle from a bitmap, and erasing first would only
    // make it flicker.
    InvalidateRect(SampleRect(), FALSE);
    SetEditorModified(TRUE);
}

CRect CDialogPrefsItem::SampleRect() const
{
    CRect rect;
    if (CWnd* sample = GetDlgItem(IDC_PREFS_SAMPLE))
    {
        sample->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

CRect CDialogPrefsItem::SampleBox(int element, const CRect& area)
{
    // For an area 150 wide the caption's box is 150 wide, any other element's 150 / 3 - 2 = 48.
    CRect box = area;
    if (element != static_cast<int>(ThemeElement::Caption))
        box.right = box.left + area.Width() / 3 - 2;
    return box;
}

CString CDialogPrefsItem::SampleText(int element, const COleDateTime& day)
{
    // On 7 March 2024 the caption shows the month's name and 2024, the weekday element the day's
    // name, and any other element 7.
    CString text;
    if (element == static_cast<int>(ThemeElement::Caption))
    {
        CString month;
        UtilGetMonthOrWeekdayName(day, TRUE, TRUE, month);
        text.Format("%s %d", static_cast<LPCSTR>(month), day.GetYear());
    }
    else if (element == static_cast<int>(ThemeElement::WeekDays))
        UtilGetMonthOrWeekdayName(day, FALSE, FALSE, text);
    else
        text.Format("%d", day.GetDay());
    return text;
}

void CDialogPrefsItem::OnPaint()
{
    // Made before any return: its constructor validates the update region, and without that
    // Windows would send WM_PAINT again and again.
    CPaintDC dc(this);
    const CRect area = SampleRect();
    if (area.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, area.Width(), area.Height()))
        return;
    CBitmap* previous = memory.SelectObject(&bitmap);
    PaintSample(&memory, CRect(0, 0, area.Width(), area.Height()));
    dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the device context before both are destroyed, as GDI does not delete
    // a selected bitmap.
    memory.SelectObject(previous);
}

void CDialogPrefsItem::PaintSample(CDC* dc, const CRect& area)
{
    // Fills the whole area, since a new bitmap's content is undefined and the box may cover only a
    // third of it.
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
    const CRect box = SampleBox(GetElement(), area);

    CBrush brush;
    CPen pen;
    CBrush* oldBrush =
        UtilSelectFillBrush(dc, &brush, m_box.back.m_color, m_box.backStyle.GetStyle(), m_box.gaps.m_color);
    CPen* oldPen = UtilSelectPen(dc, &pen, m_box.border.m_color, m_box.borderStyle.GetStyle(), 1);
    // GDI fills the spaces of a hatched brush or a broken pen with the background colour while the
    // context is in its opaque mode. TRANSPARENT is set only later, for the text.
    dc->SetBkColor(m_box.gaps.m_color);
    if (IsChecked(IDC_PREFS_ROUND))
        dc->RoundRect(box.left, box.top, box.right, box.bottom, box.Width() / 2, box.Height() / 2);
    else
        dc->Rectangle(&box);
    UtilRestoreObject(dc, &brush, oldBrush);
    UtilRestoreObject(dc, &pen, oldPen);

    LOGFONTA look = {};
    UtilGetCaptionLogFont(&look);
    // Heights are negative, so adding makes the font smaller: from -20, Small gives -16 and Large
    // -30. Medium or no selection keeps the caption's height.
    const int size = m_size.GetCurSel();
    if (size == 0)
        look.lfHeight += kSmallerBy;
    else if (size == 2)
        look.lfHeight -= kLargerBy;
    look.lfWeight = IsChecked(IDC_PREFS_BOLD) ? FW_BOLD : FW_NORMAL;
    look.lfItalic = IsChecked(IDC_PREFS_ITALIC) ? TRUE : FALSE;
    look.lfCharSet = DEFAULT_CHARSET;
    look.lfQuality = PROOF_QUALITY;
    look.lfPitchAndFamily = VARIABLE_PITCH;
    CString face;
    SelectedText(m_font, face);
    lstrcpynA(look.lfFaceName, face, LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&look);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(m_color.m_color);
    dc->SetBkMode(TRANSPARENT);
    CRect text = box;
    dc->DrawText(SampleText(GetElement(), UtilGetToday()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldFont);
}

// The background page.

IMPLEMENT_DYNCREATE(CDialogPrefsBack, CDialogPrefsPage)

BEGIN_MESSAGE_MAP(CDialogPrefsBack, CDialogPrefsPage)
ON_CBN_SELCHANGE(IDC_PREFS_BACK, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BACK_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_GAPS, OnChange)
END_MESSAGE_MAP()

CDialogPrefsBack::CDialogPrefsBack()
    : CDialogPrefsPage(IDD_PREFS_BACK),
      m_box({BackPageBack, BackPageBackStyle, BackPageBorder, BackPageBorderStyle, BackPageGaps})
{
}

CDialogPrefsBack::~CDialogPrefsBack() = default;

BOOL CDialogPrefsBack::OnInitDialog()
{
    CDialogPrefsPage::OnInitDialog();
    m_box.Attach(this);
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_PREFS_BACK);
    return TRUE;
}

void CDialogPrefsBack::Load(const CCalendarTheme& theme, int first)
{
    // No OnChange follows here: this page has no sample to repaint and no controls to enable.
    m_box.Load(theme, first);
}

BOOL CDialogPrefsBack::Save(CCalendarTheme& theme, int first)
{
    return m_box.Save(theme, first);
}

void CDialogPrefsBack::OnChange()
{
    SetEditorModified(TRUE);
}

// The mark page.

IMPLEMENT_DYNCREATE(CDialogPrefsMark, CDialogPrefsPage)

BEGIN_MESSAGE_MAP(CDialogPrefsMark, CDialogPrefsPage)
ON_BN_CLICKED(IDC_PREFS_SHOW, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BACK, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BACK_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_BORDER_STYLE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_GAPS, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_CHAR_FONT, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_SIZE, OnChange)
ON_CBN_SELCHANGE(IDC_PREFS_CHAR, OnChange)
END_MESSAGE_MAP()

CDialogPrefsMark::CDialogPrefsMark()
    : CDialogPrefsPage(IDD_PREFS_MARK),
      m_box({MarkBack, MarkBackStyle, MarkBorder, MarkBorderStyle, MarkGaps})
{
}

CDialogPrefsMark::~CDialogPrefsMark() = default;

BOOL CDialogPrefsMark::OnInitDialog()
{
    CDialogPrefsPage::OnInitDialog();
    m_box.Attach(this);
    Subclass(m_font, IDC_PREFS_CHAR_FONT, this);
    Subclass(m_char, IDC_PREFS_CHAR, this);
    m_font.Init();
    m_char.Init();
    InitSizeList(m_size);
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_PREFS_MARK);
    return TRUE;
}

void CDialogPrefsMark::Load(const CCalendarTheme& theme, int first)
{
    Check(IDC_PREFS_SHOW, theme.GetInt(Item(first, MarkShow)));
    m_box.Load(theme, first);
    LoadFontName(m_font, theme.GetFontName(Item(first, MarkFont)));
    SelectSize(m_size, theme.GetInt(Item(first, MarkSize)));
    // The glyphs depend on the font and the box choices, so those are loaded first. The stored
    // code is passed in because m_char still holds the character from before; OnChange then
    // refills with the one set here.
    RefillCharacters(theme.GetInt(Item(first, MarkChar)));
    OnChange();
}

BOOL CDialogPrefsMark::Save(CCalendarTheme& theme, int first)
{
    CThemeWriter write(theme, first);
    write.Int(MarkShow, IsChecked(IDC_PREFS_SHOW) ? 1 : 0);
    write.Int(MarkSize, m_size.GetCurSel());
    write.Int(MarkChar, m_char.GetChar());
    CString font;
    if (SelectedText(m_font, font))
        write.Font(MarkFont, font);
    const BOOL box = m_box.Save(theme, first);
    return write.Ok() && box;
}

void CDialogPrefsMark::RefillCharacters(int code)
{
    CString face;
    SelectedText(m_font, face);
    m_char.Fill(code, face, m_box.back.m_color, m_box.border.m_color, m_box.backStyle.GetStyle(),
                m_box.borderStyle.GetStyle(), m_box.gaps.m_color, kOutlineWidth);
}

void CDialogPrefsMark::OnChange()
{
    RefillCharacters(m_char.GetChar());
    // Unticking only disables the controls: Save still writes their values, so they are there when
    // the mark is shown again.
    const BOOL show = IsChecked(IDC_PREFS_SHOW);
    for (UINT id :
         {IDC_PREFS_BACK_LABEL, IDC_PREFS_BACK, IDC_PREFS_BACK_STYLE_LABEL, IDC_PREFS_BACK_STYLE,
          IDC_PREFS_BORDER_LABEL, IDC_PREFS_BORDER, IDC_PREFS_BORDER_STYLE_LABEL, IDC_PREFS_BORDER_STYLE,
          IDC_PREFS_GAPS_LABEL, IDC_PREFS_GAPS, IDC_PREFS_CHAR_FONT_LABEL, IDC_PREFS_CHAR_FONT,
          IDC_PREFS_SIZE_LABEL, IDC_PREFS_SIZE, IDC_PREFS_CHAR_LABEL, IDC_PREFS_CHAR})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(show);
    SetEditorModified(TRUE);
}
