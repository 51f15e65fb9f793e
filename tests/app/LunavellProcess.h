// Real Lunavell processes started from a folder of their own, found from outside by their window
// marker, with the settings they read under the program's own registry key.
#pragma once

#include "classlib/Afx.h"

#include <gtest/gtest.h>

#include <vector>

namespace lunavell
{
extern const char kAppKey[];

HWND FindMarkedWindow();
// The first child window, at any depth, that holds a control of the id (0: any) or whose text is text.
HWND FindChild(HWND parent, int controlId, LPCSTR text);
CString ItemText(HWND dialog, int id);
// Where the grid of a Sunday-first week puts a day of the month it shows, in client coordinates.
RECT DayCell(HWND grid, const COleDateTime& month, const COleDateTime& day);

void SetAppString(LPCSTR name, LPCSTR value);
void SetAppDword(LPCSTR name, DWORD value);
bool AppValueExists(LPCSTR name);

// Copies the built Lunavell.exe into <program folder>\<folder>\ with no settings but those that keep
// modal windows out of the way; every process it started ends with the test.
class ProcessTest : public testing::Test
{
  protected:
    explicit ProcessTest(LPCSTR folder) : m_name(folder) {}
    void SetUp() override;
    void TearDown() override;

    PROCESS_INFORMATION Start();
    // The marked main window once start-up has shown it (showing is its last step).
    HWND WaitForMarkedWindow();
    // Makes a calendar of the cycles (calendar.dat's lines) the current one, with weeks from Sunday;
    // gives its folder.
    CString UseCalendar(LPCSTR name, LPCSTR cycles);

    CString m_name;
    CString m_folder;
    CString m_exe;
    std::vector<PROCESS_INFORMATION> m_processes;
};
} // namespace lunavell
