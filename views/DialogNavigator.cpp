/*
 * Turns a choice in the view list into a menu command for the main window, and a click on the
 * article link into an open chapter of the help file. OnInitDialog attaches the control members to
 * the template's items, reads the article number from the settings and at once stores the one for
 * the next start, so each start moves a chapter on. Choosing a view depends on the list rows,
 * ViewPageIndex and the command table keeping the same order.
 */
#include "views/DialogNavigator.h"

#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"
#include "views/PageKeys.h"

namespace
{
struct Article
{
    LPCSTR title;
    LPCSTR topic;
};

// The chapters of the guide book in the help file, in the order of the daily article; made from the
// book's table of chapters, which titles the pages too.
#include "BookChapters.inc"
// The functions below check an index against ArticleCount alone, so a shorter table would be read
// past its end and a longer one would have chapters that are not reached.
static_assert(kBookChapterCount == CDialogNavigator::ArticleCount,
              "the book's table has one row per article");

// The order is that of ViewPageIndex and of kViewCommands in OnViewSelChange, which finds the
// command by row number.
const CUtilListBoxIcons::Item kViews[] = {
    {IDI_VIEW_MONTH, "Month"},
    {IDI_VIEW_HALFYEAR, "Half a Year"},
    {IDI_VIEW_DAYBYDAY, "Day by Day"},
    {IDI_VIEW_CHART, "Chart"},
};
} // namespace

BEGIN_MESSAGE_MAP(CDialogNavigator, CDialog)
ON_LBN_SELCHANGE(IDC_NAV_VIEWS, OnViewSelChange)
ON_STN_CLICKED(IDC_NAV_ARTICLE, OnArticleClick)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogNavigator::CDialogNavigator() : CDialog(IDD_NAVIGATOR) {}

// The window goes while the members attached to its controls still exist; the base destructor runs
// only after they are gone.
CDialogNavigator::~CDialogNavigator()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogNavigator::CreatePane(CWnd* parent)
{
    return Create(IDD_NAVIGATOR, parent);
}

// A stored 5 shows article 5 and gives 6 for the next start; 67, the last, shows 67 and gives 0. A
// number out of range, such as -1 or 68, counts as 0.
int CDialogNavigator::ArticleToShow(int stored, int& next)
{
    if (stored < 0 || stored >= ArticleCount)
    {
        next = 1;
        return 0;
    }
    next = stored == ArticleCount - 1 ? 0 : stored + 1;
    return stored;
}

LPCSTR CDialogNavigator::ArticleTitle(int index)
{
    return index >= 0 && index < ArticleCount ? kBookChapters[index].title : "";
}

LPCSTR CDialogNavigator::ArticleTopic(int index)
{
    return index >= 0 && index < ArticleCount ? kBookChapters[index].topic : "";
}

BOOL CDialogNavigator::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));

    m_views.SubclassDlgItem(IDC_NAV_VIEWS, this);
    m_views.Create(this, 48, 2);
    m_views.AddItems(kViews, static_cast<int>(sizeof kViews / sizeof kViews[0]));

    // The link's text is a chapter title set below, not a text of the template.
    ExcludeFromTranslation(GetDlgItem(IDC_NAV_ARTICLE));
    m_articleLink.SubclassDlgItem(IDC_NAV_ARTICLE, this);
    m_articleLink.SetFont(0, FALSE, FALSE, TRUE);
    m_articleLink.SetColors(TRUE, RGB(0, 0, 255), ::GetSysColor(COLOR_BTNFACE));
    m_articleLabel.SubclassDlgItem(IDC_NAV_ARTICLE_LABEL, this);
    m_articleLabel.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE));

    int next = 0;
    m_article = ArticleToShow(ReadSettingInt(SettingId::ArticleNo), next);
    WriteSettingInt(SettingId::ArticleNo, next);
    SetDlgItemText(IDC_NAV_ARTICLE, ArticleTitle(m_article));
    return TRUE;
}

BOOL CDialogNavigator::PreTranslateMessage(MSG* msg)
{
    if (TranslatePageKeys(this, m_accel, kHelpOverview, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CDialogNavigator::OnViewSelChange()
{
    // The row's view command, as the View menu gives it: the main window switches the page.
    static const UINT kViewCommands[] = {ID_SWITCH_MONTH, ID_SWITCH_HALFYEAR, ID_SWITCH_DAYBYDAY,
                                         ID_SWITCH_CHART};
    // Without a selection this is -1, which the range check below turns away.
    const int row = m_views.GetCurSel();
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && ::IsWindow(main->GetSafeHwnd()) && row >= 0 &&
        row < static_cast<int>(sizeof kViewCommands / sizeof kViewCommands[0]))
        main->SendMessage(WM_COMMAND, kViewCommands[row]);
}

void CDialogNavigator::OnArticleClick()
{
    if (m_article >= 0 && m_article < ArticleCount)
        CUtilDialog::OpenHelpTopic(kBookChapters[m_article].topic);
}

void CDialogNavigator::SetModernStyle(BOOL modern)
{
    m_modern = modern ? TRUE : FALSE;
    m_views.SetModern(m_modern);
    if (IsWindow())
        Invalidate(TRUE);
}

CString CDialogNavigator::GetViewName(int row) const
{
    CString name;
    if (row < 0 || row > ViewChart || !m_views.IsWindow())
        return name;
    m_views.GetText(row, name);
    return name;
}

void CDialogNavigator::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // In the classic style only the two-pixel stripe is drawn here; the rest stays as the
    // background was erased.
    if (m_modern)
    {
        dc.FillSolidRect(r, m_uxTheme.GetButtonColor(1));
        dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + 2), highlight);
    }
    else
    {
        dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + 2), UtilColorDarken(face, 0.25));
    }
    if (m_views.IsWindow())
    {
        // Brought from screen to pane coordinates and widened by one pixel, so that the frame lies
        // just outside the list's window.
        CRect list;
        m_views.GetWindowRect(&list);
        ScreenToClient(&list);
        list.InflateRect(1, 1);
        CBrush frame(m_modern ? UtilColorLighten(highlight, 0.2) : UtilColorDarken(face, 0.07));
        dc.FrameRect(list, &frame);
    }
    // Comes last, or the fill above would cover the held controls.
    m_held.Paint(m_hWnd, dc.m_hDC);
}

void CDialogNavigator::HoldControls(BOOL hold)
{
    if (!hold)
    {
        m_held.Release();
        return;
    }
    m_held.Hold();
    m_held.Show(m_articleLabel.m_hWnd, TRUE);
    m_held.Show(m_articleLink.m_hWnd, TRUE);
}
