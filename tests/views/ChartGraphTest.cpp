// The chart engine drawn into memory: grid, axes, curves and their colours, fitted fonts.
#include <gtest/gtest.h>

#include "tests/support/TestCanvas.h"
#include "views/ChartGraph.h"

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGridGrey = RGB(192, 192, 192);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);

// Reaches the layout of the last drawing.
class TestGraph : public CChartGraph
{
  public:
    TestGraph()
    {
        SetXCaption("day number of cycle");
        SetYCaption("fertility");
        SetHeading("Menstrual Cycle");
    }
    int OriginX() const { return m_originX; }
    int OriginY() const { return m_originY; }
    int YAxisLength() const { return m_yAxisLength; }
    int Slot() const { return m_xAxisLength / GetSeriesCount(); }
    int Offset(int value) const
    {
        return ScreenOffset(value, static_cast<double>(m_yAxisLength) / (m_yMax - m_yMin));
    }
    int OffsetAt(int value, double scale) const { return ScreenOffset(value, scale); }

    // Series named 1, 2, ... with the values of curve 0 and, when given, curve 1.
    void AddCategories(const std::vector<int>& curve0, const std::vector<int>& curve1 = {})
    {
        for (size_t i = 0; i < curve0.size(); ++i)
        {
            CChartSeries* series = new CChartSeries;
            CString name;
            name.Format("%d", static_cast<int>(i) + 1);
            series->SetName(name);
            series->AddPoint(0, curve0[i]);
            if (i < curve1.size())
                series->AddPoint(1, curve1[i]);
            AddSeries(series);
        }
    }
    // Half way between the first two categories, where the curve's first segment runs.
    int BetweenFirstTwo() const { return OriginX() + Slot(); }
};

// Horizontal grey lines crossing the column just right of the y axis.
int CountGridLines(const TestCanvas& canvas, const TestGraph& graph)
{
    const int x = graph.OriginX() + 20;
    int lines = 0;
    bool inLine = false;
    for (int y = graph.OriginY() - 3; y > graph.OriginY() - graph.YAxisLength() - 5; --y)
    {
        const bool grey = canvas.At(x, y) == kGridGrey;
        lines += grey && !inLine ? 1 : 0;
        inLine = grey;
    }
    return lines;
}

bool HasColor(const TestCanvas& canvas, COLORREF color)
{
    for (COLORREF pixel : canvas.Pixels())
        if (pixel == color)
            return true;
    return false;
}
} // namespace

TEST(ChartGraph, RangeAndStepGiveTheGridLines)
{
    struct Case
    {
        int minimum, maximum, step, lines;
    };
    // A step of 0 must leave the grid out rather than divide by it.
    const Case cases[] = {{0, 14, 1, 14}, {0, 10, 3, 4}, {0, 10, 5, 2}, {0, 14, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " step " << c.step);
        TestGraph graph;
        graph.SetYRange(c.minimum, c.maximum, c.step);
        TestCanvas canvas(400, 300, kWhite);
        graph.Draw(canvas.dc(), 400, 300);
        EXPECT_EQ(CountGridLines(canvas, graph), c.lines);
    }
}

TEST(ChartGraph, WithoutSeriesDrawsFrameAxesAndGridOnly)
{
    TestGraph graph;
    graph.SetYRange(0, 14, 1);
    graph.AddLegend(0, kRed);
    TestCanvas canvas(400, 300, kRed);
    graph.Draw(canvas.dc(), 400, 300);

    EXPECT_EQ(canvas.At(1, 150), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(200, 150), kWhite);
    EXPECT_EQ(canvas.At(graph.OriginX(), graph.OriginY() - 50), kBlack);
    EXPECT_EQ(canvas.At(graph.OriginX() + 100, graph.OriginY()), kBlack);
    EXPECT_EQ(CountGridLines(canvas, graph), 14);
    // The whole client was painted over and no curve was drawn.
    EXPECT_FALSE(HasColor(canvas, kRed));

    // Printed as well, without a category to divide the axis by.
    TestCanvas paper(800, 1100, kWhite);
    graph.SetPrintBand(-720, -15120, 720, 10800, -720);
    EXPECT_EQ(graph.Print(paper.dc(), 0), -720 - 5760 - 90);
    paper.dc()->SetMapMode(MM_TEXT);
    EXPECT_TRUE(HasColor(paper, kBlack));
    EXPECT_FALSE(HasColor(paper, kRed));
}

TEST(ChartGraph, ValueAtTheMinimumLiesOnTheAxisAndASmallOneAbove)
{
    TestGraph graph;
    graph.SetYRange(0, 14, 1);
    graph.AddCategories({0, 0, 0});
    graph.AddLegend(0, kRed);
    TestCanvas canvas(400, 300, kWhite);
    graph.Draw(canvas.dc(), 400, 300);
    EXPECT_EQ(canvas.At(graph.BetweenFirstTwo(), graph.OriginY()), kRed);

    // 1 of 1000 is less than a pixel on any window of the screen, yet not nothing.
    TestGraph wide;
    wide.SetYRange(0, 1000, 100);
    wide.AddCategories({1, 1});
    wide.Draw(canvas.dc(), 400, 300);
    struct Case
    {
        int value;
        double scale;
        int offset;
    };
    const Case cases[] = {{0, 0.3, 0}, {1, 0.3, 1}, {1, 2.5, 2}, {7, 10.0, 70}, {5000, 0.3, 305}};
    for (const Case& c : cases)
        EXPECT_EQ(wide.OffsetAt(c.value, c.scale), c.offset) << c.value << " at " << c.scale;
}

TEST(ChartGraph, CurvesTakeTheLegendColoursAndBlackBeyondTheLegend)
{
    TestGraph graph;
    graph.SetYRange(0, 14, 1);
    graph.AddCategories({2, 2, 2}, {8, 8, 8});
    graph.AddLegend(0, kRed);
    EXPECT_EQ(graph.GetLegendColor(0), kRed);
    EXPECT_EQ(graph.GetLegendColor(1), kBlack);

    TestCanvas canvas(400, 300, kWhite);
    graph.Draw(canvas.dc(), 400, 300);
    const int x = graph.BetweenFirstTwo();
    EXPECT_EQ(canvas.At(x, graph.OriginY() - graph.Offset(2)), kRed);
    EXPECT_EQ(canvas.At(x, graph.OriginY() - graph.Offset(8)), kBlack);
    EXPECT_EQ(canvas.At(x, graph.OriginY() - graph.Offset(5)), kWhite);

    // Printed curves keep their colours too.
    TestCanvas paper(800, 1100, kWhite);
    graph.SetPrintBand(-720, -15120, 720, 10800, -720);
    graph.Print(paper.dc(), 0);
    paper.dc()->SetMapMode(MM_TEXT);
    EXPECT_TRUE(HasColor(paper, kRed));
}

TEST(ChartGraph, SeriesAndLegendAreOwnedAndCleared)
{
    TestGraph graph;
    graph.AddSeries(nullptr);
    EXPECT_EQ(graph.GetSeriesCount(), 0);
    graph.AddCategories({4, 5}, {6});
    graph.AddLegend(0, kRed);
    ASSERT_EQ(graph.GetSeriesCount(), 2);
    EXPECT_EQ(graph.GetSeries(0)->GetValue(1), 6);
    EXPECT_EQ(graph.GetSeries(1)->GetValue(1), 0);
    EXPECT_EQ(graph.GetSeries(1)->GetName(), "2");

    graph.Clear();
    EXPECT_EQ(graph.GetSeriesCount(), 0);
    EXPECT_EQ(graph.GetLegendColor(0), kBlack);
}

TEST(ChartGraph, HeadingShrinksInStepsOfTwoDownToASmallestSize)
{
    struct Case
    {
        int length, room, height;
    };
    // (height / 2) * length must fit into the room; a room of nothing or less stops at the smallest.
    const Case cases[] = {{15, 1000, 24},
                          {15, 180, 24},
                          {15, 179, 22},
                          {15, 150, 20},
                          {15, 0, ChartSmallestFontHeight},
                          {15, -5, ChartSmallestFontHeight}};
    for (const Case& c : cases)
        EXPECT_EQ(ChartFitFontHeight(24, c.length, c.room), c.height) << c.length << " in " << c.room;

    // A window narrower than its frame draws and returns.
    TestGraph graph;
    graph.SetYRange(0, 14, 1);
    graph.AddCategories({3, 4});
    TestCanvas canvas(3, 3, kWhite);
    graph.Draw(canvas.dc(), 3, 3);
    SUCCEED();
}
