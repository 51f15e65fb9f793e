// The gender prediction: the conception chart and the dialog that follows its two lists.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "dialogs/DialogGender.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"

namespace
{
// Checks the chart lookup, the conversion of an age to a chart row, and the dialog that joins the
// two. The chart is addressed by zero-based indexes: month 0 is January and row 0 is age 18. The
// dialog tests run on a fixed date with a calendar opened for them, because the dialog takes its
// first month from today and its first age from that calendar. Select then changes a list as a
// user would, and Result reads the prediction shown.
const int kBoy = 1, kGirl = 0;
}

TEST(GenderChart, ValuesAtTheEdgesOfTheChart)
{
    struct Case
    {
        int month; // index from January
        int age;   // index from 18
        int value;
    };
    // An index outside the chart gives kGirl and is not moved to the nearest cell: month 1 is a
    // boy at row 27 but a girl at row 28.
    const Case cases[] = {
        {0, 0, kGirl},  {1, 0, kBoy},   {11, 0, kBoy},   {0, 27, kGirl},
        {1, 27, kBoy},  {11, 27, kBoy}, {-1, 0, kGirl},  {0, -1, kGirl},
        {12, 5, kGirl}, {1, 28, kGirl}, {-1, -1, kGirl}, {4, 26, kBoy}, // 44 and May
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupGenderChart(c.month, c.age), c.value) << c.month << " " << c.age;
    // 21: a boy in January only.
    EXPECT_EQ(LookupGenderChart(0, 3), kBoy);
    for (int month = 1; month < 12; ++month)
        EXPECT_EQ(LookupGenderChart(month, 3), kGirl) << month;
}

TEST(GenderChart, AgesOutsideTheChartTakeItsNearestRow)
{
    // Pairs of age and row. Inside the chart the row is the age less 18, so 30 gives 12; below 18
    // it stays at 0 and above 45 at 27.
    const int cases[][2] = {{17, 0}, {16, 0}, {0, 0}, {18, 0}, {30, 12}, {45, 27}, {50, 27}};
    for (const auto& c : cases)
        EXPECT_EQ(GenderChartAgeIndex(c[0]), c[1]) << c[0];
}

namespace
{
class GenderDialogTest : public testing::Test
{
  protected:
    GenderDialogTest()
    {
        // The members, m_program among them, are built before this body runs, so the program
        // folder is in place when the calendar is opened.
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        UtilSetTestNow(&m_now);
        EXPECT_TRUE(GetCurrentCalendar()->Open("Gender"));
    }
    // The body runs before the members are destroyed, so the window is closed and the calendar
    // reset while the program folder still exists.
    ~GenderDialogTest() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        UtilSetTestNow(NULL);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }
    std::string Result() const
    {
        CString text;
        dialog.GetDlgItemText(IDC_GENDER_RESULT, text);
        return static_cast<LPCSTR>(text);
    }
    int Selected(UINT id) const { return static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCURSEL)); }
    void Select(UINT id, int index)
    {
        // CB_SETCURSEL from code sends no CBN_SELCHANGE, so the dialog would keep its old result
        // without the message sent next.
        dialog.SendDlgItemMessage(id, CB_SETCURSEL, index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }

    COleDateTime m_now = COleDateTime(2024, 2, 10, 9, 0, 0);
    TestProgramFolder m_program;
    CDialogGender dialog;
};
} // namespace

TEST_F(GenderDialogTest, StartsAtTheStoredAgeClampedToTheChartAndTheCurrentMonth)
{
    struct Case
    {
        int stored; // 0: none stored
        int selected;
    };
    // The case with nothing stored must come first, as each later pass leaves its age in the same
    // calendar. 31 selects row 31 - 18 = 13.
    for (const Case& c : {Case{0, 0}, Case{16, 0}, Case{31, 13}, Case{50, 27}})
    {
        SCOPED_TRACE(c.stored);
        if (c.stored != 0)
            GetCurrentCalendar()->SetInt(CalendarItem::nOptAge, c.stored, 0, 0, 0, FALSE);
        ASSERT_TRUE(dialog.Create(IDD_GENDER, nullptr));
        EXPECT_EQ(Selected(IDC_GENDER_AGE), c.selected);
        EXPECT_EQ(Selected(IDC_GENDER_MONTH), 1) << "February, the month of today";
        EXPECT_EQ(dialog.SendDlgItemMessage(IDC_GENDER_AGE, CB_GETCOUNT), 28);
        // The next pass creates the window again on the same dialog object, so this one has to be
        // gone by then.
        dialog.DestroyWindow();
    }
}

TEST_F(GenderDialogTest, TheResultFollowsTheLists)
{
    ASSERT_TRUE(dialog.Create(IDD_GENDER, nullptr));
    EXPECT_EQ(Result(), "Boy") << "18 and February";
    Select(IDC_GENDER_MONTH, 0);
    EXPECT_EQ(Result(), "Girl") << "18 and January";
    Select(IDC_GENDER_AGE, 3);
    EXPECT_EQ(Result(), "Boy") << "21 and January";
    Select(IDC_GENDER_MONTH, 6);
    EXPECT_EQ(Result(), "Girl") << "21 and July";
    CString month;
    dialog.GetDlgItemText(IDC_GENDER_MONTH, month);
    CString july;
    // Months count from 1 here but from 0 in the list: index 6 above and 7 here both mean July.
    UtilGetMonthOrWeekdayNameByIndex(7, TRUE, TRUE, july);
    EXPECT_STREQ(month, july);

    // build/gender-prediction.bmp, for a person to look at.
    dialog.ShowWindow(SW_SHOW);
    ::RedrawWindow(dialog.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    EXPECT_TRUE(picture.CaptureWindow(dialog.m_hWnd) && picture.SaveBesideTheTests("gender-prediction.bmp"));
}
