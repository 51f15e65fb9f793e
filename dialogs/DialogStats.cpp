/*
 * Works out cycle statistics for a chosen period and shows, saves or prints them. Opening the
 * dialog and changing either date both lead to Compute, which walks the calendar's cycles and
 * writes the figures into the dialog's controls. The text report and the printed page do not
 * calculate again: they read the texts back from those controls, so the window must exist and
 * Compute must have run first. The row tables tie each figure to its control ids and kind of
 * length, and their order is also the order in the report and on paper.
 */
#include "dialogs/DialogStats.h"

#include <string.h>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "dialogs/TextReport.h"
#include "util/UtilPrint.h"
#include "util/UtilString.h"

namespace
{
const char kPickerFormat[] = "MMMM dd, yyyy";
// Stands in a control in place of a number or date; the report and the printout pick it up from
// there unchanged.
const char kNoFigure[] = "*";
const int kPrintFontHeight = 40;

// One row of the longest or shortest lengths: label, value, unit, "From:", from date, "To:", to date.
struct ExtremeRow
{
    BOOL shortest;
    int kind;
    UINT label, value, unit, fromLabel, fromDate, toLabel, toDate;
};
// Order matters: the three longest rows come first, then the three shortest. BuildReport and
// PrintBody start a new heading at indexes 0 and 3 and take its text from that row's shortest
// flag, so a row added to one group alone would shift the headings.
const ExtremeRow kExtremeRows[] = {
    {FALSE, CDialogStats::CycleLength, 1263, 1238, 1266, 1268, 1241, 1269, 1242},
    {FALSE, CDialogStats::MensLength, 1264, 1239, 1267, 1270, 1244, 1271, 1245},
    {FALSE, CDialogStats::LutealLength, 1265, 1240, 1293, 1272, 1248, 1273, 1249},
    {TRUE, CDialogStats::CycleLength, 1275, 1250, 1278, 1280, 1253, 1281, 1254},
    {TRUE, CDialogStats::MensLength, 1276, 1251, 1279, 1282, 1255, 1283, 1256},
    {TRUE, CDialogStats::LutealLength, 1277, 1252, 1294, 1284, 1257, 1285, 1258},
};
const int kExtremeRowCount = sizeof kExtremeRows / sizeof kExtremeRows[0];

struct AverageRow
{
    int kind;
    UINT label, value, unit;
};
const AverageRow kAverageRows[] = {
    {CDialogStats::CycleLength, 1287, 1233, 1288},
    {CDialogStats::MensLength, 1289, 1234, 1290},
    {CDialogStats::LutealLength, 1291, 1237, 1292},
};
const int kAverageRowCount = sizeof kAverageRows / sizeof kAverageRows[0];

// The label and value pairs under "Statistics:".
const UINT kTotals[][2] = {{IDC_STATS_NAME_LABEL, IDC_STATS_NAME},
                           {IDC_STATS_CREATED_LABEL, IDC_STATS_CREATED},
                           {IDC_STATS_MENS_COUNT_LABEL, IDC_STATS_MENS_COUNT},
                           {IDC_STATS_OVUL_COUNT_LABEL, IDC_STATS_OVUL_COUNT}};

struct Cycle
{
    COleDateTime start;
    int nMens;
    int nLuteal;
    int nCycle;
};

// Reads one cycle of the current calendar; the loops below stop at the first index for which this
// returns FALSE.
BOOL GetCycleAt(int index, Cycle& cycle)
{
    return GetCurrentCalendar()->GetCycle(index, cycle.start, cycle.nMens, cycle.nLuteal, cycle.nCycle);
}

// A kind other than the two named cases gives the length of the whole cycle.
int LengthOf(const Cycle& cycle, int kind)
{
    switch (kind)
    {
    case CDialogStats::MensLength:
        return cycle.nMens;
    case CDialogStats::LutealLength:
        return cycle.nLuteal;
    default:
        return cycle.nCycle;
    }
}

BOOL IsValidDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// Both ends belong to the period, so a period of a single day still holds that day. Times of day
// take part in the comparison, which is why Compute strips them first.
BOOL InPeriod(const COleDateTime& day, const COleDateTime& from, const COleDateTime& to)
{
    return from <= day && day <= to;
}

CString LongDate(const COleDateTime& date)
{
    CString text;
    UtilFormatLongDate(date, FALSE, text);
    return text;
}

// The day n days after start; start itself for n <= 0.
COleDateTime DaysAfter(COleDateTime start, int n)
{
    UtilDateAddDays(start, n);
    return start;
}

CString WindowText(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}

CString Cleaned(CString text, BOOL lowerCase)
{
    UtilStrCleanLabel(text, lowerCase);
    return text;
}

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogStats, CTextReportDialog)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_STATS_FROM, OnDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_STATS_TO, OnDateChange)
ON_BN_CLICKED(IDC_STATS_SAVE, OnSaveAsClicked)
ON_BN_CLICKED(IDC_STATS_PRINT, OnPrintClicked)
END_MESSAGE_MAP()

CDialogStats::CDialogStats(CWnd* parent) : CTextReportDialog(IDD_STATS, parent) {}

// The pickers must be attached and hold their dates before Compute, which reads the period from
// them. The period first shown runs from the start of the calendar's first cycle to today.
BOOL CDialogStats::OnInitDialog()
{
    CTextReportDialog::OnInitDialog();
    if (!InitHelp(IDI_STATS, IDI_DIALOG_HELP, kHelpStats))
        return FALSE;
    GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_STATS);

    COleDateTime from;
    GetCurrentCalendar()->GetFirstCycleStart(from);
    const COleDateTime to = UtilGetToday();
    m_from.SubclassDlgItem(IDC_STATS_FROM, this);
    m_to.SubclassDlgItem(IDC_STATS_TO, this);
    for (CDateTimeCtrl* picker : {&m_from, &m_to})
    {
        picker->SetRange(&UtilDateMin, &UtilDateMax);
        picker->SetFormat(kPickerFormat);
        picker->SetTime(picker == &m_from ? from : to);
    }
    Compute();
    return TRUE;
}

void CDialogStats::OnDateChange(NMHDR*, LRESULT* result)
{
    Compute();
    *result = 0;
}

CString CDialogStats::ItemText(UINT id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

// Makes one pass for the two counts, then one pass for each extreme and average row. The number of
// menstruations found decides whether the later rows get figures at all.
void CDialogStats::Compute()
{
    CWaitCursor wait;
    CCalendar* calendar = GetCurrentCalendar();
    SetDlgItemText(IDC_STATS_NAME, calendar->GetName());
    COleDateTime created;
    calendar->GetFirstCycleStart(created);
    SetDlgItemText(IDC_STATS_CREATED, LongDate(created));

    COleDateTime from, to;
    UtilDateFromPicker(m_from.m_hWnd, from);
    UtilDateFromPicker(m_to.m_hWnd, to);
    // With a time of 10:30 left in the first date, a cycle that starts at midnight of that day
    // would compare as earlier and drop out.
    UtilDateStripTime(from);
    UtilDateStripTime(to);

    int menstruations = 0;
    int ovulations = 0;
    Cycle cycle;
    for (int i = 0; i < calendar->GetCycleCount() && GetCycleAt(i, cycle); ++i)
    {
        // A cycle belongs to the period by its start alone. One that starts before the period is
        // skipped even if its ovulation falls inside.
        if (!InPeriod(cycle.start, from, to))
            continue;
        ++menstruations;
        // Ovulation is placed by counting the luteal days back from the cycle's end. A cycle of 28
        // days with 14 luteal ones that starts on 1 May gives 28 - 14 = 14 days later, 15 May. If
        // the period ends on 10 May, the menstruation is counted and the ovulation is not.
        if (InPeriod(DaysAfter(cycle.start, cycle.nCycle - cycle.nLuteal), from, to))
            ++ovulations;
    }
    SetDlgItemText(IDC_STATS_MENS_COUNT, UtilIntToText(menstruations));
    SetDlgItemText(IDC_STATS_OVUL_COUNT, UtilIntToText(ovulations));

    for (const ExtremeRow& row : kExtremeRows)
    {
        const int found = menstruations > 0 ? FindExtremeCycle(from, to, row.shortest, row.kind) : -1;
        // A row without a cycle shows no figure rather than one of an earlier period.
        if (found < 0 || !GetCycleAt(found, cycle))
        {
            for (UINT id : {row.value, row.fromDate, row.toDate})
                SetDlgItemText(id, kNoFigure);
            continue;
        }
        // The first and last day depend on the kind. For a start on 1 May with 5 days of
        // menstruation, 28 in the cycle and 14 luteal, menstruation runs from 1 to 5 May, the
        // cycle from 1 to 28 May and the luteal phase from 15 to 28 May.
        COleDateTime first = cycle.start;
        int days = LengthOf(cycle, row.kind);
        if (row.kind == LutealLength)
            first = DaysAfter(cycle.start, cycle.nCycle - cycle.nLuteal);
        // The start is itself day one, hence the - 1. The luteal phase ends with its cycle, so its
        // last day comes from the cycle length and not from its own.
        const COleDateTime last =
            DaysAfter(cycle.start, (row.kind == LutealLength ? cycle.nCycle : days) - 1);
        SetDlgItemText(row.value, UtilIntToText(days));
        SetDlgItemText(row.fromDate, LongDate(first));
        SetDlgItemText(row.toDate, LongDate(last));
    }

    for (const AverageRow& row : kAverageRows)
    {
        CString text = kNoFigure;
        // Rounded to a whole number for display: a mean of 28.6 shows as 29.
        if (menstruations > 0)
            text.Format("%.0f", AverageOf(from, to, row.kind));
        SetDlgItemText(row.value, text);
    }
}

int CDialogStats::FindExtremeCycle(const COleDateTime& from, const COleDateTime& to, BOOL shortest,
                                   int kind) const
{
    if (!IsValidDate(from) || !IsValidDate(to))
        return -1;
    int running = shortest ? 100 : 0;
    int found = -1;
    Cycle cycle;
    for (int i = 0; i < GetCurrentCalendar()->GetCycleCount() && GetCycleAt(i, cycle); ++i)
    {
        if (!InPeriod(cycle.start, from, to))
            continue;
        const int length = LengthOf(cycle, kind);
        // Equality also replaces the earlier find, so the latest cycle wins a tie: for the longest
        // among 28, 30 and 30 the result is the index of the second 30.
        if (shortest ? length <= running : length >= running)
        {
            running = length;
            found = i;
        }
    }
    return found;
}

double CDialogStats::AverageOf(const COleDateTime& from, const COleDateTime& to, int kind) const
{
    if (!IsValidDate(from) || !IsValidDate(to))
        return 0;
    long long sum = 0;
    int count = 0;
    Cycle cycle;
    for (int i = 0; i < GetCurrentCalendar()->GetCycleCount() && GetCycleAt(i, cycle); ++i)
    {
        if (InPeriod(cycle.start, from, to))
        {
            sum += LengthOf(cycle, kind);
            ++count;
        }
    }
    // The empty case is caught before the division. The sum stays an integer until here, so
    // lengths of 28, 29 and 31 give 88 / 3, about 29.33.
    return count == 0 || sum == 0 ? 0 : static_cast<double>(sum) / count;
}

// Takes the texts from the controls as they stand. Only the unit may be NULL, which leaves it out;
// if another control is NULL, the function returns before it touches text.
BOOL CDialogStats::FormatFromTo(CWnd* value, CWnd* unit, CWnd* fromLabel, CWnd* fromDate, CWnd* toLabel,
                                CWnd* toDate, CString& text) const
{
    if (value == NULL || fromLabel == NULL || fromDate == NULL || toLabel == NULL || toDate == NULL)
        return FALSE;
    text = WindowText(value);
    if (unit != NULL)
        text += " " + Lower(WindowText(unit));
    text += ", " + Cleaned(WindowText(fromLabel), TRUE) + " " + WindowText(fromDate);
    text += ", " + Cleaned(WindowText(toLabel), TRUE) + " " + WindowText(toDate);
    return TRUE;
}

CString CDialogStats::ExtremeRowText(int index, BOOL withUnit) const
{
    const ExtremeRow& row = kExtremeRows[index];
    CString text;
    FormatFromTo(GetDlgItem(row.value), withUnit ? GetDlgItem(row.unit) : NULL, GetDlgItem(row.fromLabel),
                 GetDlgItem(row.fromDate), GetDlgItem(row.toLabel), GetDlgItem(row.toDate), text);
    return text;
}

CString CDialogStats::AverageRowText(int index, BOOL withUnit) const
{
    const AverageRow& row = kAverageRows[index];
    CString text = ItemText(row.value);
    if (withUnit)
        text += " " + Lower(ItemText(row.unit));
    return text;
}

// Reads the dates from the pickers and not from their displayed text, so they appear in the same
// long format as the dates in the rows.
CString CDialogStats::PeriodLine() const
{
    COleDateTime from, to;
    UtilDateFromPicker(m_from.m_hWnd, from);
    UtilDateFromPicker(m_to.m_hWnd, to);
    return Cleaned(ItemText(IDC_STATS_FROM_LABEL), FALSE) + " " + LongDate(from) + ", " +
           Cleaned(ItemText(IDC_STATS_TO_LABEL), TRUE) + " " + LongDate(to);
}

// Everything but the title line and the period is read from the controls, so the report repeats
// what the dialog shows, in the language of its labels.
CString CDialogStats::BuildReport() const
{
    const char* const kEnd = "\r\n";
    CString report;
    // Format takes variable arguments, so the CString has to be cast to a plain string pointer.
    report.Format("%s (%s)\r\n\r\n", AfxGetApp()->m_pszAppName,
                  static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    report += PeriodLine() + kEnd;
    for (const auto& total : kTotals)
        report += ItemText(total[0]) + " " + ItemText(total[1]) + kEnd;
    for (int i = 0; i < kExtremeRowCount; ++i)
    {
        if (i % 3 == 0)
            report += ItemText(kExtremeRows[i].shortest ? IDC_STATS_MINIMUM : IDC_STATS_MAXIMUM) + kEnd;
        report += ItemText(kExtremeRows[i].label) + " " + ExtremeRowText(i, TRUE) + kEnd;
    }
    report += ItemText(IDC_STATS_AVERAGE) + kEnd;
    for (int i = 0; i < kAverageRowCount; ++i)
        report += ItemText(kAverageRows[i].label) + " " + AverageRowText(i, TRUE) + kEnd;
    return report;
}

BOOL CDialogStats::PrintReport(CUtilPrinter& printer, LPCRECT rect, BOOL title, int copies)
{
    // Without a window there are no controls to read the figures from.
    if (GetSafeHwnd() == NULL)
        return FALSE;
    // The lambda draws the page on the device context, fonts and row pitch it is handed. It
    // captures title by reference, which requires that it is not kept after this call returns.
    return PrintTextReport(
        printer, rect, kPrintFontHeight, copies,
        [&](const TextReportPage& copy)
        {
            int top = copy.top;
            if (title)
            {
                PrintTitle(copy.dc, CRect(copy.page.left, top, copy.page.right, top + copy.pitch), copy.bold);
                // One pitch for the title and one left blank below it. Without a title the body
                // starts at the top.
                top += 2 * copy.pitch;
            }
            PrintBody(copy.dc, copy.page, top, copy.pitch, copy.normal, copy.bold);
        });
}

void CDialogStats::PrintTitle(CDC* dc, const CRect& row, CFont* bold) const
{
    CString title;
    title.Format("%s (%s)", AfxGetApp()->m_pszAppName, static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    CFont* old = dc->SelectObject(bold);
    CRect box(row);
    // DT_NOPREFIX keeps an ampersand in a calendar name as a character; otherwise it would vanish
    // and underline the next letter.
    dc->DrawText(title, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
}

void CDialogStats::PrintRow(CDC* dc, const CRect& row, const CString& label, const CString& value) const
{
    CRect box(row);
    dc->DrawText(label, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // Values line up in a column one third across: in a row 900 wide they start 300 from its left
    // edge.
    box.left = row.left + row.Width() / 3;
    dc->DrawText(value, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// Lays the page out on a fixed grid of rows numbered from 0: the period in 0, the totals under
// heading 2, the longest under 8, the shortest under 13 and the averages under 18, with a blank
// row before each heading. The numbers are written out, so inserting a row means moving those
// after it.
void CDialogStats::PrintBody(CDC* dc, const CRect& rect, int top, int pitch, CFont* normal, CFont* bold) const
{
    // With top 100 and pitch 50, row 3 spans 250 to 300.
    auto rowAt = [&](int n) { return CRect(rect.left, top + n * pitch, rect.right, top + (n + 1) * pitch); };
    auto heading = [&](int n, UINT id)
    {
        CFont* old = dc->SelectObject(bold);
        CRect box = rowAt(n);
        dc->DrawText(ItemText(id), &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(old);
    };
    // Must come before the first heading: each heading puts back the font it found, and the rows
    // after it rely on that being the normal one.
    dc->SelectObject(normal);
    CRect period = rowAt(0);
    dc->DrawText(PeriodLine(), &period, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);

    heading(2, IDC_STATS_HEADING);
    // The bound matches the four entries of kTotals and fills rows 3 to 6. A fifth entry would
    // need a new bound here and would use up the blank row 7.
    for (int i = 0; i < 4; ++i)
        PrintRow(dc, rowAt(3 + i), ItemText(kTotals[i][0]), ItemText(kTotals[i][1]));

    // On paper the luteal rows go without their unit.
    for (int i = 0; i < kExtremeRowCount; ++i)
    {
        const int block = i < 3 ? 8 : 13;
        if (i % 3 == 0)
            heading(block, kExtremeRows[i].shortest ? IDC_STATS_MINIMUM : IDC_STATS_MAXIMUM);
        const BOOL withUnit = kExtremeRows[i].kind != LutealLength;
        // Index 4 is the second of the shortest rows: block 13 + 1 + 4 % 3 puts it in row 15.
        PrintRow(dc, rowAt(block + 1 + i % 3), ItemText(kExtremeRows[i].label), ExtremeRowText(i, withUnit));
    }
    heading(18, IDC_STATS_AVERAGE);
    for (int i = 0; i < kAverageRowCount; ++i)
        PrintRow(dc, rowAt(19 + i), ItemText(kAverageRows[i].label),
                 AverageRowText(i, kAverageRows[i].kind != LutealLength));
}
