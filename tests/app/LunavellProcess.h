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

    CString m_name;
    CString m_folder;
    CString m_exe;
    std::vector<PROCESS_INFORMATION> m_processes;
};
} // namespace lunavell
