// The help file beside the program holds the page of every window: F1 and the help links of every
// dialog and page hand the help viewer a path, and the compiled file is read back through the
// system's compiled-help protocol at exactly that path. The topics are written out as each window's
// own, not taken from the program's table of topics, so that a window given a wrong one is caught.
#include "app/AppHelp.h"
#include "data/PasswordStore.h"
#include "dialogs/DialogAbout.h"
#include "dialogs/DialogCalDuplicate.h"
#include "dialogs/DialogChildbirth.h"
#include "dialogs/DialogColumns.h"
#include "dialogs/DialogDateCalc.h"
#include "dialogs/DialogGender.h"
#include "dialogs/DialogPregnancyPeriod.h"
#include "dialogs/DialogThemeEdit.h"
#include "dialogs/DialogThemeSave.h"
#include "dialogs/DialogThemeSelect.h"
#include "dialogs/DialogCalSelect.h"
#include "dialogs/DialogCalUpdate.h"
#include "dialogs/DialogFeedback.h"
#include "dialogs/DialogOptRemind.h"
#include "dialogs/DialogOptions.h"
#include "dialogs/DialogPassword.h"
#include "dialogs/DialogPrintMonth.h"
#include "dialogs/DialogPrintTable.h"
#include "dialogs/DialogRemind.h"
#include "dialogs/DialogStats.h"
#include "dialogs/DialogTips.h"
#include "dialogs/DialogWizard.h"
#include "tests/app/FrameTestFixture.h"
#include "tests/support/CompiledHelp.h"
#include "tests/support/TempFolder.h"
#include "util/UtilDate.h"
#include "util/UtilDialog.h"
#include "util/UtilFiles.h"
#include "util/UtilPath.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Paths handed to the help viewer, in the order of the calls. The checks expect one entry per
// action, so a test that acts more than once clears the list between actions.
std::vector<std::string> g_opened;

// Stands in for the system's HTML Help function while a test runs. It notes the path and opens no
// viewer, so there is no window to return.
HWND WINAPI RecordHelp(HWND, LPCSTR file, UINT command, DWORD_PTR)
{
    // Other help commands are let through unrecorded. A null file is noted as "", so the call
    // still counts as one opening and then fails the comparison of paths.
    if (command == HH_DISPLAY_TOPIC)
        g_opened.push_back(file ? file : "");
    return nullptr;
}

// The part after the "::/" that parts the compiled file from the page inside it:
// "C:\x\Lunavell.chm::/stats.htm" gives "stats.htm". A path without the mark gives "".
std::string TopicOf(const std::string& path)
{
    const size_t cut = path.find("::/");
    return cut == std::string::npos ? "" : path.substr(cut + 3);
}

// The page's title, or "" when the page cannot be read through the protocol.
std::string ReadTitle(const std::string& path)
{
    std::string page;
    if (FAILED(ReadCompiledHelpPage(path.c_str(), &page)))
        return "";
    // The tag "<title>" is 7 characters long. In "<html><title>Statistics</title>" open is 6 and
    // close is 23, so substr(13, 10) yields "Statistics". A page without either tag counts as
    // untitled, the same as an unreadable one.
    const size_t open = page.find("<title>"), close = page.find("</title>");
    return open == std::string::npos || close == std::string::npos ? ""
                                                                   : page.substr(open + 7, close - open - 7);
}

// The folder the program's paths are made from now, ending in a backslash.
std::string ProgramFolderNow()
{
    // Built anew at each call instead of being kept, because a test can move the program's path
    // with UtilOverrideProgramPath.
    CPathParts program;
    return std::string(program.drive + program.dir);
}

// Callback of Links. It returns TRUE even after a match, so that labels sharing one id are all
// gathered and the caller can insist on exactly one.
BOOL CALLBACK CollectLinks(HWND hwnd, LPARAM param)
{
    // The pair carries the wanted id in and the matching windows out.
    auto* found = reinterpret_cast<std::pair<int, std::vector<HWND>>*>(param);
    char kind[32] = "";
    ::GetClassNameA(hwnd, kind, sizeof kind);
    const LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    // A static control reports clicks to its parent only with SS_NOTIFY, so a plain label that
    // happens to have the same id is not taken for a link.
    if (::GetDlgCtrlID(hwnd) == found->first && lstrcmpiA(kind, "Static") == 0 && (style & SS_NOTIFY))
        found->second.push_back(hwnd);
    return TRUE;
}

// Callback of AButtonOf; returning FALSE at the first match ends the enumeration. Check boxes,
// radio buttons and group boxes are of the window class "Button" too, so the match need not be a
// push button.
BOOL CALLBACK FindButton(HWND hwnd, LPARAM param)
{
    char kind[32] = "";
    ::GetClassNameA(hwnd, kind, sizeof kind);
    if (lstrcmpiA(kind, "Button") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

// The first button of the window, at any depth.
HWND AButtonOf(HWND window)
{
    // Stays null when the window has no button, since the callback writes to it on a match and not
    // otherwise.
    HWND button = nullptr;
    ::EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&button));
    return button;
}

// Every link label of the window, at any depth, with the id.
std::vector<HWND> Links(HWND window, int id)
{
    std::pair<int, std::vector<HWND>> found{id, {}};
    ::EnumChildWindows(window, CollectLinks, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

// F1 released over a control, offered to the windows above it as the program's message loop does.
void ReleaseF1(HWND control)
{
    MSG msg{control, WM_KEYUP, VK_F1, 0xC03B0001, static_cast<DWORD>(::GetMessageTime()), {}};
    // Called directly because MFC runs PreTranslateMessage from its message loop: a key message
    // delivered by SendMessage would go straight to the control and skip this step.
    AfxGetApp()->PreTranslateMessage(&msg);
}

// A click on a link label: the label tells its window itself.
void Click(HWND control)
{
    ::SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Fixture that puts the built help file beside the program and swaps the viewer for RecordHelp. A
// test performs an action and then checks g_opened, either through ExpectOpened or by hand where
// the topic needs other handling.
class HelpFileTest : public FrameTest
{
  protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // FALSE lets the copy replace a file already there, so the tests read the help file of the
        // present build. If the copy fails, GoogleTest skips the test body, so no test runs
        // without the recorder installed below.
        ASSERT_TRUE(::CopyFileA((BuildFolder() + "Lunavell.chm").c_str(),
                                (ProgramFolderNow() + "Lunavell.chm").c_str(), FALSE))
            << "the build puts Lunavell.chm beside the test program";
        // The list is global and outlives the fixture: a test stopped by a failed assertion may
        // have left paths in it.
        g_opened.clear();
        SetHtmlHelpFunction(RecordHelp);
    }

    void TearDown() override
    {
        SetHtmlHelpFunction(nullptr);
        FrameTest::TearDown();
    }

    // What the way opened: one path, of the topic, naming a titled page of the file beside the program.
    void ExpectOpened(const char* way, const char* topic)
    {
        SCOPED_TRACE(way);
        // Must hold before g_opened[0] is read. A failure leaves this helper but not the calling
        // test, and the recorded paths then stay in the list.
        ASSERT_EQ(1u, g_opened.size());
        const std::string path = g_opened[0];
        // The topic is given without its extension: "book/chap1" must have become
        // "Lunavell.chm::/book/chap1.htm" in the program's folder.
        EXPECT_EQ(ProgramFolderNow() + "Lunavell.chm::/" + topic + ".htm", path);
        // A well-formed path is not enough, since it could name a page the compiled file lacks;
        // reading the title back shows that the page exists.
        EXPECT_NE("", ReadTitle(path)) << path;
        // Lets the next action of the same test be counted from zero again.
        g_opened.clear();
    }
};

// One way to reach help from the main window. The way names the case in a failure message, and act
// receives the frame when the case runs, so the table itself holds no window.
struct PageCase
{
    const char* way;
    std::function<void(CFrameApplication*)> act;
    const char* topic;
};

// One dialog and the topics it must open. The dialog object is made when its turn comes, and
// templateId is what its window is then created from.
struct DialogCase
{
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    UINT templateId;
    // Expected both from F1 and from the dialog's common Help link.
    const char* topic;
    // Further help links: their control id and topic.
    std::vector<std::pair<int, const char*>> links;
};
} // namespace

TEST_F(HelpFileTest, EveryPageOfTheMainWindowOpensItsPageOfTheHelpFile)
{
    CreateFrame();
    // F1 over a button of the page, shown as the user sees it.
    auto f1In = [](int view)
    {
        // The view is captured by value because the returned function runs after f1In has ended.
        return [view](CFrameApplication* f)
        {
            // The view is switched before a button is looked up in its page, so a case does not
            // depend on the view the one before it left.
            f->SwitchView(view, TRUE, FALSE, 0);
            ReleaseF1(AButtonOf(f->GetViewPage(view)->GetSafeHwnd()));
        };
    };
    // The same command is sent in each view, so the differing topics show that the answer follows
    // the view currently open.
    auto helpCommandIn = [](int view)
    {
        return [view](CFrameApplication* f)
        {
            f->SwitchView(view, TRUE, FALSE, 0);
            f->SendMessage(WM_COMMAND, ID_HELP_CONTENTS, 0);
        };
    };
    // The cases share one frame and run in this order. The Chart page's link does not switch views
    // itself; it follows the case that has just shown the Chart page.
    const PageCase cases[] = {
        {"F1 in the navigation pane",
         [](CFrameApplication* f)
         { ReleaseF1(::GetDlgItem(f->GetNavigator().GetSafeHwnd(), IDC_NAV_VIEWS)); },
         "overview"},
        {"F1 in the Month page", f1In(ViewMonth), "mon"},
        {"F1 in the Half a Year page", f1In(ViewHalfYear), "halfy"},
        {"F1 in the Day by Day table", f1In(ViewDayByDay), "tables"},
        {"F1 in the Chart page", f1In(ViewChart), "diag"},
        {"the Chart page's help link",
         [](CFrameApplication* f) { Click(::GetDlgItem(f->GetChartPage().GetSafeHwnd(), IDC_CHART_HELP)); },
         "diag_lut"},
        {"Help in the Month view", helpCommandIn(ViewMonth), "mon"},
        {"Help in the Half a Year view", helpCommandIn(ViewHalfYear), "halfy"},
        {"Help in the Day by Day view", helpCommandIn(ViewDayByDay), "tables"},
        {"Help in the Chart view", helpCommandIn(ViewChart), "diag"},
        {"the guide book command", [](CFrameApplication* f) { f->SendMessage(WM_COMMAND, ID_GUIDE_BOOK, 0); },
         "book/chap1"},
    };
    for (const PageCase& c : cases)
    {
        c.act(frame);
        ExpectOpened(c.way, c.topic);
    }
}

// The pane's daily article: its first and its last chapter, as the rotation shows them at a start.
TEST_F(HelpFileTest, TheDailyArticleLinkOpensItsChapterOfTheGuideBook)
{
    const struct
    {
        // The setting counts from 0 and the chapters from 1: stored 0 shows chap1, and the last
        // index shows chap54.
        int stored;
        const char* topic;
    } cases[] = {{0, "book/chap1"}, {CDialogNavigator::ArticleCount - 1, "book/chap54"}};
    for (const auto& c : cases)
    {
        // Written before the frame is created, because the article is chosen at the start. For the
        // same reason each case gets a frame of its own, destroyed at the end of the round.
        WriteSettingInt(SettingId::ArticleNo, c.stored);
        CreateFrame();
        Click(::GetDlgItem(frame->GetNavigator().GetSafeHwnd(), IDC_NAV_ARTICLE));
        ASSERT_EQ(1u, g_opened.size()) << c.stored;
        // The pane names the chapter with a backslash; the help file's reader takes it as a slash.
        std::string spelled = TopicOf(g_opened[0]);
        // Only the copy used for the comparison is changed; the title below is read through the
        // path exactly as the pane gave it.
        for (char& ch : spelled)
            ch = ch == '\\' ? '/' : ch;
        EXPECT_EQ(std::string(c.topic) + ".htm", spelled);
        EXPECT_NE("", ReadTitle(g_opened[0])) << g_opened[0];
        g_opened.clear();
        ::DestroyWindow(m_hwnd);
    }
}

TEST_F(HelpFileTest, F1AndTheHelpLinksOfEveryDialogOpenItsPagesOfTheHelpFile)
{
    ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    // Without a password the prompt lets everyone through before it shows.
    ASSERT_TRUE(PasswordSave("secret"));
    // This and the day are captured by reference in the table's functions, so they have to live
    // until the loop over the cases has finished.
    const OptionsActions noActions;
    const COleDateTime day = Day(2024, 3, 5);
    // Two dialogs may rightly share a page, as Childbirth Date and Changing a Period do with
    // "9mon", so a repeated topic here is no slip.
    const DialogCase cases[] = {
        {"Statistics",
         [] { return std::unique_ptr<CDialog>(new CDialogStats(nullptr)); },
         IDD_STATS,
         "stats",
         {}},
        {"Print Options (month)",
         [] { return std::unique_ptr<CDialog>(new CDialogPrintMonth(nullptr)); },
         IDD_PRINT_MONTH,
         "calprintmon",
         {}},
        {"Print Options (tables)",
         [] { return std::unique_ptr<CDialog>(new CDialogPrintTable(nullptr)); },
         IDD_PRINT_TABLE,
         "calprinttable",
         {}},
        {"Select Calendar",
         [] { return std::unique_ptr<CDialog>(new CDialogCalSelect(nullptr)); },
         IDD_CAL_SELECT,
         "calsel",
         {}},
        {"Deleting Calendar",
         [] { return std::unique_ptr<CDialog>(new CDialogCalDelete(nullptr)); },
         IDD_CAL_DELETE,
         "caldel",
         {}},
        {"Duplicate Calendar",
         [] {
             // The callback merely satisfies the constructor: the case opens help and closes the
             // dialog without confirming it.
             return std::unique_ptr<CDialog>(
                 new CDialogCalDuplicate(nullptr, [](const CString&) { return FALSE; }));
         },
         IDD_CAL_DUPLICATE,
         "caldup",
         {}},
        {"Updating Current Calendar",
         [] { return std::unique_ptr<CDialog>(new CDialogCalUpdate(nullptr)); },
         IDD_CAL_UPDATE,
         "calupd",
         {}},
        {"Feedback",
         [] { return std::unique_ptr<CDialog>(new CDialogFeedback(nullptr)); },
         IDD_FEEDBACK,
         "privacy",
         {}},
        {"Set Password",
         [] { return std::unique_ptr<CDialog>(new CDialogSetPassword(nullptr)); },
         IDD_SETPASSWORD,
         "optpass",
         {}},
        {"Password",
         [] { return std::unique_ptr<CDialog>(new CDialogPassword(nullptr)); },
         IDD_PASSWORD,
         "pass",
         {}},
        {"Options",
         [&] { return std::unique_ptr<CDialog>(new CDialogOptions(noActions, nullptr)); },
         IDD_OPTIONS,
         "opt",
         {{IDC_OPT_LANG_HOWTO, "opt_lang"}}},
        {"Reminder Settings",
         [] { return std::unique_ptr<CDialog>(new CDialogOptRemind(nullptr)); },
         IDD_OPTREMIND,
         "optremind",
         {}},
        {"Daily form",
         [&]
         {
             // Kept as its own type until SetDay has been called, which CDialog does not offer.
             // The day is set before the loop creates the window, and the returned pointer then
             // owns the form.
             auto form = new CDialogRemind(nullptr);
             form->SetDay(&day, nullptr);
             return std::unique_ptr<CDialog>(form);
         },
         IDD_REMIND,
         "remind",
         {{IDC_SIGNS_OVUL_HELP, "remind_ovul"}, {IDC_SIGNS_PREG_HELP, "remind_preg"}}},
        {"Editing Calendar Theme",
         [] { return std::unique_ptr<CDialog>(new CDialogThemeEdit()); },
         IDD_THEME_EDIT,
         "prefs",
         {}},
        {"Select Theme",
         []
         {
             auto select = new CDialogThemeSelect();
             // The name is given while the dialog has no window yet; the loop creates that later.
             select->SetInitialName("Default");
             return std::unique_ptr<CDialog>(select);
         },
         IDD_THEME_SELECT,
         "presets",
         {}},
        {"Save as Theme",
         [] { return std::unique_ptr<CDialog>(new CDialogThemeSave()); },
         IDD_THEME_SAVE,
         "preset_save",
         {}},
        {"Gender Prediction",
         [] { return std::unique_ptr<CDialog>(new CDialogGender(nullptr)); },
         IDD_GENDER,
         "chinese",
         {}},
        {"Childbirth Date",
         [] { return std::unique_ptr<CDialog>(new CDialogChildbirth(nullptr)); },
         IDD_CHILDBIRTH,
         "9mon",
         {{IDC_BIRTH_GENDER_HELP, "9mon_predict"}}},
        {"Changing a Period",
         [] { return std::unique_ptr<CDialog>(new CDialogPregnancyPeriod(nullptr)); },
         IDD_PREGNANCY_PERIOD,
         "9mon",
         {}},
        {"Date/Time Calculator",
         [] { return std::unique_ptr<CDialog>(new CDialogDateCalc(nullptr)); },
         IDD_DATECALC,
         "datecalc",
         {}},
        {"Select Columns",
         [] { return std::unique_ptr<CDialog>(new CDialogColumns(nullptr)); },
         IDD_COLUMNS,
         "columns",
         {}},
        {"Tip of the Day",
         [] { return std::unique_ptr<CDialog>(new CDialogTips(nullptr)); },
         IDD_TIPS,
         "tips",
         {}},
    };
    for (const DialogCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDialog> dialog = c.make();
        // Created modeless, so that control returns here at once and the test can drive the
        // window; DoModal would block until the dialog closed.
        ASSERT_TRUE(dialog->Create(c.templateId, nullptr));
        const HWND hwnd = dialog->GetSafeHwnd();

        ReleaseF1(AButtonOf(hwnd));
        ExpectOpened("F1", c.topic);
        // One control id serves the Help link in each of these dialogs, so the table has no column
        // for it.
        Click(::GetDlgItem(hwnd, kUtilDialogHelpLinkId));
        ExpectOpened("the Help link", c.topic);
        for (const auto& link : c.links)
        {
            // Searched at any depth, because GetDlgItem sees direct children only and a link may
            // sit on a page inside the dialog.
            const std::vector<HWND> found = Links(hwnd, link.first);
            ASSERT_EQ(1u, found.size()) << link.second;
            Click(found[0]);
            // The topic doubles as the name of the way, so a failure tells which link went wrong.
            ExpectOpened(link.second, link.second);
        }
        // Destroyed while the object is still whole; left to the base destructor, the derived
        // class's handlers would no longer be reached.
        dialog->DestroyWindow();
    }
}

// The new-calendar wizard's steps after the name each link to the page that explains what they ask.
TEST_F(HelpFileTest, TheWizardsReadMoreLinksOpenTheirPagesOfTheHelpFile)
{
    // Declared before the pages, so the sheet object is destroyed after them; its window is closed
    // explicitly at the end while the pages still exist.
    CDialogWizSheet sheet;
    CDialogWiz1 firstDay;
    CDialogWiz3 cycle;
    CDialogWiz2 menstruation;
    CDialogWiz4 luteal;
    const struct
    {
        const char* step;
        CPropertyPage* page;
        // The table's order is the order of the wizard's steps, which the numbers in the class
        // names do not follow: the cycle page comes before the menstruation page.
        const char* topic;
    } steps[] = {{"first day", &firstDay, "cycles"},
                 {"cycle length", &cycle, "cycles"},
                 {"menstruation length", &menstruation, "menst"},
                 {"luteal phase length", &luteal, "ovul"}};
    for (const auto& step : steps)
        sheet.AddPage(step.page);
    // Wizard mode has to be set before the sheet's window is created.
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create());
    for (const auto& step : steps)
    {
        // A property page gets its window when it is first activated, so this must precede the
        // search for its link.
        ASSERT_TRUE(sheet.SetActivePage(step.page)) << step.step;
        // Searched within the page and not the whole sheet: the pages share the control id, and
        // those visited earlier keep their windows, so a search of the sheet would find several
        // links.
        const std::vector<HWND> found = Links(step.page->GetSafeHwnd(), IDC_WIZ_READ_MORE);
        ASSERT_EQ(1u, found.size()) << step.step;
        Click(found[0]);
        ExpectOpened(step.step, step.topic);
    }
    sheet.DestroyWindow();
}

// The daily form's pages with a help link share one control id: each opens its own topic.
TEST_F(HelpFileTest, EachPageOfTheDailyFormOpensItsOwnTopic)
{
    ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    const COleDateTime day = Day(2024, 3, 5);
    CDialogRemind form(nullptr);
    form.SetDay(&day, nullptr);
    ASSERT_TRUE(form.Create(IDD_REMIND, nullptr));
    std::vector<std::string> topics;
    // The links are collected before the first click, and the number of them is settled by the
    // final comparison: a missing or an extra link changes the list of topics.
    for (HWND link : Links(form.GetSafeHwnd(), IDC_PAGE_HELP))
    {
        Click(link);
        ASSERT_EQ(1u, g_opened.size());
        topics.push_back(TopicOf(g_opened[0]));
        EXPECT_NE("", ReadTitle(g_opened[0])) << g_opened[0];
        g_opened.clear();
        // F1 over the very same link must give the form's page, not the link's own topic. The key
        // is offered to the page and to the form above it, and only one of them may answer.
        ReleaseF1(link);
        ASSERT_EQ(1u, g_opened.size()) << "one press of F1 opens the topic once";
        EXPECT_EQ("remind.htm", TopicOf(g_opened[0]));
        g_opened.clear();
    }
    form.DestroyWindow();
    // Windows are enumerated in their stacking order, which is of no interest here, so the topics
    // are sorted to match the alphabetical list.
    std::sort(topics.begin(), topics.end());
    EXPECT_EQ((std::vector<std::string>{"remind_cervix.htm", "remind_mucus.htm", "remind_temper.htm"}),
              topics);
}

TEST_F(HelpFileTest, TheAboutBoxOpensItsLicenceAcknowledgementsAndItsOwnPage)
{
    CDialogAbout about([] {});
    ASSERT_TRUE(about.Create(IDD_ABOUT, nullptr));
    ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), IDC_ABOUT_LICENSE), BM_CLICK, 0, 0);
    // BM_CLICK is sent, not posted, so the path has been recorded by the time the call returns.
    ExpectOpened("License", "license");
    ::SendMessageA(::GetDlgItem(about.GetSafeHwnd(), IDC_ABOUT_THANKS), BM_CLICK, 0, 0);
    ExpectOpened("Thanks", "ackn");
    // F1 over the OK button must lead to the box's own page, unlike the two buttons before it,
    // which open pages of their own.
    ReleaseF1(::GetDlgItem(about.GetSafeHwnd(), IDOK));
    ExpectOpened("F1", "about");
    about.DestroyWindow();
}

// The birthday list is empty until the user adds a file: the page says which file, and its example,
// put in the program's folder, fills the list.
TEST_F(HelpFileTest, TheChildbirthPageTellsWhereTheFamousBirthdaysComeFrom)
{
    ASSERT_TRUE(GetCurrentCalendar()->Load(nullptr));
    // Filled by the first dialog and used after it is gone: the wording is checked first, then the
    // example is cut out of it.
    std::string page;
    {
        // This dialog is closed before the example file is written; the second one, created
        // afterwards, is the one that has to show the names.
        CDialogChildbirth birth(nullptr);
        ASSERT_TRUE(birth.Create(IDD_CHILDBIRTH, nullptr));
        ReleaseF1(::GetDlgItem(birth.GetSafeHwnd(), IDC_BIRTH_FAMOUS));
        ASSERT_EQ(1u, g_opened.size());
        ASSERT_EQ(S_OK, ReadCompiledHelpPage(g_opened[0].c_str(), &page)) << g_opened[0];
        birth.DestroyWindow();
    }
    for (const char* told :
         {"english.bth", "program's folder", "[Month01] to [Month12]", "ID01 to ID31", "Copy All"})
        EXPECT_NE(std::string::npos, page.find(told)) << told << "\n" << page;

    const size_t open = page.find("<pre>"), close = page.find("</pre>");
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << page;
    // The tag "<pre>" is 5 characters long. The text is taken as it stands, with no HTML entities
    // decoded, so the example has to be usable as a file in that raw form.
    const std::string example = page.substr(open + 5, close - open - 5);
    TestProgramFolder program;
    // The file must be in place before the dialog below is created, since its list is read right
    // after that.
    ASSERT_TRUE(UtilWriteTextFile(program.PathOf("english.bth"), example.c_str()));
    const COleDateTime conception(2005, 1, 1, 0, 0, 0);
    // The present day is fixed so that the list does not depend on when the test runs.
    UtilSetTestNow(&conception);
    CDialogChildbirth birth(nullptr);
    const BOOL created = birth.Create(IDD_CHILDBIRTH, nullptr);
    // Undone before the assertion on the next line, which leaves the test on failure and would
    // otherwise carry the fixed day into later tests.
    UtilSetTestNow(nullptr);
    ASSERT_TRUE(created);
    const HWND list = ::GetDlgItem(birth.GetSafeHwnd(), IDC_BIRTH_FAMOUS);
    std::vector<std::string> names;
    for (int i = 0; i < ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i)
    {
        char name[256] = "";
        // Zeroed, so iSubItem is 0 and the text comes from the first column. cchTextMax tells the
        // list how much room the name has, terminator included.
        LVITEMA item = {};
        item.pszText = name;
        item.cchTextMax = sizeof name;
        ::SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        names.push_back(name);
    }
    // Compares number, order and spelling at once; the example is printed on failure because it is
    // the input that produced the list.
    EXPECT_EQ((std::vector<std::string>{"First Person", "Second Person"}), names) << example;
    birth.DestroyWindow();
}

// The pane spells a chapter "book\chap1", the Help menu "book/chap1": both reach the one page.
TEST_F(HelpFileTest, BothSpellingsOfAChapterReachItsPage)
{
    // Both spellings are tried on the first chapter, and the backslash on the last one too, which
    // has a two-digit number.
    for (const char* topic : {"book\\chap1", "book/chap1", "book\\chap54"})
    {
        ShowHelpTopic(topic, nullptr);
        ASSERT_EQ(1u, g_opened.size());
        std::string page;
        EXPECT_EQ(S_OK, ReadCompiledHelpPage(g_opened[0].c_str(), &page)) << g_opened[0];
        EXPECT_NE(std::string::npos, page.find("<title>")) << g_opened[0];
        g_opened.clear();
    }
    // A topic the file does not hold is reported missing by the protocol, not read as empty.
    ShowHelpTopic("no_such_topic", nullptr);
    std::string page;
    // at(0) throws if nothing was recorded, where [0] would read beyond the end of an empty list.
    EXPECT_EQ(STG_E_FILENOTFOUND, ReadCompiledHelpPage(g_opened.at(0).c_str(), &page));
}

TEST_F(HelpFileTest, TheHelpFileOpensFromAProgramFolderWithBlanksInItsPath)
{
    TestTempFolder root;
    root.MakeFolder("Program Files\\Luna vell");
    // Keeps its trailing backslash, since the file names below are appended to it directly.
    const CString folder = root.PathOf("Program Files\\Luna vell\\");
    ASSERT_TRUE(::CopyFileA((BuildFolder() + "Lunavell.chm").c_str(), folder + "Lunavell.chm", FALSE));
    // Must be noted before the override: afterwards ProgramFolderNow would answer with the new
    // folder.
    const std::string previous = ProgramFolderNow() + "Lunavell.exe";
    UtilOverrideProgramPath(folder + "Lunavell.exe");
    ShowHelpTopic("stats", nullptr);
    // Restored straight after the one call that needs the override and before the assertions, so a
    // failed one cannot leave later tests with this path.
    UtilOverrideProgramPath(previous.c_str());
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_EQ(std::string(folder) + "Lunavell.chm::/stats.htm", g_opened[0]);
    // The exact title is expected here, which proves that the right page was read and not just
    // some titled page.
    EXPECT_EQ("Statistics", ReadTitle(g_opened[0]));
}

// The guide book has one title and author: the Help menu's. The About box, the navigation pane and
// the help file (its contents and the book's contents page) name the same book.
TEST_F(HelpFileTest, TheGuideBookIsNamedEverywhereAsTheHelpMenuNamesIt)
{
    // Read from the menu resource itself, so no frame is needed yet.
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    char item[256] = "";
    ::GetMenuStringA(menu, ID_GUIDE_BOOK, item, sizeof item, MF_BYCOMMAND);
    ::DestroyMenu(menu);
    std::string name = item;
    // Drops the marks of the keyboard mnemonics, which the menu text holds but the other places do
    // not: "&Getting" becomes "Getting".
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    // Fatal, because the comparisons below measure the other places against this name or its two
    // parts.
    ASSERT_EQ(name, "Getting Pregnant - A Guide for the Infertile Couple, by Dr Orlen");
    const std::string title = "Getting Pregnant - A Guide for the Infertile Couple", author = "Dr Orlen";

    CDialogAbout about([] {});
    ASSERT_TRUE(about.Create(IDD_ABOUT, nullptr));
    CString bookLine;
    about.GetDlgItemText(IDC_ABOUT_BOOK, bookLine);
    about.DestroyWindow();
    EXPECT_NE(std::string(bookLine).find(title), std::string::npos) << bookLine.GetString();
    EXPECT_NE(std::string(bookLine).find(author), std::string::npos) << bookLine.GetString();

    CreateFrame();
    CString articleLabel;
    ::GetDlgItemTextA(frame->GetNavigator().GetSafeHwnd(), IDC_NAV_ARTICLE_LABEL, articleLabel.GetBuffer(256),
                      256);
    // The text was written straight into the buffer, so the string has to take its length anew
    // before it is read.
    articleLabel.ReleaseBuffer();
    // The label is held to the author alone, whereas the About box must show title and author.
    EXPECT_NE(std::string(articleLabel).find(author), std::string::npos) << articleLabel.GetString();

    const std::string file = ProgramFolderNow() + "Lunavell.chm::/";
    EXPECT_EQ(ReadTitle(file + "book/index.htm"), name);
    std::string contents;
    ASSERT_EQ(S_OK, ReadCompiledHelpPage((file + "Lunavell.hhc").c_str(), &contents));
    // The quotes are part of the search, so the name has to be a complete quoted value and not a
    // piece of a longer one.
    EXPECT_NE(contents.find("\"" + name + "\""), std::string::npos) << contents;
    // No entry of the contents may call the book by this other name.
    EXPECT_EQ(contents.find("Guide book"), std::string::npos);
}
