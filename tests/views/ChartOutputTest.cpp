// What a person sees of the chart: a picture of a fixture calendar's chart.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tests/views/ChartTestSupport.h"
#include "tests/support/TestPicture.h"

using namespace charttest;

namespace
{
// Three cycles with a temperature rise after day 14, mucus peaking before it and a positive LH test
// on day 13 of the middle cycle; today is day 16 of the last cycle.
void OpenPreviewCalendar()
{
    const std::vector<FixtureCycle> cycles = {{2024, 3, 1, 27}, {2024, 3, 28, 28}, {2024, 4, 25, 30}};
    OpenChartCalendar("ChartPreview", cycles);
    const COleDateTime today = Date(2024, 5, 10);
    for (size_t c = 0; c < cycles.size(); ++c)
        for (int j = 0; j < cycles[c].length; ++j)
        {
            const COleDateTime day = cycles[c].Day(j);
            if (day > today)
                break;
            const int rise = j >= 14 ? 4 : 0;
            SetTemperature(day, 36, 2 + rise + static_cast<int>((j + c) % 3));
            SetScore(day, j >= 9 && j <= 13 ? j - 8 : 0);
        }
    SetLHTest(cycles[1].Day(13), 1);
}

struct Counted
{
    int temperature = 0;
    int score = 0;
    int lhTest = 0;
};

Counted CountCurveColors(const TestPicture& pixels)
{
    Counted counted;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
        {
            const COLORREF pixel = pixels.At(x, y);
            counted.temperature += pixel == ChartTemperatureColor;
            counted.score += pixel == ChartScoreColor;
            counted.lhTest += pixel == ChartLHTestColor;
        }
    return counted;
}
} // namespace

TEST(ChartPicture, DrawsTheFixtureChartAndLeavesItBesideTheTests)
{
    TestProgramFolder program;
    ChartClock clock(Date(2024, 5, 10));
    OpenPreviewCalendar();
    ChartHost host;
    ASSERT_TRUE(host.Create(760, 480));
    COleDateTime from, to;
    EXPECT_EQ(host.chart.Calculate(3, TRUE, TRUE, TRUE, from, to), 28 - (14 + 13 + 13) / 3);
    ::RedrawWindow(host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWindow(host.chart.m_hWnd));
    // build/chart-preview.bmp, for a person to look at.
    EXPECT_TRUE(picture.SaveBesideTheTests("chart-preview.bmp"));
    const Counted counted = CountCurveColors(picture);
    EXPECT_GT(counted.temperature, 100);
    EXPECT_GT(counted.score, 100);
    EXPECT_GT(counted.lhTest, 100);
}
