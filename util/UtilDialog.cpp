/*
 * Paints a dialog's frame and leads the help link, a click in the help corner and the release of
 * F1 to ShowHelp, which passes the topic to an opener shared by all dialogs. InitHelp needs the
 * window and loads icons, topic, link and cursor. PaintFrame then derives the help rectangle from
 * the client size, and OnSetCursor and OnLButtonUp test the mouse against it, so the corner reacts
 * only after a paint.
 */
#include "util/UtilDialog.h"

#include "util/UtilDraw.h"

namespace
{
const int kHeaderIconSize = 32;
const int kHelpIconSize = 24;
const int kHelpRectWidth = 30;
const int kLinkWidth = 60;
const int kLinkHeight = 20;
const COLORREF kLinkText = RGB(0, 0, 255);

CUtilDialog::HelpOpener g_helpOpener = nullptr;

// Offsets are given in dialog units and converted here and in Vertical, whereas the sizes above
// are already pixels.
int Horizontal(int dialogUnits)
{
    return DluToPixels(dialogUnits, TRUE);
}

int Vertical(int dialogUnits)
{
    return DluToPixels(dialogUnits, FALSE);
}
} // namespace

BEGIN_MESSAGE_MAP(CUtilDialog, CDialog)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_COMMAND(kUtilDialogHelpLinkId, ShowHelp)
END_MESSAGE_MAP()

CUtilDialog::CUtilDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CUtilDialog::~CUtilDialog() = default;

CUtilDialog::HelpOpener CUtilDialog::SetHelpOpener(HelpOpener opener)
{
    const HelpOpener previous = g_helpOpener;
    g_helpOpener = opener;
    return previous;
}

void CUtilDialog::OpenHelpTopic(LPCSTR topic)
{
    if (g_helpOpener)
        g_helpOpener(topic);
}

void CUtilDialog::Abandon()
{
    if (IsModal())
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

BOOL CUtilDialog::InitHelp(int headerIconId, int helpIconId, LPCSTR topic)
{
    if (!IsWindow())
        return FALSE;
    if (headerIconId != -1)
    {
        m_headerIcons.SetSize(kHeaderIconSize);
        if (!m_headerIcons.Add(headerIconId))
        {
            // Abandon may destroy the window, so nothing that needs it may follow.
            Abandon();
            return FALSE;
        }
    }
    if (helpIconId != -1)
    {
        m_helpIcons.SetSize(kHelpIconSize);
        if (!m_helpIcons.Add(helpIconId))
        {
            Abandon();
            return FALSE;
        }
        m_helpTopic = topic ? topic : "";
        CRect client;
        GetClientRect(&client);
        const int left = Horizontal(22);
        const int top = client.bottom - Vertical(18);
        const CRect linkRect(left, top, left + kLinkWidth, top + kLinkHeight);
        // SS_NOTIFY makes a static control report clicks to its parent; they arrive as the
        // WM_COMMAND that the message map sends to ShowHelp.
        m_helpLink.Create("Help", WS_CHILD | WS_VISIBLE | SS_NOTIFY, linkRect, this, kUtilDialogHelpLinkId);
        m_helpLink.SetFont(-1, FALSE, FALSE, TRUE);
        m_helpLink.SetColors(TRUE, kLinkText, GetSysColor(COLOR_BTNFACE));
    }
    m_handCursor = ::LoadCursorA(NULL, IDC_HAND);
    return TRUE;
}

void CUtilDialog::OnPaint()
{
    CPaintDC dc(this);
    PaintFrame(&dc);
}

void CUtilDialog::PaintFrame(CDC* dc)
{
    if (!dc || !IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    CRect band = client;
    band.top = client.bottom - Vertical(25);
    // The band goes first, because the help icon lies on it and would otherwise be painted over.
    UtilPaintBand(dc, &band);
    m_headerIcons.Draw(dc, 0, TRUE, Horizontal(9), Vertical(8));
    // A dialog without help keeps its corner empty: no hand cursor, no click there.
    m_helpRect.SetRectEmpty();
    if (m_helpIcons.GetCount() == 0)
        return;
    const int left = Horizontal(8);
    // The rectangle that reacts to the mouse is a little larger than the icon: 30 pixels wide
    // against 24, and about one vertical dialog unit taller.
    m_helpRect.SetRect(left, client.bottom - Vertical(21), left + kHelpRectWidth,
                       client.bottom - Vertical(20) + kHelpIconSize);
    m_helpIcons.Draw(dc, 0, TRUE, m_helpRect.left, m_helpRect.top);
}

void CUtilDialog::ShowHelp()
{
    if (!m_helpTopic.IsEmpty() && g_helpOpener)
        g_helpOpener(m_helpTopic);
}

BOOL CUtilDialog::PreTranslateMessage(MSG* msg)
{
    // Help opens when F1 is released, so that holding it down opens the topic once.
    if (msg->message == WM_KEYUP && msg->wParam == VK_F1)
        ShowHelp();
    // The key still goes to the base, so the dialog's usual keyboard handling is unaffected by
    // help.
    return CDialog::PreTranslateMessage(msg);
}

BOOL CUtilDialog::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT cursor;
    if (m_handCursor && ::GetCursorPos(&cursor))
    {
        // The cursor position comes in screen coordinates, the help rectangle is in client
        // coordinates.
        ScreenToClient(&cursor);
        if (m_helpRect.PtInRect(cursor))
        {
            ::SetCursor(m_handCursor);
            // TRUE ends the handling here; the base would set its own cursor over the hand.
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(wnd, hitTest, message);
}

void CUtilDialog::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_helpRect.PtInRect(point))
        ShowHelp();
    CDialog::OnLButtonUp(flags, point);
}

void CUtilDialog::OnDestroy()
{
    CDialog::OnDestroy();
    // The system hand cursor is shared: it needs no release. A dialog run again finds no help
    // rectangle before its first paint.
    m_handCursor = NULL;
    m_helpRect.SetRectEmpty();
}

void UtilPaintBand(CDC* dc, LPCRECT rect)
{
    if (!dc || !dc->m_hDC || !rect || IsRectEmpty(rect))
        return;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    UtilGradientV(dc, rect, face, 0.2, 0.6);
    // The line is drawn after the gradient because it covers the gradient's top row.
    dc->FillSolidRect(rect->left, rect->top, rect->right - rect->left, 1, UtilColorDarken(face, 0.07));
}
