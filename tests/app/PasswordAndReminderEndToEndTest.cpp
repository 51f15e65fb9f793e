// The real Lunavell.exe: Reminder Settings changed on every page and confirmed, and a password set,
// then asked for at the next start.
#include "res/resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestPicture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Drives the running program from outside with window messages, then checks what it left behind:
// the reminder settings in the calendar's remind.dat and the password in the registry value Data.
// Each test prepares its calendar and registry values before Start(), because the program meets
// them as it comes up. Dialogs are found by process and caption, and their controls are reached by
// id. Commands that open or close a window are posted, and the test then waits for the window to
// come or go before it reads any result.
const char kCalendar[] = "Reminder Run";

class PasswordAndReminderEndToEnd : public LunavellRunTest
{
  protected:
    // The shown dialog of the process with that caption, once there is one.
    HWND WaitForDialog(const PROCESS_INFORMATION& process, LPCSTR caption)
    {
        // Stays null if no match comes within 15 seconds, so callers assert on the result before
        // using it. Hidden dialogs are passed over, and if several match, the last one listed
        // wins.
        HWND found = nullptr;
        WaitFor(
            [&]
            {
                for (HWND dialog : DialogsOf(process))
                    if (::IsWindowVisible(dialog) && WindowText(dialog) == caption)
                        found = dialog;
                return found != nullptr;
            },
            15000);
        return found;
    }

    static void Shot(HWND window, LPCSTR name)
    {
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // WM_NULL does nothing, but it is answered only when the window's thread gets round to it,
        // so the picture is not taken while that thread is still busy. The wait ends after 5
        // seconds at the latest.
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
        TestPicture picture;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(picture.CaptureFromScreen(window));
        EXPECT_TRUE(picture.SaveBesideTheTests(name));
    }

    // Sent, not posted: the page has handled the click when this returns, so the next line can
    // rely on the new state.
    static void Click(HWND page, UINT id) { ::SendMessageA(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
    // Replaces the whole text of the control at once; no keys are pressed.
    static void Type(HWND dialog, UINT id, LPCSTR text)
    {
        ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    static CString StoredData()
    {
        // Starts empty, so a missing value reads as an empty string; the result of the registry
        // call is not looked at.
        char data[512] = "";
        DWORD size = sizeof data;
        ::RegGetValueA(HKEY_CURRENT_USER, kLunavellAppKey, "Data", RRF_RT_REG_SZ, nullptr, data, &size);
        return data;
    }
};
} // namespace

TEST_F(PasswordAndReminderEndToEnd, ReminderSettingsWritesWhatEachPageShows)
{
    const CString folder = UseCalendar(kCalendar, "2024/03/01,04,14,28\r\n");
    const PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(main, WM_COMMAND, ID_REMINDER_SETTINGS, 0);
    HWND dialog = WaitForDialog(process, "Reminder Settings");
    ASSERT_NE(dialog, nullptr);
    // The pages that hold the controls.
    HWND sched = FindChild(dialog, IDC_SCHED_NONE, nullptr);
    // FindChild is given the id of one control and yields the page around it, which then serves to
    // reach the other controls of that page.
    HWND sound = FindChild(dialog, IDC_SOUND_VOLUME, nullptr);
    HWND action = FindChild(dialog, IDC_ACTION_LIST, nullptr);
    ASSERT_NE(sched, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(action, nullptr);

    Click(sched, IDC_SCHED_EVERY);
    Type(sched, IDC_SCHED_START_MIN, "25");
    // Read back before OK, so that a text which never arrived is told apart from one that was not
    // saved.
    EXPECT_EQ(ItemText(sched, IDC_SCHED_START_MIN), "25");
    // Each box turned from its default to the other state.
    const UINT soundBefore = ::IsDlgButtonChecked(sound, IDC_SOUND_ENABLE);
    // Both states are read before the clicks, because the expected file values are worked out from
    // them.
    const UINT actionBefore = ::IsDlgButtonChecked(action, IDC_ACTION_ENABLE);
    Click(sound, IDC_SOUND_ENABLE);
    Click(action, IDC_ACTION_ENABLE);
    Shot(dialog, "reminder-settings.bmp");
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    // The settings file is read only once the dialog is gone.
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));

    const CString remind = folder + "\\remind.dat";
    // The default of -1 comes back as a huge unsigned number, so a missing key cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nSchedEvery", -1, remind), 1u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "nRemindMin", -1, remind), 25u);
    // One click reverses the box: checked before means 0 is expected now, unchecked before means
    // 1.
    EXPECT_EQ(::GetPrivateProfileIntA("data", "bSound", -1, remind), soundBefore == BST_CHECKED ? 0u : 1u);
    EXPECT_EQ(::GetPrivateProfileIntA("data", "Action", -1, remind), actionBefore == BST_CHECKED ? 0u : 1u);
    // Every item the dialog edits, and nothing else.
    char keys[4096] = {};
    // With no key name given, the call returns the names of all keys in the section, each ended by
    // a zero byte.
    const DWORD length = ::GetPrivateProfileStringA("data", nullptr, "", keys, sizeof keys, remind);
    std::set<std::string> found;
    // Steps from name to name: "nSchedEvery" has 11 characters, so the next name starts at 12.
    for (DWORD at = 0; at < length; at += static_cast<DWORD>(strlen(keys + at)) + 1)
        found.insert(keys + at);
    const std::set<std::string> expected = {
        "nSchedEvery",    "bCritBefore", "nCritBefore",  "bCrit",   "bOvulBefore", "nOvulBefore",
        "bOvul",          "nRemindHour", "nRemindMin",   "bRepeat", "nRepeatHour", "nRepeatMin",
        "bHide",          "nHideHour",   "nHideMin",     "bSound",  "sSound",      "bSoundRepeat",
        "nSoundRepeatAs", "nSoundTimes", "nSoundVolume", "Action",  "ActionFiles"};
    EXPECT_EQ(found, expected);
}

TEST_F(PasswordAndReminderEndToEnd, ASetPasswordIsAskedForAtTheNextStart)
{
    UseCalendar(kCalendar, "2024/03/01,04,14,28\r\n");
    // Not const, since the second start of the program is stored in it too.
    PROCESS_INFORMATION process = Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    ::PostMessageA(main, WM_COMMAND, ID_CHANGE_PASSWORD, 0);
    HWND setter = WaitForDialog(process, "Set or Change Password");
    ASSERT_NE(setter, nullptr);
    Type(setter, IDC_PASS_NEW, "Moonrise");
    Type(setter, IDC_PASS_CONFIRM, "Moonrise");
    Shot(setter, "set-password.bmp");
    ::PostMessageA(setter, WM_COMMAND, IDOK, 0);
    // The message comes while the password dialog is still open and has to be answered before that
    // dialog can close.
    HWND changed = WaitForBox(process, "The password has been changed successfully");
    ASSERT_NE(changed, nullptr);
    ::PostMessageA(changed, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(setter); }));

    const CString stored = StoredData();
    // Position 0 means that the stored text begins with the scheme and its 600000 rounds.
    EXPECT_EQ(stored.Find("$pbkdf2-sha256$600000$"), 0) << static_cast<LPCSTR>(stored);
    EXPECT_LT(stored.Find("Moonrise"), 0);
    // The capital form is looked for as well, since the password is accepted later in another mix
    // of cases.
    EXPECT_LT(stored.Find("MOONRISE"), 0);

    ::PostMessageA(main, WM_COMMAND, 32777, 0); // Exit
    // The first process must have ended: a start beside a running one would only raise that one
    // and end.
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 15000), WAIT_OBJECT_0);

    process = Start();
    HWND prompt = WaitForDialog(process, "Lunavell");
    ASSERT_NE(prompt, nullptr);
    // The main window must not exist before the password is given.
    EXPECT_EQ(FindMarkedWindow(), nullptr);
    EXPECT_TRUE(IsCentredIn(prompt, WorkArea())) << "no main window yet: the middle of the screen";
    // OK is disabled as long as nothing has been typed.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(prompt, IDOK)));
    Type(prompt, IDC_PASS_PROMPT_EDIT, "Moonset");
    ::SendMessageA(prompt, WM_COMMAND, MAKEWPARAM(IDC_PASS_PROMPT_EDIT, EN_CHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(prompt, IDC_PASS_PROMPT_EDIT)));
    Shot(prompt, "password-prompt.bmp");
    ::PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    HWND wrong = WaitForBox(process, "The password is wrong, please try again");
    ASSERT_NE(wrong, nullptr);
    Shot(wrong, "password-wrong.bmp");
    ::PostMessageA(wrong, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(wrong); }));
    // After a wrong try the same prompt stays open with its field emptied.
    EXPECT_EQ(ItemText(prompt, IDC_PASS_PROMPT_EDIT), "");
    // The letters of "Moonrise" with every case reversed, which must still be accepted.
    Type(prompt, IDC_PASS_PROMPT_EDIT, "mOONRISE");
    ::PostMessageA(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_NE(WaitForMarkedWindow(), nullptr);
    // Unlocking leaves the stored digest exactly as it was.
    EXPECT_EQ(StoredData(), stored);
}

// A password that earlier versions kept in the clear does not stay on disk until it is next typed: the
// instance that goes on running stores its digest at once.
TEST_F(PasswordAndReminderEndToEnd, APlainPasswordIsReplacedByItsDigestAtTheStart)
{
    UseCalendar(kCalendar, "2024/03/01,04,14,28\r\n");
    SetAppString("Data", "OldPlain");
    // With this value at 0 the test expects the main window straight away, with no password prompt
    // to answer.
    SetAppDword("DataLaunch", 0);
    Start();
    ASSERT_NE(WaitForMarkedWindow(), nullptr);
    const CString stored = StoredData();
    EXPECT_EQ(stored.Find("$pbkdf2-sha256$600000$"), 0) << static_cast<LPCSTR>(stored);
    EXPECT_LT(stored.Find("OldPlain"), 0);
}
