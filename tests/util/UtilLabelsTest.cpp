/*
 * Checks the link and coloured label controls through the messages a real parent window exchanges
 * with them. Each test has a visible popup host that fills itself with a known colour and logs
 * clicks by control id. Colours are read by sending the host a colour message and inspecting the
 * device context and brush that come back. Shell calls go to a recorder that SetUp installs and
 * TearDown removes; its record is global and emptied before each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Gdi.h"
#include "classlib/Wnd.h"
#include "tests/support/TestCanvas.h"
#include "util/UtilLabels.h"
#include "util/UtilShell.h"

namespace
{
const COLORREF kHostColor = RGB(200, 30, 40);
// Preloaded into a device context, so that an attribute still holding this value after the colour
// message is one the label left alone.
const COLORREF kSentinel = RGB(1, 2, 3);
const UINT kLabelId = 1201;

// A window that paints itself in one colour and records the clicks its labels report.
class CLabelHost : public CWnd
{
  public:
    std::vector<UINT> clicked;

  protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc)
    {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, kHostColor);
        return TRUE;
    }
    afx_msg void OnClicked(UINT id) { clicked.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

// The range spans every non-zero 16-bit control id, so one handler serves whatever id a label has
// and receives it as its argument.
BEGIN_MESSAGE_MAP(CLabelHost, CWnd)
ON_WM_ERASEBKGND()
ON_CONTROL_RANGE(STN_CLICKED, 1, 0xFFFF, OnClicked)
END_MESSAGE_MAP()

struct ShellCall
{
    HWND owner;
    std::string verb;
    std::string file;
    INT show;
};
std::vector<ShellCall> g_shellCalls;

// Null strings are stored as empty ones, because a std::string must not be built from a null
// pointer. ShellExecute reports success by a value above 32, so 42 reads as success.
HINSTANCE RecordShell(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int show)
{
    g_shellCalls.push_back({owner, verb ? verb : "", file ? file : "", show});
    return reinterpret_cast<HINSTANCE>(42);
}

// How a label answers the colour message its parent reflects to it.
struct ColorAnswer
{
    COLORREF text;
    int mode;
    COLORREF back;
    LOGBRUSH brush;
};

class LabelsTest : public ::testing::Test
{
  protected:
    // The host must exist before any label, as Create makes it the parent. If this assertion
    // fails, googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120, nullptr, nullptr));
        g_shellCalls.clear();
        UtilSetShellExecuteHook(RecordShell);
    }

    void TearDown() override
    {
        UtilSetShellExecuteHook(nullptr);
        m_host.DestroyWindow();
    }

    // The label covers x 10 to 199 and y 10 to 59 of the host, so the point (150, 50) probed by
    // the tests lies inside it but well away from the short text at its top left.
    template <class TLabel> void Create(TLabel& label, DWORD style, LPCSTR text = "Go")
    {
        const RECT rect = {10, 10, 200, 60};
        ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE | style, rect, &m_host, kLabelId));
    }

    // Acts as a static control about to paint: the message goes to the host, not to the label, and
    // relies on the host passing it back to the label named in lParam. The attributes are set
    // beforehand, so the answer shows which ones the label changed.
    ColorAnswer AskColors(CWnd& label)
    {
        TestCanvas canvas(4, 4, kSentinel);
        HDC dc = canvas.dc()->m_hDC;
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, kSentinel);
        ::SetTextColor(dc, kSentinel);
        HBRUSH brush = (HBRUSH)m_host.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)label.m_hWnd);
        ColorAnswer answer = {::GetTextColor(dc), ::GetBkMode(dc), ::GetBkColor(dc), {}};
        ::GetObjectA(brush, sizeof answer.brush, &answer.brush);
        return answer;
    }

    LOGFONTA FontOf(CWnd& label)
    {
        LOGFONTA logFont = {};
        ::GetObjectA((HFONT)label.SendMessage(WM_GETFONT), sizeof logFont, &logFont);
        return logFont;
    }

    void Click(CWnd& label) { label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }

    CLabelHost m_host;
};

LOGFONTA DefaultGuiFont()
{
    LOGFONTA logFont = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    return logFont;
}
} // namespace

TEST_F(LabelsTest, LinkStartsBlueAndTransparentSoThatItsParentShowsThrough)
{
    CUtilLink link;
    Create(link, SS_NOTIFY);
    const ColorAnswer answer = AskColors(link);
    EXPECT_EQ(RGB(0, 0, 255), answer.text);
    EXPECT_EQ(TRANSPARENT, answer.mode);
    EXPECT_EQ(static_cast<UINT>(BS_NULL), answer.brush.lbStyle);

    // Beside its text the link shows the host's colour, not a grey box.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CClientDC dc(&m_host);
    EXPECT_EQ(kHostColor, dc.GetPixel(150, 50));
}

// Each case runs the same setters and messages, and only the outcome differs: a static with
// SS_NOTIFY takes the new settings, while a static without it and a button keep the defaults.
TEST_F(LabelsTest, LinkSettersActOnlyOnAStaticControlThatGetsTheMouse)
{
    const struct
    {
        LPCSTR className;
        DWORD style;
        bool accepts;
    } cases[] = {{"Static", SS_NOTIFY, true}, {"Static", 0, false}, {"Button", 0x100, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.className << " style " << c.style);
        HWND window =
            ::CreateWindowExA(0, c.className, "Go", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 190, 50,
                              m_host.m_hWnd, (HMENU)(INT_PTR)kLabelId, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, window);
        {
            CUtilLink link;
            ASSERT_TRUE(link.SubclassWindow(window));
            // Read after subclassing, so that the baseline is whatever font the link has before
            // SetFont is called.
            const HFONT before = (HFONT)link.SendMessage(WM_GETFONT);
            g_shellCalls.clear();
            link.SetTarget("https://example.org/");
            link.SetFont(-30, TRUE, FALSE, FALSE);
            link.SetColors(FALSE, RGB(0, 128, 0), RGB(255, 255, 0));
            link.SetCursor(-1);

            const ColorAnswer answer = AskColors(link);
            link.SendMessage(WM_SETCURSOR, (WPARAM)link.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            if (c.accepts)
            {
                EXPECT_NE(before, (HFONT)link.SendMessage(WM_GETFONT));
                EXPECT_EQ(RGB(0, 128, 0), answer.text);
                EXPECT_EQ(::LoadCursorA(nullptr, IDC_ARROW), ::GetCursor());
                EXPECT_EQ(1u, g_shellCalls.size());
            }
            else
            {
                // A refused link still has its default look: blue text, hollow brush and hand
                // cursor. With no target stored, the press opens nothing.
                EXPECT_EQ(before, (HFONT)link.SendMessage(WM_GETFONT));
                EXPECT_EQ(RGB(0, 0, 255), answer.text);
                EXPECT_EQ(static_cast<UINT>(BS_NULL), answer.brush.lbStyle);
                EXPECT_EQ(::LoadCursorA(nullptr, IDC_HAND), ::GetCursor());
                EXPECT_TRUE(g_shellCalls.empty());
            }
            // The window outlives the link object here, so it is detached before the link goes out
            // of scope and destroyed afterwards as a plain window.
            link.UnsubclassWindow();
        }
        ::DestroyWindow(window);
    }
}

// The second case must lose the bold and italic of the first, and its -1 must yield the default
// GUI height; neither would happen if SetFont altered the font now in use.
TEST_F(LabelsTest, LinkFontIsMadeAnewFromTheDefaultGuiFont)
{
    CUtilLink link;
    Create(link, SS_NOTIFY);
    const struct
    {
        int height;
        BOOL bold;
        BOOL italic;
        BOOL underline;
        LONG expectedHeight;
    } cases[] = {{-20, TRUE, TRUE, FALSE, -20}, {-1, FALSE, FALSE, TRUE, DefaultGuiFont().lfHeight}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.height);
        link.SetFont(c.height, c.bold, c.italic, c.underline);
        const LOGFONTA font = FontOf(link);
        EXPECT_EQ(c.expectedHeight, font.lfHeight);
        EXPECT_EQ(c.bold ? FW_BOLD : FW_NORMAL, font.lfWeight);
        EXPECT_EQ(c.italic, font.lfItalic != 0);
        EXPECT_EQ(c.underline, font.lfUnderline != 0);
        EXPECT_STREQ(DefaultGuiFont().lfFaceName, font.lfFaceName);
    }
}

TEST_F(LabelsTest, OpaqueColoursPaintTheBackColourAndTransparentOnesGoBackToAHollowBrush)
{
    CUtilLink link;
    Create(link, SS_NOTIFY);
    link.SetColors(FALSE, RGB(10, 20, 30), RGB(40, 50, 60));
    ColorAnswer answer = AskColors(link);
    EXPECT_EQ(RGB(10, 20, 30), answer.text);
    EXPECT_EQ(OPAQUE, answer.mode);
    EXPECT_EQ(RGB(40, 50, 60), answer.back);
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), answer.brush.lbStyle);
    EXPECT_EQ(RGB(40, 50, 60), answer.brush.lbColor);
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    {
        CClientDC dc(&m_host);
        EXPECT_EQ(RGB(40, 50, 60), dc.GetPixel(150, 50));
    }

    link.SetColors(TRUE, RGB(10, 20, 30), RGB(40, 50, 60));
    answer = AskColors(link);
    EXPECT_EQ(TRANSPARENT, answer.mode);
    // In transparent mode the link leaves the back colour alone, although SetColors was given one:
    // the sentinel is still there.
    EXPECT_EQ(kSentinel, answer.back);
    EXPECT_EQ(static_cast<UINT>(BS_NULL), answer.brush.lbStyle);
}

TEST_F(LabelsTest, LinkClickOpensItsTargetAndAlwaysTellsTheParent)
{
    CUtilLink link;
    Create(link, SS_NOTIFY);
    Click(link);
    EXPECT_TRUE(g_shellCalls.empty());
    EXPECT_EQ(std::vector<UINT>{kLabelId}, m_host.clicked);

    link.SetTarget("C:\\Lunavell\\readme.txt");
    Click(link);
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_EQ(m_host.m_hWnd, g_shellCalls[0].owner);
    EXPECT_EQ("open", g_shellCalls[0].verb);
    EXPECT_EQ("C:\\Lunavell\\readme.txt", g_shellCalls[0].file);
    EXPECT_EQ(SW_SHOW, g_shellCalls[0].show);
    EXPECT_EQ((std::vector<UINT>{kLabelId, kLabelId}), m_host.clicked);
}

// -1 asks for the arrow and 0 for the hand. The arrow comes first, so that the hand in the second
// case must be a change and not the cursor left from before.
TEST_F(LabelsTest, LinkCursorIsTheHandTheArrowOrAProgramCursor)
{
    CUtilLink link;
    Create(link, SS_NOTIFY);
    const struct
    {
        int id;
        LPCSTR cursor;
    } cases[] = {{-1, IDC_ARROW}, {0, IDC_HAND}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        link.SetCursor(c.id);
        EXPECT_TRUE(link.SendMessage(WM_SETCURSOR, (WPARAM)link.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::LoadCursorA(nullptr, c.cursor), ::GetCursor());
    }
}

// Unlike the link, this label answers with a solid brush in the button face colour even while its
// text is transparent, so it covers the host. It also takes SetColors without SS_NOTIFY.
TEST_F(LabelsTest, ColoredLabelStartsInButtonColoursWithTransparentText)
{
    CUtilStaticColored label;
    Create(label, 0);
    const ColorAnswer answer = AskColors(label);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), answer.text);
    EXPECT_EQ(TRANSPARENT, answer.mode);
    EXPECT_EQ(static_cast<UINT>(BS_SOLID), answer.brush.lbStyle);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), answer.brush.lbColor);

    label.SetColors(FALSE, RGB(10, 20, 30), RGB(40, 50, 60));
    EXPECT_EQ(RGB(40, 50, 60), AskColors(label).back);
}

// LOGFONT holds 32 characters including the terminating null, so 31 letters fit, while 32 letters,
// like an empty name, give the default GUI face. Points become a negative height: at 96 dpi, 12
// points give -16 and 20 points give -27, rounded from 26.67. A size of -1 keeps the default
// height.
TEST_F(LabelsTest, ColoredLabelFontTakesAFaceOfAtMost31CharactersAndSizeInPoints)
{
    CUtilStaticColored label;
    Create(label, 0);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const std::string face31(31, 'F');
    const std::string face32(32, 'F');
    const LOGFONTA gui = DefaultGuiFont();
    const struct
    {
        std::string face;
        int points;
        BOOL bold;
        BOOL italic;
        BOOL underline;
        std::string expectedFace;
        LONG expectedHeight;
    } cases[] = {
        {"Tahoma", 12, TRUE, FALSE, TRUE, "Tahoma", -MulDiv(12, dpi, 72)},
        {face31, -1, FALSE, TRUE, FALSE, face31, gui.lfHeight},
        {face32, 20, TRUE, TRUE, TRUE, gui.lfFaceName, -MulDiv(20, dpi, 72)},
        {"", -1, FALSE, FALSE, FALSE, gui.lfFaceName, gui.lfHeight},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.face);
        label.SetFont(c.face.c_str(), c.points, c.bold, c.italic, c.underline);
        const LOGFONTA font = FontOf(label);
        EXPECT_EQ(c.expectedFace, font.lfFaceName);
        EXPECT_EQ(c.expectedHeight, font.lfHeight);
        EXPECT_EQ(c.bold ? FW_BOLD : FW_NORMAL, font.lfWeight);
        EXPECT_EQ(c.italic, font.lfItalic != 0);
        EXPECT_EQ(c.underline, font.lfUnderline != 0);
    }
}
