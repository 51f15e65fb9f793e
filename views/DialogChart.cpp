/*
 * Runs the chart page: its options feed the chart window, whose results fill the page's texts. A
 * changed option, a saved day and Recalculate all end in OnChartOptionChanged, which calculates
 * from the current state of the controls. OnInitDialog loads the options from the settings while
 * m_initialising holds calculation back, and SaveSettings writes them back. PrintChart prints the
 * chart window and then calls PrintTexts, which takes its lines from the page's controls, so the
 * paper repeats what the page shows.
 */
#include "views/DialogChart.h"

#include "classlib/App.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogsContext.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "util/UtilPrint.h"
#include "views/PageHeader.h"
#include "views/PageKeys.h"

namespace
{
const UINT kChartWindowId = 4321;
// These limits serve the spin control, the calculation and the saved setting alike. The edit field
// takes 3 characters, so a larger maximum needs a longer field too.
const int kFewestCycles = 1;
const int kMostCycles = 999;
// The chart's band on paper, in twips: half an inch from the top and left of the printable area,
// 7 inches wide and 4 inches tall.
const RECT kPrintBand = {720, -720, 10800, -15120};
const char kVersionText[] = "5.3";
const char kMakerNotice[] = "by Korvane. Printed for your own records; it is no medical advice.";

// A control on the page's bottom edge: x from the left, or from the right, and its top this many
// dialog units above the bottom.
struct BottomControl
{
    int id;
    int x;
    BOOL fromRight;
    int above;
};
// OnSize places these again at each change of size. The luteal line and the help link are measured
// from the left edge, the two buttons from the right, so the gap between the groups takes up a
// change of width.
const BottomControl kBottomControls[] = {
    {IDC_CHART_LUTEAL_LABEL, 9, FALSE, 19},  {IDC_CHART_LUTEAL, 118, FALSE, 19},
    {IDC_CHART_LUTEAL_UNIT, 133, FALSE, 19}, {IDC_CHART_HELP, 153, FALSE, 19},
    {IDC_CHART_UPDATE, 124, TRUE, 20},       {IDC_CHART_PRINT, 44, TRUE, 20},
};

// The label is kept out of the page's translation, so this builds it, colon included, for both the
// calculation and a change of language.
CString LutealLabel()
{
    CString label;
    label.Format("%s:", static_cast<LPCSTR>(GetTranslator()->GetString(TextId::LutealPhaseLabel)));
    return label;
}

void ShowPrintError(StringId text)
{
    AfxMessageBox(GetTranslator()->GetString(text), MB_OK | MB_ICONSTOP);
}
} // namespace

// The cycle count and the three curve boxes share one handler, which reads all of them again, so
// it need not know which one changed.
BEGIN_MESSAGE_MAP(CDialogChart, CDialogViewPage)
ON_EN_CHANGE(IDC_CHART_CYCLES, OnChartOptionChanged)
ON_BN_CLICKED(IDC_CHART_TEMPERATURE, OnChartOptionChanged)
ON_BN_CLICKED(IDC_CHART_SCORE, OnChartOptionChanged)
ON_BN_CLICKED(IDC_CHART_LHTEST, OnChartOptionChanged)
ON_BN_CLICKED(IDC_CHART_UPDATE, OnUpdateCalendar)
ON_BN_CLICKED(IDC_CHART_PRINT, OnPrint)
ON_BN_CLICKED(IDC_CHART_HELP, OnHelpLink)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CDialogChart::OnInitDialog()
{
    // Set before the controls are filled: a new text in the cycles field can send EN_CHANGE, which
    // would start a calculation while the check boxes are not loaded yet.
    m_initialising = TRUE;
    CDialogViewPage::OnInitDialog();
    // The page sets these itself.
    ExcludeFromTranslation(GetDlgItem(IDC_CHART_LUTEAL_LABEL));
    ExcludeFromTranslation(GetDlgItem(IDC_CHART_CYCLES_SPIN));
    // OnCtlColor hands this brush out for each repaint, so it is a member that lives as long as
    // the page.
    m_whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_accelerators = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    m_intro.SubclassDlgItem(IDC_CHART_INTRO, this);
    m_intro.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));
    // Created with an empty rectangle; OnSize gives it its place and does nothing until this
    // window exists.
    m_chart.Create(this, kChartWindowId, CRect());

    ::SendDlgItemMessageA(m_hWnd, IDC_CHART_CYCLES, EM_LIMITTEXT, 3, 0);
    m_cycles.SubclassDlgItem(IDC_CHART_CYCLES_SPIN, this);
    // The range comes before the position, because the spin control holds a position to the range
    // it has at that moment.
    m_cycles.SetRange32(kFewestCycles, kMostCycles);
    m_cycles.SetPos(LOWORD(ReadSettingInt(SettingId::CritDiagCycles)));
    CheckDlgButton(IDC_CHART_TEMPERATURE,
                   ReadSettingInt(SettingId::CritDiagTemper) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CHART_SCORE, ReadSettingInt(SettingId::CritDiagCervix) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CHART_LHTEST, ReadSettingInt(SettingId::CritDiagLHTest) ? BST_CHECKED : BST_UNCHECKED);
    m_link.SubclassDlgItem(IDC_CHART_HELP, this);
    m_link.SetFont(-1, TRUE, FALSE, TRUE);
    m_link.SetColors(FALSE, RGB(0, 0, 255), RGB(255, 255, 255));
    // Nothing is calculated here: the frame's first refresh does it.
    m_initialising = FALSE;
    return TRUE;
}

int CDialogChart::CyclesToAverage() const
{
    // The high word reports a text that is no position.
    const int position = m_cycles.GetPos();
    // An error flag in the high word makes the position at least 65536, so it fails the upper test
    // and 1 cycle is averaged.
    return position < kFewestCycles || position > kMostCycles ? kFewestCycles : position;
}

void CDialogChart::Recalculate()
{
    OnChartOptionChanged();
}

void CDialogChart::OnChartOptionChanged()
{
    // Change messages can arrive before the page is ready, and callers may ask for a calculation
    // while there is no window. Both are dropped without a message.
    if (!IsWindow() || m_initialising)
        return;
    CWaitCursor wait;
    COleDateTime from, to;
    // Calculate returns the luteal length and fills from and to. The dates are used below only
    // when the length is above 0.
    const int length = m_chart.Calculate(CyclesToAverage(), IsDlgButtonChecked(IDC_CHART_TEMPERATURE),
                                         IsDlgButtonChecked(IDC_CHART_SCORE),
                                         IsDlgButtonChecked(IDC_CHART_LHTEST), from, to);
    SetDlgItemText(IDC_CHART_LUTEAL_LABEL, LutealLabel());
    // Without a cycle there is no period and no length to show.
    CString lengthText;
    if (length > 0)
        lengthText.Format("%d", length);
    // Written even when empty, so that the result of an earlier calculation does not stay on the
    // page.
    SetDlgItemText(IDC_CHART_LUTEAL, lengthText);
    SetDlgItemText(IDC_CHART_FROM, length > 0 ? from.Format(VAR_DATEVALUEONLY) : CString());
    SetDlgItemText(IDC_CHART_TO, length > 0 ? to.Format(VAR_DATEVALUEONLY) : CString());
}

// The date is only checked for validity. Whatever day was saved, the whole chart is calculated
// again from the calendar.
int CDialogChart::OnDaySaved(const COleDateTime* day)
{
    if (day == nullptr || day->GetStatus() != COleDateTime::valid)
        return 0;
    Recalculate();
    return 1;
}

void CDialogChart::ApplyLanguage(int write, LPCSTR title)
{
    if (!IsWindow())
        return;
    CDialogViewPage::ApplyLanguage(write, title);
    m_chart.ApplyLanguage();
    // The base class skips this label because OnInitDialog excluded it, so without this line it
    // would keep the old language until the next calculation.
    SetDlgItemText(IDC_CHART_LUTEAL_LABEL, LutealLabel());
    m_intro.Invalidate(TRUE);
}

void CDialogChart::SetModernStyle(BOOL modern)
{
    // The base class gets the style even without a window; only the repaint needs one.
    CDialogViewPage::SetModernStyle(modern);
    if (IsWindow())
        m_intro.Invalidate(TRUE);
}

void CDialogChart::SaveSettings()
{
    // The values are read from the controls, so this has to run while the page's window still
    // exists; afterwards nothing is written.
    if (!IsWindow())
        return;
    const int position = m_cycles.GetPos();
    WriteSettingInt(SettingId::CritDiagCycles, position < kFewestCycles ? kFewestCycles
                                               : position > kMostCycles ? kMostCycles
                                                                        : position);
    WriteSettingInt(SettingId::CritDiagTemper, IsDlgButtonChecked(IDC_CHART_TEMPERATURE));
    WriteSettingInt(SettingId::CritDiagCervix, IsDlgButtonChecked(IDC_CHART_SCORE));
    WriteSettingInt(SettingId::CritDiagLHTest, IsDlgButtonChecked(IDC_CHART_LHTEST));
}

void CDialogChart::OnUpdateCalendar()
{
    // The frame does the update through its own menu command. SendMessage returns only when the
    // frame has handled it.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_CALENDAR_UPDATE, 0);
}

void CDialogChart::OnPrint()
{
    PrintChart();
}

void CDialogChart::OnHelpLink()
{
    CUtilDialog::OpenHelpTopic(kHelpChartLuteal);
}

CString CDialogChart::PlainText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    // Removes each & and colon, not just the first or last: &From: becomes From, and a text such
    // as 12:30 would become 1230.
    text.Remove('&');
    text.Remove(':');
    return text;
}

int CDialogChart::PrintChart()
{
    if (!IsWindow())
        return 0;
    std::unique_ptr<CUtilPrinter> printer = UtilOpenPrinter();
    if (!printer)
    {
        ShowPrintError(TextId::NoPrinter);
        return 0;
    }
    // No document is open yet when this fails, so there is nothing to abort. Once it succeeds,
    // each way out has to end or abort the document.
    if (printer->StartDoc(AfxGetApp()->m_pszAppName) <= 0)
    {
        ShowPrintError(TextId::NoPrinter);
        return 0;
    }
    if (printer->StartPage() <= 0)
    {
        // Nothing reached the paper.
        ShowPrintError(TextId::PageNotStarted);
        printer->AbortDoc();
        return 0;
    }
    {
        // The inner block ends the wait cursor as soon as the drawing is done.
        CWaitCursor wait;
        // The band is in twips while PrintTexts lays out in device units, so the chart goes first
        // and PrintTexts sets its own mapping mode.
        m_chart.Print(printer->GetDC(), &kPrintBand);
        PrintTexts(*printer->GetDC());
    }
    printer->EndPage();
    printer->EndDoc();
    return 1;
}

void CDialogChart::PrintTexts(CDC& dc)
{
    const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
    // The layout below needs device units with y growing downward. In MM_TWIPS y grows upward and
    // the lines would run the wrong way.
    const int oldMapMode = dc.SetMapMode(MM_TEXT);

    CRect r;
    UtilMarginsToPrintRect(&dc, GetPageMargins(), &r);
    CRect block = r;
    // The texts start halfway down the page and leave the last third of that half free. If r runs
    // from 0 to 6000, the block is 3000 to 5000, a step is 2000 / 7 = 285 and a line is 285 - 28 =
    // 257 high. The seven lines are three for the legend, three for the values and the footer.
    block.top = r.top + (r.bottom - r.top) / 2;
    block.bottom = r.bottom - (r.bottom - block.top) / 3;
    const int step = block.Height() / 7;
    const int lineHeight = step - block.Height() / 70;
    auto line = [&](int n)
    { return CRect(block.left, block.top + n * step, block.right, block.top + n * step + lineHeight); };

    // Every curve is listed, drawn or not, after a sample of its colour.
    const struct
    {
        int id;
        COLORREF color;
    } legend[] = {{IDC_CHART_TEMPERATURE, RGB(255, 0, 0)},
                  {IDC_CHART_SCORE, RGB(0, 0, 255)},
                  {IDC_CHART_LHTEST, RGB(0, 255, 0)}};
    // For a width of 4800 the colour sample is 240 wide and its caption starts at 360, which
    // leaves a gap of 120.
    const int sampleWidth = r.Width() / 20;
    const int captionLeft = sampleWidth + r.Width() / 40;
    CString lines[6];
    for (int n = 0; n < 3; ++n)
        lines[n] = PlainText(legend[n].id);
    // The values come from the controls, so the printed count and dates are those shown on the
    // page, without mnemonics and colons.
    lines[3].Format("%s %s %s", static_cast<LPCSTR>(PlainText(IDC_CHART_CYCLES_LABEL)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_CYCLES)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_CYCLES_UNIT)));
    lines[4].Format("%s %s %s %s", static_cast<LPCSTR>(PlainText(IDC_CHART_FROM_LABEL)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_FROM)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_TO_LABEL)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_TO)));
    lines[5].Format("%s - %s %s", static_cast<LPCSTR>(PlainText(IDC_CHART_LUTEAL_LABEL)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_LUTEAL)),
                    static_cast<LPCSTR>(PlainText(IDC_CHART_LUTEAL_UNIT)));

    // 80 device units is about 10 points on a printer of 600 dots per inch; on a coarser one the
    // font shrinks until every line fits the page's width.
    CFont font;
    // Tries 80, 78, 76 and so on. At ChartSmallestFontHeight the loop ends even if a line is still
    // too wide, so it cannot run forever.
    for (int height = 80;; height -= 2)
    {
        // The font of the previous pass has to go before CreateFont can fill the same object. It
        // is no longer selected by then, because measure ends with each pass.
        font.DeleteObject();
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 1, "Times New Roman");
        CScopedSelect measure(dc, font);
        bool fits = true;
        // The three legend lines start to the right of their sample, so that offset counts towards
        // their width.
        for (int n = 0; n < 6; ++n)
            fits = fits && (n < 3 ? captionLeft : 0) + dc.GetTextExtent(lines[n]).cx <= block.Width();
        if (fits || height <= ChartSmallestFontHeight)
            break;
    }
    // The rectangle is taken by value because DrawText wants a pointer it may write through.
    auto draw = [&](const CString& text, CRect rect)
    { dc.DrawText(text, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER); };
    {
        CScopedSelect selectFont(dc, font);
        CPen frame(PS_SOLID, 1, RGB(0, 0, 0));
        for (int n = 0; n < 3; ++n)
        {
            CRect sample = line(n);
            sample.right = sample.left + sampleWidth;
            // Declared before the selections, so that the brush is destroyed after the DC has let
            // go of it; the pen outside the loop follows the same rule.
            CBrush fill(legend[n].color);
            CScopedSelect selectPen(dc, frame);
            CScopedSelect selectBrush(dc, fill);
            dc.Rectangle(&sample);
            CRect caption = line(n);
            caption.left += captionLeft;
            draw(lines[n], caption);
        }
        for (int n = 3; n < 6; ++n)
            draw(lines[n], line(n));
    }
    // The footer has a fixed height of 46 and is not fitted like the lines above. DrawText clips
    // whatever does not fit its line.
    CFont footerFont;
    footerFont.CreateFont(46, 0, 0, 0, 800, TRUE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, 1, "Times New Roman");
    CScopedSelect selectFooter(dc, footerFont);
    CString footer;
    footer.Format("%s %s %s", AfxGetApp()->m_pszAppName, kVersionText, kMakerNotice);
    draw(footer, line(6));

    // Puts back the mapping mode and text colour found on entry, so the caller's DC keeps its
    // settings.
    dc.SetMapMode(oldMapMode);
    dc.SetTextColor(oldColor);
}

void CDialogChart::OnSize(UINT type, int cx, int cy)
{
    CDialogViewPage::OnSize(type, cx, cy);
    // Size messages can arrive while the dialog is still being created, before OnInitDialog has
    // made the chart window.
    if (!m_chart.IsWindow())
        return;
    for (const BottomControl& control : kBottomControls)
        PlacePageControl(this, control.id, DluToPixels(control.x, TRUE), DluToPixels(control.above, FALSE),
                         control.fromRight);
    // From the client rectangle: the frame asks a page it shows to lay itself out with a size of 0.
    CRect client;
    GetClientRect(&client);
    const int left = DluToPixels(10, TRUE);
    const int top = DluToPixels(71, FALSE);
    // The chart keeps 10 dialog units free on the left, 8 on the right, 71 above and 24 below. The
    // bottom controls begin at most 20 units above the edge, so 4 units remain between them and
    // the chart; raising a control in kBottomControls means raising the 24 as well.
    m_chart.MoveWindow(left, top, client.Width() - left - DluToPixels(8, TRUE),
                       client.Height() - top - DluToPixels(24, FALSE), TRUE);
    m_intro.Invalidate(TRUE);
}

HBRUSH CDialogChart::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const int id = wnd != nullptr ? wnd->GetDlgCtrlID() : 0;
    // The link and the intro colour themselves.
    if (id == IDC_CHART_HELP || id == IDC_CHART_INTRO)
        return CDialogViewPage::OnCtlColor(dc, wnd, ctlColor);
    // Everything else gets the white background. The page still owns the brush, and a call without
    // a window, id 0, ends here too.
    return m_whiteBrush;
}

BOOL CDialogChart::PreTranslateMessage(MSG* msg)
{
    // Runs for each message and does not stop it, so the key still goes through the steps below.
    OpenHelpOnF1Release(kHelpChart, msg);
    // The accelerators come before the base class, so a key in the table wins over the dialog's
    // own key handling. TRUE ends the handling of the message.
    if (TranslateAccelIfVisible(this, m_accelerators, msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}
