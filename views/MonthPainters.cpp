/*
 * Paints the parts of a month grid from values cached in the painters. Each Load copies colours,
 * styles and fonts out of the theme store and the Draw methods use these copies, so a painter has
 * to be loaded before its first use and again after a change of theme, grid size or print mode.
 * DrawDay layers one cell: box, marks, number, then the frame of today. Box and number pick their
 * look from the same flags by parallel rules that must be changed together. The legend reuses
 * these steps, so its samples follow the grid.
 */
#include "views/MonthPainters.h"

#include "classlib/String.h"
#include "data/CalendarTheme.h"
#include "data/DayFlags.h"
#include "data/Settings.h"
#include "dialogs/DialogsContext.h"
#include "util/UtilAnimate.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

namespace
{
// Offsets of the attributes within a text element and within a mark.
enum TextAttribute
{
    // Load adds these values to the element's first theme item, so their order must be that of the
    // theme's items: CaptionName + TextSize, which is 3, reads the caption's size. A value
    // inserted here alone would shift every later attribute.
    TextName,
    TextBold,
    TextItalic,
    TextSize,
    TextColor,
    TextBack,
    TextBorder,
    TextRound,
    TextBackStyle,
    TextBorderStyle,
    TextGaps
};
enum MarkAttribute
{
    // Counted from the mark's Show item, not from a name, and in a different order from the text
    // attributes; the two sets of offsets cannot be exchanged.
    MarkShow,
    MarkBack,
    MarkBorder,
    MarkGaps,
    MarkChar,
    MarkSize,
    MarkFont,
    MarkBackStyle,
    MarkBorderStyle
};

const UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

int ThemeInt(int item)
{
    return GetThemeStore()->GetInt(static_cast<ThemeItem>(item));
}

COLORREF ThemeColor(int item)
{
    return static_cast<COLORREF>(ThemeInt(item));
}

BOOL CanDraw(CDC* dc, LPCRECT rect)
{
    return dc && dc->GetSafeHdc() && rect;
}

int BaseFontHeight(BOOL captionBased)
{
    LOGFONTA font = {};
    if (captionBased && UtilGetCaptionLogFont(&font))
        return font.lfHeight;
    // Reached for small grids, and also for large ones when the caption font cannot be read.
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font.lfHeight;
}

void CreateMonthFont(CFont& font, MonthFontKind kind, CString face, int size, BOOL bold, BOOL italic,
                     BOOL large, BOOL print)
{
    const BOOL mark = kind == MonthFontKind::Mark;
    face.Trim();
    // A theme without a usable face name still gets a font. Marks fall back to a symbol font
    // because their character is a glyph code, not text.
    if (face.IsEmpty())
        face = mark ? "Wingdings" : "Arial";
    const BOOL dayText = kind == MonthFontKind::Day || mark;
    // Releases the font of an earlier Load, so a painter can be loaded again without leaking a GDI
    // object.
    font.DeleteObject();
    font.CreateFont(MonthFontHeight(kind, size, large, print), 0, 0, 0, bold && !mark ? FW_BOLD : FW_NORMAL,
                    italic && !mark, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    dayText ? ANTIALIASED_QUALITY : PROOF_QUALITY, VARIABLE_PITCH, face);
}

// A fertile or menstruation day is never painted as relatively safe, whatever else it carries.
DWORD PaintedFlags(DWORD flags)
{
    // Safe is tested last by both DrawDayBack and DrawDayNumber and would otherwise win: Act, Crit
    // and Safe together become Act and Crit. Both call this first, so box and number agree.
    if (flags & (DayFlag::Ovul | DayFlag::Crit))
        flags &= ~static_cast<DWORD>(DayFlag::Safe);
    return flags;
}
} // namespace

// Heights are negative character heights, so adding makes a font smaller. Sizes other than 0 and 2
// count as medium.
int MonthFontHeight(MonthFontKind kind, int size, BOOL large, BOOL print)
{
    // Print heights are positive, which GDI matches to the cell height instead of the character
    // height, and the theme's size is ignored. A small printed grid gets 40 for each kind.
    if (print)
    {
        if (!large)
            return 40;
        switch (kind)
        {
        case MonthFontKind::WeekDays:
            return 70;
        case MonthFontKind::Mark:
            return 60;
        default:
            return 80;
        }
    }
    if (kind == MonthFontKind::Mark)
    {
        const int base = BaseFontHeight(TRUE);
        // With a base of -12 the sizes 0, 1 and 2 give -8, -16 and -20, so even a medium mark is
        // larger than the caption font.
        return size == 0 ? base + 4 : size == 2 ? base - 8 : base - 4;
    }
    const int base = BaseFontHeight(large);
    // A small grid with a base of -11 gets -9, -11 and -15 for sizes 0, 1 and 2; a large one with
    // a base of -12 gets -8, -12 and -22.
    if (size == 0)
        return base + (large ? 4 : 2);
    if (size == 2)
        return base - (large ? 10 : 4);
    return base;
}

void MonthTextLook::Load(int firstItem, MonthFontKind fontKind, BOOL large, BOOL print)
{
    CreateMonthFont(font, fontKind,
                    GetThemeStore()->GetFontName(static_cast<ThemeItem>(firstItem + TextName)),
                    ThemeInt(firstItem + TextSize), ThemeInt(firstItem + TextBold),
                    ThemeInt(firstItem + TextItalic), large, print);
    color = ThemeColor(firstItem + TextColor);
    back = ThemeColor(firstItem + TextBack);
    border = ThemeColor(firstItem + TextBorder);
    round = ThemeInt(firstItem + TextRound);
    backStyle = ThemeInt(firstItem + TextBackStyle);
    borderStyle = ThemeInt(firstItem + TextBorderStyle);
    gaps = ThemeColor(firstItem + TextGaps);
}

void MonthTextLook::DrawBox(CDC* dc, LPCRECT rect, COLORREF corner, double lighten) const
{
    // Fill and border are paled by the same fraction; corner and gaps keep the colours given.
    const COLORREF fill = lighten > 0 ? UtilColorLighten(back, lighten) : back;
    const COLORREF pen = lighten > 0 ? UtilColorLighten(border, lighten) : border;
    UtilDrawFramedRect(dc, rect, corner, fill, backStyle, pen, borderStyle, round, 1, gaps);
}

void MonthTextLook::DrawCentred(CDC* dc, LPCRECT rect, LPCSTR text, COLORREF textColor) const
{
    CRect box(rect);
    const COLORREF oldColor = dc->SetTextColor(textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc->GetSafeHdc(), font.GetSafeHandle());
    dc->DrawText(text, -1, &box, kCentredLine);
    // The old font goes back in before returning, because a font still selected into a device
    // context cannot be deleted by the next Load.
    SelectObject(dc->GetSafeHdc(), oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void MonthMarkLook::Load(int firstItem, BOOL print)
{
    // Marks are always sized as for a large grid, which in print gives 60 rather than 40.
    // CMonthDrawDays loads them for large grids only.
    CreateMonthFont(font, MonthFontKind::Mark,
                    GetThemeStore()->GetFontName(static_cast<ThemeItem>(firstItem + MarkFont)),
                    ThemeInt(firstItem + MarkSize), FALSE, FALSE, TRUE, print);
    show = ThemeInt(firstItem + MarkShow);
    back = ThemeColor(firstItem + MarkBack);
    border = ThemeColor(firstItem + MarkBorder);
    gaps = ThemeColor(firstItem + MarkGaps);
    character = ThemeInt(firstItem + MarkChar);
    backStyle = ThemeInt(firstItem + MarkBackStyle);
    borderStyle = ThemeInt(firstItem + MarkBorderStyle);
}

void MonthMarkLook::Draw(CDC* dc, LPCRECT rect) const
{
    UtilDrawGlyph(dc, rect, character, &font, back, backStyle, border, borderStyle, 1, gaps);
}

BOOL CMonthDrawBack::Load()
{
    m_back = ThemeColor(BackBack);
    m_border = ThemeColor(BackBorder);
    m_backStyle = ThemeInt(BackBackStyle);
    m_borderStyle = ThemeInt(BackBorderStyle);
    m_gaps = ThemeColor(BackGaps);
    return TRUE;
}

void CMonthDrawBack::Draw(CDC* dc, LPCRECT rect) const
{
    if (!CanDraw(dc, rect))
        return;
    UtilDrawFramedRect(dc, rect, m_back, m_back, m_backStyle, m_border, m_borderStyle, FALSE, 2, m_gaps);
}

BOOL CMonthDrawCaption::Load(BOOL large, BOOL print)
{
    m_look.Load(CaptionName, MonthFontKind::Caption, large, print);
    m_backBack = ThemeColor(BackBack);
    return TRUE;
}

void CMonthDrawCaption::Draw(CDC* dc, LPCRECT rect, const COleDateTime& month) const
{
    // An invalid date leaves the caption area unpainted, box included, since neither its name nor
    // its year could be formed.
    if (!CanDraw(dc, rect) || month.GetStatus() != COleDateTime::valid)
        return;
    CString name;
    UtilGetMonthOrWeekdayName(month, TRUE, TRUE, name);
    CString text;
    text.Format("%s %d", static_cast<LPCSTR>(name), month.GetYear());
    m_look.DrawBox(dc, rect, m_backBack);
    m_look.DrawCentred(dc, rect, text, m_look.color);
}

BOOL CMonthDrawWeekDays::Load(BOOL large, BOOL print)
{
    m_look.Load(WeekDaysName, MonthFontKind::WeekDays, large, print);
    m_backBack = ThemeColor(BackBack);
    m_firstSun = ReadSettingInt(SettingId::FirstSun);
    return TRUE;
}

void CMonthDrawWeekDays::Draw(CDC* dc, LPCRECT rect) const
{
    if (!CanDraw(dc, rect))
        return;
    COleDateTime day = UtilGetToday();
    const int firstDay = m_firstSun ? 1 : 2; // GetDayOfWeek: 1 Sunday, 2 Monday
    // Steps back from today to the start of the week, for which six steps are enough from any
    // weekday. With Monday first, a Wednesday (4) goes back two days to reach 2. Real dates are
    // needed because the names are taken from a date.
    for (int i = 0; i < 6 && day.GetDayOfWeek() != firstDay; ++i)
        UtilDateSubDays(day, 1);

    // The same columns as the day cells below.
    const int w = (rect->right - rect->left) / 7;
    // The pixels left over by the division are split between both sides: a width of 150 gives
    // columns of 21, uses 147 and starts the first column 1 pixel in.
    const int x0 = rect->left + (rect->right - 7 * w - rect->left) / 2;
    for (int i = 0; i < 7; ++i)
    {
        // The boxes stop 2 pixels above the bottom; the strip below them is filled with the grid's
        // background after the loop.
        const RECT box = {x0 + i * w, rect->top, x0 + (i + 1) * w, rect->bottom - 2};
        m_look.DrawBox(dc, &box, m_backBack);
        CString name;
        UtilGetMonthOrWeekdayName(day, FALSE, FALSE, name);
        m_look.DrawCentred(dc, &box, name, m_look.color);
        UtilDateAddDays(day, 1);
    }
    const RECT gap = {x0, rect->bottom - 2, rect->right, rect->bottom};
    dc->FillSolidRect(&gap, m_backBack);
}

BOOL CMonthDrawDays::Load(BOOL large, BOOL print)
{
    // Indexed by DayKind, so the entries must keep the order of that enum; the table of marks
    // below follows MarkKind in the same way.
    static const int firstItems[DayKindCount] = {ActName,  InactName, CycleName, BeforeName,
                                                 CritName, OvulName,  SafeName};
    static const int firstMarkItems[MarkKindCount] = {BoyShow, GirlShow, EditedShow, InterShow};
    const CCalendarThemeBatch batch(*GetThemeStore());
    m_large = large;
    m_backBack = ThemeColor(BackBack);
    for (int kind = 0; kind < DayKindCount; ++kind)
        m_days[kind].Load(firstItems[kind], MonthFontKind::Day, large, print);
    // In a small grid the mark looks are not loaded, and DrawMark relies on m_large to keep from
    // using them.
    if (large)
    {
        for (int mark = 0; mark < MarkKindCount; ++mark)
            m_marks[mark].Load(firstMarkItems[mark], print);
    }
    m_modern = ReadSettingInt(SettingId::InterfaceModern);
    return TRUE;
}

void CMonthDrawDays::DrawDay(CDC* dc, const MonthDayCell& cell, BOOL hovered) const
{
    if (!dc || !dc->GetSafeHdc() || IsRectEmpty(&cell.rect) || cell.date.GetStatus() != COleDateTime::valid ||
        !cell.visible)
        return;
    DrawDayBack(dc, &cell.rect, cell.flags, cell.fraction, hovered);
    // Girl comes before Boy because both use the same quarter: on a day with both marks Boy is
    // painted last and lies on top.
    static const DWORD markOrder[] = {DayMark::Girl, DayMark::Boy, DayMark::Edited, DayMark::Inter};
    for (DWORD mark : markOrder)
    {
        if (cell.marks & mark)
            DrawMark(dc, &cell.rect, mark, hovered);
    }
    // The number follows the marks so that a glyph cannot cover it.
    DrawDayNumber(dc, &cell.rect, cell.date.GetDay(), cell.flags, hovered);
    if (cell.today)
        DrawTodayFrame(dc, &cell.rect, 1, hovered);
}

void CMonthDrawDays::DrawDayBack(CDC* dc, LPCRECT rect, DWORD flags, double fraction, BOOL hovered) const
{
    if (!CanDraw(dc, rect) || flags == 0)
        return;
    // The selection look replaces the box of whatever kind the day is, so flags and fraction have
    // no effect while hovered.
    if (hovered)
    {
        m_itemPainter.Draw(dc, rect, UtilItemListSelected, m_modern);
        return;
    }
    flags = PaintedFlags(flags);
    // Later kinds win: Safe > Ovul > Crit > Before > Cycle > Act or Inact.
    const BOOL active = (flags & DayFlag::Act) != 0;
    const COLORREF corner = active ? m_backBack : m_days[KindInact].back;
    int kind = active ? KindAct : KindInact;
    // A cycle day that is also Inact keeps the inactive box, but the kinds tested below still
    // override it: Inact, Cycle and Crit together give the Crit box.
    if (flags & DayFlag::Cycle)
        kind = (flags & DayFlag::Inact) ? KindInact : KindCycle;
    if (flags & DayFlag::Before)
        kind = KindBefore;
    if (flags & DayFlag::Crit)
        kind = KindCrit;
    if (flags & DayFlag::Ovul)
        kind = KindOvul;
    if (flags & DayFlag::Safe)
        kind = KindSafe;
    // Only these two kinds are lightened; a fraction passed with another kind is ignored.
    const BOOL paled = kind == KindCrit || kind == KindOvul;
    m_days[kind].DrawBox(dc, rect, corner, paled ? fraction : 0);
}

void CMonthDrawDays::DrawDayNumber(CDC* dc, LPCRECT rect, int day, DWORD flags, BOOL hovered) const
{
    // A cell without flags gets no number, just as it gets no box.
    if (!CanDraw(dc, rect) || day <= 0 || day >= 32 || flags == 0)
        return;
    flags = PaintedFlags(flags);
    // The comparison is exact: a day that is Act and nothing else starts with the Act look, any
    // other with the Inact look, which stays unless an entry below matches.
    const MonthTextLook* fontLook = &m_days[flags == DayFlag::Act ? KindAct : KindInact];
    COLORREF color = fontLook->color;
    static const struct
    {
        DWORD flag;
        int kind;
    } kinds[] = {{DayFlag::Cycle, KindCycle},
                 {DayFlag::Before, KindBefore},
                 {DayFlag::Crit, KindCrit},
                 {DayFlag::Ovul, KindOvul},
                 {DayFlag::Safe, KindSafe}};
    // Within the current cycle every number keeps the Cycle font; its colour follows the kind.
    for (const auto& entry : kinds)
    {
        if (!(flags & entry.flag))
            continue;
        // The last matching entry decides. Act, Cycle and Crit first take colour and font from
        // Cycle, then the colour from Crit while the font stays Cycle. Inact and Crit take the
        // Crit font but keep the inactive colour, although their box is that of Crit.
        color = (flags & DayFlag::Inact) ? m_days[KindInact].color : m_days[entry.kind].color;
        fontLook = &m_days[(flags & DayFlag::Cycle) ? KindCycle : entry.kind];
    }
    CString text;
    text.Format("%d", day);
    if (hovered)
    {
        // The pale copy stays in place and the real number is drawn over it one pixel up and to
        // the left, so the copy shows as a shadow at the lower right.
        fontLook->DrawCentred(dc, rect, text, UtilColorLighten(color, 0.75));
        CRect shadowed(rect);
        shadowed.OffsetRect(-1, -1);
        fontLook->DrawCentred(dc, &shadowed, text, color);
    }
    else
    {
        fontLook->DrawCentred(dc, rect, text, color);
    }
}

void CMonthDrawDays::DrawTodayFrame(CDC* dc, LPCRECT rect, int frames, BOOL hovered) const
{
    if (!CanDraw(dc, rect) || hovered)
        return;
    CRect frame(rect);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Each pass draws a border one pixel wide and moves inward, so 2 frames make a border of 2
    // pixels. A count below 1 still draws one.
    for (int i = 0; i < (frames < 1 ? 1 : frames); ++i)
    {
        FrameRect(dc->GetSafeHdc(), &frame, black);
        frame.DeflateRect(1, 1);
    }
}

void CMonthDrawDays::DrawMark(CDC* dc, LPCRECT rect, DWORD mark, BOOL hovered) const
{
    if (!CanDraw(dc, rect) || !m_large || hovered)
        return;
    int kind;
    // One bit is expected: a combination of marks matches no case and draws nothing, which is why
    // DrawDay passes them one at a time.
    switch (mark)
    {
    case DayMark::Boy:
        kind = MarkBoy;
        break;
    case DayMark::Girl:
        kind = MarkGirl;
        break;
    case DayMark::Edited:
        kind = MarkEdited;
        break;
    case DayMark::Inter:
        kind = MarkInter;
        break;
    default:
        return;
    }
    const MonthMarkLook& look = m_marks[kind];
    if (!look.show)
        return;

    // Boy and Girl share the lower right quarter, Edited has the lower left, Inter the upper right.
    CRect quarter(rect);
    // Halves are rounded down and subtracted from the far edge, so an odd pixel belongs to both
    // neighbours: in a cell of 41 by 31 each quarter is 21 by 16 and they overlap by one pixel in
    // the middle.
    const int halfWidth = (rect->right - rect->left) / 2;
    const int halfHeight = (rect->bottom - rect->top) / 2;
    if (kind == MarkInter)
        quarter.bottom = rect->bottom - halfHeight;
    else
        quarter.top = rect->top + halfHeight;
    if (kind == MarkEdited)
        quarter.right = rect->right - halfWidth;
    else
        quarter.left = rect->left + halfWidth;

    look.Draw(dc, &quarter);
}

// A row carries either flags or a mark, and zero flags are what make it a mark row. Ovul appears
// twice, at full colour and lightened by 0.38, to explain the paler days of the grid.
const MonthLegendRow MonthLegendRows[10] = {
    {DayFlag::Act | DayFlag::Before, 0.0, 0, 1059},
    {DayFlag::Act | DayFlag::Crit, 0.0, 0, 1060},
    {DayFlag::Act | DayFlag::Ovul, 0.0, 0, 1055},
    {DayFlag::Act | DayFlag::Ovul, 0.38, 0, 1062},
    {DayFlag::Act | DayFlag::Cycle, 0.0, 0, 1065},
    {DayFlag::Act | DayFlag::Safe, 0.0, 0, 1063},
    {0, 0.0, DayMark::Boy, 1061},
    {0, 0.0, DayMark::Girl, 1064},
    {0, 0.0, DayMark::Edited, 1088},
    {0, 0.0, DayMark::Inter, 1089},
};

void DrawLegendSample(const CMonthDrawDays& days, CDC* dc, LPCRECT rect, const MonthLegendRow& row, int day)
{
    if (row.flags != 0)
    {
        days.DrawDayBack(dc, rect, row.flags, row.fraction, FALSE);
        days.DrawDayNumber(dc, rect, day, row.flags, FALSE);
    }
    else
    {
        // Shows a glyph only if days was loaded as large and the theme shows this mark; otherwise
        // the sample stays empty. The day number is not used here.
        days.DrawMark(dc, rect, row.mark, FALSE);
    }
}
