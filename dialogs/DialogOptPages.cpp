/*
 * Implements four pages of the options: general, private data, language and other. Load copies the
 * stored values into a page's controls and remembers those whose change has consequences; Save
 * compares against them and calls the matching action from OptionsActions only where something
 * changed. Both return 0 without doing anything when the page has no window, as a property sheet
 * normally creates a page only when it is first shown, and 1 otherwise; the private page's Save
 * also returns -1 when the calendar cannot be written.
 */
#include "dialogs/DialogOptPages.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/AutoloadChoice.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

namespace
{
const int kMinAge = 12;
const int kMaxAge = 99;
const int kDefaultAge = 17;
const int kMaxDataLength = 1000;
const char kDefaultLanguage[] = "english";
const COLORREF kLinkColor = 0xFF0000;

int CheckState(const CWnd* page, UINT id)
{
    return page->IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

// The General page's boxes written on every OK, in this order.
struct SettingBox
{
    SettingId setting;
    UINT id;
};
// Autoload and the tray colour are missing here because Save handles them apart, only when they
// changed.
const SettingBox kAlwaysWritten[] = {{SettingId::Minimized, IDC_OPT_MINIMIZED},
                                     {SettingId::RemindAnim, IDC_OPT_REMIND_ANIM},
                                     {SettingId::RemindTop, IDC_OPT_REMIND_TOP},
                                     {SettingId::TrayCal, IDC_OPT_TRAY_CAL},
                                     {SettingId::TrayCalAnim, IDC_OPT_TRAY_CAL_ANIM}};
const SettingBox kLoadedBoxes[] = {
    {SettingId::TrayColor, IDC_OPT_TRAY_COLOR}, {SettingId::TrayCalAnim, IDC_OPT_TRAY_CAL_ANIM},
    {SettingId::TrayCal, IDC_OPT_TRAY_CAL},     {SettingId::RemindAnim, IDC_OPT_REMIND_ANIM},
    {SettingId::RemindTop, IDC_OPT_REMIND_TOP}, {SettingId::Minimized, IDC_OPT_MINIMIZED},
    {SettingId::Autoload, IDC_OPT_AUTOLOAD}};

// Calling an empty std::function throws, so an action the owner left unset is skipped here.
void Call(const std::function<void()>& action)
{
    if (action)
        action();
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogOptPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogOptPage::CDialogOptPage(UINT templateId, const OptionsActions& actions)
    : CPropertyPage(templateId), m_actions(actions)
{
}

CDialogOptPage::~CDialogOptPage() = default;

BOOL CDialogOptPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // OnCtlColor hands this handle to Windows whenever the background is painted, so the brush
    // belongs to the page and has to live as long as its window.
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

HBRUSH CDialogOptPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // Only the page's own background gets the brush; its controls keep the colours the base class
    // chooses.
    if (wnd != nullptr && wnd->GetSafeHwnd() == m_hWnd)
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    return CPropertyPage::OnCtlColor(dc, wnd, ctlColor);
}

// General

BEGIN_MESSAGE_MAP(CDialogOptMain, CDialogOptPage)
ON_BN_CLICKED(IDC_OPT_TRAY_CAL, OnTrayCalendar)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CDialogOptMain::CDialogOptMain(const OptionsActions& actions) : CDialogOptPage(IDD_OPT_MAIN, actions) {}

BOOL CDialogOptMain::OnInitDialog()
{
    CDialogOptPage::OnInitDialog();
    m_transparency.SubclassDlgItem(IDC_OPT_TRANSP, this);
    m_transparency.SetRange(0, 100, FALSE);
    m_transparency.SendMessage(TBM_SETTICFREQ, 1, 0);
    return TRUE;
}

// The order matters: ShowTransparency reads the slider back, and EnableTrayCalendarChoices reads
// the tray calendar box, so both run after their control has been set.
int CDialogOptMain::Load()
{
    if (!IsWindow())
        return 0;
    m_transparency.SetPos(ReadSettingInt(SettingId::TrayCalTransp));
    ShowTransparency();
    for (const SettingBox& box : kLoadedBoxes)
        SendDlgItemMessage(box.id, BM_SETCHECK, static_cast<WPARAM>(ReadSettingInt(box.setting)), 0);
    m_loadedTrayColor = ReadSettingInt(SettingId::TrayColor);
    m_loadedAutoload = ReadSettingInt(SettingId::Autoload);
    EnableTrayCalendarChoices();
    return 1;
}

int CDialogOptMain::Save()
{
    if (!IsWindow())
        return 0;
    const int autoload = CheckState(this, IDC_OPT_AUTOLOAD);
    if (autoload != m_loadedAutoload)
        StoreAutoloadChoice(autoload);
    const int trayColor = CheckState(this, IDC_OPT_TRAY_COLOR);
    if (trayColor != m_loadedTrayColor)
    {
        // Stored before the action runs, so that a refresh reading the setting finds the new
        // value.
        WriteSettingInt(SettingId::TrayColor, trayColor);
        Call(m_actions.refreshAll);
    }
    for (const SettingBox& box : kAlwaysWritten)
        WriteSettingInt(box.setting, CheckState(this, box.id));
    WriteSettingInt(SettingId::TrayCalTransp, m_transparency.GetPos());
    return 1;
}

void CDialogOptMain::ShowTransparency()
{
    CString text;
    text.Format("%d %%", m_transparency.GetPos());
    SetDlgItemText(IDC_OPT_TRANSP_VALUE, text);
}

void CDialogOptMain::EnableTrayCalendarChoices()
{
    const BOOL on = CheckState(this, IDC_OPT_TRAY_CAL);
    if (CWnd* box = GetDlgItem(IDC_OPT_TRAY_CAL_ANIM))
        box->EnableWindow(on);
    m_transparency.EnableWindow(on);
}

void CDialogOptMain::OnTrayCalendar()
{
    EnableTrayCalendarChoices();
}

void CDialogOptMain::OnHScroll(UINT, UINT, CWnd* bar)
{
    // The text is made from the slider's own position, not from the message arguments. A null bar
    // would mean the page's own scroll bar, which has no value to show.
    if (bar != nullptr && bar->IsWindow())
        ShowTransparency();
    Default();
}

// Private Data

CDialogOptPrivate::CDialogOptPrivate(const OptionsActions& actions) : CDialogOptPage(IDD_OPT_PRIVATE, actions)
{
}

BOOL CDialogOptPrivate::OnInitDialog()
{
    CDialogOptPage::OnInitDialog();
    m_name.SubclassDlgItem(IDC_OPT_NAME, this);
    m_age.SubclassDlgItem(IDC_OPT_AGE, this);
    m_ageSpin.SubclassDlgItem(IDC_OPT_AGE_SPIN, this);
    m_data.SubclassDlgItem(IDC_OPT_DATA, this);
    ExcludeFromTranslation(&m_name);
    ExcludeFromTranslation(&m_age);
    ExcludeFromTranslation(&m_ageSpin);
    ExcludeFromTranslation(&m_data);
    m_name.Init("OptPrivNames", 10, 255);
    m_age.LimitText(2);
    m_ageSpin.SetRange(kMinAge, kMaxAge);
    m_data.LimitText(kMaxDataLength);
    return TRUE;
}

// Turns line breaks into marks so that the stored text is a single line; DecodeLines reverses it.
// A carriage return and line feed between a and b are stored as a{{r}}{{n}}b, so such a break
// takes ten characters and the stored text can grow beyond kMaxDataLength.
CString CDialogOptPrivate::EncodeLines(CString text)
{
    text.Replace("\r", "{{r}}");
    text.Replace("\n", "{{n}}");
    return text;
}

CString CDialogOptPrivate::DecodeLines(CString text)
{
    text.Replace("{{r}}", "\r");
    text.Replace("{{n}}", "\n");
    return text;
}

// An age out of range is replaced by the default, not moved to the nearest limit: 11 and 100 both
// give 17, while 12 and 99 stay.
int CDialogOptPrivate::AgeToStore(LRESULT position)
{
    const int age = static_cast<int>(position);
    return age < kMinAge || age > kMaxAge ? kDefaultAge : age;
}

int CDialogOptPrivate::Load()
{
    if (!IsWindow())
        return 0;
    const CCalendar* calendar = GetCurrentCalendar();
    CString name = calendar->GetString(CalendarItem::sOptName, 0, 0, 0);
    if (name.IsEmpty())
        name = calendar->GetName();
    m_name.SetWindowText(name);
    // Kept as stored, even outside the spin control's range, so that Save compares with what the
    // calendar held.
    m_loadedAge = calendar->GetInt(CalendarItem::nOptAge, 0, 0, 0);
    m_ageSpin.SetPos(LOWORD(m_loadedAge));
    m_data.SetWindowText(DecodeLines(calendar->GetString(CalendarItem::sOptData, 0, 0, 0)));
    return 1;
}

int CDialogOptPrivate::Save()
{
    if (!IsWindow())
        return 0;
    CString name, data;
    m_name.GetWindowText(name);
    m_data.GetWindowText(data);
    // UDM_GETPOS: a non-zero high word says the buddy's text is no number.
    const LRESULT position = m_ageSpin.SendMessage(UDM_GETPOS);
    // 0 lies below kMinAge, so text that is no number ends as the default age. The position itself
    // is a signed 16-bit value in the low word.
    const int age = AgeToStore(HIWORD(position) != 0 ? 0 : static_cast<short>(LOWORD(position)));

    CCalendar* calendar = GetCurrentCalendar();
    {
        // Gathers the three changes so that one Commit reports on all of them. The inner block
        // ends the batch's life before refreshAll runs.
        CCalendarBatch writing(*calendar);
        calendar->SetString(CalendarItem::sOptName, name, 0, 0, 0, FALSE);
        calendar->SetInt(CalendarItem::nOptAge, age, 0, 0, 0, FALSE);
        calendar->SetString(CalendarItem::sOptData, EncodeLines(data), 0, 0, 0, FALSE);
        if (!writing.Commit())
        {
            // What she typed stays in the dialog, which the caller keeps open.
            CString path;
            calendar->GetDayFilePath(0, 0, 0, path);
            ShowFileError(TextId::CannotSaveFile, path);
            return -1;
        }
    }
    // Only a changed age triggers the refresh; a new name or text does not.
    if (age != m_loadedAge)
        Call(m_actions.refreshAll);
    return 1;
}

// Language

BEGIN_MESSAGE_MAP(CDialogOptLang, CDialogOptPage)
ON_STN_CLICKED(IDC_OPT_LANG_HOWTO, OnHowToTranslate)
END_MESSAGE_MAP()

CDialogOptLang::CDialogOptLang(const OptionsActions& actions) : CDialogOptPage(IDD_OPT_LANG, actions) {}

BOOL CDialogOptLang::OnInitDialog()
{
    CDialogOptPage::OnInitDialog();
    m_languages.SubclassDlgItem(IDC_OPT_LANG, this);
    m_howTo.SubclassDlgItem(IDC_OPT_LANG_HOWTO, this);
    return TRUE;
}

int CDialogOptLang::Load()
{
    if (!IsWindow())
        return 0;
    ExcludeFromTranslation(&m_languages);
    m_howTo.SetFont(-1, FALSE, FALSE, TRUE);
    m_howTo.SetColors(FALSE, kLinkColor, ::GetSysColor(COLOR_BTNFACE));

    CPathParts program;
    CString folder = program.drive + program.dir;
    CStringArray names;
    UtilListFiles(folder, "*.lng", names, FALSE, TRUE);
    for (int i = 0; i < names.GetSize(); ++i)
        m_languages.AddString(names[i]);

    ReadSettingString(SettingId::Lang, m_loadedLanguage);
    // The choice falls from the stored language to the default, and at last to adding the default
    // by hand, so that there is an item to select even when no language file is found. The search
    // ignores case, as does the comparison in Save.
    int item = CB_ERR;
    if (!m_loadedLanguage.IsEmpty())
        item = m_languages.FindStringExact(-1, m_loadedLanguage);
    if (item == CB_ERR)
        item = m_languages.FindStringExact(-1, kDefaultLanguage);
    if (item == CB_ERR)
        item = m_languages.AddString(kDefaultLanguage);
    m_languages.SetCurSel(item);

    const CTranslator* translator = GetTranslator();
    SetDlgItemText(IDC_OPT_TRANSLATOR, translator->GetTranslatorInfo(0));
    SetDlgItemText(IDC_OPT_CONTACT, translator->GetTranslatorInfo(1));
    SetDlgItemText(IDC_OPT_DATE, translator->GetTranslatorInfo(2));
    return 1;
}

int CDialogOptLang::Save()
{
    if (!IsWindow())
        return 0;
    const int item = m_languages.GetCurSel();
    // No selection counts as nothing to save, not as a failure.
    if (item == CB_ERR)
        return 1;
    CString chosen;
    m_languages.GetLBText(item, chosen);
    // An empty stored language differs from the preselected default, so in that case OK writes the
    // default and applies it even if the user picked nothing.
    if (chosen.CompareNoCase(m_loadedLanguage) != 0)
    {
        WriteSettingString(SettingId::Lang, chosen);
        Call(m_actions.applyLanguage);
    }
    return 1;
}

void CDialogOptLang::OnHowToTranslate()
{
    CUtilDialog::OpenHelpTopic(kHelpOptionsLanguage);
}

// Other

CDialogOptOther::CDialogOptOther(const OptionsActions& actions) : CDialogOptPage(IDD_OPT_OTHER, actions) {}

int CDialogOptOther::Load()
{
    if (!IsWindow())
        return 0;
    m_loadedFirstSun = ReadSettingInt(SettingId::FirstSun);
    // CheckDlgButton changes only the button it names, so both buttons of each pair are set. Save
    // needs to read just one of them, the other being its opposite.
    CheckDlgButton(IDC_OPT_SUNDAY, m_loadedFirstSun != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_MONDAY, m_loadedFirstSun != 0 ? BST_UNCHECKED : BST_CHECKED);
    m_loadedTemperCel = ReadSettingInt(SettingId::TemperCel);
    CheckDlgButton(IDC_OPT_CELSIUS, m_loadedTemperCel != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_FAHRENHEIT, m_loadedTemperCel != 0 ? BST_UNCHECKED : BST_CHECKED);
    return 1;
}

int CDialogOptOther::Save()
{
    if (!IsWindow())
        return 0;
    const int sunday = CheckState(this, IDC_OPT_SUNDAY);
    // The two settings are compared apart, so each action runs only for its own change.
    if (sunday != m_loadedFirstSun)
    {
        WriteSettingInt(SettingId::FirstSun, sunday);
        Call(m_actions.firstWeekdayChanged);
    }
    const int celsius = CheckState(this, IDC_OPT_CELSIUS);
    if (celsius != m_loadedTemperCel)
    {
        WriteSettingInt(SettingId::TemperCel, celsius);
        Call(m_actions.temperatureScaleChanged);
    }
    return 1;
}
