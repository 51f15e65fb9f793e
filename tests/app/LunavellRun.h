// Real Lunavell processes, each started from a folder of the test's own so that its calendars
// stay there, and the settings they read and write.
#pragma once

#include "classlib/Afx.h"

#include <gtest/gtest.h>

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
// Where the grid of a Sunday-first week puts a day of the month it shows, in client coordinates.
RECT DayCell(HWND grid, const COleDateTime& month, const COleDateTime& day);

class LunavellRunTest : public testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    PROCESS_INFORMATION Start();
    // The marked main window once start-up has shown it (showing is its last step).
    HWND WaitForMarkedWindow();
    // Makes a calendar of the cycles (calendar.dat's lines) the current one, with weeks from Sunday;
    // gives its folder.
    CString UseCalendar(LPCSTR name, LPCSTR cycles);
    // The message boxes and other dialogs of the process.
    std::vector<HWND> DialogsOf(const PROCESS_INFORMATION& process) const;

    CString m_folder;
    CString m_exe;
    std::vector<PROCESS_INFORMATION> m_processes;
};
