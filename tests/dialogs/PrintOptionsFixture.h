// What the tests of the two print options dialogs share: a dialog made modeless with the settings
// cleared around it, OK pressed as the user does, and an empty list of printers.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/TestEnvironment.h"

template <class Dialog> class PrintOptionsTest : public testing::Test
{
  protected:
    void SetUp() override { testenv::ClearSettings(); }
    void TearDown() override
    {
        if (dialog.IsWindow())
            dialog.DestroyWindow();
        testenv::ClearSettings();
    }

    // OK as the user presses it, then the window goes as after a modal run.
    void PressOk()
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDOK)->m_hWnd));
        dialog.DestroyWindow();
    }

    BOOL Checked(UINT id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

    Dialog dialog;
};

// The printer enumeration of a computer without printers.
inline BOOL WINAPI NoPrinters(DWORD, LPSTR, DWORD, LPBYTE, DWORD, LPDWORD needed, LPDWORD returned)
{
    *needed = 0;
    *returned = 0;
    return TRUE;
}
