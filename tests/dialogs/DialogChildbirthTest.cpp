// The Childbirth Date tool: the dates linked by the period, the facts on screen, the famous
// birthdays and their copies, the text report and the printout.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogChildbirth.h"
#include "res/resource.h"
#include "tests/dialogs/ReportSaveCheck.h"
#include "tests/support/FileWriteCutter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestClipboard.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPicture.h"
#include "tests/support/TestPrinter.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

namespace
{
using Strings = std::vector<std::string>;

// The value controls of the facts, in the order of the report.
const UINT kFactIds[] = {IDC_BIRTH_WEEKDAY,    IDC_BIRTH_LEAP,      IDC_BIRTH_DAYNUMBER, IDC_BIRTH_WEEK,
                         IDC_BIRTH_QUARTER,    IDC_BIRTH_SEASON,    IDC_BIRTH_ZODIAC,    IDC_BIRTH_ANIMAL,
                         IDC_BIRTH_MOON_PHASE, IDC_BIRTH_PREV_FULL, IDC_BIRTH_NEXT_FULL, IDC_BIRTH_PREV_NEW,
                         IDC_BIRTH_NEXT_NEW};

// More days than lie between the pickers' first and last day, which only an edited item file holds:
// no conception the pickers show has a childbirth the date type can hold.
const int kPeriodBeyondThePickers = 3100000;

// Expected dates go through the application's own formatter, so the comparisons hold under
// whatever regional settings the test machine has.
std::string Long(const COleDateTime& date, BOOL withWeekday = FALSE)
{
    CString text;
    UtilFormatLongDate(date, withWeekday, text);
    return static_cast<LPCSTR>(text);
}

// Reads in binary mode to keep "\r\n" as written. The text is gathered in blocks until fread
// returns 0, and a missing file gives an empty string.
std::string ReadFile(const CString& path)
{
    std::string text;
    if (FILE* file = fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        fclose(file);
    }
    return text;
}

// The states of the Copy and Copy All items of the menu shown, read before it is closed.
std::vector<UINT> g_menuStates;

// Runs as a timer callback inside the menu's own message loop, while the code that opened the menu
// is still waiting. If the menu is not visible yet it returns, and the next tick tries again.
void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // "#32768" is the system's window class for popup menus. The window gives its HMENU in answer
    // to MN_GETHMENU, which is what makes the item states readable from outside the dialog.
    HWND menuWindow = ::FindWindowA("#32768", nullptr);
    if (menuWindow == nullptr || !::IsWindowVisible(menuWindow))
        return;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    g_menuStates.clear();
    // The states are stored in this order, Copy and then Copy All. The mask reduces each to
    // MF_GRAYED or 0, so tests can compare them directly.
    for (UINT id : {ID_BIRTHDAYS_COPY, ID_BIRTHDAYS_COPY_ALL})
        g_menuStates.push_back(::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
    ::EndMenu();
}

// The dialog with what the tests control: the report's path, the print options and the period
// dialog's answer.
class CTestChildbirth : public CTextReportSeams<CDialogChildbirth>
{
  public:
    // The period the Changing a Period dialog stores, or -1 for none; then its result.
    int periodChosen = -1;
    // Set separately from periodChosen, because the stored period and the way the dialog was
    // closed are two things the caller may react to.
    INT_PTR periodResult = IDCANCEL;

  protected:
    // Replaces the modal dialog, which would wait for a user. The period is stored in the calendar
    // before returning, and 0 counts as a real choice, so only negative values mean that nothing
    // is stored.
    INT_PTR RunPeriodDialog() override
    {
        if (periodChosen >= 0)
            GetCurrentCalendar()->SetInt(CalendarItem::n9MonPeriod, periodChosen, 0, 0, 0, FALSE);
        return periodResult;
    }
};

// Holds a fixed clock, a temporary program folder and a recorder for message boxes around one
// dialog. The dialog is the last member, so it is destroyed first, while the folder and the
// recorder still exist.
class ChildbirthTest : public testing::Test
{
  protected:
    ChildbirthTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        UtilSetTestNow(&m_now);
        EXPECT_TRUE(GetCurrentCalendar()->Open("Birth"));
        // Some tests load another language, which is state shared by the whole test program. The
        // name kept here is used to restore it in the destructor.
        m_language = GetTranslator()->GetLanguageName();
    }
    ~ChildbirthTest() override
    {
        // The window goes first, while the calendar, the language and the clock it was opened with
        // are still in place. A test may have destroyed it already, hence the check.
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        GetTranslator()->LoadLanguage(m_language);
        UtilSetTestNow(NULL);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    // Not part of the constructor, so that a test can set the period, the age, the language or the
    // birthday files before the dialog first reads them.
    void Open() { ASSERT_TRUE(dialog.Create(IDD_CHILDBIRTH, nullptr)); }
    void SetPeriod(int days)
    {
        GetCurrentCalendar()->SetInt(CalendarItem::n9MonPeriod, days, 0, 0, 0, FALSE);
    }

    // As the user picks a date in a picker.
    void Pick(UINT id, const COleDateTime& date)
    {
        // The control is set first and the notification sent afterwards with the same day, so a
        // handler finds the same date whether it reads the picker or the message.
        HWND picker = dialog.GetDlgItem(id)->m_hWnd;
        SYSTEMTIME day = {};
        date.GetAsSystemTime(day);
        DateTime_SetSystemtime(picker, GDT_VALID, &day);
        NMDATETIMECHANGE change = {};
        change.nmhdr.hwndFrom = picker;
        change.nmhdr.idFrom = id;
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        change.st = day;
        dialog.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    }
    // As the user clicks the month of a picker, moves on to its year with the arrow key and types it.
    void TypeYear(UINT id, LPCSTR year)
    {
        // Unlike Pick, this sends no notification of its own: the dialog has to react to what the
        // picker reports while the year is being typed. Day and month stay as they were.
        HWND picker = dialog.GetDlgItem(id)->m_hWnd;
        dialog.ShowWindow(SW_SHOW);
        // The picker finds its fields where it painted them last.
        ::RedrawWindow(dialog.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client;
        ::GetClientRect(picker, &client);
        // Six pixels from the left edge at half height lies in the first field, which is taken to
        // be the month.
        const LPARAM month = MAKELPARAM(6, client.bottom / 2);
        ::SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, month);
        ::SendMessageA(picker, WM_LBUTTONUP, 0, month);
        // Two steps to the right: from the month to the day, and from the day to the year.
        for (int field = 0; field < 2; ++field)
        {
            ::SendMessageA(picker, WM_KEYDOWN, VK_RIGHT, 1);
            ::SendMessageA(picker, WM_KEYUP, VK_RIGHT, 0xC0000001);
        }
        for (LPCSTR digit = year; *digit != '\0'; ++digit)
            ::SendMessageA(picker, WM_CHAR, static_cast<BYTE>(*digit), 1);
    }
    // Gives the date without a time of day, so expected values are written as midnight even though
    // the test clock stands at 15:30.
    COleDateTime Picked(UINT id) const
    {
        COleDateTime date;
        UtilDateFromPicker(dialog.GetDlgItem(id)->m_hWnd, date);
        return date;
    }
    // The click goes to the dialog as a command and not through the button, so it arrives even
    // when the button is disabled.
    void Press(UINT id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    std::string Item(UINT id) const
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCSTR>(text);
    }
    // Reads the rows from the control itself, in display order, so the result is what the user
    // sees. The buffer holds names of up to 255 characters.
    Strings Birthdays() const
    {
        Strings names;
        CWnd* list = dialog.GetDlgItem(IDC_BIRTH_FAMOUS);
        const int count = static_cast<int>(list->SendMessage(LVM_GETITEMCOUNT));
        for (int i = 0; i < count; ++i)
        {
            char text[256] = "";
            LVITEMA item = {};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            list->SendMessage(LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            names.push_back(text);
        }
        return names;
    }
    void SelectBirthday(int index)
    {
        LVITEMA item = {};
        // The mask limits the change to the selected state, so the focus and the other rows are
        // left alone.
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        dialog.GetDlgItem(IDC_BIRTH_FAMOUS)
            ->SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
    }
    // As the user right-clicks inside the birthday list: the greying of Copy and Copy All.
    std::vector<UINT> MenuOfTheList()
    {
        dialog.ShowWindow(SW_SHOW);
        CWnd* list = dialog.GetDlgItem(IDC_BIRTH_FAMOUS);
        CRect rect;
        list->GetWindowRect(&rect);
        // Cleared before the menu is asked for. If no menu appears, the result is an empty vector
        // and not the states of an earlier call.
        g_menuStates.clear();
        // The timer must be running before the message is sent, because the send below does not
        // return until the menu has closed. Without a window the system chooses the timer's id, so
        // the returned value is needed to stop it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadAndCloseMenu);
        list->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->m_hWnd),
                          MAKELPARAM(rect.left + 10, rect.top + 10));
        ::KillTimer(nullptr, timer);
        return g_menuStates;
    }

    COleDateTime m_now = COleDateTime(2024, 4, 20, 15, 30, 0);
    TestProgramFolder m_program;
    testenv::MessageBoxRecorder m_boxes;
    CString m_language;
    CTestChildbirth dialog;
};
} // namespace

TEST_F(ChildbirthTest, OpensAtNowPlusThePeriodAndFollowsTheConceptionPicker)
{
    Open();
    // The clock says 15:30, but the picker shows the day alone. With the default period of 267
    // days, 20 April 2024 leads to 12 January 2025: 255 days to the end of the year and 12 more.
    EXPECT_EQ(Picked(IDC_BIRTH_CONCEPTION), COleDateTime(2024, 4, 20, 0, 0, 0));
    EXPECT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(2025, 1, 12, 0, 0, 0)) << "267 days on";
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BIRTH_CONCEPTION_TODAY)->IsWindowEnabled()) << "already today";
    EXPECT_TRUE(dialog.GetDlgItem(IDC_BIRTH_DATE_TODAY)->IsWindowEnabled());

    // The gender prediction depends on this age and on the month of conception. It is set after
    // the dialog was opened and takes effect with the next date picked.
    GetCurrentCalendar()->SetInt(CalendarItem::nOptAge, 21, 0, 0, 0, FALSE);
    Pick(IDC_BIRTH_CONCEPTION, COleDateTime(2005, 1, 1, 0, 0, 0));
    const COleDateTime birth(2005, 9, 25, 0, 0, 0);
    EXPECT_EQ(Picked(IDC_BIRTH_DATE), birth);
    // 267 days are 38 weeks of 7 days, which make 266, and 1 day over.
    EXPECT_EQ(Item(IDC_BIRTH_PERIOD_TEXT), "38 weeks and 1 day(s) later (approximately 9 months)");
    CString weekday;
    UtilGetMonthOrWeekdayName(birth, FALSE, TRUE, weekday);
    // The moon worked out by hand from the full moon of 5 January 1996 16:15 and the synodic month:
    // full moons on 18 September 08:17 and 17 October 21:01, new moons on 3 September 13:55 and
    // 3 October 02:39.
    const Strings facts = {static_cast<LPCSTR>(weekday),
                           "No",
                           "268",
                           "40",
                           "3",
                           "Autumn",
                           "Libra",
                           "Rooster",
                           "54.9%",
                           Long(COleDateTime(2005, 9, 18, 0, 0, 0), TRUE),
                           Long(COleDateTime(2005, 10, 17, 0, 0, 0), TRUE),
                           Long(COleDateTime(2005, 9, 3, 0, 0, 0), TRUE),
                           Long(COleDateTime(2005, 10, 3, 0, 0, 0), TRUE)};
    // The moon phase is linear in time. From the full moon on 18 September 08:17 to midnight of
    // the 25th are 6.65 days, or 45.1% of the 14.77 days from full to new moon, which leaves
    // 54.9%.
    for (size_t i = 0; i < facts.size(); ++i)
        EXPECT_EQ(Item(kFactIds[i]), facts[i]) << kFactIds[i];
    EXPECT_EQ(Item(IDC_BIRTH_GENDER), "Boy") << "21 and January: a boy";
    EXPECT_TRUE(dialog.GetDlgItem(IDC_BIRTH_CONCEPTION_TODAY)->IsWindowEnabled());

    // The childbirth picker takes the conception back by the period.
    Pick(IDC_BIRTH_DATE, COleDateTime(2024, 4, 20, 0, 0, 0));
    // Counting 267 days back from 20 April 2024 takes 111 days to the end of 2023 and 156 more, to
    // 28 July.
    EXPECT_EQ(Picked(IDC_BIRTH_CONCEPTION), COleDateTime(2023, 7, 28, 0, 0, 0));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_BIRTH_DATE_TODAY)->IsWindowEnabled());
    EXPECT_EQ(Item(IDC_BIRTH_GENDER), "Girl") << "21 and July: a girl";

    // build/childbirth.bmp, for a person to look at.
    dialog.ShowWindow(SW_SHOW);
    ::RedrawWindow(dialog.m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    EXPECT_TRUE(picture.CaptureWindow(dialog.m_hWnd) && picture.SaveBesideTheTests("childbirth.bmp"));
}

TEST_F(ChildbirthTest, TheTodayButtonsAndTheChangedPeriod)
{
    Open();
    Press(IDC_BIRTH_DATE_TODAY);
    EXPECT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(2024, 4, 20, 0, 0, 0));
    EXPECT_EQ(Picked(IDC_BIRTH_CONCEPTION), COleDateTime(2023, 7, 28, 0, 0, 0));
    Press(IDC_BIRTH_CONCEPTION_TODAY);
    EXPECT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(2025, 1, 12, 0, 0, 0));

    // The cases build on each other, with the conception fixed at 20 April 2024. The cancelled
    // case stores nothing and must show the 280 days of the case before it. A period of 0 puts
    // both dates on the same day, and 26 days are 3 weeks and 5 days.
    const struct
    {
        int chosen;
        INT_PTR result;
        COleDateTime birth;
        const char* text;
    } cases[] = {
        {280, IDOK, COleDateTime(2025, 1, 25, 0, 0, 0),
         "40 weeks and 0 day(s) later (approximately 9 months)"},
        {-1, IDCANCEL, COleDateTime(2025, 1, 25, 0, 0, 0),
         "40 weeks and 0 day(s) later (approximately 9 months)"},
        {0, IDOK, COleDateTime(2024, 4, 20, 0, 0, 0), "0 weeks and 0 day(s) later (approximately 0 months)"},
        {26, IDOK, COleDateTime(2024, 5, 16, 0, 0, 0), "3 weeks and 5 day(s) later (approximately 1 months)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        dialog.periodChosen = c.chosen;
        dialog.periodResult = c.result;
        Press(IDC_BIRTH_CHANGE_PERIOD);
        EXPECT_EQ(Picked(IDC_BIRTH_DATE), c.birth);
        EXPECT_EQ(Item(IDC_BIRTH_PERIOD_TEXT), c.text);
    }
}

TEST_F(ChildbirthTest, TheMoonPictureReplacedIsDestroyedAndTheLastWithTheDialog)
{
    Open();
    const HICON first = dialog.GetMoonIcon();
    ASSERT_NE(first, nullptr);
    // The control must show the very handle the dialog reports, because the checks below follow
    // that handle.
    EXPECT_EQ(reinterpret_cast<HICON>(dialog.SendDlgItemMessage(IDC_BIRTH_MOON_PICTURE, STM_GETICON)), first);
    ICONINFO info = {};
    // Success shows that the handle is alive. GetIconInfo creates two bitmaps that belong to the
    // caller, so they are deleted at once; the failing calls below create none.
    ASSERT_TRUE(::GetIconInfo(first, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);

    // A new date brings a new moon picture. A static control does not destroy an icon it was
    // given, so the dialog has to destroy the old one itself or leak one with each change.
    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 25, 0, 0, 0));
    const HICON second = dialog.GetMoonIcon();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(::GetIconInfo(first, &info)) << "the replaced picture is gone";
    // Destroyed by hand, so that the icon can be checked while the dialog object still exists. The
    // fixture's destructor then finds no window.
    dialog.DestroyWindow();
    EXPECT_FALSE(::GetIconInfo(second, &info)) << "the last picture went with the dialog";
}

TEST_F(ChildbirthTest, AChildbirthPastTheLastDateShowsNoFigures)
{
    // Set before the dialog opens. From June 9990 the childbirth would lie thousands of years
    // after 9999, the last year a COleDateTime can hold.
    SetPeriod(kPeriodBeyondThePickers);
    Open();
    Pick(IDC_BIRTH_CONCEPTION, COleDateTime(9990, 6, 1, 0, 0, 0));
    // Each fact depends on the childbirth date, so each must show the placeholder and not a figure
    // worked out from an invalid date.
    for (UINT id : kFactIds)
        EXPECT_EQ(Item(id), "*") << id;
    EXPECT_EQ(dialog.GetMoonIcon(), nullptr);
    EXPECT_EQ(Item(IDC_BIRTH_GENDER), "Boy") << "18 and June: the prediction needs only the conception";

    TestTempFolder folder;
    // This path takes the place of the answer to the Save As dialog. The report must carry the
    // same placeholders as the screen.
    dialog.reportPath = folder.PathOf("late.txt");
    ASSERT_TRUE(dialog.OnSaveAs());
    const std::string report = ReadFile(dialog.reportPath);
    EXPECT_NE(report.find("Childbirth date: *\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Horoscope sign: *\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Next new moon: *\r\n"), std::string::npos) << report;
}

TEST_F(ChildbirthTest, ADateWhosePartnerThePickersCannotShowMovesUntilTheyCan)
{
    GetCurrentCalendar()->SetInt(CalendarItem::nOptAge, 21, 0, 0, 0, FALSE);
    Open();
    // When the partner date falls outside the pickers' range it is held at the limit, and the date
    // typed is moved to keep the period. From 31 December 9998, day 365, 267 days back is day 98,
    // 8 April. From 1 January 1753, 267 days on is day 268, 25 September.
    const struct
    {
        const char* name;
        UINT picker;
        LPCSTR year;
        COleDateTime conception, childbirth;
        const char* dayNumber;
        const char* gender;
    } cases[] = {
        // 20 April 9998 would give a childbirth in 9999.
        {"the last childbirth", IDC_BIRTH_CONCEPTION, "9998", COleDateTime(9998, 4, 8, 0, 0, 0),
         COleDateTime(9998, 12, 31, 0, 0, 0), "365", "Girl"},
        // 12 January 1753 would need a conception in 1752; 21 and January: a boy.
        {"the first conception", IDC_BIRTH_DATE, "1753", COleDateTime(1753, 1, 1, 0, 0, 0),
         COleDateTime(1753, 9, 25, 0, 0, 0), "268", "Boy"},
    };
    TestTempFolder folder;
    dialog.reportPath = folder.PathOf("limit.txt");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts both pickers back to a known state. TypeYear changes the year alone, so the days
        // and months named in the cases, 20 April and 12 January, come from here.
        Press(IDC_BIRTH_CONCEPTION_TODAY);
        ASSERT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(2025, 1, 12, 0, 0, 0));
        TypeYear(c.picker, c.year);
        EXPECT_EQ(Picked(IDC_BIRTH_CONCEPTION), c.conception);
        EXPECT_EQ(Picked(IDC_BIRTH_DATE), c.childbirth);

        CString weekday;
        UtilGetMonthOrWeekdayName(c.childbirth, FALSE, TRUE, weekday);
        EXPECT_EQ(Item(IDC_BIRTH_WEEKDAY), static_cast<LPCSTR>(weekday));
        EXPECT_EQ(Item(IDC_BIRTH_DAYNUMBER), c.dayNumber);
        EXPECT_EQ(Item(IDC_BIRTH_GENDER), c.gender);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_BIRTH_CONCEPTION_TODAY)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_BIRTH_DATE_TODAY)->IsWindowEnabled());

        ASSERT_TRUE(dialog.OnSaveAs());
        const std::string report = ReadFile(dialog.reportPath);
        // The report is compared with the corrected dates, so a report that still used the year as
        // typed would fail.
        for (const std::string& line : {"Conception date: " + Long(c.conception) + "\r\n",
                                        "Childbirth date: " + Long(c.childbirth) + "\r\n",
                                        "Day of the week: " + std::string(weekday) + "\r\n",
                                        "Baby's gender prediction: " + std::string(c.gender) + "\r\n"})
            EXPECT_NE(report.find(line), std::string::npos) << line << report;
    }

    // A longer period from 1 January 9998 would also end in 9999.
    TypeYear(IDC_BIRTH_CONCEPTION, "9998");
    // The last case left the conception at 1 January 1753, so typing the year gives 1 January
    // 9998. With 267 days the childbirth still fits, and nothing moves.
    ASSERT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(9998, 9, 25, 0, 0, 0));
    // 400 days from 1 January 9998 would end in February 9999. The childbirth stops at 31 December
    // 9998, and 400 days back from there is 26 November 9997.
    dialog.periodChosen = 400;
    dialog.periodResult = IDOK;
    Press(IDC_BIRTH_CHANGE_PERIOD);
    EXPECT_EQ(Picked(IDC_BIRTH_CONCEPTION), COleDateTime(9997, 11, 26, 0, 0, 0));
    EXPECT_EQ(Picked(IDC_BIRTH_DATE), COleDateTime(9998, 12, 31, 0, 0, 0));
    EXPECT_EQ(Item(IDC_BIRTH_GENDER), "Girl") << "21 and November: a girl";
}

TEST_F(ChildbirthTest, FamousBirthdaysOfTheLanguageElseEnglishAndTheirCopies)
{
    TestTempFolder files;
    // Another language's file, and the English one.
    UtilWriteTextFile(m_program.PathOf("english.bth"),
                      "[Month09]\r\nID25=  Ada One ,, Bo Two,Cy Three  \r\n[Month01]\r\nID12=Ed English\r\n");
    UtilWriteTextFile(m_program.PathOf("deutsch.bth"), "[Month09]\r\nID25=Dora Deutsch\r\n");
    // There is no birthday file for this language in the program folder, so the English one is
    // used, although a German one lies beside it.
    GetTranslator()->LoadLanguage("francais");
    Open();
    EXPECT_EQ(Birthdays(), (Strings{"Ed English"})) << "12 January from english.bth";
    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 25, 0, 0, 0));
    // The entry "  Ada One ,, Bo Two,Cy Three  " gives three names: it is split at the commas,
    // spaces around the names are dropped and the empty part is left out.
    EXPECT_EQ(Birthdays(), (Strings{"Ada One", "Bo Two", "Cy Three"}));

    // A known text on the clipboard makes it possible to tell a copy that did nothing from one
    // that copied an empty text.
    ASSERT_TRUE(PutTextOnClipboard("before"));
    dialog.OnCopy();
    EXPECT_EQ(ClipboardText(), "before") << "nothing selected, nothing copied";
    SelectBirthday(1);
    dialog.OnCopy();
    EXPECT_EQ(ClipboardText(), "Bo Two");
    dialog.OnCopyAll();
    EXPECT_EQ(ClipboardText(), "Ada One, Bo Two, Cy Three");

    // The new language's file is used from the next date picked, so the names change with the Pick
    // below and are not checked before it.
    GetTranslator()->LoadLanguage("deutsch");
    Pick(IDC_BIRTH_DATE, COleDateTime(2006, 9, 25, 0, 0, 0));
    EXPECT_EQ(Birthdays(), (Strings{"Dora Deutsch"}));
    Pick(IDC_BIRTH_DATE, COleDateTime(2006, 9, 26, 0, 0, 0));
    EXPECT_EQ(Birthdays(), Strings{}) << "no key: an empty list";
    // Copy All on an empty list replaces the names copied earlier with an empty text, unlike Copy
    // without a selection, which leaves the clipboard as it was.
    dialog.OnCopyAll();
    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(ChildbirthTest, CopyAllIsGreyedWhileTheListIsEmpty)
{
    UtilWriteTextFile(m_program.PathOf("english.bth"), "[Month09]\r\nID25=Ada One,Bo Two\r\n");
    GetTranslator()->LoadLanguage("english");
    Open();
    // The file has a key for the 25th but none for the 26th, so the list is empty and neither
    // command has anything to copy.
    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 26, 0, 0, 0));
    ASSERT_EQ(Birthdays(), Strings{});
    EXPECT_EQ(MenuOfTheList(), (std::vector<UINT>{MF_GRAYED, MF_GRAYED}));

    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 25, 0, 0, 0));
    ASSERT_EQ(Birthdays(), (Strings{"Ada One", "Bo Two"}));
    EXPECT_EQ(MenuOfTheList(), (std::vector<UINT>{MF_GRAYED, 0})) << "nothing selected, all to copy";
    // Copy needs a selected row while Copy All needs any row at all, so selecting one changes just
    // the first state.
    SelectBirthday(0);
    EXPECT_EQ(MenuOfTheList(), (std::vector<UINT>{0, 0}));
}

TEST_F(ChildbirthTest, SaveAsWritesTheReportWithAndWithoutBirthdays)
{
    UtilWriteTextFile(m_program.PathOf("english.bth"), "[Month09]\r\nID25=Ada One,Bo Two\r\n");
    GetTranslator()->LoadLanguage("english");
    GetCurrentCalendar()->SetInt(CalendarItem::nOptAge, 30, 0, 0, 0, FALSE);
    Open();
    Pick(IDC_BIRTH_CONCEPTION, COleDateTime(2005, 1, 1, 0, 0, 0));

    std::string facts;
    const char* labels[] = {"Day of the week:", "Leap year or not:", "Yearly day number:", "Week number:",
                            "Quarter number:",  "Season:",           "Horoscope sign:",    "Horoscope year:"};
    // The expected values are read from the screen, so this checks that the report and the dialog
    // agree. The values themselves are checked in the test of the conception picker.
    for (size_t i = 0; i < 8; ++i)
        facts += std::string(labels[i]) + " " + Item(kFactIds[i]) + "\r\n";
    // The gender stands between the first eight facts and the five about the moon in the report.
    // It is not in kFactIds, so the moon facts continue at index 8.
    facts += "Baby's gender prediction: Boy\r\n";
    const char* moonLabels[] = {
        "Moon phase:", "Previous full moon:", "Next full moon:", "Previous new moon:", "Next new moon:"};
    for (size_t i = 0; i < 5; ++i)
        facts += std::string(moonLabels[i]) + " " + Item(kFactIds[8 + i]) + "\r\n";
    const std::string head = std::string(AfxGetApp()->m_pszAppName) + " (Birth)\r\n\r\n" +
                             "Conception date: " + Long(COleDateTime(2005, 1, 1, 0, 0, 0)) + "\r\n" +
                             "Childbirth date: " + Long(COleDateTime(2005, 9, 25, 0, 0, 0)) + "\r\n";

    TestTempFolder folder;
    dialog.reportPath = folder.PathOf("birth.txt");
    ASSERT_TRUE(dialog.OnSaveAs());
    EXPECT_EQ(ReadFile(dialog.reportPath), head + facts + "Famous birthdays:\r\n\tAda One\r\n\tBo Two\r\n");

    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 26, 0, 0, 0));
    Pick(IDC_BIRTH_DATE, COleDateTime(2005, 9, 25, 0, 0, 0));
    ::DeleteFileA(m_program.PathOf("english.bth"));
    // Picking the conception again reads the birthdays anew, now without a file, and leads back to
    // the same two dates. The head and the facts can therefore be reused, and the whole section
    // with its heading must be missing.
    Pick(IDC_BIRTH_CONCEPTION, COleDateTime(2005, 1, 1, 0, 0, 0));
    ASSERT_TRUE(dialog.OnSaveAs());
    const std::string without = ReadFile(dialog.reportPath);
    EXPECT_EQ(without, head + facts) << "the text ends with the next new moon";
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(ChildbirthTest, ASaveThatFailsIsReportedWithThePath)
{
    Open();
    TestTempFolder folder;

    // The folder "missing" does not exist, so the file cannot even be created.
    dialog.reportPath = folder.PathOf("missing\\birth.txt");
    EXPECT_FALSE(dialog.OnSaveAs()) << "the file cannot be opened";
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_STREQ(m_boxes.Texts()[0], CannotSaveReportText(dialog.reportPath));

    FileWriteCutter cutter;
    ASSERT_TRUE(cutter.Installed());
    // Cuts one write, so this time the file opens and the failure comes while the text is being
    // written. Cuts() below confirms that the write was really hit.
    cutter.CutNextWrite();
    dialog.reportPath = folder.PathOf("birth.txt");
    EXPECT_FALSE(dialog.OnSaveAs()) << "the write fails half-way";
    EXPECT_EQ(cutter.Cuts(), 1);
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_STREQ(m_boxes.Texts()[1], CannotSaveReportText(dialog.reportPath));

    // An empty path stands for a cancelled Save As dialog. That also returns FALSE, but it is no
    // failure, so the number of boxes stays at 2.
    dialog.reportPath.Empty();
    EXPECT_FALSE(dialog.OnSaveAs()) << "cancelled";
    EXPECT_EQ(m_boxes.Texts().size(), 2u);
}

TEST_F(ChildbirthTest, SaveAsThatFailsHalfWayLeavesTheEarlierReportWhole)
{
    Open();
    // Runs the check shared with other reports, which needs the button that saves and the recorder
    // that takes the error message.
    ExpectAHalfWrittenReportToLeaveTheEarlierOneWhole(dialog, IDC_BIRTH_SAVE, m_boxes);
}

TEST_F(ChildbirthTest, PrintingStopsAtAPageThatCannotStart)
{
    Open();
    ScopedTestPrinter printer;
    // The second of three copies cannot start. The calls must show one complete page, the failed
    // StartPage and then AbortDoc, with no third page and no regular end of the document.
    printer.failingPage = 2;
    dialog.printCopies = 3;
    dialog.OnPrint();
    EXPECT_EQ(printer.calls, "StartDoc StartPage EndPage StartPage AbortDoc ");
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_STREQ(m_boxes.Texts()[0], "Could not start printing the page, please check the printer cable");

    // Takes the place of the printer above for the rest of the test. Without any printer the user
    // gets a message of its own, and the text is the second one recorded.
    ScopedTestPrinter none(ScopedTestPrinter::None);
    dialog.OnPrint();
    ASSERT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_STREQ(m_boxes.Texts()[1], "No printer is found on this computer");
}

TEST_F(ChildbirthTest, APrintedChildbirthPastTheLastDateShowsNoFigures)
{
    CString pdfFolder;
    const CString why = WhyNoPdfPrinter(pdfFolder);
    // The test needs a real printer that writes PDF files. On a machine without one it is skipped
    // with the reason, not failed.
    if (!why.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(why);
    // The application's name is replaced by a unique one, which serves to find the printed file
    // and also appears in the heading of the page.
    const CString jobName = UniqueJobName("LunavellBirth");
    ScopedAppName appName(jobName);
    SetPeriod(kPeriodBeyondThePickers);
    Open();
    Pick(IDC_BIRTH_CONCEPTION, COleDateTime(9990, 6, 1, 0, 0, 0));

    ScopedTestPrinter printer(ScopedTestPrinter::Default);
    dialog.printCopies = 1;
    dialog.OnPrint();
    EXPECT_TRUE(m_boxes.Texts().empty());
    // Printing goes on after OnPrint has returned, so the file has to be waited for. An empty path
    // means that it did not appear.
    const CString pdf = WaitForJobFile(pdfFolder, jobName);
    ASSERT_FALSE(pdf.IsEmpty());
    const std::string page = static_cast<LPCSTR>(PdfText(pdf));
    ::DeleteFileA(pdf);
    EXPECT_NE(page.find(std::string(jobName) + " (Birth)"), std::string::npos) << page;
    // The conception is a valid date and must still be printed in full; the placeholder belongs to
    // what depends on the childbirth.
    EXPECT_NE(page.find(Long(COleDateTime(9990, 6, 1, 0, 0, 0))), std::string::npos) << page;
    for (const char* label : {"Childbirth date:", "Horoscope sign:", "Next new moon:", "Moon phase:"})
    {
        const size_t at = page.find(label);
        ASSERT_NE(at, std::string::npos) << label << "\n" << page;
        // The value follows its label, on the same line or the next one that holds text.
        const size_t from = page.find_first_not_of(" \n", at + strlen(label));
        // The value is the rest of that line. For "Moon phase:\n*\n" the search skips the line
        // break and finds "*". On a last line without a break, find gives npos and substr takes
        // all that remains.
        const std::string value = page.substr(from, page.find('\n', from) - from);
        EXPECT_EQ(value, "*") << label << "\n" << page;
    }
}
