// The common dialog frame, on a test dialog that holds every kind of control the frame brings along.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPicture.h"
#include "tests/util/UtilDialogTestIds.h"
#include "util/UtilButtonThemed.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "util/UtilLabels.h"
#include "util/UtilShell.h"

namespace
{
// Carries in wParam the index of the step to run. Messages from WM_APP up are left to the program,
// so none of Windows or its controls can be taken for a step.
const UINT WM_TEST_STEP = WM_APP + 77;
const COLORREF kTitleColor = RGB(128, 0, 64);
const COLORREF kNoteText = RGB(0, 80, 0);
const COLORREF kNoteBack = RGB(255, 240, 160);
const COLORREF kLinkBlue = RGB(0, 0, 255);
// In pixels, not dialog units, so it is added after the units have been converted.
const int kHelpIconSize = 24;

// The topics that the dialogs' help opened.
std::vector<std::string> g_helpCalls;

// Takes the place of the application's help opener for a test. A null topic is kept as an empty
// string, as std::string must not be built from null.
void RecordHelp(LPCSTR topic)
{
    g_helpCalls.push_back(topic ? topic : "");
}

// Keeps the links from starting a browser. ShellExecute reports success by a value above 32, so 42
// tells the caller that all went well.
HINSTANCE IgnoreShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int)
{
    return reinterpret_cast<HINSTANCE>(42);
}

// The test dialog: the frame of the base, two coloured labels, a link and two themed buttons.
class CFrameTestDialog : public CUtilDialog
{
  public:
    CFrameTestDialog() : CUtilDialog(IDD_TEST_FRAME, nullptr) {}

    int headerIcon = IDR_MAINFRAME;
    int helpIcon = IDI_DIALOG_HELP;
    CString topic = "stats";
    bool initHelp = true;
    // Starts neither TRUE nor FALSE: as -1 is not zero, an EXPECT_FALSE on it passes just when
    // InitHelp has run and failed.
    BOOL initHelpResult = -1;
    std::function<void(CFrameTestDialog&)> onInit; // at the end of the initialisation

    // Runs the function when the dialog's loop reaches it, after what was posted before.
    void PostStep(std::function<void(CFrameTestDialog&)> step)
    {
        // Stored before it is posted, so the index in the message is valid when it arrives: the
        // first step gets index 0, the second 1. Posting, not sending, is what puts the step
        // behind the key messages that a test posted earlier.
        m_steps.push_back(step);
        PostMessage(WM_TEST_STEP, m_steps.size() - 1);
    }

    CUtilStaticColored m_title;
    CUtilStaticColored m_note;
    CUtilLink m_link;
    CUtilButtonThemed m_play;
    CUtilButtonThemed m_stop;

  protected:
    // Sets the frame up first, then the controls, then the translation, and calls onInit last. A
    // test's onInit therefore finds a finished dialog, and for a modal run it is the place to post
    // steps, since DoModal returns after the dialog has ended.
    BOOL OnInitDialog() override
    {
        CUtilDialog::OnInitDialog();
        if (initHelp)
        {
            initHelpResult = InitHelp(headerIcon, helpIcon, topic);
            // A failed InitHelp has already ended or destroyed the dialog, so the controls must
            // not be attached after it and onInit is not called.
            if (!initHelpResult)
                return FALSE;
        }
        m_title.SubclassDlgItem(IDC_TEST_TITLE, this);
        m_title.SetFont("Tahoma", 12, TRUE, FALSE, FALSE);
        m_title.SetColors(TRUE, kTitleColor, 0);
        m_note.SubclassDlgItem(IDC_TEST_NOTE, this);
        m_note.SetColors(FALSE, kNoteText, kNoteBack);
        m_link.SubclassDlgItem(IDC_TEST_LINK, this);
        m_link.SetTarget("https://example.org/");
        m_link.SetFont(-1, FALSE, FALSE, TRUE);
        m_play.SubclassDlgItem(IDC_TEST_PLAY, this);
        m_play.SetIcon(IDR_MAINFRAME, TRUE);
        m_stop.SubclassDlgItem(IDC_TEST_STOP, this);
        m_stop.SetIcon(IDI_TRAY_MENS, TRUE);
        // Has to follow InitHelp: the Help link must exist by now to get its translated text along
        // with the template's controls.
        GetTranslator()->TranslateWindow(TRUE, TRUE, this, IDD_TEST_FRAME);
        if (onInit)
            onInit(*this);
        return TRUE;
    }

    afx_msg LRESULT OnStep(WPARAM index, LPARAM)
    {
        m_steps[index](*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()

  private:
    // Steps stay here after they have run. Removing one would shift the indexes of messages still
    // waiting in the queue.
    std::vector<std::function<void(CFrameTestDialog&)>> m_steps;
};

BEGIN_MESSAGE_MAP(CFrameTestDialog, CUtilDialog)
ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

// The test dialog's texts in a language of the tests, the current language while the object lives.
class ScopedTestLanguage
{
  public:
    // The name of the current language is taken before the new one is loaded, as the destructor
    // needs it to go back.
    ScopedTestLanguage() : m_previous(GetTranslator()->GetLanguageName())
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadLanguage reads the file. ID_0 holds the caption and the other keys are
        // control ids. IDOK, which is 1, has no line on purpose: a test checks that its text stays
        // English.
        std::ofstream(std::string(testenv::ProgramFolder() + "testlang.lng"),
                      std::ios::binary | std::ios::trunc)
            << "[DialogID_9100]\r\n"
               "ID_0=Dialograhmen\r\n"
               "ID_9101=Farbiger Titel\r\n"
               "ID_9102=Eine Notiz auf eigener Farbe\r\n"
               "ID_9103=Die Webseite oeffnen\r\n"
               "ID_2=Abbrechen\r\n"
               "ID_65520=Hilfe\r\n";
        GetTranslator()->LoadLanguage("testlang");
    }
    ~ScopedTestLanguage() { GetTranslator()->LoadLanguage(m_previous); }
    // A copy would load the earlier language as soon as it went, while the first object still
    // needs the test language.
    ScopedTestLanguage(const ScopedTestLanguage&) = delete;
    ScopedTestLanguage& operator=(const ScopedTestLanguage&) = delete;

  private:
    CString m_previous;
};

std::string ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return std::string(text);
}

int Horizontal(int dialogUnits)
{
    return DluToPixels(dialogUnits, TRUE);
}

int Vertical(int dialogUnits)
{
    return DluToPixels(dialogUnits, FALSE);
}

CRect ClientRect(CWnd& wnd)
{
    CRect client;
    wnd.GetClientRect(&client);
    return client;
}

// The rectangle of the help icon that a click finds, in client coordinates.
CRect HelpRect(CWnd& dialog)
{
    // Measured up from the client area's bottom, so it follows the dialog's height. With 2 pixels
    // to a vertical unit and a bottom of 300 it runs from 258 to 284: 26 rows, of which the
    // 24-pixel icon fills the upper ones and 2 are left below it.
    const int bottom = ClientRect(dialog).bottom;
    return CRect(Horizontal(8), bottom - Vertical(21), Horizontal(8) + 30,
                 bottom - Vertical(20) + kHelpIconSize);
}

CRect ChildRect(CWnd& dialog, int id)
{
    // Fetched in screen coordinates and then converted, so that it can be compared with places in
    // the captured picture, which the tests address by client coordinates.
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

int CountPixels(const TestPicture& pixels, const RECT& rect, std::function<bool(COLORREF)> matches)
{
    // The right column and the bottom row are left out, as Windows does with a RECT; an empty
    // rectangle gives 0.
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += matches(pixels.At(x, y)) ? 1 : 0;
    return count;
}

class DialogFrameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorded topics and both hooks are global, so each test starts from an empty list.
        // SetHelpOpener hands back the opener it replaces, which TearDown needs.
        g_helpCalls.clear();
        m_appOpener = CUtilDialog::SetHelpOpener(RecordHelp);
        UtilSetShellExecuteHook(IgnoreShell);
    }

    void TearDown() override
    {
        // The window may be gone already, after a modal run or a creation that failed. One that is
        // left is destroyed while the test's hooks are still in place.
        if (m_dialog.m_hWnd)
            m_dialog.DestroyWindow();
        CUtilDialog::SetHelpOpener(m_appOpener);
        UtilSetShellExecuteHook(nullptr);
    }

    // A visible modeless test dialog, painted.
    void Show()
    {
        ASSERT_TRUE(m_dialog.Create(IDD_TEST_FRAME));
        m_dialog.ShowWindow(SW_SHOW);
        // Paints at once instead of waiting for a message loop. Clicks depend on it, because the
        // help rectangle takes no click before the first paint.
        m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // Sent to the dialog itself in client coordinates. SendMessage returns after the handlers have
    // run, so g_helpCalls can be read straight afterwards.
    void ClickDialog(CPoint point)
    {
        m_dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    CFrameTestDialog m_dialog;
    CUtilDialog::HelpOpener m_appOpener = nullptr;
};
} // namespace

TEST_F(DialogFrameTest, ShowsHeaderBandHelpCornerThemedButtonsLinkAndColouredLabelsTranslated)
{
    // Must come before Show, as the dialog translates its texts while it is being created.
    ScopedTestLanguage language;
    Show();
    CString caption;
    m_dialog.GetWindowText(caption);
    EXPECT_STREQ("Dialograhmen", caption);
    EXPECT_EQ("Farbiger Titel", ItemText(m_dialog, IDC_TEST_TITLE));
    EXPECT_EQ("Die Webseite oeffnen", ItemText(m_dialog, IDC_TEST_LINK));
    EXPECT_EQ("Hilfe", ItemText(m_dialog, kUtilDialogHelpLinkId));
    EXPECT_EQ("Abbrechen", ItemText(m_dialog, IDCANCEL));
    EXPECT_EQ("OK", ItemText(m_dialog, IDOK)) << "a text the language leaves out stays English";

    // The play button has the focus, to show its focus frame.
    m_dialog.GotoDlgCtrl(&m_dialog.m_play);
    // Moving the focus changes how the buttons look, so the dialog is painted again before the
    // picture is taken.
    m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestPicture picture;
    ASSERT_TRUE(picture.CaptureWindow(m_dialog.m_hWnd));
    // build/dialog-frame.bmp, for a person to look at.
    EXPECT_TRUE(picture.SaveBesideTheTests("dialog-frame.bmp"));

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const CRect client = ClientRect(m_dialog);
    const CRect link = ChildRect(m_dialog, kUtilDialogHelpLinkId);
    // Halfway between the Help link's right edge and the OK button's left edge, where neither
    // covers the band: edges at 100 and 200 give column 150.
    const int free = (link.right + ChildRect(m_dialog, IDOK).left) / 2; // a column of the band alone
    const int bandTop = client.bottom - Vertical(25);
    const int bandHeight = Vertical(25);

    // The band: a line along its top, then lighter towards the top.
    EXPECT_EQ(UtilColorDarken(face, 0.07), picture.At(free, bandTop));
    // The second row from the top lies bandHeight - 2 rows above the lowest. For a band of 40 rows
    // the share is 0.2 + 0.4 * 38 / 40 = 0.58. The lowest row has 0 in place of 38, which leaves
    // the 0.2 of the next check.
    EXPECT_TRUE(NearColor(UtilColorLighten(face, 0.2 + 0.4 * (bandHeight - 2) / bandHeight),
                          picture.At(free, bandTop + 1)));
    EXPECT_TRUE(NearColor(UtilColorLighten(face, 0.2), picture.At(free, client.bottom - 1)));
    EXPECT_EQ(face, picture.At(free, bandTop - 1));

    // The header icon at (9 h, 8 v) and the help icon at the top left of the help rectangle.
    const CRect header(Horizontal(9), Vertical(8), Horizontal(9) + 32, Vertical(8) + 32);
    // The icon's square has 32 * 32 = 1024 pixels. Over 300 of them must differ from the face
    // colour, a loose limit that leaves room for transparent corners.
    EXPECT_GT(CountPixels(picture, header, [face](COLORREF c) { return c != face; }), 300);
    const CRect help = HelpRect(m_dialog);
    const CRect helpIcon(help.left, help.top, help.left + kHelpIconSize, help.top + kHelpIconSize);
    // The help icon is a blue disc with a question mark.
    EXPECT_GT(CountPixels(picture, helpIcon, [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 60; }),
              150);

    // The "Help" link: blue text on the band, which shows through beside the text.
    const CRect linkPlace(Horizontal(22), client.bottom - Vertical(18), Horizontal(22) + 60,
                          client.bottom - Vertical(18) + 20);
    // The place is given in dialog units, but the size is a fixed 60 by 20 pixels.
    EXPECT_TRUE(EqualRect(&linkPlace, &link));
    // Smoothed letter edges have mixed colours, so a little over 10 pixels of the exact blue are
    // enough to show that the text is there.
    EXPECT_GT(CountPixels(picture, link, [](COLORREF c) { return c == kLinkBlue; }), 10);
    // The band's shade changes from row to row, so both pixels of a comparison come from the same
    // row. The one 3 pixels inside the link's right edge is beside its text.
    for (int y = link.top; y < link.bottom; y += 4)
        EXPECT_EQ(picture.At(free, y), picture.At(link.right - 3, y)) << y;

    // Coloured labels, the other link and the themed buttons.
    EXPECT_GT(CountPixels(picture, ChildRect(m_dialog, IDC_TEST_TITLE),
                          [](COLORREF c) { return c == kTitleColor; }),
              20);
    const CRect note = ChildRect(m_dialog, IDC_TEST_NOTE);
    // Close to the lower right corner, away from the letters, where the label's own background
    // must show.
    EXPECT_EQ(kNoteBack, picture.At(note.right - 2, note.bottom - 2));
    EXPECT_GT(CountPixels(picture, note, [](COLORREF c) { return c == kNoteText; }), 10);
    EXPECT_GT(
        CountPixels(picture, ChildRect(m_dialog, IDC_TEST_LINK), [](COLORREF c) { return c == kLinkBlue; }),
        10);
    // The stop button's icon is drawn in this single shade, so it can be counted exactly. The icon
    // on the play button keeps its many shades and is counted by how its colour parts compare.
    const COLORREF silhouette = UtilColorDarken(face, 0.25);
    // The program's violet disc on the enabled button.
    EXPECT_GT(CountPixels(picture, ChildRect(m_dialog, IDC_TEST_PLAY),
                          [](COLORREF c)
                          { return GetRValue(c) > GetGValue(c) + 30 && GetBValue(c) > GetGValue(c) + 30; }),
              20);
    EXPECT_GT(CountPixels(picture, ChildRect(m_dialog, IDC_TEST_STOP),
                          [silhouette](COLORREF c) { return c == silhouette; }),
              20);
}

// The base reaches no further than the opener that the application hands it.
TEST_F(DialogFrameTest, HelpHandsTheTopicToTheOpenerAndOpensNothingWithoutOne)
{
    Show();
    m_dialog.ShowHelp();
    EXPECT_EQ(std::vector<std::string>{"stats"}, g_helpCalls);

    // The second ShowHelp has nobody to call, so the count below must stay at the 1 of the first.
    CUtilDialog::SetHelpOpener(nullptr);
    m_dialog.ShowHelp();
    CUtilDialog::SetHelpOpener(RecordHelp);
    EXPECT_EQ(1u, g_helpCalls.size());
}

TEST_F(DialogFrameTest, HoldingF1OpensHelpOnceOnRelease)
{
    // A value that the step cannot plausibly record, so the check for 0 also proves that the step
    // ran.
    size_t callsWhileHeld = 99;
    m_dialog.onInit = [&callsWhileHeld](CFrameTestDialog& d)
    {
        // The keys go to a child control, as they do when the user is typing in it. The frame has
        // to catch them in the dialog's message loop, which is why this test needs a modal run.
        HWND edit = ::GetDlgItem(d.m_hWnd, IDC_TEST_EDIT);
        const LPARAM firstPress = 0x003B0001; // scan code of F1, one press
        // Bit 30 says that the key was already down, which marks an automatic repeat. The releases
        // below set bit 31 as well, as Windows does for a key going up.
        const LPARAM repeat = firstPress | 0x40000000;
        ::PostMessageA(edit, WM_KEYDOWN, VK_F1, firstPress);
        ::PostMessageA(edit, WM_KEYDOWN, VK_F1, repeat);
        ::PostMessageA(edit, WM_KEYDOWN, VK_F1, repeat);
        // Queued between the last repeat and the release, so it counts the topics opened while the
        // key was still held.
        d.PostStep([&callsWhileHeld](CFrameTestDialog&) { callsWhileHeld = g_helpCalls.size(); });
        ::PostMessageA(edit, WM_KEYUP, VK_F1, firstPress | 0xC0000000);
        ::PostMessageA(edit, WM_KEYUP, VK_F2, 0x003C0001 | 0xC0000000);
        // Last in the queue, so both releases are handled before the dialog ends. The F2 release
        // must add no topic to the one from F1.
        d.PostStep([](CFrameTestDialog& dialog) { dialog.EndDialog(IDOK); });
    };
    EXPECT_EQ(IDOK, m_dialog.DoModal());
    EXPECT_EQ(0u, callsWhileHeld);
    EXPECT_EQ(std::vector<std::string>{"stats"}, g_helpCalls);
}

TEST_F(DialogFrameTest, ClicksOnTheHelpRectangleAndTheLinkOpenHelp)
{
    // Created but not shown, because the first click has to come before any painting.
    ASSERT_TRUE(m_dialog.Create(IDD_TEST_FRAME));
    const CRect help = HelpRect(m_dialog);
    ClickDialog(help.TopLeft());
    EXPECT_TRUE(g_helpCalls.empty()) << "no rectangle before the first paint";

    m_dialog.ShowWindow(SW_SHOW);
    m_dialog.UpdateWindow();
    const struct
    {
        CPoint point;
        size_t calls;
    } cases[] = {
        {help.TopLeft(), 1},
        {CPoint(help.left + 5, help.top + kHelpIconSize), 1}, // below the icon, inside the rectangle
        {CPoint(help.right - 1, help.bottom - 1), 1},
        {CPoint(help.left + 5, help.bottom), 0},
        {CPoint(help.right, help.top + 5), 0},
        {CPoint(help.left - 1, help.top + 5), 0},
    };
    // The rectangle is closed at its left and top and open at its right and bottom: the pixel at
    // right - 1, bottom - 1 opens help, and those at right or bottom do not.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        g_helpCalls.clear();
        ClickDialog(c.point);
        EXPECT_EQ(c.calls, g_helpCalls.size());
    }

    g_helpCalls.clear();
    CWnd* link = m_dialog.GetDlgItem(kUtilDialogHelpLinkId);
    ASSERT_NE(nullptr, link);
    // The link is a window of its own and is clicked in its own coordinates. The exact count of 1
    // shows that a click is not told twice.
    link->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    link->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(1u, g_helpCalls.size());
}

TEST_F(DialogFrameTest, HandCursorShowsOverTheHelpRectangleOnly)
{
    Show();
    const CRect help = HelpRect(m_dialog);
    const struct
    {
        CPoint point;
        LPCSTR cursor;
    } cases[] = {{CPoint(help.left + 3, help.bottom - 2), IDC_HAND},
                 {CPoint(help.right + 40, help.top - 30), IDC_ARROW}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.point.y);
        CPoint screen = c.point;
        m_dialog.ClientToScreen(&screen);
        // WM_SETCURSOR carries no position, so the real pointer is moved to the point first, in
        // screen coordinates.
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        ::SetCursor(nullptr);
        // The cursor was cleared just before, so whatever is found afterwards was set by this
        // message.
        m_dialog.SendMessage(WM_SETCURSOR, (WPARAM)m_dialog.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // System cursors are shared, so loading one again gives the same handle and the handles
        // can be compared.
        EXPECT_EQ(::LoadCursorA(nullptr, c.cursor), ::GetCursor());
    }
}

TEST_F(DialogFrameTest, WithoutHelpTheEmptyCornerShowsNoHand)
{
    // Has to be set before Show, as InitHelp reads it while the dialog is created. HelpRect works
    // from the client area alone and still gives the corner.
    m_dialog.helpIcon = -1;
    Show();
    CPoint corner(HelpRect(m_dialog).left + 3, HelpRect(m_dialog).top + 3);
    m_dialog.ClientToScreen(&corner);
    ASSERT_TRUE(::SetCursorPos(corner.x, corner.y));
    ::SetCursor(nullptr);
    m_dialog.SendMessage(WM_SETCURSOR, (WPARAM)m_dialog.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_ARROW), ::GetCursor());
}

TEST_F(DialogFrameTest, WithoutAHelpIconThereIsNoLinkAndNoHelpEvenWithATopic)
{
    m_dialog.helpIcon = -1;
    m_dialog.onInit = [](CFrameTestDialog& d)
    {
        // The queue holds the click, then the F1 release, then the closing step, so both ways to
        // ask for help have been tried before the dialog ends.
        d.PostStep(
            [](CFrameTestDialog& dialog) {
                dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(HelpRect(dialog).left, HelpRect(dialog).top));
            });
        ::PostMessageA(::GetDlgItem(d.m_hWnd, IDC_TEST_EDIT), WM_KEYUP, VK_F1, 0xC03B0001);
        d.PostStep(
            [](CFrameTestDialog& dialog)
            {
                EXPECT_EQ(nullptr, ::GetDlgItem(dialog.m_hWnd, kUtilDialogHelpLinkId));
                dialog.ShowHelp();
                dialog.EndDialog(IDOK);
            });
    };
    EXPECT_EQ(IDOK, m_dialog.DoModal());
    // An icon of -1 asks for no help and is no failure, unlike the 9999 of the tests below, which
    // names an icon that cannot be loaded.
    EXPECT_TRUE(m_dialog.initHelpResult);
    EXPECT_TRUE(g_helpCalls.empty());
}

TEST_F(DialogFrameTest, IconThatCannotBeLoadedEndsAModalDialogWithCancel)
{
    const struct
    {
        int header;
        int help;
    } cases[] = {{9999, IDI_DIALOG_HELP}, {IDR_MAINFRAME, 9999}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.help);
        CFrameTestDialog dialog;
        dialog.headerIcon = c.header;
        dialog.helpIcon = c.help;
        // No step ends this dialog: DoModal returns because the failed InitHelp ended it during
        // the initialisation.
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_FALSE(dialog.initHelpResult);
        EXPECT_EQ(nullptr, dialog.m_hWnd);
    }
}

TEST_F(DialogFrameTest, IconThatCannotBeLoadedDestroysAModelessDialog)
{
    m_dialog.headerIcon = 9999;
    EXPECT_FALSE(m_dialog.Create(IDD_TEST_FRAME));
    EXPECT_FALSE(m_dialog.initHelpResult);
    EXPECT_EQ(nullptr, m_dialog.m_hWnd);

    // Set up after its creation, the modeless dialog goes as well: ended, it would only hide.
    CFrameTestDialog later;
    later.initHelp = false;
    ASSERT_TRUE(later.Create(IDD_TEST_FRAME));
    later.ShowWindow(SW_SHOW);
    // Kept apart because m_hWnd is null once the window is destroyed, and IsWindow needs the old
    // handle.
    const HWND window = later.m_hWnd;
    EXPECT_FALSE(later.InitHelp(IDR_MAINFRAME, 9999, "stats"));
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, later.m_hWnd);
}

TEST_F(DialogFrameTest, InitHelpWithoutAWindowDoesNothing)
{
    EXPECT_FALSE(m_dialog.InitHelp(IDR_MAINFRAME, IDI_DIALOG_HELP, "stats"));
    m_dialog.ShowHelp();
    EXPECT_TRUE(g_helpCalls.empty()) << "no topic was stored";
}

TEST(UtilPaintBand, RowsLightenTowardsTheTopUnderADarkerLine)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF kCanvas = RGB(1, 2, 3);
    TestCanvas canvas(30, 60, kCanvas);
    const RECT band = {5, 10, 25, 50};
    UtilPaintBand(canvas.dc(), &band);
    // The band's rows run from 10 to 49, so 50 - 10 = 40.
    const int height = 40;
    EXPECT_EQ(UtilColorDarken(face, 0.07), canvas.At(5, 10));
    EXPECT_EQ(UtilColorDarken(face, 0.07), canvas.At(24, 10));
    // Stops at 38, which is row 49 - 38 = 11, since row 10 holds the darker line. Halfway, at 20,
    // the share is 0.2 + 0.4 * 20 / 40 = 0.4, on row 29.
    for (int fromBottom = 0; fromBottom < height - 1; ++fromBottom)
        EXPECT_TRUE(NearColor(UtilColorLighten(face, 0.2 + 0.4 * fromBottom / height),
                              canvas.At(15, 49 - fromBottom)))
            << fromBottom;
    // One pixel beyond each of the four sides keeps the canvas colour, as the band's right and
    // bottom edges are not part of it.
    EXPECT_EQ(kCanvas, canvas.At(4, 30));
    EXPECT_EQ(kCanvas, canvas.At(25, 30));
    EXPECT_EQ(kCanvas, canvas.At(15, 9));
    EXPECT_EQ(kCanvas, canvas.At(15, 50));

    // Nothing without a device context, a rectangle or an area.
    TestCanvas untouched(30, 60, kCanvas);
    const RECT empty = {5, 10, 25, 10};
    UtilPaintBand(untouched.dc(), &empty);
    UtilPaintBand(untouched.dc(), nullptr);
    UtilPaintBand(nullptr, &band);
    EXPECT_EQ(std::vector<COLORREF>(30 * 60, kCanvas), untouched.Pixels());
}
