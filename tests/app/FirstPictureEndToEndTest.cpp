// The real Lunavell.exe at start-up, looked at from outside: the first picture its window shows is
// already the finished Month page, and what start-up leaves until after that picture is there as
// soon as the user reaches for it.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDate.h"
#include "util/UtilTrayIcon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace
{
const char kCalendar[] = "Days On File";
const int kGridId = 1110;
const int kViewListId = 1023;

int DifferentPixels(const TestPicture& a, const TestPicture& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int different = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            different += a.At(x, y) != b.At(x, y);
    return different;
}

// A picture of one colour is a window not painted yet.
bool Painted(const TestPicture& picture)
{
    std::set<COLORREF> colours;
    for (int y = 0; y < picture.Height() && colours.size() < 2; y += 3)
        for (int x = 0; x < picture.Width() && colours.size() < 2; x += 3)
            colours.insert(picture.At(x, y));
    return colours.size() > 1;
}

// What the screen shows of the window once it stays the same while its thread answers a message: a
// window still painting changes meanwhile.
bool CaptureSettled(HWND window, TestPicture& picture)
{
    TestPicture again;
    DWORD_PTR answer = 0;
    return WaitFor(
        [&]
        {
            if (!picture.CaptureFromScreen(window) || !Painted(picture))
                return false;
            return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer) &&
                   again.CaptureFromScreen(window) && DifferentPixels(picture, again) == 0;
        },
        10000);
}

// The main window is active and the navigation pane's list holds the focus, for the arrow keys.
void ExpectTheViewListFocused(HWND main)
{
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &thread));
    EXPECT_EQ(thread.hwndActive, main);
    EXPECT_EQ(::GetDlgCtrlID(thread.hwndFocus), kViewListId);
}

class FirstPictureTest : public LunavellRunTest
{
  protected:
    // Cycles of 28 days around today, and this month's days up to today on file, every third with
    // intercourse: the grid shows its colours and its marks.
    void UseCalendarWithDays()
    {
        const COleDateTime today = UtilGetToday();
        COleDateTime start(today.GetYear(), today.GetMonth(), 3, 0, 0, 0);
        UtilDateSubDays(start, 56);
        CString cycles;
        for (int i = 0; i < 3; ++i, UtilDateAddDays(start, 28))
        {
            CString line;
            line.Format("%04d/%02d/%02d,04,14,28\r\n", start.GetYear(), start.GetMonth(), start.GetDay());
            cycles += line;
        }
        const CString folder = UseCalendar(kCalendar, cycles);
        for (int day = 1; day <= today.GetDay(); ++day)
        {
            CString name, items;
            name.Format("%s\\day%04d%02d%02d.dat", static_cast<LPCSTR>(folder), today.GetYear(),
                        today.GetMonth(), day);
            items.Format("[data]\r\nbInter=%d\r\nbEdited=1\r\n", day % 3 == 0);
            HANDLE file = ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            DWORD written = 0;
            ::WriteFile(file, static_cast<LPCSTR>(items), items.GetLength(), &written, nullptr);
            ::CloseHandle(file);
        }
    }
};
} // namespace

TEST_F(FirstPictureTest, TheFirstPictureIsTheFinishedMonthPage)
{
    UseCalendarWithDays();
    // No day lights up under a cursor left over the grid.
    MoveTheMouseAway();
    Start();
    HWND main = nullptr, page = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            main = FindMarkedWindow();
            page = main != nullptr ? FindChild(main, kGridId, nullptr) : nullptr;
            return page != nullptr && ::IsWindowVisible(main);
        },
        15000));
    TestPicture first;
    ASSERT_TRUE(CaptureSettled(page, first));
    ExpectTheViewListFocused(main);

    // Everything made anew: what a change of the system's date does, then every window painted again.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutA(main, WM_TIMECHANGE, 0, 0, SMTO_BLOCK, 10000, &answer));
    ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &answer));
    TestPicture refreshed;
    ASSERT_TRUE(CaptureSettled(page, refreshed));
    EXPECT_EQ(DifferentPixels(first, refreshed), 0);
    EXPECT_TRUE(first.SaveBesideTheTests("first-picture.bmp"));
}

// Asking for the password at the start is on by default; without a password nothing is asked, and the
// prompt's texts still reach english.lng for translators, as on every start.
TEST_F(FirstPictureTest, WithoutAPasswordTheStartAsksNothingAndEnglishLngHoldsThePromptsTexts)
{
    ::DeleteFileA(m_folder + "english.lng");
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(std::vector<HWND>{main}, ShownWindowsOf(process));
    std::string english;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::ifstream file(static_cast<LPCSTR>(m_folder + "english.lng"), std::ios::binary);
            english.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            return english.find("[DialogID_168]") != std::string::npos;
        },
        10000))
        << english;
    const size_t section = english.find("[DialogID_168]");
    ASSERT_NE(std::string::npos, section);
    // The prompt's note and label, from its template.
    const std::string prompt = english.substr(section, english.find("\r\n[", section + 1) - section);
    EXPECT_NE(std::string::npos, prompt.find("protected with a password")) << prompt;
    EXPECT_NE(std::string::npos, prompt.find("&Password:")) << prompt;
    // Made unseen, the prompt took neither the activation nor the focus.
    ExpectTheViewListFocused(main);
    // After the first picture, which the page painted with their texts, the legend's labels show.
    for (int id : {IDC_LEGEND_BEFORE, IDC_LEGEND_HOVER})
    {
        HWND label = FindChild(main, id, nullptr);
        EXPECT_TRUE(label != nullptr && ::IsWindowVisible(label)) << id;
    }
}

// The tray icon is all a start in the tray shows: its menu opens at the first click.
TEST_F(FirstPictureTest, TheTrayMenuOpensAtAClickRightAfterAStartInTheTray)
{
    SetAppDword("Minimized", 1);
    const PROCESS_INFORMATION process = Start();
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            main = FindMarkedWindow();
            return main != nullptr;
        },
        15000));
    ::SendNotifyMessageA(main, WM_APP_TRAYNOTIFY, 0, WM_RBUTTONDOWN);
    HWND menu = WaitForShownMenuOf(process);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(::IsWindowVisible(main));
    EXPECT_TRUE(PressKeyToCloseMenu(menu));
}

// A click on the tray icon as soon as the window shows brings the Month page to the front.
TEST_F(FirstPictureTest, ATrayClickRightAfterTheWindowShowsBringsTheMonthPage)
{
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(main, WM_COMMAND, ID_SWITCH_CHART, 0);
    ::PostMessageA(main, WM_APP_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    HWND page = nullptr;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            page = FindChild(main, kGridId, nullptr);
            return page != nullptr && ::IsWindowVisible(page);
        }));
}
