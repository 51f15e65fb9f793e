/*
 * Checks the control wrappers against live Windows controls. A fixture builds one dialog from an
 * in-memory template; its tests attach wrapper objects to the controls by id, drive them and read
 * the results back through the dialog or the wrapper. Two further tests work without the fixture:
 * one sends an idle update through a frame to its toolbar and then resizes a status bar, the other
 * follows the ownership of an image list handle.
 */
#include <gtest/gtest.h>

#include <string>

#include "classlib/App.h"
#include "classlib/Bars.h"
#include "classlib/Controls.h"
#include "classlib/Dialog.h"
#include "classlib/Frame.h"
#include "classlib/ImageList.h"
#include "classlib/ListCtrl.h"
#include "tests/classlib/DialogTemplate.h"

namespace
{

// These ids link the template entries in SetUp to the SubclassDlgItem calls in the tests, so they
// must be distinct within the dialog.
enum
{
    ID_BUTTON = 100,
    ID_STATIC,
    ID_EDIT,
    ID_COMBO,
    ID_LIST,
    ID_LISTVIEW,
    ID_BUDDY,
    ID_SPIN,
    ID_SLIDER,
    ID_DATE,
    ID_TAB,
    ID_OWNERCOMBO,
};

std::string ClassName(const CWnd& wnd)
{
    char name[64] = {};
    ::GetClassNameA(wnd.m_hWnd, name, sizeof name);
    return name;
}

// Counts the owner-draw callbacks and reports a fixed height of 24, which the test can recognise
// in the structure it sent.
class COwnerCombo : public CComboBox
{
  public:
    int measured = 0;
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        ++measured;
        item->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};

class ControlsTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Classes such as SysListView32 have to be registered before the dialog is created,
        // otherwise creation fails on the unknown class.
        AfxInitCommonControls();
        tpl.Add("Button", "Push", ID_BUTTON, BS_AUTOCHECKBOX, 2, 2, 40, 10)
            .Add("Static", "Label", ID_STATIC, 0, 2, 14, 40, 10)
            .Add("Edit", "", ID_EDIT, WS_BORDER | ES_AUTOHSCROLL, 2, 26, 40, 12)
            .Add("ComboBox", "", ID_COMBO, CBS_DROPDOWNLIST | WS_VSCROLL, 2, 40, 60, 60)
            .Add("ListBox", "", ID_LIST, LBS_NOTIFY, 70, 2, 60, 40)
            .Add("SysListView32", "", ID_LISTVIEW, LVS_REPORT, 70, 46, 80, 40)
            .Add("Edit", "", ID_BUDDY, WS_BORDER, 140, 2, 30, 12)
            .Add("msctls_updown32", "", ID_SPIN, UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 170, 2, 10, 12)
            .Add("msctls_trackbar32", "", ID_SLIDER, 0, 140, 20, 60, 14)
            .Add("SysDateTimePick32", "", ID_DATE, 0, 140, 40, 60, 14)
            .Add("SysTabControl32", "", ID_TAB, 0, 140, 60, 60, 30)
            .Add("ComboBox", "", ID_OWNERCOMBO, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 2, 60,
                 60, 60);
        ASSERT_TRUE(dlg.CreateIndirect(tpl.Get()));
    }

    CDialogTemplate tpl{WS_POPUP, 220, 120};
    CDialog dlg;
};

TEST_F(ControlsTest, SubclassedControlsKeepTheirClassAndAnswerThroughTheWrappers)
{
    CButton button;
    CStatic label;
    CEdit edit;
    CComboBox combo;
    CListBox list;
    CListCtrl listView;
    CSliderCtrl slider;
    CDateTimeCtrl date;
    CTabCtrl tab;
    struct Case
    {
        CWnd* object;
        UINT id;
        const char* className;
    };
    const Case cases[] = {
        {&button, ID_BUTTON, "Button"},
        {&label, ID_STATIC, "Static"},
        {&edit, ID_EDIT, "Edit"},
        {&combo, ID_COMBO, "ComboBox"},
        {&list, ID_LIST, "ListBox"},
        {&listView, ID_LISTVIEW, "SysListView32"},
        {&slider, ID_SLIDER, "msctls_trackbar32"},
        {&date, ID_DATE, "SysDateTimePick32"},
        {&tab, ID_TAB, "SysTabControl32"},
    };
    for (const Case& c : cases)
    {
        // Attaching to an existing control changes its window procedure, not its window class, so
        // the class name must read the same afterwards.
        ASSERT_TRUE(c.object->SubclassDlgItem(c.id, &dlg)) << c.className;
        EXPECT_EQ(ClassName(*c.object), c.className);
        // The dialog has to find the attached object itself rather than wrap the handle in a new
        // one.
        EXPECT_EQ(dlg.GetDlgItem(c.id), c.object);
    }

    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(ID_BUTTON), (UINT)BST_CHECKED);

    edit.SetWindowText("abcdef");
    // Characters 1 up to but not including 3 are selected, that is bc, so the replacement turns
    // abcdef into aXYdef.
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    edit.ReplaceSel("XY");
    CString text;
    dlg.GetDlgItemText(ID_EDIT, text);
    EXPECT_STREQ(text, "aXYdef");

    for (const char* item : {"one", "two", "three"})
    {
        combo.AddString(item);
        list.AddString(item);
    }
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.FindStringExact(-1, "TWO"), 1) << "exact search ignores case";
    combo.SetItemData(2, 0xBEEF);
    EXPECT_EQ(combo.GetItemData(2), (DWORD_PTR)0xBEEF);
    combo.GetLBText(2, text);
    EXPECT_STREQ(text, "three");
    list.GetText(0, text);
    EXPECT_STREQ(text, "one");
    // The variable still holds "one" from the call before, so an empty result proves that the
    // failed lookup cleared it.
    list.GetText(7, text);
    EXPECT_STREQ(text, "") << "a missing item gives an empty text";

    listView.InsertColumn(0, "Day", LVCFMT_LEFT, 50);
    listView.InsertColumn(1, "Note", LVCFMT_LEFT, 50);
    // Long enough to show that GetItemText does not cut a text at a small buffer size.
    const std::string longText(700, 'n');
    EXPECT_EQ(listView.InsertItem(0, "first"), 0);
    EXPECT_EQ(listView.InsertItem(1, "second"), 1);
    listView.SetItemText(1, 1, longText.c_str());
    EXPECT_STREQ(listView.GetItemText(1, 1), longText.c_str());
    EXPECT_STREQ(listView.GetItemText(0, 0), "first");
    listView.SetItemData(1, 77);
    EXPECT_EQ(listView.GetItemData(1), (DWORD_PTR)77);
    listView.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(listView.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(listView.GetSelectedCount(), 1u);

    slider.SetRange(1, 20);
    slider.SetPos(7);
    EXPECT_EQ(slider.GetPos(), 7);
    EXPECT_EQ(slider.GetRangeMax(), 20);

    const COleDateTime leapDay(2024, 2, 29, 0, 0, 0);
    EXPECT_TRUE(date.SetTime(leapDay));
    COleDateTime read;
    EXPECT_TRUE(date.GetTime(read));
    EXPECT_EQ(read.GetYear(), 2024);
    EXPECT_EQ(read.GetMonth(), 2);
    EXPECT_EQ(read.GetDay(), 29);

    tab.InsertItem(0, "A");
    tab.InsertItem(1, "B");
    tab.SetCurSel(1);
    EXPECT_EQ(tab.GetItemCount(), 2);
    EXPECT_EQ(tab.GetCurSel(), 1);
}

TEST_F(ControlsTest, SpinPositionIsTheRawAnswerWithTheErrorWord)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.SubclassDlgItem(ID_SPIN, &dlg));
    // The spin control reads its position from the buddy's text, and the style given in SetUp does
    // not pick a buddy automatically.
    spin.SetBuddy(dlg.GetDlgItem(ID_BUDDY));
    spin.SetRange(0, 100);

    struct Case
    {
        const char* buddyText;
        int position;
        bool error;
    };
    // For the two texts that are not plain numbers the error word is what counts; their -1 is
    // never compared.
    const Case cases[] = {{"12", 12, false}, {"0", 0, false}, {"abc", -1, true}, {"7x", -1, true}};
    for (const Case& c : cases)
    {
        dlg.SetDlgItemText(ID_BUDDY, c.buddyText);
        const int raw = spin.GetPos();
        EXPECT_EQ(HIWORD(raw) != 0, c.error) << c.buddyText;
        if (!c.error)
        {
            EXPECT_EQ(raw, c.position) << c.buddyText;
        }
    }
}

TEST_F(ControlsTest, OwnerDrawnComboIsMeasuredAndDrawnByItsObject)
{
    COwnerCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(ID_OWNERCOMBO, &dlg));
    MEASUREITEMSTRUCT measure = {ODT_COMBOBOX, ID_OWNERCOMBO, 0, 0, 0, 0};
    // Owner-draw messages go to the parent, so the dialog must pass them on to the object attached
    // to the control. The combo was created before the object was attached, so any measuring done
    // at creation is not in the count.
    dlg.SendMessage(WM_MEASUREITEM, ID_OWNERCOMBO, (LPARAM)&measure);
    EXPECT_EQ(combo.measured, 1);
    EXPECT_EQ(measure.itemHeight, 24u);

    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = ID_OWNERCOMBO;
    draw.hwndItem = combo.m_hWnd;
    EXPECT_EQ(dlg.SendMessage(WM_DRAWITEM, ID_OWNERCOMBO, (LPARAM)&draw), TRUE);
    EXPECT_EQ(combo.drawn, 1);
}

// Holds the update handlers in the application rather than the frame, so the test also covers the
// routing from frame to application.
class CBarApp : public CWinApp
{
  protected:
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdatePlain(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarApp, CWinApp)
ON_UPDATE_COMMAND_UI(21, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(22, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(23, OnUpdatePlain)
END_MESSAGE_MAP()

TEST(FrameBars, ToolbarButtonsFollowTheUpdateHandlersAndTheStatusPaneStretches)
{
    CBarApp app;
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    CToolBar toolBar;
    ASSERT_TRUE(toolBar.CreateEx(frame));
    EXPECT_EQ(toolBar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
    TBBUTTON buttons[4] = {};
    // Id 0 marks the separator, which has no command and no handler.
    const int ids[4] = {21, 0, 22, 23};
    for (int i = 0; i < 4; ++i)
    {
        buttons[i].idCommand = ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = ids[i] == 0 ? TBSTYLE_SEP : TBSTYLE_BUTTON;
    }
    ASSERT_TRUE(toolBar.AddButtons(4, buttons));
    // Checked beforehand so that the SetCheck(0) in its handler has something to undo.
    toolBar.CheckButton(23, TRUE);

    // Sent by hand in place of the idle loop; the handlers then set the button states tested next.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(toolBar.IsButtonEnabled(21));
    EXPECT_TRUE(toolBar.IsButtonChecked(22));
    EXPECT_TRUE(toolBar.IsButtonEnabled(23));
    EXPECT_FALSE(toolBar.IsButtonChecked(23));

    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    status.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    status.SetPaneText(0, "For help");
    EXPECT_STREQ(status.GetPaneText(0), "For help");
    // The frame keeps its created width first and then shrinks to 250; the pane's right edge must
    // follow the client area both times.
    for (int width : {400, 250})
    {
        frame->SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client, pane;
        status.GetClientRect(&client);
        status.GetRect(0, &pane);
        EXPECT_GE(pane.right, client.right - 20) << width; // all but the size grip
    }
    EXPECT_STREQ(status.GetPaneText(0), "For help");
    // Destroying the frame also destroys the bars' windows, while the bar objects are locals that
    // end later.
    frame->DestroyWindow();
}

TEST(ImageList, OwnsItsListAndMovesIt)
{
    AfxInitCommonControls();
    // A bare copy of the handle, kept so the list can be queried after its owner is gone.
    HIMAGELIST hList;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
        EXPECT_EQ(list.Add(::LoadIcon(nullptr, IDI_APPLICATION)), 0);
        CImageList moved(std::move(list));
        // The source gives up the handle, so the two destructors at the end of the block do not
        // both destroy the list.
        EXPECT_EQ(list.m_hImageList, nullptr);
        EXPECT_EQ(moved.GetImageCount(), 1);
        hList = moved;
    }
    EXPECT_EQ(ImageList_GetImageCount(hList), 0) << "the list was destroyed with its owner";
}

} // namespace
