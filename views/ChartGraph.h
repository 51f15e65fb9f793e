// A category line chart: a heading, a value axis with a fixed integer range and grid, one x slot per
// category and curves coloured from a legend list. Drawn on screen in pixels and on paper in twips.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <windows.h>

#include "classlib/Gdi.h"
#include "classlib/Object.h"
#include "classlib/String.h"

// Fitted text never gets smaller than this, so a tiny window cannot keep the fitting going.
const int ChartSmallestFontHeight = 6;

// The font height, from start down in steps of 2, at which (height / 2) * length fits into room;
// never below ChartSmallestFontHeight.
int ChartFitFontHeight(int start, int length, int room);

// One value of one curve in one category.
class CChartPoint : public CObject
{
  public:
    CChartPoint(int key, int value) : m_key(key), m_value(value) {}

    int m_key;
    int m_value;
};

// One category of the x axis with the values of the curves in it.
class CChartSeries : public CObject
{
  public:
    CChartSeries() = default;

    void SetName(const CString& name) { m_name = name; }
    CString GetName() const { return m_name; }
    void AddPoint(int key, int value);
    // The first point with the key; 0 when there is none.
    int GetValue(int key) const;
    int GetPointCount() const { return static_cast<int>(m_points.size()); }

  private:
    CString m_name;
    std::vector<std::unique_ptr<CChartPoint>> m_points;
};

// The colour of the curve at this position of the legend list.
class CChartLegendItem : public CObject
{
  public:
    CChartLegendItem(int key, COLORREF color) : m_key(key), m_color(color) {}

    int m_key;
    COLORREF m_color;
};

class CChartGraph : public CObject
{
  public:
    CChartGraph() = default;

    void SetLabelAngle(int degrees) { m_labelAngle = degrees; }
    void SetXCaption(const CString& caption);
    void SetYCaption(const CString& caption);
    void SetHeading(const CString& heading) { m_heading = heading; }
    // A step of 0 or less leaves no grid lines.
    void SetYRange(int minimum, int maximum, int step);
    // In twips, y growing upward: the band is at most 4 inches tall from bandTop and ends at bottom.
    void SetPrintBand(int top, int bottom, int left, int right, int bandTop);

    // Takes ownership; NULL is ignored.
    void AddSeries(CChartSeries* series);
    void AddLegend(int key, COLORREF color);
    // Black for a position past the legend.
    COLORREF GetLegendColor(int n) const;
    void Clear();
    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    const CChartSeries* GetSeries(int index) const { return m_series.at(index).get(); }

    // Fills and draws a client area of width x height pixels from the DC's origin.
    void Draw(CDC* dc, int width, int height);
    // Draws into the print band in MM_TWIPS (left set) and returns the band's bottom lowered by 90.
    int Print(CDC* dc, int unused);

  protected:
    void DrawGrid(CDC* dc);
    void DrawSeries(CDC* dc);
    void PrintGrid(CDC* dc);
    void PrintSeries(CDC* dc);
    // Every curve as lines between its points, category by category; valueY places a value, atPoint
    // draws what goes under each point.
    void DrawCurves(CDC* dc, int penWidth, const std::function<int(int value)>& valueY,
                    const std::function<void(const CPoint& point)>& atPoint = nullptr);
    // A tick and the name of every category on the x axis; labelX places a name of length characters.
    void DrawCategories(CDC* dc, int fontHeight, int tick, int labelY,
                        int (*labelX)(int x, int length, int labelHeight));
    // The x of category i (1-based) on an axis split into slots.
    int CategoryX(int i, int slot) const { return m_originX + i * slot - slot / 2; }
    // How far above the x axis a value lies on screen, scale pixels per unit.
    int ScreenOffset(int value, double scale) const;
    int CaptionHeight(int width, int height) const;

    int m_yStep = 10;
    std::vector<std::unique_ptr<CChartSeries>> m_series;
    std::vector<std::unique_ptr<CChartLegendItem>> m_legend;
    int m_baseHeight = 0;
    int m_baseWidth = 0;
    CString m_yCaption;
    CString m_xCaption;
    int m_originY = 0;
    int m_originX = 0;
    int m_yAxisLength = 0;
    int m_xAxisLength = 0;
    int m_yLabelHeight = 12;
    int m_xLabelHeight = 12;
    int m_divisions = 10;
    int m_yMin = 0;
    int m_yMax = 100;
    int m_largestPointCount = 0;
    int m_labelAngle = 0;
    int m_xCaptionLength = 0;
    int m_yCaptionLength = 0;
    CString m_heading;
    int m_printTop = 0;
    int m_printBottom = 0;
    int m_printLeft = 0;
    int m_printRight = 0;
    int m_bandTop = 0;
    int m_bandBottom = 0;
};
