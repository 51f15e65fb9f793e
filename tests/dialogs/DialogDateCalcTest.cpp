// The Date/Time Calculator: its figures between two moments, both ways round, and what the dialog
// shows of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dialogs/DialogDateCalc.h"
#include "res/resource.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"

namespace
{
// Checks the date arithmetic by itself and then through the dialog's window. The first test passes
// pairs of moments to ComputeDateDifference, turns the result into a Figures and compares it as
// text with the expected one, in both directions. The dialog tests fix the current time before the
// window is created, feed the pickers through Pick and read the result fields back with Item. Each
// picker change is sent as its own notification, so the results read afterwards reflect the last
// one.
COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// The cases fill this by position, and FiguresOf and Negated do the same, so a change in the order
// of the members has to be made in all of them. The first line splits the span into parts; the
// other two express the whole span in a single unit each.
struct Figures
{
    int years, months, days, weeks, weekDays, hours, minutes, seconds;
    int totalYears, totalMonths, totalWeeks, totalDays;
    LONGLONG totalHours, totalMinutes, totalSeconds;
};

Figures FiguresOf(const DateDifference& d)
{
    return {d.years,      d.months,    d.days,       d.weeks,        d.weekDays,
            d.hours,      d.minutes,   d.seconds,    d.totalYears,   d.totalMonths,
            d.totalWeeks, d.totalDays, d.totalHours, d.totalMinutes, d.totalSeconds};
}

// Zero figures stay plain 0, as integers have no negative zero, so the text of a swapped case
// never holds "-0".
Figures Negated(Figures f)
{
    return {-f.years,      -f.months,    -f.days,       -f.weeks,        -f.weekDays,
            -f.hours,      -f.minutes,   -f.seconds,    -f.totalYears,   -f.totalMonths,
            -f.totalWeeks, -f.totalDays, -f.totalHours, -f.totalMinutes, -f.totalSeconds};
}

// One string holds all fifteen figures, so a single comparison covers a case and a failure prints
// both sets in full. The last three are 64-bit and need %lld.
std::string Text(const Figures& f)
{
    char text[400];
    snprintf(text, sizeof text, "%dy %dm %dd %dw+%dd %dh %dmin %ds | %dy %dm %dw %dd %lldh %lldmin %llds",
             f.years, f.months, f.days, f.weeks, f.weekDays, f.hours, f.minutes, f.seconds, f.totalYears,
             f.totalMonths, f.totalWeeks, f.totalDays, f.totalHours, f.totalMinutes, f.totalSeconds);
    return text;
}
} // namespace

// Each case forwards; backwards every figure is the same with a minus sign.
TEST(DateDifferenceTest, FiguresBetweenTwoMomentsBothWaysRound)
{
    // Weeks and week days restate the months and days; they are not added to them. In the last
    // case a year from 15 January 2004 leaves 61 days to 17 March 2005: 2 months and 2 days, or 8
    // weeks and 5 days. The totals start from the whole span, 366 + 61 = 427 days, which is 61
    // weeks exactly. Over the month end, 29 calendar days less six hours give 28 days and 18
    // hours, and no whole month.
    const struct
    {
        const char* name;
        COleDateTime from, to;
        Figures expected;
    } cases[] = {
        {"equal moments", At(2024, 5, 6, 7, 8, 9), At(2024, 5, 6, 7, 8, 9), {}},
        {"one common year",
         At(2006, 1, 1),
         At(2007, 1, 1),
         {1, 0, 0, 0, 0, 0, 0, 0, 1, 12, 52, 365, 365 * 24, 365 * 1440, 365 * 86400LL}},
        {"36 hours",
         At(2006, 3, 10),
         At(2006, 3, 11, 12),
         {0, 0, 1, 0, 1, 12, 0, 0, 0, 0, 0, 1, 36, 36 * 60, 36 * 3600}},
        // The second day has not reached noon: no whole day has passed.
        {"06:00 the next day",
         At(2006, 1, 1, 12),
         At(2006, 1, 2, 6),
         {0, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 18, 18 * 60, 18 * 3600}},
        {"two weeks less six hours",
         At(2006, 1, 1, 12),
         At(2006, 1, 15, 6),
         {0, 0, 13, 1, 6, 18, 0, 0, 0, 0, 1, 13, 13 * 24 + 18, (13 * 24 + 18) * 60, (13 * 24 + 18) * 3600}},
        {"over a month end",
         At(2006, 1, 31, 12),
         At(2006, 3, 1, 6),
         {0, 0, 28, 4, 0, 18, 0, 0, 0, 0, 4, 28, 28 * 24 + 18, (28 * 24 + 18) * 60, (28 * 24 + 18) * 3600}},
        {"over 29 February",
         At(2004, 2, 28, 12),
         At(2004, 3, 1, 6),
         {0, 0, 1, 0, 1, 18, 0, 0, 0, 0, 0, 1, 42, 42 * 60, 42 * 3600}},
        {"a later time of day",
         At(2004, 1, 15, 8, 30, 15),
         At(2005, 3, 17, 9, 45, 20),
         {1, 2, 2, 8, 5, 1, 15, 5, 1, 14, 61, 427, 427 * 24 + 1, (427 * 24 + 1) * 60 + 15,
          ((427 * 24 + 1) * 60 + 15) * 60LL + 5}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(c.expected), Text(FiguresOf(ComputeDateDifference(c.from, c.to)))) << c.name;
        EXPECT_EQ(Text(Negated(c.expected)), Text(FiguresOf(ComputeDateDifference(c.to, c.from))))
            << c.name << ", swapped";
    }
}

namespace
{
// The result fields of the dialog, one for each of the fifteen figures, for the tests that expect
// the same text in all of them.
const UINT kResults[] = {IDC_DATECALC_YEARS,         IDC_DATECALC_MONTHS,        IDC_DATECALC_DAYS,
                         IDC_DATECALC_HOURS,         IDC_DATECALC_MINUTES,       IDC_DATECALC_SECONDS,
                         IDC_DATECALC_WEEKS,         IDC_DATECALC_WEEK_DAYS,     IDC_DATECALC_TOTAL_YEARS,
                         IDC_DATECALC_TOTAL_MONTHS,  IDC_DATECALC_TOTAL_DAYS,    IDC_DATECALC_TOTAL_HOURS,
                         IDC_DATECALC_TOTAL_MINUTES, IDC_DATECALC_TOTAL_SECONDS, IDC_DATECALC_TOTAL_WEEKS};

class DateCalcTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        // Has to come before Create, because the dialog takes its opening moments from the current
        // time.
        UtilSetTestNow(&m_now);
        ASSERT_TRUE(dialog.Create(IDD_DATECALC, nullptr));
    }
    void TearDown() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        // The fixed time is a member of this fixture, so it is withdrawn before the fixture goes
        // away.
        UtilSetTestNow(NULL);
    }

    // Sets a picker as the user would, its change told to the dialog.
    void Pick(UINT id, const COleDateTime& moment)
    {
        HWND picker = dialog.GetDlgItem(id)->m_hWnd;
        // Zeroed, so dwFlags is 0, which is GDT_VALID: the notification reports a real date and
        // not an empty picker.
        NMDATETIMECHANGE change = {};
        moment.GetAsSystemTime(change.st);
        // Setting the control from code sends no DTN_DATETIMECHANGE, so the message is built and
        // sent by hand below. The control is set first, so that it already holds the new moment
        // when the dialog hears of the change.
        DateTime_SetSystemtime(picker, GDT_VALID, &change.st);
        change.nmhdr.hwndFrom = picker;
        change.nmhdr.idFrom = id;
        change.nmhdr.code = DTN_DATETIMECHANGE;
        dialog.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    }
    // Date and time are two controls, so this sends two notifications. Between them the dialog
    // works with the new date and the old time; only the figures after the second are meaningful.
    void PickFrom(const COleDateTime& moment)
    {
        Pick(IDC_DATECALC_FROM_DATE, moment);
        Pick(IDC_DATECALC_FROM_TIME, moment);
    }
    void PickTo(const COleDateTime& moment)
    {
        Pick(IDC_DATECALC_TO_DATE, moment);
        Pick(IDC_DATECALC_TO_TIME, moment);
    }

    std::string Item(UINT id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCSTR>(text);
    }

    COleDateTime m_now = At(2024, 5, 6, 7, 8, 9);
    CDialogDateCalc dialog;
};
} // namespace

TEST_F(DateCalcTest, OpensAtNowWithEveryResultZero)
{
    for (UINT id : kResults)
        EXPECT_EQ("0", Item(id)) << id;
}

TEST_F(DateCalcTest, EveryPickerChangeShowsTheNewFigures)
{
    PickFrom(At(2006, 1, 1));
    PickTo(At(2007, 1, 1));
    // The totals follow from 365 days: 365 * 24 = 8760 hours, * 60 = 525600 minutes, * 60 =
    // 31536000 seconds. Months show 0 because the twelve are already counted as the year.
    const struct
    {
        UINT id;
        const char* text;
    } shown[] = {{IDC_DATECALC_YEARS, "1"},
                 {IDC_DATECALC_MONTHS, "0"},
                 {IDC_DATECALC_DAYS, "0"},
                 {IDC_DATECALC_TOTAL_YEARS, "1"},
                 {IDC_DATECALC_TOTAL_MONTHS, "12"},
                 {IDC_DATECALC_TOTAL_WEEKS, "52"},
                 {IDC_DATECALC_TOTAL_DAYS, "365"},
                 {IDC_DATECALC_TOTAL_HOURS, "8760"},
                 {IDC_DATECALC_TOTAL_MINUTES, "525600"},
                 {IDC_DATECALC_TOTAL_SECONDS, "31536000"}};
    for (const auto& s : shown)
        EXPECT_EQ(s.text, Item(s.id)) << s.id;

    // Only the time of "to" changes: the combined days borrow from the unfinished day.
    Pick(IDC_DATECALC_FROM_TIME, At(2006, 1, 1, 12));
    // With "from" at noon on 1 January, "to" ends at 06:00 on the next day: 18 hours, or 18 * 3600
    // = 64800 seconds, and no whole day.
    Pick(IDC_DATECALC_TO_DATE, At(2006, 1, 2));
    Pick(IDC_DATECALC_TO_TIME, At(2006, 1, 2, 6));
    EXPECT_EQ("0", Item(IDC_DATECALC_DAYS));
    EXPECT_EQ("18", Item(IDC_DATECALC_HOURS));
    EXPECT_EQ("64800", Item(IDC_DATECALC_TOTAL_SECONDS));

    // Swapped round: the same figures with a minus sign.
    PickFrom(At(2007, 1, 1));
    PickTo(At(2006, 1, 1));
    EXPECT_EQ("-1", Item(IDC_DATECALC_YEARS));
    EXPECT_EQ("-365", Item(IDC_DATECALC_TOTAL_DAYS));
    EXPECT_EQ("-31536000", Item(IDC_DATECALC_TOTAL_SECONDS));
}

TEST_F(DateCalcTest, ClearedResultsShowAStarAndEditsWithoutAWindowAreLeftAlone)
{
    dialog.ClearResults();
    for (UINT id : kResults)
        EXPECT_EQ("*", Item(id)) << id;

    // A CWnd that was never attached has no window handle. These calls, and the one with a null
    // pointer, have nothing to read back: the test asks only that they return.
    CWnd none;
    CDialogDateCalc::SetIntText(&none, 5);
    CDialogDateCalc::SetInt64Text(&none, 5);
    CDialogDateCalc::SetIntText(nullptr, 5);
    // The value does not fit in 32 bits, so a conversion through int would show other digits.
    CDialogDateCalc::SetInt64Text(dialog.GetDlgItem(IDC_DATECALC_TOTAL_SECONDS), -1234567890123LL);
    EXPECT_EQ("-1234567890123", Item(IDC_DATECALC_TOTAL_SECONDS));
}
