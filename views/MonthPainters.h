// The painters of a month grid: background, caption, weekday header and day cells, drawn from the
// current theme as it was when they were loaded.
#pragma once

#include <windows.h>

#include "classlib/DateTime.h"
#include "classlib/Gdi.h"
#include "classlib/Object.h"
#include "util/UtilItemPainter.h"
#include "views/MonthDayCell.h"

enum class MonthFontKind
{
    Caption,
    WeekDays,
    Day,
    Mark,
};

// The LOGFONT height of a painter font: fixed in print mode, else the window caption font (large
// grids and marks) or the default GUI font adjusted by the theme's Size (0 small, 1 medium, 2 large).
int MonthFontHeight(MonthFontKind kind, int size, BOOL large, BOOL print);

// The font and the box of one text element of the theme (caption, weekdays, a kind of day).
struct MonthTextLook
{
    CFont font;
    COLORREF color = 0;
    COLORREF back = 0;
    COLORREF border = 0;
    int round = 0;
    int backStyle = 0;
    int borderStyle = 0;
    COLORREF gaps = 0;

    // firstItem is the element's Name item.
    void Load(int firstItem, MonthFontKind fontKind, BOOL large, BOOL print);
    // The element's box; a lighten fraction above 0 pales its fill and border.
    void DrawBox(CDC* dc, LPCRECT rect, COLORREF corner, double lighten = 0) const;
    // Transparent, centred on one line.
    void DrawCentred(CDC* dc, LPCRECT rect, LPCSTR text, COLORREF textColor) const;
};

// The glyph of one day mark.
struct MonthMarkLook
{
    CFont font;
    int show = 0;
    COLORREF back = 0;
    COLORREF border = 0;
    COLORREF gaps = 0;
    int character = 0;
    int backStyle = 0;
    int borderStyle = 0;

    // firstItem is the mark's Show item.
    void Load(int firstItem, BOOL print);
    // The glyph centred in rect.
    void Draw(CDC* dc, LPCRECT rect) const;
};

class CMonthDrawBack : public CObject
{
  public:
    ~CMonthDrawBack() override = default;

    BOOL Load();
    void Draw(CDC* dc, LPCRECT rect) const;

  private:
    COLORREF m_back = 0;
    COLORREF m_border = 0;
    int m_backStyle = 0;
    int m_borderStyle = 0;
    COLORREF m_gaps = 0;
};

class CMonthDrawCaption : public CObject
{
  public:
    ~CMonthDrawCaption() override = default;

    BOOL Load(BOOL large, BOOL print);
    // The long month name and the year of month.
    void Draw(CDC* dc, LPCRECT rect, const COleDateTime& month) const;

  private:
    MonthTextLook m_look;
    COLORREF m_backBack = 0;
};

class CMonthDrawWeekDays : public CObject
{
  public:
    ~CMonthDrawWeekDays() override = default;

    BOOL Load(BOOL large, BOOL print);
    void Draw(CDC* dc, LPCRECT rect) const;

  private:
    MonthTextLook m_look;
    COLORREF m_backBack = 0;
    int m_firstSun = 0;
};

class CMonthDrawDays : public CObject
{
  public:
    ~CMonthDrawDays() override = default;

    BOOL Load(BOOL large, BOOL print);
    void DrawDay(CDC* dc, const MonthDayCell& cell, BOOL hovered) const;

    // The steps of DrawDay; the Month page's legend calls them one by one.
    void DrawDayBack(CDC* dc, LPCRECT rect, DWORD flags, double fraction, BOOL hovered) const;
    void DrawDayNumber(CDC* dc, LPCRECT rect, int day, DWORD flags, BOOL hovered) const;
    void DrawTodayFrame(CDC* dc, LPCRECT rect, int frames, BOOL hovered) const;
    // mark is one DayMark bit.
    void DrawMark(CDC* dc, LPCRECT rect, DWORD mark, BOOL hovered) const;

  private:
    // The seven kinds of day in the order of the theme's elements.
    enum DayKind
    {
        KindAct,
        KindInact,
        KindCycle,
        KindBefore,
        KindCrit,
        KindOvul,
        KindSafe,
        DayKindCount
    };
    enum MarkKind
    {
        MarkBoy,
        MarkGirl,
        MarkEdited,
        MarkInter,
        MarkKindCount
    };

    BOOL m_large = FALSE;
    COLORREF m_backBack = 0;
    MonthTextLook m_days[DayKindCount];
    MonthMarkLook m_marks[MarkKindCount];
    BOOL m_modern = FALSE;
    CUtilItemPainter m_itemPainter;
};

// One row of a month legend: a sample day of some kind (flags 0 for a mark row) or a mark, and the id
// of the Month page's label that explains it.
struct MonthLegendRow
{
    DWORD flags;
    double fraction;
    DWORD mark;
    int labelId;
};

// The ten rows of a month legend, from the day before menstruation to the intercourse mark.
extern const MonthLegendRow MonthLegendRows[10];

// The sample of a legend row in rect: a day box with the day number, or a mark.
void DrawLegendSample(const CMonthDrawDays& days, CDC* dc, LPCRECT rect, const MonthLegendRow& row, int day);
