#include "views/DialogMonth.h"

#include "app/AppAccess.h"
#include "app/AppHelp.h"
#include "data/CalendarStore.h"
#include "data/DayFlags.h"
#include "data/FertilityRules.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilPrint.h"
#include "views/PageHeader.h"

namespace
{
const int kLegendRows = 11;
const int kLegendSampleWidth = 40;

// The legend's labels, top to bottom; the last explains the hovered day.
const UINT kLegendLabels[kLegendRows] = {IDC_LEGEND_BEFORE,    IDC_LEGEND_CRIT,  IDC_LEGEND_OVUL,
                                         IDC_LEGEND_NEAR_OVUL, IDC_LEGEND_CYCLE, IDC_LEGEND_SAFE,
                                         IDC_LEGEND_BOY,       IDC_LEGEND_GIRL,  IDC_LEGEND_EDITED,
                                         IDC_LEGEND_INTER,     IDC_LEGEND_HOVER};

// Texts 1000 and 900 of the translator.
const StringId kMenstruationCountdown = 1000;
const StringId kOvulationCountdown = 900;
const StringId kNoPrinter = 700;
const StringId kPageNotStarted = 800;

// No cycle is looked for from this day on.
const COleDateTime& WalkEnd()
{
    static const COleDateTime end(2036, 12, 31, 0, 0, 0);
    return end;
}

COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}

int DaysBetween(const COleDateTime& from, const COleDateTime& to)
{
    return static_cast<int>((to - from).GetTotalDays() + (to < from ? -0.5 : 0.5));
}

void ShowError(StringId id)
{
    AfxMessageBox(GetTranslator()->GetString(id), MB_OK | MB_ICONERROR);
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogMonth, CDialogViewPage)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_MONTH_TODAY, OnToday)
ON_COMMAND(ID_MONTH_TODAY, OnToday)
ON_BN_CLICKED(IDC_MONTH_PRINT, OnPrint)
ON_COMMAND(ID_MONTH_PRINT, OnPrint)
ON_COMMAND(ID_MONTH_NEXT, OnNext)
ON_COMMAND(ID_MONTH_PREVIOUS, OnPrevious)
ON_COMMAND(ID_MONTH_EDIT, OnEdit)
ON_COMMAND_RANGE(IDC_MONTH_CALENDAR, IDC_MONTH_DELETE, OnCalendarCommand)
ON_COMMAND_RANGE(IDC_MONTH_UPDATE, IDC_MONTH_UPDATE, OnCalendarCommand)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRangeChanged)
ON_MESSAGE(WM_APP_MONTHDAYCLICK, OnEditDay)
END_MESSAGE_MAP()

CDialogMonth::CDialogMonth() : CDialogViewPage(IDD_MONTH) {}

CDialogMonth::~CDialogMonth()
{
    // While the grid and the menu still stand.
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogMonth::OnInitDialog()
{
    CDialogViewPage::OnInitDialog();
    ExcludeFromTranslation(GetDlgItem(IDC_MONTH_COUNT_MENS));
    ExcludeFromTranslation(GetDlgItem(IDC_MONTH_COUNT_OVUL));
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));

    // The menu itself is loaded, translated, by every change of language.
    const CRect empty(0, 0, 0, 0);
    m_grid.Create(this, IDC_MONTH_GRID, empty, &m_popup, TRUE, TRUE, TRUE, TRUE, TRUE);

    m_legendPainter.Load(TRUE, FALSE);
    m_description.SubclassDlgItem(IDC_MONTH_DESCRIPTION, this);
    m_description.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));
    m_legend = ReadSettingInt(SettingId::LegendShow) != 0;
    return TRUE;
}

void CDialogMonth::LoadPopupMenu(int write)
{
    m_popup.Destroy();
    if (m_popup.GetSafeHmenu() != nullptr)
        m_popup.DestroyMenu();
    if (!m_popup.LoadMenu(IDR_MONTH_POPUP))
        return;
    if (CMenu* sub = m_popup.GetSubMenu(0))
        sub->SetDefaultItem(0, TRUE);
    GetTranslator()->TranslateMenu(write, &m_popup, IDR_MONTH_POPUP);
    m_popup.EnableOwnerDraw();
    m_popup.SetItemIcon(ID_MONTH_EDIT, IDI_MENU_EDIT);
    m_popup.SetItemIcon(ID_MONTH_PREVIOUS, IDI_MENU_PREVIOUS);
    m_popup.SetItemIcon(ID_MONTH_NEXT, IDI_MENU_NEXT);
    m_popup.SetItemIcon(ID_MONTH_PRINT, IDI_MENU_PRINT);
    // A menu made anew offers Today as the button does.
    if (CWnd* today = GetDlgItem(IDC_MONTH_TODAY))
        m_popup.EnableMenuItem(ID_MONTH_TODAY,
                               MF_BYCOMMAND | (today->IsWindowEnabled() ? MF_ENABLED : MF_GRAYED));
}

void CDialogMonth::ApplyLanguage(int write, LPCSTR title)
{
    CDialogViewPage::ApplyLanguage(write, title);
    if (m_popupAndTips)
        LoadPopupMenu(write);
    RepaintPage();
}

void CDialogMonth::BuildPopupAndTips(int write)
{
    if (m_popupAndTips)
        return;
    m_popupAndTips = TRUE;
    LoadPopupMenu(write);
    m_tips.Create(this);
    m_tips.Activate(TRUE);
    UpdateDayTips();
}

BOOL CDialogMonth::PreTranslateMessage(MSG* msg)
{
    // The tips take mouse messages only.
    if (m_tips.IsWindow())
        m_tips.RelayEvent(msg);
    if (TranslatePageKeys(this, m_accel, "mon", msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}

void CDialogMonth::Refresh()
{
    SetEarliestDay();
    m_grid.Refresh();
    UpdateCountdowns();
}

void CDialogMonth::SetEarliestDay()
{
    // On every refresh, so that a calendar chosen since keeps days before its first cycle out of reach.
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    if (GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle))
        m_grid.SetMinDate(DateOf(start));
}

BOOL CDialogMonth::OnDaySaved(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    Refresh();
    return TRUE;
}

void CDialogMonth::ReloadTheme()
{
    m_grid.ReloadTheme();
    m_legendPainter.Load(TRUE, FALSE);
    RepaintPage();
}

void CDialogMonth::SetModernStyle(BOOL modern)
{
    m_modern = modern ? TRUE : FALSE;
    m_grid.ReloadDayTheme();
    m_legendPainter.Load(TRUE, FALSE);
    RepaintPage();
}

void CDialogMonth::RepaintPage()
{
    if (!IsWindow())
        return;
    Invalidate(TRUE);
    if (CWnd* description = GetDlgItem(IDC_MONTH_DESCRIPTION))
        description->Invalidate(TRUE);
}

void CDialogMonth::ShowLegend(BOOL show)
{
    m_legend = show ? TRUE : FALSE;
    WriteSettingInt(SettingId::LegendShow, m_legend);
    if (!IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    Invalidate(TRUE);
}

CString FormatCountdown(UINT id, int days)
{
    // The translator keeps to the English text's placeholders.
    CString text;
    text.Format(GetTranslator()->GetString(id), days);
    return text;
}

MonthCountdowns CDialogMonth::ComputeCountdowns(const CCalendar& calendar, const COleDateTime& now)
{
    MonthCountdowns countdowns;
    if (calendar.GetName().IsEmpty())
        return countdowns;
    const COleDateTime today = DateOf(now);
    int misses = 0;
    for (int i = 0;; ++i)
    {
        COleDateTime start;
        int nMens = 0, nLuteal = 0, nCycle = 0;
        const BOOL recorded = calendar.GetCycle(i, start, nMens, nLuteal, nCycle);
        // Such a cycle would never move the walk on.
        if (nCycle < 1 || start.GetStatus() != COleDateTime::valid)
            return countdowns;
        start = DateOf(start);
        if (!recorded)
            UtilDateAddDays(start, nCycle * ++misses);
        if (!(start < WalkEnd()))
        {
            countdowns.result = MonthCountdowns::NoCurrentCycle;
            return countdowns;
        }
        COleDateTime end = start;
        UtilDateAddDays(end, nCycle - 1);
        if (today < start || end < today)
            continue;

        countdowns.result = MonthCountdowns::Found;
        countdowns.cycleDay = DaysBetween(start, today) + 1;
        countdowns.toMenstruation = DaysBetween(today, end) + 1;
        COleDateTime ovulation = start;
        UtilDateAddDays(ovulation, nCycle - nLuteal);
        if (today < ovulation)
        {
            countdowns.toOvulation = DaysBetween(today, ovulation);
        }
        else
        {
            COleDateTime nextStart;
            int nextMens = 0, nextLuteal = 0, nextCycle = 0;
            calendar.GetCycle(i + 1, nextStart, nextMens, nextLuteal, nextCycle);
            countdowns.toOvulation = DaysBetween(today, end) + 1 + nextCycle - nextLuteal;
        }
        return countdowns;
    }
}

void CDialogMonth::UpdateCountdowns()
{
    if (!IsWindow())
        return;
    const MonthCountdowns countdowns = ComputeCountdowns(*GetCurrentCalendar(), UtilGetNow());
    switch (countdowns.result)
    {
    case MonthCountdowns::Found:
        SetDlgItemText(IDC_MONTH_COUNT_MENS,
                       FormatCountdown(kMenstruationCountdown, countdowns.toMenstruation));
        SetDlgItemText(IDC_MONTH_COUNT_OVUL, FormatCountdown(kOvulationCountdown, countdowns.toOvulation));
        break;
    case MonthCountdowns::NoWalk:
        // Nothing is marked for such a calendar: no countdown either, not one left from another.
        SetDlgItemText(IDC_MONTH_COUNT_MENS, "_");
        SetDlgItemText(IDC_MONTH_COUNT_OVUL, "_");
        break;
    case MonthCountdowns::NoCurrentCycle:
        break;
    }
}

CRect CDialogMonth::LegendRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - DluToPixels(117, TRUE), client.top + DluToPixels(27, FALSE),
                 client.right - DluToPixels(8, TRUE), client.bottom - DluToPixels(27, FALSE));
}

void CDialogMonth::OnSize(UINT type, int cx, int cy)
{
    CDialogViewPage::OnSize(type, cx, cy);
    // A hidden page is laid out when it is shown; the frame may still be hidden itself.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return;
    CRect client;
    GetClientRect(&client);
    const int x = client.left + DluToPixels(10, TRUE);
    const int y = client.top + DluToPixels(26, FALSE);
    const int right = client.right - DluToPixels(m_legend ? 125 : 9, TRUE);
    m_grid.MoveWindow(x, y, right - x, client.bottom - DluToPixels(44, FALSE) - y);
    UpdateDayTips();

    struct Placement
    {
        UINT id;
        int x;
        int y;
        BOOL fromRight;
    };
    const Placement placements[] = {
        {IDC_MONTH_COUNT_MENS, 9, 40, FALSE}, {IDC_MONTH_COUNT_OVUL, 9, 31, FALSE},
        {IDC_MONTH_CALENDAR, 9, 20, FALSE},   {IDC_MONTH_NEW, 239, 20, TRUE},
        {IDC_MONTH_UPDATE, 200, 20, TRUE},    {IDC_MONTH_DELETE, 161, 20, TRUE},
        {IDC_MONTH_TODAY, 161, 38, TRUE},     {IDC_MONTH_PRINT, 44, 20, TRUE},
    };
    for (const Placement& p : placements)
        PlacePageControl(this, p.id, DluToPixels(p.x, TRUE), DluToPixels(p.y, FALSE), p.fromRight);

    const CRect legend = LegendRect();
    const int rowH = legend.Height() / kLegendRows;
    for (int i = 0; i < kLegendRows; ++i)
    {
        HWND label = ::GetDlgItem(m_hWnd, kLegendLabels[i]);
        if (label == nullptr)
            continue;
        if (m_legend)
        {
            const int left = legend.left + 44;
            ::MoveWindow(label, left, legend.top + i * rowH, legend.right - left, rowH, FALSE);
        }
        ::ShowWindow(label, m_legend ? SW_SHOW : SW_HIDE);
        ::InvalidateRect(label, nullptr, TRUE);
    }
    if (CWnd* description = GetDlgItem(IDC_MONTH_DESCRIPTION))
        description->Invalidate(TRUE);
}

void CDialogMonth::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPageHeader(&dc, client, m_title, m_modern);
    if (!m_legend)
        return;
    const CRect legend = LegendRect();
    if (legend.Height() <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, kLegendSampleWidth, legend.Height());
    CScopedSelect select(memory, bitmap);
    DrawLegend(&memory, CRect(0, 0, kLegendSampleWidth, legend.Height()));
    dc.BitBlt(legend.left, legend.top, kLegendSampleWidth, legend.Height(), &memory, 0, 0, SRCCOPY);
}

void CDialogMonth::DrawLegend(CDC* dc, const CRect& rect) const
{
    dc->FillSolidRect(rect, RGB(255, 255, 255));
    const int rowH = rect.Height() / kLegendRows;
    const int today = UtilGetNow().GetDay();
    CBrush frame(::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < kLegendRows; ++i)
    {
        const CRect row(0, i * rowH, kLegendSampleWidth, (i + 1) * rowH);
        dc->FrameRect(row, &frame);
        if (i < kLegendRows - 1)
            DrawLegendSample(m_legendPainter, dc, row, MonthLegendRows[i], today);
        else
            m_legendPainter.DrawDayBack(dc, row, DayFlag::Act, 0.0, TRUE);
    }
}

HBRUSH CDialogMonth::OnCtlColor(CDC* dc, CWnd*, UINT type)
{
    // The description answers its own colours before the page is asked.
    if (type == CTLCOLOR_STATIC)
    {
        dc->SetBkColor(RGB(255, 255, 255));
    }
    return static_cast<HBRUSH>(m_white.m_hObject);
}

void CDialogMonth::UpdateDayTips()
{
    if (!m_popupAndTips || !m_tips.IsWindow() || !m_grid.IsWindow())
        return;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    while (m_tips.GetToolCount() > 0 &&
           m_tips.SendMessage(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)))
        m_tips.SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));

    COleDateTime day, last;
    if (!m_grid.GetFirstDate(day) || !m_grid.GetLastDate(last))
        return;
    day = DateOf(day);
    UINT_PTR id = 1;
    for (; day <= last; UtilDateAddDays(day, 1))
    {
        CRect cell;
        if (!m_grid.GetDayRect(day, cell) || cell.IsRectEmpty())
            continue;
        CString text;
        UtilFormatLongDate(day, TRUE, text);
        m_tips.AddTool(&m_grid, text, cell, id++);
    }
}

int CDialogMonth::GetDayTipCount() const
{
    return m_tips.IsWindow() ? m_tips.GetToolCount() : 0;
}

LRESULT CDialogMonth::OnMonthRangeChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || lParam == 0)
        return 0;
    const auto* range = reinterpret_cast<const MonthRangeTimes*>(lParam);
    const COleDateTime first(range->first);
    const COleDateTime last(range->last);
    if (first.GetStatus() != COleDateTime::valid || last.GetStatus() != COleDateTime::valid)
        return 0;
    UpdateDayTips();
    MarkCycles(&m_grid, &first, &last, TRUE);
    const COleDateTime today = DateOf(UtilGetNow());
    const BOOL enable = today < first || last < today;
    if (CWnd* button = GetDlgItem(IDC_MONTH_TODAY))
        button->EnableWindow(enable);
    if (m_popup.GetSafeHmenu() != nullptr)
        m_popup.EnableMenuItem(ID_MONTH_TODAY, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    return 0;
}

void CDialogMonth::OnToday()
{
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    if (GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle))
        m_grid.SetMinDate(start);
    m_grid.SetMonth(UtilGetNow());
}

void CDialogMonth::OnNext()
{
    m_grid.NextMonth();
}

void CDialogMonth::OnPrevious()
{
    m_grid.PrevMonth();
}

void CDialogMonth::OnEdit()
{
    m_grid.SendPendingClick();
}

void CDialogMonth::OnCalendarCommand(UINT id)
{
    UINT command = 0;
    switch (id)
    {
    case IDC_MONTH_CALENDAR:
        command = ID_CALENDAR_SELECT;
        break;
    case IDC_MONTH_NEW:
        command = ID_CALENDAR_NEW;
        break;
    case IDC_MONTH_UPDATE:
        command = ID_CALENDAR_UPDATE;
        break;
    case IDC_MONTH_DELETE:
        command = ID_CALENDAR_DELETE;
        break;
    default:
        return;
    }
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, command, 0);
}

LRESULT CDialogMonth::OnEditDay(WPARAM wParam, LPARAM lParam)
{
    const POINT point = {static_cast<LONG>(wParam), static_cast<LONG>(lParam)};
    COleDateTime day;
    if (!m_grid.DayFromPoint(&point, day) || day.GetStatus() != COleDateTime::valid ||
        day == CCalendarMonthCtrl::NoDate())
        return 0;
    OpenDailyForm(day);
    return 0;
}

void CDialogMonth::OpenDailyForm(const COleDateTime& day)
{
    // A save posts the day to the main window, whose fan-out refreshes this page.
    CDialogRemind form;
    form.SetDay(&day, nullptr);
    form.DoModal();
}

RECT CDialogMonth::PrintArea(const RECT& printable, int share)
{
    RECT area = printable;
    if (share == ShareHalf || share == ShareQuarter)
        area.bottom = area.top + (printable.bottom - printable.top) / 2;
    if (share == ShareQuarter)
        area.right = area.left + (printable.right - printable.left) / 2;
    return area;
}

void CDialogMonth::OnPrint()
{
    PrintMonth();
}

BOOL CDialogMonth::PrintMonth()
{
    // The print options (CDialogPrintMonth) are asked here once they exist; until then the whole page
    // with its title, one copy.
    const BOOL withTitle = TRUE;
    const int share = ShareWhole;
    const int copies = 1;

    CDC dc;
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    if (!AfxGetApp()->GetPrinterDeviceDefaults(&defaults) || !AfxGetApp()->CreatePrinterDC(dc))
    {
        ShowError(kNoPrinter);
        return FALSE;
    }
    RECT printable{};
    UtilMarginsToPrintRect(&dc, GetPageMargins(), &printable);
    CString title;
    if (withTitle)
        title.Format("%s (%s)", AfxGetApp()->m_pszAppName,
                     static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    CMonthPrintDevice device(&dc);
    return PrintPages(device, PrintArea(printable, share), title, copies);
}

BOOL CDialogMonth::PrintPages(CMonthPrintDevice& device, const RECT& area, LPCSTR title, int copies)
{
    if (device.StartDoc(AfxGetApp()->m_pszAppName) <= 0)
    {
        ShowError(kNoPrinter);
        return FALSE;
    }
    CWnd* legendOwner = ReadSettingInt(SettingId::LegendShow) != 0 ? this : nullptr;
    for (int copy = 0; copy < copies; ++copy)
    {
        if (device.StartPage() <= 0)
        {
            ShowError(kPageNotStarted);
            // An aborted job is over: ending it as well would hand the spooler a finished document.
            device.AbortDoc();
            return FALSE;
        }
        CWaitCursor wait;
        m_grid.Print(device.GetDC(), title, &area, TRUE, legendOwner);
        if (device.EndPage() <= 0)
        {
            device.AbortDoc();
            return FALSE;
        }
    }
    return device.EndDoc() > 0;
}

BOOL CDialogMonth::IsMenstruationDay(const COleDateTime& date) const
{
    return (m_grid.GetDayFlags(date) & DayFlag::Crit) != 0;
}

BOOL CDialogMonth::IsDayBeforeMenstruation(const COleDateTime& date) const
{
    return (m_grid.GetDayFlags(date) & DayFlag::Before) != 0;
}

BOOL CDialogMonth::IsOvulationDay(const COleDateTime& date) const
{
    return (m_grid.GetDayFlags(date) & DayFlag::Ovul) != 0;
}

BOOL CDialogMonth::CountdownText(UINT id, CString& text) const
{
    if (!IsWindow())
        return FALSE;
    GetDlgItemText(id, text);
    return text.CompareNoCase("_") != 0;
}

BOOL CDialogMonth::GetMenstruationCountdown(CString& text) const
{
    return CountdownText(IDC_MONTH_COUNT_MENS, text);
}

BOOL CDialogMonth::GetOvulationCountdown(CString& text) const
{
    return CountdownText(IDC_MONTH_COUNT_OVUL, text);
}

BOOL CDialogMonth::GetTodayButtonText(CString& text) const
{
    if (!IsWindow())
        return FALSE;
    GetDlgItemText(IDC_MONTH_TODAY, text);
    return !text.IsEmpty();
}
