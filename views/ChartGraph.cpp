/*
 * Draws a line chart with GDI, either into a window in pixels or onto a printed page in twips.
 * Series form the categories along the x axis, and each curve joins the values that the series
 * hold for one point key. Captions, range, series and legend are set first. Draw and Print then
 * derive the origin and axis lengths from them, store these in members, and call their grid and
 * series steps, which read those members and so depend on that order. Both outputs share
 * DrawCategories and DrawCurves and differ in the scaling and label offsets they pass in.
 */
#include "views/ChartGraph.h"

#include "util/UtilString.h"

#include <algorithm>
#include <functional>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);

// The one escapement argument, in tenths of a degree, serves as both text angle and character
// angle, so turned text keeps its letters upright along its own baseline.
BOOL MakeFont(CFont& font, int height, int escapement, int weight, LPCSTR face, BYTE pitchAndFamily,
              BOOL italic = FALSE)
{
    return font.CreateFont(height, 0, escapement, escapement, weight, static_cast<BYTE>(italic), 0, 0,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           pitchAndFamily, face);
}

// Every text of the chart but the printed heading.
BOOL MakeArialBold(CFont& font, int height, int escapement = 0)
{
    return MakeFont(font, height, escapement, FW_BOLD, "Arial", 16);
}

// Describes the font selected at the time of the call, so call it while the font to be measured is
// still selected. If the query fails, all fields stay zero.
TEXTMETRICA Metrics(CDC* dc)
{
    TEXTMETRICA metrics = {};
    dc->GetTextMetrics(&metrics);
    return metrics;
}
} // namespace

// Estimates a character as half the font height wide and shrinks in steps of 2 until the text
// fits. With start 24, length 100 and room 900 the estimates are 1200, 1100, 1000 and 900, giving
// 18 if the lower limit permits it. At the limit the text may still be wider than the room.
int ChartFitFontHeight(int start, int length, int room)
{
    int height = start;
    while (height > ChartSmallestFontHeight && (height / 2) * length > room)
        height -= 2;
    return std::max(height, ChartSmallestFontHeight);
}

// Keys are not checked for duplicates. GetValue returns the first match, so a later point with the
// same key has no effect on the curves.
void CChartSeries::AddPoint(int key, int value)
{
    m_points.push_back(std::make_unique<CChartPoint>(key, value));
}

// A missing key reads as 0, which DrawCurves plots as a real value. Only a negative value leaves a
// point out.
int CChartSeries::GetValue(int key) const
{
    for (const auto& point : m_points)
        if (point->m_key == key)
            return point->m_value;
    return 0;
}

void CChartGraph::SetXCaption(const CString& caption)
{
    m_xCaption = caption;
    m_xCaptionLength = caption.GetLength();
}

void CChartGraph::SetYCaption(const CString& caption)
{
    m_yCaption = caption;
    m_yCaptionLength = caption.GetLength();
}

// Rounds the number of divisions up so that the grid reaches the maximum: 0 to 100 in steps of 30
// gives 3, which covers only 90, so it becomes 4 and the top label reads 120. An empty range or a
// step that is not positive leaves 0 divisions, and the grids then omit scale lines and labels.
void CChartGraph::SetYRange(int minimum, int maximum, int step)
{
    m_yMin = minimum;
    m_yMax = maximum;
    m_yStep = step;
    m_divisions = 0;
    if (step <= 0 || maximum <= minimum)
        return;
    m_divisions = (maximum - minimum) / step;
    if (m_divisions * step < maximum - minimum)
        ++m_divisions;
}

void CChartGraph::SetPrintBand(int top, int bottom, int left, int right, int bandTop)
{
    m_printTop = top;
    m_printBottom = bottom;
    m_printLeft = left;
    m_printRight = right;
    m_bandTop = bandTop;
    // In twips mode y grows upwards, so the band extends down by subtraction: 5760 twips are 4
    // inches. The larger value is the higher one, which keeps the band above the page bottom. From
    // -1000 with bottom -15000 it ends at -6760; from -12000 it stops at -15000.
    m_bandBottom = std::max(bandTop - 5760, bottom);
}

// The point count is read here once, so fill a series before adding it. Points added later do not
// raise the number of curves drawn. A null series is ignored.
void CChartGraph::AddSeries(CChartSeries* series)
{
    if (series == nullptr)
        return;
    m_series.emplace_back(series);
    m_largestPointCount = std::max(m_largestPointCount, series->GetPointCount());
}

void CChartGraph::AddLegend(int key, COLORREF color)
{
    m_legend.push_back(std::make_unique<CChartLegendItem>(key, color));
}

// Looks up by position in the order of AddLegend, not by the item's key. DrawCurves passes a point
// key, so legend items must be added in key order from 0 for the colours to match. Anything
// outside the list is black.
COLORREF CChartGraph::GetLegendColor(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_legend.size()))
        return kBlack;
    return m_legend[n]->m_color;
}

// Captions, range and print band survive, so the chart can be refilled without setting them again.
void CChartGraph::Clear()
{
    m_series.clear();
    m_legend.clear();
    m_largestPointCount = 0;
}

// Both captions share one size, fitted to the shorter side: in a wide chart the y caption along
// the height decides, otherwise the x caption along the width.
int CChartGraph::CaptionHeight(int width, int height) const
{
    if (width > height)
        return ChartFitFontHeight(16, m_yCaptionLength, height);
    return ChartFitFontHeight(16, m_xCaptionLength, width);
}

// The labelX callback turns the tick position and text length into the left edge of the name,
// since screen and print estimate text width differently. It receives the unscaled label height,
// even when fontHeight is already in twips.
void CChartGraph::DrawCategories(CDC* dc, int fontHeight, int tick, int labelY,
                                 int (*labelX)(int x, int length, int labelHeight))
{
    const int n = GetSeriesCount();
    if (n == 0)
        return;
    const int slot = m_xAxisLength / n;
    CFont font;
    MakeArialBold(font, fontHeight);
    CScopedSelect select(*dc, font);
    for (int i = 1; i <= n; ++i)
    {
        const int x = CategoryX(i, slot);
        dc->MoveTo(x, m_originY - tick);
        dc->LineTo(x, m_originY + tick);
        const CString name = m_series[i - 1]->GetName();
        dc->TextOut(labelX(x, name.GetLength(), m_xLabelHeight), labelY, name);
    }
}

void CChartGraph::Draw(CDC* dc, int width, int height)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    {
        CBrush white(RGB(255, 255, 255));
        CPen frame(PS_SOLID, 3, ::GetSysColor(COLOR_BTNFACE));
        CScopedSelect brush(*dc, white);
        CScopedSelect pen(*dc, frame);
        dc->Rectangle(0, 0, width, height);
    }
    m_baseHeight = height - 20;
    m_baseWidth = width - 5;
    {
        CFont font;
        MakeArialBold(font, ChartFitFontHeight(24, m_heading.GetLength(), m_baseWidth));
        CScopedSelect select(*dc, font);
        dc->TextOut(width / 2 - (m_heading.GetLength() / 2) * Metrics(dc).tmAveCharWidth, 10, m_heading);
    }
    // Leaves room for the widest expected scale label, taken from the maximum. For 1000 and a
    // label height of 12 that is 4 * 6 + 50 = 74.
    m_originX = UtilIntToText(m_yMax).GetLength() * (m_yLabelHeight / 2) + 50;
    m_originY = m_baseHeight - 50;
    // The axis ends 40 pixels below the top edge, clear of the heading. A height of 400 gives base
    // 380, origin 330 and length 290.
    m_yAxisLength = m_originY - 40;
    m_xAxisLength = m_baseWidth - m_originX - 5;
    DrawGrid(dc);
    DrawSeries(dc);
}

void CChartGraph::DrawGrid(CDC* dc)
{
    dc->SetTextColor(kBlack);
    {
        CPen axis(PS_SOLID, 2, kBlack);
        CScopedSelect select(*dc, axis);
        dc->MoveTo(m_originX, m_originY);
        dc->LineTo(m_originX, m_originY - m_yAxisLength);
        dc->MoveTo(m_originX, m_originY);
        dc->LineTo(m_originX + m_xAxisLength, m_originY);
    }
    const int caption = CaptionHeight(m_baseWidth, m_baseHeight);
    {
        CFont turned;
        MakeArialBold(turned, caption, 900);
        CScopedSelect select(*dc, turned);
        // Text turned by 90 degrees runs upwards from its start, so it starts half its length
        // below the middle of the axis.
        dc->TextOut(10, m_originY - m_yAxisLength / 2 + (m_yCaptionLength * Metrics(dc).tmAveCharWidth) / 2,
                    m_yCaption);
    }
    {
        CFont flat;
        MakeArialBold(flat, caption);
        CScopedSelect select(*dc, flat);
        dc->TextOut(m_originX + m_xAxisLength / 2 - (m_xCaptionLength / 2) * Metrics(dc).tmAveCharWidth,
                    m_baseHeight - 11, m_xCaption);
    }
    if (m_divisions > 0)
    {
        // The 10 pixels keep the top line below the end of the axis. With length 290 and 4
        // divisions the step is 70, and the lines lie 70, 140, 210 and 280 above the origin.
        const int step = (m_yAxisLength - 10) / m_divisions;
        CPen grey(PS_SOLID, 1, RGB(192, 192, 192));
        CFont font;
        MakeArialBold(font, m_yLabelHeight);
        CScopedSelect selectPen(*dc, grey);
        CScopedSelect selectFont(*dc, font);
        for (int i = 1; i <= m_divisions; ++i)
        {
            const int y = m_originY - i * step;
            dc->MoveTo(m_originX - 3, y);
            dc->LineTo(m_originX + 3, y);
            dc->MoveTo(m_originX, y);
            dc->LineTo(m_originX + m_xAxisLength, y);
            const CString label = UtilIntToText(m_yMin + i * m_yStep);
            dc->TextOut(m_originX - (m_yLabelHeight / 2) * label.GetLength() - 10, y - 6, label);
        }
    }
    DrawCategories(dc, m_xLabelHeight, 3, m_originY + 8,
                   [](int x, int length, int) { return x - 4 * length; });
}

int CChartGraph::ScreenOffset(int value, double scale) const
{
    const double above = static_cast<double>(value) - m_yMin;
    const double raw = above * scale;
    int offset = raw > m_originY ? static_cast<int>((m_yMax - m_yMin) * scale) + 5 : static_cast<int>(raw);
    // A value above the minimum stays off the axis even when the scale is below a pixel.
    if (above > 0 && offset < 1)
        offset = std::max(1, static_cast<int>(scale));
    return offset;
}

// Draws one curve per key, from 0 up to the largest point count, so points with keys beyond that
// are not drawn. atPoint may be empty; otherwise it runs before the segment that ends at the
// point, which puts the curve on top of what it draws.
void CChartGraph::DrawCurves(CDC* dc, int penWidth, const std::function<int(int value)>& valueY,
                             const std::function<void(const CPoint& point)>& atPoint)
{
    const int n = GetSeriesCount();
    if (n == 0)
        return;
    const int slot = m_xAxisLength / n;
    for (int key = 0; key < m_largestPointCount; ++key)
    {
        CPen curve(PS_SOLID, penWidth, GetLegendColor(key));
        CPoint previous;
        bool hasPrevious = false;
        for (int i = 1; i <= n; ++i)
        {
            const int value = m_series[i - 1]->GetValue(key);
            // The previous point is kept across a gap, so values 5, -1, 7 give one straight line
            // from the first category to the third.
            if (value < 0)
                continue;
            const CPoint point(CategoryX(i, slot), valueY(value));
            if (atPoint)
                atPoint(point);
            if (hasPrevious)
            {
                CScopedSelect select(*dc, curve);
                dc->MoveTo(previous);
                dc->LineTo(point);
            }
            previous = point;
            hasPrevious = true;
        }
    }
}

void CChartGraph::DrawSeries(CDC* dc)
{
    // Guards the division below against an empty range.
    if (m_yMax <= m_yMin)
        return;
    const double scale = static_cast<double>(m_yAxisLength) / (m_yMax - m_yMin);
    CPen grey(PS_SOLID, 1, RGB(192, 192, 192));
    DrawCurves(
        dc, 2, [&](int value) { return m_originY - ScreenOffset(value, scale); },
        [&](const CPoint& point)
        {
            // Drops a grey line from the point to the x axis.
            CScopedSelect select(*dc, grey);
            dc->MoveTo(point.x, m_originY);
            dc->LineTo(point);
        });
}

// Prints into the band set by SetPrintBand and returns where the next chart may begin. The band
// bottom is moved on each successful call, so set the band again before printing once more. The
// device context is left in twips mode.
int CChartGraph::Print(CDC* dc, int)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return m_bandBottom;
    dc->SetMapMode(MM_TWIPS);
    const int height = m_bandTop - m_bandBottom;
    const int width = m_printRight - m_printLeft;
    int headingCell;
    {
        CFont font;
        MakeFont(font, -480, 0, FW_BOLD, "Times New Roman", 1);
        CScopedSelect select(*dc, font);
        const TEXTMETRICA metrics = Metrics(dc);
        headingCell = metrics.tmHeight;
        dc->TextOut(m_printLeft + width / 2 - (m_heading.GetLength() / 2) * metrics.tmAveCharWidth,
                    m_bandTop - 50, m_heading);
    }
    int captionRoom;
    int captionWidth;
    {
        CFont font;
        MakeArialBold(font, -20 * CaptionHeight(width, height));
        CScopedSelect select(*dc, font);
        const TEXTMETRICA metrics = Metrics(dc);
        captionRoom = m_xCaption.IsEmpty() ? 0 : metrics.tmHeight + 50;
        captionWidth = metrics.tmAveCharWidth;
    }
    m_originX = m_printLeft + UtilIntToText(m_yMax).GetLength() * captionWidth + captionRoom + 100;
    // Two caption rows are reserved under the axis, for the category names and the x caption.
    // Without an x caption that room is 0.
    m_originY = m_bandBottom + 2 * captionRoom + 50;
    m_xAxisLength = width - m_originX - 100;
    m_yAxisLength = m_bandTop - m_originY - headingCell - 200;
    PrintGrid(dc);
    PrintSeries(dc);
    m_bandBottom -= 90;
    return m_bandBottom;
}

void CChartGraph::PrintGrid(CDC* dc)
{
    dc->SetTextColor(kBlack);
    dc->MoveTo(m_originX, m_originY);
    dc->LineTo(m_originX, m_originY + m_yAxisLength);
    dc->MoveTo(m_originX, m_originY);
    dc->LineTo(m_originX + m_xAxisLength, m_originY);

    const int height = m_bandTop - m_bandBottom;
    const int caption = 20 * CaptionHeight(m_printRight - m_printLeft, height);
    {
        CFont turned;
        MakeArialBold(turned, caption, 2700);
        CScopedSelect select(*dc, turned);
        dc->TextOut(m_printLeft + 10, m_bandTop - (m_yCaptionLength / 2) * Metrics(dc).tmHeight - height / 2,
                    m_yCaption);
    }
    {
        CFont flat;
        MakeArialBold(flat, caption);
        CScopedSelect select(*dc, flat);
        const TEXTMETRICA metrics = Metrics(dc);
        dc->TextOut(m_originX + m_xAxisLength / 2 - (m_xCaptionLength / 2) * metrics.tmAveCharWidth,
                    m_bandBottom + metrics.tmHeight + 50, m_xCaption);
    }
    if (m_divisions > 0)
    {
        // Kept as a double so that rounding does not add up: 4070 twips over 4 divisions gives
        // 1017.5 and the last line lands on 4070, where a whole step would end at 4068.
        const double step = static_cast<double>(m_yAxisLength - 100) / m_divisions;
        // Width 0 gives a line one device pixel wide in any mapping mode.
        CPen grey(PS_SOLID, 0, RGB(128, 128, 128));
        CFont font;
        MakeArialBold(font, 20 * m_yLabelHeight);
        CScopedSelect selectFont(*dc, font);
        for (int i = 1; i <= m_divisions; ++i)
        {
            const int y = m_originY + static_cast<int>(i * step);
            dc->MoveTo(m_originX - 60, y);
            dc->LineTo(m_originX + 60, y);
            {
                // Selected just for the grid line, so the tick above keeps the context's own pen.
                CScopedSelect selectPen(*dc, grey);
                dc->MoveTo(m_originX, y);
                dc->LineTo(m_originX + m_xAxisLength, y);
            }
            const CString label = UtilIntToText(m_yMin + i * m_yStep);
            // The label metrics are in points, hence the factor 20. As y grows upwards, adding 120
            // lifts the text; for a label height of 12, which is 240 twips, this centres it on the
            // line.
            dc->TextOut(m_originX - 20 * ((m_yLabelHeight / 2) * label.GetLength() + 10), y + 120, label);
        }
    }
    DrawCategories(dc, 20 * m_xLabelHeight, 60, m_originY - 160,
                   [](int x, int length, int labelHeight) { return x - 10 * ((length / 2) * labelHeight); });
}

void CChartGraph::PrintSeries(CDC* dc)
{
    // A maximum of 0 is excluded too, because the offset below divides by it.
    if (m_yMax <= m_yMin || m_yMax == 0)
        return;
    const double factor = static_cast<double>(m_yAxisLength) / (m_yMax - m_yMin) * m_yStep;
    const int fullHeight = static_cast<int>(m_divisions * factor);
    DrawCurves(dc, 40,
               [&](int value)
               {
                   const double above = static_cast<double>(value) - m_yMin;
                   // Computed and capped as a double before the cast, so a huge value cannot
                   // overflow. With range 0 to 100 and full height 4000, value 50 gives 2000 and
                   // 300 is held at 8000.
                   int offset = static_cast<int>(std::min(fullHeight * above / m_yMax, 2.0 * fullHeight));
                   if (above > 0 && offset < 1)
                       offset = std::max(1, static_cast<int>(factor));
                   return m_originY + offset;
               });
}
