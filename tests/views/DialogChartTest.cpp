// The Chart page: its settings, the number of cycles, the shown period and length, and printing.
#include <gtest/gtest.h>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "res/resource.h"
#include "tests/support/TestPicture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPrinter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "tests/views/ChartTestSupport.h"
#include "util/UtilDraw.h"
#include "views/DialogChart.h"

using namespace charttest;

namespace
{
const std::vector<FixtureCycle> kThreeCycles = {{2024, 3, 1, 27}, {2024, 3, 28, 28}, {2024, 4, 25, 30}};

// Reaches the page's parts.
class TestChartPage : public CDialogChart
{
  public:
    TestChart& Chart() { return static_cast<TestChart&>(m_chart); }
};

// Every setting at its default while the test runs.
struct DefaultSettings
{
    DefaultSettings() { testenv::ClearSettings(); }
    ~DefaultSettings() { testenv::ClearSettings(); }
};

class DialogChartTest : public testing::Test
{
  protected:
    DialogChartTest() : m_clock(Date(2024, 5, 10)) {}

    // The page shown in a host of its template's size, with the peaks of the averaged cycle on day
    // indexes 15 (temperature) and 12 (score).
    void CreatePage()
    {
        OpenChartCalendar("ChartPage", kThreeCycles);
        for (const FixtureCycle& cycle : kThreeCycles)
        {
            SetTemperature(cycle.Day(15), 37, 5);
            SetTemperature(cycle.Day(14), 36, 4);
        }
        SetScore(kThreeCycles[0].Day(12), 3);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "page host", WS_POPUP | WS_VISIBLE, 0, 0,
                                    DluToPixels(414, TRUE), DluToPixels(240, FALSE), nullptr, nullptr));
        ASSERT_TRUE(m_page.Create(IDD_CHART, &m_host));
        CRect client;
        m_host.GetClientRect(&client);
        m_page.MoveWindow(&client);
        m_page.ShowWindow(SW_SHOW);
    }

    CString Text(int id) const
    {
        CString text;
        m_page.GetDlgItemText(id, text);
        return text;
    }
    void SetCyclesText(LPCSTR text) { m_page.SetDlgItemText(IDC_CHART_CYCLES, text); }
    void Click(int id)
    {
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(m_page, id));
    }
    void Check(int id, BOOL on)
    {
        m_page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(id);
    }

    TestProgramFolder m_program;
    DefaultSettings m_settings;
    ChartClock m_clock;
    testenv::MessageBoxRecorder m_boxes;
    CWnd m_host;
    TestChartPage m_page;
};
} // namespace

TEST_F(DialogChartTest, ShowsThePeriodAndTheRecommendedLengthOfTheSetCycles)
{
    WriteSettingInt(SettingId::CritDiagLHTest, 0);
    CreatePage();
    EXPECT_EQ(Text(IDC_CHART_CYCLES), "3");
    EXPECT_TRUE(m_page.IsDlgButtonChecked(IDC_CHART_TEMPERATURE));
    EXPECT_FALSE(m_page.IsDlgButtonChecked(IDC_CHART_LHTEST));
    // Nothing is calculated before the frame's refresh.
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "");

    m_page.Recalculate();
    EXPECT_EQ(Text(IDC_CHART_LUTEAL_LABEL), "Recommended luteal phase length:");
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "15");
    EXPECT_EQ(Text(IDC_CHART_FROM), Date(2024, 3, 1).Format(VAR_DATEVALUEONLY));
    EXPECT_EQ(Text(IDC_CHART_TO), Date(2024, 5, 10).Format(VAR_DATEVALUEONLY));

    // With no box ticked there is no curve and the length is the day count.
    Check(IDC_CHART_TEMPERATURE, FALSE);
    Check(IDC_CHART_SCORE, FALSE);
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "28");
    EXPECT_EQ(CurveOf(m_page.Chart(), 0), std::vector<int>(28, 0));

    // A saved day recomputes; an invalid one changes nothing.
    Check(IDC_CHART_SCORE, TRUE);
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "16");
    for (const FixtureCycle& cycle : kThreeCycles)
        SetScore(cycle.Day(5), 6);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(m_page.OnDaySaved(&invalid), 0);
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "16");
    const COleDateTime saved = kThreeCycles[2].Day(5);
    EXPECT_EQ(m_page.OnDaySaved(&saved), 1);
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "23");
}

TEST_F(DialogChartTest, AnInvalidNumberOfCyclesAveragesOneAndIsStoredAs999)
{
    CreatePage();
    SetCyclesText("2");
    EXPECT_EQ(Text(IDC_CHART_FROM), Date(2024, 3, 28).Format(VAR_DATEVALUEONLY));
    for (LPCSTR invalid : {"", "0"})
    {
        SCOPED_TRACE(invalid);
        SetCyclesText(invalid);
        EXPECT_EQ(Text(IDC_CHART_FROM), Date(2024, 4, 25).Format(VAR_DATEVALUEONLY));
        EXPECT_EQ(m_page.Chart().DayCount(), 30);
        m_page.SaveSettings();
        EXPECT_EQ(ReadSettingInt(SettingId::CritDiagCycles), 999);
    }

    // Typed, a fourth digit is refused.
    SetCyclesText("");
    HWND edit = ::GetDlgItem(m_page, IDC_CHART_CYCLES);
    for (char digit : {'1', '2', '3', '4'})
        ::SendMessageA(edit, WM_CHAR, digit, 0);
    EXPECT_EQ(Text(IDC_CHART_CYCLES), "123");

    SetCyclesText("7");
    Check(IDC_CHART_LHTEST, FALSE);
    m_page.SaveSettings();
    EXPECT_EQ(ReadSettingInt(SettingId::CritDiagCycles), 7);
    EXPECT_EQ(ReadSettingInt(SettingId::CritDiagLHTest), 0);
    EXPECT_EQ(ReadSettingInt(SettingId::CritDiagTemper), 1);
}

// The number of cycles typed key by key into its field, as a user does: both digits go in and stay in
// sight beside the arrows, which leave room for the three digits of the largest number.
TEST_F(DialogChartTest, TheCyclesTypedIntoTheirFieldShowWhole)
{
    CreatePage();
    HWND cycles = ::GetDlgItem(m_page, IDC_CHART_CYCLES);
    m_page.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cycles), TRUE);
    ASSERT_EQ(cycles, ::GetFocus());
    for (char key : {'1', '7'})
        ::SendMessageA(::GetFocus(), WM_CHAR, key, 1);
    EXPECT_EQ(Text(IDC_CHART_CYCLES), "17");
    EXPECT_EQ(0, ::SendMessageA(cycles, EM_GETFIRSTVISIBLELINE, 0, 0))
        << "the first digit scrolled out of sight";
    for (const CString& field : NumberFieldsTooNarrow(m_page.m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
    m_page.SaveSettings();
    EXPECT_EQ(ReadSettingInt(SettingId::CritDiagCycles), 17);
}

TEST_F(DialogChartTest, WithoutCyclesNoPeriodIsShown)
{
    CreatePage();
    m_page.Recalculate();
    GetCurrentCalendar()->FreeCycles();
    m_page.Recalculate();
    EXPECT_EQ(Text(IDC_CHART_LUTEAL), "");
    EXPECT_EQ(Text(IDC_CHART_FROM), "");
    EXPECT_EQ(Text(IDC_CHART_TO), "");
}

TEST_F(DialogChartTest, TheChartFillsThePageAndTheButtonsKeepToTheBottom)
{
    CreatePage();
    m_page.MoveWindow(0, 0, 900, 600);
    CRect chart;
    m_page.Chart().GetWindowRect(&chart);
    m_page.ScreenToClient(&chart);
    EXPECT_EQ(chart, CRect(DluToPixels(10, TRUE), DluToPixels(71, FALSE), 900 - DluToPixels(8, TRUE),
                           600 - DluToPixels(24, FALSE)));
    CRect print;
    ::GetWindowRect(::GetDlgItem(m_page, IDC_CHART_PRINT), &print);
    m_page.ScreenToClient(&print);
    EXPECT_EQ(print.TopLeft(), CPoint(900 - DluToPixels(44, TRUE), 600 - DluToPixels(20, FALSE)));
}

TEST_F(DialogChartTest, LeavesAPictureOfThePageBesideTheTests)
{
    CreatePage();
    m_page.ApplyLanguage(FALSE, "Chart");
    EXPECT_EQ(m_page.GetTitle(), "Chart");
    EXPECT_EQ(Text(IDC_CHART_LUTEAL_LABEL), "Recommended luteal phase length:");
    m_page.Recalculate();
    ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWindow(m_host.m_hWnd));
    // build/chart-page.bmp, for a person to look at.
    EXPECT_TRUE(picture.SaveBesideTheTests("chart-page.bmp"));
    CRect chart;
    m_page.Chart().GetWindowRect(&chart);
    m_host.ScreenToClient(&chart);
    int curve = 0;
    for (int y = chart.top; y < chart.bottom; ++y)
        for (int x = chart.left; x < chart.right; ++x)
            curve += picture.At(x, y) == ChartTemperatureColor;
    EXPECT_GT(curve, 100);
}

TEST_F(DialogChartTest, APrinterThatFailsIsReportedAndNothingCountsAsPrinted)
{
    CreatePage();
    {
        ScopedTestPrinter none(ScopedTestPrinter::None);
        EXPECT_EQ(m_page.PrintChart(), 0);
    }
    {
        // A page that cannot be started prints nothing, and the job is dropped.
        ScopedTestPrinter printer;
        printer.failingPage = 1;
        EXPECT_EQ(m_page.PrintChart(), 0);
        EXPECT_EQ(printer.calls, "StartDoc StartPage AbortDoc ");
    }
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{"No printer is found on this computer",
                                                     "Could not start printing the page, please check the "
                                                     "printer cable"}));

    ScopedTestPrinter printer;
    EXPECT_EQ(m_page.PrintChart(), 1);
    EXPECT_EQ(printer.calls, "StartDoc StartPage EndPage EndDoc ");
    EXPECT_EQ(m_boxes.Texts().size(), 2u);
}

TEST_F(DialogChartTest, PrintsTheChartWithItsCaptionsOnThePdfPrinter)
{
    CString folder;
    const CString whyNot = WhyNoPdfPrinter(folder);
    if (!whyNot.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(whyNot);
    CreatePage();
    m_page.Recalculate();
    // The captions of all three curves are printed whether they are drawn or not.
    Check(IDC_CHART_LHTEST, FALSE);

    // The document is named after the application: a name of its own finds this job's file.
    const CString jobName = UniqueJobName("LunavellChartPage");
    {
        ScopedAppName appName(jobName);
        ASSERT_EQ(m_page.PrintChart(), 1);
    }
    EXPECT_TRUE(m_boxes.Texts().empty());

    const CString pdf = WaitForJobFile(folder, jobName);
    ASSERT_FALSE(pdf.IsEmpty()) << "no PDF of the job in " << static_cast<LPCSTR>(folder);
    CString text = PdfText(pdf);
    // The printer's font gives the hyphen as a soft hyphen.
    text.Replace("\xC2\xAD", "-");
    ::DeleteFileA(pdf);
    for (LPCSTR piece :
         {"Menstrual Cycle", "day number of cycle", "fertility", "Chart for basal body temperature (BBT)",
          "Chart for cervical mucus, cervix position and vaginal sensation", "Chart for ovulation / LH test",
          "Average values for last 3 Cycles", "Recommended luteal phase length - 15 Days", "13", "14"})
        EXPECT_GE(text.Find(piece), 0) << piece << " not in:\n" << static_cast<LPCSTR>(text);
}
