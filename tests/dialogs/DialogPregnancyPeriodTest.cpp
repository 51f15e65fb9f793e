// Changing a Period: the three forms kept in step while the user types, what OK stores and what
// Cancel keeps.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "dialogs/DialogPregnancyPeriod.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestClipboard.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestPicture.h"

namespace
{
using Strings = std::vector<std::string>;

// Holds one modeless dialog over a calendar opened fresh for each test. The helpers differ in how
// input arrives: Type replaces a field's whole text, PressKeys sends single characters that the
// edit may refuse, and Press and Choose send button commands.
class PregnancyPeriodTest : public testing::Test
{
  protected:
    PregnancyPeriodTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        // EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(GetCurrentCalendar()->Open("Period"));
    }
    ~PregnancyPeriodTest() override
    {
        // A test that never reached Open, or whose Create failed, has no window to destroy.
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    void Open()
    {
        ASSERT_TRUE(dialog.Create(IDD_PREGNANCY_PERIOD, nullptr));
        dialog.ShowWindow(SW_SHOW);
    }
    int Stored() const { return GetCurrentCalendar()->GetInt(CalendarItem::n9MonPeriod, 0, 0, 0); }
    void Store(int days) { GetCurrentCalendar()->SetInt(CalendarItem::n9MonPeriod, days, 0, 0, 0, FALSE); }

    // As the user types into the edit: it has the focus while its text changes.
    void Type(UINT id, LPCSTR text)
    {
        // The focus comes first because the dialog updates the other forms only for a change in
        // the focused field. A disabled edit cannot take the focus, so the field's form has to be
        // chosen before typing into it.
        HWND edit = dialog.GetDlgItem(id)->m_hWnd;
        ::SetFocus(edit);
        ::SetWindowTextA(edit, text);
    }
    // As the user presses keys in the edit, one character after the other.
    void PressKeys(UINT id, LPCSTR keys)
    {
        // Selects the whole text, so the first key replaces the old number instead of being added
        // to it.
        HWND edit = dialog.GetDlgItem(id)->m_hWnd;
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        // WM_CHAR passes through the edit's own input handling, where its limit on digits applies.
        // Text set by SetWindowText, as in Type, is not held to that limit.
        for (LPCSTR key = keys; *key != '\0'; ++key)
            ::SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*key), 1);
    }
    std::string Item(UINT id) const
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCSTR>(text);
    }
    // Days; weeks and days; months and days.
    Strings Forms() const
    {
        // The order of every expected list below. For 267 days it reads 267; 38 and 1, as 38 * 7 +
        // 1 = 267; 8 and 27, as 8 * 30 + 27 = 267.
        return {Item(IDC_PERIOD_DAYS), Item(IDC_PERIOD_WEEKS), Item(IDC_PERIOD_WEEK_DAYS),
                Item(IDC_PERIOD_MONTHS), Item(IDC_PERIOD_MONTH_DAYS)};
    }
    void Choose(UINT radio)
    {
        // CheckRadioButton moves only the mark and notifies nobody. The BN_CLICKED sent after it
        // is what makes the dialog enable the chosen form and disable the others.
        dialog.CheckRadioButton(IDC_PERIOD_DAYS_RADIO, IDC_PERIOD_MONTHS_RADIO, radio);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(radio)->m_hWnd));
    }
    // Sends the command a button would send, without clicking the button, so even a greyed OK has
    // its command delivered to the dialog.
    void Press(UINT id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    BOOL Enabled(UINT id) const { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

    // Declared before the dialog and built before the constructor's body, so it exists when the
    // calendar is opened and goes only after the destructor has reset the calendar.
    TestProgramFolder m_program;
    CDialogPregnancyPeriod dialog;
};
} // namespace

TEST_F(PregnancyPeriodTest, OpensWithTheDefaultInEveryFormAndTheDaysFormChosen)
{
    Open();
    EXPECT_EQ(Forms(), (Strings{"267", "38", "1", "8", "27"}));
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PERIOD_DAYS_RADIO), BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_PERIOD_DAYS));
    EXPECT_FALSE(Enabled(IDC_PERIOD_WEEKS));
    // The arrows of a form that is not chosen are off together with its fields.
    EXPECT_FALSE(Enabled(IDC_PERIOD_MONTH_DAYS_SPIN));

    // build/pregnancy-period.bmp, for a person to look at.
    ::RedrawWindow(dialog.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    EXPECT_TRUE(picture.CaptureWindow(dialog.m_hWnd) && picture.SaveBesideTheTests("pregnancy-period.bmp"));
}

TEST_F(PregnancyPeriodTest, TypingInOneFormSetsTheOthers)
{
    struct Case
    {
        UINT radio;
        std::vector<std::pair<UINT, LPCSTR>> typed;
        Strings forms;
    };
    // The form typed in keeps its numbers as typed, even past a full month or week: 2 months and
    // 35 days stay so, while the others show 2 * 30 + 35 = 95 days and 13 * 7 + 4. An emptied
    // weeks field counts as 0 and stays empty.
    const Case cases[] = {
        {IDC_PERIOD_DAYS_RADIO, {{IDC_PERIOD_DAYS, "280"}}, {"280", "40", "0", "9", "10"}},
        {IDC_PERIOD_MONTHS_RADIO,
         {{IDC_PERIOD_MONTHS, "2"}, {IDC_PERIOD_MONTH_DAYS, "35"}},
         {"95", "13", "4", "2", "35"}},
        {IDC_PERIOD_WEEKS_RADIO,
         {{IDC_PERIOD_WEEKS, "1"}, {IDC_PERIOD_WEEK_DAYS, "10"}},
         {"17", "1", "10", "0", "17"}},
        {IDC_PERIOD_WEEKS_RADIO,
         {{IDC_PERIOD_WEEKS, ""}, {IDC_PERIOD_WEEK_DAYS, "3"}},
         {"3", "", "3", "0", "3"}},
    };
    Open();
    // One dialog serves all cases, so each starts from the numbers the last one left. A case that
    // types two fields passes through a mixed total first, and only the final state is compared.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.forms[0]);
        Choose(c.radio);
        for (const auto& typed : c.typed)
            Type(typed.first, typed.second);
        EXPECT_EQ(Forms(), c.forms);
    }
}

TEST_F(PregnancyPeriodTest, AChangeWithoutTheFocusStartsNoUpdate)
{
    Open();
    ::SetFocus(dialog.GetDlgItem(IDOK)->m_hWnd);
    // The days field shows 100 while the other forms still stand for 267. Without the focus rule,
    // text set by the program would count as typing.
    dialog.SetDlgItemText(IDC_PERIOD_DAYS, "100");
    EXPECT_EQ(Forms(), (Strings{"100", "38", "1", "8", "27"}));
}

TEST_F(PregnancyPeriodTest, OkStoresTheDaysFieldWhicheverFormIsChosen)
{
    Open();
    Type(IDC_PERIOD_DAYS, "280");
    Choose(IDC_PERIOD_WEEKS_RADIO);
    // The days field is now greyed but still holds its text, and OK stores that number.
    EXPECT_FALSE(Enabled(IDC_PERIOD_DAYS));
    EXPECT_FALSE(Enabled(IDC_PERIOD_DAYS_SPIN));
    EXPECT_FALSE(Enabled(IDC_PERIOD_MONTHS));
    EXPECT_FALSE(Enabled(IDC_PERIOD_MONTH_DAYS));
    EXPECT_TRUE(Enabled(IDC_PERIOD_WEEKS));
    EXPECT_TRUE(Enabled(IDC_PERIOD_WEEK_DAYS_SPIN));
    Press(IDOK);
    EXPECT_EQ(Stored(), 280);
}

TEST_F(PregnancyPeriodTest, CancelKeepsTheStoredPeriod)
{
    // A period other than the default 267, so that falling back to the default would be noticed as
    // well as storing the typed 300.
    Store(250);
    Open();
    Type(IDC_PERIOD_DAYS, "300");
    Press(IDCANCEL);
    EXPECT_EQ(Stored(), 250);
}

TEST_F(PregnancyPeriodTest, AnEmptyDaysFieldIsStoredAsNothing)
{
    Open();
    Type(IDC_PERIOD_DAYS, "");
    // The emptied field stays empty while the other forms show 0. OK stays enabled and stores 0.
    EXPECT_EQ(Forms(), (Strings{"", "0", "0", "0", "0"}));
    EXPECT_TRUE(Enabled(IDOK));
    Press(IDOK);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(PregnancyPeriodTest, ATotalBeyondTheDaysFieldIsShownAndCannotBeStored)
{
    Store(280);
    Open();
    Choose(IDC_PERIOD_WEEKS_RADIO);
    Type(IDC_PERIOD_WEEKS, "1500");
    // 1500 * 7 = 10500 = 350 * 30. The total has five digits and is shown whole, though the days
    // field takes only four from the keyboard.
    EXPECT_EQ(Forms(), (Strings{"10500", "1500", "0", "350", "0"}));
    EXPECT_FALSE(Enabled(IDOK)) << "the days field cannot hold the total";
    // The command is delivered although the button is off, so the dialog itself has to refuse it,
    // and the stored 280 has to survive.
    Press(IDOK);
    EXPECT_EQ(Stored(), 280) << "neither 0 nor a cut period is stored";

    Choose(IDC_PERIOD_MONTHS_RADIO);
    Type(IDC_PERIOD_MONTHS, "333");
    Type(IDC_PERIOD_MONTH_DAYS, "10");
    // 333 * 30 + 10 = 10000 is the first total too large for OK. One day less gives 9999, which is
    // allowed, so both sides of the limit are tried.
    EXPECT_EQ(Forms(), (Strings{"10000", "1428", "4", "333", "10"}));
    EXPECT_FALSE(Enabled(IDOK));
    Type(IDC_PERIOD_MONTH_DAYS, "9");
    EXPECT_EQ(Item(IDC_PERIOD_DAYS), "9999");
    EXPECT_TRUE(Enabled(IDOK)) << "the largest period the field holds";
    Press(IDOK);
    EXPECT_EQ(Stored(), 9999);
}

TEST_F(PregnancyPeriodTest, AFieldTakesNoMoreDigitsThanItsRangeHolds)
{
    struct Case
    {
        UINT radio;
        std::vector<std::pair<UINT, LPCSTR>> pressed;
        Strings forms;
        BOOL ok;
    };
    // The fifth and later digits are dropped: 99999 weeks become 9999, and 9999 * 7 + 1 = 69994 =
    // 2333 * 30 + 4. 123456 days become 1234 = 176 * 7 + 2, and 28000 becomes 2800 = 93 * 30 + 10.
    const Case cases[] = {
        // 9999 weeks and a day are more days than the days field holds: shown, and OK refuses them.
        {IDC_PERIOD_WEEKS_RADIO,
         {{IDC_PERIOD_WEEKS, "99999"}, {IDC_PERIOD_WEEK_DAYS, "1"}},
         {"69994", "9999", "1", "2333", "4"},
         FALSE},
        {IDC_PERIOD_MONTHS_RADIO,
         {{IDC_PERIOD_MONTHS, "0"}, {IDC_PERIOD_MONTH_DAYS, "123456"}},
         {"1234", "176", "2", "0", "1234"},
         TRUE},
        {IDC_PERIOD_DAYS_RADIO, {{IDC_PERIOD_DAYS, "28000"}}, {"2800", "400", "0", "93", "10"}, TRUE},
    };
    Store(280);
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.forms[0]);
        Choose(c.radio);
        for (const auto& pressed : c.pressed)
            PressKeys(pressed.first, pressed.second);
        EXPECT_EQ(Forms(), c.forms);
        EXPECT_EQ(Enabled(IDOK), c.ok);
    }
    // The last case leaves a total that OK accepts. Refused totals on the way there must not keep
    // a later valid one from being stored.
    Press(IDOK);
    EXPECT_EQ(Stored(), 2800) << "the period the fields show";
}

// Every form's fields stand whole beside their arrows, four digits each.
TEST_F(PregnancyPeriodTest, TheFieldsShowTheirLargestNumbersWhole)
{
    Open();
    // Each field returned is a failure of its own, so one run names them all. An empty list
    // passes.
    for (const CString& field : NumberFieldsTooNarrow(dialog.m_hWnd))
        ADD_FAILURE() << static_cast<LPCSTR>(field);
}

TEST_F(PregnancyPeriodTest, APastedNumberIsCutToTheDigitsTheFieldHolds)
{
    ASSERT_TRUE(PutTextOnClipboard("12345"));
    Open();
    HWND days = dialog.GetDlgItem(IDC_PERIOD_DAYS)->m_hWnd;
    ::SetFocus(days);
    ::SendMessageA(days, EM_SETSEL, 0, -1);
    ::SendMessageA(days, WM_PASTE, 0, 0);
    // A paste is held to four digits like typing: 12345 becomes 1234, which is 176 * 7 + 2 and 41
    // * 30 + 4. The old number was selected first, so nothing of it remains.
    EXPECT_EQ(Forms(), (Strings{"1234", "176", "2", "41", "4"}));
}
