// Select, Delete and Duplicate Calendar created modeless over calendars of a temporary program
// folder, driven through their controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "dialogs/DialogCalDuplicate.h"
#include "dialogs/DialogCalSelect.h"
#include "res/resource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"
#include "util/UtilList.h"

namespace
{
// Reads in binary mode so that "\r\n" reaches the comparisons unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string FileBytes(LPCSTR path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Held open without sharing: copying, deleting and replacing it fail.
class LockedFile
{
  public:
    // A share mode of 0 makes each later open of the path fail until the handle is closed.
    // OPEN_ALWAYS creates the file if it is missing, so the path must name the file a test really
    // means to block. A failed open is seen through Held().
    explicit LockedFile(LPCSTR path)
        : m_handle(::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, 0, NULL))
    {
    }
    ~LockedFile() { Release(); }
    // Can be called early to let a second attempt succeed. The handle is reset afterwards, so the
    // destructor's own call does not close it twice.
    void Release()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }

  private:
    HANDLE m_handle;
};

// Gives each test an empty set of settings, no calendar left from the test before, and a fixed
// clock. The members are built before the constructor body runs and outlive the destructor body,
// so the current calendar is reset while the program folder still exists.
class CalendarsDialogTest : public testing::Test
{
  protected:
    CalendarsDialogTest()
    {
        testenv::ClearSettings();
        testenv::ResetCurrentCalendar();
        // The clock is handed over by address, so m_now must live as long as it is in use. The
        // destructor passes NULL before the member goes away.
        UtilSetTestNow(&m_now);
    }
    ~CalendarsDialogTest() override
    {
        UtilSetTestNow(NULL);
        testenv::ResetCurrentCalendar();
        testenv::ClearSettings();
    }

    // Each calendar with one cycle and a day file; the last one stays current.
    void MakeCalendars(std::initializer_list<LPCSTR> names)
    {
        // The order of the names matters: each Open replaces the current calendar, so {"Anna",
        // "Cleo", "Bea"} leaves "Bea" current. A failed ASSERT_TRUE leaves this helper but does
        // not stop the test that called it.
        for (LPCSTR name : names)
        {
            ASSERT_TRUE(GetCurrentCalendar()->Open(name));
            m_program.WriteFile(CString("Calendars\\") + name + "\\calendar.dat", "2024/04/20,04,14,28\r\n");
            m_program.WriteFile(CString("Calendars\\") + name + "\\day20240421.dat",
                                "[data]\r\nnMucus=2\r\n");
        }
    }
    CString Folder(LPCSTR name) const { return m_program.PathOf("Calendars\\") + name; }
    BOOL Exists(LPCSTR name) const { return UtilFileExists(Folder(name)); }

    COleDateTime m_now = COleDateTime(2024, 5, 15, 10, 30, 0);
    TestProgramFolder m_program;
};

// A dialog of the test thread, shown so that its end (which hides it) can be seen.
template <class Dialog> struct Shown
{
    // The dialog's constructor gets a null parent first and then whatever else it takes, such as
    // the callbacks of the Duplicate dialog. Create can fail, so tests check created before they
    // touch a control.
    template <class... Args> explicit Shown(UINT id, Args&&... args) : dialog(nullptr, args...)
    {
        created = dialog.Create(id, nullptr);
        if (created)
            dialog.ShowWindow(SW_SHOW);
    }
    // Ending a modeless dialog hides its window without destroying it, so the controls and members
    // can still be read after OK. The window is destroyed here, and the check covers a Create that
    // failed.
    ~Shown()
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
    }
    CListCtrl* List() { return static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_CAL_LIST)); }
    BOOL OkEnabled() { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }
    // Tells whether the dialog has ended, not whether its window exists: this relies on the
    // ShowWindow in the constructor and on the hiding at the end.
    BOOL Open() { return dialog.IsWindowVisible(); }
    // Sends the command straight to the dialog, so it arrives even while the OK button is
    // disabled. Tests use this to check that the handler itself refuses, as pressing Enter could
    // also reach it.
    void Ok() { dialog.SendMessage(WM_COMMAND, IDOK, 0); }
    void Select(LPCSTR name) { UtilListSelect(List(), UtilListFindText(List(), 0, name), TRUE, TRUE, FALSE); }
    // Builds the notification the list control would send. The row is the selected one, or -1 when
    // nothing is selected, and SendMessage returns after the handler has run, so the result can be
    // checked at once.
    void DoubleClick()
    {
        NMITEMACTIVATE activate = {};
        activate.hdr.hwndFrom = List()->m_hWnd;
        activate.hdr.idFrom = IDC_CAL_LIST;
        activate.hdr.code = NM_DBLCLK;
        activate.iItem = UtilListGetNextSelected(List(), -1);
        dialog.SendMessage(WM_NOTIFY, IDC_CAL_LIST, reinterpret_cast<LPARAM>(&activate));
    }

    Dialog dialog;
    BOOL created = FALSE;
};

using SelectTest = CalendarsDialogTest;
using DeleteTest = CalendarsDialogTest;
using DuplicateTest = CalendarsDialogTest;
} // namespace

TEST_F(SelectTest, TheCurrentCalendarIsSelectedWithOkOffAnotherOneIsChosen)
{
    MakeCalendars({"Anna", "Cleo", "Bea"});
    Shown<CDialogCalSelect> select(IDD_CAL_SELECT);
    ASSERT_TRUE(select.created);
    EXPECT_EQ(select.List()->GetItemCount(), 3);
    EXPECT_EQ(select.dialog.SelectedName(), "Bea");
    EXPECT_FALSE(select.OkEnabled());
    // The selected row is still the current calendar, so the double-click must be refused just as
    // OK is.
    select.DoubleClick();
    EXPECT_TRUE(select.Open());

    select.Select("Cleo");
    EXPECT_TRUE(select.OkEnabled());
    select.DoubleClick();
    EXPECT_FALSE(select.Open());
    EXPECT_EQ(select.dialog.m_strSelected, "Cleo");
}

TEST_F(SelectTest, WithoutTheCurrentCalendarInTheListNothingIsSelected)
{
    MakeCalendars({"Anna", "Gone"});
    // "Gone" was made last and is therefore current. Removing its folder behind the store's back
    // leaves a current calendar that the list cannot show.
    ASSERT_TRUE(UtilShellDelete(Folder("Gone"), FALSE));
    Shown<CDialogCalSelect> select(IDD_CAL_SELECT);
    ASSERT_TRUE(select.created);
    EXPECT_EQ(select.List()->GetItemCount(), 1);
    EXPECT_EQ(select.dialog.SelectedRow(), -1);
    EXPECT_FALSE(select.OkEnabled());
    // OK is disabled here, but the command is sent anyway: without a selected row the dialog must
    // stay open.
    select.Ok();
    EXPECT_TRUE(select.Open());
    select.Select("Anna");
    EXPECT_TRUE(select.OkEnabled());
}

TEST_F(DeleteTest, TheCurrentCalendarInTheFirstRowCannotBeDeleted)
{
    MakeCalendars({"Anna", "Bea", "Cleo"});
    CStringArray names;
    // The first name is taken from the store instead of assuming a sort order. Opening it puts the
    // current calendar in row 0, the lowest valid index, which must not be mistaken for the -1 of
    // no selection.
    GetCurrentCalendar()->GetCalendarList(names);
    ASSERT_TRUE(GetCurrentCalendar()->Open(names[0]));
    // The recorder would answer a question with OK, so a deletion wrongly started would go through
    // and show in the folder check below. An empty list of texts proves that no question was
    // asked.
    testenv::MessageBoxRecorder boxes(IDOK);
    Shown<CDialogCalDelete> deletion(IDD_CAL_DELETE);
    ASSERT_TRUE(deletion.created);
    EXPECT_EQ(deletion.dialog.SelectedRow(), 0);
    EXPECT_FALSE(deletion.OkEnabled());
    deletion.DoubleClick();
    deletion.Ok();
    EXPECT_TRUE(deletion.Open());
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_TRUE(Exists(names[0]));
}

TEST_F(DeleteTest, TheOnlyCalendarListedClosesWithoutAQuestion)
{
    MakeCalendars({"Solo", "Gone"});
    // "Gone" is current but no longer on disk, so "Solo" is the single row and is not the current
    // calendar. That is why OK is enabled although nothing may be deleted: it just closes the
    // dialog.
    ASSERT_TRUE(UtilShellDelete(Folder("Gone"), FALSE));
    testenv::MessageBoxRecorder boxes(IDOK);
    Shown<CDialogCalDelete> deletion(IDD_CAL_DELETE);
    ASSERT_TRUE(deletion.created);
    EXPECT_TRUE(deletion.OkEnabled());
    deletion.Ok();
    EXPECT_FALSE(deletion.Open());
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_TRUE(Exists("Solo"));
}

TEST_F(DeleteTest, CancelOnTheQuestionKeepsTheDialogAndOkDeletes)
{
    // "Cleo" is current, which leaves "Anna" free to be deleted.
    MakeCalendars({"Anna", "Bea", "Cleo"});
    Shown<CDialogCalDelete> deletion(IDD_CAL_DELETE);
    ASSERT_TRUE(deletion.created);
    deletion.Select("Anna");
    {
        // The block ends this recorder before the next one is installed, so each answer, Cancel
        // and then OK, applies to one press and each list of texts starts empty.
        testenv::MessageBoxRecorder boxes(IDCANCEL);
        deletion.Ok();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "The calendar for \"Anna\" will be deleted, do you want to continue?");
    }
    EXPECT_TRUE(deletion.Open());
    EXPECT_EQ(deletion.dialog.SelectedName(), "Anna");
    EXPECT_TRUE(Exists("Anna"));

    testenv::MessageBoxRecorder boxes(IDOK);
    deletion.Ok();
    EXPECT_FALSE(deletion.Open());
    EXPECT_FALSE(Exists("Anna"));
    EXPECT_TRUE(Exists("Bea"));
}

TEST_F(DeleteTest, AFailedDeletionIsReportedAndTheDialogShowsWhatIsLeft)
{
    MakeCalendars({"Anna", "Bea"});
    // The lock is on one file inside the folder, so the deletion of the folder cannot complete.
    // "Bea" is current, so "Anna" passes the dialog's own check and the failure comes from the
    // file system.
    LockedFile held(Folder("Anna") + "\\day20240421.dat");
    ASSERT_TRUE(held.Held());
    Shown<CDialogCalDelete> deletion(IDD_CAL_DELETE);
    ASSERT_TRUE(deletion.created);
    deletion.Select("Anna");
    testenv::MessageBoxRecorder boxes(IDOK);
    deletion.Ok();
    // Two boxes are expected: the question, answered with OK, and then the report of the failure,
    // which must name the folder.
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_NE(boxes.Texts()[1].Find(Folder("Anna")), -1) << static_cast<LPCSTR>(boxes.Texts()[1]);
    EXPECT_TRUE(deletion.Open());
    EXPECT_NE(UtilListFindText(deletion.List(), 0, "Anna"), -1);
    EXPECT_TRUE(UtilFileExists(Folder("Anna") + "\\day20240421.dat"));
}

namespace
{
struct DuplicateFixture
{
    // The copy is opened as the application does: opened and loaded.
    static BOOL OpenAndLoad(const CString& name, std::vector<CString>* opened)
    {
        // The name is recorded before the open is tried, so an attempt that fails is counted too.
        // An empty vector therefore means that the dialog did not call back at all.
        opened->push_back(name);
        return GetCurrentCalendar()->Open(name) && GetCurrentCalendar()->Load(nullptr);
    }
};

// Sets the text first and then sends the edit notification itself, so the dialog's handler has
// checked the new name by the time this returns.
void TypeName(CDialogCalDuplicate& dialog, LPCSTR text)
{
    // The edit text of the combo box, as typing changes it.
    CWnd* combo = dialog.GetDlgItem(IDC_DUP_NAME);
    combo->SetWindowText(text);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DUP_NAME, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(combo->m_hWnd));
}

BOOL WarningShown(CDialogCalDuplicate& dialog)
{
    // A child window counts as visible only if its parents are visible too. The dialog is shown by
    // Shown, so the answer depends on the warning's own state.
    return dialog.GetDlgItem(IDC_DUP_WARNING_TEXT)->IsWindowVisible();
}

CString WarningText(CDialogCalDuplicate& dialog)
{
    CString text;
    dialog.GetDlgItemText(IDC_DUP_WARNING_TEXT, text);
    return text;
}
} // namespace

TEST_F(DuplicateTest, ANameThatDiffersOnlyInCaseIsTaken)
{
    MakeCalendars({"Anna", "Bea"});
    std::vector<CString> opened;
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [&](const CString& n)
                                         { return DuplicateFixture::OpenAndLoad(n, &opened); });
    ASSERT_TRUE(duplicate.created);
    CString current;
    duplicate.dialog.GetDlgItemText(IDC_DUP_CURRENT, current);
    EXPECT_EQ(current, "Bea");
    EXPECT_FALSE(duplicate.OkEnabled());
    EXPECT_FALSE(WarningShown(duplicate.dialog));

    // Spaces at both ends are dropped before the comparison, and the warning quotes the name as
    // typed, "anna", not as stored, "Anna". The space inside "Anna 2" below is kept.
    TypeName(duplicate.dialog, "  anna ");
    EXPECT_FALSE(duplicate.OkEnabled());
    EXPECT_TRUE(WarningShown(duplicate.dialog));
    EXPECT_EQ(WarningText(duplicate.dialog),
              "The calendar for \"anna\" already exists, please specify another name");
    TypeName(duplicate.dialog, " Anna 2 ");
    EXPECT_TRUE(duplicate.OkEnabled());
    EXPECT_FALSE(WarningShown(duplicate.dialog));
    EXPECT_EQ(duplicate.dialog.GetAcceptedName(), "Anna 2");
}

TEST_F(DuplicateTest, NamesTheStoreWouldRefuseShowWhyTheyAreRefused)
{
    MakeCalendars({"Anna"});
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [](const CString&) { return TRUE; });
    ASSERT_TRUE(duplicate.created);
    const char invalid[] =
        "The calendar name has one or more invalid characters, please specify another name";
    const char reserved[] = "The calendar name is reserved by the system, please specify another name";
    // The cases below hold plain pointers, so this string has to outlive the loop. A name of
    // MAX_PATH characters leaves no room for the folder before it.
    const CString tooLong(std::string(MAX_PATH, 'x').c_str());
    const struct
    {
        // Covers a path separator, a device name in capitals, a device name with an extension
        // (still reserved on Windows), a trailing dot, a control character and an excessive
        // length.
        LPCSTR name;
        LPCSTR warning;
    } cases[] = {{"a/b", invalid},   {"CON", reserved},      {"nul.txt", reserved},
                 {"Anna.", invalid}, {"tab\there", invalid}, {tooLong, invalid}};
    for (const auto& c : cases)
    {
        TypeName(duplicate.dialog, c.name);
        EXPECT_FALSE(duplicate.OkEnabled()) << c.name;
        EXPECT_EQ(WarningText(duplicate.dialog), c.warning) << c.name;
    }
}

TEST_F(DuplicateTest, WithTheBoxClearedTheCopyHasTheSameFilesAndTheCurrentStays)
{
    MakeCalendars({"Anna"});
    m_program.WriteFile("Calendars\\Anna\\notes.txt", "not a calendar file");
    // Its short name NOTE~XXX.DAT matches "*.dat".
    m_program.WriteFile("Calendars\\Anna\\notes.datx", "not a calendar file either");
    std::vector<CString> opened;
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [&](const CString& n)
                                         { return DuplicateFixture::OpenAndLoad(n, &opened); });
    ASSERT_TRUE(duplicate.created);
    EXPECT_EQ(duplicate.dialog.IsDlgButtonChecked(IDC_DUP_OPEN), static_cast<UINT>(BST_CHECKED));
    // The box starts checked, so it must be cleared to get a copy that is made but not opened. The
    // callback would record any opening in the vector.
    duplicate.dialog.CheckDlgButton(IDC_DUP_OPEN, BST_UNCHECKED);
    TypeName(duplicate.dialog, "Copy");
    duplicate.Ok();
    EXPECT_FALSE(duplicate.Open());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(GetCurrentCalendar()->GetName(), "Anna");
    for (LPCSTR file : {"\\calendar.dat", "\\day20240421.dat"})
        EXPECT_EQ(FileBytes(Folder("Copy") + file), FileBytes(Folder("Anna") + file)) << file;
    EXPECT_EQ(TestFileNames(Folder("Copy")), (std::vector<std::string>{"calendar.dat", "day20240421.dat"}));
}

// The search for "*.dat" finds "calendar.data" through its short name: copied under ".dat" it would
// take the place of the cycles, and "day20240101.data" would become a day she never recorded.
TEST_F(DuplicateTest, FilesWithALongerExtensionAreNotCopied)
{
    MakeCalendars({"Anna"});
    m_program.WriteFile("Calendars\\Anna\\calendar.data", "2020/01/01,05,14,30\r\n");
    m_program.WriteFile("Calendars\\Anna\\day20240101.data", "[data]\r\nnMucus=4\r\n");
    CStringArray found;
    UtilListFiles(Folder("Anna"), "*.dat", found, FALSE, FALSE);
    // Four files are two real ones and two with longer extensions. If the search did not return
    // the longer ones, the rest of the test would pass without proving anything, so it stops here.
    ASSERT_EQ(found.GetSize(), 4) << "the platform's search gives the longer extensions too";
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [](const CString&) { return TRUE; });
    ASSERT_TRUE(duplicate.created);
    duplicate.dialog.CheckDlgButton(IDC_DUP_OPEN, BST_UNCHECKED);
    TypeName(duplicate.dialog, "Copy");
    duplicate.Ok();
    EXPECT_FALSE(duplicate.Open());
    // This is the content written by MakeCalendars. The line starting with 2020/01/01 would show
    // that "calendar.data" had overwritten the cycles.
    EXPECT_EQ(FileBytes(Folder("Copy") + "\\calendar.dat"), "2024/04/20,04,14,28\r\n");
    EXPECT_EQ(FileBytes(Folder("Copy") + "\\day20240421.dat"),
              FileBytes(Folder("Anna") + "\\day20240421.dat"));
    EXPECT_EQ(TestFileNames(Folder("Copy")), (std::vector<std::string>{"calendar.dat", "day20240421.dat"}));
}

TEST_F(DuplicateTest, WithTheBoxCheckedTheCopyIsOpened)
{
    MakeCalendars({"Anna"});
    std::vector<CString> opened;
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [&](const CString& n)
                                         { return DuplicateFixture::OpenAndLoad(n, &opened); });
    ASSERT_TRUE(duplicate.created);
    TypeName(duplicate.dialog, "Copy");
    duplicate.Ok();
    EXPECT_FALSE(duplicate.Open());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "Copy");
    EXPECT_EQ(GetCurrentCalendar()->GetName(), "Copy");
}

// A copy to be opened is not made while the calendar cannot be switched: nothing is written, and the
// dialog stays with the name typed; a copy that stays unopened does not ask.
TEST_F(DuplicateTest, ACopyToBeOpenedIsNotMadeWhileTheSwitchIsRefused)
{
    MakeCalendars({"Anna"});
    std::vector<CString> opened;
    // Counts the calls to the second callback, which the dialog asks whether the calendar may be
    // switched. It refuses each time.
    int asked = 0;
    Shown<CDialogCalDuplicate> duplicate(
        IDD_CAL_DUPLICATE, [&](const CString& n) { return DuplicateFixture::OpenAndLoad(n, &opened); },
        [&]
        {
            ++asked;
            return FALSE;
        });
    ASSERT_TRUE(duplicate.created);
    TypeName(duplicate.dialog, "Copy");
    duplicate.Ok();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(duplicate.Open());
    EXPECT_TRUE(opened.empty());
    // The attributes are read directly to show that not even an empty folder was left behind.
    EXPECT_EQ(::GetFileAttributesA(Folder("Copy")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(duplicate.dialog.GetAcceptedName(), "Copy");

    duplicate.dialog.CheckDlgButton(IDC_DUP_OPEN, BST_UNCHECKED);
    // The typed name is still in the box, so the same dialog is used again. With the box cleared
    // the count stays at 1 and the copy is made.
    duplicate.Ok();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(duplicate.Open());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(FileBytes(Folder("Copy") + "\\calendar.dat"), FileBytes(Folder("Anna") + "\\calendar.dat"));
}

TEST_F(DuplicateTest, ACalendarWithoutFilesGivesAnEmptyFolderThatOpensWithOneCycleFromToday)
{
    // Opened but given no files, so there is nothing to copy except the folder itself.
    ASSERT_TRUE(GetCurrentCalendar()->Open("Empty"));
    std::vector<CString> opened;
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [&](const CString& n)
                                         { return DuplicateFixture::OpenAndLoad(n, &opened); });
    ASSERT_TRUE(duplicate.created);
    duplicate.dialog.CheckDlgButton(IDC_DUP_OPEN, BST_UNCHECKED);
    TypeName(duplicate.dialog, "Copy");
    duplicate.Ok();
    EXPECT_FALSE(duplicate.Open());
    CStringArray files;
    UtilListFiles(Folder("Copy"), "*", files, FALSE, FALSE);
    EXPECT_EQ(files.GetSize(), 0);

    // Opening the copy by hand checks that an empty folder is a usable calendar: loading gives one
    // cycle of 28 days that starts on the test's today, 15 May 2024.
    ASSERT_TRUE(DuplicateFixture::OpenAndLoad("Copy", &opened));
    ASSERT_EQ(GetCurrentCalendar()->GetCycleCount(), 1);
    COleDateTime start;
    int nMens, nLuteal, nCycle;
    GetCurrentCalendar()->GetCycle(0, start, nMens, nLuteal, nCycle);
    EXPECT_EQ(start, UtilGetToday());
    EXPECT_EQ(nCycle, 28);
}

TEST_F(DuplicateTest, AFailedCopyLeavesNoHalfCalendarAndTheNameCanBeTriedAgain)
{
    MakeCalendars({"Anna"});
    // The source's day file cannot be read, so the copy breaks off with "Copy" already under way.
    // The message names the target file, and the partly made folder must be gone afterwards.
    LockedFile held(Folder("Anna") + "\\day20240421.dat");
    ASSERT_TRUE(held.Held());
    Shown<CDialogCalDuplicate> duplicate(IDD_CAL_DUPLICATE, [](const CString&) { return TRUE; });
    ASSERT_TRUE(duplicate.created);
    TypeName(duplicate.dialog, "Copy");
    {
        testenv::MessageBoxRecorder boxes(IDOK);
        duplicate.Ok();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts()[0].Find(Folder("Copy") + "\\day20240421.dat"), -1)
            << static_cast<LPCSTR>(boxes.Texts()[0]);
    }
    EXPECT_TRUE(duplicate.Open());
    EXPECT_FALSE(Exists("Copy"));

    // With the lock released, the second OK uses the name still in the box. It would be refused as
    // already taken if the failed attempt had left its folder.
    held.Release();
    testenv::MessageBoxRecorder boxes(IDOK);
    duplicate.Ok();
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FALSE(duplicate.Open());
    EXPECT_TRUE(UtilFileExists(Folder("Copy") + "\\day20240421.dat"));
}
