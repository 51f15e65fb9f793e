/*
 * Runs the real file and colour dialogs and operates them from a timer. The tested calls are modal
 * and block, but the dialog's own message loop delivers the timer on the same thread, so the
 * callback runs while the dialog is open. A run resets g_script, starts the timer, makes the call
 * and kills the timer. The callback fetches the dialog through TakeDialog, fills in or reads
 * fields and posts OK or Cancel; what it saw comes back in g_script.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <colordlg.h>

#include <string>
#include <vector>

#include "tests/util/UtilTestWindows.h"
#include "util/UtilDialogs.h"

namespace
{
// The dialog of this thread that is showing, if any.
BOOL CALLBACK FindThreadDialog(HWND hwnd, LPARAM param)
{
    char name[32] = "";
    GetClassNameA(hwnd, name, sizeof(name));
    // #32770 is the window class of the system's dialogs. Returning FALSE ends the enumeration at
    // the first match.
    if (strcmp(name, "#32770") == 0 && IsWindowVisible(hwnd))
    {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND ShowingDialog()
{
    HWND found = NULL;
    EnumThreadWindows(GetCurrentThreadId(), FindThreadDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the test does to the dialog once it shows: the file name to type
// (empty to cancel) and what the dialog offered.
struct DialogScript
{
    std::string typeName;
    bool shown = false;
    std::vector<std::string> filters;
};
// Global because a timer callback is handed no pointer of the caller's.
DialogScript g_script;

// The showing dialog, once: the timer that looked for it stops.
HWND TakeDialog(UINT_PTR timer)
{
    HWND dialog = ShowingDialog();
    if (dialog)
    {
        // Stopped before the dialog is touched, so that the script does not run again on the next
        // tick.
        KillTimer(NULL, timer);
        g_script.shown = true;
    }
    return dialog;
}

const int kFilterCombo = 0x470;   // cmb1
const int kFileNameCombo = 0x47c; // cmb13
const int kFileNameEdit = 0x480;  // edt1

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = TakeDialog(timer);
    if (!dialog)
        return;

    HWND filter = GetDlgItem(dialog, kFilterCombo);
    // Without a filter box the count is 0 and the list of filters stays empty.
    int count = filter ? static_cast<int>(SendMessageA(filter, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; i++)
    {
        char text[256] = "";
        SendMessageA(filter, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        g_script.filters.push_back(text);
    }

    if (g_script.typeName.empty())
    {
        // Posted, not sent, so the callback returns before the dialog acts on the command.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The name field is looked for as a combo box first and taken as a plain edit when there is
    // none.
    int nameId = GetDlgItem(dialog, kFileNameCombo) ? kFileNameCombo : kFileNameEdit;
    SetDlgItemTextA(dialog, nameId, g_script.typeName.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

void CALLBACK PressColorButton(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = TakeDialog(timer);
    if (!dialog)
        return;
    SetDlgItemTextA(dialog, COLOR_RED, "200");
    // typeName serves here as the button to press: "ok" accepts, anything else cancels.
    PostMessageA(dialog, WM_COMMAND, g_script.typeName == "ok" ? IDOK : IDCANCEL, 0);
}

// Adds the dialog's colour, with red at 200, to the custom colours.
void CALLBACK AddCustomColor(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = TakeDialog(timer);
    if (!dialog)
        return;
    SetDlgItemTextA(dialog, COLOR_RED, "200");
    // Sent, so that the colour has been added before the posted OK closes the dialog.
    SendMessageA(dialog, WM_COMMAND, COLOR_ADD, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// Clicks the first custom colour and takes it.
void CALLBACK PickFirstCustomColor(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = TakeDialog(timer);
    if (!dialog)
        return;
    RECT cells;
    GetWindowRect(GetDlgItem(dialog, COLOR_CUSTOM1), &cells);
    // Four pixels in from the top left corner of the cells lies inside the first one. The click
    // goes to the dialog itself, so the point is turned into its client coordinates.
    POINT first = {cells.left + 4, cells.top + 4};
    ScreenToClient(dialog, &first);
    SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(first.x, first.y));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

COLORREF RunColorDialog(COLORREF start, TIMERPROC script)
{
    g_script = DialogScript();
    UINT_PTR timer = SetTimer(NULL, 0, 50, script);
    // Changes start, which is this function's own copy, when OK is pressed; the caller gets the
    // colour as the return value.
    UtilChooseColor(start, NULL);
    KillTimer(NULL, timer);
    return start;
}

class FileDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        char name[MAX_PATH];
        GetTempFileNameA(temp, "ufd", 0, name);
        m_existing = name; // GetTempFileName made it
        // The + 1 keeps the closing backslash, so a file name can be appended directly.
        m_folder = m_existing.substr(0, m_existing.find_last_of('\\') + 1);
    }
    void TearDown() override { DeleteFileA(m_existing.c_str()); }

    BOOL Run(BOOL save, const std::string& typeName, CString& path, LPCSTR filter, LPCSTR ext)
    {
        g_script = DialogScript();
        g_script.typeName = typeName;
        UINT_PTR timer = SetTimer(NULL, 0, 50, DriveDialog);
        BOOL ok = UtilFileDialog(save, path, filter, ext, NULL);
        // If no dialog appeared, TakeDialog never stopped the timer, and it would still be running
        // in the next test.
        KillTimer(NULL, timer);
        return ok;
    }

    std::string m_existing;
    std::string m_folder;
};
} // namespace

TEST_F(FileDialogTest, FilterEntries)
{
    // A filter may end in two bars, in none or in several more; the extra ones must not add empty
    // entries.
    struct Case
    {
        const char* filter;
        std::vector<std::string> entries;
    } cases[] = {
        {"Text Files (*.txt)|*.txt||", {"Text Files (*.txt)"}},
        {"Text Files (*.txt)|*.txt", {"Text Files (*.txt)"}},
        {"HTML Files (*.htm)|*.htm|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt||",
         {"HTML Files (*.htm)", "XML Files (*.xml)", "Text Files (*.txt)"}},
        {"All Files (*.*)|*.*|||||", {"All Files (*.*)"}},
    };
    for (const Case& c : cases)
    {
        // Old text in the path shows that cancelling empties it.
        CString path("stale");
        EXPECT_FALSE(Run(TRUE, "", path, c.filter, "txt"));
        EXPECT_TRUE(g_script.shown) << c.filter;
        EXPECT_EQ(c.entries, g_script.filters) << c.filter;
        EXPECT_TRUE(path.IsEmpty());
    }
}

TEST_F(FileDialogTest, NoFilterShowsNothing)
{
    const char* filters[] = {NULL, ""};
    for (const char* filter : filters)
    {
        CString path("stale");
        EXPECT_FALSE(Run(FALSE, "x", path, filter, NULL));
        // A dialog would have run its message loop and let TakeDialog set shown, so false means
        // that none opened.
        EXPECT_FALSE(g_script.shown);
        EXPECT_TRUE(path.IsEmpty());
    }
}

TEST_F(FileDialogTest, OkGivesTheFullPath)
{
    CString path;
    // The file exists because SetUp made it. Case is ignored in the comparison, as Windows does
    // with file names.
    ASSERT_TRUE(Run(FALSE, m_existing, path, "All Files (*.*)|*.*||", NULL));
    EXPECT_STRCASEEQ(m_existing.c_str(), path);

    // The save dialog adds the default extension to a bare name.
    std::string bare = m_folder + "lunavell-export";
    ASSERT_TRUE(Run(TRUE, bare, path, "Text Files (*.txt)|*.txt||", "txt"));
    EXPECT_STRCASEEQ((bare + ".txt").c_str(), path);
}

TEST(UtilChooseColor, OkTakesTheColourCancelKeepsIt)
{
    // The dialog's red component is changed to 200 before the button is pressed.
    struct Case
    {
        const char* button;
        BOOL result;
        COLORREF color;
    } cases[] = {{"ok", TRUE, RGB(200, 34, 56)}, {"cancel", FALSE, RGB(12, 34, 56)}};
    for (const Case& c : cases)
    {
        TestWindow<CWnd> owner("STATIC", WS_POPUP | WS_VISIBLE);
        g_script = DialogScript();
        g_script.typeName = c.button;
        // The script changes red from 12 to 200 in both cases, so Cancel has a real change to
        // discard.
        COLORREF color = RGB(12, 34, 56);
        UINT_PTR timer = SetTimer(NULL, 0, 50, PressColorButton);
        EXPECT_EQ(c.result, UtilChooseColor(color, owner.Object())) << c.button;
        KillTimer(NULL, timer);
        EXPECT_TRUE(g_script.shown);
        EXPECT_EQ(c.color, color) << c.button;
    }
}

TEST(UtilChooseColor, CustomColoursLastForTheRun)
{
    // The order matters: the second run starts from 1, 1, 1, so it can get 200, 34, 56 only from
    // the custom colour that the first run added.
    EXPECT_EQ(RGB(200, 34, 56), RunColorDialog(RGB(12, 34, 56), AddCustomColor));
    // A later dialog, starting elsewhere, offers the colour added before.
    EXPECT_EQ(RGB(200, 34, 56), RunColorDialog(RGB(1, 1, 1), PickFirstCustomColor));
}
