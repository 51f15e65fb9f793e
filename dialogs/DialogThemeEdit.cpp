/*
 * Edits one theme preset through a list of elements and a property sheet whose tabs are hidden.
 * Choosing a list row activates the page with the same index, so the rows, m_pages and the sheet's
 * pages must keep one order. The edited values live on the pages: LoadPages fills them from the
 * preset called m_name and SavePages writes them back. Apply also makes that preset the current
 * theme, while m_modified, the Apply button and the star in the title follow unsaved changes
 * together. Choosing another theme or a new name is left to the callbacks in m_actions.
 */
#include "dialogs/DialogThemeEdit.h"

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/UtilDialogUnits.h"
#include "util/UtilList.h"
#include "util/UtilWindow.h"

namespace
{
const char kHelpTopic[] = "prefs";
const int kColumnMargin = 4;
const char kTitleSeparator[] = " - ";

struct Row
{
    const char* text;
    ThemeElement element;
};

// The list's rows; the sheet's page i is the page of row i.
const Row kRows[CDialogThemeEdit::kRowCount] = {
    {"Caption", ThemeElement::Caption},
    {"Week Days", ThemeElement::WeekDays},
    {"Back and Border", ThemeElement::Back},
    {"Active Days", ThemeElement::Act},
    {"Inactive Days", ThemeElement::Inact},
    {"Days of Current Cycle", ThemeElement::Cycle},
    {"Day Before Menstruation", ThemeElement::Before},
    {"Days of Menstruation", ThemeElement::Crit},
    {"Ovulation Day", ThemeElement::Ovul},
    {"Low Fertility Days", ThemeElement::Safe},
    {"Mark for Boy", ThemeElement::Boy},
    {"Mark for Girl", ThemeElement::Girl},
    {"Mark as Recorded Day", ThemeElement::Edited},
    {"Intercourse Mark", ThemeElement::Inter},
};

CString ThemeChangedQuestion(const CString& name)
{
    CString text;
    text.Format(GetTranslator()->GetString(TextId::ThemeChangedQuestion), static_cast<LPCSTR>(name));
    return text;
}
} // namespace

IMPLEMENT_DYNAMIC(CDialogPrefsSheet, CPropertySheet)

CDialogPrefsSheet::CDialogPrefsSheet() : CPropertySheet("", nullptr, 0) {}

CDialogPrefsSheet::~CDialogPrefsSheet() = default;

// The list takes the place of the tabs, so the tab control is hidden and its tabs made almost
// flat. The window is then reduced by the margins it no longer needs; SWP_NOMOVE makes the two
// zeros for the position count for nothing.
BOOL CDialogPrefsSheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    if (CTabCtrl* tabs = GetTabControl())
    {
        tabs->ShowWindow(SW_HIDE);
        tabs->SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(DluToPixels(50, TRUE), DluToPixels(1, FALSE)));
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() - DluToPixels(6, TRUE),
                 window.Height() - DluToPixels(24, FALSE), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}

// A click on the row already selected changes no item, so the mouse and Enter notifications are
// routed to the same handler as the selection change.
BEGIN_MESSAGE_MAP(CDialogThemeEdit, CUtilDialog)
ON_BN_CLICKED(IDC_THEME_APPLY, OnApply)
ON_BN_CLICKED(IDC_THEME_THEMES, OnThemes)
ON_BN_CLICKED(IDC_THEME_SAVE_AS, OnSaveAs)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_THEME_ELEMENTS, OnListChange)
ON_NOTIFY(NM_CLICK, IDC_THEME_ELEMENTS, OnListChange)
ON_NOTIFY(NM_DBLCLK, IDC_THEME_ELEMENTS, OnListChange)
ON_NOTIFY(NM_RCLICK, IDC_THEME_ELEMENTS, OnListChange)
ON_NOTIFY(NM_RETURN, IDC_THEME_ELEMENTS, OnListChange)
END_MESSAGE_MAP()

CDialogThemeEdit::CDialogThemeEdit(const ThemeEditActions& actions, CWnd* parent)
    : CUtilDialog(IDD_THEME_EDIT, parent), m_actions(actions)
{
    // Hands each row a page of the right class from the member arrays, which hold nine items, one
    // back page and four marks. A new row needs a free place in its array as well as a higher
    // kRowCount. The range test depends on the order of the enum: whatever lies from Boy to Inter
    // gets a mark page.
    int item = 0, mark = 0;
    for (int row = 0; row < kRowCount; ++row)
    {
        const ThemeElement element = kRows[row].element;
        if (element == ThemeElement::Back)
            m_pages[row] = &m_back;
        else if (element >= ThemeElement::Boy && element <= ThemeElement::Inter)
            m_pages[row] = &m_marks[mark++];
        else
            m_pages[row] = &m_items[item++];
    }
}

// Members are destroyed in reverse order of declaration, which would take the pages before the
// sheet that points to them. Destroying the window here happens while they are all still alive.
CDialogThemeEdit::~CDialogThemeEdit()
{
    // The pages and the sheet go before the members they use.
    if (IsWindow())
        CUtilDialog::DestroyWindow();
}

BOOL CDialogThemeEdit::OnInitDialog()
{
    CWaitCursor wait;
    CUtilDialog::OnInitDialog();
    if (!InitHelp(-1, IDI_DIALOG_HELP, kHelpTopic))
        return FALSE;
    if (!TakeEditedName())
    {
        EndDialog(IDCANCEL);
        return FALSE;
    }

    m_list.SubclassDlgItem(IDC_THEME_ELEMENTS, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - kColumnMargin);
    for (int row = 0; row < kRowCount; ++row)
        m_list.InsertItem(row, kRows[row].text);
    // This can already notify OnListChange, which ignores it because the sheet has no window yet.
    UtilListSelect(&m_list, 0, TRUE, TRUE, TRUE);
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_THEME_EDIT);

    for (int row = 0; row < kRowCount; ++row)
    {
        // Each page is told its element before it joins the sheet and well before LoadPages asks
        // it for values.
        m_pages[row]->SetElement(static_cast<int>(kRows[row].element));
        m_sheet.AddPage(m_pages[row]);
    }
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    if (CTabCtrl* tabs = m_sheet.GetTabControl())
    {
        tabs->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        tabs->ModifyStyle(TCS_MULTILINE, 0);
    }
    // A property page gets its window only when it is first activated. Visiting each one creates
    // its controls before LoadPages fills them; the sheet then returns to page 0, which matches
    // the selected row.
    for (int row = 0; row < kRowCount; ++row)
        m_sheet.SetActivePage(row);
    m_sheet.SetActivePage(0);
    m_sheet.SetWindowPos(nullptr, DluToPixels(86, TRUE), DluToPixels(4, FALSE), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + kTitleSeparator + "[" + m_name + "]");
    LoadPages();
    // No preset is installed: the first opening keeps the built-in look under the current name.
    CStringArray presets;
    if (!GetThemeStore()->GetThemeList(presets))
        SavePages();
    SetModified(FALSE);
    return TRUE;
}

BOOL CDialogThemeEdit::TakeEditedName()
{
    m_name = GetThemeStore()->GetName();
    if (!m_name.IsEmpty())
        return TRUE;
    // No theme is current (the stored name cannot be opened): the default name's preset is edited,
    // the built-in look when it has no file. The store opens it, or says why it cannot.
    const CString name = DefaultSettingString(SettingId::Preset);
    if (!OpenThemeTelling(*GetThemeStore(), name))
        return FALSE;
    // Set only once the preset has opened, so a failure leaves the name empty and the dialog
    // closes.
    m_name = name;
    return TRUE;
}

BOOL CDialogThemeEdit::LoadPages()
{
    BOOL loaded = TRUE;
    // The call stands before the && so that it runs for each page; the other way round, one
    // failure would skip the remaining pages.
    for (CDialogPrefsPage* page : m_pages)
        loaded = page->LoadFromTheme(m_name) && loaded;
    return loaded;
}

BOOL CDialogThemeEdit::SavePages()
{
    // The preset is written whole at the end: a save that fails half-way leaves it as it was.
    CCalendarTheme& theme = *GetThemeStore();
    // A local object, so it stays alive until the batch has been ended in the return statement.
    CThemePresetSwitch preset(theme, m_name);
    if (!preset.IsOpen())
        return FALSE;
    theme.BeginWriteBatch();
    BOOL saved = TRUE;
    for (CDialogPrefsPage* page : m_pages)
        saved = page->SaveToTheme(m_name) && saved;
    // EndWriteBatch comes first so that the batch is closed even when a page failed.
    return theme.EndWriteBatch() && saved;
}

void CDialogThemeEdit::SetModified(BOOL modified)
{
    if (!IsWindow())
        return;
    m_modified = modified;
    UtilEnableWindow(GetDlgItem(IDC_THEME_APPLY), modified);
    CString title;
    GetWindowText(title);
    // Old stars go first, so repeated calls leave one at most.
    title.TrimRight('*');
    if (modified)
        title += '*';
    SetWindowText(title);
}

// Success does not clear the modified mark; that is left to the callers.
BOOL CDialogThemeEdit::SaveOrTell()
{
    if (SavePages())
        return TRUE;
    // The values stay on the pages and the title keeps its mark: nothing she chose is lost.
    ShowFileError(TextId::CannotSaveFile, ThemePresetPath(m_name));
    SetModified(TRUE);
    return FALSE;
}

// The order counts: the pages are saved, the preset is opened as the current theme, its name is
// stored, and only then is themeApplied called, so that its listeners find the new theme in place.
// A failed save stops before any of this.
BOOL CDialogThemeEdit::Apply()
{
    CWaitCursor wait;
    if (!SaveOrTell())
        return FALSE;
    OpenThemeTelling(*GetThemeStore(), m_name);
    WriteSettingString(SettingId::Preset, m_name);
    if (m_actions.themeApplied)
        m_actions.themeApplied();
    SetModified(FALSE);
    return TRUE;
}

void CDialogThemeEdit::OnApply()
{
    Apply();
}

void CDialogThemeEdit::OnOK()
{
    if (Apply())
        CUtilDialog::OnOK();
}

// No closes and drops the changes. Yes saves the preset without making it current, and if that
// fails the dialog stays open.
void CDialogThemeEdit::OnCancel()
{
    if (m_modified && AfxMessageBox(ThemeChangedQuestion(m_name), MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !SaveOrTell())
        return;
    CUtilDialog::OnCancel();
}

void CDialogThemeEdit::OnThemes()
{
    if (m_modified)
    {
        const int answer = AfxMessageBox(ThemeChangedQuestion(m_name), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES)
        {
            if (!SaveOrTell())
                return;
            SetModified(FALSE);
        }
    }
    // Works on a copy, so a cancelled selection leaves the edited name alone. After a No above,
    // the unsaved values and their mark then remain too.
    CString name = m_name;
    if (!m_actions.selectTheme || m_actions.selectTheme(name) != IDOK)
        return;
    SetModified(FALSE);
    m_name = name;
    LoadPages();
    SetTitleAfterCaption(m_name);
}

void CDialogThemeEdit::OnSaveAs()
{
    CString name;
    if (!m_actions.saveTheme || m_actions.saveTheme(name) != IDOK)
        return;
    // The name changes before Apply, which writes the values now on the pages under m_name.
    m_name = name;
    SetTitleAfterCaption("[" + m_name + "]");
    Apply();
}

void CDialogThemeEdit::SetTitleAfterCaption(LPCSTR text)
{
    CString title;
    GetWindowText(title);
    // For "Edit - [Red]*" the separator is found at 4, "Edit - " is kept and the old name goes
    // together with its star.
    const int separator = title.Find(kTitleSeparator);
    if (separator >= 0)
        title = title.Left(separator + lstrlenA(kTitleSeparator));
    SetWindowText(title + text);
}

void CDialogThemeEdit::OnListChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The list sends notifications while it is being filled, before the sheet has been created.
    if (!m_sheet.IsWindow())
        return;
    const int row = UtilListGetNextSelected(&m_list, -1);
    if (row >= 0)
    {
        // When the selection moves, the old row is reported as deselected first. The sheet may
        // thus be hidden for a moment and has to be shown again here.
        if (!m_sheet.IsWindowVisible())
            m_sheet.ShowWindow(SW_SHOW);
        m_sheet.SetActivePage(row);
    }
    else
        m_sheet.ShowWindow(SW_HIDE);
    // Activating a page can take the focus; giving it back lets the arrow keys go on moving
    // through the list.
    m_list.SetFocus();
}
