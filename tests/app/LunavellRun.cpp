/*
 * Drives real Lunavell processes from outside: prepares their registry key, program folder and
 * calendar, starts them, and finds, reads and clicks their windows through messages. A test's
 * SetUp comes first, then UseCalendar and further settings, then Start, which records the process
 * in m_processes for TearDown to end. The waiting methods poll window enumerations through WaitFor
 * and give NULL when nothing turned up in time. The free functions below them measure windows,
 * compute calendar cells, take pictures and exchange structures with a control through memory in
 * its own process.
 */
#include "tests/app/LunavellRun.h"

#include "app/Application.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilDate.h"
#include "util/UtilFiles.h"

#include <cstdio>
#include <cstring>

const char kLunavellAppKey[] = "Software\\Korvane\\Lunavell";

namespace
{
BOOL CALLBACK CollectMarked(HWND hwnd, LPARAM lParam)
{
    if (::GetWindowLongPtrA(hwnd, GWLP_USERDATA) == kInstanceMarker)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

struct ClassSearch
{
    DWORD processId;
    LPCSTR className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOfClass(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ClassSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hwnd, &processId);
    // Room for 15 characters and the terminator, enough for "#32770", the one class name searched
    // for here.
    char name[16] = "";
    ::GetClassNameA(hwnd, name, sizeof name);
    if (processId == search->processId &&
        (search->className == nullptr || lstrcmpA(name, search->className) == 0))
        search->found.push_back(hwnd);
    return TRUE;
}

// The top-level windows of the class (NULL: any) that the process owns.
std::vector<HWND> WindowsOf(const PROCESS_INFORMATION& process, LPCSTR className)
{
    ClassSearch search{process.dwProcessId, className, {}};
    ::EnumWindows(CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Opens the program's key, or the subkey below it, creating what is missing. The caller closes the
// key; on failure the test is marked failed and the result is NULL, which the setters skip.
HKEY CreateAppKey(LPCSTR subKey)
{
    CString path = kLunavellAppKey;
    if (subKey)
        path += CString("\\") + subKey;
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, &key, nullptr));
    return key;
}

struct ChildSearch
{
    int controlId;
    LPCSTR text;
    // The text only begins the child's.
    bool textBegins;
    HWND found;
};

// Stops at the first window that matches either way. The id test asks whether the window has a
// direct child with that id, so the window found is the control's parent, not the control. An id
// of 0 or a NULL text turns its test off.
BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    char text[1024] = "";
    ::GetWindowTextA(hwnd, text, sizeof text);
    const bool textMatches = search->text != nullptr &&
                             (search->textBegins ? strncmp(text, search->text, strlen(search->text)) == 0
                                                 : lstrcmpA(text, search->text) == 0);
    if ((search->controlId != 0 && ::GetDlgItem(hwnd, search->controlId) != nullptr) || textMatches)
    {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Whether the two files have the same size and time of last writing, as a copy keeps them.
bool SameFile(LPCSTR a, LPCSTR b)
{
    WIN32_FILE_ATTRIBUTE_DATA first, second;
    // A missing file makes its query fail and the answer false, so the first run in an empty
    // folder goes on to copy.
    return ::GetFileAttributesExA(a, GetFileExInfoStandard, &first) &&
           ::GetFileAttributesExA(b, GetFileExInfoStandard, &second) &&
           first.nFileSizeLow == second.nFileSizeLow && first.nFileSizeHigh == second.nFileSizeHigh &&
           ::CompareFileTime(&first.ftLastWriteTime, &second.ftLastWriteTime) == 0;
}
} // namespace

// The first marked window of any process, not only of those this test started; it may still be
// hidden.
HWND FindMarkedWindow()
{
    std::vector<HWND> windows;
    ::EnumWindows(CollectMarked, reinterpret_cast<LPARAM>(&windows));
    return windows.empty() ? nullptr : windows.front();
}

void SetAppString(LPCSTR name, LPCSTR value)
{
    if (HKEY key = CreateAppKey(nullptr))
    {
        ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), lstrlenA(value) + 1);
        ::RegCloseKey(key);
    }
}

void SetAppDword(LPCSTR name, DWORD value, LPCSTR subKey)
{
    if (HKEY key = CreateAppKey(subKey))
    {
        ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        ::RegCloseKey(key);
    }
}

bool AppValueExists(LPCSTR name)
{
    return ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

void LunavellRunTest::SetUp()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kLunavellAppKey);
    // No welcome pages, no tip of the day, no note: nothing modal in the way of the test.
    SetAppDword("FirstStart", 1);
    SetAppDword("TipsShow", 0);
    SetAppDword("HideMessage", 1);

    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    CString built = exe;
    built = built.Left(built.ReverseFind('\\') + 1) + "Lunavell.exe";
    // The tests of this fixture share one folder, so the program file of the test before is
    // usually still there.
    m_folder = testenv::ProgramFolder() + "instance\\";
    ::CreateDirectoryA(m_folder, nullptr);
    m_exe = m_folder + "Lunavell.exe";
    // A program file that the last test's process may still have mapped is not written over: a copy of
    // the same build stays, another build takes the name as a new file.
    if (SameFile(built, m_exe))
        return;
    // Reached only when the builds differ: a step that every test needs belongs above the early
    // return. The copy is complete under its temporary name before it takes the program's name.
    const CString copy = m_exe + ".new";
    ASSERT_TRUE(::CopyFileA(built, copy, FALSE)) << static_cast<LPCSTR>(built);
    ASSERT_TRUE(::MoveFileExA(copy, m_exe, MOVEFILE_REPLACE_EXISTING)) << "error " << ::GetLastError();
}

CString LunavellRunTest::UseCalendar(LPCSTR name, LPCSTR cycles)
{
    // CreateDirectoryA makes one level at a time, so Calendars has to come before the calendar's
    // own folder, and both before the file.
    const CString folder = m_folder + "Calendars\\" + name;
    ::CreateDirectoryA(m_folder + "Calendars", nullptr);
    ::CreateDirectoryA(folder, nullptr);
    EXPECT_TRUE(UtilWriteTextFile(folder + "\\calendar.dat", cycles));
    SetAppString("CurCal", name);
    SetAppDword("FirstSun", 1);
    return folder;
}

void LunavellRunTest::TearDown()
{
    // Posted, not sent, so that a busy window cannot hold up the teardown; the loop below does the
    // waiting, up to 10 seconds for each process.
    if (HWND main = FindMarkedWindow())
        ::PostMessageA(main, WM_COMMAND, 32777, 0); // Exit
    for (PROCESS_INFORMATION& pi : m_processes)
    {
        if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        {
            ::TerminateProcess(pi.hProcess, 1);
            // The next test copies its program over this one's file.
            ::WaitForSingleObject(pi.hProcess, 5000);
        }
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kLunavellAppKey);
}

PROCESS_INFORMATION LunavellRunTest::Start()
{
    PROCESS_INFORMATION pi{};
    // Gives 0 for success or the error code, and fills pi, so that the same attempt can be run
    // twice.
    const auto create = [&]
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        CString commandLine = "\"" + m_exe + "\"";
        const BOOL created = ::CreateProcessA(m_exe, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                                              m_folder, &si, &pi);
        commandLine.ReleaseBuffer();
        return created ? 0 : ::GetLastError();
    };
    // Under Wine a new process now and then dies while it is being set up, and CreateProcess reports
    // an internal error (1359): the start is tried once more, and what happened is told.
    const DWORD first = create();
    if (first != 0)
    {
        const DWORD second = create();
        EXPECT_EQ(second, 0u) << "CreateProcess of " << static_cast<LPCSTR>(m_exe) << " failed twice: error "
                              << first << ", then error " << second;
        if (second == 0)
            printf("[   NOTE   ] CreateProcess of %s failed with error %lu; the second start succeeded\n",
                   static_cast<LPCSTR>(m_exe), first);
    }
    m_processes.push_back(pi);
    return pi;
}

HWND LunavellRunTest::WaitForDialogOf(const PROCESS_INFORMATION& process, LPCSTR caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&]
        {
            // The whole caption has to be equal, where WaitForBox goes by how the text of a child
            // begins.
            for (HWND dialog : DialogsOf(process))
                if (::IsWindowVisible(dialog) && WindowText(dialog) == caption)
                {
                    found = dialog;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

HWND LunavellRunTest::WaitForBox(const PROCESS_INFORMATION& process, LPCSTR begin, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitFor(
        [&]
        {
            for (HWND dialog : DialogsOf(process))
            {
                if (!::IsWindowVisible(dialog))
                    continue;
                // The id 0 leaves only the text test, and true asks for a beginning: "Delete"
                // would find a box whose message reads "Delete the calendar?".
                ChildSearch search = {0, begin, true, nullptr};
                ::EnumChildWindows(dialog, MatchChild, reinterpret_cast<LPARAM>(&search));
                if (search.found != nullptr)
                {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// Goes through the welcome pages in order, unticking and clicking what the table asks for and
// closing each with its Cancel command. A failed ASSERT_TRUE leaves only this function, so the
// caller has to check for fatal failures.
void LunavellRunTest::PassFirstStart(const PROCESS_INFORMATION& process)
{
    // The second page comes only with visual styles.
    const struct
    {
        int page;
        // Ids of check boxes to clear; 0 fills the unused places, as it does in click.
        int untick[3];
        int click;
    } pages[] = {{1, {0, 0, 0}, 0}, {2, {0, 0, 0}, 0}, {3, {1298, 1299, 1005}, 0}, {4, {0, 0, 0}, 1046}};
    for (const auto& page : pages)
    {
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                // Looks for this page or any later one. With page 2 wanted and "3/4" on the
                // screen, dialog becomes the mark HWND(-1): page 2 was left out, the loop moves
                // on, and the next round finds page 3 as its own.
                for (int later = page.page; later <= 4 && dialog == nullptr; ++later)
                {
                    CString caption;
                    caption.Format("Lunavell - Welcome - %d/4", later);
                    for (HWND shown : DialogsOf(process))
                        if (::IsWindowVisible(shown) && WindowText(shown) == caption)
                            dialog = later == page.page ? shown : HWND(-1);
                }
                return dialog != nullptr;
            },
            15000))
            << page.page;
        if (dialog == HWND(-1))
            continue;
        // These messages are sent, so the page has handled them before its closing command is
        // posted.
        for (int id : page.untick)
            if (id != 0)
                ::SendMessageA(::GetDlgItem(dialog, id), BM_SETCHECK, BST_UNCHECKED, 0);
        if (page.click != 0)
            ::SendMessageA(::GetDlgItem(dialog, page.click), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
        // Waits until the page is destroyed, so that after the last one no welcome page is left in
        // the way.
        ASSERT_TRUE(WaitFor([dialog] { return !::IsWindow(dialog); })) << page.page;
    }
}

HWND LunavellRunTest::WaitForMarkedWindow()
{
    HWND hwnd = nullptr;
    const bool shown = WaitFor(
        [&]
        {
            hwnd = FindMarkedWindow();
            return hwnd != nullptr && ::IsWindowVisible(hwnd);
        },
        15000);
    // At the timeout hwnd may hold a marked window that is still hidden; that one is not handed
    // out.
    return shown ? hwnd : nullptr;
}

std::vector<HWND> LunavellRunTest::DialogsOf(const PROCESS_INFORMATION& process) const
{
    // The system's window class for dialog boxes, message boxes among them.
    return WindowsOf(process, "#32770");
}

HWND LunavellRunTest::ShownMenuOf(const PROCESS_INFORMATION& process) const
{
    return ShownMenuOfProcess(process.dwProcessId);
}

HWND LunavellRunTest::WaitForShownMenuOf(const PROCESS_INFORMATION& process) const
{
    return WaitForDrawnMenuOf(process.dwProcessId);
}

std::vector<HWND> LunavellRunTest::ShownWindowsOf(const PROCESS_INFORMATION& process) const
{
    std::vector<HWND> shown;
    for (HWND hwnd : WindowsOf(process, nullptr))
        if (::IsWindowVisible(hwnd))
            shown.push_back(hwnd);
    return shown;
}

// Takes the window as drawn once a pixel inside its 3 pixel border differs from the one at (3, 3).
// A window of a single colour therefore runs into the timeout and gives false. A failed capture is
// simply tried again.
bool WaitUntilDrawn(HWND window, TestPicture& picture)
{
    return WaitFor(
        [&]
        {
            if (!picture.CaptureWholeWindow(window))
                return false;
            const int frame = 3;
            const COLORREF background = picture.At(frame, frame);
            for (int y = frame; y < picture.Height() - frame; ++y)
                for (int x = frame; x < picture.Width() - frame; ++x)
                    if (picture.At(x, y) != background)
                        return true;
            return false;
        });
}

CRect ScreenRect(HWND hwnd)
{
    CRect r;
    ::GetWindowRect(hwnd, &r);
    return r;
}

CRect WorkArea()
{
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

::testing::AssertionResult IsCentredIn(HWND window, const CRect& area)
{
    const CRect r = ScreenRect(window);
    const CPoint middle = r.CenterPoint(), wanted = area.CenterPoint();
    // One pixel of difference is allowed for halves that round down: a window from 361 to 662 has
    // its middle at 511, in an area from 0 to 1024 it is 512.
    if (abs(middle.x - wanted.x) <= 1 && abs(middle.y - wanted.y) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window (" << r.left << ", " << r.top << ", " << r.right
                                         << ", " << r.bottom << ") is not centred in (" << area.left << ", "
                                         << area.top << ", " << area.right << ", " << area.bottom << ")";
}

// Sends WM_GETTEXT because GetWindowText does not fetch the content of an edit field in another
// process. Text beyond 255 characters is cut.
CString WindowText(HWND hwnd)
{
    char text[256] = "";
    ::SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// For an id, gives the window that holds the control; callers then take the control from it with
// GetDlgItem. All levels below the parent are searched, but not the parent itself, so a control
// directly in it is not found by id.
HWND FindChild(HWND parent, int controlId, LPCSTR text)
{
    ChildSearch search = {controlId, text, false, nullptr};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

CString ItemText(HWND dialog, int id)
{
    char text[256] = "";
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Works on its own copy of the date. The sign picks the helper, which gets a positive count: -28
// subtracts 28 days.
COleDateTime AddDays(COleDateTime date, int n)
{
    if (n < 0)
        UtilDateSubDays(date, -n);
    else
        UtilDateAddDays(date, n);
    return date;
}

CString TwoCyclesUpToThisMonthsThird()
{
    const COleDateTime today = UtilGetToday();
    const COleDateTime start(today.GetYear(), today.GetMonth(), 3, 0, 0, 0);
    // In March 2024 the cycles start on 2024/02/04 and 2024/03/03, and the older one is written
    // first.
    const COleDateTime before = AddDays(start, -28);
    CString cycles;
    cycles.Format("%04d/%02d/%02d,04,14,28\r\n%04d/%02d/%02d,04,14,28\r\n", before.GetYear(),
                  before.GetMonth(), before.GetDay(), start.GetYear(), start.GetMonth(), start.GetDay());
    return cycles;
}

// Parks the pointer on the last pixel of the primary screen, (1023, 767) at 1024 by 768, since
// coordinates start at 0.
void MoveTheMouseAway()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

// A point near the left edge, just below the first quarter of the height: for a cell from (100,
// 40) to (140, 80) it is (104, 52). The cell has to be in the picture's coordinates, while DayCell
// counts from the client area.
COLORREF DayBoxPixel(const TestPicture& pixels, const RECT& cell)
{
    return pixels.At(cell.left + 4, cell.top + (cell.bottom - cell.top) / 4 + 2);
}

RECT DayCell(HWND grid, const COleDateTime& month, const COleDateTime& day)
{
    // The client area split into a caption band, a weekday band and six rows of seven days.
    RECT client;
    ::GetClientRect(grid, &client);
    const int w = client.right, h = client.bottom;
    // For a client area of 214 by 200 the band is 25, the cells are 30 wide and 24 high, and the
    // first begins at (2, 53), once the pixels left over by the divisions are shared between both
    // sides.
    const int band = h / 8;
    int left0 = 2;
    int top0 = 2 * band + 2;
    const int cellH = (h - 2 - top0) / 6;
    const int cellW = (w - 2 - left0) / 7;
    left0 += ((w - 2) - 7 * cellW - left0) / 2;
    top0 += ((h - 2) - 6 * cellH - top0) / 2;
    const COleDateTime first(month.GetYear(), month.GetMonth(), 1, 0, 0, 0);
    // Columns count from Sunday, for which GetDayOfWeek gives 1. March 2024 begins on a Friday, so
    // the 15th has index 5 + 14 = 19: column 5, row 2. The day has to lie in the given month, as
    // only its number is used.
    const int index = first.GetDayOfWeek() - 1 + day.GetDay() - 1;
    const int column = index % 7, row = index / 7;
    return RECT{left0 + column * cellW, top0 + row * cellH, left0 + (column + 1) * cellW,
                top0 + (row + 1) * cellH};
}

// Allocates in the process that owns the window, because the list, header and tab messages take a
// pointer that is valid only there. Callers check Address() for NULL before they send one.
RemoteMemory::RemoteMemory(HWND window, SIZE_T size)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    // VM_OPERATION is needed to allocate and free, the other two rights for Read and Write.
    m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (m_process != nullptr)
        m_remote = static_cast<BYTE*>(::VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
}

RemoteMemory::~RemoteMemory()
{
    // The block goes before the handle, through which it is freed; MEM_RELEASE requires the size
    // 0.
    if (m_remote != nullptr)
        ::VirtualFreeEx(m_process, m_remote, 0, MEM_RELEASE);
    if (m_process != nullptr)
        ::CloseHandle(m_process);
}

// The offset counts bytes from the start of the block; the caller keeps offset and size within
// what it allocated.
bool RemoteMemory::Write(SIZE_T offset, const void* data, SIZE_T size)
{
    return m_remote != nullptr && ::WriteProcessMemory(m_process, m_remote + offset, data, size, nullptr);
}

bool RemoteMemory::Read(SIZE_T offset, void* data, SIZE_T size) const
{
    return m_remote != nullptr && ::ReadProcessMemory(m_process, m_remote + offset, data, size, nullptr);
}

// GetFocus sees only the calling thread's own queue, so the focus is asked of the thread that owns
// the window.
HWND FocusOfThreadOf(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

void Shoot(HWND window, LPCSTR name)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The empty message makes the picture wait until the window's thread answers, for 5 seconds at
    // most; the answer itself is not used.
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWholeWindow(window));
    EXPECT_TRUE(picture.SaveBesideTheTests(name));
}

// Clicks by messages to the list, so neither the pointer nor the foreground window matters.
void ShowDayByDayPage(HWND main)
{
    const int navigatorList = 1023;
    HWND navigator = FindChild(main, navigatorList, nullptr);
    ASSERT_NE(nullptr, navigator);
    HWND views = ::GetDlgItem(navigator, navigatorList);
    // A local RECT will do here: the system carries the data of standard list box messages between
    // processes, unlike that of the common controls.
    RECT third;
    ::SendMessageA(views, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    const LPARAM point = MAKELPARAM(10, (third.top + third.bottom) / 2);
    ::SendMessageA(views, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(views, WM_LBUTTONUP, 0, point);
}
