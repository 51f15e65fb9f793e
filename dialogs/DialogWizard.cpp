/*
 * Collects the data of a new calendar in a modal property sheet and stores its first cycle.
 * RunNewCalendarWizard keeps the page objects on its stack; each page writes its answer into a
 * member while its window exists, and the answers are copied into NewCalendarInfo after Finish.
 * The length pages may deliver numbers outside their ranges, which StoreNewCalendar replaces
 * before it opens the calendar. The pages steer Back, Next and Finish by messages posted to the
 * sheet, so the order of these requests matters.
 */
#include "dialogs/DialogWizard.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/CalendarNameCheck.h"
#include "dialogs/FileErrorBox.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "util/UtilString.h"

namespace
{
const COLORREF kLinkBlue = RGB(0, 0, 255);
const int kNameHistoryEntries = 10;
const int kNameLength = 50;

// Both bounds belong to the range; the usual length is the start position of the field as well as
// the replacement for a wrong number.
struct LengthRange
{
    int low;
    int high;
    int usual;
};
// Used twice, as limits of the up-down controls and for the repair before storing, so a change
// here reaches both.
const LengthRange kCycleRange = {10, 90, 28};
const LengthRange kMensRange = {1, 14, 3};
const LengthRange kLutealRange = {10, 60, 14};

// For the cycle, 10 and 90 stay as they are, while 9 and 91 both become 28.
void MakeRight(int& length, const LengthRange& range)
{
    if (length < range.low || length > range.high)
        length = range.usual;
}

// The sheet's buttons: id and distance of the left edge from the right of the client area.
const struct
{
    // Distances are in dialog units. Next and Finish share 88 because a wizard shows just one of
    // them at a time, in the same place.
    int id;
    int fromRight;
} kButtons[] = {{ID_WIZBACK, 129}, {ID_WIZNEXT, 88}, {ID_WIZFINISH, 88}, {IDCANCEL, 47}};
const int kButtonsAboveBottom = 20;
const int kBandHeight = 25;
const int kSheetHelpId = 9;
const int kSheetLineId = 12326;
} // namespace

void UseDefaultsForWrongLengths(NewCalendarInfo& info)
{
    MakeRight(info.nCycle, kCycleRange);
    MakeRight(info.nMens, kMensRange);
    MakeRight(info.nLuteal, kLutealRange);
}

// The info comes by value, so the repaired lengths do not reach the caller's copy.
BOOL StoreNewCalendar(CCalendar& calendar, NewCalendarInfo info)
{
    UseDefaultsForWrongLengths(info);
    // Taken before the new calendar is opened, as the way back if the cycle cannot be stored.
    const CString previous = calendar.GetName();
    if (!OpenCalendarTelling(calendar, info.name))
        return FALSE;
    COleDateTime start = info.firstDay;
    // The wizard's day may carry a time, as after Today; 15:30 on a day becomes the start of that
    // day.
    UtilDateStripTime(start);
    // The lengths go in as menstruation, luteal phase, cycle. All are plain ints, so a swap would
    // compile without a word.
    if (calendar.SetCycle(0, &start, info.nMens, info.nLuteal, info.nCycle))
        return TRUE;
    // A calendar without its first cycle is not created: say why and go back to the one shown, so
    // that nothing is written into the new folder under the old calendar's days.
    CString path;
    calendar.GetCycleFilePath(path);
    ShowFileError(TextId::CannotSaveFile, path);
    // An empty name means that no calendar was open before, so there is none to return to.
    if (!previous.IsEmpty())
        OpenCalendarTelling(calendar, previous);
    return FALSE;
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialogWizPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CDialogWizPage, CPropertyPage)
ON_STN_CLICKED(IDC_WIZ_READ_MORE, OnReadMore)
END_MESSAGE_MAP()

CDialogWizPage::CDialogWizPage(UINT templateId, LPCSTR helpTopic)
    : CPropertyPage(templateId), m_helpTopic(helpTopic)
{
}

// The translation comes last, so that it finds the picture and the page's own controls already
// marked as excluded.
void CDialogWizPage::FinishInit()
{
    m_picture.SubclassDlgItem(IDC_WIZ_PICTURE, this);
    ExcludeFromTranslation(&m_picture);
    if (m_helpTopic != NULL)
    {
        m_readMore.SubclassDlgItem(IDC_WIZ_READ_MORE, this);
        m_readMore.SetFont(-1, FALSE, FALSE, TRUE);
        m_readMore.SetColors(TRUE, kLinkBlue, 0);
    }
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, m_nIDTemplate);
}

// The first and the last page override this and call CPropertyPage directly. Through this method,
// Back and Next would be posted after their own flags and win.
BOOL CDialogWizPage::OnSetActive()
{
    SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

// The flags replace the whole state: 0 disables both Back and Next.
void CDialogWizPage::SetWizardButtons(DWORD flags)
{
    // Posted: the last request of a burst wins.
    ::PostMessageA(::GetParent(m_hWnd), PSM_SETWIZBUTTONS, 0, flags);
}

void CDialogWizPage::OnReadMore()
{
    if (m_helpTopic != NULL)
        CUtilDialog::OpenHelpTopic(m_helpTopic);
}

// ---------------------------------------------------------------------------
// The name

IMPLEMENT_DYNCREATE(CDialogWiz0, CDialogWizPage)

BEGIN_MESSAGE_MAP(CDialogWiz0, CDialogWizPage)
ON_CBN_EDITCHANGE(IDC_WIZ_NAME, OnNameEdited)
ON_CBN_SELENDOK(IDC_WIZ_NAME, OnNameChosen)
END_MESSAGE_MAP()

CDialogWiz0::CDialogWiz0() : CDialogWizPage(IDD_WIZ_NAME, NULL) {}

// The icon was loaded without LR_SHARED, so this object owns it and has to destroy it.
CDialogWiz0::~CDialogWiz0()
{
    if (m_smallWarning != NULL)
        ::DestroyIcon(m_smallWarning);
}

BOOL CDialogWiz0::OnInitDialog()
{
    CDialogWizPage::OnInitDialog();
    m_name.SubclassDlgItem(IDC_WIZ_NAME, this);
    m_warningIcon.SubclassDlgItem(IDC_WIZ_WARNING_ICON, this);
    m_warningText.SubclassDlgItem(IDC_WIZ_WARNING_TEXT, this);
    m_title.SubclassDlgItem(IDC_WIZ_TITLE, this);
    ExcludeFromTranslation(&m_name);
    ExcludeFromTranslation(&m_warningIcon);
    FinishInit();

    m_smallWarning = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_NAME_WARNING),
                                         IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    m_warningIcon.SetIcon(m_smallWarning);
    m_title.SetFont("", -1, TRUE, FALSE, FALSE);
    m_name.Init("WizCal", kNameHistoryEntries, kNameLength);
    // The list must be filled before the first ValidateName, which compares the name with it.
    GetCurrentCalendar()->GetCalendarList(m_existing);
    // The empty text hides the warning and switches Next off until a name is typed.
    ValidateName("");
    return TRUE;
}

BOOL CDialogWiz0::OnSetActive()
{
    SetWizardButtons(PSWIZB_NEXT);
    CString text;
    m_name.GetWindowText(text);
    // Checks the text again on each return to the page. ValidateName posts flags on every path,
    // and they replace the Next requested above.
    ValidateName(text);
    return CPropertyPage::OnSetActive();
}

void CDialogWiz0::OnNameEdited()
{
    CString text;
    GetNameBoxText(m_name, FALSE, text);
    ValidateName(text);
}

// CBN_SELENDOK arrives before the edit field takes over the chosen entry, hence TRUE here and
// FALSE in OnNameEdited. Without a text the page stays as it was.
void CDialogWiz0::OnNameChosen()
{
    CString text;
    if (GetNameBoxText(m_name, TRUE, text))
        ValidateName(text);
}

void CDialogWiz0::ShowWarning(const CString& text)
{
    m_warningText.SetWindowText(text);
    m_warningIcon.ShowWindow(SW_SHOW);
    m_warningText.ShowWindow(SW_SHOW);
    SetWizardButtons(0);
}

// An empty field only switches Next off; an invalid or existing name also shows the warning. The
// accepted name changes on success alone, so after a rejected edit it still holds the earlier one,
// but Next is off by then.
BOOL CDialogWiz0::ValidateName(CString text)
{
    m_warningIcon.ShowWindow(SW_HIDE);
    m_warningText.ShowWindow(SW_HIDE);
    CString warning;
    switch (CheckNewCalendarName(text, m_existing, warning))
    {
    case CalendarNameVerdict::Empty:
        SetWizardButtons(0);
        return FALSE;
    case CalendarNameVerdict::Invalid:
    case CalendarNameVerdict::Exists:
        ShowWarning(warning);
        return FALSE;
    case CalendarNameVerdict::Accepted:
        break;
    }
    SetWizardButtons(PSWIZB_NEXT);
    m_accepted = text;
    return TRUE;
}

BOOL CDialogWiz0::GetCalendarName(CString& name) const
{
    if (GetSafeHwnd() != NULL)
        return FALSE;
    name = m_accepted;
    return TRUE;
}

// ---------------------------------------------------------------------------
// The first day

IMPLEMENT_DYNCREATE(CDialogWiz1, CDialogWizPage)

BEGIN_MESSAGE_MAP(CDialogWiz1, CDialogWizPage)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_WIZ_DATE, OnDateChange)
ON_BN_CLICKED(IDC_WIZ_TODAY, OnToday)
END_MESSAGE_MAP()

CDialogWiz1::CDialogWiz1() : CDialogWizPage(IDD_WIZ_FIRSTDAY, kHelpWizardCycle) {}

BOOL CDialogWiz1::OnInitDialog()
{
    CDialogWizPage::OnInitDialog();
    m_picker.SubclassDlgItem(IDC_WIZ_DATE, this);
    // The program's clock, which tests set.
    m_picker.SetTime(UtilGetNow());
    // Sets the day at once, so that it is valid even if the user never touches the picker.
    UtilDateFromPicker(m_picker.m_hWnd, m_dateFirstDay);
    ExcludeFromTranslation(&m_picker);
    FinishInit();
    return TRUE;
}

void CDialogWiz1::OnDateChange(NMHDR*, LRESULT* result)
{
    UtilDateFromPicker(m_picker.m_hWnd, m_dateFirstDay);
    *result = 0;
}

void CDialogWiz1::OnToday()
{
    // Both the member and the picker are set here, so the result does not depend on a change
    // notification.
    m_dateFirstDay = UtilGetNow();
    m_picker.SetTime(m_dateFirstDay);
}

// ---------------------------------------------------------------------------
// The lengths

IMPLEMENT_DYNAMIC(CDialogWizLength, CDialogWizPage)

CDialogWizLength::CDialogWizLength(UINT templateId, LPCSTR helpTopic, UINT editId, UINT upDownId, int low,
                                   int high, int start, int& value)
    : CDialogWizPage(templateId, helpTopic), m_editId(editId), m_upDownId(upDownId), m_low(low), m_high(high),
      m_start(start), m_value(value)
{
}

BOOL CDialogWizLength::OnInitDialog()
{
    CDialogWizPage::OnInitDialog();
    m_upDown.SubclassDlgItem(m_upDownId, this);
    // The range has to be set before the position, which is held to it. Two digits are enough for
    // the field, since the highest limit is 90.
    m_upDown.SetRange32(m_low, m_high);
    ::SendDlgItemMessageA(m_hWnd, m_editId, EM_LIMITTEXT, 2, 0);
    // Writes the number into the field, whose change sets the value.
    m_upDown.SetPos(m_start);
    ExcludeFromTranslation(&m_upDown);
    FinishInit();
    return TRUE;
}

BOOL CDialogWizLength::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The field can report changes before the up-down control is bound; these are skipped. If the
    // position is 5 with an error word of 1, the value is 65541, which is above every range and is
    // later replaced by the usual length.
    if (LOWORD(wParam) == m_editId && HIWORD(wParam) == EN_CHANGE && m_upDown.GetSafeHwnd() != NULL)
        // With an error word above the position when the field holds no number of the range.
        m_value = m_upDown.GetPos();
    return CDialogWizPage::OnCommand(wParam, lParam);
}

// The member goes to the base by reference before its own initializer has run. The base
// constructor only binds it; the start length arrives when OnInitDialog sets the position.
IMPLEMENT_DYNCREATE(CDialogWiz3, CDialogWizLength)
CDialogWiz3::CDialogWiz3()
    : CDialogWizLength(IDD_WIZ_CYCLE, kHelpWizardCycle, IDC_WIZ_CYCLE_EDIT, IDC_WIZ_CYCLE_SPIN,
                       kCycleRange.low, kCycleRange.high, kCycleRange.usual, m_nCycleLength)
{
}

IMPLEMENT_DYNCREATE(CDialogWiz2, CDialogWizLength)
CDialogWiz2::CDialogWiz2()
    : CDialogWizLength(IDD_WIZ_MENS, kHelpWizardMenstruation, IDC_WIZ_MENS_EDIT, IDC_WIZ_MENS_SPIN,
                       kMensRange.low, kMensRange.high, kMensRange.usual, m_nMenstruationLength)
{
}

IMPLEMENT_DYNCREATE(CDialogWiz4, CDialogWizLength)
CDialogWiz4::CDialogWiz4()
    : CDialogWizLength(IDD_WIZ_LUTEAL, kHelpWizardLuteal, IDC_WIZ_LUTEAL_EDIT, IDC_WIZ_LUTEAL_SPIN,
                       kLutealRange.low, kLutealRange.high, kLutealRange.usual, m_nLutealLength)
{
}

BOOL CDialogWiz4::OnInitDialog()
{
    CDialogWizLength::OnInitDialog();
    // Bound after the base call, which has already translated the page.
    m_note.SubclassDlgItem(IDC_WIZ_NOTE, this);
    m_note.SetFont("", -1, TRUE, FALSE, FALSE);
    return TRUE;
}

BOOL CDialogWiz4::OnSetActive()
{
    // Finish takes the place of Next on this last step.
    SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}

// ---------------------------------------------------------------------------
// The sheet

IMPLEMENT_DYNAMIC(CDialogWizSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CDialogWizSheet, CPropertySheet)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogWizSheet::CDialogWizSheet() : CPropertySheet("", NULL, 0) {}

BOOL CDialogWizSheet::OnInitDialog()
{
    // The base call comes first, because the controls moved and hidden below must exist.
    const BOOL result = CPropertySheet::OnInitDialog();
    for (int id : {kSheetHelpId, kSheetLineId})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    CRect client;
    GetClientRect(&client);
    const int top = client.bottom - DluToPixels(kButtonsAboveBottom, FALSE);
    // Only the left edge is counted from the right: if 88 units make 154 pixels in an area 600
    // wide, Next starts at 446. The size stays, so the zeros are ignored.
    for (const auto& button : kButtons)
        if (CWnd* control = GetDlgItem(button.id))
            control->SetWindowPos(NULL, client.right - DluToPixels(button.fromRight, TRUE), top, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return result;
}

void CDialogWizSheet::OnPaint()
{
    CPaintDC dc(this);
    CRect band;
    GetClientRect(&band);
    // The band is 25 units high and the buttons start 20 above the bottom, so it reaches 5 units
    // above them.
    band.top = band.bottom - DluToPixels(kBandHeight, FALSE);
    UtilPaintBand(&dc, &band);
}

BOOL RunNewCalendarWizard(NewCalendarInfo& info)
{
    CDialogWizSheet sheet;
    CDialogWiz0 name;
    CDialogWiz1 firstDay;
    CDialogWiz3 cycle;
    CDialogWiz2 mens;
    CDialogWiz4 luteal;
    // This order is the order of the steps: the cycle page, CDialogWiz3, comes before CDialogWiz2.
    // The casts give the braced list one common type.
    for (CPropertyPage* page : {(CPropertyPage*)&name, (CPropertyPage*)&firstDay, (CPropertyPage*)&cycle,
                                (CPropertyPage*)&mens, (CPropertyPage*)&luteal})
        sheet.AddPage(page);
    sheet.SetWizardMode();
    // The name is asked for only after Finish, when the page's window is gone. On any other end
    // the info stays untouched.
    if (sheet.DoModal() != ID_WIZFINISH || !name.GetCalendarName(info.name))
        return FALSE;
    info.firstDay = firstDay.m_dateFirstDay;
    info.nCycle = cycle.m_nCycleLength;
    info.nMens = mens.m_nMenstruationLength;
    info.nLuteal = luteal.m_nLutealLength;
    return TRUE;
}
