/*
 * Runs the page with one large month grid, its countdowns, legend and day tips, and prints it. The
 * page comes up in stages: CreatePageHeld makes it with its controls held and the legend labels
 * and description left out, OnPaint draws all of them as one picture, and HoldControls(FALSE)
 * releases the controls and makes those left out. BuildPopupAndTips adds the menu and tips
 * separately. Two flags, m_laterPending and m_popupAndTips, tell the other methods which stage was
 * reached. After that the grid drives the page by messages: a new range renews tips, cycle marks
 * and the Today command, and a click on a day opens the daily form.
 */
#include "views/DialogMonth.h"

#include "data/CalendarStore.h"
#include "data/CycleCountdowns.h"
#include "data/DataContext.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "dialogs/DialogRemind.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilPrint.h"
#include "views/MonthGridMarks.h"
#include "views/MonthPopupMenu.h"
#include "views/PageHeader.h"
#include "views/PageKeys.h"

namespace
{
// Labels and samples both divide the legend's height by this number. DrawLegend takes the samples
// of the first ten rows from MonthLegendRows, so that table has to keep the order of
// kLegendLabels.
const int kLegendRows = 11;
// In pixels. LegendLabelRect starts the labels at 44, which leaves a gap of 4 beside the samples.
const int kLegendSampleWidth = 40;

// The legend's labels, top to bottom; the last explains the hovered day.
const UINT kLegendLabels[kLegendRows] = {IDC_LEGEND_BEFORE,    IDC_LEGEND_CRIT,  IDC_LEGEND_OVUL,
                                         IDC_LEGEND_NEAR_OVUL, IDC_LEGEND_CYCLE, IDC_LEGEND_SAFE,
                                         IDC_LEGEND_BOY,       IDC_LEGEND_GIRL,  IDC_LEGEND_EDITED,
                                         IDC_LEGEND_INTER,     IDC_LEGEND_HOVER};

// The page's other controls, which its first picture paints while they are held.
const UINT kHeldControls[] = {IDC_MONTH_COUNT_MENS, IDC_MONTH_COUNT_OVUL, IDC_MONTH_TODAY,
                              IDC_MONTH_CALENDAR,   IDC_MONTH_NEW,        IDC_MONTH_UPDATE,
                              IDC_MONTH_DELETE,     IDC_MONTH_PRINT,      IDC_MONTH_DESCRIPTION};

// The description's colours; it lets the page's header show through.
COLORREF DescriptionTextColor()
{
    // Used by the real control and by DrawLaterTexts, so the text keeps its colour when the
    // control takes the place of its picture.
    return ::GetSysColor(COLOR_BTNTEXT);
}

COleDateTime DateOf(COleDateTime date)
{
    UtilDateStripTime(date);
    return date;
}
} // namespace

// The first command range also catches ids that lie between its ends; OnCalendarCommand ignores
// those it does not know. The range works by resource numbers, so renumbering the calendar buttons
// can take one out of it.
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
    // UpdateCountdowns writes these two texts itself, so a translation of the template's texts
    // must leave them alone.
    ExcludeFromTranslation(GetDlgItem(IDC_MONTH_COUNT_MENS));
    ExcludeFromTranslation(GetDlgItem(IDC_MONTH_COUNT_OVUL));
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));

    // Day tips wait for the mouse to move: one shown under a resting cursor stays black here.
    ::GetCursorPos(&m_restingMouse);

    // The menu itself is loaded, translated, by every change of language.
    const CRect empty(0, 0, 0, 0);
    // The grid starts without a size; OnSize gives it one. It holds the address of m_popup, which
    // LoadPopupMenu fills later.
    m_grid.Create(this, IDC_MONTH_GRID, empty, &m_popup, TRUE, TRUE, TRUE, TRUE, TRUE);

    m_legendPainter.Load(TRUE, FALSE);
    TakeDescription();
    m_legend = ReadSettingInt(SettingId::LegendShow) != 0;
    // The full width is measured before any layout. FitCountdownsBeforeToday narrows the labels on
    // a small page, and measured after that they could not grow back.
    CRect countdown;
    GetDlgItem(IDC_MONTH_COUNT_MENS)->GetWindowRect(&countdown);
    m_countdownWidth = countdown.Width();
    return TRUE;
}

void CDialogMonth::LoadPopupMenu(int write)
{
    // When loading fails there is no new menu whose state would need setting.
    if (!LoadMonthPopupMenu(m_popup, write, TRUE))
        return;
    // A menu made anew offers Today as the button does.
    if (CWnd* today = GetDlgItem(IDC_MONTH_TODAY))
        m_popup.EnableMenuItem(ID_MONTH_TODAY,
                               MF_BYCOMMAND | (today->IsWindowEnabled() ? MF_ENABLED : MF_GRAYED));
}

void CDialogMonth::ApplyLanguage(int write, LPCSTR title)
{
    // Until BuildPopupAndTips has run there is no menu to translate; it loads the menu itself in
    // the language it is given.
    CDialogViewPage::ApplyLanguage(write, title);
    if (m_popupAndTips)
        LoadPopupMenu(write);
    RepaintPage();
}

void CDialogMonth::BuildPopupAndTips(int write)
{
    if (m_popupAndTips)
        return;
    // Set before the work below because UpdateDayTips returns at once while the flag is off. It
    // also makes later calls do nothing.
    m_popupAndTips = TRUE;
    LoadPopupMenu(write);
    m_tips.Create(this);
    m_tips.Activate(m_tipsActive);
    UpdateDayTips();
}

BOOL CDialogMonth::PreTranslateMessage(MSG* msg)
{
    // The system also reports a move when the window opens under the resting mouse: the tips wait for
    // the mouse to move, so that none comes up over a window nobody points at.
    if (!m_tipsActive && msg->message == WM_MOUSEMOVE && m_tips.IsWindow() &&
        (msg->pt.x != m_restingMouse.x || msg->pt.y != m_restingMouse.y))
    {
        // Reached only when the tip window exists, so a move made before BuildPopupAndTips does
        // not count and the next one turns the tips on. Both points are in screen coordinates and
        // can be compared directly.
        m_tips.Activate(TRUE);
        m_tipsActive = TRUE;
    }
    // The tips take mouse messages only.
    if (m_tips.IsWindow())
        m_tips.RelayEvent(msg);
    // A key taken as a page key stops here and does not reach the base class.
    if (TranslatePageKeys(this, m_accel, kHelpMonth, msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}

void CDialogMonth::Refresh()
{
    // The limit goes in before the grid refreshes, so that the grid already works with the first
    // day of the present calendar.
    SetEarliestDay();
    m_grid.Refresh();
    UpdateCountdowns();
}

void CDialogMonth::SetEarliestDay()
{
    // On every refresh, so that a calendar chosen since keeps days before its first cycle out of reach.
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    // Cycle 0 is the calendar's first. A calendar without one sets no new limit.
    if (GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle))
        m_grid.SetMinDate(DateOf(start));
}

BOOL CDialogMonth::OnDaySaved(const COleDateTime& date)
{
    // The date is only tested. Refresh then renews the limit, the grid and the countdowns as a
    // whole, not just the saved day.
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
    // The page made its painters in the look it holds: the same look again changes nothing.
    if (IsWindow() && m_modern == (modern ? TRUE : FALSE))
        return;
    m_modern = modern ? TRUE : FALSE;
    m_grid.ReloadDayTheme();
    m_legendPainter.Load(TRUE, FALSE);
    RepaintPage();
}

void CDialogMonth::RepaintPage()
{
    if (!IsWindow())
        return;
    // All the way down: the page paints over the grid's month buttons, which the grid itself leaves
    // alone.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDialogMonth::ShowLegend(BOOL show)
{
    m_legend = show ? TRUE : FALSE;
    // Stored at once, also when the page has no window yet; OnInitDialog reads it back, and
    // PrintPages goes by the setting too.
    WriteSettingInt(SettingId::LegendShow, m_legend);
    if (!IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    // The window's size has not changed, so no size message would come. The direct call moves the
    // grid's right edge and shows or hides the labels; on a hidden page it returns early and the
    // layout waits until the page is shown.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    Invalidate(TRUE);
}

void CDialogMonth::UpdateCountdowns()
{
    if (!IsWindow())
        return;
    // A lone underscore in a label stands for no countdown: CountdownText tests for it and then
    // returns FALSE.
    const CycleCountdowns countdowns = ComputeCycleCountdowns(*GetCurrentCalendar(), UtilGetNow());
    switch (countdowns.result)
    {
    case CycleCountdowns::Found:
        SetDlgItemText(IDC_MONTH_COUNT_MENS, MenstruationCountdownText(countdowns.toMenstruation));
        SetDlgItemText(IDC_MONTH_COUNT_OVUL, OvulationCountdownText(countdowns.toOvulation));
        break;
    case CycleCountdowns::NoWalk:
        // Nothing is marked for such a calendar: no countdown either, not one left from another.
        SetDlgItemText(IDC_MONTH_COUNT_MENS, "_");
        SetDlgItemText(IDC_MONTH_COUNT_OVUL, "_");
        break;
    case CycleCountdowns::NoCurrentCycle:
        break;
    }
}

CRect CDialogMonth::LegendRect() const
{
    CRect client;
    GetClientRect(&client);
    // The legend lies between 117 and 8 dialog units from the right edge, and OnSize ends the grid
    // at 125, which leaves 8 units between them. On a very low page the height can fall to zero or
    // below, which OnPaint tests.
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
    // After the grid has moved, since the tips are tied to rectangles of its day cells.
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
    // Only after the loop, because it measures where the Today button now stands.
    FitCountdownsBeforeToday();

    PlaceLegendLabels();
    if (CWnd* description = GetDlgItem(IDC_MONTH_DESCRIPTION))
        description->Invalidate(TRUE);
}

void CDialogMonth::PlaceLegendLabels()
{
    // Until they are made, the page draws them where they will stand; looking for them costs a
    // request to the system each (slow on some systems).
    if (m_laterPending)
        return;
    for (int i = 0; i < kLegendRows; ++i)
    {
        HWND label = ::GetDlgItem(m_hWnd, kLegendLabels[i]);
        if (label == nullptr)
            continue;
        if (m_legend)
        {
            // Moved without repainting and then invalidated whole, so that a label is drawn again
            // even when its rectangle is the same as before.
            const CRect rect = LegendLabelRect(i);
            ::MoveWindow(label, rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
            ::InvalidateRect(label, nullptr, TRUE);
        }
        // Goes through m_held and not straight to the window, so the same layout code serves while
        // the controls are held and after they are released.
        m_held.Show(label, m_legend);
    }
}

CRect CDialogMonth::LegendLabelRect(int row) const
{
    const CRect legend = LegendRect();
    // A legend 338 high gives rows of 30, so row 3 runs from 90 to 120 below its top and 8 pixels
    // stay free at the bottom. DrawLegend divides the same way, which keeps each label level with
    // its sample.
    const int rowH = legend.Height() / kLegendRows;
    return CRect(legend.left + 44, legend.top + row * rowH, legend.right, legend.top + (row + 1) * rowH);
}

void CDialogMonth::TakeDescription()
{
    // Called twice: from OnInitDialog, where the control is missing if it was left out of the
    // template, and from MakeLaterControls once it has been made.
    if (GetDlgItem(IDC_MONTH_DESCRIPTION) == nullptr ||
        !m_description.SubclassDlgItem(IDC_MONTH_DESCRIPTION, this))
        return;
    m_description.SetColors(TRUE, DescriptionTextColor(), RGB(255, 255, 255));
}

BOOL CDialogMonth::CreatePageHeld(CWnd* parent)
{
    std::vector<UINT> held(std::begin(kHeldControls), std::end(kHeldControls));
    held.insert(held.end(), std::begin(kLegendLabels), std::end(kLegendLabels));
    // The legend's labels and the description close the template: made after the first picture,
    // they take the same place among the page's children and in english.lng.
    std::vector<UINT> later(std::begin(kLegendLabels), std::end(kLegendLabels));
    later.push_back(IDC_MONTH_DESCRIPTION);
    // Without a template to change, the page is made complete and m_laterPending is not set here;
    // the controls are then only held.
    if (!m_later.Load(AfxGetResourceHandle(), m_nIDTemplate))
    {
        if (!CreatePage(parent, held))
            return FALSE;
        HoldControls(TRUE);
        return TRUE;
    }
    m_later.HideControls(held);
    // Has to be set before CreatePage: OnInitDialog and size messages run while the page is being
    // created, and PlaceLegendLabels asks this flag. If no control could be left out, the labels
    // count as ordinary held controls.
    m_laterPending = m_later.LeaveOutControls(later) > 0;
    if (!CreatePage(parent, m_later))
        return FALSE;
    HoldControls(TRUE);
    return TRUE;
}

void CDialogMonth::MakeLaterControls()
{
    if (!m_laterPending || !IsWindow())
        return;
    // Cleared first because PlaceLegendLabels does nothing while it is set. It also makes the call
    // harmless to repeat, as HoldControls and PrintPages both come here.
    m_laterPending = FALSE;
    m_later.MakeLeftOutControls(m_hWnd);
    TakeDescription();
    // The page may have been translated before these controls existed, so the window is gone
    // through again now that they do.
    GetTranslator()->TranslateWindow(m_languageWrite, FALSE, this, m_nIDTemplate);
    PlaceLegendLabels();
    if (CWnd* description = GetDlgItem(IDC_MONTH_DESCRIPTION))
        description->ShowWindow(SW_SHOW);
}

void CDialogMonth::DrawLaterTexts(CDC* dc)
{
    // As a left-aligned static draws itself on the colours it is given.
    auto draw = [this, dc](UINT id, const CRect* place, BOOL opaque, COLORREF color)
    {
        CString text;
        DWORD style = 0;
        RECT templateRect;
        if (!m_later.GetLeftOutControl(m_hWnd, id, text, style, templateRect))
            return;
        const CRect rect = place != nullptr ? *place : CRect(templateRect);
        // Clip region, font and colours are put back by RestoreDC, so one text leaves nothing
        // behind for the next or for the held controls painted after it.
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(rect);
        if (CFont* font = GetFont())
            dc->SelectObject(font);
        if (opaque)
        {
            dc->SetBkColor(RGB(255, 255, 255));
            dc->SetBkMode(OPAQUE);
            dc->FillRect(rect, &m_white);
        }
        else
            dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(color);
        // The flags follow a left static control: it wraps words, expands tabs, and takes an
        // ampersand as a prefix unless SS_NOPREFIX is set.
        UINT format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        CRect textRect = rect;
        // The text comes from the template, not from a translated window, so it is translated here
        // by its control id.
        dc->DrawText(GetTranslator()->TranslateTemplateText(m_nIDTemplate, id, text), textRect, format);
        dc->RestoreDC(saved);
    };
    if (m_legend)
        for (int i = 0; i < kLegendRows; ++i)
        {
            const CRect rect = LegendLabelRect(i);
            draw(kLegendLabels[i], &rect, TRUE, RGB(0, 0, 0));
        }
    // No rectangle is given, so the template's is used, and the background stays transparent over
    // the header drawn just before.
    draw(IDC_MONTH_DESCRIPTION, nullptr, FALSE, DescriptionTextColor());
}

void CDialogMonth::HoldControls(BOOL hold)
{
    if (hold)
    {
        m_held.Hold();
        for (UINT id : kHeldControls)
            m_held.Show(::GetDlgItem(m_hWnd, id), TRUE);
        // The labels are placed when the page is laid out.
        if (!m_laterPending)
            for (UINT id : kLegendLabels)
                m_held.Show(::GetDlgItem(m_hWnd, id), m_legend);
    }
    else
    {
        // Released before the left-out controls are made, so that PlaceLegendLabels shows the new
        // labels at once instead of adding them to the held ones.
        m_held.Release();
        MakeLaterControls();
    }
    m_grid.HoldButtons(hold);
}

void CDialogMonth::FitCountdownsBeforeToday()
{
    // The Today button stands on the countdowns' lines: on a narrow page they end before it, else
    // it would be painted over whenever they are.
    CRect today;
    GetDlgItem(IDC_MONTH_TODAY)->GetWindowRect(&today);
    ScreenToClient(&today);
    for (UINT id : {IDC_MONTH_COUNT_MENS, IDC_MONTH_COUNT_OVUL})
    {
        CWnd* label = GetDlgItem(id);
        CRect rect;
        label->GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int room = today.left - DluToPixels(2, TRUE) - rect.left;
        // With Today at 300, a gap of 4 and the label at 20 there is room for 276, so a label of
        // 250 keeps its width. With Today at 200 the room is 176 and the label shrinks to that; a
        // negative room becomes 0.
        const int width = room < m_countdownWidth ? (room > 0 ? room : 0) : m_countdownWidth;
        label->SetWindowPos(nullptr, 0, 0, width, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CDialogMonth::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Painted from back to front: the header, the legend samples, the texts of the controls left
    // out, and last the held controls.
    DrawPageHeader(&dc, client, m_title, m_modern);
    const CRect legend = LegendRect();
    if (m_legend && legend.Height() > 0)
    {
        // The samples are drawn in memory and copied in one step. The selection is declared last
        // so that it ends first, before the bitmap and the memory DC are deleted.
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, kLegendSampleWidth, legend.Height());
        CScopedSelect select(memory, bitmap);
        DrawLegend(&memory, CRect(0, 0, kLegendSampleWidth, legend.Height()));
        dc.BitBlt(legend.left, legend.top, kLegendSampleWidth, legend.Height(), &memory, 0, 0, SRCCOPY);
    }
    if (m_laterPending)
        DrawLaterTexts(&dc);
    m_held.Paint(m_hWnd, dc.m_hDC);
}

void CDialogMonth::DrawLegend(CDC* dc, const CRect& rect) const
{
    // The rows below are counted from 0, 0 and take only the height from rect, so the caller has
    // to pass a rectangle that starts at the origin, as OnPaint does with its bitmap.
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
        // Text is drawn on this colour, so it has to match the white brush returned below.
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
    // Entry 0 is asked for each time because removing a tool moves the rest up. The loop also ends
    // when the tip window gives no entry, so it cannot spin on a count that stays.
    while (m_tips.GetToolCount() > 0 &&
           m_tips.SendMessage(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)))
        m_tips.SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));

    COleDateTime day, last;
    if (!m_grid.GetFirstDate(day) || !m_grid.GetLastDate(last))
        return;
    day = DateOf(day);
    // A tool that is a rectangle within a window takes a nonzero id in MFC, so counting starts at
    // 1. Days without a visible cell get no tool and use up no id.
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
    // Another month puts other days in the same cells, so the old tips no longer fit.
    UpdateDayTips();
    MarkCycles(&m_grid, &first, &last, TRUE);
    // Without its clock time, today compares by date: for a range of 1 to 31 May the command is
    // off on 31 May and on again from 1 June.
    const COleDateTime today = DateOf(UtilGetNow());
    const BOOL enable = today < first || last < today;
    if (CWnd* button = GetDlgItem(IDC_MONTH_TODAY))
        button->EnableWindow(enable);
    // The range can change before the menu exists. The button then keeps the state, and
    // LoadPopupMenu copies it from there.
    if (m_popup.GetSafeHmenu() != nullptr)
        m_popup.EnableMenuItem(ID_MONTH_TODAY, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    return 0;
}

void CDialogMonth::OnToday()
{
    COleDateTime start;
    int nMens = 0, nLuteal = 0, nCycle = 0;
    // As in Refresh, the limit is set before the grid is asked to show something.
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
    // No day is passed on: the grid is asked to send the click it has pending.
    m_grid.SendPendingClick();
}

void CDialogMonth::OnCalendarCommand(UINT id)
{
    UINT command = 0;
    // The buttons do nothing themselves. Each becomes the main window's own command, sent and not
    // posted, so it has been handled when this returns.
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
    // The two parameters carry x and y whole, not packed into one, and are turned back into a
    // signed point.
    const POINT point = {static_cast<LONG>(wParam), static_cast<LONG>(lParam)};
    COleDateTime day;
    // A point off the days, an invalid date and the grid's NoDate value all end here, so the form
    // is opened only for a real day.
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

void CDialogMonth::OnPrint()
{
    PrintMonth();
}

BOOL CDialogMonth::PrintMonth()
{
    PrintMonthOptions options;
    if (!AskMonthPrintOptions(this, FALSE, options))
        return FALSE;
    // Stays empty unless a title was chosen; with one it reads as the program's name followed by
    // the calendar's name in brackets.
    CString title;
    if (options.title)
        title.Format("%s (%s)", AfxGetApp()->m_pszAppName,
                     static_cast<LPCSTR>(GetCurrentCalendar()->GetName()));
    return PrintOnMonthPrinter(options, [&](CMonthPrintDevice& device, const RECT& area)
                               { return PrintPages(device, area, title, options.copies); });
}

BOOL CDialogMonth::PrintPages(CMonthPrintDevice& device, const RECT& area, LPCSTR title, int copies)
{
    // The printed legend takes the labels' texts.
    MakeLaterControls();
    // The window is passed only when the legend is switched on, as the owner of the label texts;
    // otherwise the grid gets none.
    CWnd* legendOwner = ReadSettingInt(SettingId::LegendShow) != 0 ? this : nullptr;
    return RunMonthPrintJob(device, copies,
                            [&](CDC* dc) { m_grid.Print(dc, title, &area, TRUE, legendOwner); });
}

BOOL CDialogMonth::IsMenstruationDay(const COleDateTime& date) const
{
    // These three tests read single bits of the flags the grid holds for the date, not the
    // calendar, so one day can answer TRUE to more than one of them.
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
    // The text is filled in either way; on FALSE with an open page it holds the underscore.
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
