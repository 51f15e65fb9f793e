/*
 * Static controls with their own font, colours and, for links, a cursor and a target. The setters
 * store their values, and those for font and colours repaint the control at once. While painting,
 * the parent's colour message is reflected to CtlColor, which answers from the stored colours and
 * brush. The setters are ignored until the object has a suitable window, so it must be attached or
 * created first.
 */
#include "util/UtilLabels.h"

#include <string.h>

#include <utility>

#include "classlib/App.h"
#include "util/UtilShell.h"
#include "util/UtilWindow.h"

namespace
{
const COLORREF kLinkText = RGB(0, 0, 255);
const COLORREF kLinkBack = RGB(0xC0, 0xC0, 0xC0);

LOGFONTA DefaultGuiLogFont()
{
    LOGFONTA logFont = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    return logFont;
}

// A hollow brush paints nothing, so the colour is ignored in that case.
CBrush MakeBrush(BOOL hollow, COLORREF color)
{
    CBrush brush;
    if (hollow)
        brush.CreateStockObject(HOLLOW_BRUSH);
    else
        brush.CreateSolidBrush(color);
    return brush;
}

} // namespace

BEGIN_MESSAGE_MAP(CUtilLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CUtilLabel::CUtilLabel(COLORREF text, COLORREF back, BOOL hollowBrush)
    : m_text(text), m_back(back), m_brush(MakeBrush(hollowBrush, back))
{
}

void CUtilLabel::ApplyFont(LOGFONTA logFont, BOOL bold, BOOL italic, BOOL underline)
{
    // The structure was passed by value, so the caller's copy keeps its style.
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = italic ? TRUE : FALSE;
    logFont.lfUnderline = underline ? TRUE : FALSE;
    // The control's font is replaced before the old one is deleted.
    CFont made;
    made.CreateFontIndirect(&logFont);
    // The control only borrows the font handle; m_font must keep the font alive for as long as the
    // control may draw with it.
    SendMessage(WM_SETFONT, (WPARAM)made.m_hObject, TRUE);
    m_font = std::move(made);
    RedrawIfVisible();
}

// Virtual so that SetColors, written once here, also obeys the stricter test of CUtilLink.
BOOL CUtilLabel::AcceptsSetters()
{
    return IsWindow();
}

void CUtilLabel::SetColors(BOOL transparent, COLORREF text, COLORREF back)
{
    if (!AcceptsSetters())
        return;
    m_transparent = transparent;
    m_text = text;
    m_back = back;
    // Brush and colours must all be in place before the redraw, which repaints within the call and
    // so asks CtlColor straight away.
    m_brush = MakeBrush(transparent, back);
    RedrawIfVisible();
}

void CUtilLabel::RedrawIfVisible()
{
    if (IsWindowVisible())
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The brush stays owned by the label: the caller paints with the returned handle after this method
// has ended.
HBRUSH CUtilLabel::CtlColor(CDC* dc, UINT)
{
    dc->SetTextColor(m_text);
    if (m_transparent)
        dc->SetBkMode(TRANSPARENT);
    else
        dc->SetBkColor(m_back);
    return (HBRUSH)m_brush.m_hObject;
}

BEGIN_MESSAGE_MAP(CUtilLink, CUtilLabel)
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A grey box would show behind a transparent link on a coloured band: the brush starts hollow.
CUtilLink::CUtilLink() : CUtilLabel(kLinkText, kLinkBack, TRUE), m_cursor(::LoadCursorA(NULL, IDC_HAND)) {}

// Without SS_NOTIFY a static control lets the mouse through to its parent, so neither cursor nor
// click would work.
BOOL CUtilLink::AcceptsSetters()
{
    return IsWindow() && UtilIsStatic(this) && (GetStyle() & SS_NOTIFY) != 0;
}

void CUtilLink::SetTarget(LPCSTR target)
{
    if (AcceptsSetters())
        m_target = target ? target : "";
}

void CUtilLink::SetCursor(int cursorId)
{
    if (!AcceptsSetters())
        return;
    // Cursors from LoadCursor are shared: the one replaced needs no release.
    if (cursorId == 0)
        m_cursor = ::LoadCursorA(NULL, IDC_HAND);
    else if (cursorId == -1)
        m_cursor = ::LoadCursorA(NULL, IDC_ARROW);
    else
        m_cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(cursorId));
}

void CUtilLink::SetFont(int height, BOOL bold, BOOL italic, BOOL underline)
{
    if (!AcceptsSetters())
        return;
    LOGFONTA logFont = DefaultGuiLogFont();
    // The height goes in unconverted: a negative value means character height, a positive one cell
    // height.
    if (height != -1)
        logFont.lfHeight = height;
    ApplyFont(logFont, bold, italic, underline);
}

BOOL CUtilLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The handle is null when the cursor could not be loaded; the base class then chooses the
    // cursor.
    if (!m_cursor)
        return CUtilLabel::OnSetCursor(wnd, hitTest, message);
    ::SetCursor(m_cursor);
    return TRUE;
}

void CUtilLink::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_target.IsEmpty())
        UtilShellExecute(::GetParent(m_hWnd), "open", m_target, NULL, NULL, SW_SHOW);
    // The static control then tells its parent of the click (STN_CLICKED).
    CUtilLabel::OnLButtonDown(flags, point);
}

// The brush is solid while m_transparent keeps its default TRUE: the text is drawn without a box
// of its own over the brush's colour.
CUtilStaticColored::CUtilStaticColored()
    : CUtilLabel(GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE), FALSE)
{
}

void CUtilStaticColored::SetFont(LPCSTR face, int points, BOOL bold, BOOL italic, BOOL underline)
{
    if (!AcceptsSetters())
        return;
    LOGFONTA logFont = DefaultGuiLogFont();
    const size_t faceLength = face ? strlen(face) : 0;
    // LF_FACESIZE is 32 with the terminating zero: 31 characters fit, while 32 would be cut to
    // another name, so the default face stays.
    if (faceLength >= 1 && faceLength < LF_FACESIZE)
        lstrcpynA(logFont.lfFaceName, face, LF_FACESIZE);
    if (points != -1)
    {
        CClientDC screen(nullptr);
        // A point is 1/72 inch: 12 points at 96 pixels per inch give -16. The minus sign asks for
        // character height rather than cell height.
        logFont.lfHeight = -MulDiv(points, screen.GetDeviceCaps(LOGPIXELSY), 72);
    }
    ApplyFont(logFont, bold, italic, underline);
}
