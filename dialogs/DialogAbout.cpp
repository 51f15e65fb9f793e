/*
 * Runs the About box: OnInitDialog attaches the controls, translates the window and then fills in
 * product texts and link targets, which translation must not touch. The dialog paints its own
 * white background and green frame, and lets the user drag it by the picture. The licence, the
 * acknowledgements and F1 open help topics, while feedback goes through the caller's function if
 * there is one.
 */
#include "dialogs/DialogAbout.h"

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "data/DataContext.h"
#include "data/ProductInfo.h"
#include "data/Translator.h"
#include "dialogs/DialogFeedback.h"
#include "res/resource.h"
#include "util/HelpTopics.h"
#include "util/UtilDialog.h"
#include "util/UtilDraw.h"

namespace
{
// A COLORREF holds blue in its high byte (0x00BBGGRR), so this is pure blue, not red.
const COLORREF kLinkColor = 0xFF0000;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kFrameColor = RGB(93, 184, 43);
const int kPictureTop = 4;

// The address without its scheme, as the link shows it.
CString WithoutScheme(const CString& address)
{
    // Skips the three characters of the separator; an address without one is returned whole.
    const int scheme = address.Find("://");
    return scheme < 0 ? address : address.Mid(scheme + 3);
}

void LookLikeLink(CUtilLink& link)
{
    link.SetColors(FALSE, kLinkColor, kWhite);
    link.SetFont(-1, FALSE, FALSE, TRUE);
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogAbout, CDialog)
ON_WM_NCHITTEST()
ON_WM_PAINT()
ON_BN_CLICKED(IDC_ABOUT_THANKS, OnThanks)
ON_BN_CLICKED(IDC_ABOUT_FEEDBACK, OnFeedback)
ON_BN_CLICKED(IDC_ABOUT_LICENSE, OnLicense)
END_MESSAGE_MAP()

CDialogAbout::CDialogAbout(std::function<void()> runFeedback, CWnd* parent)
    : CDialog(IDD_ABOUT, parent), m_runFeedback(std::move(runFeedback))
{
}

CDialogAbout::~CDialogAbout() = default;

BOOL CDialogAbout::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_ABOUT_PICTURE, this);
    m_credits.SubclassDlgItem(IDC_ABOUT_CREDITS, this);
    m_siteLabel.SubclassDlgItem(IDC_ABOUT_SITE_LABEL, this);
    m_supportLabel.SubclassDlgItem(IDC_ABOUT_SUPPORT_LABEL, this);
    m_site.SubclassDlgItem(IDC_ABOUT_SITE, this);
    m_support.SubclassDlgItem(IDC_ABOUT_SUPPORT, this);
    m_book.SubclassDlgItem(IDC_ABOUT_BOOK, this);
    // The exclusions have to be registered before TranslateWindow runs, and the controls attached
    // before that.
    ExcludeFromTranslation(&m_site);
    ExcludeFromTranslation(&m_support);
    ExcludeFromTranslation(&m_credits);
    ExcludeFromTranslation(&m_book);
    ExcludeFromTranslation(&m_picture);
    GetTranslator()->TranslateWindow(TRUE, FALSE, this, IDD_ABOUT);
    // Set after the translation, so that the application name is what the title bar text ends up
    // as.
    SetWindowText(AfxGetApp()->m_pszAppName);

    m_site.SetTarget(kProductWebSite);
    LookLikeLink(m_site);
    m_site.SetWindowText(WithoutScheme(kProductWebSite));
    m_support.SetTarget(CString("mailto:") + kProductSupportAddress);
    LookLikeLink(m_support);
    m_support.SetWindowText(kProductSupportAddress);

    m_credits.SetWindowText(kProductCredits);
    m_credits.SetColors(FALSE, kBlack, kWhite);
    m_siteLabel.SetColors(FALSE, kBlack, kWhite);
    m_supportLabel.SetColors(FALSE, kBlack, kWhite);

    m_book.SetTarget(kProductBookAuthorSite);
    LookLikeLink(m_book);
    m_book.SetWindowText(kProductBookLine);

    RECT client{}, picture{};
    GetClientRect(&client);
    m_picture.GetWindowRect(&picture);
    ScreenToClient(&picture);
    RECT band = client;
    // The band is as wide as the client area but only as tall as the picture, so centring moves
    // the picture sideways and puts it at the top edge. kPictureTop then lowers it by 4 pixels.
    band.bottom = band.top + (picture.bottom - picture.top);
    UtilCenterRect(&band, &picture);
    m_picture.SetWindowPos(nullptr, picture.left, picture.top + kPictureTop, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CDialogAbout::PreTranslateMessage(MSG* msg)
{
    // Key messages go to the control with the focus, so F1 is caught here before it is dispatched.
    // The message still continues to the base class.
    if (msg->message == WM_KEYUP && msg->wParam == VK_F1)
        CUtilDialog::OpenHelpTopic(kHelpAbout);
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CDialogAbout::OnNcHitTest(CPoint point)
{
    // The box has no caption: it is dragged by its picture.
    RECT picture{};
    // Hit tests can arrive before OnInitDialog has attached the picture.
    if (m_picture.IsWindow())
    {
        // WM_NCHITTEST gives screen coordinates, as GetWindowRect does, so no conversion is
        // needed. HTCAPTION makes Windows treat the spot as a title bar and do the dragging.
        m_picture.GetWindowRect(&picture);
        if (::PtInRect(&picture, POINT{point.x, point.y}))
            return HTCAPTION;
    }
    return Default();
}

void CDialogAbout::OnPaint()
{
    // CPaintDC also validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CBrush frame(kFrameColor);
    // FrameRect draws a border one pixel wide, so three nested ones make a frame of three pixels.
    for (int i = 0; i < 3; ++i)
    {
        ::FrameRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(frame.GetSafeHandle()));
        ::InflateRect(&client, -1, -1);
    }
}

void CDialogAbout::OnThanks()
{
    CUtilDialog::OpenHelpTopic(kHelpAcknowledgements);
}

void CDialogAbout::OnLicense()
{
    CUtilDialog::OpenHelpTopic(kHelpLicense);
}

void CDialogAbout::OnFeedback()
{
    // The caller's function replaces the built-in form entirely; the modal form below is only for
    // an empty one.
    if (m_runFeedback)
    {
        m_runFeedback();
        return;
    }
    CDialogFeedback feedback(nullptr);
    feedback.DoModal();
}
