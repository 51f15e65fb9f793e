// Help > Quick Intro in the real Lunavell.exe: the intro viewer beside it opens, pages and closes, looked
// at from outside both processes.
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"

#include "res/resource.h"

#include <gtest/gtest.h>

namespace
{
// Starts the main program, gives it the Quick Intro command and follows the window of the separate
// viewer process that this brings up. SetUp writes the library setting before anything is started,
// and PutViewerBeside has to copy the viewer before the command is given. WaitForViewer finds the
// window among all top-level ones and keeps a process handle in m_viewer, with which the test
// waits for the viewer's end and TearDown stops one left running. The second test removes the
// viewer and checks that the main program carries on.
const int kBack = 1000;
const int kNext = 1001;
const char kCaptionStart[] = "Lunavell Quick Intro - Page ";
// Wine's own setting of the libraries that Zelvo.exe alone may load.
const char kViewerOverrides[] = "Software\\Wine\\AppDefaults\\Zelvo.exe\\DllOverrides";

// Carries the question into the EnumWindows callback and the answer back out, through its LPARAM.
struct ViewerSearch
{
    // Windows of this process, the main program, are passed over.
    DWORD notProcess;
    HWND found;
};

// Returning TRUE moves on to the next window; FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchViewer(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ViewerSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == search->notProcess || !::IsWindowVisible(hwnd))
        return TRUE;
    // Only the start of the caption has to match, so the viewer is found whatever page number
    // follows.
    if (WindowText(hwnd).Find(kCaptionStart) != 0)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

class QuickIntroTest : public LunavellRunTest
{
  protected:
    // The viewer runs without its web control here: under this Wine (no HTML engine) the control's
    // pages stay blank, and now and then a navigation holds the viewer's thread for half a minute.
    // The viewer is made to page, place and close without the control too.
    void SetUp() override
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kViewerOverrides, 0, nullptr, 0,
                                                   KEY_SET_VALUE, nullptr, &key, nullptr));
        for (LPCSTR dll : {"ieframe", "shdocvw"})
            ::RegSetValueExA(key, dll, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        ::RegCloseKey(key);
        // Comes after the registry setting, so that the setting is in place before any process of
        // the test runs.
        LunavellRunTest::SetUp();
    }

    void TearDown() override
    {
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kViewerOverrides);
        // Null when the test never found a viewer, as in the test that runs without one.
        if (m_viewer != nullptr)
        {
            // A timeout of zero only asks whether the process has already ended. One still running
            // is terminated and waited for, since the file of a running program cannot be deleted
            // or replaced by the next test.
            if (::WaitForSingleObject(m_viewer, 0) != WAIT_OBJECT_0)
                ::TerminateProcess(m_viewer, 1);
            ::WaitForSingleObject(m_viewer, 5000);
            ::CloseHandle(m_viewer);
        }
        LunavellRunTest::TearDown();
    }

    // The viewer and its pages beside the copy of Lunavell, as the build puts them.
    void PutViewerBeside()
    {
        const CString built = BuildFolder();
        // FALSE lets the copy replace a file left by an earlier run.
        ASSERT_TRUE(::CopyFileA(built + "Zelvo.exe", m_folder + "Zelvo.exe", FALSE));
        ASSERT_TRUE(::CopyFileA(built + "intro.wav", m_folder + "intro.wav", FALSE));
        ::CreateDirectoryA(m_folder + "Zelvo", nullptr);
        // The folder may exist already, as the result of creating it is not checked; a page that
        // cannot be copied is named in the failure.
        for (LPCSTR page : {"index.htm", "index1.htm", "index2.htm", "index3.htm", "index4.htm"})
            ASSERT_TRUE(::CopyFileA(built + "Zelvo\\" + page, m_folder + "Zelvo\\" + page, FALSE)) << page;
    }

    static CString BuildFolder()
    {
        char exe[MAX_PATH];
        ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
        CString folder = exe;
        // Keeps the last backslash, so that file names can be appended directly:
        // C:\build\tests.exe gives C:\build\.
        return folder.Left(folder.ReverseFind('\\') + 1);
    }

    HWND WaitForViewer(DWORD lunavellProcess)
    {
        ViewerSearch search{lunavellProcess, nullptr};
        // Enumerates all windows afresh on each try, because the viewer's window appears some time
        // after the command.
        WaitFor(
            [&]
            {
                ::EnumWindows(MatchViewer, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            15000);
        if (search.found != nullptr)
        {
            // The viewer is started by the main program, not by the test, so its process has to be
            // looked up from its window.
            DWORD process = 0;
            ::GetWindowThreadProcessId(search.found, &process);
            // The rights asked for are just those needed to wait for the process and to terminate
            // it. TearDown closes the handle.
            m_viewer = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process);
        }
        return search.found;
    }

    // Also false when the viewer has no control with this id.
    static bool Enabled(HWND viewer, int id) { return ::IsWindowEnabled(::GetDlgItem(viewer, id)) != FALSE; }

    static bool ClickAndWaitForCaption(HWND viewer, int id, LPCSTR caption)
    {
        ::PostMessageA(::GetDlgItem(viewer, id), BM_CLICK, 0, 0);
        // The click is only posted, so the caption is watched until it shows the expected page.
        return WaitFor([&] { return WindowText(viewer) == caption; });
    }

    // Owned by the fixture from WaitForViewer until TearDown.
    HANDLE m_viewer = nullptr;
};
} // namespace

TEST_F(QuickIntroTest, OpensTheViewerBesideWhichPagesAndCloses)
{
    PutViewerBeside();
    const PROCESS_INFORMATION lunavell = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);

    ::PostMessageA(main, WM_COMMAND, ID_QUICK_INTRO, 0);
    HWND viewer = WaitForViewer(lunavell.dwProcessId);
    ASSERT_NE(viewer, nullptr) << "no intro window";
    // Without the process handle the end of the viewer could not be checked below.
    ASSERT_NE(m_viewer, nullptr);

    EXPECT_EQ(WindowText(viewer), "Lunavell Quick Intro - Page 1/5");
    // The first page has nothing before it, so only Next may be used.
    EXPECT_FALSE(Enabled(viewer, kBack));
    EXPECT_TRUE(Enabled(viewer, kNext));

    RECT workArea{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const CRect window = ScreenRect(viewer);
    // The viewer stands at the right edge over the full height of the work area and takes up no
    // more than half its width: at most 512 of 1024 pixels.
    EXPECT_EQ(window.right, workArea.right);
    EXPECT_EQ(window.top, workArea.top);
    EXPECT_EQ(window.bottom, workArea.bottom);
    EXPECT_LE(window.Width(), (workArea.right - workArea.left) / 2);

    // Four clicks lead from page 1 to page 5, each awaited before the next.
    for (int page = 2; page <= 5; ++page)
    {
        CString caption;
        caption.Format("Lunavell Quick Intro - Page %d/5", page);
        EXPECT_TRUE(ClickAndWaitForCaption(viewer, kNext, caption))
            << static_cast<LPCSTR>(WindowText(viewer));
    }
    EXPECT_FALSE(Enabled(viewer, kNext));
    EXPECT_TRUE(Enabled(viewer, kBack));

    EXPECT_TRUE(ClickAndWaitForCaption(viewer, kBack, "Lunavell Quick Intro - Page 4/5"));
    EXPECT_TRUE(Enabled(viewer, kNext));

    TestPicture picture;
    // Tried again until a capture succeeds.
    EXPECT_TRUE(WaitFor([&] { return picture.CaptureWholeWindow(viewer) == TRUE; }));
    EXPECT_TRUE(picture.SaveBesideTheTests("quick-intro.bmp"));

    ::PostMessageA(::GetDlgItem(viewer, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(viewer); }, 10000)) << "the window stays";
    // Checked apart from the window, since a process can outlive its window.
    EXPECT_EQ(::WaitForSingleObject(m_viewer, 15000), WAIT_OBJECT_0) << "the viewer goes on running";
    EXPECT_TRUE(::IsWindow(main)) << "Lunavell ends with it";
}

TEST_F(QuickIntroTest, WithoutTheViewerNothingIsReportedAndLunavellGoesOn)
{
    // The folder is shared with the other tests.
    ::DeleteFileA(m_folder + "Zelvo.exe");
    const PROCESS_INFORMATION lunavell = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);

    // Sent: it returns when the command has run, unless something modal holds it.
    DWORD_PTR result = 0;
    EXPECT_NE(::SendMessageTimeoutA(main, WM_COMMAND, ID_QUICK_INTRO, 0, SMTO_NORMAL, 10000, &result), 0)
        << "the command still runs";
    EXPECT_TRUE(DialogsOf(lunavell).empty()) << "a message was shown";
    // An empty message that is answered in time shows that the main window's thread is still
    // working.
    EXPECT_NE(::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result), 0);
    EXPECT_TRUE(::IsWindowVisible(main));
}
