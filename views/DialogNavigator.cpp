#include "views/DialogNavigator.h"

#include "app/AppHelp.h"
#include "app/FrameApplication.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDraw.h"

namespace
{
struct Article
{
    LPCSTR title;
    LPCSTR topic;
};

// The chapters of the guide book in the help file. The titles stand in for the book's own chapter
// titles until the book's text is supplied with the help content.
const Article kArticles[CDialogNavigator::ArticleCount] = {
    {"Chapter 1", "book\\chap1"},     {"Chapter 1a", "book\\chap1a"},   {"Chapter 2", "book\\chap2"},
    {"Chapter 2a", "book\\chap2a"},   {"Chapter 2b", "book\\chap2b"},   {"Chapter 2c", "book\\chap2c"},
    {"Chapter 3", "book\\chap3"},     {"Chapter 4", "book\\chap4"},     {"Chapter 4a", "book\\chap4a"},
    {"Chapter 5", "book\\chap5"},     {"Chapter 5", "book\\chap5a"},    {"Chapter 6", "book\\chap6"},
    {"Chapter 6a", "book\\chap6a"},   {"Chapter 6b", "book\\chap6b"},   {"Chapter 7", "book\\chap7"},
    {"Chapter 8", "book\\chap8"},     {"Chapter 8a", "book\\chap8a"},   {"Chapter 9", "book\\chap9"},
    {"Chapter 9a", "book\\chap9a"},   {"Chapter 10", "book\\chap10"},   {"Chapter 10a", "book\\chap10a"},
    {"Chapter 11", "book\\chap11"},   {"Chapter 11a", "book\\chap11a"}, {"Chapter 12", "book\\chap12"},
    {"Chapter 12a", "book\\chap12a"}, {"Chapter 13", "book\\chap13"},   {"Chapter 13a", "book\\chap13a"},
    {"Chapter 14", "book\\chap14"},   {"Chapter 14a", "book\\chap14a"}, {"Chapter 15", "book\\chap15"},
    {"Chapter 16", "book\\chap16"},   {"Chapter 17", "book\\chap17"},   {"Chapter 18", "book\\chap18"},
    {"Chapter 19", "book\\chap19"},   {"Chapter 20", "book\\chap20"},   {"Chapter 21", "book\\chap21"},
    {"Chapter 22", "book\\chap22"},   {"Chapter 23", "book\\chap23"},   {"Chapter 24", "book\\chap24"},
    {"Chapter 25", "book\\chap25"},   {"Chapter 26", "book\\chap26"},   {"Chapter 27", "book\\chap27"},
    {"Chapter 28", "book\\chap28"},   {"Chapter 29", "book\\chap29"},   {"Chapter 30", "book\\chap30"},
    {"Chapter 31", "book\\chap31"},   {"Chapter 32", "book\\chap32"},   {"Chapter 33", "book\\chap33"},
    {"Chapter 34", "book\\chap34"},   {"Chapter 35", "book\\chap35"},   {"Chapter 36", "book\\chap36"},
    {"Chapter 37", "book\\chap37"},   {"Chapter 38", "book\\chap38"},   {"Chapter 39", "book\\chap39"},
    {"Chapter 40", "book\\chap40"},   {"Chapter 41", "book\\chap41"},   {"Chapter 42", "book\\chap42"},
    {"Chapter 43", "book\\chap43"},   {"Chapter 44", "book\\chap44"},   {"Chapter 45", "book\\chap45"},
    {"Chapter 46", "book\\chap46"},   {"Chapter 47", "book\\chap47"},   {"Chapter 48", "book\\chap48"},
    {"Chapter 49", "book\\chap49"},   {"Chapter 50", "book\\chap50"},   {"Chapter 51", "book\\chap51"},
    {"Chapter 52", "book\\chap52"},   {"Chapter 54", "book\\chap54"},
};

struct ViewRow
{
    UINT icon;
    LPCSTR name;
};

const ViewRow kViews[] = {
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

CDialogNavigator::~CDialogNavigator()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogNavigator::CreatePane(CWnd* parent)
{
    return Create(IDD_NAVIGATOR, parent);
}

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
    return index >= 0 && index < ArticleCount ? kArticles[index].title : "";
}

LPCSTR CDialogNavigator::ArticleTopic(int index)
{
    return index >= 0 && index < ArticleCount ? kArticles[index].topic : "";
}

BOOL CDialogNavigator::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));

    m_views.SubclassDlgItem(IDC_NAV_VIEWS, this);
    m_views.Create(this, 48, 2);
    for (const ViewRow& view : kViews)
        m_views.AddItem(view.icon, view.name);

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
    if (CFrameApplication* frame = GetMainFrame())
        frame->SwitchView(m_views.GetCurSel(), FALSE, FALSE, 0);
}

void CDialogNavigator::OnArticleClick()
{
    if (m_article >= 0 && m_article < ArticleCount)
        ShowHelpTopic(kArticles[m_article].topic, nullptr);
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
        CRect list;
        m_views.GetWindowRect(&list);
        ScreenToClient(&list);
        list.InflateRect(1, 1);
        CBrush frame(m_modern ? UtilColorLighten(highlight, 0.2) : UtilColorDarken(face, 0.07));
        dc.FrameRect(list, &frame);
    }
}
