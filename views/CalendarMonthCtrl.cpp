/*
 * Shows a month as six weeks of day cells, in a window and on a printer, with one set of cells for
 * both. Refresh clears the cells, lets ComputeGrid date and place them, and then sends the parent
 * the range shown; from that moment the day setters find their cells, and painting only reads
 * them. Cursor messages set the hover highlight and a timer removes it. Clicks go to the parent as
 * client points, which DayFromPoint turns into dates.
 */
#include "views/CalendarMonthCtrl.h"

#include "classlib/App.h"
#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "dialogs/DialogsContext.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "util/UtilWindow.h"

namespace
{
// One shared value stands for no day in cells, hover and lookups. It lies around the start of
// 1970, years before the earliest month the buttons can reach, so it is never mistaken for a day
// of the grid.
const COleDateTime& NoDateValue()
{
    static const COleDateTime noDate(static_cast<__time64_t>(0));
    return noDate;
}

BOOL SameDay(const COleDateTime& a, const COleDateTime& b)
{
    // Times of day are left out, because cell dates carry one second past midnight and a caller's
    // date may carry any time.
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

// SetMonth and SetMinDate accept only dates strictly inside this range.
BOOL InMonthRange(const COleDateTime& date)
{
    // Midnight of 1 January 1973 is refused and 2 January accepted; at the other end midnight of 1
    // January 2036 still passes.
    static const COleDateTime lowest(1973, 1, 1, 1, 1, 1);
    static const COleDateTime highest(2036, 1, 1, 1, 1, 1);
    return date.GetStatus() == COleDateTime::valid && date > lowest && date < highest;
}

void CreatePrintFont(CFont& font, int height)
{
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
}

void DrawPrintLine(CDC* dc, CFont& font, LPRECT rect, LPCSTR text, UINT align)
{
    CScopedSelect select(*dc, font);
    COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, -1, rect, align | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void DrawPrintText(CDC* dc, const CRect& rect, LPCSTR text)
{
    dc->FillSolidRect(rect, RGB(255, 255, 255));
    CFont font;
    // The height follows the width of the box: 2000 units give a font of 80.
    CreatePrintFont(font, rect.Width() / 25);
    CRect box = rect;
    DrawPrintLine(dc, font, box, text, DT_CENTER);
}

// A legend caption wrapped into its box as the screen's label wraps it and centred on its row; one that
// does not fit even so is printed smaller, down to half the size.
void DrawPrintCaption(CDC* dc, int fontHeight, const CRect& box, LPCSTR text)
{
    const UINT wrap = DT_LEFT | DT_WORDBREAK;
    CFont font;
    CRect needed;
    // Shrinks by a twentieth at a time and by at least 1, so the loop ends for small fonts too:
    // from 100 it tries 95, 90 and so on, and takes 50 whether the text fits or not.
    for (int height = fontHeight;; height -= fontHeight / 20 > 1 ? fontHeight / 20 : 1)
    {
        font.DeleteObject();
        CreatePrintFont(font, height);
        CScopedSelect measure(*dc, font);
        // Measuring keeps the given width and sets the height, but widens the rectangle when a
        // single word is too long for it; hence the test of both sides below.
        needed.SetRect(0, 0, box.Width(), 0);
        dc->DrawText(text, -1, &needed, wrap | DT_CALCRECT);
        if ((needed.Width() <= box.Width() && needed.Height() <= box.Height()) || height <= fontHeight / 2)
            break;
    }
    CRect lines(box.left, box.top + (box.Height() - needed.Height()) / 2, box.right, box.bottom);
    // A caption still too high at half size would start above its row, so it begins at the top and
    // loses its end instead.
    if (lines.top < box.top)
        lines.top = box.top;
    CScopedSelect select(*dc, font);
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, -1, &lines, wrap);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void DrawPrintLegend(CDC* dc, const CRect& rect, CWnd* legendOwner, const CMonthDrawDays& days)
{
    dc->FillSolidRect(rect, RGB(255, 255, 255));
    const int w = rect.Width();
    // All measures derive from the rectangle: with a width of 1200 the sample takes 120, the text
    // begins at 150 and its font starts at 40.
    const int rowH = rect.Height() / 10;
    const int today = UtilGetNow().GetDay();
    CBrush frame(::GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < 10; ++i)
    {
        const MonthLegendRow& row = MonthLegendRows[i];
        CRect sample(rect.left, rect.top + i * rowH, rect.left + w / 10, rect.top + (i + 1) * rowH);
        dc->FrameRect(sample, &frame);
        DrawLegendSample(days, dc, sample, row, today);
        CString caption;
        // The captions are read from the owner's own labels, so the printed legend says what the
        // screen says.
        legendOwner->GetDlgItemText(row.labelId, caption);
        CRect text(sample.right + w / 40, sample.top, rect.right, sample.bottom);
        DrawPrintCaption(dc, w / 30, text, caption);
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CCalendarMonthCtrl, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_MONTH_PREV, OnPrevMonth)
ON_BN_CLICKED(IDC_MONTH_NEXT, OnNextMonth)
END_MESSAGE_MAP()

void CCalendarMonthCtrl::Painters::Load(BOOL large, BOOL print)
{
    const CCalendarThemeBatch batch(*GetThemeStore());
    caption.Load(large, print);
    weekDays.Load(large, print);
    days.Load(large, print);
    back.Load();
}

CCalendarMonthCtrl::CCalendarMonthCtrl() : m_month(UtilGetNow()), m_hoverDay(NoDateValue()) {}

CCalendarMonthCtrl::~CCalendarMonthCtrl()
{
    // While the members still stand, so WM_DESTROY reaches this class.
    if (IsWindow())
        DestroyWindow();
}

COleDateTime CCalendarMonthCtrl::NoDate()
{
    return NoDateValue();
}

BOOL CCalendarMonthCtrl::Create(CWnd* parent, UINT id, LPCRECT rect, CMenu* contextMenu, BOOL withButtons,
                                BOOL showPrevDays, BOOL showNextDays, BOOL hover, BOOL large)
{
    if (rect == nullptr)
        return FALSE;
    // Create can be called again: the old window goes first and takes its child buttons with it.
    if (IsWindow())
        DestroyWindow();
    m_month = UtilGetNow();
    // The layout follows the size, so every size change repaints the whole grid.
    LPCSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, *rect, parent, id))
        return FALSE;
    // Set before ReloadTheme, which loads the painters in this size.
    m_large = large ? 1 : 0;
    ReloadTheme();
    if (withButtons)
    {
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
        // Both buttons start with an empty rectangle; PlaceButtons needs the two of them before it
        // gives either a place.
        m_prev.Create("<", style, CRect(), this, IDC_MONTH_PREV);
        m_next.Create(">", style, CRect(), this, IDC_MONTH_NEXT);
        PlaceButtons();
    }
    // The settings for neighbouring days reach the cells when ComputeGrid next runs, from Refresh
    // or a size change.
    m_showNextDays = showNextDays ? 1 : 0;
    m_contextMenu = contextMenu;
    m_showPrevDays = showPrevDays ? 1 : 0;
    m_hover = hover ? 1 : 0;
    // Ten checks a second find out that the cursor has left, since no cursor message arrives here
    // once it is over another window.
    if (m_hover)
        SetTimer(IDT_MONTH_HOVER, 100);
    return TRUE;
}

void CCalendarMonthCtrl::ReloadTheme()
{
    m_painters.Load(m_large, FALSE);
    // The buttons are invalidated by themselves because WS_CLIPCHILDREN keeps the repaint of this
    // window out of them.
    if (m_prev.IsWindow())
        m_prev.Invalidate(TRUE);
    if (m_next.IsWindow())
        m_next.Invalidate(TRUE);
    if (IsWindow())
        Invalidate(TRUE);
}

void CCalendarMonthCtrl::ReloadDayTheme()
{
    // Without a window there is nothing to do: Create loads the whole set of painters anyway.
    if (!IsWindow())
        return;
    m_painters.days.Load(m_large, FALSE);
    Invalidate(TRUE);
}

BOOL CCalendarMonthCtrl::SetMonth(const COleDateTime& date)
{
    if (!IsWindow() || !InMonthRange(date))
        return FALSE;
    m_month = date;
    Refresh(nullptr);
    return TRUE;
}

BOOL CCalendarMonthCtrl::SetMinDate(const COleDateTime& date)
{
    if (!IsWindow() || !InMonthRange(date))
        return FALSE;
    // Hover and click tests use this date but the drawing does not, so no repaint follows.
    m_minDate = date;
    return TRUE;
}

BOOL CCalendarMonthCtrl::HasButtons() const
{
    return m_prev.IsWindow() && m_next.IsWindow();
}

void CCalendarMonthCtrl::NextMonth()
{
    if (IsWindow() && m_next.IsWindow())
        OnNextMonth();
}

void CCalendarMonthCtrl::PrevMonth()
{
    if (IsWindow() && m_prev.IsWindow())
        OnPrevMonth();
}

void CCalendarMonthCtrl::OnPrevMonth()
{
    // The buttons stop one month beyond what SetMonth accepts.
    if (m_month.GetYear() <= 1972)
        return;
    StepMonth(-1);
}

void CCalendarMonthCtrl::OnNextMonth()
{
    // December 2035 still steps to January 2036, where the year then stops further steps.
    if (m_month.GetYear() >= 2036)
        return;
    StepMonth(1);
}

void CCalendarMonthCtrl::StepMonth(int delta)
{
    // Steps in year and month numbers and lands on the 1st, because the day shown may not exist in
    // the next month, as with 31 January. From December 2024 month 13 becomes January 2025.
    int year = m_month.GetYear();
    int month = m_month.GetMonth() + delta;
    if (month < 1)
    {
        month = 12;
        --year;
    }
    else if (month > 12)
    {
        month = 1;
        ++year;
    }
    m_month.SetDateTime(year, month, 1, 0, 0, 0);
    Refresh(nullptr);
}

// ComputeGrid only adds flag bits and only ever sets the mark for today, so a new month must start
// from blank cells.
void CCalendarMonthCtrl::ClearCells()
{
    for (auto& row : m_cells)
    {
        for (MonthDayCell& cell : row)
        {
            cell.date = NoDateValue();
            cell.visible = 1;
            cell.today = 0;
            cell.fraction = 0.0;
            cell.flags = 0;
            cell.marks = 0;
            ::SetRectEmpty(&cell.rect);
        }
    }
}

void CCalendarMonthCtrl::DaysShown(const COleDateTime& date, COleDateTime& first, COleDateTime& last)
{
    // From at most six days before the 1st to the end of the sixth week.
    const COleDateTime firstOfMonth(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    // Covers the grid whichever weekday comes first, so it may be wider than the days really
    // shown: for June 2024 it runs from 26 May to 12 July.
    first = firstOfMonth - COleDateTimeSpan(6, 0, 0, 0);
    last = firstOfMonth + COleDateTimeSpan(Rows * Columns - 1, 0, 0, 0);
}

// May run again over cells that were not cleared as long as the month is the same: dates and
// rectangles are recomputed, the same flag bits are added and the parent's marks survive. After a
// change of month ClearCells must come first, or a cell could hold both Act and Inact and would no
// longer be selectable.
void CCalendarMonthCtrl::ComputeGrid(const RECT& r, COleDateTime& first, COleDateTime& last)
{
    const int year = m_month.GetYear();
    const int month = m_month.GetMonth();
    const COleDateTime firstDay(year, month, 1, 0, 0, 1);
    // GetDayOfWeek counts from 1 for Sunday. A month that begins on a Wednesday (4) has 3 days
    // before it when weeks start on Sunday and 2 when they start on Monday; one that begins on a
    // Sunday gives -1 with Monday first, which means 6.
    const int offset = ReadSettingInt(SettingId::FirstSun) != 0 ? 1 : 2;
    int lead = firstDay.GetDayOfWeek() - offset;
    if (lead == -1)
        lead = 6;

    // An eighth of the height each goes to the caption and the weekday names, and the six weeks
    // share the rest inside a margin of 2. Pixels lost by the whole-number division are split
    // between the sides: a width of 290 gives cells of 40, and the 6 left over move the first
    // column from 2 to 5.
    const int band = (r.bottom - r.top) / 8;
    int left0 = r.left + 2;
    int top0 = r.top + 2 * band + 2;
    const int cellH = (r.bottom - 2 - top0) / Rows;
    const int cellW = (r.right - 2 - left0) / Columns;
    left0 += ((r.right - 2) - Columns * cellW - left0) / 2;
    top0 += ((r.bottom - 2) - Rows * cellH - top0) / 2;

    // Always from the 1st minus the days before it in its row, also when there are none.
    const COleDateTime start = firstDay - COleDateTimeSpan(lead, 0, 0, 0);
    const COleDateTime today = UtilGetNow();
    for (int row = 0; row < Rows; ++row)
    {
        for (int column = 0; column < Columns; ++column)
        {
            MonthDayCell& cell = m_cells[row][column];
            cell.date = start + COleDateTimeSpan(row * Columns + column, 0, 0, 0);
            const int y = cell.date.GetYear();
            const int m = cell.date.GetMonth();
            // The year decides before the month: seen from January 2025, December 2024 has the
            // higher month number but belongs to the days before.
            if (y < year || (y == year && m < month))
            {
                cell.flags |= DayFlag::Inact;
                cell.visible = m_showPrevDays;
            }
            else if (y > year || m > month)
            {
                cell.flags |= DayFlag::Inact;
                cell.visible = m_showNextDays;
            }
            else
            {
                cell.flags |= DayFlag::Act;
            }
            if (SameDay(cell.date, today))
                cell.today = 1;
            ::SetRect(&cell.rect, left0 + column * cellW, top0 + row * cellH, left0 + (column + 1) * cellW,
                      top0 + (row + 1) * cellH);
        }
    }
    // The range includes neighbouring days that are not drawn.
    first = m_cells[0][0].date;
    last = m_cells[Rows - 1][Columns - 1].date;
}

// With a rectangle, as for printing, the grid is laid out there and the window is not invalidated;
// without one it fills the client area. Either way the cells lose their flags, marks and
// fractions, so the parent is told the range again.
void CCalendarMonthCtrl::Refresh(LPCRECT rect)
{
    CWaitCursor wait;
    CRect r;
    if (rect != nullptr)
        r = *rect;
    else if (IsWindow())
        GetClientRect(&r);
    ClearCells();
    COleDateTime first;
    COleDateTime last;
    ComputeGrid(r, first, last);
    if (!IsWindow())
        return;
    // The message is sent, not posted, so the range can live on the stack; the parent must not
    // keep the pointer. Marks it sets while handling the message are in place before the repaint
    // or the printing that follows.
    MonthRangeTimes range = {0, 0};
    first.GetAsTime32(range.first);
    last.GetAsTime32(range.last);
    ::SendMessageA(::GetParent(m_hWnd), WM_APP_MONTHRANGE, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&range));
    if (rect == nullptr)
        Invalidate(TRUE);
}

const MonthDayCell* CCalendarMonthCtrl::FindCell(const COleDateTime& date) const
{
    if (date == NoDateValue())
        return nullptr;
    for (const auto& row : m_cells)
    {
        for (const MonthDayCell& cell : row)
        {
            // A cleared cell holds no day.
            if (cell.date != NoDateValue() && SameDay(cell.date, date))
                return &cell;
        }
    }
    return nullptr;
}

MonthDayCell* CCalendarMonthCtrl::FindCell(const COleDateTime& date)
{
    // Casting const away is valid here, since the cell belongs to this object, which is not const.
    return const_cast<MonthDayCell*>(static_cast<const CCalendarMonthCtrl*>(this)->FindCell(date));
}

BOOL CCalendarMonthCtrl::FindDay(const COleDateTime& date, int& column, int& row) const
{
    const MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    // The rows lie one after another in memory, so the distance from the first cell is the day's
    // number in the grid: 17 is column 3 of row 2.
    const int index = static_cast<int>(cell - &m_cells[0][0]);
    column = index % Columns;
    row = index / Columns;
    return TRUE;
}

// Like the setters for flags and marks, this fails for a day outside the grid and does not
// repaint. Inside the parent's handling of WM_APP_MONTHRANGE that is enough; at other times the
// caller has to invalidate the window.
BOOL CCalendarMonthCtrl::SetDayFraction(const COleDateTime& date, double fraction)
{
    MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    cell->fraction = fraction;
    return TRUE;
}

BOOL CCalendarMonthCtrl::AddDayFlags(const COleDateTime& date, DWORD flags)
{
    MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    cell->flags |= flags;
    return TRUE;
}

BOOL CCalendarMonthCtrl::AddDayMarks(const COleDateTime& date, DWORD marks)
{
    MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    cell->marks |= marks;
    return TRUE;
}

BOOL CCalendarMonthCtrl::RemoveDayFlags(const COleDateTime& date, DWORD flags)
{
    MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    cell->flags &= ~flags;
    return TRUE;
}

DWORD CCalendarMonthCtrl::GetDayFlags(const COleDateTime& date) const
{
    const MonthDayCell* cell = FindCell(date);
    // A day outside the grid gives 0, the same as a day without flags.
    return cell != nullptr ? cell->flags : 0;
}

BOOL CCalendarMonthCtrl::GetDayRect(const COleDateTime& date, LPRECT rect) const
{
    if (rect == nullptr)
        return FALSE;
    ::SetRectEmpty(rect);
    const MonthDayCell* cell = FindCell(date);
    if (cell == nullptr)
        return FALSE;
    *rect = cell->rect;
    return TRUE;
}

const MonthDayCell* CCalendarMonthCtrl::CellAt(POINT point) const
{
    for (const auto& row : m_cells)
    {
        for (const MonthDayCell& cell : row)
        {
            // PtInRect leaves out the right and bottom edges, so a point on the border of two
            // cells belongs to just one of them. Cleared cells have empty rectangles and match
            // nothing.
            if (::PtInRect(&cell.rect, point))
                return &cell;
        }
    }
    return nullptr;
}

MonthDayCell* CCalendarMonthCtrl::CellAt(POINT point)
{
    return const_cast<MonthDayCell*>(static_cast<const CCalendarMonthCtrl*>(this)->CellAt(point));
}

BOOL CCalendarMonthCtrl::DayFromPoint(const POINT* point, COleDateTime& date) const
{
    date = NoDateValue();
    if (point == nullptr || !IsWindow())
        return FALSE;
    // Neighbouring days count even when they are not drawn; GetDayFlags tells them apart by Inact.
    const MonthDayCell* cell = CellAt(*point);
    if (cell == nullptr)
        return FALSE;
    date = cell->date;
    return TRUE;
}

BOOL CCalendarMonthCtrl::GetFirstDate(COleDateTime& date) const
{
    date = m_cells[0][0].date;
    return TRUE;
}

BOOL CCalendarMonthCtrl::GetLastDate(COleDateTime& date) const
{
    date = m_cells[Rows - 1][Columns - 1].date;
    return TRUE;
}

BOOL CCalendarMonthCtrl::IsSelectable(const MonthDayCell* cell) const
{
    // Cell dates carry 00:00:01, so a minimum date at midnight includes its own day, while one
    // later in that day excludes it.
    return cell != nullptr && (cell->flags & DayFlag::Act) != 0 && (cell->flags & DayFlag::Inact) == 0 &&
           cell->date >= m_minDate;
}

// The point is written only when the cursor is inside the window, so callers may use it only after
// a cell came back.
const MonthDayCell* CCalendarMonthCtrl::CellUnderCursor(POINT& client) const
{
    POINT screen;
    if (!::GetCursorPos(&screen))
        return nullptr;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(screen))
        return nullptr;
    client = screen;
    ScreenToClient(&client);
    return CellAt(client);
}

BOOL CCalendarMonthCtrl::HasPendingClick() const
{
    // The pair -100, -100 means that no click is waiting. Any other point is tested against the
    // grid as it stands now, since the month may have changed after the menu opened.
    if (!IsWindow() || !m_hover || (m_clickX == -100 && m_clickY == -100))
        return FALSE;
    return IsSelectable(CellAt(CPoint(m_clickX, m_clickY)));
}

// Repeats for the parent the click on the day whose menu was opened, as if the left button had
// been used there, and then forgets it so that it is sent once.
void CCalendarMonthCtrl::SendPendingClick()
{
    if (!HasPendingClick())
        return;
    ::SendMessageA(::GetParent(m_hWnd), WM_APP_MONTHDAYCLICK, m_clickX, m_clickY);
    m_clickX = -100;
    m_clickY = -100;
}

void CCalendarMonthCtrl::PlaceButtons()
{
    if (!HasButtons())
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // The buttons fill the ends of the caption band: in a client area of 280 by 240 each is 38
    // wide and 30 high, one starting at 2 and the other ending at 278.
    m_prev.MoveWindow(2, 2, w / 7 - 2, h / 8);
    m_next.MoveWindow(w - w / 7, 2, w / 7 - 2, h / 8);
}

void CCalendarMonthCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Marks and colours stay: only Refresh clears the cells.
    CRect client;
    GetClientRect(&client);
    COleDateTime first;
    COleDateTime last;
    ComputeGrid(client, first, last);
    PlaceButtons();
}

void CCalendarMonthCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // CPaintDC comes before this return because it validates the window; otherwise WM_PAINT would
    // keep coming for an empty client area.
    if (client.IsRectEmpty())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    // Declared after the bitmap and so undone before it: a bitmap still selected into a context
    // cannot be deleted.
    CScopedSelect select(memory, bitmap);
    Draw(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Follows the copy, which would cover anything painted earlier.
    m_heldButtons.Paint(m_hWnd, dc.m_hDC);
}

void CCalendarMonthCtrl::HoldButtons(BOOL hold)
{
    if (!HasButtons())
        return;
    if (hold)
    {
        m_heldButtons.Hold();
        m_heldButtons.Show(m_prev.m_hWnd, TRUE);
        m_heldButtons.Show(m_next.m_hWnd, TRUE);
    }
    else
        m_heldButtons.Release();
}

// The widths of the buttons are kept free at both ends, so the month's name is centred between
// them.
void CCalendarMonthCtrl::Draw(CDC* dc, const RECT& r)
{
    int wl = 0;
    int wr = 0;
    if (HasButtons())
    {
        CRect button;
        m_prev.GetWindowRect(&button);
        wl = button.Width();
        m_next.GetWindowRect(&button);
        wr = button.Width();
    }
    DrawWith(dc, r, m_painters, FALSE, wl, wr);
}

void CCalendarMonthCtrl::DrawWith(CDC* dc, const RECT& r, const Painters& painters, BOOL print, int wl,
                                  int wr)
{
    // The bands must be divided as in ComputeGrid, or the weekday names would not meet the first
    // row of days.
    const int band = (r.bottom - r.top) / 8;
    painters.back.Draw(dc, &r);
    CRect caption(r.left + wl + 2, r.top + 2, r.right - wr - 2, r.top + band + 2);
    painters.caption.Draw(dc, caption, m_month);
    CRect weekDays(r.left + 2, r.top + band + 2, r.right - 2, r.top + 2 * band + 2);
    painters.weekDays.Draw(dc, weekDays);
    // Paper never shows a highlight. The hover day is copied from a cell, so the plain comparison
    // of dates below finds exactly that cell.
    const BOOL anyHover = !print && m_hoverDay != NoDateValue();
    for (const auto& row : m_cells)
    {
        for (const MonthDayCell& cell : row)
            painters.days.DrawDay(dc, cell, anyHover && cell.date == m_hoverDay);
    }
}

// This message comes with the mouse's movements over the window, so the highlight is set here.
// Moving onto a day that cannot be selected leaves the old highlight until the timer takes it
// away.
BOOL CCalendarMonthCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_hover)
    {
        POINT client;
        const MonthDayCell* cell = CellUnderCursor(client);
        if (IsSelectable(cell) && cell->date != m_hoverDay)
        {
            m_hoverDay = cell->date;
            Invalidate(FALSE);
        }
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CCalendarMonthCtrl::OnTimer(UINT_PTR id)
{
    if (id != IDT_MONTH_HOVER)
    {
        CWnd::OnTimer(id);
        return;
    }
    // While the context menu is open the highlight stays on its day, although the cursor is over
    // the menu.
    if (!m_hover || m_menuOpen)
        return;
    POINT client;
    // Repaint only when a highlight goes away, not on every tick.
    if (!IsSelectable(CellUnderCursor(client)) && m_hoverDay != NoDateValue())
    {
        m_hoverDay = NoDateValue();
        Invalidate(FALSE);
    }
}

void CCalendarMonthCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    // Without hover the control only displays and reports no clicks.
    if (m_hover)
    {
        // Where the cursor is now, not where the message says.
        POINT client;
        if (IsSelectable(CellUnderCursor(client)))
            ::SendMessageA(::GetParent(m_hWnd), WM_APP_MONTHDAYCLICK, client.x, client.y);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CCalendarMonthCtrl::OnContextMenu(CWnd* wnd, CPoint pos)
{
    (void)wnd;
    if (m_contextMenu == nullptr || !::IsMenu(m_contextMenu->GetSafeHmenu()))
        return;
    CPoint client = pos;
    ScreenToClient(&client);
    // With hover the menu belongs to a day, so the caption and the weekday names open none.
    if (CellAt(client) == nullptr && m_hover)
        return;
    // Stored before the menu opens, because the chosen command goes to the parent, which can then
    // call SendPendingClick.
    m_clickX = client.x;
    m_clickY = client.y;
    m_menuOpen = 1;
    UtilTrackContextMenu(pos.x, pos.y, this, m_contextMenu, TRUE);
    m_menuOpen = 0;
}

void CCalendarMonthCtrl::OnDestroy()
{
    if (m_hover)
        KillTimer(IDT_MONTH_HOVER);
    CWnd::OnDestroy();
}

// Borrows the cells of the screen: they are laid out in printer units, filled by the parent and
// drawn, then laid out for the window again. The legend takes the lower half and the title a tenth
// of what remains: of a height of 3000 they use 1500 and 150, and the month gets 1350.
void CCalendarMonthCtrl::Print(CDC* dc, LPCSTR title, LPCRECT rect, BOOL large, CWnd* legendOwner)
{
    if (!IsWindow() || dc == nullptr || dc->GetSafeHdc() == nullptr || rect == nullptr)
        return;
    // Fonts in printer units, apart from the screen set.
    Painters printPainters;
    printPainters.Load(large, TRUE);

    CRect r = *rect;
    const int h = r.Height();
    if (legendOwner != nullptr && legendOwner->IsWindow())
    {
        DrawPrintLegend(dc, CRect(r.left, r.top + h / 2, r.right, r.bottom), legendOwner, printPainters.days);
        r.bottom -= h / 2;
    }
    if (title != nullptr && *title != '\0')
    {
        const int titleH = r.Height() / 10;
        DrawPrintText(dc, CRect(r.left, r.top, r.right, r.top + titleH), title);
        r.top += titleH;
    }
    Refresh(&r);
    // The buttons are not printed, so the caption gets the full width.
    DrawWith(dc, r, printPainters, TRUE, 0, 0);
    // Without this the cells would keep printer coordinates, and hover and clicks would find the
    // wrong days.
    Refresh(nullptr);
}
