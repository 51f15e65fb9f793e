/*
 * Compares dialogs made from an edited copy of a template with the same dialog made straight from
 * the resource. CUtilDialogTemplate loads the copy, hides controls in it or leaves them out, and
 * Get hands the result to MakeDialog. Controls left out are created afterwards in the finished
 * dialog by MakeLeftOutControls. CompareChildren walks both dialogs in step, and Describe turns a
 * control into text, so a difference in class, text, place or style can be read in the failure
 * message.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/util/UtilDialogTestIds.h"
#include "util/UtilDialogTemplate.h"
#include "util/UtilIconResource.h"

namespace
{
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Makes a modeless dialog, so the call returns at once and the caller has to destroy the window.
HWND MakeDialog(LPCDLGTEMPLATE dialogTemplate)
{
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, nullptr, NoDialogProc, 0);
}

// What a control was made as: class, text, place, style and extended style.
std::string Describe(HWND control, DWORD ignoredStyle)
{
    char className[64] = "", text[128] = "";
    GetClassNameA(control, className, sizeof className);
    GetWindowTextA(control, text, sizeof text);
    RECT rect;
    GetWindowRect(control, &rect);
    // Screen coordinates become those of the parent's client area, so controls of two dialogs at
    // different places on the screen still compare equal.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    char description[400];
    snprintf(description, sizeof description, "%d %s '%s' %ld,%ld,%ld,%ld %lx %lx", GetDlgCtrlID(control),
             className, text, rect.left, rect.top, rect.right, rect.bottom,
             static_cast<unsigned long>(GetWindowLongA(control, GWL_STYLE) & ~ignoredStyle),
             static_cast<unsigned long>(GetWindowLongA(control, GWL_EXSTYLE)));
    return description;
}

// Calls check with each child of the usual dialog and the one at the same place among the made
// dialog's children; the number of children, or -1 when the two have not as many.
template <class Check> int CompareChildren(HWND usual, HWND made, Check check)
{
    int controls = 0;
    // The loop goes on while either side has a child, so a shorter list is noticed; the return
    // then comes before GetWindow is called on a null handle.
    for (HWND a = GetWindow(usual, GW_CHILD), b = GetWindow(made, GW_CHILD); a || b;
         a = GetWindow(a, GW_HWNDNEXT), b = GetWindow(b, GW_HWNDNEXT))
    {
        if (!a || !b)
            return -1;
        ++controls;
        check(a, b, GetDlgCtrlID(b));
    }
    return controls;
}
} // namespace

TEST(UtilDialogTemplate, TheCopyMakesTheSameDialogWithTheChosenControlsHidden)
{
    CUtilDialogTemplate copy;
    ASSERT_TRUE(copy.Load(GetModuleHandleA(nullptr), IDD_TEST_FRAME));
    // An id the template lacks changes nothing; a control hidden already is not counted again.
    EXPECT_EQ(copy.HideControls({IDC_TEST_NOTE, IDC_TEST_PLAY, IDCANCEL, 4321}), 3);
    EXPECT_EQ(copy.HideControls({IDC_TEST_NOTE}), 0);

    HWND usual = MakeDialog(
        static_cast<LPCDLGTEMPLATE>(UtilResourceData(GetModuleHandleA(nullptr), IDD_TEST_FRAME, RT_DIALOG)));
    HWND made = MakeDialog(copy.Get());
    ASSERT_NE(usual, nullptr);
    ASSERT_NE(made, nullptr);
    const int controls =
        CompareChildren(usual, made,
                        [](HWND a, HWND b, int id)
                        {
                            const bool hidden = id == IDC_TEST_NOTE || id == IDC_TEST_PLAY || id == IDCANCEL;
                            // Reads the control's own style bit, since IsWindowVisible would also
                            // depend on whether the dialog is shown.
                            EXPECT_EQ((GetWindowLongA(b, GWL_STYLE) & WS_VISIBLE) == 0, hidden) << id;
                            EXPECT_EQ(Describe(a, WS_VISIBLE), Describe(b, WS_VISIBLE));
                        });
    EXPECT_EQ(controls, 8);
    DestroyWindow(usual);
    DestroyWindow(made);
}

TEST(UtilDialogTemplate, ControlsLeftOutAreMadeLaterAsTheDialogMakesThemAndInTheirPlace)
{
    CUtilDialogTemplate copy;
    ASSERT_TRUE(copy.Load(GetModuleHandleA(nullptr), IDD_TEST_FRAME));
    // One hidden before it is left out; one of a class named by its name; the template's last.
    EXPECT_EQ(copy.HideControls({IDC_TEST_NOTE}), 1);
    // Four ids give 3 because the template has no 4321; the note counts although it was hidden
    // before.
    EXPECT_EQ(copy.LeaveOutControls({IDC_TEST_NOTE, IDC_TEST_PLAY, IDCANCEL, 4321}), 3);

    HWND usual = MakeDialog(
        static_cast<LPCDLGTEMPLATE>(UtilResourceData(GetModuleHandleA(nullptr), IDD_TEST_FRAME, RT_DIALOG)));
    HWND made = MakeDialog(copy.Get());
    ASSERT_NE(usual, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetDlgItem(made, IDC_TEST_NOTE), nullptr);
    EXPECT_NE(GetDlgItem(made, IDC_TEST_STOP), nullptr);

    // Not made yet, a left-out control tells its text, style and place.
    CString text;
    DWORD style = 0;
    RECT rect = {};
    ASSERT_TRUE(copy.GetLeftOutControl(made, IDC_TEST_NOTE, text, style, rect));
    EXPECT_STREQ(text, "A note on its own colour");
    // SS_LEFT is 0, so this asks for left-aligned text and, through WS_VISIBLE in the mask, for
    // the earlier hiding to be kept.
    EXPECT_EQ(style & (WS_VISIBLE | SS_TYPEMASK), static_cast<DWORD>(SS_LEFT));
    RECT usualRect;
    GetWindowRect(GetDlgItem(usual, IDC_TEST_NOTE), &usualRect);
    MapWindowPoints(nullptr, usual, reinterpret_cast<POINT*>(&usualRect), 2);
    EXPECT_TRUE(EqualRect(&rect, &usualRect));
    EXPECT_FALSE(copy.GetLeftOutControl(made, IDC_TEST_STOP, text, style, rect));

    // Making the controls uses them up: the second call makes none, and GetLeftOutControl no
    // longer finds the note.
    EXPECT_EQ(copy.MakeLeftOutControls(made), 3);
    EXPECT_EQ(copy.MakeLeftOutControls(made), 0);
    EXPECT_FALSE(copy.GetLeftOutControl(made, IDC_TEST_NOTE, text, style, rect));
    const int controls =
        CompareChildren(usual, made,
                        [made](HWND a, HWND b, int id)
                        {
                            // The note may differ from the usual dialog in its visible bit, which
                            // is masked on one side and so must be clear on the other. The system
                            // gives the dialog's font to the controls it creates from a template,
                            // so those made later must have it too.
                            EXPECT_EQ(Describe(a, id == IDC_TEST_NOTE ? WS_VISIBLE : 0), Describe(b, 0));
                            EXPECT_EQ(SendMessageA(b, WM_GETFONT, 0, 0), SendMessageA(made, WM_GETFONT, 0, 0))
                                << id;
                        });
    EXPECT_EQ(controls, 8);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(made, IDC_TEST_NOTE)));
    DestroyWindow(usual);
    DestroyWindow(made);
}

TEST(UtilDialogTemplate, AMissingTemplateLoadsNothing)
{
    CUtilDialogTemplate copy;
    EXPECT_FALSE(copy.Load(GetModuleHandleA(nullptr), 4321));
    EXPECT_EQ(copy.Get(), nullptr);
    // With nothing loaded there are no controls to work on, so each of these calls counts 0.
    EXPECT_EQ(copy.HideControls({IDC_TEST_NOTE}), 0);
    EXPECT_EQ(copy.LeaveOutControls({IDC_TEST_NOTE}), 0);
    EXPECT_EQ(copy.MakeLeftOutControls(GetDesktopWindow()), 0);
}
