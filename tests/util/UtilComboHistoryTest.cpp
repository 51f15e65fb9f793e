// The name field that remembers its last entries: completion, the length limit and the stored list.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Collections.h"
#include "classlib/Dialog.h"
#include "tests/classlib/DialogTemplate.h"
#include "tests/support/TestEnvironment.h"
#include "util/UtilComboHistory.h"
#include "util/UtilRegistry.h"

namespace
{
const WORD kComboId = 100;
const char kList[] = "TestNames";

// Reads what is in the registry, not what the combo box holds. A missing key and an unreadable
// list both come back as an empty vector.
std::vector<std::string> StoredList()
{
    std::vector<std::string> result;
    HKEY key = UtilRegOpenAppKey();
    CStringArray list;
    if (key != NULL && UtilRegReadStringList(key, kList, list))
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            result.push_back(static_cast<LPCSTR>(list[i]));
    if (key != NULL)
        ::RegCloseKey(key);
    return result;
}

void StoreList(const std::vector<std::string>& entries)
{
    CStringArray list;
    for (const std::string& entry : entries)
        list.Add(entry.c_str());
    HKEY key = UtilRegOpenAppKey();
    // A fatal assertion in a helper returns only from the helper, so the calling test carries on
    // after a failure here.
    ASSERT_NE(key, (HKEY)NULL);
    ASSERT_TRUE(UtilRegWriteStringList(key, kList, list));
    ::RegCloseKey(key);
}

// A dialog holding one history combo box of the given kind.
class ComboHistoryTest : public testing::Test
{
  protected:
    ComboHistoryTest() { testenv::ClearSettings(); }
    ~ComboHistoryTest() override
    {
        // Destroying the dialog makes an initialised combo box write its list. It must therefore
        // happen before the settings are cleared, or that write would be left for the next test.
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        testenv::ClearSettings();
    }

    void Create(DWORD kind = CBS_DROPDOWN)
    {
        // Starts from a fresh template because some tests call Create again after DestroyWindow.
        // Adding to the old one would put a second combo box with the same id into the dialog.
        tpl = CDialogTemplate(WS_POPUP, 200, 100);
        tpl.Add("ComboBox", "", kComboId, kind | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 5, 5, 150, 80);
        ASSERT_TRUE(dialog.CreateIndirect(tpl.Get()));
        ASSERT_TRUE(combo.SubclassDlgItem(kComboId, &dialog));
    }

    // Typing goes to the edit child inside the combo box, not to the combo box window, so messages
    // have to be addressed to this handle.
    HWND Edit() const
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(combo.m_hWnd, &info);
        return info.hwndItem;
    }

    // A message to the edit field as the program's message loop handles it.
    void Deliver(UINT message, WPARAM wParam)
    {
        // The 1 is the lParam, a repeat count of one. A message that a window claims in
        // WalkPreTranslateTree is not dispatched, so a key handled there does not reach the edit
        // field.
        MSG msg = {Edit(), message, wParam, 1, 0, {0, 0}};
        if (!CWnd::WalkPreTranslateTree(NULL, &msg))
            ::DispatchMessageA(&msg);
    }

    // A key press with the character it types.
    void Type(UINT virtualKey, char ch)
    {
        // Deliver does not call TranslateMessage, so WM_CHAR has to be sent explicitly between key
        // down and key up.
        Deliver(WM_KEYDOWN, virtualKey);
        Deliver(WM_CHAR, (BYTE)ch);
        Deliver(WM_KEYUP, virtualKey);
    }
    // The low byte of VkKeyScanA is the virtual key and the high byte the shift state. 'b' and 'B'
    // share a key, and the case travels in the character alone.
    void TypeLetter(char ch) { Type(::VkKeyScanA(ch) & 0xFF, ch); }

    std::string Text() const
    {
        CString text;
        combo.GetWindowText(text);
        return static_cast<LPCSTR>(text);
    }
    std::pair<int, int> Selection() const
    {
        // The start of the selection is in the low word and the end in the high word. Equal values
        // mean a bare caret.
        const DWORD selection = combo.GetEditSel();
        return {LOWORD(selection), HIWORD(selection)};
    }

    CDialogTemplate tpl{WS_POPUP, 200, 100};
    CDialog dialog;
    CUtilComboHistory combo;
};
} // namespace

TEST_F(ComboHistoryTest, InitTakesOnlyADropDownWithSensibleValues)
{
    CUtilComboHistory noWindow;
    EXPECT_FALSE(noWindow.Init(kList, 10, 50));

    Create(CBS_SIMPLE);
    EXPECT_FALSE(combo.Init(kList, 10, 50)) << "a combo box without a drop-down list";
    dialog.DestroyWindow();

    // With an entry stored, the count of 0 after the three refused calls shows that a refused Init
    // loads nothing.
    StoreList({"Anna"});
    Create();
    EXPECT_FALSE(combo.Init("", 10, 50));
    EXPECT_FALSE(combo.Init(kList, 0, 50));
    EXPECT_FALSE(combo.Init(kList, 10, 0));
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_TRUE(combo.Init(kList, 10, 50));
    EXPECT_EQ(combo.GetCount(), 1);
}

TEST_F(ComboHistoryTest, ReadsTheFirstEntriesTrimmedWithoutEmptyOnes)
{
    StoreList({"  Anna ", "", "   ", "Bea", "Carla", "Dora"});
    Create();
    // The limit counts stored entries before blank ones are dropped. The first four are "  Anna ",
    // "", "   " and "Bea", so Carla is not read although only two items result.
    ASSERT_TRUE(combo.Init(kList, 4, 50));
    ASSERT_EQ(combo.GetCount(), 2) << "the first four entries, two of them empty";
    CString first, second;
    combo.GetLBText(0, first);
    combo.GetLBText(1, second);
    EXPECT_STREQ(first, "Anna");
    EXPECT_STREQ(second, "Bea");
}

TEST_F(ComboHistoryTest, WithoutStoredEntriesTheTextIsStillLimited)
{
    Create();
    EXPECT_TRUE(combo.Init(kList, 10, 5));
    EXPECT_EQ(combo.GetCount(), 0);
    // Seven letters against a limit of five: "f" and "g" are refused.
    for (char ch : std::string("abcdefg"))
        TypeLetter(ch);
    EXPECT_EQ(Text(), "abcde");
}

TEST_F(ComboHistoryTest, CompletesTypedBeginningsUntilBackspaceOrPeriod)
{
    StoreList({"Anna", "anna b", "Bea", "B.C"});
    Create();
    ASSERT_TRUE(combo.Init(kList, 10, 50));

    // The match ignores case and takes the stored spelling, so "a" becomes "Anna", the first of
    // the two entries that fit. The selection 1 to 4 covers the added "nna", which the next letter
    // replaces before completion runs again.
    TypeLetter('a');
    EXPECT_EQ(Text(), "Anna");
    EXPECT_EQ(Selection(), std::make_pair(1, 4)) << "the completed tail is selected";
    TypeLetter('n');
    EXPECT_EQ(Text(), "Anna");
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    TypeLetter('n');
    EXPECT_EQ(Selection(), std::make_pair(3, 4));
    // At this point "Ann" is typed and the last "a" is selected. Completing again after the
    // deletion would put it straight back, and the user could not shorten the text.
    Type(VK_BACK, '\b');
    EXPECT_EQ(Text(), "Ann") << "Backspace removes the selection and completes nothing";
    EXPECT_EQ(Selection(), std::make_pair(3, 3));

    combo.SetWindowText("");
    // "Bea" is stored before "B.C", so it wins. The period then replaces the selected "ea" and
    // leaves "B.", which would match "B.C" if completion ran.
    TypeLetter('B');
    EXPECT_EQ(Text(), "Bea");
    Type(VK_OEM_PERIOD, '.');
    EXPECT_EQ(Text(), "B.") << "a period does not complete to B.C";
}

TEST_F(ComboHistoryTest, FullTextTakesNoMoreCharactersUnlessSomeAreSelected)
{
    Create();
    combo.Init(kList, 10, 50);
    const std::string full(50, 'n');
    combo.SetWindowText(full.c_str());
    combo.SetEditSel(50, 50);
    TypeLetter('x');
    EXPECT_EQ(Text(), full);

    // Five of the 50 characters are replaced by one, leaving 1 + 45 = 46, so the limit must not
    // block this key although the field is full.
    combo.SetEditSel(0, 5);
    TypeLetter('y');
    EXPECT_EQ(Text(), "y" + std::string(45, 'n'));
}

TEST_F(ComboHistoryTest, PastedTextStopsAtTheLimit)
{
    Create();
    combo.Init(kList, 10, 50);
    // What a paste does: the edit field replaces its selection with the clipboard's text.
    const std::string pasted(60, 'p');
    ::SendMessageA(Edit(), EM_REPLACESEL, TRUE, (LPARAM)pasted.c_str());
    // The paste is cut to its first 50 characters, not refused as a whole.
    EXPECT_EQ(Text(), std::string(50, 'p'));
}

TEST_F(ComboHistoryTest, DestroyingPutsTheTrimmedTextOnTopOfAtMostTheMaximum)
{
    StoreList({"Anna", "Bea", "Carla", "Dora", "Emma", "Fay", "Gina", "Hanna", "Ida", "Jo"});
    Create();
    ASSERT_TRUE(combo.Init(kList, 10, 50));
    // Differs from the stored "Anna" only in case and outer blanks. It replaces that entry instead
    // of being added, so the list stays at ten and takes the new spelling.
    combo.SetWindowText("  anna  ");
    dialog.DestroyWindow();
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"anna", "Bea", "Carla", "Dora", "Emma", "Fay", "Gina",
                                                      "Hanna", "Ida", "Jo"}));

    Create();
    ASSERT_TRUE(combo.Init(kList, 10, 50));
    // Starts from the list just written. Kim is new, which would make eleven entries, so Jo drops
    // off the end and Ida becomes the last.
    combo.SetWindowText("Kim");
    dialog.DestroyWindow();
    const std::vector<std::string> stored = StoredList();
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored.front(), "Kim");
    EXPECT_EQ(stored.back(), "Ida") << "the last entry made room";
}

TEST_F(ComboHistoryTest, EmptyTextLeavesTheStoredListAsItWas)
{
    StoreList({"Anna", "Bea"});
    Create();
    ASSERT_TRUE(combo.Init(kList, 10, 50));
    // Makes the combo box differ from the registry. If blank text still caused a write, Anna would
    // be missing from the stored list.
    combo.DeleteString(0);
    combo.SetWindowText("   ");
    dialog.DestroyWindow();
    EXPECT_EQ(StoredList(), (std::vector<std::string>{"Anna", "Bea"}));
}
