// The real Lunavell.exe: Shift+G opens the gender prediction, F6 the childbirth tool, whose dates
// follow a changed period and stay where both pickers can show them, whose report is saved as text
// and printed on the PDF printer, and whose birthday list copies all its names when it has any.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/LinuxSide.h"
#include "tests/support/TestClipboard.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
const char kCalendar[] = "Birth Calendar";

void Click(HWND dialog, int id)
{
    ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<CString> Split(const CString& text, char separator)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at; (at = text.Find(separator, start)) >= 0; start = at + 1)
        parts.push_back(text.Mid(start, at - start));
    parts.push_back(text.Mid(start));
    return parts;
}

// The folder of the test program (the build tree).
CString BuildFolder()
{
    char exe[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString folder = exe;
    return folder.Left(folder.ReverseFind('\\') + 1);
}

CString LongDate(const COleDateTime& date)
{
    CString text;
    UtilFormatLongDate(date, FALSE, text);
    return text;
}

bool Screenshot(HWND window, LPCSTR name)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    return picture.CaptureWholeWindow(window) && picture.SaveBesideTheTests(name);
}

// The value controls of the childbirth facts, in the order of the report and the printout.
const int kFacts[] = {IDC_BIRTH_WEEKDAY,  IDC_BIRTH_LEAP,       IDC_BIRTH_DAYNUMBER, IDC_BIRTH_WEEK,
                      IDC_BIRTH_QUARTER,  IDC_BIRTH_SEASON,     IDC_BIRTH_ZODIAC,    IDC_BIRTH_ANIMAL,
                      IDC_BIRTH_GENDER,   IDC_BIRTH_MOON_PHASE, IDC_BIRTH_PREV_FULL, IDC_BIRTH_NEXT_FULL,
                      IDC_BIRTH_PREV_NEW, IDC_BIRTH_NEXT_NEW};

class ChildbirthEndToEnd : public LunavellRunTest
{
  protected:
    // The calendar's items: the mother's age, and the pregnancy period when one is given.
    void StartWithCalendar(LPCSTR items = "nOptAge=21\r\n")
    {
        const COleDateTime start = AddDays(UtilGetToday(), -10);
        CString cycle;
        cycle.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
        const CString folder = UseCalendar(kCalendar, cycle);
        ASSERT_TRUE(UtilWriteTextFile(folder + "\\remind.dat", CString("[data]\r\n") + items));
        m_process = Start();
        m_main = WaitForMarkedWindow();
        ASSERT_NE(nullptr, m_main);
    }

    bool MakeForeground(HWND window) const
    {
        ::SetForegroundWindow(window);
        return WaitFor([&] { return ::GetForegroundWindow() == window; });
    }

    // The date a picker of the other process shows.
    COleDateTime PickerDate(HWND dialog, int id) const
    {
        HWND picker = ::GetDlgItem(dialog, id);
        RemoteMemory memory(picker, sizeof(SYSTEMTIME));
        SYSTEMTIME day = {};
        if (memory.Address() == nullptr ||
            ::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(memory.Address())) !=
                GDT_VALID ||
            !memory.Read(0, &day, sizeof day))
            return COleDateTime();
        return COleDateTime(day.wYear, day.wMonth, day.wDay, 0, 0, 0);
    }

    // As the user goes to a picker with its label's key, moves on to its year with the arrow key and
    // types it. Which field is selected shows by what a step down changes; a step up undoes it as
    // far as the month's length lets it.
    void TypeYear(HWND dialog, int id, WORD labelKey, const char* year)
    {
        HWND picker = ::GetDlgItem(dialog, id);
        ASSERT_TRUE(PressKeysUntil({VK_MENU, labelKey}, [&] { return FocusOfThreadOf(picker) == picker; },
                                   "the focus on the picker"));
        bool onYear = false;
        for (int field = 0; field < 3 && !onYear; ++field)
        {
            PressKeys({VK_RIGHT});
            const COleDateTime before = PickerDate(dialog, id);
            COleDateTime stepped;
            ASSERT_TRUE(PressKeysUntil(
                {VK_DOWN},
                [&]
                {
                    stepped = PickerDate(dialog, id);
                    return stepped != before;
                },
                "a step down"));
            onYear = stepped.GetYear() != before.GetYear();
            ASSERT_TRUE(PressKeysUntil({VK_UP}, [&] { return PickerDate(dialog, id) != stepped; }, "a step up"));
        }
        ASSERT_TRUE(onYear);
        for (const char* digit = year; *digit != '\0'; ++digit)
            PressKeys({static_cast<WORD>(*digit)});
    }

    // The popup menu the right-click on the birthday list shows, pictured once drawn; NULL for none.
    HWND RightClickTheBirthdayList(HWND dialog, LPCSTR picture)
    {
        HWND menu = RightClickForMenu(::GetDlgItem(dialog, IDC_BIRTH_FAMOUS), m_process.dwProcessId);
        TestPicture drawn;
        if (menu != nullptr && drawn.CaptureWholeWindow(menu))
            drawn.SaveBesideTheTests(picture);
        return menu;
    }

    // Copy All, the menu's last item, chosen with the keys: Up from the top wraps to it.
    static ::testing::AssertionResult ChooseCopyAll(HWND menu, const std::function<bool()>& effect,
                                                    const char* effectName)
    {
        return ChooseMenuItem(menu, VK_UP, 1, effect, effectName);
    }

    HWND OpenChildbirth()
    {
        EXPECT_TRUE(MakeForeground(m_main));
        HWND birth = nullptr;
        EXPECT_TRUE(PressKeysUntil(
            {VK_F6}, [&] { return (birth = WaitForDialogOf(m_process, "Childbirth Date", 0)) != nullptr; },
            "Childbirth Date"));
        return birth;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
};
} // namespace

TEST_F(ChildbirthEndToEnd, ShiftGOpensTheGenderPredictionWhoseResultFollowsTheLists)
{
    ASSERT_NO_FATAL_FAILURE(StartWithCalendar());
    ASSERT_TRUE(MakeForeground(m_main));
    HWND gender = nullptr;
    ASSERT_TRUE(PressKeysUntil(
        {VK_SHIFT, 'G'},
        [&] { return (gender = WaitForDialogOf(m_process, "Gender Prediction by Chinese Lunar Calendar", 0)) != nullptr; },
        "Gender Prediction"));
    HWND ages = ::GetDlgItem(gender, IDC_GENDER_AGE);
    HWND months = ::GetDlgItem(gender, IDC_GENDER_MONTH);
    EXPECT_EQ(::SendMessageA(ages, CB_GETCURSEL, 0, 0), 3) << "the calendar's age of 21";
    EXPECT_EQ(::SendMessageA(months, CB_GETCURSEL, 0, 0), UtilGetToday().GetMonth() - 1);

    // 21 gives a boy in January only.
    for (int month : {0, 5, 0})
    {
        ::SendMessageA(months, CB_SETCURSEL, month, 0);
        ::SendMessageA(gender, WM_COMMAND, MAKEWPARAM(IDC_GENDER_MONTH, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(months));
        EXPECT_STREQ(ItemText(gender, IDC_GENDER_RESULT), month == 0 ? "Boy" : "Girl") << month;
    }
    ::SendMessageA(ages, CB_SETCURSEL, 0, 0);
    ::SendMessageA(gender, WM_COMMAND, MAKEWPARAM(IDC_GENDER_AGE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(ages));
    EXPECT_STREQ(ItemText(gender, IDC_GENDER_RESULT), "Girl") << "18 and January";
    EXPECT_TRUE(Screenshot(gender, "gender-end-to-end.bmp"));
    Click(gender, IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(gender); }));
}

TEST_F(ChildbirthEndToEnd, F6TodayAndAChangedPeriodMoveTheChildbirthDate)
{
    ASSERT_NO_FATAL_FAILURE(StartWithCalendar());
    HWND birth = OpenChildbirth();
    ASSERT_NE(nullptr, birth);
    const COleDateTime today = UtilGetToday();
    EXPECT_EQ(PickerDate(birth, IDC_BIRTH_DATE), AddDays(today, 267));

    // To-day: the childbirth today, the conception the period before.
    Click(birth, IDC_BIRTH_DATE_TODAY);
    ASSERT_TRUE(WaitFor([&] { return PickerDate(birth, IDC_BIRTH_DATE) == today; }));
    const COleDateTime conception = AddDays(today, -267);
    EXPECT_EQ(PickerDate(birth, IDC_BIRTH_CONCEPTION), conception);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(birth, IDC_BIRTH_DATE_TODAY)));

    Click(birth, IDC_BIRTH_CHANGE_PERIOD);
    HWND period = WaitForDialogOf(m_process, "Changing a Period");
    ASSERT_NE(nullptr, period);
    HWND days = ::GetDlgItem(period, IDC_PERIOD_DAYS);
    EXPECT_STREQ(ItemText(period, IDC_PERIOD_DAYS), "267");
    ASSERT_TRUE(MakeForeground(period));
    // The dialog opens on the chosen Days button; Tab moves on to its field and selects the number.
    HWND daysButton = ::GetDlgItem(period, IDC_PERIOD_DAYS_RADIO);
    ASSERT_TRUE(WaitFor([&] { return FocusOfThreadOf(daysButton) == daysButton; }));
    ASSERT_TRUE(PressKeysUntil({VK_TAB}, [&] { return FocusOfThreadOf(days) == days; }, "the focus on the days"));
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(days, EM_GETSEL, 0, 0) == MAKELONG(0, 3); }))
        << "the number is not selected";
    const struct
    {
        WORD key;
        const char* field;
    } typed[] = {{'2', "2"}, {'8', "28"}, {'0', "280"}};
    for (const auto& digit : typed)
        ASSERT_TRUE(PressKeysUntil({digit.key}, [&] { return ItemText(period, IDC_PERIOD_DAYS) == digit.field; },
                                   "the digit typed"))
            << digit.field;
    ASSERT_TRUE(WaitFor([&] { return ItemText(period, IDC_PERIOD_WEEKS) == "40"; }))
        << static_cast<LPCSTR>(ItemText(period, IDC_PERIOD_DAYS));
    EXPECT_STREQ(ItemText(period, IDC_PERIOD_MONTHS), "9");
    EXPECT_STREQ(ItemText(period, IDC_PERIOD_MONTH_DAYS), "10");
    EXPECT_TRUE(Screenshot(period, "pregnancy-period-end-to-end.bmp"));
    Click(period, IDOK);

    ASSERT_TRUE(WaitFor([&] { return PickerDate(birth, IDC_BIRTH_DATE) == AddDays(conception, 280); }));
    EXPECT_EQ(PickerDate(birth, IDC_BIRTH_CONCEPTION), conception);
    EXPECT_STREQ(ItemText(birth, IDC_BIRTH_PERIOD_TEXT),
                 "40 weeks and 0 day(s) later (approximately 9 months)");
    char stored[16] = "";
    ::GetPrivateProfileStringA("data", "n9MonPeriod", "", stored, sizeof stored,
                               m_folder + "Calendars\\" + kCalendar + "\\remind.dat");
    EXPECT_STREQ(stored, "280");
    EXPECT_TRUE(Screenshot(birth, "childbirth-end-to-end.bmp"));
}

TEST_F(ChildbirthEndToEnd, TheReportSavedAsTextAndPrintedInThreeCopies)
{
    CString pdfFolder;
    const CString why = WhyNoPdfPrinter(pdfFolder);
    ASSERT_NO_FATAL_FAILURE(StartWithCalendar());
    HWND birth = OpenChildbirth();
    ASSERT_NE(nullptr, birth);
    std::vector<CString> facts;
    for (int id : kFacts)
        facts.push_back(ItemText(birth, id));
    const CString conception = LongDate(PickerDate(birth, IDC_BIRTH_CONCEPTION));
    const CString childbirth = LongDate(PickerDate(birth, IDC_BIRTH_DATE));

    // Save As through the save dialog, as the user types the name.
    const CString path = BuildFolder() + "childbirth-report.txt";
    ::DeleteFileA(path);
    Click(birth, IDC_BIRTH_SAVE);
    HWND save = WaitForDialogOf(m_process, "Save As");
    ASSERT_NE(nullptr, save);
    HWND name = FindChild(save, 1148, nullptr);
    if (name == nullptr)
        name = FindChild(save, 1152, nullptr);
    ASSERT_NE(nullptr, name);
    if (HWND inner = ::FindWindowExA(name, nullptr, "Edit", nullptr))
        name = inner;
    ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
    ::PostMessageA(save, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(save, IDOK)));
    ASSERT_TRUE(
        WaitFor([&] { return ReadFileBytes(path).Find("Next new moon:") >= 0 && !::IsWindow(save); }, 10000));
    const std::vector<CString> lines = Split(ReadFileBytes(path), '\n');
    ASSERT_EQ(lines.size(), 19u) << "title, blank line, two dates, fourteen facts and the end";
    EXPECT_STREQ(lines[0], CString("Lunavell (") + kCalendar + ")\r");
    EXPECT_STREQ(lines[1], "\r");
    EXPECT_STREQ(lines[2], "Conception date: " + conception + "\r");
    EXPECT_STREQ(lines[3], "Childbirth date: " + childbirth + "\r");
    for (size_t i = 0; i < facts.size(); ++i)
        EXPECT_GE(lines[4 + i].Find(" " + facts[i] + "\r"), 1) << static_cast<LPCSTR>(lines[4 + i]);
    EXPECT_STREQ(lines[17], "Next new moon: " + facts.back() + "\r");
    EXPECT_STREQ(lines[18], "");

    if (!why.IsEmpty())
        GTEST_SKIP() << static_cast<LPCSTR>(why);
    const PrinterTurn turn;
    Click(birth, IDC_BIRTH_PRINT);
    HWND options = WaitForDialogOf(m_process, "Print Options");
    ASSERT_NE(nullptr, options);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(options, IDC_PRINTTAB_PAGENUM)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(options, IDC_PRINTTAB_PRIVATE)));
    ::SendMessageA(::GetDlgItem(options, IDC_PRINTTAB_TITLE), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(::GetDlgItem(options, IDC_PRINTTAB_COPIES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
    EXPECT_TRUE(Screenshot(options, "childbirth-print-options.bmp"));
    Click(options, IDOK);

    // Other test programs print into the same folder: the job is the one that shows this calendar.
    const CString text = WaitForPrintedText(pdfFolder, turn.since, CString("Lunavell (") + kCalendar + ")");
    ASSERT_FALSE(text.IsEmpty()) << "no printed report in " << static_cast<LPCSTR>(pdfFolder);
    std::vector<CString> pages = Split(text, '\f');
    if (!pages.empty() && CString(pages.back()).Trim().IsEmpty())
        pages.pop_back();
    ASSERT_EQ(pages.size(), 3u) << static_cast<LPCSTR>(text);
    for (const CString& page : pages)
        EXPECT_STREQ(page, pages[0]);
    const CString& page = pages[0];
    EXPECT_EQ(page.Find(CString("Lunavell (") + kCalendar + ")"), 0) << static_cast<LPCSTR>(page);
    for (const CString& piece :
         {CString("Conception date:"), conception, childbirth, CString("Next new moon:")})
        EXPECT_GE(page.Find(piece), 0) << static_cast<LPCSTR>(piece) << "\n" << static_cast<LPCSTR>(page);
    for (const CString& fact : facts)
        EXPECT_GE(page.Find(fact), 0) << static_cast<LPCSTR>(fact) << "\n" << static_cast<LPCSTR>(page);
}

TEST_F(ChildbirthEndToEnd, AYearTypedWhosePartnerThePickersCannotShowMovesBothDates)
{
    ASSERT_NO_FATAL_FAILURE(StartWithCalendar("nOptAge=21\r\nn9MonPeriod=9999\r\n"));
    HWND birth = OpenChildbirth();
    ASSERT_NE(nullptr, birth);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == birth; }));

    // Any day of 9998 would give a childbirth 9999 days later, past the last day.
    ASSERT_NO_FATAL_FAILURE(TypeYear(birth, IDC_BIRTH_CONCEPTION, 'C', "9998"));
    EXPECT_TRUE(
        WaitFor([&] { return PickerDate(birth, IDC_BIRTH_DATE) == COleDateTime(9998, 12, 31, 0, 0, 0); }));
    EXPECT_EQ(PickerDate(birth, IDC_BIRTH_CONCEPTION), COleDateTime(9971, 8, 16, 0, 0, 0));
    EXPECT_STREQ(ItemText(birth, IDC_BIRTH_DAYNUMBER), "365");
    EXPECT_STREQ(ItemText(birth, IDC_BIRTH_GENDER), "Girl") << "21 and August";

    // Any day of 1753 would need a conception 9999 days earlier, before the first day.
    ASSERT_NO_FATAL_FAILURE(TypeYear(birth, IDC_BIRTH_DATE, 'E', "1753"));
    EXPECT_TRUE(WaitFor(
        [&] { return PickerDate(birth, IDC_BIRTH_CONCEPTION) == COleDateTime(1753, 1, 1, 0, 0, 0); }));
    EXPECT_EQ(PickerDate(birth, IDC_BIRTH_DATE), COleDateTime(1780, 5, 18, 0, 0, 0));
    EXPECT_STREQ(ItemText(birth, IDC_BIRTH_DAYNUMBER), "139");
    EXPECT_STREQ(ItemText(birth, IDC_BIRTH_GENDER), "Boy") << "21 and January";
    EXPECT_TRUE(Screenshot(birth, "childbirth-limits-end-to-end.bmp"));
}

TEST_F(ChildbirthEndToEnd, TheBirthdayListCopiesAllOnlyWhenItHasNames)
{
    // Names for today only: the tool opens at the childbirth 267 days on, whose list is empty.
    const COleDateTime today = UtilGetToday();
    CString file;
    file.Format("[Month%02d]\r\nID%02d=First Person, Second Person\r\n", today.GetMonth(), today.GetDay());
    ASSERT_TRUE(UtilWriteTextFile(m_folder + "english.bth", file));
    ASSERT_NO_FATAL_FAILURE(StartWithCalendar());
    HWND birth = OpenChildbirth();
    ASSERT_NE(nullptr, birth);
    HWND list = ::GetDlgItem(birth, IDC_BIRTH_FAMOUS);
    ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    ASSERT_TRUE(PutTextOnClipboard("before"));
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == birth; }));

    // Copy All is greyed: choosing it closes the menu and copies nothing.
    HWND menu = RightClickTheBirthdayList(birth, "childbirth-birthdays-menu-empty.bmp");
    ASSERT_NE(nullptr, menu);
    // Greyed items show no highlight: the key's effect is the menu closing on Enter.
    ASSERT_TRUE(PressKeyInMenu(menu, VK_UP));
    ASSERT_TRUE(PressKeyToCloseMenu(menu, VK_RETURN));
    // The menu opens again once the dialog has handled all that came before.
    menu = RightClickTheBirthdayList(birth, "childbirth-birthdays-menu-empty.bmp");
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(ClipboardText(), "before");
    ASSERT_TRUE(PressKeyToCloseMenu(menu));

    // Today's names: Copy All puts them all on the clipboard.
    Click(birth, IDC_BIRTH_DATE_TODAY);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 2; }));
    menu = RightClickTheBirthdayList(birth, "childbirth-birthdays-menu.bmp");
    ASSERT_NE(nullptr, menu);
    // The clipboard is opened only once the program has put something on it: held open by the test while
    // the program copies, it would make the copy fail, as with any program holding it.
    const DWORD sequence = ::GetClipboardSequenceNumber();
    EXPECT_TRUE(ChooseCopyAll(
        menu,
        [sequence]
        { return ::GetClipboardSequenceNumber() != sequence && ClipboardText() == "First Person, Second Person"; },
        "the names on the clipboard"))
        << ClipboardText();
}
