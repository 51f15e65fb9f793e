/*
 * Shows the signed difference between two moments picked as date and time. A change in one of the
 * four pickers leads to Recalculate, which reads both moments and hands them to
 * ComputeDateDifference; that function works on the earlier and the later moment and puts the sign
 * on at the end. ShowResults spreads the figures over the result fields, and ClearResults stars
 * the same fields when a moment cannot be read.
 */
#include "dialogs/DialogDateCalc.h"

#include "classlib/Gdi.h"
#include "classlib/String.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"

namespace
{
// Holds every field that ShowResults fills. An id left out here would keep its old number when
// ClearResults runs.
const UINT kResultIds[] = {
    IDC_DATECALC_YEARS,         IDC_DATECALC_MONTHS,        IDC_DATECALC_DAYS,
    IDC_DATECALC_HOURS,         IDC_DATECALC_MINUTES,       IDC_DATECALC_SECONDS,
    IDC_DATECALC_WEEKS,         IDC_DATECALC_WEEK_DAYS,     IDC_DATECALC_TOTAL_YEARS,
    IDC_DATECALC_TOTAL_MONTHS,  IDC_DATECALC_TOTAL_DAYS,    IDC_DATECALC_TOTAL_HOURS,
    IDC_DATECALC_TOTAL_MINUTES, IDC_DATECALC_TOTAL_SECONDS, IDC_DATECALC_TOTAL_WEEKS,
};

// Seconds since midnight, from 0 to 86399, so that two times of day can be compared without their
// dates; 06:30:15 gives 23415.
int SecondOfDay(const COleDateTime& moment)
{
    return (moment.GetHour() * 60 + moment.GetMinute()) * 60 + moment.GetSecond();
}
} // namespace

DateDifference ComputeDateDifference(const COleDateTime& from, const COleDateTime& to)
{
    DateDifference result;
    // Swapping first keeps the arithmetic below on spans that are not negative, so both directions
    // give the same figures with opposite signs. Equal moments are not swapped and give zeros.
    const bool swapped = to < from;
    const COleDateTime& earlier = swapped ? to : from;
    const COleDateTime& later = swapped ? from : to;
    const int sign = swapped ? -1 : 1;

    // The later moment's day counts only once its time of day has reached the earlier one's.
    COleDateTime lastWholeDay = later;
    // The step back cannot pass the earlier date: a later moment with a smaller time of day lies
    // on a later date. From the 10th 12:00 to the 12th 06:00 the calendar figures run to the 11th,
    // 1 day, and the span adds the other 18 hours.
    if (SecondOfDay(later) < SecondOfDay(earlier))
        lastWholeDay -= COleDateTimeSpan(1, 0, 0, 0);
    int years = 0, months = 0, days = 0, weeks = 0, weekDays = 0;
    UtilDateDiffYMD(earlier, lastWholeDay, years, months, days);
    UtilDateDiffWeeks(earlier, lastWholeDay, weeks, weekDays);

    const COleDateTimeSpan span = later - earlier;
    const LONGLONG spanDays = span.GetDays();
    const LONGLONG seconds = UtilSpanToSeconds(&span);

    result.years = sign * years;
    result.months = sign * months;
    result.days = sign * days;
    result.weeks = sign * weeks;
    result.weekDays = sign * weekDays;
    result.hours = sign * span.GetHours();
    result.minutes = sign * span.GetMinutes();
    result.seconds = sign * span.GetSeconds();

    result.totalYears = sign * years;
    // 2 years and 3 months become 27; the days left over are dropped.
    result.totalMonths = sign * (years * 12 + months);
    result.totalWeeks = sign * static_cast<int>(spanDays / 7);
    result.totalDays = sign * static_cast<int>(spanDays);
    // A 32-bit int holds seconds for about 68 years only, so the three smaller units are totalled
    // in 64 bits. Each is cut to whole units: 18 hours 40 minutes are 67200 seconds and count as
    // 18 hours.
    result.totalHours = sign * (seconds / 3600);
    result.totalMinutes = sign * (seconds / 60);
    result.totalSeconds = sign * seconds;
    return result;
}

BEGIN_MESSAGE_MAP(CDialogDateCalc, CUtilDialog)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATECALC_FROM_DATE, OnDateTimeChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATECALC_FROM_TIME, OnDateTimeChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATECALC_TO_DATE, OnDateTimeChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATECALC_TO_TIME, OnDateTimeChange)
END_MESSAGE_MAP()

CDialogDateCalc::CDialogDateCalc(CWnd* parent) : CUtilDialog(IDD_DATECALC, parent) {}

BOOL CDialogDateCalc::OnInitDialog()
{
    CUtilDialog::OnInitDialog();
    if (!InitHelp(IDI_TB_CALCULATOR, IDI_DIALOG_HELP, kHelpDateCalc))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_DATECALC);

    m_fromDate.SubclassDlgItem(IDC_DATECALC_FROM_DATE, this);
    m_fromTime.SubclassDlgItem(IDC_DATECALC_FROM_TIME, this);
    m_toDate.SubclassDlgItem(IDC_DATECALC_TO_DATE, this);
    m_toTime.SubclassDlgItem(IDC_DATECALC_TO_TIME, this);
    // One reading of the clock serves all four pickers, so both moments start out equal.
    const COleDateTime now = UtilGetNow();
    for (CDateTimeCtrl* picker : {&m_fromDate, &m_fromTime, &m_toDate, &m_toTime})
    {
        picker->SetRange(&UtilDateMin, &UtilDateMax);
        picker->SetTime(now);
    }
    Recalculate();
    return TRUE;
}

void CDialogDateCalc::OnDateTimeChange(NMHDR*, LRESULT* result)
{
    Recalculate();
    *result = 0;
}

void CDialogDateCalc::Recalculate()
{
    COleDateTime from, to;
    if (!UtilDateFromPickers(m_fromDate.m_hWnd, m_fromTime.m_hWnd, from) ||
        !UtilDateFromPickers(m_toDate.m_hWnd, m_toTime.m_hWnd, to) || from < UtilDateMin || to > UtilDateMax)
    {
        ClearResults();
        return;
    }
    ShowResults(ComputeDateDifference(from, to));
}

void CDialogDateCalc::ShowResults(const DateDifference& difference)
{
    SetResult(IDC_DATECALC_YEARS, difference.years);
    SetResult(IDC_DATECALC_MONTHS, difference.months);
    SetResult(IDC_DATECALC_DAYS, difference.days);
    SetResult(IDC_DATECALC_WEEKS, difference.weeks);
    SetResult(IDC_DATECALC_WEEK_DAYS, difference.weekDays);
    SetResult(IDC_DATECALC_HOURS, difference.hours);
    SetResult(IDC_DATECALC_MINUTES, difference.minutes);
    SetResult(IDC_DATECALC_SECONDS, difference.seconds);
    SetResult(IDC_DATECALC_TOTAL_YEARS, difference.totalYears);
    SetResult(IDC_DATECALC_TOTAL_MONTHS, difference.totalMonths);
    SetResult(IDC_DATECALC_TOTAL_WEEKS, difference.totalWeeks);
    SetResult(IDC_DATECALC_TOTAL_DAYS, difference.totalDays);
    SetResult64(IDC_DATECALC_TOTAL_HOURS, difference.totalHours);
    SetResult64(IDC_DATECALC_TOTAL_MINUTES, difference.totalMinutes);
    SetResult64(IDC_DATECALC_TOTAL_SECONDS, difference.totalSeconds);
}

void CDialogDateCalc::ClearResults()
{
    for (UINT id : kResultIds)
        SetDlgItemText(id, "*");
}

void CDialogDateCalc::SetResult(UINT id, int value)
{
    SetIntText(GetDlgItem(id), value);
}

void CDialogDateCalc::SetResult64(UINT id, LONGLONG value)
{
    SetInt64Text(GetDlgItem(id), value);
}

namespace
{
void SetEditNumber(CWnd* edit, LONGLONG value)
{
    // The static setters can be handed a null pointer, as from GetDlgItem for a missing control,
    // or a wrapper without a window; both are ignored.
    if (edit == nullptr || !edit->IsWindow())
        return;
    CString text;
    text.Format("%lld", value);
    edit->SetWindowText(text);
}
} // namespace

void CDialogDateCalc::SetIntText(CWnd* edit, int value)
{
    SetEditNumber(edit, value);
}

void CDialogDateCalc::SetInt64Text(CWnd* edit, LONGLONG value)
{
    SetEditNumber(edit, value);
}
