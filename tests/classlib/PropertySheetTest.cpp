#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "classlib/PropertySheet.h"
#include "tests/classlib/DialogTemplate.h"

namespace
{

std::vector<std::string> g_events;

CDialogTemplate PageTemplate(LPCSTR title)
{
    CDialogTemplate tpl(WS_CHILD | WS_CAPTION, 150, 60, title);
    tpl.Add("Edit", "", 1000, WS_TABSTOP | WS_BORDER, 5, 5, 60, 12);
    tpl.Add("Edit", "", 1001, WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 5, 20, 60, 24);
    return tpl;
}

// A page that records what the sheet asks of it and, in a modal run, presses
// the button the test wants once it is shown.
class CTestPage : public CPropertyPage
{
  public:
    CTestPage(const CDialogTemplate& tpl, std::string name)
        : CPropertyPage(tpl.Get()), m_name(std::move(name))
    {
    }

    int initCount = 0;
    // Whether the sheet's owner took input when the page was made.
    bool ownerEnabledInInit = true;
    bool refuseKill = false;
    bool refuseFinish = false;
    int pressOnActive = -1; // a PSBTN_* to press when shown
    DWORD wizardButtons = 0;

    BOOL OnInitDialog() override
    {
        ++initCount;
        EXPECT_EQ(CWnd::FromHandlePermanent(m_hWnd), this) << "bound before its initialisation";
        const HWND owner = ::GetWindow(::GetParent(m_hWnd), GW_OWNER);
        ownerEnabledInInit = owner != nullptr && ::IsWindowEnabled(owner);
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        g_events.push_back(m_name + " active");
        if (wizardButtons != 0)
            GetSheet()->SetWizardButtons(wizardButtons);
        if (pressOnActive != -1)
            GetParent()->PostMessage(PSM_PRESSBUTTON, pressOnActive);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override { return !refuseKill; }
    BOOL OnApply() override
    {
        g_events.push_back(m_name + " apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { g_events.push_back(m_name + " reset"); }
    BOOL OnWizardFinish() override
    {
        g_events.push_back(m_name + " finish");
        if (refuseFinish)
        {
            GetParent()->PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
            return FALSE;
        }
        return TRUE;
    }

  private:
    std::string m_name;
};

class SheetTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        g_events.clear();
        for (const char* title : {"First", "Second", "Third"})
            templates.push_back(PageTemplate(title));
        for (size_t i = 0; i < templates.size(); ++i)
        {
            pages.push_back(std::make_unique<CTestPage>(templates[i], std::to_string(i)));
            sheet.AddPage(pages.back().get());
        }
    }

    std::vector<CDialogTemplate> templates;
    std::vector<std::unique_ptr<CTestPage>> pages;
    CPropertySheet sheet;
};

TEST_F(SheetTest, ChildSheetLivesInsideADialogWithoutButtons)
{
    CDialogTemplate dlgTemplate(WS_POPUP, 220, 140);
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(dlgTemplate.Get()));
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE, 0));
    EXPECT_EQ(::GetParent(sheet.m_hWnd), host.m_hWnd);
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    EXPECT_TRUE(sheet.IsKindOf(RUNTIME_CLASS(CPropertySheet)));
    for (int nID : {IDOK, IDCANCEL})
    {
        HWND hButton = ::GetDlgItem(sheet.m_hWnd, nID);
        EXPECT_TRUE(hButton == nullptr || !(::GetWindowLongPtrA(hButton, GWL_STYLE) & WS_VISIBLE)) << nID;
    }

    // The sheet is just large enough for its tab control.
    CTabCtrl* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetItemCount(), 3);
    RECT tab, client;
    tabs->GetWindowRect(&tab);
    sheet.ScreenToClient(&tab);
    sheet.GetClientRect(&client);
    EXPECT_LE(client.bottom - tab.bottom, tab.left + 1);
    tabs->ModifyStyle(TCS_MULTILINE, 0);

    // Activating every page creates its window once, bound to its object.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(sheet.SetActivePage(i));
        EXPECT_EQ(sheet.GetActiveIndex(), i);
        EXPECT_EQ(sheet.GetActivePage(), pages[i].get());
        EXPECT_NE(pages[i]->m_hWnd, nullptr);
        EXPECT_EQ(pages[i]->GetSheet(), &sheet);
    }
    sheet.SetActivePage(0);
    for (auto& page : pages)
        EXPECT_EQ(page->initCount, 1);

    // A page that refuses to be left keeps the sheet on it.
    pages[0]->refuseKill = true;
    sheet.SetActivePage(2);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    host.DestroyWindow();
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    for (auto& page : pages)
        EXPECT_EQ(page->m_hWnd, nullptr);
}

// Ctrl+Tab as the dialog's modal loop meets it, at the window with the focus.
void PressCtrlTab(BOOL shift)
{
    BYTE keys[256], held[256];
    ::GetKeyboardState(keys);
    memcpy(held, keys, sizeof keys);
    held[VK_CONTROL] = 0x80;
    held[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(held);
    MSG tab = {};
    tab.hwnd = ::GetFocus();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    if (!CWnd::WalkPreTranslateTree(nullptr, &tab))
        ::DispatchMessageA(&tab);
    ::SetKeyboardState(keys);
}

TEST_F(SheetTest, CtrlTabTurnsAChildSheetFromAnywhereInItsDialog)
{
    CDialogTemplate dlgTemplate(WS_POPUP, 220, 160);
    dlgTemplate.Add("Button", "OK", IDOK, WS_TABSTOP, 160, 140, 50, 14);
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(dlgTemplate.Get()));
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE, WS_EX_CONTROLPARENT));
    for (int i = 2; i >= 0; --i)
        sheet.SetActivePage(i);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    g_events.clear();
    HWND tabs = sheet.GetTabControl()->m_hWnd;

    // From a field of the page, then from the tabs that took the focus: forward round the end, and back.
    ::SetFocus(pages[0]->GetDlgItem(1000)->m_hWnd);
    const struct
    {
        BOOL shift;
        int page;
    } steps[] = {{FALSE, 1}, {FALSE, 2}, {FALSE, 0}, {TRUE, 2}, {TRUE, 1}};
    for (const auto& step : steps)
    {
        PressCtrlTab(step.shift);
        EXPECT_EQ(sheet.GetActiveIndex(), step.page);
        EXPECT_EQ(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0), step.page);
        EXPECT_EQ(::GetFocus(), tabs);
    }
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"1 active", "2 active", "0 active", "2 active", "1 active"}));

    // From the dialog's own button, which keeps the focus.
    HWND ok = host.GetDlgItem(IDOK)->m_hWnd;
    ::SetFocus(ok);
    PressCtrlTab(TRUE);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(::GetFocus(), ok);

    // A page that refuses to be left keeps the sheet on it, as with a click on a tab.
    ::SetFocus(pages[0]->GetDlgItem(1000)->m_hWnd);
    pages[0]->refuseKill = true;
    PressCtrlTab(FALSE);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    pages[0]->refuseKill = false;

    // A text of several lines types the tab itself.
    ::SetFocus(pages[0]->GetDlgItem(1001)->m_hWnd);
    PressCtrlTab(FALSE);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    // Without its tabs the sheet's pages are chosen by something else.
    ::ShowWindow(tabs, SW_HIDE);
    ::SetFocus(pages[0]->GetDlgItem(1000)->m_hWnd);
    PressCtrlTab(FALSE);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    host.DestroyWindow();
}

TEST_F(SheetTest, WizardReturnsFinishOnlyWhenTheLastPageAcceptsIt)
{
    for (bool refuse : {false, true})
    {
        g_events.clear();
        CPropertySheet wizard;
        std::vector<std::unique_ptr<CTestPage>> steps;
        for (size_t i = 0; i < templates.size(); ++i)
        {
            steps.push_back(std::make_unique<CTestPage>(templates[i], std::to_string(i)));
            const bool last = i + 1 == templates.size();
            steps.back()->wizardButtons = last ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_NEXT;
            steps.back()->pressOnActive = last ? PSBTN_FINISH : PSBTN_NEXT;
            steps.back()->refuseFinish = last && refuse;
            wizard.AddPage(steps.back().get());
        }
        wizard.SetWizardMode();
        EXPECT_EQ(wizard.DoModal(), refuse ? IDCANCEL : ID_WIZFINISH) << refuse;
        std::vector<std::string> expected = {"0 active", "1 active", "2 active", "2 finish"};
        if (refuse)
            expected.insert(expected.end(), {"0 reset", "1 reset", "2 reset"});
        EXPECT_EQ(g_events, expected) << refuse;
        EXPECT_EQ(wizard.m_hWnd, nullptr);
    }
}

TEST_F(SheetTest, OrdinarySheetAppliesItsPagesOnOk)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CPropertySheet modal("Settings", &owner);
    std::vector<std::unique_ptr<CTestPage>> own;
    for (size_t i = 0; i < 2; ++i)
    {
        own.push_back(std::make_unique<CTestPage>(templates[i], std::to_string(i)));
        modal.AddPage(own.back().get());
    }
    own[0]->pressOnActive = PSBTN_OK;
    modal.SetActivePage(0);
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(g_events, (std::vector<std::string>{"0 active", "0 apply"}));
    // Disabled already while the sheet was made, and enabled again at its end.
    EXPECT_FALSE(own[0]->ownerEnabledInInit);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// Where the running sheet showed, noted from a timer inside its loop, which then cancels it.
RECT g_sheetShown;
CPropertySheet* g_runningSheet = nullptr;

void CALLBACK NoteTheSheetAndCancel(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND sheet = g_runningSheet->m_hWnd;
    if (sheet == nullptr || !::IsWindowVisible(sheet))
        return;
    ::KillTimer(nullptr, id);
    ::GetWindowRect(sheet, &g_sheetShown);
    ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

// A modal sheet and a wizard open centred on their owner, as a dialog does.
TEST_F(SheetTest, AModalSheetAndAWizardOpenCentredOnTheirOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 120, 90, 640, 480, nullptr, nullptr));
    RECT around;
    owner.GetWindowRect(&around);
    for (bool wizard : {false, true})
    {
        CPropertySheet modal("Settings", &owner);
        CTestPage page(templates[0], "0");
        modal.AddPage(&page);
        if (wizard)
            modal.SetWizardMode();
        g_sheetShown = {};
        g_runningSheet = &modal;
        ::SetTimer(nullptr, 0, 10, NoteTheSheetAndCancel);
        EXPECT_EQ(modal.DoModal(), IDCANCEL) << wizard;
        ASSERT_FALSE(::IsRectEmpty(&g_sheetShown)) << wizard;
        EXPECT_NEAR((g_sheetShown.left + g_sheetShown.right) / 2, (around.left + around.right) / 2, 1)
            << wizard;
        EXPECT_NEAR((g_sheetShown.top + g_sheetShown.bottom) / 2, (around.top + around.bottom) / 2, 1)
            << wizard;
    }
}

} // namespace
