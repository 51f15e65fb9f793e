// The real Lunavell.exe with a calendar of known cycles around the real today: the Half a Year page
// in the theme's colours with its stepping buttons, and the month printouts through the print options
// on the PDF printer, read back from the printed file.
#include "app/AppAccess.h"
#include "data/CalendarTheme.h"
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
const char kCalendar[] = "Known Cycles";

// Whether the control shows in the window's picture: its middle row differs from the dialog's
// background just left of it.
bool IsPainted(const TestPicture& picture, HWND dialog, int id)
{
    const CRect window = ScreenRect(dialog);
    CRect control = ScreenRect(::GetDlgItem(dialog, id));
    control.OffsetRect(-window.left, -window.top);
    const int y = control.top + control.Height() / 2;
    if (control.left < 3 || control.right > picture.Width() || y >= picture.Height())
        return false;
    const COLORREF background = picture.At(control.left - 3, y);
    for (int x = control.left; x < control.right; ++x)
        if (picture.At(x, y) != background)
            return true;
    return false;
}

int FirstMonthOfHalf(const COleDateTime& day)
{
    return day.GetMonth() >= 7 ? 7 : 1;
}

CString Caption(int year, int month)
{
    CString name, caption;
    UtilGetMonthOrWeekdayName(COleDateTime(year, month, 1, 0, 0, 0), TRUE, TRUE, name);
    caption.Format("%s %d", static_cast<LPCSTR>(name), year);
    return caption;
}

class HalfYearEndToEnd : public LunavellRunTest
{
  protected:
    // Cycles of 28 days from the 3rd of this month and the one before it.
    void StartWithKnownCycles()
    {
        m_today = UtilGetToday();
        m_start = COleDateTime(m_today.GetYear(), m_today.GetMonth(), 3, 0, 0, 0);
        const COleDateTime before = AddDays(m_start, -28);
        CString cycles;
        cycles.Format("%04d/%02d/%02d,04,14,28\r\n%04d/%02d/%02d,04,14,28\r\n", before.GetYear(),
                      before.GetMonth(), before.GetDay(), m_start.GetYear(), m_start.GetMonth(),
                      m_start.GetDay());
        UseCalendar(kCalendar, cycles);
        // No day lights up under a cursor left over the window by other tests.
        MoveTheMouseAway();
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(m_main, nullptr);
    }

    HWND ShowHalfYear()
    {
        ::PostMessageA(m_main, WM_COMMAND, ID_SWITCH_HALFYEAR, 0);
        HWND page = nullptr;
        WaitFor(
            [&]
            {
                page = FindChild(m_main, 0, "Half a Year");
                return page != nullptr && ::IsWindowVisible(page);
            });
        return page;
    }

    // The menstruation day of the cycle of the 3rd, the 4th when today is the 3rd, and its colour.
    void CurrentMenstruationDay(COleDateTime& day, COLORREF& colour) const
    {
        const BOOL todayIsFirst = m_today.GetDay() == 3;
        day = AddDays(m_start, todayIsFirst ? 1 : 0);
        const double fraction = todayIsFirst ? 0.01 + 0.6 / 4 : 0.01;
        colour = UtilColorLighten(static_cast<COLORREF>(GetThemeStore()->GetInt(CritBack)), fraction);
    }

    COLORREF ProbeDay(HWND page, const COleDateTime& day, int firstMonth)
    {
        HWND grid = ::GetDlgItem(page, IDC_HALFYEAR_GRID_FIRST + day.GetMonth() - firstMonth);
        TestPicture picture;
        if (grid == nullptr || !picture.CaptureFromScreen(grid))
            return CLR_INVALID;
        return DayBoxPixel(picture, DayCell(grid, day, day));
    }

    void Click(HWND page, int id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }

    BOOL Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)); }

    HWND WaitForPrintOptions()
    {
        HWND options = nullptr;
        WaitFor(
            [&]
            {
                for (HWND dialog : DialogsOf(m_process))
                    if (::IsWindowVisible(dialog) && WindowText(dialog) == "Print Options")
                        options = dialog;
                return options != nullptr;
            });
        return options;
    }

    // Runs a print command through the options dialog; the file it printed, known by a text it
    // holds, or empty.
    CString Print(UINT command, const CString& holding, UINT share, int copies, int title,
                  const char* screenshot = nullptr)
    {
        const PrinterTurn turn;
        ::PostMessageA(m_main, WM_COMMAND, command, 0);
        HWND options = WaitForPrintOptions();
        EXPECT_NE(options, nullptr);
        if (options == nullptr)
            return "";
        HWND titleBox = ::GetDlgItem(options, IDC_PRINTMON_TITLE);
        m_titleBoxEnabled = ::IsWindowEnabled(titleBox);
        m_titleBoxChecked = ::SendMessageA(titleBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        Click(options, share);
        CString text;
        text.Format("%d", copies);
        ::SendMessageA(::GetDlgItem(options, IDC_PRINTMON_COPIES), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
        if (title >= 0)
            ::SendMessageA(titleBox, BM_SETCHECK, title ? BST_CHECKED : BST_UNCHECKED, 0);
        if (screenshot != nullptr)
        {
            // The dialog has just been shown: its last controls may not be painted yet.
            TestPicture picture;
            EXPECT_TRUE(WaitFor(
                [&]
                { return picture.CaptureWholeWindow(options) && IsPainted(picture, options, IDCANCEL); }));
            EXPECT_TRUE(picture.SaveBesideTheTests(screenshot));
        }
        ::PostMessageA(::GetDlgItem(options, IDOK), BM_CLICK, 0, 0);
        const CString pdf = WaitForPrintedFile(m_pdfFolder, turn.since, holding);
        EXPECT_FALSE(pdf.IsEmpty()) << "no printed file in " << static_cast<LPCSTR>(m_pdfFolder);
        return pdf;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
    COleDateTime m_today;
    COleDateTime m_start;
    CString m_pdfFolder;
    BOOL m_titleBoxEnabled = FALSE;
    BOOL m_titleBoxChecked = FALSE;
};
} // namespace

TEST_F(HalfYearEndToEnd, ShowsTodaysHalfYearInTheThemeColoursAndStepsByHalfAYear)
{
    StartWithKnownCycles();
    HWND page = ShowHalfYear();
    ASSERT_NE(page, nullptr);
    ::RedrawWindow(m_main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    const int firstMonth = FirstMonthOfHalf(m_today);
    COleDateTime mensDay;
    COLORREF mensColour;
    CurrentMenstruationDay(mensDay, mensColour);
    // The grids are marked and painted after they are shown: wait for the colour.
    EXPECT_TRUE(WaitFor([&] { return ProbeDay(page, mensDay, firstMonth) == mensColour; }))
        << ProbeDay(page, mensDay, firstMonth);
    EXPECT_TRUE(Enabled(page, IDC_HALFYEAR_PREVIOUS));
    EXPECT_FALSE(Enabled(page, IDC_HALFYEAR_TODAY));
    EXPECT_TRUE(Enabled(page, IDC_HALFYEAR_NEXT));

    TestPicture window;
    ASSERT_TRUE(window.CaptureFromScreen(m_main));
    EXPECT_TRUE(window.SaveBesideTheTests("half-year.bmp"));

    // The first menstruation of the next half-year: a whole cycle after the 3rd, 28 days at a time.
    const COleDateTime nextHalf = firstMonth == 1 ? COleDateTime(m_today.GetYear(), 7, 1, 0, 0, 0)
                                                  : COleDateTime(m_today.GetYear() + 1, 1, 1, 0, 0, 0);
    COleDateTime nextMens = m_start;
    while (nextMens < nextHalf)
        nextMens = AddDays(nextMens, 28);
    const COLORREF crit = UtilColorLighten(static_cast<COLORREF>(GetThemeStore()->GetInt(CritBack)), 0.01);

    Click(page, IDC_HALFYEAR_NEXT);
    ::RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(ProbeDay(page, nextMens, nextHalf.GetMonth()), crit);
    EXPECT_TRUE(Enabled(page, IDC_HALFYEAR_TODAY));
    TestPicture next;
    ASSERT_TRUE(next.CaptureFromScreen(m_main));
    EXPECT_TRUE(next.SaveBesideTheTests("half-year-next.bmp"));

    Click(page, IDC_HALFYEAR_PREVIOUS);
    EXPECT_FALSE(Enabled(page, IDC_HALFYEAR_TODAY));
    Click(page, IDC_HALFYEAR_NEXT);
    Click(page, IDC_HALFYEAR_TODAY);
    EXPECT_FALSE(Enabled(page, IDC_HALFYEAR_TODAY));
    ::RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The grids are marked and painted after they are shown: wait for the colour.
    EXPECT_TRUE(WaitFor([&] { return ProbeDay(page, mensDay, firstMonth) == mensColour; }))
        << ProbeDay(page, mensDay, firstMonth);
}

TEST_F(HalfYearEndToEnd, PrintsTheHalfYearAndTheMonthAsTheOptionsSay)
{
    const CString whyNot = WhyNoPdfPrinter(m_pdfFolder);
    if (!whyNot.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(whyNot);
    StartWithKnownCycles();
    const int year = m_today.GetYear();
    const int firstMonth = FirstMonthOfHalf(m_today);

    // The whole page: the six captions, three to a row, in the order of the months.
    CString firstName;
    UtilGetMonthOrWeekdayName(COleDateTime(year, firstMonth, 1, 0, 0, 0), TRUE, TRUE, firstName);
    CString pdf = Print(ID_PRINT_HALFYEAR, firstName, IDC_PRINTMON_WHOLE, 1, -1, "print-options.bmp");
    ASSERT_FALSE(pdf.IsEmpty());
    EXPECT_FALSE(m_titleBoxEnabled) << "no title on a half-year";
    double pageHeight = 0;
    std::vector<PdfWord> words = PdfWords(pdf, pageHeight);
    ::DeleteFileA(pdf);
    std::vector<std::pair<std::pair<int, double>, int>> captions; // ((row, x), month)
    for (int i = 0; i < 6; ++i)
    {
        CString name;
        UtilGetMonthOrWeekdayName(COleDateTime(year, firstMonth + i, 1, 0, 0, 0), TRUE, TRUE, name);
        const auto found =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == name; });
        ASSERT_NE(found, words.end()) << static_cast<LPCSTR>(Caption(year, firstMonth + i));
        captions.push_back({{found->yMin < pageHeight / 3 ? 0 : 1, found->xMin}, firstMonth + i});
    }
    std::sort(captions.begin(), captions.end());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(captions[i].second, firstMonth + i) << "position " << i;

    // Half the page, two copies: two pages, every word in the upper half.
    pdf = Print(ID_PRINT_HALFYEAR, firstName, IDC_PRINTMON_HALF, 2, -1);
    ASSERT_FALSE(pdf.IsEmpty());
    words = PdfWords(pdf, pageHeight);
    ::DeleteFileA(pdf);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.back().page, 2);
    for (const PdfWord& word : words)
        EXPECT_LE(word.yMax, pageHeight / 2 + 1) << static_cast<LPCSTR>(word.text);

    // The Month page after a half-year: the title box starts cleared; with and without the title.
    CString title;
    title.Format("Lunavell (%s)", kCalendar);
    pdf = Print(ID_PRINT_MONTH, Caption(year, m_today.GetMonth()), IDC_PRINTMON_WHOLE, 1, 1);
    ASSERT_FALSE(pdf.IsEmpty());
    EXPECT_TRUE(m_titleBoxEnabled);
    EXPECT_FALSE(m_titleBoxChecked);
    CString text = PdfText(pdf);
    ::DeleteFileA(pdf);
    EXPECT_NE(text.Find(title), -1);
    EXPECT_NE(text.Find(Caption(year, m_today.GetMonth())), -1);

    pdf = Print(ID_PRINT_MONTH, Caption(year, m_today.GetMonth()), IDC_PRINTMON_WHOLE, 1, 0);
    ASSERT_FALSE(pdf.IsEmpty());
    EXPECT_TRUE(m_titleBoxChecked) << "the title as chosen last";
    text = PdfText(pdf);
    ::DeleteFileA(pdf);
    EXPECT_EQ(text.Find(title), -1);
    EXPECT_NE(text.Find(Caption(year, m_today.GetMonth())), -1);
}
