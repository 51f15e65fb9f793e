// The real Lunavell.exe with its calendars on a small disk of their own, a size-limited file system that
// the test mounts on the Linux side (skipped where mounting is not allowed): the demonstration calendar,
// which the start writes after its first picture, on a disk full before the start or filling while it
// is written.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/LinuxSide.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace
{
class DemoCalendarEndToEnd : public LunavellRunTest
{
  protected:
    void TearDown() override
    {
        LunavellRunTest::TearDown();
        Unmount();
    }

    CString Calendars() const { return m_folder + "Calendars"; }

    // A disk of that many KiB in place of the calendars' folder, empty; what the folder held comes back
    // when it is unmounted. False when the Linux side does not allow it.
    bool MountCalendars(int kib)
    {
        Unmount();
        ::CreateDirectoryA(Calendars(), nullptr);
        m_mountPoint = UnixPath(Calendars());
        CString command;
        command.Format("mount -t tmpfs -o size=%dk tmpfs '%s' && echo mounted", kib,
                       static_cast<LPCSTR>(m_mountPoint));
        m_mounted =
            !m_mountPoint.IsEmpty() && LinuxCommandOutput(command, m_folder + "mount").Find("mounted") == 0;
        return m_mounted;
    }

    // The disk made larger, with what it holds.
    bool GrowCalendars(int kib)
    {
        CString command;
        command.Format("mount -o remount,size=%dk '%s' && echo grown", kib,
                       static_cast<LPCSTR>(m_mountPoint));
        return LinuxCommandOutput(command, m_folder + "mount").Find("grown") == 0;
    }

    void Unmount()
    {
        if (m_mounted)
            LinuxCommandOutput("umount -l '" + m_mountPoint + "' && echo gone", m_folder + "mount");
        m_mounted = false;
    }

    // The program ended by its Exit command, as the tray menu gives it.
    static bool Exit(HWND main, const PROCESS_INFORMATION& process)
    {
        ::PostMessageA(main, WM_COMMAND, ID_APP_EXIT_PROGRAM, 0);
        return ::WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    }

    // Select Calendar opened with its shortcut: the dialog, or NULL.
    static HWND OpenSelectCalendar()
    {
        HWND select = nullptr;
        EXPECT_TRUE(PressKeysUntil(
            {VK_CONTROL, 'O'},
            [&]
            {
                select = ::FindWindowA("#32770", "Select Calendar");
                return select != nullptr && ::IsWindowVisible(select);
            },
            "Select Calendar shown", 30000));
        return select;
    }

    static int ListedCalendars(HWND select)
    {
        return static_cast<int>(::SendMessageA(::GetDlgItem(select, IDC_CAL_LIST), LVM_GETITEMCOUNT, 0, 0));
    }

    int DayFiles() const
    {
        CStringArray days;
        UtilListFiles(Calendars() + "\\Ilsane", "day*.dat", days, FALSE, FALSE);
        return static_cast<int>(days.GetSize());
    }

    CString m_mountPoint;
    bool m_mounted = false;
};
} // namespace

TEST_F(DemoCalendarEndToEnd, ADiskFullBeforeOrWhileItIsWrittenIsToldOnceAndTheNextStartMakesItWhole)
{
    struct Case
    {
        const char* what;
        // The disk: her own calendar takes one block of 4 KiB, each file of the demonstration calendar one.
        int kib;
        const char* firstFailed;
        const char* shot;
    };
    const Case cases[] = {
        {"full before the start", 4, "calendar.dat", "demo-calendar-disk-full.bmp"},
        {"filling while the day files are written", 64, "day", "demo-calendar-disk-filling.bmp"},
    };
    COleDateTime start = UtilGetToday();
    UtilDateSubDays(start, 10);
    CString cycles;
    cycles.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!MountCalendars(c.kib))
            GTEST_SKIP() << "the Linux side does not allow mounting a small disk here";
        UseCalendar("Anna", cycles);

        PROCESS_INFORMATION process = Start();
        HWND main = WaitForMarkedWindow();
        ASSERT_NE(main, nullptr);
        HWND box = WaitForBox(process, "Cannot save data to the file " + Calendars() + "\\", 60000);
        ASSERT_NE(box, nullptr) << DescribeInputState(main);
        Shoot(box, c.shot);
        const CString told = "Cannot save data to the file " + Calendars() + "\\.Ilsane\\" + c.firstFailed;
        // The text of a message box is its static of the id 0xFFFF.
        EXPECT_EQ(ItemText(box, 0xFFFF).Left(told.GetLength()), told);
        ASSERT_TRUE(PressKeysUntil(
            {VK_RETURN}, [&] { return !::IsWindow(box); }, "the message closed"));

        // Nothing of it is listed, and no other message comes.
        HWND select = OpenSelectCalendar();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(ListedCalendars(select), 1);
        EXPECT_EQ(DialogsOf(process).size(), 1u);
        EXPECT_FALSE(UtilFileExists(Calendars() + "\\Ilsane"));
        EXPECT_FALSE(UtilFileExists(Calendars() + "\\.Ilsane"));
        ASSERT_TRUE(PressKeysUntil(
            {VK_ESCAPE}, [&] { return !::IsWindow(select); }, "Select Calendar closed"));
        ASSERT_TRUE(Exit(main, process));

        // The next start, with room on the disk, makes it whole: it comes with all its days at once.
        ASSERT_TRUE(GrowCalendars(8192));
        process = Start();
        main = WaitForMarkedWindow();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitFor([&] { return UtilFileExists(Calendars() + "\\Ilsane"); }, 60000));
        EXPECT_EQ(DayFiles(), 91);
        select = OpenSelectCalendar();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(ListedCalendars(select), 2);
        EXPECT_EQ(DialogsOf(process).size(), 1u);
        ASSERT_TRUE(PressKeysUntil(
            {VK_ESCAPE}, [&] { return !::IsWindow(select); }, "Select Calendar closed"));
        ASSERT_TRUE(Exit(main, process));
    }
}
