/*
 * Runs a page of six month grids that together show one half of a calendar year. Everything
 * follows from one anchor date: SetDate stores it, sets what Previous, Today and Next may do, and
 * gives each grid its month; stepping, Today and a saved day all go through it. A grid reports the
 * range it shows by a message, and the page answers by marking the cycles in that grid. The popup
 * menu is loaded by ApplyLanguage, after the grids were given its address, so command states are
 * applied to buttons and menu separately. Printing repeats the three by two arrangement on paper.
 */
#include "views/DialogHalfYear.h"

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/FertilityRules.h"
#include "util/HelpTopics.h"
#include "views/MonthGridMarks.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "views/MonthMessages.h"
#include "views/MonthPopupMenu.h"
#include "views/PageHeader.h"
#include "views/PageKeys.h"

namespace
{
const int kHalfYearMonths = 6;
// Grids made before the first layout: this size in dialog units, overlapping by a pixel.
const int kFirstGridWidth = 104;
const int kFirstGridHeight = 80;

// The anchor steps only while it is inside these bounds, so that every shown month stays within
// the years a grid can show.
const COleDateTime& EarliestAnchor()
{
    // Tested before a step, not after it: an anchor of 10 March 1974 is still later than this, so
    // one more step back leads to September 1973, and there Previous goes off.
    static const COleDateTime bound(1974, 1, 1, 1, 1, 1);
    return bound;
}

const COleDateTime& LatestAnchor()
{
    static const COleDateTime bound(2035, 1, 1, 1, 1, 1);
    return bound;
}

int FirstMonthOf(const COleDateTime& anchor)
{
    // September gives 7 and the grids show months 7 to 12; March gives 1 and they show 1 to 6.
    return anchor.GetMonth() >= 7 ? 7 : 1;
}

UINT MenuState(BOOL enable)
{
    return MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED);
}
} // namespace

// Button and menu command share one handler, so a command that arrives while the button is grey
// still meets the bounds tested in OnPrevious and OnNext.
BEGIN_MESSAGE_MAP(CDialogHalfYear, CDialogViewPage)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_HALFYEAR_PREVIOUS, OnPrevious)
ON_COMMAND(ID_MONTH_PREVIOUS, OnPrevious)
ON_BN_CLICKED(IDC_HALFYEAR_NEXT, OnNext)
ON_COMMAND(ID_MONTH_NEXT, OnNext)
ON_BN_CLICKED(IDC_HALFYEAR_TODAY, GoToToday)
ON_COMMAND(ID_MONTH_TODAY, GoToToday)
ON_BN_CLICKED(IDC_HALFYEAR_PRINT, OnPrint)
ON_COMMAND(ID_MONTH_PRINT, OnPrint)
ON_MESSAGE(WM_APP_MONTHRANGE, OnMonthRangeChanged)
END_MESSAGE_MAP()

CDialogHalfYear::CDialogHalfYear() : CDialogViewPage(IDD_HALFYEAR) {}

// C++ destroys the members of this class before the base destructor runs, so the window has to go
// here, ahead of them.
CDialogHalfYear::~CDialogHalfYear()
{
    // While the grids and the menu still stand.
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogHalfYear::OnInitDialog()
{
    CDialogViewPage::OnInitDialog();
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    m_description.SubclassDlgItem(IDC_HALFYEAR_DESCRIPTION, this);
    m_description.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));

    // The menu itself is loaded, translated, by every change of language.
    const int width = DluToPixels(kFirstGridWidth, TRUE);
    const int height = DluToPixels(kFirstGridHeight, FALSE);
    // The grids get the address of m_popup while it is still empty. LoadPopupMenu later fills the
    // same object, so they need not be told of a new menu.
    for (int i = 0; i < GridCount; ++i)
    {
        const int x = DluToPixels(10, TRUE) + (i % Columns) * (width - 1);
        const int y = DluToPixels(26, FALSE) + (i / Columns) * (height - 1);
        const CRect rect(x, y, x + width, y + height);
        // Only the outer ends of the half-year show the neighbouring months' days.
        m_grids[i].Create(this, IDC_HALFYEAR_GRID_FIRST + i, &rect, &m_popup, FALSE, i == 0,
                          i == GridCount - 1, FALSE, FALSE);
    }
    return TRUE;
}

void CDialogHalfYear::LoadPopupMenu(int write)
{
    // The grids here take no clicks on days, so there is nothing to edit.
    if (!LoadMonthPopupMenu(m_popup, write, FALSE))
        return;
    // A new menu starts with every item enabled; it says what the buttons say.
    UpdateCommands();
}

void CDialogHalfYear::ApplyLanguage(int write, LPCSTR title)
{
    CDialogViewPage::ApplyLanguage(write, title);
    LoadPopupMenu(write);
    RepaintPage();
}

BOOL CDialogHalfYear::PreTranslateMessage(MSG* msg)
{
    if (TranslatePageKeys(this, m_accel, kHelpHalfYear, msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}

void CDialogHalfYear::GoToToday()
{
    SetDate(UtilGetToday());
}

BOOL CDialogHalfYear::CanGoBack() const
{
    return EarliestAnchor() < m_anchor;
}

BOOL CDialogHalfYear::CanGoForward() const
{
    return m_anchor < LatestAnchor();
}

BOOL CDialogHalfYear::IsTodayShown() const
{
    // The year and month of an invalid date mean nothing, so today then counts as not shown and
    // the Today command stays enabled.
    if (m_anchor.GetStatus() != COleDateTime::valid)
        return FALSE;
    const int firstMonth = FirstMonthOf(m_anchor);
    const COleDateTime first(m_anchor.GetYear(), firstMonth, 1, 0, 0, 0);
    const COleDateTime last(m_anchor.GetYear(), firstMonth == 1 ? 6 : 12, firstMonth == 1 ? 30 : 31, 0, 0, 0);
    // Both bounds are midnights. With its clock time kept, 10:00 on 30 June would be later than
    // last, and the final day would count as outside.
    COleDateTime today = UtilGetNow();
    UtilDateStripTime(today);
    return !(today < first || last < today);
}

void CDialogHalfYear::UpdateCommands()
{
    const BOOL back = CanGoBack();
    const BOOL today = !IsTodayShown();
    const BOOL forward = CanGoForward();
    if (IsWindow())
    {
        const struct
        {
            UINT id;
            BOOL enable;
        } buttons[] = {
            {IDC_HALFYEAR_PREVIOUS, back}, {IDC_HALFYEAR_TODAY, today}, {IDC_HALFYEAR_NEXT, forward}};
        for (const auto& button : buttons)
            if (CWnd* item = GetDlgItem(button.id))
                item->EnableWindow(button.enable);
    }
    if (m_popup.GetSafeHmenu() != nullptr)
    {
        m_popup.EnableMenuItem(ID_MONTH_PREVIOUS, MenuState(back));
        m_popup.EnableMenuItem(ID_MONTH_TODAY, MenuState(today));
        m_popup.EnableMenuItem(ID_MONTH_NEXT, MenuState(forward));
    }
}

void CDialogHalfYear::SetDate(const COleDateTime& anchor)
{
    if (anchor.GetStatus() != COleDateTime::valid)
        return;
    // The anchor is stored first because UpdateCommands reads the member.
    m_anchor = anchor;
    UpdateCommands();

    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    // Cycle 0 is the calendar's first. Its start becomes the earliest day of the grids and goes in
    // before the month, so that the month is shown with the limit in place.
    const BOOL hasStart = GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle);
    const int firstMonth = FirstMonthOf(anchor);
    for (int i = 0; i < GridCount; ++i)
    {
        if (hasStart)
            m_grids[i].SetMinDate(start);
        // With firstMonth 7 the last grid gets 7 + 5 = 12, so the months stay within the anchor's
        // year.
        m_grids[i].SetMonth(COleDateTime(anchor.GetYear(), firstMonth + i, 1, 0, 0, 0));
    }
}

void CDialogHalfYear::OnPrevious()
{
    // The step is made on a copy: if the bound or the date function refuses, m_anchor and the
    // grids keep what they had.
    COleDateTime anchor = m_anchor;
    if (CanGoBack() && UtilDateSubMonths(anchor, kHalfYearMonths))
        SetDate(anchor);
}

void CDialogHalfYear::OnNext()
{
    COleDateTime anchor = m_anchor;
    if (CanGoForward() && UtilDateAddMonths(anchor, kHalfYearMonths))
        SetDate(anchor);
}

BOOL CDialogHalfYear::OnDaySaved(const COleDateTime& date)
{
    // The saved date is only tested, not shown: whatever day was saved, the page goes to the
    // current half-year, and SetDate gives the grids their months again.
    if (date.GetStatus() != COleDateTime::valid)
        return FALSE;
    GoToToday();
    return TRUE;
}

void CDialogHalfYear::ReloadTheme()
{
    for (CCalendarMonthCtrl& grid : m_grids)
        grid.ReloadTheme();
    if (m_description.IsWindow())
        m_description.Invalidate(TRUE);
}

void CDialogHalfYear::SetModernStyle(BOOL modern)
{
    m_modern = modern ? TRUE : FALSE;
    for (CCalendarMonthCtrl& grid : m_grids)
        grid.ReloadDayTheme();
    RepaintPage();
}

void CDialogHalfYear::RepaintPage()
{
    if (!IsWindow())
        return;
    Invalidate(TRUE);
    if (m_description.IsWindow())
        m_description.Invalidate(TRUE);
}

LRESULT CDialogHalfYear::OnMonthRangeChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || lParam == 0)
        return 0;
    const auto* range = reinterpret_cast<const MonthRangeTimes*>(lParam);
    const COleDateTime first(range->first);
    const COleDateTime last(range->last);
    if (first.GetStatus() != COleDateTime::valid || last.GetStatus() != COleDateTime::valid)
        return 0;
    for (CCalendarMonthCtrl& grid : m_grids)
    {
        // wParam is the control id of the grid that reports. Ids run upward from
        // IDC_HALFYEAR_GRID_FIRST, so at most one grid matches.
        if (grid.IsWindow() && static_cast<WPARAM>(grid.GetDlgCtrlID()) == wParam)
        {
            MarkCycles(&grid, &first, &last, FALSE);
            break;
        }
    }
    return 0;
}

void CDialogHalfYear::OnSize(UINT type, int cx, int cy)
{
    CDialogViewPage::OnSize(type, cx, cy);
    Layout();
}

void CDialogHalfYear::Layout()
{
    // The frame shows a page with a size message of no size: the page measures itself.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return;
    // A size message can arrive while the dialog is being created, before OnInitDialog has made
    // the grids.
    for (const CCalendarMonthCtrl& grid : m_grids)
        if (!grid.IsWindow())
            return;
    CRect client;
    GetClientRect(&client);
    const int x0 = client.left + DluToPixels(10, TRUE);
    const int y0 = client.top + DluToPixels(26, FALSE);
    // Three grids of width w, each starting w - 1 after the last, cover 3w - 2 pixels: 600
    // available pixels give w = 200, starts at 0, 199 and 398, and an end at 598.
    const int w = (client.right - DluToPixels(7, TRUE) - x0) / Columns;
    const int h = (client.bottom - DluToPixels(25, FALSE) - y0) / 2;
    // Neighbours overlap by a pixel and so share their border line.
    for (int i = 0; i < GridCount; ++i)
        m_grids[i].MoveWindow(x0 + (i % Columns) * (w - 1), y0 + (i / Columns) * (h - 1), w, h, TRUE);

    const struct
    {
        UINT id;
        int x;
        BOOL fromRight;
    } placements[] = {{IDC_HALFYEAR_PREVIOUS, 9, FALSE},
                      {IDC_HALFYEAR_TODAY, 48, FALSE},
                      {IDC_HALFYEAR_NEXT, 87, FALSE},
                      {IDC_HALFYEAR_PRINT, 44, TRUE}};
    for (const auto& p : placements)
        PlacePageControl(this, p.id, DluToPixels(p.x, TRUE), DluToPixels(20, FALSE), p.fromRight);
    if (m_description.IsWindow())
        m_description.Invalidate(TRUE);
}

HBRUSH CDialogHalfYear::OnCtlColor(CDC* dc, CWnd*, UINT type)
{
    // The description answers its own colours before the page is asked.
    if (type == CTLCOLOR_STATIC)
        dc->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(m_white.m_hObject);
}

void CDialogHalfYear::OnPrint()
{
    PrintHalfYear();
}

BOOL CDialogHalfYear::AskPrintOptions(PrintMonthOptions& options)
{
    // One page of six months has no room for the calendar's title.
    return AskMonthPrintOptions(this, TRUE, options);
}

BOOL CDialogHalfYear::PrintHalfYear()
{
    PrintMonthOptions options;
    if (!AskPrintOptions(options))
        return FALSE;
    return PrintOnMonthPrinter(options, [&](CMonthPrintDevice& device, const RECT& area)
                               { return PrintPages(device, area, options.copies); });
}

RECT CDialogHalfYear::PrintCell(const RECT& area, int index)
{
    // Printed cells touch but do not overlap as the grids on screen do. In an area 1000 wide and
    // 800 high, cw is 333 and ch 400; index 5 is column 2, row 1, from (666, 400) to (999, 800),
    // and the odd unit on the right stays empty.
    const int cw = (area.right - area.left) / Columns;
    const int ch = (area.bottom - area.top) / 2;
    const int column = index % Columns;
    const int row = index / Columns;
    return {area.left + column * cw, area.top + row * ch, area.left + (column + 1) * cw,
            area.top + (row + 1) * ch};
}

BOOL CDialogHalfYear::PrintPages(CMonthPrintDevice& device, const RECT& area, int copies)
{
    // The callback draws one whole page of six cells; the number of copies is left to
    // RunMonthPrintJob.
    return RunMonthPrintJob(device, copies,
                            [&](CDC* dc)
                            {
                                for (int i = 0; i < GridCount; ++i)
                                    PrintGrid(i, dc, PrintCell(area, i));
                            });
}

void CDialogHalfYear::PrintGrid(int index, CDC* dc, const RECT& cell)
{
    m_grids[index].Print(dc, "", &cell, FALSE, nullptr);
}
