/*
 * Moves the observations of one day between the current calendar and the controls of the form's
 * tabs. The base page runs the sequence: LoadDay and SaveDay look up the calendar and hand it to
 * the LoadItems and SaveItems of the concrete page, which work mostly from tables pairing a stored
 * item or value with a control. OnInitDialog must have attached the controls before a load. Clicks
 * and edits then reach OnCommand, which compares the control with the ids given to the constructor
 * and sets m_modified; the next load clears it.
 */
#include "dialogs/DialogRemindPages.h"

#include <algorithm>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"

namespace
{
// Blue in the 0x00BBGGRR order.
const COLORREF kLinkColor = 0xFF0000;
// Counts characters as typed. In storage a line break (two characters) grows to ten, so a full
// comment with 10 breaks is stored as 1104 characters.
const int kCommentLimit = 1024;
} // namespace

BEGIN_MESSAGE_MAP(CDialogRemindPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogRemindPage::CDialogRemindPage(UINT templateId, std::vector<UINT> changeIds,
                                     std::vector<HelpLink> links, BOOL boldLinks)
    : CPropertyPage(templateId), m_changeIds(std::move(changeIds)), m_linkTopics(std::move(links)),
      m_boldLinks(boldLinks)
{
}

CDialogRemindPage::~CDialogRemindPage() = default;

// The calendar is looked up anew here and in SaveDay, so both must run while the same one is
// current. The form keeps the name of the calendar it loaded from for this reason.
BOOL CDialogRemindPage::LoadDay(int year, int month, int day)
{
    if (!IsWindow())
        return FALSE;
    LoadItems(*GetCurrentCalendar(), year, month, day);
    // Filling the controls may itself have reported changes.
    m_modified = 0;
    return TRUE;
}

BOOL CDialogRemindPage::SaveDay(int year, int month, int day, BOOL asDefault)
{
    if (!IsWindow())
        return FALSE;
    // Runs whatever m_modified says; whether an unchanged page is worth saving is for the caller
    // to decide.
    SaveItems(*GetCurrentCalendar(), year, month, day, asDefault);
    return TRUE;
}

BOOL CDialogRemindPage::PreTranslateMessage(MSG* msg)
{
    // The topic opens when F1 is released, so that one press opens it once; the release is taken
    // here, or the form around the page would open it again.
    if (msg->message == WM_KEYUP && msg->wParam == VK_F1)
    {
        CUtilDialog::OpenHelpTopic(kHelpDailyForm);
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

// Derived pages call this first and then attach their own controls.
BOOL CDialogRemindPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const HelpLink& link : m_linkTopics)
    {
        // Held by pointer because subclassing ties the window to the address of its object, which
        // must not move when m_links grows.
        auto label = std::make_unique<CUtilLink>();
        if (label->SubclassDlgItem(link.id, this))
        {
            label->SetColors(TRUE, kLinkColor, 0);
            label->SetFont(-1, m_boldLinks, FALSE, TRUE);
        }
        m_links.push_back(std::move(label));
    }
    // Kept as a member because OnCtlColor hands out the bare handle, which must stay valid while
    // the page is being painted.
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL CDialogRemindPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // STN_CLICKED and BN_CLICKED are both 0, so a click on a static label matches as well. Links
    // are handled first and return, so opening help does not mark the page as changed.
    if (code == BN_CLICKED)
        for (const HelpLink& link : m_linkTopics)
            if (link.id == id)
            {
                CUtilDialog::OpenHelpTopic(link.topic);
                return TRUE;
            }
    // Records that something was touched, not that it differs: ticking a box and clearing it again
    // leaves the flag at 1. The message still goes on to the base class.
    if ((code == BN_CLICKED || code == EN_CHANGE) &&
        std::find(m_changeIds.begin(), m_changeIds.end(), id) != m_changeIds.end())
        m_modified = 1;
    return CPropertyPage::OnCommand(wParam, lParam);
}

HBRUSH CDialogRemindPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // This is the page asking for its own background; its child controls take the base class's
    // answer.
    if (wnd != nullptr && wnd->GetSafeHwnd() == m_hWnd)
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    return CPropertyPage::OnCtlColor(dc, wnd, ctlColor);
}

void CDialogRemindPage::LoadBoxes(const std::vector<Box>& boxes, const CCalendar& calendar, int year,
                                  int month, int day)
{
    // The stored number is used directly as the check state, which fits because SaveBoxes writes
    // just 0 (BST_UNCHECKED) or 1 (BST_CHECKED).
    for (const Box& box : boxes)
        CheckDlgButton(box.id, calendar.GetInt(box.item, year, month, day));
}

void CDialogRemindPage::SaveBoxes(const std::vector<Box>& boxes, CCalendar& calendar, int year, int month,
                                  int day, BOOL asDefault)
{
    for (const Box& box : boxes)
        calendar.SetInt(box.item, IsDlgButtonChecked(box.id) == BST_CHECKED ? 1 : 0, year, month, day,
                        asDefault);
}

// The list must not be empty, since its first entry is the fallback. Each button is cleared
// explicitly because CheckDlgButton does not uncheck the others of a group, and the choice of the
// day shown before would remain.
void CDialogRemindPage::CheckChoice(const std::vector<Choice>& choices, int value)
{
    UINT checked = choices.front().id;
    for (const Choice& choice : choices)
    {
        CheckDlgButton(choice.id, BST_UNCHECKED);
        if (choice.value == value)
            checked = choice.id;
    }
    CheckDlgButton(checked, BST_CHECKED);
}

// Starts at the second entry because the first one's value is the answer anyway when nothing else
// is checked. A stored 7 on the cervix page is therefore shown as IDC_CERVIX_LOW and becomes 0 on
// saving.
int CDialogRemindPage::CheckedChoice(const std::vector<Choice>& choices)
{
    for (size_t i = 1; i < choices.size(); ++i)
        if (IsDlgButtonChecked(choices[i].id) == BST_CHECKED)
            return choices[i].value;
    return choices.front().value;
}

// The base class is initialised before the members, so IdsOf reads the choices while they are
// still intact; the move into m_choices comes after. IdsOf is static because it runs before the
// object is complete.
CDialogRemindChoicePage::CDialogRemindChoicePage(UINT templateId, CalendarItem item,
                                                 std::vector<Choice> choices, std::vector<HelpLink> links)
    : CDialogRemindPage(templateId, IdsOf(choices), std::move(links), FALSE), m_item(item),
      m_choices(std::move(choices))
{
}

std::vector<UINT> CDialogRemindChoicePage::IdsOf(const std::vector<Choice>& choices)
{
    std::vector<UINT> ids;
    for (const Choice& choice : choices)
        ids.push_back(choice.id);
    return ids;
}

void CDialogRemindChoicePage::LoadItems(const CCalendar& calendar, int year, int month, int day)
{
    CheckChoice(m_choices, calendar.GetInt(m_item, year, month, day));
}

void CDialogRemindChoicePage::SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault)
{
    calendar.SetInt(m_item, CheckedChoice(m_choices), year, month, day, asDefault);
}

// Names CPropertyPage as the base because CDialogRemindPage declares no runtime class of its own.
// The same holds for the other pages below.
IMPLEMENT_DYNCREATE(CDialogRemindTemper, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogRemindTemper, CDialogRemindPage)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TEMPER_TIME, OnTimeChange)
END_MESSAGE_MAP()

CDialogRemindTemper::CDialogRemindTemper()
    : CDialogRemindPage(IDD_REMIND_TEMPER, {IDC_TEMPER_WHOLE, IDC_TEMPER_TENTHS},
                        {{IDC_PAGE_HELP, kHelpDailyTemperature}}, FALSE)
{
}

BOOL CDialogRemindTemper::OnInitDialog()
{
    CDialogRemindPage::OnInitDialog();
    m_whole.SubclassDlgItem(IDC_TEMPER_WHOLE, this);
    m_tenths.SubclassDlgItem(IDC_TEMPER_TENTHS, this);
    m_wholeSpin.SubclassDlgItem(IDC_TEMPER_WHOLE_SPIN, this);
    m_tenthsSpin.SubclassDlgItem(IDC_TEMPER_TENTHS_SPIN, this);
    m_time.SubclassDlgItem(IDC_TEMPER_TIME, this);
    // The ranges belong before the first load, as a spin control moves a position outside its
    // range to the nearest limit: a stored 0 for the whole part shows as 10. The text limits below
    // match the widest values, 900 and 9.
    m_wholeSpin.SetRange(10, 900);
    m_tenthsSpin.SetRange(0, 9);
    m_whole.LimitText(3);
    m_tenths.LimitText(1);
    return TRUE;
}

void CDialogRemindTemper::LoadItems(const CCalendar& calendar, int year, int month, int day)
{
    // The reading is split over two items: 36.5 is 36 in nTemper0 and 5 in nTemper1. LOWORD cuts
    // the number to the 16 bits of a spin position.
    m_wholeSpin.SetPos(LOWORD(calendar.GetInt(CalendarItem::nTemper0, year, month, day)));
    m_tenthsSpin.SetPos(LOWORD(calendar.GetInt(CalendarItem::nTemper1, year, month, day)));
    // nTime counts seconds since the start of 1970, so it carries a date along with the time of
    // day.
    const COleDateTime measured(
        static_cast<__time64_t>(calendar.GetInt(CalendarItem::nTime, year, month, day)));
    m_time.SetTime(measured);
}

void CDialogRemindTemper::SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault)
{
    // The high word of the answer flags text that is no valid position; the low word then still holds
    // the last valid one.
    calendar.SetInt(CalendarItem::nTemper0, LOWORD(m_wholeSpin.GetPos()), year, month, day, asDefault);
    calendar.SetInt(CalendarItem::nTemper1, LOWORD(m_tenthsSpin.GetPos()), year, month, day, asDefault);
    COleDateTime measured;
    __time64_t seconds = 0;
    // When the picker yields no time or it cannot be converted, nTime is not written, though both
    // temperature parts already are.
    if (m_time.GetTime(measured) && measured.GetAsTime(seconds))
        calendar.SetInt(CalendarItem::nTime, static_cast<int>(seconds), year, month, day, asDefault);
}

// The picker reports through WM_NOTIFY, which OnCommand does not see, so the change is flagged
// here.
void CDialogRemindTemper::OnTimeChange(NMHDR* /*header*/, LRESULT* result)
{
    m_modified = 1;
    *result = 0;
}

// The numbers are the stored format: a new choice needs a new number, and reordering must leave
// the first entry as the intended fallback.
IMPLEMENT_DYNCREATE(CDialogRemindMucus, CPropertyPage)

CDialogRemindMucus::CDialogRemindMucus()
    : CDialogRemindChoicePage(IDD_REMIND_MUCUS, CalendarItem::nMucus,
                              {{0, IDC_SENSE_SEMEN},
                               {1, IDC_SENSE_DRY},
                               {2, IDC_MUCUS_STICKY},
                               {3, IDC_MUCUS_CREAMY},
                               {4, IDC_MUCUS_EGGWHITE}},
                              {{IDC_PAGE_HELP, kHelpDailyMucus}})
{
}

IMPLEMENT_DYNCREATE(CDialogRemindCervix, CPropertyPage)

CDialogRemindCervix::CDialogRemindCervix()
    : CDialogRemindChoicePage(IDD_REMIND_CERVIX, CalendarItem::nCervix,
                              {{0, IDC_CERVIX_LOW}, {1, IDC_CERVIX_MIDWAY}, {2, IDC_CERVIX_HIGH}},
                              {{IDC_PAGE_HELP, kHelpDailyCervix}})
{
}

// Two button ids are shared with the mucus page. They do not clash because a page looks up
// controls among its own children.
IMPLEMENT_DYNCREATE(CDialogRemindVagina, CPropertyPage)

CDialogRemindVagina::CDialogRemindVagina()
    : CDialogRemindChoicePage(IDD_REMIND_VAGINA, CalendarItem::nVagina,
                              {{0, IDC_SENSE_SEMEN},
                               {1, IDC_SENSE_DRY},
                               {2, IDC_VAGINA_MOIST},
                               {3, IDC_VAGINA_WET},
                               {4, IDC_VAGINA_LUBRICATIVE}},
                              {})
{
}

namespace
{
// One row serves change detection, loading and saving alike. The tables are filled during program
// start, so a page using them must not be a global object of another source file, whose order of
// construction is not fixed.
const std::vector<RemindPageBox> kSignBoxes = {
    {CalendarItem::bIrr, IDC_SIGNS_IRR},
    {CalendarItem::bDiz, IDC_SIGNS_DIZ},
    {CalendarItem::bSick, IDC_SIGNS_SICK},
    {CalendarItem::bOvulPain, IDC_SIGNS_OVULPAIN},
    {CalendarItem::bMensPain, IDC_SIGNS_MENSPAIN},
    {CalendarItem::bBreastPain, IDC_SIGNS_BREASTPAIN},
    {CalendarItem::bBreastSwell, IDC_SIGNS_BREASTSWELL},
    {CalendarItem::bHyper, IDC_SIGNS_HYPER},
    {CalendarItem::bHeight, IDC_SIGNS_HEIGHT},
    {CalendarItem::bAbd, IDC_SIGNS_ABD},
    {CalendarItem::bSex, IDC_SIGNS_SEX},
};

// Each test is stored as 0 (Negative) or 1 (Positive); any other number shows as Positive.
const struct
{
    CalendarItem item;
    // The button for 0 comes first, so a pair with neither button checked is saved as 0.
    std::vector<RemindPageChoice> buttons;
} kTests[] = {
    {CalendarItem::nOvulTest, {{0, IDC_SIGNS_OVUL_NEGATIVE}, {1, IDC_SIGNS_OVUL_POSITIVE}}},
    {CalendarItem::nPregTest, {{0, IDC_SIGNS_PREG_NEGATIVE}, {1, IDC_SIGNS_PREG_POSITIVE}}},
};

const std::vector<RemindPageBox> kOtherBoxes = {
    {CalendarItem::bInter, IDC_OTHER_INTER},       {CalendarItem::bTravel, IDC_OTHER_TRAVEL},
    {CalendarItem::bExercise, IDC_OTHER_EXERCISE}, {CalendarItem::bStress, IDC_OTHER_STRESS},
    {CalendarItem::bOver, IDC_OTHER_OVER},         {CalendarItem::bInsom, IDC_OTHER_INSOM},
    {CalendarItem::bDis, IDC_OTHER_DIS},
};

std::vector<UINT> IdsOf(const std::vector<RemindPageBox>& boxes)
{
    std::vector<UINT> ids;
    for (const RemindPageBox& box : boxes)
        ids.push_back(box.id);
    return ids;
}

// Gives 15 ids: the 11 boxes and both buttons of the two tests.
std::vector<UINT> SignChangeIds()
{
    std::vector<UINT> ids = IdsOf(kSignBoxes);
    for (const auto& test : kTests)
        for (const RemindPageChoice& button : test.buttons)
            ids.push_back(button.id);
    return ids;
}

// The comment is no check box and so has no row in the table; its id is added by hand so that its
// EN_CHANGE counts as a change.
std::vector<UINT> OtherChangeIds()
{
    std::vector<UINT> ids = IdsOf(kOtherBoxes);
    ids.push_back(IDC_OTHER_COMMENT);
    return ids;
}
} // namespace

IMPLEMENT_DYNCREATE(CDialogRemindSigns, CPropertyPage)

CDialogRemindSigns::CDialogRemindSigns()
    : CDialogRemindPage(
          IDD_REMIND_SIGNS, SignChangeIds(),
          {{IDC_SIGNS_OVUL_HELP, kHelpDailyOvulationTest}, {IDC_SIGNS_PREG_HELP, kHelpDailyPregnancyTest}},
          TRUE)
{
}

void CDialogRemindSigns::LoadItems(const CCalendar& calendar, int year, int month, int day)
{
    LoadBoxes(kSignBoxes, calendar, year, month, day);
    // Reduced to 0 or 1 first, since CheckChoice would show an unknown number such as 5 as the
    // first button, Negative. Saving then writes 1 in its place.
    for (const auto& test : kTests)
        CheckChoice(test.buttons, calendar.GetInt(test.item, year, month, day) != 0 ? 1 : 0);
}

void CDialogRemindSigns::SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault)
{
    SaveBoxes(kSignBoxes, calendar, year, month, day, asDefault);
    for (const auto& test : kTests)
        calendar.SetInt(test.item, CheckedChoice(test.buttons), year, month, day, asDefault);
}

IMPLEMENT_DYNCREATE(CDialogRemindOther, CPropertyPage)

CDialogRemindOther::CDialogRemindOther() : CDialogRemindPage(IDD_REMIND_OTHER, OtherChangeIds(), {}, FALSE) {}

BOOL CDialogRemindOther::OnInitDialog()
{
    CDialogRemindPage::OnInitDialog();
    m_comment.SubclassDlgItem(IDC_OTHER_COMMENT, this);
    // Limits what the user can enter, not what SetWindowText puts in, so a longer stored comment
    // is still shown whole.
    m_comment.LimitText(kCommentLimit);
    return TRUE;
}

// "a", a line break and "b" become a{{r}}{{n}}b. The order of the two replacements does not
// matter, as neither marker contains a character the other looks for.
CString CDialogRemindOther::EncodeComment(const CString& text)
{
    CString stored = text;
    stored.Replace("\r", "{{r}}");
    stored.Replace("\n", "{{n}}");
    return stored;
}

// Undoes EncodeComment before the text goes into the edit control; text without markers comes back
// unchanged.
CString CDialogRemindOther::DecodeComment(const CString& stored)
{
    CString text = stored;
    text.Replace("{{r}}", "\r");
    text.Replace("{{n}}", "\n");
    return text;
}

void CDialogRemindOther::LoadItems(const CCalendar& calendar, int year, int month, int day)
{
    LoadBoxes(kOtherBoxes, calendar, year, month, day);
    m_comment.SetWindowText(DecodeComment(calendar.GetString(CalendarItem::sComment, year, month, day)));
}

// An emptied comment is written too, as an empty string, so clearing the field reaches the
// calendar like any other edit.
void CDialogRemindOther::SaveItems(CCalendar& calendar, int year, int month, int day, BOOL asDefault)
{
    SaveBoxes(kOtherBoxes, calendar, year, month, day, asDefault);
    CString text;
    m_comment.GetWindowText(text);
    calendar.SetString(CalendarItem::sComment, EncodeComment(text), year, month, day, asDefault);
}
