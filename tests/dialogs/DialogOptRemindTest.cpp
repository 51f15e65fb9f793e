// Reminder Settings on a calendar of its own: what each page loads, what OK writes into remind.dat, and
// what the controls allow while the user works.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "data/CalendarStore.h"
#include "data/DataContext.h"
#include "data/Settings.h"
#include "dialogs/DialogOptRemind.h"
#include "res/resource.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilFileIcons.h"

namespace
{
const char kChime[] = "spring.wav";

// An opaque 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF color)
{
    // Pixels of a 32-bit bitmap are blue, green, red from the lowest byte up.
    const std::vector<DWORD> pixels(16 * 16,
                                    GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color));
    // In the one-bit mask a 0 lets the colour pixel show and a 1 would make it transparent. One
    // bit for each of the 256 pixels makes 32 bytes.
    const std::vector<BYTE> opaque(16 * 16 / 8, 0);
    HBITMAP picture = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, opaque.data());
    ICONINFO info = {TRUE, 0, 0, mask, picture};
    // CreateIconIndirect copies both bitmaps, so they are deleted here while the icon lives on and
    // belongs to the caller.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(picture);
    return icon;
}

// The pixels of the list's icon place in the row, as the screen shows them.
std::vector<COLORREF> ShownIcon(CListCtrl& list, int row)
{
    // LVM_GETITEMRECT reads from the left member which part of the row is wanted, then overwrites
    // the whole rectangle with the answer.
    RECT icon = {LVIR_ICON, 0, 0, 0};
    list.SendMessage(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&icon));
    TestPicture shown;
    // An empty result cannot equal the 256 expected pixels, so a failed capture fails the
    // comparison and does not pass unnoticed.
    if (!shown.CaptureWindow(list.m_hWnd))
        return {};
    std::vector<COLORREF> pixels;
    // The icon place may be larger than the icon, which is centred in it: a place 20 pixels wide
    // puts the icon 2 pixels in from its left edge.
    const int left = icon.left + (icon.right - icon.left - 16) / 2;
    const int top = icon.top + (icon.bottom - icon.top - 16) / 2;
    for (int y = top; y < top + 16; ++y)
        for (int x = left; x < left + 16; ++x)
            pixels.push_back(shown.At(x, y));
    return pixels;
}

// The icon as a list of those images draws it on a background of the colour.
std::vector<COLORREF> DrawnIcon(HICON icon, COLORREF background)
{
    // The expected picture goes through an image list too, so its mask and 24-bit colours are
    // applied as an image list applies them. Comparing with the raw pixels of the icon could
    // differ for that reason alone.
    CImageList images;
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    TestCanvas canvas(16, 16, background);
    ::ImageList_Draw(images, images.Add(icon), canvas.dc()->m_hDC, 0, 0, ILD_NORMAL);
    return canvas.Pixels();
}

// Works on a calendar of its own whose reminder file is deleted before and after each test, so a
// page loads defaults unless the test stores something first. Values meant for a page have to be
// stored before Open, because the pages load when the dialog is created.
class OptRemindTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        testenv::ClearSettings();
        ASSERT_EQ(GetCurrentCalendar()->Open("Remind Settings"), 1);
        // Three zeros in place of a date address the file of the items that belong to no single
        // day. Store, Read and ReadText use the same address.
        GetCurrentCalendar()->GetDayFilePath(0, 0, 0, m_remindPath);
        ::DeleteFileA(m_remindPath);
    }

    void TearDown() override
    {
        // A test may end without ever having made a dialog. Where there is one, its window goes
        // before the object that serves it is deleted.
        if (m_dialog && m_dialog->IsWindow())
            m_dialog->DestroyWindow();
        m_dialog.reset();
        ::DeleteFileA(m_remindPath);
        testenv::ClearSettings();
    }

    void Store(CalendarItem item, int value) { GetCurrentCalendar()->SetInt(item, value, 0, 0, 0, FALSE); }
    int Read(CalendarItem item) { return GetCurrentCalendar()->GetInt(item, 0, 0, 0); }
    CString ReadText(CalendarItem item) { return GetCurrentCalendar()->GetString(item, 0, 0, 0); }

    void Open()
    {
        // The dialog is modeless, so the test goes on running beside it and can work its controls.
        // SW_SHOWNA shows it without activating it.
        m_dialog = std::make_unique<CDialogOptRemind>(nullptr);
        ASSERT_TRUE(m_dialog->Create(IDD_OPTREMIND, nullptr));
        m_dialog->ShowWindow(SW_SHOWNA);
    }
    // Sends the OK command to the dialog itself. The call returns after the command has been
    // handled, so the calendar can be read straight afterwards.
    void Ok() { m_dialog->SendMessage(WM_COMMAND, IDOK, 0); }
    static void Click(CWnd& page, UINT id) { ::SendMessageA(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0); }
    static BOOL Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }
    // Looks at the control's own state only, so the answer does not depend on which page is in
    // front.
    static BOOL Enabled(CWnd& page, UINT id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)); }
    static void SetText(CWnd& page, UINT id, LPCSTR text) { ::SetDlgItemTextA(page.m_hWnd, id, text); }

    CString m_remindPath;
    std::unique_ptr<CDialogOptRemind> m_dialog;
};

TEST_F(OptRemindTest, ZeroHoursAndMinutesAreSavedAsZeroAndOne)
{
    Open();
    CDialogOptRemindSched& sched = m_dialog->GetSchedPage();
    for (UINT id : {IDC_SCHED_START_HOUR, IDC_SCHED_START_MIN, IDC_SCHED_REPEAT_HOUR, IDC_SCHED_REPEAT_MIN,
                    IDC_SCHED_HIDE_HOUR, IDC_SCHED_HIDE_MIN})
        SetText(sched, id, "0");
    // Empty and out of range: the replacement values.
    SetText(sched, IDC_SCHED_CRIT_BEFORE_DAYS, "");
    SetText(sched, IDC_SCHED_OVUL_BEFORE_DAYS, "3");
    Ok();
    // An hour of 0 is kept, but a minute of 0 becomes 1 in all three pairs. The empty number of
    // days becomes 1.
    const std::pair<CalendarItem, int> expected[] = {
        {CalendarItem::nRemindHour, 0}, {CalendarItem::nRemindMin, 1}, {CalendarItem::nRepeatHour, 0},
        {CalendarItem::nRepeatMin, 1},  {CalendarItem::nHideHour, 0},  {CalendarItem::nHideMin, 1},
        {CalendarItem::nCritBefore, 1}, {CalendarItem::nOvulBefore, 3}};
    for (const auto& item : expected)
        EXPECT_EQ(Read(item.first), item.second) << static_cast<int>(item.first);
}

// Every number field shows its largest number whole beside its arrows: 23 hours, 59 minutes, 99 times.
TEST_F(OptRemindTest, TheNumberFieldsShowTheirWholeNumbers)
{
    Open();
    for (int page = 0; page < m_dialog->GetSheet().GetPageCount(); ++page)
    {
        // Each page is brought to the front before its fields are measured. ADD_FAILURE does not
        // stop the test, so one run names every field that is too narrow.
        m_dialog->GetSheet().SetActivePage(page);
        for (const CString& field : NumberFieldsTooNarrow(m_dialog->m_hWnd))
            ADD_FAILURE() << "page " << page << ": " << static_cast<LPCSTR>(field);
    }
}

TEST_F(OptRemindTest, AnUnknownScheduleChoiceLoadsAsSelectedDaysAndSavesAsTwo)
{
    // 7 matches none of the choices. The page falls back to the selected days, and OK writes what
    // the page shows, so the stored 7 is replaced by 2.
    Store(CalendarItem::nSchedEvery, 7);
    Open();
    EXPECT_TRUE(Checked(m_dialog->GetSchedPage(), IDC_SCHED_SELECTED));
    Ok();
    EXPECT_EQ(Read(CalendarItem::nSchedEvery), 2);
}

TEST_F(OptRemindTest, DoNotShowDisablesEverythingBelowTheChoices)
{
    // The schedule and the three boxes are switched on first, so that fields depending on them
    // start enabled. Otherwise they could be disabled already and the click would prove nothing.
    Store(CalendarItem::nSchedEvery, 2);
    Store(CalendarItem::bCritBefore, 1);
    Store(CalendarItem::bRepeat, 1);
    Store(CalendarItem::bHide, 1);
    Open();
    CDialogOptRemindSched& sched = m_dialog->GetSchedPage();
    EXPECT_TRUE(Enabled(sched, IDC_SCHED_CRIT_BEFORE_DAYS));
    EXPECT_TRUE(Enabled(sched, IDC_SCHED_REPEAT_MIN));
    Click(sched, IDC_SCHED_NONE);
    for (UINT id : {IDC_SCHED_CRIT_BEFORE,      IDC_SCHED_CRIT_BEFORE_DAYS,
                    IDC_SCHED_CRIT_BEFORE_SPIN, IDC_SCHED_CRIT,
                    IDC_SCHED_OVUL_BEFORE,      IDC_SCHED_OVUL_BEFORE_DAYS,
                    IDC_SCHED_OVUL_BEFORE_SPIN, IDC_SCHED_OVUL,
                    IDC_SCHED_START_HOUR,       IDC_SCHED_START_HOUR_SPIN,
                    IDC_SCHED_START_MIN,        IDC_SCHED_START_MIN_SPIN,
                    IDC_SCHED_REPEAT,           IDC_SCHED_REPEAT_HOUR,
                    IDC_SCHED_REPEAT_HOUR_SPIN, IDC_SCHED_REPEAT_MIN,
                    IDC_SCHED_REPEAT_MIN_SPIN,  IDC_SCHED_HIDE,
                    IDC_SCHED_HIDE_HOUR,        IDC_SCHED_HIDE_HOUR_SPIN,
                    IDC_SCHED_HIDE_MIN,         IDC_SCHED_HIDE_MIN_SPIN})
        EXPECT_FALSE(Enabled(sched, id)) << id;
}

TEST_F(OptRemindTest, TheChimingClockPlaysByTheHour)
{
    const struct
    {
        // In mode 0 the hour decides and the third argument, 5 here, plays no part. Hour 0 gives
        // one stroke, not none.
        int hour;
        int times;
    } cases[] = {{0, 1}, {21, 21}, {12, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(CDialogOptRemindSound::PlayCount(TRUE, 0, 5, c.hour), c.times) << c.hour;
    // With FALSE as the first argument the sound plays once, whatever the hour and the number say.
    EXPECT_EQ(CDialogOptRemindSound::PlayCount(FALSE, 0, 5, 21), 1);
    // The low 16 bits of 0x10005 are 5. The result of 1 shows that a number this large is replaced
    // and not cut down to those bits.
    EXPECT_EQ(CDialogOptRemindSound::PlayCount(TRUE, 1, 0x10005, 21), 1);
    EXPECT_EQ(CDialogOptRemindSound::PlayCount(TRUE, 1, 7, 21), 7);
    // Mode 2 has no count: the answer is -1 and the 7 is ignored.
    EXPECT_EQ(CDialogOptRemindSound::PlayCount(TRUE, 2, 7, 21), -1);
}

TEST_F(OptRemindTest, PlayIsOffWithoutAPathAndWhilePlayingAndBackWhenTheSoundEnds)
{
    // The chime that comes with the program lies beside the test programs too.
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    CString chime(module);
    // The backslash is kept by the + 1. With "C:\t\x.exe" it is found at index 4, and the first
    // five characters give "C:\t\", to which the file name is added.
    chime = chime.Left(chime.ReverseFind('\\') + 1) + kChime;
    Store(CalendarItem::bSound, 1);
    Open();
    CDialogOptRemindSound& sound = m_dialog->GetSoundPage();
    m_dialog->GetSheet().SetActivePage(1);
    // Changing the text is enough to switch the Play button; neither OK nor a change of page comes
    // between.
    SetText(sound, IDC_SOUND_FILE, "");
    EXPECT_FALSE(Enabled(sound, IDC_SOUND_PLAY));
    SetText(sound, IDC_SOUND_FILE, chime);
    ASSERT_TRUE(Enabled(sound, IDC_SOUND_PLAY));
    Click(sound, IDC_SOUND_PLAY);
    // The click returns while the sound is still playing, so the state of both buttons during
    // playback can be checked here.
    EXPECT_FALSE(Enabled(sound, IDC_SOUND_PLAY));
    EXPECT_TRUE(Enabled(sound, IDC_SOUND_STOP));
    // The buttons change back only while messages are handled, so the test has to pump them as it
    // waits. The limit keeps a sound that never ends from hanging the test.
    EXPECT_TRUE(PumpUntil([&] { return Enabled(sound, IDC_SOUND_PLAY) != FALSE; }, 10000));
    EXPECT_FALSE(Enabled(sound, IDC_SOUND_STOP));
}

// A double quote could turn the stored path into media commands of its own: the player refuses it.
TEST_F(OptRemindTest, APathWithADoubleQuoteIsRefusedOnPlay)
{
    Store(CalendarItem::bSound, 1);
    Open();
    CDialogOptRemindSound& sound = m_dialog->GetSoundPage();
    SetText(sound, IDC_SOUND_FILE, "C:\\chime.mid\" alias x wait");
    // The recorder has to exist before the click. A real message box would be modal and wait for a
    // user.
    testenv::MessageBoxRecorder boxes;
    Click(sound, IDC_SOUND_PLAY);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // A Find result of 0 means that the message begins with this text. What follows it is left
    // open.
    EXPECT_EQ(boxes.Texts()[0].Find("Error playing sound, the sound file C:\\chime.mid\""), 0);
}

// The dialog appends the default extension to a name typed without one: "*.wav" would make "x.*.wav".
TEST_F(OptRemindTest, BrowseAppendsWavToANameWithoutExtension)
{
    Store(CalendarItem::bSound, 1);
    Open();
    CDialogOptRemindSound& sound = m_dialog->GetSoundPage();
    std::string defaultExt;
    DWORD flags = 0;
    // Takes the place of the system's file dialog. The lambda keeps references to the two locals
    // above, which outlive the click that calls it.
    sound.m_openFile = [&](OPENFILENAMEA& ofn)
    {
        // A missing extension is noted as an empty string, so it fails the comparison below
        // without a null pointer being read.
        defaultExt = ofn.lpstrDefExt != nullptr ? ofn.lpstrDefExt : "";
        flags = ofn.Flags;
        // The chosen path goes into the caller's own buffer, within the size it gives, as the real
        // dialog would return it.
        lstrcpynA(ofn.lpstrFile, "C:\\sounds\\bell.wav", ofn.nMaxFile);
        return TRUE;
    };
    Click(sound, IDC_SOUND_BROWSE);
    EXPECT_EQ(defaultExt, "wav");
    EXPECT_EQ(flags, 0x1C04u);
    CString path;
    sound.GetDlgItemText(IDC_SOUND_FILE, path);
    EXPECT_EQ(path, CString("C:\\sounds\\bell.wav"));
}

TEST_F(OptRemindTest, TwoListEntriesRoundTripAndAddInsertsBeforeTheSelectedRow)
{
    // Every path is followed by a bar, the last one too, so two bars make two rows and no empty
    // third one.
    GetCurrentCalendar()->SetString(CalendarItem::ActionFiles, "C:\\tools\\app.exe|C:\\docs\\cycle.txt|", 0,
                                    0, 0, FALSE);
    Store(CalendarItem::Action, 1);
    Open();
    CDialogOptRemindAction& action = m_dialog->GetActionPage();
    CListCtrl& list = action.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), CString("C:\\tools\\app.exe"));
    EXPECT_EQ(list.GetItemText(1, 0), CString("C:\\docs\\cycle.txt"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);

    // The list can hold several selected rows, so selecting row 1 does not release row 0. Row 0 is
    // deselected separately to leave row 1 as the only one.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(0, 0, LVIS_SELECTED);
    action.m_chooseFile = [](CString& path)
    {
        path = "C:\\docs\\notes.txt";
        return TRUE;
    };
    Click(action, IDC_ACTION_ADD);
    ASSERT_EQ(list.GetItemCount(), 3);
    // The new path takes index 1 and becomes the selected row, while the old row 1 moves down to
    // 2. OK then writes the three paths in the order of the rows.
    EXPECT_EQ(list.GetItemText(1, 0), CString("C:\\docs\\notes.txt"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    Ok();
    EXPECT_EQ(ReadText(CalendarItem::ActionFiles),
              CString("C:\\tools\\app.exe|C:\\docs\\notes.txt|C:\\docs\\cycle.txt|"));
}

// A list of 4,096 programs and documents opens at once: the shell is asked once per kind of file, not
// once per row, and every row shown carries its own kind's icon.
TEST_F(OptRemindTest, ThousandsOfApplicationsAskTheShellOncePerKindAndShowTheirKindsIcons)
{
    const COLORREF programs = RGB(200, 0, 0), unnamedKind = RGB(0, 0, 200);
    CString files;
    // The four forms take turns: rows 0 and 1 of each group are programs in lower and upper case,
    // row 2 is a text and row 3 has no extension.
    for (int i = 0; i < 4096; ++i)
    {
        CString path;
        switch (i % 4)
        {
        case 0:
            path.Format("C:\\Apps\\tool%d.exe", i);
            break;
        case 1:
            path.Format("C:\\Apps\\TOOL%d.EXE", i);
            break;
        case 2:
            path.Format("C:\\Docs\\note%d.txt", i);
            break;
        default:
            // The dot is in the folder name only. The kind has to come from the file name, or
            // these files would seem to have an extension beginning with "old".
            path.Format("C:\\Apps.old\\readme%d", i);
            break;
        }
        files += path + "|";
    }
    GetCurrentCalendar()->SetString(CalendarItem::ActionFiles, files, 0, 0, 0, FALSE);
    Store(CalendarItem::Action, 1);
    // Programs and files without an extension have icons of their own; the shell has none for text.
    std::vector<CString> asked;
    // Open is not used here, because the icon source has to be replaced after the dialog object
    // exists but before Create fills the list.
    m_dialog = std::make_unique<CDialogOptRemind>(nullptr);
    CDialogOptRemindAction& action = m_dialog->GetActionPage();
    action.m_icons = CUtilFileIcons(
        [&](LPCSTR path) -> HICON
        {
            asked.push_back(path);
            const CString kind = CUtilFileIcons::KindOf(path);
            return kind == "exe" ? SolidIcon(programs) : kind.IsEmpty() ? SolidIcon(unnamedKind) : nullptr;
        });
    ASSERT_TRUE(m_dialog->Create(IDD_OPTREMIND, nullptr));
    m_dialog->ShowWindow(SW_SHOWNA);
    m_dialog->GetSheet().SetActivePage(2);
    // Rows 0, 2 and 3 are the first of their kinds. TOOL1.EXE counts as the same kind as
    // tool0.exe, and the null answer for the first text is remembered, so note6.txt is not asked
    // about again.
    EXPECT_EQ(asked,
              (std::vector<CString>{"C:\\Apps\\tool0.exe", "C:\\Docs\\note2.txt", "C:\\Apps.old\\readme3"}));

    CListCtrl& list = action.GetList();
    ASSERT_EQ(list.GetItemCount(), 4096);
    // Paints the list at once, so the rows are on the screen before their pixels are read.
    list.UpdateWindow();
    const COLORREF background = static_cast<COLORREF>(list.SendMessage(LVM_GETBKCOLOR));
    const std::vector<COLORREF> program = DrawnIcon(SolidIcon(programs), background);
    const std::vector<COLORREF> unnamed = DrawnIcon(SolidIcon(unnamedKind), background);
    // A kind without an icon leaves its place empty, so nothing but background is expected there.
    const std::vector<COLORREF> none(16 * 16, background);
    // The first row is selected and drawn highlighted; the rows below it as they are.
    const int shown = static_cast<int>(list.SendMessage(LVM_GETCOUNTPERPAGE));
    // With four rows in view, rows 1 to 3 cover a program, a text and a file without an extension.
    ASSERT_GE(shown, 4);
    for (int row = 1; row < shown; ++row)
    {
        // The remainder follows the order in which the paths were made: 0 and 1 are programs, 2 is
        // a text without an icon and 3 has no extension. Row 5, for example, leaves 1 and must
        // show the program icon.
        const std::vector<COLORREF>& expected = row % 4 < 2 ? program : row % 4 == 2 ? none : unnamed;
        EXPECT_EQ(ShownIcon(list, row), expected) << static_cast<LPCSTR>(list.GetItemText(row, 0));
    }

    // A program added later takes the picture its kind has already.
    action.m_chooseFile = [](CString& path)
    {
        path = "C:\\Apps\\added.Exe";
        return TRUE;
    };
    Click(action, IDC_ACTION_ADD);
    // "Exe" in mixed case is still the known kind, so the three earlier questions remain the only
    // ones.
    EXPECT_EQ(asked.size(), 3u);
    LVITEMA added = {};
    added.mask = LVIF_IMAGE;
    added.iItem = 0;
    list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&added));
    // Row 0 was selected, so the added program went in above it and the former first program is
    // now row 1. Both must use the same image index.
    LVITEMA first = added;
    first.iItem = 1;
    list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(list.GetItemText(0, 0), CString("C:\\Apps\\added.Exe"));
    EXPECT_EQ(added.iImage, first.iImage);
}

// With the shell's own icons: every row shown carries the icon the shell gives for its file's name.
TEST_F(OptRemindTest, TheRowsShownCarryTheShellsIconsOfTheirFiles)
{
    // The names mix upper and lower case within a kind and end with a file that has no extension.
    const char* const paths[] = {"C:\\Apps\\first.exe",  "C:\\Apps\\tool.exe",  "C:\\Docs\\guide.chm",
                                 "C:\\Docs\\CYCLES.CHM", "C:\\Apps\\setup.EXE", "C:\\Apps\\setup.msi",
                                 "C:\\Docs\\plain"};
    CString files;
    for (LPCSTR path : paths)
        files += CString(path) + "|";
    GetCurrentCalendar()->SetString(CalendarItem::ActionFiles, files, 0, 0, 0, FALSE);
    Store(CalendarItem::Action, 1);
    Open();
    m_dialog->GetSheet().SetActivePage(2);
    CListCtrl& list = m_dialog->GetActionPage().GetList();
    list.UpdateWindow();
    const COLORREF background = static_cast<COLORREF>(list.SendMessage(LVM_GETBKCOLOR));
    // Programs and help files look different, or the comparison would prove little.
    HICON program = CUtilFileIcons::ShellSmallIcon(paths[1]);
    HICON help = CUtilFileIcons::ShellSmallIcon(paths[2]);
    ASSERT_TRUE(program != nullptr && help != nullptr);
    EXPECT_NE(DrawnIcon(program, background), DrawnIcon(help, background));
    ::DestroyIcon(program);
    ::DestroyIcon(help);
    // Starts at 1 because the selected first row is drawn highlighted and would not match a plain
    // drawing.
    for (int row = 1; row < static_cast<int>(sizeof paths / sizeof paths[0]); ++row)
    {
        // The icon is the caller's to destroy, so every turn of the loop releases its own.
        HICON icon = CUtilFileIcons::ShellSmallIcon(paths[row]);
        ASSERT_NE(icon, nullptr) << paths[row];
        EXPECT_EQ(ShownIcon(list, row), DrawnIcon(icon, background)) << paths[row];
        ::DestroyIcon(icon);
    }
}

TEST_F(OptRemindTest, CancelWritesNothing)
{
    Open();
    // A choice is changed first, so there is something that Cancel could have written by mistake.
    Click(m_dialog->GetSchedPage(), IDC_SCHED_NONE);
    m_dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    // SetUp deleted the file, so it exists here only if something wrote it.
    EXPECT_EQ(::GetFileAttributesA(m_remindPath), INVALID_FILE_ATTRIBUTES);
}

// Without a message the reminder she set would silently not come: she is told, and keeps what she typed.
TEST_F(OptRemindTest, AFailedWriteIsToldWithThePathAndTheDialogStays)
{
    Open();
    Click(m_dialog->GetSchedPage(), IDC_SCHED_EVERY);
    // With the folder renamed, the path of the reminder file leads nowhere and the write has to
    // fail.
    CString folder = m_remindPath.Left(m_remindPath.ReverseFind('\\'));
    const CString moved = folder + " away";
    ASSERT_TRUE(::MoveFileA(folder, moved));
    {
        // The recorder lives only for the OK that fails, and the block ends before the second
        // attempt.
        testenv::MessageBoxRecorder boxes;
        Ok();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Cannot save data to the file " + m_remindPath +
                                        ", your drive is probably read-only or does not have enough space");
    }
    EXPECT_TRUE(m_dialog->IsWindowVisible());
    EXPECT_TRUE(Checked(m_dialog->GetSchedPage(), IDC_SCHED_EVERY));
    // The folder comes back under its own name before the second OK, which now has a place to
    // write to. The choice made before the failure is still on the page and is stored without
    // being clicked again.
    ASSERT_TRUE(::MoveFileA(moved, folder));
    Ok();
    EXPECT_EQ(Read(CalendarItem::nSchedEvery), 1);
    EXPECT_FALSE(m_dialog->IsWindowVisible());
}
} // namespace
