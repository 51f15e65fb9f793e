// Real Lunavell processes, each started from a folder of the test's own so that its calendars
// stay there, and the settings they read and write.
#pragma once

#include "classlib/Afx.h"
#include "tests/app/UserInput.h"
#include "tests/support/TestPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

extern const char kLunavellAppKey[];

// The first top-level window that carries the instance marker, or NULL.
HWND FindMarkedWindow();
void SetAppString(LPCSTR name, LPCSTR value);
void SetAppDword(LPCSTR name, DWORD value, LPCSTR subKey = nullptr);
bool AppValueExists(LPCSTR name);
// The first child window, at any depth, that holds a control of the id (0: any) or whose text is text.
HWND FindChild(HWND parent, int controlId, LPCSTR text);
CString ItemText(HWND dialog, int id);
// Whether the window shows, within the time, something other than its background inside its frame:
// a window paints in its own time, and a picker finds its fields where it drew them. The picture holds
// what was seen.
bool WaitUntilDrawn(HWND window, TestPicture& picture);
// The window that holds the keyboard focus in the thread of the window, or NULL.
HWND FocusOfThreadOf(HWND window);
// Repaints the window and saves its picture under the build tree for a person to look at.
void Shoot(HWND window, LPCSTR name);
// Clicks the third row of the main window's navigation list, which shows the Day by Day page.
void ShowDayByDayPage(HWND main);
// The window's rectangle on the screen, its frame included.
CRect ScreenRect(HWND hwnd);
// The screen's work area, where a window without a shown owner is centred.
CRect WorkArea();
// Whether the window's middle is the middle of the area, give or take a pixel of rounding.
::testing::AssertionResult IsCentredIn(HWND window, const CRect& area);
CString WindowText(HWND hwnd);
COleDateTime AddDays(COleDateTime date, int n);
// The cycles.dat lines of two cycles of 28 days, from the 3rd of this month and 28 days before: the
// 3rd (or the 4th, when that is today) is a day of menstruation, the 17th (or the 16th) one of the
// fertile window.
CString TwoCyclesUpToThisMonthsThird();
// Moves the mouse to the screen's corner, so that nothing lights up under a cursor left over a window.
void MoveTheMouseAway();
// A pixel inside a day's box, in its upper left quarter clear of the number and the marks.
COLORREF DayBoxPixel(const TestPicture& pixels, const RECT& cell);
// Where the grid of a Sunday-first week puts a day of the month it shows, in client coordinates.
RECT DayCell(HWND grid, const COleDateTime& month, const COleDateTime& day);

// A block of memory in the process of a window, for the messages whose lParam points at data.
class RemoteMemory
{
  public:
    RemoteMemory(HWND window, SIZE_T size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // NULL when the block could not be had.
    BYTE* Address() const { return m_remote; }
    bool Write(SIZE_T offset, const void* data, SIZE_T size);
    bool Read(SIZE_T offset, void* data, SIZE_T size) const;

  private:
    HANDLE m_process = nullptr;
    BYTE* m_remote = nullptr;
};

class LunavellRunTest : public testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    PROCESS_INFORMATION Start();
    // The shown dialog of the process with the caption, or NULL when none came in time.
    HWND WaitForDialogOf(const PROCESS_INFORMATION& process, LPCSTR caption, DWORD timeoutMs = 15000);
    // The shown message box of the process whose text begins with the words, or NULL when none came in
    // time.
    HWND WaitForBox(const PROCESS_INFORMATION& process, LPCSTR begin, DWORD timeoutMs = 10000);
    // Leaves the welcome pages of a first start as a user who wants nothing more than a calendar:
    // no quick introduction, no tips, no start with Windows, the calendar with default values.
    void PassFirstStart(const PROCESS_INFORMATION& process);
    // The marked main window once start-up has shown it (showing is its last step).
    HWND WaitForMarkedWindow();
    // Makes a calendar of the cycles (calendar.dat's lines) the current one, with weeks from Sunday;
    // gives its folder.
    CString UseCalendar(LPCSTR name, LPCSTR cycles);
    // The message boxes and other dialogs of the process.
    std::vector<HWND> DialogsOf(const PROCESS_INFORMATION& process) const;
    // The popup menu that the process shows, or NULL.
    HWND ShownMenuOf(const PROCESS_INFORMATION& process) const;
    // The popup menu once the process shows one and has drawn its items, or NULL when none comes in
    // time: keys pressed while the menu is still opening may be lost.
    HWND WaitForShownMenuOf(const PROCESS_INFORMATION& process) const;
    // The visible top-level windows of the process, of any class.
    std::vector<HWND> ShownWindowsOf(const PROCESS_INFORMATION& process) const;

    CString m_folder;
    CString m_exe;
    std::vector<PROCESS_INFORMATION> m_processes;
};
