/*
 * Paints a toolbar through the custom-draw notifications its parent hands on: the pre-paint stage
 * draws the bar with its separators and asks for item notifications, and each item stage draws one
 * button in a buffer and copies it to the bar. Painting depends on the image list being ready, so
 * SetImageSize has to succeed before AddImage, SetModern or HandleCustomDraw have an effect.
 */
#include "util/UtilToolBar.h"

#include "util/UtilDraw.h"

BEGIN_MESSAGE_MAP(CUtilToolBar, CToolBar)
END_MESSAGE_MAP()

CUtilToolBar::~CUtilToolBar() = default;

BOOL CUtilToolBar::SetImageSize(int px)
{
    m_imageSize = px;
    m_imagesReady = m_images.SetSize(px);
    if (m_hWnd)
    {
        SetIndent(kIndent);
        // Wine leaves the buttons where they are until something else lays them out; setting the
        // extended style to what it is does that everywhere.
        SetExtendedStyle(GetExtendedStyle());
    }
    return m_imagesReady;
}

BOOL CUtilToolBar::AddImage(UINT iconId)
{
    // The size is 16 from the start and proves nothing by itself; m_imagesReady tells that
    // SetImageSize succeeded.
    if (!m_hWnd || m_imageSize <= 0 || !m_imagesReady)
        return FALSE;
    return m_images.Add(iconId);
}

void CUtilToolBar::SetModern(BOOL modern)
{
    if (!m_hWnd || !m_imagesReady)
        return;
    m_modern = modern;
    Invalidate();
}

BOOL CUtilToolBar::HandleCustomDraw(UINT id, NMHDR* header, LRESULT* result)
{
    if (!m_imagesReady || !m_hWnd || id != static_cast<UINT>(GetDlgCtrlID()) || !header || !result)
        return FALSE;
    *result = CDRF_SKIPDEFAULT;
    if (header->code != static_cast<UINT>(NM_CUSTOMDRAW) || header->hwndFrom != m_hWnd)
        return FALSE;

    NMCUSTOMDRAW* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    CDC* target = CDC::FromHandle(draw->hdc);
    if (draw->dwDrawStage == CDDS_PREPAINT)
    {
        RECT client;
        GetClientRect(&client);
        DrawBar(target, client);
        *result = CDRF_NOTIFYITEMDRAW;
    }
    else if (draw->dwDrawStage == CDDS_ITEMPREPAINT)
    {
        if (CDC* dc = m_buttonBuffer.Begin(target, &draw->rc))
        {
            // The button is drawn in coordinates of its own: one from 30 to 54 on the bar becomes
            // 0 to 24 here.
            const RECT button = {0, 0, draw->rc.right - draw->rc.left, draw->rc.bottom - draw->rc.top};
            DrawButton(dc, static_cast<UINT>(draw->dwItemSpec), button, draw->uItemState);
            m_buttonBuffer.Blit();
        }
    }
    return TRUE;
}

void CUtilToolBar::DrawBar(CDC* target, const RECT& client)
{
    CUtilMemDC buffer;
    CDC* dc = buffer.Begin(target, &client);
    if (!dc)
        return;
    m_painter.Draw(dc, &client, UtilItemToolbarFace, m_modern);
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i)
    {
        TBBUTTON button = {};
        RECT item;
        if (!GetButton(i, &button) || button.fsStyle != TBSTYLE_SEP || !GetItemRect(i, &item))
            continue;
        const int height = item.bottom - item.top;
        // The line is two pixels wide and leaves a sixth of the height free at each end: a
        // separator at 40 to 48, 24 high, gets a line from 44 to 46 with 4 free above and below.
        const int x = item.left + (item.right - item.left) / 2;
        const RECT line = {x, item.top + height / 6, x + 2, item.bottom - height / 6};
        m_painter.Draw(dc, &line, UtilItemToolbarSeparator, m_modern);
    }
    buffer.Blit();
}

void CUtilToolBar::DrawButton(CDC* dc, UINT command, const RECT& rect, UINT state)
{
    m_painter.Draw(dc, &rect, UtilItemToolbarFace, m_modern);
    const RECT face = {rect.left, rect.top + 1, rect.right, rect.bottom - 1};
    // Pressed is tested first, so a checked button shows as pressed while the mouse holds it down.
    if (state & CDIS_SELECTED)
        m_painter.Draw(dc, &face, UtilItemToolbarPressed, m_modern);
    else if (state & (CDIS_CHECKED | CDIS_HOT))
        m_painter.Draw(dc, &face, UtilItemToolbarHot, m_modern);

    TBBUTTON button = {};
    const int index = CommandToIndex(command);
    // The face is painted by now; a command without a button only goes without its image.
    if (index < 0 || !GetButton(index, &button))
        return;
    const int size = m_images.GetSize();
    // Centred, then one pixel right and down: an image of 16 on a face from 0 to 24 starts at 12 -
    // 8 + 1 = 5.
    const int x = face.left + (face.right - face.left) / 2 - size / 2 + 1;
    const int y = face.top + (face.bottom - face.top) / 2 - size / 2 + 1;
    m_images.Draw(dc, button.iBitmap, !(state & (CDIS_GRAYED | CDIS_DISABLED)), x, y);
}
