/*
 * Tests a translator against real Win32 dialogs, property sheets, menus and toolbars. A test
 * writes a small german.lng, loads it, lets the translator run over live controls, then reads the
 * texts back from the controls through window messages or menu calls. The other half of the check
 * is english.lng, where the translator records the English texts it met; the tests look them up by
 * section and key. Language text therefore has to be loaded before a translate call, and controls
 * have to be filled before it too. The last tests replace the shell call with a recorder to see
 * which web page is opened and with which owner window.
 */
#include "data/Translator.h"

#include "classlib/App.h"
#include "classlib/Bars.h"
#include "classlib/Controls.h"
#include "classlib/Menu.h"
#include "classlib/PropertySheet.h"
#include "res/resource.h"
#include "tests/classlib/DialogTemplate.h"
#include "tests/support/TempFolder.h"
#include "util/UtilShell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Goes into the section names as a decimal number, so the language texts below spell it out as
// DialogID_500 and have to change with it.
const UINT DialogId = 500;

// WORD matches the width of a control id in a dialog template. The numbers reappear in the keys
// and section names of the language texts, such as ID_1001 or ComboBoxID_1010, so a changed value
// has to be changed there as well.
enum ControlId : WORD
{
    IdButton = 1,
    IdLabel = 1001,
    IdPercent = 1002,
    IdDash = 1003,
    IdExcluded = 1004,
    IdEdit = 1005,
    IdUpDown = 1006,
    IdCombo = 1010,
    IdList = 1011,
    IdListView = 1012,
    IdBareListView = 1013,
    IdTabs = 1014,
    IdTabsWithoutText = 1015,
    IdOwnerDrawnCombo = 1016,
};

// Gives each test its own folder and its own translator, so no language or recorded English text
// carries over from one test to the next.
class TranslatorWindowsTest : public testing::Test
{
  protected:
    void WriteFile(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps the \r\n in the test strings as written; text mode would turn each \n
        // into \r\n and leave \r\r\n in the file. Truncating lets a test write the same name
        // again.
        std::ofstream out(std::string(folder.PathOf(name)), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string ReadFile(const char* name) const
    {
        std::ifstream in(std::string(folder.PathOf(name)), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void UseLanguage(const std::string& lng)
    {
        WriteFile("german.lng", lng);
        // ASSERT_TRUE returns from this helper alone. A language that fails to load marks the test
        // as failed, but the test body goes on running.
        ASSERT_TRUE(translator.LoadLanguage("german"));
    }

    std::string English(const char* section, const char* key) const
    {
        char buffer[1024] = "";
        // The default text "<missing>" is what comes back when the section, the key or the whole
        // file is absent, which separates an entry that was never recorded from one recorded with
        // an empty value.
        GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer,
                                 folder.PathOf("english.lng"));
        return buffer;
    }

    // Declared before the translator, so the folder exists when the translator is built and is
    // still there when the translator is destroyed.
    TestProgramFolder folder;
    CTranslator translator;
};

std::string WindowText(HWND hWnd)
{
    char buffer[1024] = "";
    GetWindowTextA(hWnd, buffer, sizeof buffer);
    return buffer;
}

// CB_GETLBTEXT takes no buffer size, so an entry has to fit into the 1024 bytes with its
// terminator. If the index is not valid the buffer stays empty and the comparison in the test
// fails.
std::string ComboText(HWND combo, int index)
{
    char buffer[1024] = "";
    SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string ListText(HWND list, int index)
{
    char buffer[1024] = "";
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// The text of an item of a common control, read with the control's message into a large buffer.
template <class Item> std::string ItemText(HWND control, UINT message, int index, Item item)
{
    // Much larger than the 259 characters at which translations are cut, so a shortened text read
    // here was already short in the control and was not clipped by the reading.
    char buffer[1024] = "";
    // The item was passed by value, so pointing it at the local buffer does not leave a dangling
    // pointer in the caller's structure.
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(control, message, index, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::string RowText(HWND view, int row)
{
    // The row travels in wParam; the zeroed item leaves iSubItem at 0, which selects the first
    // column.
    return ItemText(view, LVM_GETITEMTEXTA, row, LVITEMA{});
}

std::string Heading(HWND view, int column)
{
    LVCOLUMNA info = {};
    // Without LVCF_TEXT in the mask the list view would not fill the buffer, and the result would
    // be an empty string for each heading.
    info.mask = LVCF_TEXT;
    return ItemText(view, LVM_GETCOLUMNA, column, info);
}

std::string TabText(HWND tabs, int index)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    return ItemText(tabs, TCM_GETITEMA, index, item);
}

void AddTab(HWND tabs, int index, const char* text)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text);
    SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

// A dialog with one control of every kind the translator knows, filled as a dialog fills them.
class TestDialog
{
  public:
    TestDialog() : m_template(WS_POPUP | WS_CAPTION, 300, 200, "Settings")
    {
        // WORD(-1) is 65535, the id of a static that nobody needs to address. The combo boxes and
        // the list box have no sort style, so entries stay in the order they are added and index i
        // below is the i-th string.
        m_template.Add("Button", "&OK", IdButton, BS_PUSHBUTTON, 5, 5, 50, 14)
            .Add("Static", "Name:", IdLabel, SS_LEFT, 5, 25, 50, 10)
            .Add("Static", "Unnamed", WORD(-1), SS_LEFT, 5, 40, 50, 10)
            .Add("Static", " 100 %", IdPercent, SS_LEFT, 5, 55, 50, 10)
            .Add("Static", "-", IdDash, SS_LEFT, 5, 70, 50, 10)
            .Add("Button", "Show &all", IdExcluded, BS_AUTOCHECKBOX, 5, 85, 50, 10)
            .Add("Edit", "typed", IdEdit, ES_AUTOHSCROLL, 5, 100, 50, 12)
            .Add("msctls_updown32", "Spin", IdUpDown, 0, 60, 100, 10, 12)
            .Add("ComboBox", "", IdCombo, CBS_DROPDOWNLIST, 80, 5, 60, 60)
            .Add("ListBox", "", IdList, LBS_NOTIFY, 80, 25, 60, 40)
            .Add("SysListView32", "", IdListView, LVS_REPORT, 150, 5, 100, 50)
            .Add("SysListView32", "", IdBareListView, LVS_LIST, 150, 60, 100, 30)
            .Add("SysTabControl32", "Tabs", IdTabs, 0, 150, 100, 100, 30)
            .Add("SysTabControl32", "", IdTabsWithoutText, 0, 150, 140, 100, 30)
            .Add("ComboBox", "", IdOwnerDrawnCombo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 80, 80, 60, 60);
        // The up-down, list view and tab classes have to be registered first; a dialog with an
        // unknown window class in its template is not created.
        AfxInitCommonControls();
        // EXPECT instead of ASSERT, because the fatal form contains a return statement that
        // GoogleTest does not allow in a constructor.
        EXPECT_TRUE(dialog.CreateIndirect(m_template.Get()));

        HWND combo = Item(IdCombo);
        // "12" is an entry without letters, which the translator is expected to leave alone even
        // when the language file has a text for it.
        const char* entries[] = {"Red", "Green", "12"};
        for (int i = 0; i < 3; ++i)
        {
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
            // Gives the entries 11, 22 and 33, all different and not zero, so lost or swapped item
            // data shows up after the translation.
            SendMessageA(combo, CB_SETITEMDATA, i, 11 * (i + 1));
        }
        // Selects "Green". Replacing an entry means deleting and inserting it, which drops a
        // selection on it, so the test can see whether the selection is put back.
        SendMessageA(combo, CB_SETCURSEL, 1, 0);

        HWND list = Item(IdList);
        for (const char* entry : {"Alpha", "Beta"})
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SendMessageA(list, LB_SETITEMDATA, 1, 0xBE7A);

        HWND view = Item(IdListView);
        const char* headings[] = {"Day", "Date"};
        for (int i = 0; i < 2; ++i)
        {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<char*>(headings[i]);
            // Widths of 40 and 41 tell the columns apart; the test later reads 41 from column 1 to
            // see that a new heading leaves the width as it was.
            column.cx = 40 + i;
            SendMessageA(view, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
        }
        InsertRow(view, 0, "Monday");
        InsertRow(view, 1, "7");
        // This view has the style LVS_LIST and no columns, in contrast to the report view above.
        InsertRow(Item(IdBareListView), 0, "Lonely");

        AddTab(Item(IdTabs), 0, "First");
        AddTab(Item(IdTabs), 1, "Second");
        AddTab(Item(IdTabsWithoutText), 0, "Hidden");

        // An owner-drawn combo box without CBS_HASSTRINGS stores the lParam itself as item data.
        // 0x1234 is therefore a plain value and not a pointer, and code that treated the entry as
        // text would be wrong.
        SendMessageA(Item(IdOwnerDrawnCombo), CB_ADDSTRING, 0, 0x1234);

        ExcludeFromTranslation(dialog.GetDlgItem(IdExcluded));
    }
    ~TestDialog() { dialog.DestroyWindow(); }

    HWND Item(int id) const { return GetDlgItem(dialog.m_hWnd, id); }

    CDialog dialog;

  private:
    static void InsertRow(HWND view, int row, const char* text)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(text);
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }

    CDialogTemplate m_template;
};

TEST_F(TranslatorWindowsTest, DialogControlsAreTranslatedByKind)
{
    // There are entries also for controls that have to stay unchanged; without ID_1005, an edit
    // box still reading "typed" would prove nothing. ID_0 of the dialog section is the caption. In
    // a list view section rows count from 0 and headings from 1000, so ID_1 is the second row and
    // ID_1001 the second heading, "Date".
    UseLanguage("[DialogID_500]\r\n"
                "ID_0=Einstellungen\r\n"
                "ID_1=&Gut\r\n"
                "ID_1001=Name (de):\r\n"
                "ID_65535=Unbenannt\r\n"
                "ID_-1=Unbenannt\r\n"
                "ID_1002=Prozent\r\n"
                "ID_1003=Strich\r\n"
                "ID_1004=Alle zeigen\r\n"
                "ID_1005=getippt\r\n"
                "ID_1006=Dreh\r\n"
                "ID_1014=Reiter\r\n"
                "[DialogID_500 - ComboBoxID_1010]\r\n"
                "ID_0=Rot\r\n"
                "ID_1=Gruen\r\n"
                "ID_2=Zwoelf\r\n"
                "[DialogID_500 - ListBoxID_1011]\r\n"
                "ID_1=Beta (de)\r\n"
                "[DialogID_500 - ListCtrlID_1012]\r\n"
                "ID_0=Montag\r\n"
                "ID_1=Sieben\r\n"
                "ID_1001=Datum\r\n"
                "[DialogID_500 - ListCtrlID_1013]\r\n"
                "ID_0=Einsam\r\n"
                "[DialogID_500 - TabCtrlID_1014]\r\n"
                "ID_1=Zweiter\r\n"
                "[DialogID_500 - TabCtrlID_1015]\r\n"
                "ID_0=Versteckt\r\n"
                "[DialogID_500 - ComboBoxID_1016]\r\n"
                "ID_0=Gezeichnet\r\n");
    TestDialog test;
    CString section;
    // The section goes in empty and comes back with the name derived from the dialog id, here
    // DialogID_500.
    ASSERT_TRUE(translator.TranslateWindow(TRUE, TRUE, &test.dialog, DialogId, 0, section));
    EXPECT_STREQ("DialogID_500", section);

    EXPECT_EQ("Einstellungen", WindowText(test.dialog.m_hWnd));
    // Two of these controls are translated. The percent text and the dash have no letters, the
    // check box is marked as excluded, and the edit box and the tab control keep their window text
    // although the tabs inside the latter are translated.
    const std::pair<int, const char*> texts[] = {
        {IdButton, "&Gut"},        {IdLabel, "Name (de):"}, {IdPercent, " 100 %"}, {IdDash, "-"},
        {IdExcluded, "Show &all"}, {IdEdit, "typed"},       {IdTabs, "Tabs"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(text, WindowText(test.Item(id))) << id;
    // The static was created with WORD(-1), so it is found under 0xFFFF. The language text offers
    // both ID_65535 and ID_-1, and neither spelling may reach it.
    EXPECT_EQ("Unnamed", WindowText(GetDlgItem(test.dialog.m_hWnd, 0xFFFF)));

    // Entries keep their index, their item data and the selection.
    HWND combo = test.Item(IdCombo);
    EXPECT_EQ("Rot", ComboText(combo, 0));
    EXPECT_EQ("Gruen", ComboText(combo, 1));
    EXPECT_EQ("12", ComboText(combo, 2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LRESULT(11 * (i + 1)), SendMessageA(combo, CB_GETITEMDATA, i, 0)) << i;
    EXPECT_EQ(1, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    HWND list = test.Item(IdList);
    EXPECT_EQ("Alpha", ListText(list, 0));
    EXPECT_EQ("Beta (de)", ListText(list, 1));
    EXPECT_EQ(0xBE7A, SendMessageA(list, LB_GETITEMDATA, 1, 0));
    // Nothing was selected in the list box, so replacing "Beta" must not leave a selection behind.
    EXPECT_EQ(LB_ERR, SendMessageA(list, LB_GETCURSEL, 0, 0));

    HWND view = test.Item(IdListView);
    EXPECT_EQ("Montag", RowText(view, 0));
    EXPECT_EQ("7", RowText(view, 1));
    EXPECT_EQ("Day", Heading(view, 0));
    EXPECT_EQ("Datum", Heading(view, 1));
    EXPECT_EQ(41, SendMessageA(view, LVM_GETCOLUMNWIDTH, 1, 0));
    EXPECT_EQ("Lonely", RowText(test.Item(IdBareListView), 0));
    EXPECT_EQ("First", TabText(test.Item(IdTabs), 0));
    EXPECT_EQ("Zweiter", TabText(test.Item(IdTabs), 1));
    EXPECT_EQ("Hidden", TabText(test.Item(IdTabsWithoutText), 0));
    EXPECT_EQ(0x1234, SendMessageA(test.Item(IdOwnerDrawnCombo), CB_GETITEMDATA, 0, 0));

    // english.lng holds the English texts as they were, and only the translatable ones.
    const struct
    {
        const char* section;
        const char* key;
        const char* text;
    } english[] = {
        {"DialogID_500", "ID_0", "Settings"},
        {"DialogID_500", "ID_1", "&OK"},
        {"DialogID_500", "ID_1001", "Name:"},
        {"DialogID_500", "ID_1014", "<missing>"},
        {"DialogID_500", "ID_65535", "<missing>"},
        {"DialogID_500", "ID_1002", "<missing>"},
        {"DialogID_500", "ID_1003", "<missing>"},
        {"DialogID_500", "ID_1004", "<missing>"},
        {"DialogID_500", "ID_1005", "<missing>"},
        {"DialogID_500", "ID_1006", "<missing>"},
        {"DialogID_500 - ComboBoxID_1010", "ID_1", "Green"},
        {"DialogID_500 - ComboBoxID_1010", "ID_2", "<missing>"},
        {"DialogID_500 - ListBoxID_1011", "ID_0", "Alpha"},
        {"DialogID_500 - ListCtrlID_1012", "ID_0", "Monday"},
        {"DialogID_500 - ListCtrlID_1012", "ID_1", "<missing>"},
        {"DialogID_500 - ListCtrlID_1012", "ID_1000", "Day"},
        {"DialogID_500 - ListCtrlID_1013", "ID_0", "<missing>"},
        {"DialogID_500 - TabCtrlID_1014", "ID_0", "First"},
        {"DialogID_500 - TabCtrlID_1015", "ID_0", "<missing>"},
        {"DialogID_500 - ComboBoxID_1016", "ID_0", "<missing>"},
    };
    // A text can be recorded without having a translation: "Alpha" has no entry in german.lng but
    // is expected in english.lng, ready to be translated.
    for (const auto& e : english)
        EXPECT_EQ(e.text, English(e.section, e.key)) << e.section << " " << e.key;
}

// An entry is replaced in place with its item data, so the values a dialog stored in its list
// survive the translation.
TEST_F(TranslatorWindowsTest, TranslatedEntriesKeepTheirItemData)
{
    UseLanguage(
        "[DialogID_500 - ComboBoxID_1010]\r\nID_0=Rot\r\n[DialogID_500 - ListBoxID_1011]\r\nID_1=B\r\n");
    TestDialog test;
    // Calls the list methods directly with the plain dialog section; they add the control part
    // themselves, giving "DialogID_500 - ComboBoxID_1010" for this combo box.
    ASSERT_TRUE(
        translator.TranslateComboBox(FALSE, "DialogID_500", IdCombo, test.dialog.GetDlgItem(IdCombo)));
    ASSERT_TRUE(translator.TranslateListBox(FALSE, "DialogID_500", IdList, test.dialog.GetDlgItem(IdList)));
    EXPECT_EQ("Rot", ComboText(test.Item(IdCombo), 0));
    EXPECT_EQ(11, SendMessageA(test.Item(IdCombo), CB_GETITEMDATA, 0, 0));
    EXPECT_EQ("B", ListText(test.Item(IdList), 1));
    EXPECT_EQ(0xBE7A, SendMessageA(test.Item(IdList), LB_GETITEMDATA, 1, 0));
}

// The item buffers hold 259 characters; a longer translation is cut rather than set whole.
TEST_F(TranslatorWindowsTest, LongHeadingsAndTabTextsAreCutTo259Characters)
{
    // 400 characters exceed the limit of 259 and still fit into the 1024 bytes used for reading
    // back, so the length found is the length the control holds.
    const std::string longText(400, 'x');
    UseLanguage("[DialogID_500 - ListCtrlID_1012]\r\nID_1000=" + longText +
                "\r\n[DialogID_500 - TabCtrlID_1014]\r\nID_0=" + longText + "\r\n");
    TestDialog test;
    ASSERT_TRUE(translator.TranslateWindow(FALSE, FALSE, &test.dialog, DialogId));
    EXPECT_EQ(std::string(259, 'x'), Heading(test.Item(IdListView), 0));
    EXPECT_EQ(std::string(259, 'x'), TabText(test.Item(IdTabs), 0));
}

TEST_F(TranslatorWindowsTest, NothingHappensWithoutLanguageWindowOrDialogId)
{
    TestDialog test;
    CString section;
    // No language has been loaded at this point. The call has to fail and leave the section empty,
    // even though window and dialog id are valid.
    EXPECT_FALSE(translator.TranslateWindow(TRUE, TRUE, &test.dialog, DialogId, 0, section));
    EXPECT_TRUE(section.IsEmpty());
    UseLanguage("[DialogID_500]\r\nID_1=&Gut\r\n");
    EXPECT_FALSE(translator.TranslateWindow(TRUE, TRUE, &test.dialog, 0));
    EXPECT_FALSE(translator.TranslateWindow(TRUE, TRUE, nullptr, DialogId));
    // A CWnd object without a window handle is a case of its own next to the null pointer above.
    CWnd noWindow;
    EXPECT_FALSE(translator.TranslateWindow(TRUE, TRUE, &noWindow, DialogId));
    EXPECT_EQ("&OK", WindowText(test.Item(IdButton)));
    EXPECT_EQ("<missing>", English("DialogID_500", "ID_1"));
}

TEST(TranslatorHelpers, NonTextStrings)
{
    // A single character outside the ignored set makes a string translatable: "1.5, 2:3;" is
    // skipped, "10 kg" is not. Empty and null strings count as non-text. Parentheses and the plus
    // sign are not in the ignored set, so "( )" and "+" count as text.
    const std::pair<const char*, BOOL> cases[] = {
        {"", TRUE},          {nullptr, TRUE},    {"-", TRUE},    {" 100 %", TRUE},
        {"1.5, 2:3;", TRUE}, {"<>?!&_\t", TRUE}, {"a", FALSE},   {"&OK", FALSE},
        {"10 kg", FALSE},    {"\xe4", FALSE},    {"( )", FALSE}, {"+", FALSE},
    };
    for (const auto& [text, nonText] : cases)
        EXPECT_EQ(nonText, IsNonTextString(text)) << (text ? text : "NULL");
}

TEST(TranslatorHelpers, ExclusionMarkIsTheUserData)
{
    CWnd noWindow;
    // Marking has to cope with an object that has no window and with a null pointer, and neither
    // counts as translatable afterwards.
    ExcludeFromTranslation(&noWindow);
    ExcludeFromTranslation(nullptr);
    EXPECT_FALSE(IsTranslatableControl(&noWindow));
    EXPECT_FALSE(IsTranslatableControl(nullptr));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("Press", WS_CHILD, CRect(0, 0, 50, 20), &parent, 7));
    EXPECT_TRUE(IsTranslatableControl(&button));
    ExcludeFromTranslation(&button);
    // The mark is the value 1 in the window's user data. A control that is excluded cannot use
    // that slot for data of its own at the same time.
    EXPECT_EQ(1, GetWindowLongPtrA(button.m_hWnd, GWLP_USERDATA));
    EXPECT_FALSE(IsTranslatableControl(&button));
    parent.DestroyWindow();
}

// Pages of a sheet inside a dialog, by their index in the sheet, with their captions on the tabs.
class TranslatorSheetTest : public TranslatorWindowsTest
{
  protected:
    void SetUp() override
    {
        AfxInitCommonControls();
        for (const char* title : {"First", "Second", "Third"})
        {
            // The templates and pages are held by unique_ptr, so their addresses stay the same
            // while the vectors grow and the pointers passed to the page and the sheet remain
            // valid.
            templates.push_back(std::make_unique<CDialogTemplate>(WS_CHILD | WS_CAPTION, 150, 60, title));
            templates.back()->Add("Button", "Press", 1100, BS_PUSHBUTTON, 5, 5, 50, 14);
            pages.push_back(std::make_unique<CPropertyPage>(templates.back()->Get()));
            sheet.AddPage(pages.back().get());
        }
    }

    HWND Tabs() { return reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)); }

    // Members are destroyed in reverse order: the sheet first, then the pages, then the templates
    // the pages were built from.
    std::vector<std::unique_ptr<CDialogTemplate>> templates;
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    CPropertySheet sheet;
};

TEST_F(TranslatorSheetTest, PagesOfAChildSheetAreTranslatedInTheDialogsSection)
{
    UseLanguage("[DialogID_600 - PageNo_2]\r\nID_0=Dritte\r\nID_1100=Druecken\r\n");
    CDialogTemplate hostTemplate(WS_POPUP, 220, 140, "Host");
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(hostTemplate.Get()));
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE, 0));
    // A page gets its window when it is first activated, so each page is visited once. Ending on
    // page 1 gives the check below an active index that is neither the first nor the last page.
    for (int i : {0, 1, 2, 1})
        sheet.SetActivePage(i);

    ASSERT_TRUE(translator.TranslateWindow(TRUE, FALSE, &host, 600));
    // The translation must leave the user on the page that was active before, whichever pages it
    // handled.
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ("Second", TabText(Tabs(), 1));
    // PageNo_2 counts from 0 and is the third page. ID_0 of a page section is the caption shown on
    // the tab, while ID_1100 is the button inside the page.
    EXPECT_EQ("Dritte", TabText(Tabs(), 2));
    EXPECT_EQ("Druecken", WindowText(GetDlgItem(pages[2]->m_hWnd, 1100)));
    EXPECT_EQ("Press", WindowText(GetDlgItem(pages[0]->m_hWnd, 1100)));
    EXPECT_EQ("First", English("DialogID_600 - PageNo_0", "ID_0"));
    EXPECT_EQ("Press", English("DialogID_600 - PageNo_1", "ID_1100"));
    EXPECT_EQ("<missing>", English("DialogID_600", "ID_0"));
    host.DestroyWindow();
}

TEST_F(TranslatorSheetTest, WizardPageSetsTheTabOfTheCurrentSelection)
{
    UseLanguage("[DialogID_700 - PageNo_2]\r\nID_0=Dritte\r\n");
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create(nullptr));
    for (int i : {0, 1, 2, 0})
        sheet.SetActivePage(i);
    HWND tabs = Tabs();
    ASSERT_NE(nullptr, tabs);
    const int current = TabCtrl_GetCurSel(tabs);
    // The selected tab has to differ from tab 2; otherwise setting the current tab and setting the
    // tab with the page's own index would look the same.
    ASSERT_NE(2, current);

    CString section = "DialogID_700";
    // The section passed in is the base name. With page index 2 the text comes from "DialogID_700
    // - PageNo_2", yet the caller gets its base name back unchanged and can use it for the next
    // page.
    ASSERT_TRUE(translator.TranslateWindow(FALSE, TRUE, pages[2].get(), 700, 2, section));
    EXPECT_STREQ("DialogID_700", section);
    EXPECT_EQ("Dritte", TabText(tabs, current));
    EXPECT_EQ("Third", TabText(tabs, 2));
    sheet.DestroyWindow();
}

TEST_F(TranslatorWindowsTest, MenusKeepTheirShortcutsAndPopupsUseTheirFirstItem)
{
    // A popup has no command id, so its key is SubID_ plus the id of its first item. 32819
    // therefore appears twice: SubID_32819 names the popup and ID_32819 the item at its top.
    UseLanguage("[MenuID_128]\r\n"
                "ID_32831=&Auswaehlen...\r\n"
                "SubID_32819=&Wechseln zu\r\n"
                "ID_32819=&Monat\r\n"
                "ID_32777=&Beenden\r\n"
                "SubID_32931=Never\r\n"
                "ID_32862=Eigentum\r\n");
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    // An owner-drawn item carries its data and is left alone.
    MENUITEMINFOA data = {};
    data.cbSize = sizeof data;
    data.fMask = MIIM_DATA;
    data.dwItemData = 0x55;
    // german.lng has a text for this item under ID_32862, so an unchanged "&Web-Site" shows that
    // the item was skipped and not merely left without a translation.
    ASSERT_TRUE(SetMenuItemInfoA(menu.m_hMenu, ID_WEBSITE, FALSE, &data));
    EXPECT_TRUE(MenuItemHasNoData(&menu, ID_CALENDAR_SELECT, FALSE));
    EXPECT_FALSE(MenuItemHasNoData(&menu, ID_WEBSITE, FALSE));

    ASSERT_TRUE(translator.TranslateMenu(TRUE, &menu, 128));
    auto text = [&](UINT id)
    {
        CString label;
        menu.GetMenuString(id, label, MF_BYCOMMAND);
        return std::string(label);
    };
    // The part after the tab character is not translated: "&Select..." is looked up and replaced,
    // and "\tCtrl+O" is put back behind the new label. The key and the English text leave the
    // shortcut out.
    EXPECT_EQ("&Auswaehlen...\tCtrl+O", text(ID_CALENDAR_SELECT));
    EXPECT_EQ("&Monat\tShift+M", text(ID_SWITCH_MONTH));
    EXPECT_EQ("&Beenden", text(ID_APP_EXIT_PROGRAM));
    EXPECT_EQ("&New...\tCtrl+N", text(ID_CALENDAR_NEW));
    EXPECT_EQ("&Web-Site", text(ID_WEBSITE));

    HMENU view = GetSubMenu(menu.m_hMenu, 1);
    char label[256] = "";
    // A popup can be addressed by position alone, since it has no command id to search for.
    GetMenuStringA(view, 10, label, sizeof label, MF_BYPOSITION);
    EXPECT_STREQ("&Wechseln zu", label);
    EXPECT_EQ(UINT(ID_SWITCH_MONTH), GetMenuItemID(GetSubMenu(view, 10), 0));
    EXPECT_EQ(32819u, ID_SWITCH_MONTH);

    EXPECT_EQ("&Select...", English("MenuID_128", "ID_32831"));
    EXPECT_EQ("S&witch To", English("MenuID_128", "SubID_32819"));
    EXPECT_EQ("&Calendar", English("MenuID_128", "SubID_32831"));
    EXPECT_EQ("<missing>", English("MenuID_128", "ID_32862"));
}

TEST_F(TranslatorWindowsTest, PopupWhoseFirstItemIsASeparatorOrAPopupKeepsItsLabel)
{
    // GetMenuItemID gives 0 for a separator and -1 for a popup or a missing item. The keys SubID_0
    // and SubID_-1 would be hit if those results were used as ids. SubID_7 would be hit if the
    // search went on to the second item after the separator.
    UseLanguage("[MenuID_9]\r\nSubID_0=Null\r\nSubID_-1=Minus\r\nSubID_7=Sieben\r\nID_7=sieben\r\n");
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    HMENU separatorFirst = CreatePopupMenu();
    AppendMenuA(separatorFirst, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(separatorFirst, MF_STRING, 7, "Seven");
    HMENU popupFirst = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    AppendMenuA(inner, MF_STRING, 8, "Eight");
    AppendMenuA(popupFirst, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Inner");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(separatorFirst), "Separated");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popupFirst), "Nested");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "Empty");

    ASSERT_TRUE(translator.TranslateMenu(TRUE, &menu, 9));
    CString label;
    const char* expected[] = {"Separated", "Nested", "Empty"};
    for (int i = 0; i < 3; ++i)
    {
        menu.GetMenuString(i, label, MF_BYPOSITION);
        EXPECT_STREQ(expected[i], label);
    }
    menu.GetMenuString(7, label, MF_BYCOMMAND);
    EXPECT_STREQ("sieben", label);
    EXPECT_EQ("Eight", English("MenuID_9", "ID_8"));
    // The inner popup starts with item 8 and is recorded under that id, although the popup around
    // it has no usable key. Popups below a skipped one are still visited.
    EXPECT_EQ("Inner", English("MenuID_9", "SubID_8"));
    EXPECT_EQ("<missing>", English("MenuID_9", "SubID_0"));
}

// Tooltips of a toolbar: the label before " (" is translated, the shortcut stays.
class TranslatorToolBarTest : public TranslatorWindowsTest
{
  protected:
    void SetUp() override
    {
        AfxInitCommonControls();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    }
    void TearDown() override { frame.DestroyWindow(); }

    static std::string Tip(CToolTipCtrl& tip, CWnd& bar, UINT id)
    {
        char buffer[1024] = "";
        // The tooltip control finds a tool by the pair of window and id, so this works for tools
        // registered with the toolbar as owner and the command id as tool id. For an unknown tool
        // the result is empty.
        TOOLINFOA info = {};
        info.cbSize = sizeof info;
        info.hwnd = bar.m_hWnd;
        info.uId = id;
        info.lpszText = buffer;
        tip.SendMessage(TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
        return buffer;
    }

    CWnd frame;
};

// Each toolbar size reads its tips from the section of the resource it was loaded from, so the
// small buttons are translated too, whatever id the caller passes.
TEST_F(TranslatorToolBarTest, TipsComeFromTheSectionOfTheResourceShown)
{
    UseLanguage("[ToolBarID_9128]\r\nID_9001=Gross waehlen\r\n[ToolBarID_9129]\r\nID_9001=Klein waehlen\r\n");
    for (UINT shown : {9128u, 9129u})
    {
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame));
        ASSERT_TRUE(bar.LoadToolBar(shown));
        EXPECT_EQ(shown, bar.GetResourceID());
        CToolTipCtrl tip;
        // The caller passes 9128 in both rounds. In the second round the bar was loaded from 9129,
        // and "Klein waehlen" proves that the bar's own resource id takes precedence.
        translator.TranslateToolBar(TRUE, &bar, &tip, 9128);
        ASSERT_NE(nullptr, tip.m_hWnd);
        EXPECT_EQ(tip.m_hWnd, reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS)));
        EXPECT_EQ(2, tip.GetToolCount()) << "separators have no tip";
        EXPECT_EQ(shown == 9128 ? "Gross waehlen (Ctrl+O)" : "Klein waehlen (Ctrl+O)", Tip(tip, bar, 9001));
        EXPECT_EQ("Print", Tip(tip, bar, 9002));

        // A rebuild replaces the tooltip window.
        HWND first = tip.m_hWnd;
        translator.TranslateToolBar(FALSE, &bar, &tip, 9128);
        EXPECT_FALSE(IsWindow(first));
        // Still 2 and not 4: the rebuilt window starts empty and does not collect the tools of the
        // first run.
        EXPECT_EQ(2, tip.GetToolCount());
        bar.DestroyWindow();
        tip.DestroyWindow();
    }
    // The recorded text ends before " (", so the shortcut is missing here while the tip itself
    // still shows "(Ctrl+O)".
    EXPECT_EQ("Select Calendar", English("ToolBarID_9128", "ID_9001"));
    EXPECT_EQ("Print", English("ToolBarID_9129", "ID_9002"));
}

TEST_F(TranslatorToolBarTest, ToolBarWithoutResourceUsesTheGivenSection)
{
    UseLanguage("[ToolBarID_77]\r\nID_9002=Drucken\r\n");
    CToolBarCtrl bar;
    // A bare toolbar control has no resource id to ask for, which makes the id given by the
    // caller, 77, decide the section.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, CRect(0, 0, 200, 30), &frame, 5));
    CToolTipCtrl tip;
    translator.TranslateToolBar(TRUE, &bar, &tip, 77);
    EXPECT_EQ(nullptr, tip.m_hWnd) << "nothing is done for a toolbar without buttons";

    TBBUTTON buttons[2] = {};
    buttons[0].idCommand = 9002;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[1].idCommand = 9003; // no string resource
    buttons[1].fsState = TBSTATE_ENABLED;
    ASSERT_TRUE(bar.AddButtons(2, buttons));
    // A missing tooltip object has to be tolerated, and the call must not spoil the one that
    // follows.
    translator.TranslateToolBar(TRUE, &bar, nullptr, 77);
    translator.TranslateToolBar(TRUE, &bar, &tip, 77);
    EXPECT_EQ("Drucken", Tip(tip, bar, 9002));
    // Two buttons but one tool: 9003 has no string to show, so it gets no tip.
    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ("Print", English("ToolBarID_77", "ID_9002"));
    bar.DestroyWindow();
    tip.DestroyWindow();
}

// Holds copies of the strings, so the records stay valid after the shell call has returned and its
// arguments are gone.
struct ShellCall
{
    HWND owner;
    std::string verb;
    std::string file;
    int show;
};
// Global because the hook is a plain function pointer and has no other way to hand its records to
// the test.
std::vector<ShellCall> g_shellCalls;

HINSTANCE RecordShell(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show)
{
    EXPECT_EQ(nullptr, parameters);
    EXPECT_EQ(nullptr, folder);
    g_shellCalls.push_back({owner, verb ? verb : "", file ? file : "", show});
    // ShellExecute reports success with a value above 32, so 42 makes the call look successful.
    return reinterpret_cast<HINSTANCE>(42);
}

TEST_F(TranslatorWindowsTest, WebSiteIsChosenByLanguageAndOwnedByTheMainWindow)
{
    // The records outlive a single test, so they are emptied first; otherwise a repeated run would
    // count more than three calls.
    g_shellCalls.clear();
    UtilSetShellExecuteHook(RecordShell);
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    AfxGetApp()->m_pMainWnd = &main;
    // The handle is saved because the window is destroyed before the owners are compared.
    const HWND mainHwnd = main.m_hWnd;

    translator.OpenWebSite();
    WriteFile("russian.lng", "");
    // The upper-case name has to lead to the Russian page as well; an empty language file is
    // enough, since the page depends on the language name and not on the file's content.
    translator.LoadLanguage("RUSSIAN");
    translator.OpenWebSite();
    AfxGetApp()->m_pMainWnd = nullptr;
    // A name that merely starts with "russian" must not select the Russian page; the third call is
    // expected to use the default one. With the main window cleared, it also has no owner.
    translator.LoadLanguage("russianx");
    translator.OpenWebSite();

    // The hook is removed and the window destroyed before the size is asserted, because a failing
    // ASSERT leaves the test at once and would skip this cleanup.
    UtilSetShellExecuteHook(nullptr);
    main.DestroyWindow();
    ASSERT_EQ(3u, g_shellCalls.size());
    EXPECT_EQ("https://www.example.org/lunavell/download.htm", g_shellCalls[0].file);
    EXPECT_EQ("https://www.example.org/lunavell/ru/download.htm", g_shellCalls[1].file);
    EXPECT_EQ("https://www.example.org/lunavell/download.htm", g_shellCalls[2].file);
    EXPECT_EQ(mainHwnd, g_shellCalls[0].owner);
    EXPECT_EQ(mainHwnd, g_shellCalls[1].owner);
    EXPECT_EQ(nullptr, g_shellCalls[2].owner);
    for (const ShellCall& call : g_shellCalls)
    {
        EXPECT_EQ("open", call.verb);
        EXPECT_EQ(SW_SHOW, call.show);
    }
}

TEST(TranslatorHelpers, HelpSuffixIsEmpty)
{
    CTranslator translator;
    // Starts with some text, so an empty string afterwards shows that the method really cleared
    // it.
    CString suffix = "old";
    EXPECT_TRUE(translator.GetHelpSuffix(suffix));
    EXPECT_TRUE(suffix.IsEmpty());
}
} // namespace
