/*
 * Shows one number of days in three forms and rewrites the other two while the user edits one. A
 * change notice reaches the handler of the edited form, which works out the total in days and
 * hands it to the Show methods of the other forms. Those writes raise change notices too, so the
 * handlers ask where the focus is to tell the user's edit from the dialog's own. The days field is
 * the master: its text decides whether OK is enabled, and its number alone is stored, whichever
 * form was edited.
 */
#include "dialogs/DialogPregnancyPeriod.h"

#include <stdlib.h>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilAnimate.h"

namespace
{
const int kDaysPerWeek = 7;
const int kDaysPerMonth = 30;
// The digits of the largest number a field holds: a field never shows a number it would read as 0.
const int kMaxDigits = 4;

// TRUE for a text of digits only whose number exceeds the limit. Empty or other texts still count
// as 0, as they always did; only a number too large to store is refused.
BOOL IsNumberBeyond(CString text, int limit)
{
    // A sign or a space is no digit either, so a text such as "-5" is not refused here.
    if (text.IsEmpty() || text.SpanIncluding("0123456789").GetLength() != text.GetLength())
        return FALSE;
    // Without the leading zeros the length counts the digits that matter. Ten or more might not
    // fit a 32-bit long, so they are refused before atol sees them. "00123" becomes "123", and
    // "000" becomes empty and is within the limit.
    text.TrimLeft('0');
    return text.GetLength() > 9 || (!text.IsEmpty() && atol(text) > limit);
}
} // namespace

// Whole division and its remainder, so each form adds up to the same days again: 280 gives 40
// weeks and 0 days, or 9 months and 10 days.
PregnancyPeriodForms PregnancyPeriodFromDays(int days)
{
    PregnancyPeriodForms forms;
    forms.days = days;
    forms.weeks = days / kDaysPerWeek;
    forms.weekDays = days % kDaysPerWeek;
    forms.months = days / kDaysPerMonth;
    forms.monthDays = days % kDaysPerMonth;
    return forms;
}

BEGIN_MESSAGE_MAP(CDialogPregnancyPeriod, CUtilDialog)
ON_EN_CHANGE(IDC_PERIOD_DAYS, OnDaysChange)
ON_EN_CHANGE(IDC_PERIOD_WEEKS, OnWeeksChange)
ON_EN_CHANGE(IDC_PERIOD_WEEK_DAYS, OnWeeksChange)
ON_EN_CHANGE(IDC_PERIOD_MONTHS, OnMonthsChange)
ON_EN_CHANGE(IDC_PERIOD_MONTH_DAYS, OnMonthsChange)
ON_BN_CLICKED(IDC_PERIOD_DAYS_RADIO, OnFormChosen)
ON_BN_CLICKED(IDC_PERIOD_WEEKS_RADIO, OnFormChosen)
ON_BN_CLICKED(IDC_PERIOD_MONTHS_RADIO, OnFormChosen)
END_MESSAGE_MAP()

CDialogPregnancyPeriod::CDialogPregnancyPeriod(CWnd* parent) : CUtilDialog(IDD_PREGNANCY_PERIOD, parent) {}

BOOL CDialogPregnancyPeriod::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_CHILDBIRTH, IDI_DIALOG_HELP, kHelpChildbirth))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_PREGNANCY_PERIOD);

    const struct
    {
        CSpinButtonCtrl* spin;
        UINT id;
        UINT edit;
    } spins[] = {{&m_daysSpin, IDC_PERIOD_DAYS_SPIN, IDC_PERIOD_DAYS},
                 {&m_weeksSpin, IDC_PERIOD_WEEKS_SPIN, IDC_PERIOD_WEEKS},
                 {&m_weekDaysSpin, IDC_PERIOD_WEEK_DAYS_SPIN, IDC_PERIOD_WEEK_DAYS},
                 {&m_monthsSpin, IDC_PERIOD_MONTHS_SPIN, IDC_PERIOD_MONTHS},
                 {&m_monthDaysSpin, IDC_PERIOD_MONTH_DAYS_SPIN, IDC_PERIOD_MONTH_DAYS}};
    // The text limit holds back typing only. SetDlgItemInt can still put a longer number into the
    // days field, which is why UpdateOk checks it.
    for (const auto& each : spins)
    {
        each.spin->SubclassDlgItem(each.id, this);
        each.spin->SetRange32(0, kMaxDays);
        SendDlgItemMessage(each.edit, EM_LIMITTEXT, kMaxDigits);
    }
    // Comes before EnableForms, which reads the radio buttons to decide which fields take input.
    CheckRadioButton(IDC_PERIOD_DAYS_RADIO, IDC_PERIOD_MONTHS_RADIO, IDC_PERIOD_DAYS_RADIO);

    // Only the low word is used, so a stored value can show as 65535 at most; anything above
    // kMaxDays opens the dialog with OK disabled.
    const int days = LOWORD(GetCurrentCalendar()->GetInt(CalendarItem::n9MonPeriod, 0, 0, 0));
    ShowDays(days);
    ShowWeeks(days);
    ShowMonths(days);
    EnableForms();
    UpdateOk();
    return TRUE;
}

int CDialogPregnancyPeriod::ReadField(CSpinButtonCtrl& spin) const
{
    const int position = spin.GetPos();
    // The high word is set when the buddy's text is no position of the range.
    if (HIWORD(position) != 0)
        return 0;
    // The control answers in 16 bits, so kMaxDays must stay within 32767 for the number to survive
    // this cast.
    const int value = static_cast<short>(LOWORD(position));
    return value < 0 || value > kMaxDays ? 0 : value;
}

// Callers name each field together with its up-down control, so that the focus on either counts as
// the user's edit.
BOOL CDialogPregnancyPeriod::FocusIsOn(std::initializer_list<CWnd*> controls) const
{
    for (CWnd* control : controls)
        if (UtilHasFocus(control))
            return TRUE;
    return FALSE;
}

void CDialogPregnancyPeriod::ShowDays(int days)
{
    SetDlgItemInt(IDC_PERIOD_DAYS, days, FALSE);
}

// Between the two writes the fields hold a mixed total: going from 13 days (1 and 6) to 14 (2 and
// 0) they briefly read 2 and 6. The focus test in OnWeeksChange keeps that from being taken for 20
// days.
void CDialogPregnancyPeriod::ShowWeeks(int days)
{
    const PregnancyPeriodForms forms = PregnancyPeriodFromDays(days);
    SetDlgItemInt(IDC_PERIOD_WEEKS, forms.weeks, FALSE);
    SetDlgItemInt(IDC_PERIOD_WEEK_DAYS, forms.weekDays, FALSE);
}

void CDialogPregnancyPeriod::ShowMonths(int days)
{
    const PregnancyPeriodForms forms = PregnancyPeriodFromDays(days);
    SetDlgItemInt(IDC_PERIOD_MONTHS, forms.months, FALSE);
    SetDlgItemInt(IDC_PERIOD_MONTH_DAYS, forms.monthDays, FALSE);
}

void CDialogPregnancyPeriod::OnDaysChange()
{
    // A notice that comes before OnInitDialog has subclassed the up-down is dropped, as ReadField
    // needs the control.
    if (!m_daysSpin.IsWindow())
        return;
    if (FocusIsOn({GetDlgItem(IDC_PERIOD_DAYS), &m_daysSpin}))
    {
        const int days = ReadField(m_daysSpin);
        ShowWeeks(days);
        ShowMonths(days);
    }
    // Runs without the focus too, so OK also follows a number that the dialog itself wrote into
    // the days field.
    UpdateOk();
}

void CDialogPregnancyPeriod::OnWeeksChange()
{
    // m_weekDaysSpin is the later of the two to be subclassed, so once it is a window both can be
    // read.
    if (!m_weekDaysSpin.IsWindow() || !FocusIsOn({GetDlgItem(IDC_PERIOD_WEEKS), &m_weeksSpin,
                                                  GetDlgItem(IDC_PERIOD_WEEK_DAYS), &m_weekDaysSpin}))
        return;
    // The days part may exceed a week: 1 week and 10 days give 17. The edited fields keep what was
    // typed, as only the other two forms are rewritten.
    const int days = ReadField(m_weeksSpin) * kDaysPerWeek + ReadField(m_weekDaysSpin);
    // A total beyond the days field's range is shown as it is, and OK refuses it.
    ShowDays(days);
    ShowMonths(days);
    UpdateOk();
}

void CDialogPregnancyPeriod::OnMonthsChange()
{
    if (!m_monthDaysSpin.IsWindow() || !FocusIsOn({GetDlgItem(IDC_PERIOD_MONTHS), &m_monthsSpin,
                                                   GetDlgItem(IDC_PERIOD_MONTH_DAYS), &m_monthDaysSpin}))
        return;
    // 2 months and 45 days give 105, shown as 105 days and as 15 weeks and 0 days.
    const int days = ReadField(m_monthsSpin) * kDaysPerMonth + ReadField(m_monthDaysSpin);
    ShowDays(days);
    ShowWeeks(days);
    UpdateOk();
}

// Looks at the text and not at ReadField, which turns a number out of range into 0 and would let
// OK store that. 2000 weeks put 14000 into the days field, and OK stays disabled until the total
// is back at 9999 or less.
void CDialogPregnancyPeriod::UpdateOk()
{
    CString text;
    GetDlgItemText(IDC_PERIOD_DAYS, text);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!IsNumberBeyond(text, kMaxDays));
}

void CDialogPregnancyPeriod::OnFormChosen()
{
    EnableForms();
}

// The forms not chosen are only disabled: they still show their numbers and still follow the
// chosen one.
void CDialogPregnancyPeriod::EnableForms()
{
    const BOOL days = IsDlgButtonChecked(IDC_PERIOD_DAYS_RADIO) == BST_CHECKED;
    const BOOL weeks = IsDlgButtonChecked(IDC_PERIOD_WEEKS_RADIO) == BST_CHECKED;
    const BOOL months = IsDlgButtonChecked(IDC_PERIOD_MONTHS_RADIO) == BST_CHECKED;
    for (UINT id : {IDC_PERIOD_DAYS, IDC_PERIOD_DAYS_SPIN})
        GetDlgItem(id)->EnableWindow(days);
    for (UINT id : {IDC_PERIOD_WEEKS, IDC_PERIOD_WEEKS_SPIN, IDC_PERIOD_WEEK_DAYS, IDC_PERIOD_WEEK_DAYS_SPIN})
        GetDlgItem(id)->EnableWindow(weeks);
    for (UINT id :
         {IDC_PERIOD_MONTHS, IDC_PERIOD_MONTHS_SPIN, IDC_PERIOD_MONTH_DAYS, IDC_PERIOD_MONTH_DAYS_SPIN})
        GetDlgItem(id)->EnableWindow(months);
}

// The command can arrive without a click on the button, so the state set by UpdateOk is checked
// here as well.
void CDialogPregnancyPeriod::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (ok != NULL && !ok->IsWindowEnabled())
        return;
    // The days field holds the total of whichever form was edited. An empty one is stored as 0.
    GetCurrentCalendar()->SetInt(CalendarItem::n9MonPeriod, ReadField(m_daysSpin), 0, 0, 0, FALSE);
    EndDialog(IDOK);
}
