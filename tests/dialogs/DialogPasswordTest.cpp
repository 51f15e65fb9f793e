// The password prompt and the Set or Change Password dialog, created modeless and driven by messages.
#include <gtest/gtest.h>

#include "data/PasswordStore.h"
#include "data/Settings.h"
#include "dialogs/DialogPassword.h"
#include "res/resource.h"
#include "tests/support/PasswordStretchRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace
{
// Returns the raw text of the setting that holds the password digest. Tests compare it before and
// after an OK to prove that a refused attempt wrote nothing.
CString Stored()
{
    CString text;
    ReadSettingString(SettingId::Data, text);
    return text;
}

// Both dialogs are members, so gtest builds them before SetUp clears the settings. Their windows
// exist only from Open or DoModal on, so a test stores the password or flags it needs before that
// call.
class PasswordDialogTest : public testing::Test
{
  protected:
    void SetUp() override { testenv::ClearSettings(); }
    // Runs after a failed ASSERT too, so windows, random source and settings never leak into the
    // next test.
    void TearDown() override
    {
        // The initializer list needs one common type, hence the casts of the two different dialog
        // classes to CDialog*.
        for (CDialog* dialog : {static_cast<CDialog*>(&prompt), static_cast<CDialog*>(&setter)})
            if (dialog->IsWindow())
                dialog->DestroyWindow();
        // The random source is shared by the whole process. One test swaps in a failing one, and
        // left in place it would keep later tests from storing a password.
        PasswordRandomSource() = UtilCryptoRandom;
        testenv::ClearSettings();
    }

    // Creates the window modeless, so the call returns and the test can drive it by messages. It
    // is shown without being activated because the tests read from IsWindowVisible whether OK has
    // closed the dialog. A failed ASSERT here leaves only this helper, not the calling test.
    void Open(CDialog& dialog, UINT templateId)
    {
        ASSERT_TRUE(dialog.Create(templateId, nullptr));
        dialog.ShowWindow(SW_SHOWNA);
    }
    // Sets the text and then sends EN_CHANGE by hand, with the notification code in the high word
    // and the edit's handle as lParam, so the dialog's change handling runs before the next check.
    void Type(CDialog& dialog, UINT id, LPCSTR text)
    {
        dialog.SetDlgItemText(id, text);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)::GetDlgItem(dialog.m_hWnd, id));
    }
    // BM_CLICK acts like a mouse click: a check box toggles and its parent is notified. A second
    // Click on the same box therefore undoes the first.
    void Click(CDialog& dialog, UINT id) { ::SendMessageA(::GetDlgItem(dialog.m_hWnd, id), BM_CLICK, 0, 0); }
    BOOL Enabled(CDialog& dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)); }
    CString Text(CDialog& dialog, UINT id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    // The command goes straight to the dialog and not through the button, so this works whether or
    // not OK is greyed. Tests that care about the button's state ask Enabled for IDOK.
    void Ok(CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

    CDialogPassword prompt;
    CDialogSetPassword setter;
};

TEST_F(PasswordDialogTest, WithoutAPasswordThePromptEndsAtOnceWithOk)
{
    // DoModal runs its own message loop, and nobody is there to press a button. A prompt that
    // waited for input here would hang the run instead of failing.
    EXPECT_EQ(prompt.DoModal(), IDOK);
}

TEST_F(PasswordDialogTest, AWrongPasswordIsToldAndTheRightOneInAnyCaseLetsThrough)
{
    ASSERT_TRUE(PasswordSave("Secret"));
    testenv::MessageBoxRecorder boxes;
    Open(prompt, IDD_PASSWORD);
    CString caption;
    prompt.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Lunavell"));
    EXPECT_FALSE(Enabled(prompt, IDOK));
    // One letter short of the stored password: enough to enable OK, but a matching beginning must
    // not count as a match.
    Type(prompt, IDC_PASS_PROMPT_EDIT, "Secre");
    EXPECT_TRUE(Enabled(prompt, IDOK));
    Ok(prompt);
    // ASSERT and not EXPECT, because the next check indexes the list and would read past its end
    // if no box had come up.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("The password is wrong, please try again"));
    EXPECT_TRUE(prompt.IsWindowVisible());
    EXPECT_TRUE(Text(prompt, IDC_PASS_PROMPT_EDIT).IsEmpty());
    // Every letter has the opposite case of the stored "Secret".
    Type(prompt, IDC_PASS_PROMPT_EDIT, "sECRET");
    Ok(prompt);
    // Still one box, the earlier one: a right password closes the prompt without a message.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_FALSE(prompt.IsWindowVisible());
}

// A stored digest with a huge iteration count is malformed: the prompt and the old-password check tell
// "wrong" at once instead of holding the window for half an hour, and the stored value stays.
TEST_F(PasswordDialogTest, AStoredDigestWithAHugeCountIsToldWrongAtOnce)
{
    PasswordStretchRecorder stretch;
    // The digest is made from the very password typed below, so the answer "wrong" can come only
    // from the count of 999999999 and not from a different text.
    const CString stored = PasswordDigestText(L"Secret", 999999999, UtilBytes(16, 7));
    WriteSettingString(SettingId::Data, stored);
    // Drops whatever making the digest has recorded, so the check at the end sees only the rounds
    // the two dialogs ask for.
    stretch.counts.clear();
    testenv::MessageBoxRecorder boxes;
    Open(prompt, IDD_PASSWORD);
    Type(prompt, IDC_PASS_PROMPT_EDIT, "Secret");
    Ok(prompt);
    Open(setter, IDD_SETPASSWORD);
    Type(setter, IDC_PASS_OLD, "Secret");
    // The new text and its confirmation agree, which leaves the old password as the only reason to
    // refuse.
    Type(setter, IDC_PASS_NEW, "Tulip");
    Type(setter, IDC_PASS_CONFIRM, "Tulip");
    Ok(setter);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], CString("The password is wrong, please try again"));
    EXPECT_EQ(boxes.Texts()[1], CString("The old password is wrong, please try again"));
    EXPECT_TRUE(prompt.IsWindowVisible());
    EXPECT_TRUE(setter.IsWindowVisible());
    EXPECT_TRUE(stretch.counts.empty()) << "no rounds were run";
    EXPECT_EQ(Stored(), stored);
}

// Each place that asks says what Cancel does there, in a text that fits its label.
TEST_F(PasswordDialogTest, ThePromptSaysWhatCancelDoesWhereItAsks)
{
    ASSERT_TRUE(PasswordSave("Secret"));
    const struct
    {
        SettingId guard;
        const char* note;
    } cases[] = {
        {SettingId::DataLaunch,
         "Lunavell is protected with a password, please enter your password and click the OK "
         "button or click Cancel to exit"},
        {SettingId::DataMainShow,
         "The window is protected with a password, please enter your password and click the "
         "OK button or click Cancel to keep it hidden"},
        {SettingId::DataTrayOpen,
         "The menu is protected with a password, please enter your password and click the OK "
         "button or click Cancel to leave it closed"},
        {SettingId::DataRemindShow,
         "The reminder is protected with a password, please enter your password and click "
         "the OK button or click Cancel to skip it"},
    };
    for (const auto& c : cases)
    {
        // The guard is handed over at construction, so each case needs a dialog of its own.
        CDialogPassword asking(nullptr, c.guard);
        Open(asking, IDD_PASSWORD);
        EXPECT_EQ(Text(asking, IDC_PASS_NOTE), CString(c.note));
        HWND label = ::GetDlgItem(asking.m_hWnd, IDC_PASS_NOTE);
        RECT area, needed;
        ::GetClientRect(label, &area);
        // DT_CALCRECT with DT_WORDBREAK keeps the width it is given and moves only the bottom.
        // Starting from the label's own area makes the text wrap where the label wraps it.
        needed = area;
        HDC dc = ::GetDC(label);
        // A fresh DC carries the system font. Without the label's font the measured height would
        // belong to other letters.
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(label, WM_GETFONT, 0, 0)));
        ::DrawTextA(dc, c.note, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::ReleaseDC(label, dc);
        // A client area starts at 0, so the two bottoms are heights and can be compared directly.
        EXPECT_LE(needed.bottom, area.bottom) << c.note;
        // TearDown knows only the two member dialogs, so this one is closed here.
        asking.DestroyWindow();
    }
}

TEST_F(PasswordDialogTest, WithoutAPasswordTheOldFieldIsOffAndOneGuardEnablesOk)
{
    // With the settings cleared the guards read as 1, so all four are written as 0 to open the
    // dialog with no guard box checked.
    WriteSettingInt(SettingId::DataLaunch, 0);
    WriteSettingInt(SettingId::DataMainShow, 0);
    WriteSettingInt(SettingId::DataRemindShow, 0);
    WriteSettingInt(SettingId::DataTrayOpen, 0);
    Open(setter, IDD_SETPASSWORD);
    EXPECT_FALSE(Enabled(setter, IDC_PASS_OLD));
    EXPECT_FALSE(Enabled(setter, IDOK));
    Click(setter, IDC_PASS_TRAYOPEN);
    EXPECT_TRUE(Enabled(setter, IDOK));
    // All request boxes cleared: OK stays off, so one guarded moment always remains.
    Click(setter, IDC_PASS_TRAYOPEN);
    EXPECT_FALSE(Enabled(setter, IDOK));
}

TEST_F(PasswordDialogTest, NewAndConfirmationDifferingOnlyInCaseStoreTheNewText)
{
    testenv::MessageBoxRecorder boxes;
    Open(setter, IDD_SETPASSWORD);
    Type(setter, IDC_PASS_NEW, "Tulip");
    Type(setter, IDC_PASS_CONFIRM, "tulip");
    Ok(setter);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("The password has been changed successfully"));
    EXPECT_EQ(Stored().Find("$pbkdf2-sha256$"), 0);
    // Find gives -1 when nothing is found. "ulip" is common to both typed spellings, so one search
    // shows that neither is stored in plain text.
    EXPECT_LT(Stored().Find("ulip"), 0);
    EXPECT_TRUE(PasswordMatches("TULIP"));
}

TEST_F(PasswordDialogTest, DifferentTextsOrAWrongOldPasswordStoreNothing)
{
    ASSERT_TRUE(PasswordSave("Rose"));
    const CString before = Stored();
    testenv::MessageBoxRecorder boxes;
    Open(setter, IDD_SETPASSWORD);
    EXPECT_TRUE(Enabled(setter, IDC_PASS_OLD));
    EXPECT_FALSE(Enabled(setter, IDOK));
    // Only the old password is wrong in this round. In the next one "rose" matches "Rose" despite
    // its case, and the confirmation is one letter too long, so each message has a single cause.
    Type(setter, IDC_PASS_OLD, "Lily");
    Type(setter, IDC_PASS_NEW, "Tulip");
    Type(setter, IDC_PASS_CONFIRM, "Tulip");
    Ok(setter);
    Type(setter, IDC_PASS_OLD, "rose");
    Type(setter, IDC_PASS_CONFIRM, "Tulips");
    Ok(setter);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], CString("The old password is wrong, please try again"));
    EXPECT_EQ(boxes.Texts()[1],
              CString("The new password and the confirmed password are not the same, please try again"));
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(setter.IsWindowVisible());
}

TEST_F(PasswordDialogTest, RemovalStoresNoPasswordAndTheFlagsFromTheirBoxes)
{
    ASSERT_TRUE(PasswordSave("Rose"));
    testenv::MessageBoxRecorder boxes;
    Open(setter, IDD_SETPASSWORD);
    // The new password and its confirmation stay empty, and that together with the right old
    // password is the request to remove it.
    Type(setter, IDC_PASS_OLD, "ROSE");
    // These boxes start checked after the settings were cleared, so each click clears one. Mask,
    // launch and reminder are stored as 0, while the two boxes left alone are stored as 1.
    Click(setter, IDC_PASS_MASK);
    Click(setter, IDC_PASS_LAUNCH);
    Click(setter, IDC_PASS_REMINDSHOW);
    Ok(setter);
    EXPECT_FALSE(PasswordIsSet());
    EXPECT_EQ(ReadSettingInt(SettingId::DataMask), 0);
    EXPECT_EQ(ReadSettingInt(SettingId::DataLaunch), 0);
    EXPECT_EQ(ReadSettingInt(SettingId::DataMainShow), 1);
    EXPECT_EQ(ReadSettingInt(SettingId::DataRemindShow), 0);
    EXPECT_EQ(ReadSettingInt(SettingId::DataTrayOpen), 1);
    EXPECT_FALSE(setter.IsWindowVisible());
}

// Telling her "changed" when nothing was stored would leave her unprotected while she believes
// otherwise: the failure is told with the key's path, nothing else is written, the dialog stays.
TEST_F(PasswordDialogTest, APasswordThatCannotBeStoredIsToldAndTheDialogStays)
{
    // With no random bytes to be had, storing the password fails although everything typed is
    // valid.
    PasswordRandomSource() = [](BYTE*, ULONG) { return FALSE; };
    testenv::MessageBoxRecorder boxes;
    Open(setter, IDD_SETPASSWORD);
    Click(setter, IDC_PASS_LAUNCH);
    Type(setter, IDC_PASS_NEW, "Tulip");
    Type(setter, IDC_PASS_CONFIRM, "Tulip");
    Ok(setter);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // Position 0 means that the message begins with this text. The rest of the key's path is left
    // open.
    EXPECT_EQ(boxes.Texts()[0].Find("Cannot save data to the file HKEY_CURRENT_USER\\Software\\"), 0)
        << boxes.Texts()[0];
    EXPECT_FALSE(PasswordIsSet());
    // The launch box was cleared by the click, yet the setting still reads its default 1: the
    // flags are not written when the password could not be.
    EXPECT_EQ(ReadSettingInt(SettingId::DataLaunch), 1);
    EXPECT_TRUE(setter.IsWindowVisible());
    EXPECT_EQ(Text(setter, IDC_PASS_NEW), CString("Tulip"));
}

TEST_F(PasswordDialogTest, TheMaskBoxShowsOrHidesTheTypedText)
{
    Open(setter, IDD_SETPASSWORD);
    const HWND field = ::GetDlgItem(setter.m_hWnd, IDC_PASS_NEW);
    // The mask box starts checked. An edit that answers 0 has no mask character and shows its text
    // plainly, which is what the click below leads to.
    EXPECT_EQ(::SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0), '*');
    Click(setter, IDC_PASS_MASK);
    EXPECT_EQ(::SendMessageA(field, EM_GETPASSWORDCHAR, 0, 0), 0);
}
} // namespace
