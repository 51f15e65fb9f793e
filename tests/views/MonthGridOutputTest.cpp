// What a person sees of the month grid: a picture of a marked month, and a printed page read back.
#include <gtest/gtest.h>

#include <vector>

#include "data/CalendarItem.h"
#include "data/CalendarStore.h"
#include "data/CalendarTheme.h"
#include "data/DataContext.h"
#include "data/DayFlags.h"
#include "dialogs/DialogsContext.h"
#include "tests/support/TestPdf.h"
#include "tests/views/MonthGridTestSupport.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"
#include "views/MonthGridMarks.h"

using namespace monthgrid;

namespace
{
const UINT kGridId = 1110;

// Regular cycles of 28 days with 4 days of menstruation and a luteal phase of 14 days; the one of
// 6 May 2024 contains "today", 15 May. Data saved on the first two weeks of May, intercourse twice.
void OpenFixtureCalendar()
{
    CCalendar* calendar = GetCurrentCalendar();
    ASSERT_EQ(calendar->Open("Preview"), 1);
    CString path;
    ASSERT_TRUE(calendar->GetCycleFilePath(path));
    ::DeleteFileA(path);
    const COleDateTime starts[] = {Day(2024, 3, 11), Day(2024, 4, 8), Day(2024, 5, 6)};
    for (const COleDateTime& start : starts)
        ASSERT_TRUE(calendar->SetCycle(-3, &start, 4, 14, 28));
    ASSERT_TRUE(calendar->Load(nullptr));
    for (int day = 1; day <= 14; ++day)
        calendar->SetInt(CalendarItem::bEdited, 1, 2024, 5, day, FALSE);
    calendar->SetInt(CalendarItem::bInter, 1, 2024, 5, 12, FALSE);
    calendar->SetInt(CalendarItem::bInter, 1, 2024, 5, 18, FALSE);
}

COLORREF ThemeColor(ThemeItem item)
{
    return static_cast<COLORREF>(GetThemeStore()->GetInt(item));
}

// A pixel inside a day's box in its upper left quarter, clear of the number and the marks.
COLORREF BoxPixel(const TestPicture& pixels, const RECT& cell)
{
    return pixels.At(cell.left + 4, cell.top + (cell.bottom - cell.top) / 4 + 2);
}

// A large grid with buttons and hover tracking whose holder marks it by the fertility rules.
struct MarkedGrid
{
    GridHost host;
    TestGrid grid;

    BOOL Create(int width, int height)
    {
        const RECT rect = {0, 0, width, height};
        if (!host.CreateHost(width, height) ||
            !grid.Create(&host, kGridId, &rect, nullptr, TRUE, TRUE, TRUE, TRUE, TRUE))
            return FALSE;
        host.onRange = [this](const RangeCall& call) { MarkCycles(&grid, &call.first, &call.last, TRUE); };
        return TRUE;
    }
};

} // namespace

TEST(MonthGridPicture, DrawsAMarkedMonthAndLeavesItBesideTheTests)
{
    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 0);
    OpenFixtureCalendar();
    MarkedGrid marked;
    ASSERT_TRUE(marked.Create(700, 560));
    TestGrid& grid = marked.grid;
    grid.Refresh();
    ::RedrawWindow(marked.host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWindow(marked.host.m_hWnd));
    // build/month-preview.bmp, for a person to look at.
    EXPECT_TRUE(picture.SaveBesideTheTests("month-preview.bmp"));

    // The marked days show in their theme colours: menstruation from almost full to lighter, the
    // safe days after it, the ovulation day in full colour and the day before menstruation.
    struct Case
    {
        COleDateTime day;
        DWORD flag;
        COLORREF color;
    };
    const Case cases[] = {
        {Day(2024, 5, 6), DayFlag::Crit, UtilColorLighten(ThemeColor(CritBack), 0.01)},
        {Day(2024, 5, 9), DayFlag::Crit, UtilColorLighten(ThemeColor(CritBack), 0.01 + 3 * 0.15)},
        {Day(2024, 5, 10), DayFlag::Safe, ThemeColor(SafeBack)},
        {Day(2024, 5, 20), DayFlag::Ovul, ThemeColor(OvulBack)},
        {Day(2024, 5, 18), DayFlag::Ovul, UtilColorLighten(ThemeColor(OvulBack), 0.38)},
        {Day(2024, 6, 2), DayFlag::Before, ThemeColor(BeforeBack)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.day.GetMonth() << "/" << c.day.GetDay());
        EXPECT_NE(grid.GetDayFlags(c.day) & c.flag, 0u);
        RECT cell;
        ASSERT_TRUE(grid.GetDayRect(c.day, &cell));
        EXPECT_EQ(BoxPixel(picture, cell), c.color);
    }
}

TEST(MonthGridPrinting, PrintsTheMonthWithTitleAndLegendOnThePdfPrinter)
{
    CString folder;
    const CString whyNot = WhyNoPdfPrinter(folder);
    if (!whyNot.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(whyNot);

    GridClock clock(COleDateTime(2024, 5, 15, 10, 0, 0), 1);
    OpenFixtureCalendar();
    MarkedGrid marked;
    ASSERT_TRUE(marked.Create(400, 320));
    TestGrid& grid = marked.grid;
    LegendOwner owner;
    ASSERT_TRUE(owner.CreateOwner());

    CDC dc;
    ASSERT_TRUE(dc.CreateDC("WINSPOOL", DefaultPrinter(), nullptr, nullptr));
    const CString jobName = UniqueJobName("LunavellMonthGrid");
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = jobName;
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    const RECT page = {200, 200, dc.GetDeviceCaps(HORZRES) - 200, dc.GetDeviceCaps(VERTRES) - 200};
    grid.Print(&dc, "Lunavell (Preview)", &page, TRUE, &owner);
    dc.EndPage();
    dc.EndDoc();

    const CString pdf = WaitForJobFile(folder, jobName);
    ASSERT_FALSE(pdf.IsEmpty()) << "no PDF of the job in " << static_cast<LPCSTR>(folder);
    const CString text = PdfText(pdf);
    ::DeleteFileA(pdf);
    ASSERT_FALSE(text.IsEmpty());

    CString month;
    ASSERT_TRUE(UtilGetMonthOrWeekdayName(Day(2024, 5, 1), TRUE, TRUE, month));
    CString caption;
    caption.Format("%s 2024", static_cast<LPCSTR>(month));
    std::vector<CString> expected = {caption, "Lunavell (Preview)", "Last day before menstruation",
                                     "Days of the current menstrual cycle",
                                     "There was an intercourse on this day"};
    for (int weekday = 1; weekday <= 7; ++weekday)
    {
        CString name;
        ASSERT_TRUE(UtilGetMonthOrWeekdayNameByIndex(weekday, FALSE, FALSE, name));
        expected.push_back(name);
    }
    for (const CString& piece : expected)
        EXPECT_GE(text.Find(piece), 0) << static_cast<LPCSTR>(piece) << " not in:\n"
                                       << static_cast<LPCSTR>(text);

    // The 42 days in order after the weekday header, Sunday first: 28 April to 8 June.
    int at = text.Find("\n", text.Find(expected.back()));
    for (COleDateTime day = Day(2024, 4, 28); day <= Day(2024, 6, 8); day += COleDateTimeSpan(1, 0, 0, 0))
    {
        CString number;
        number.Format("\n%d\n", day.GetDay());
        const int found = text.Find(number, at);
        ASSERT_GE(found, 0) << "day " << day.GetMonth() << "/" << day.GetDay();
        at = found + 1;
    }

    // The screen grid is back in its window with its marks.
    RECT cell;
    ASSERT_TRUE(grid.GetDayRect(Day(2024, 5, 6), &cell));
    EXPECT_LE(cell.bottom, 320);
    EXPECT_NE(grid.GetDayFlags(Day(2024, 5, 6)) & DayFlag::Crit, 0u);
}
