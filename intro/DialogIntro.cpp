/*
 * Shows numbered local pages in a browser control, in a window along the right edge of the work
 * area. OnInitDialog attaches the buttons, creates the browser, places the window and then loads
 * the first page. After that Back and Next change m_page, from which ShowPage takes the file and
 * UpdateTitle the caption and the state of the buttons. Layout runs again on every size message.
 */
#include "intro/DialogIntro.h"

#include "util/UtilDialogUnits.h"
#include "util/UtilPath.h"

namespace
{
const char kTitle[] = "Lunavell Quick Intro - Page";

struct WorkAreaOverride
{
    bool active = false;
    RECT area{};
};

// One instance serves all dialogs: OverrideWorkArea writes it and PlaceWindow reads it, so an
// override has to be set before the dialog opens.
WorkAreaOverride& WorkArea()
{
    static WorkAreaOverride instance;
    return instance;
}

// Moves a control without resizing it; a control whose window does not exist stays as it is.
void MoveControl(CWnd& control, int x, int y)
{
    if (control.m_hWnd != nullptr && ::IsWindow(control.m_hWnd))
        control.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

CRect IntroWindowRect(const RECT& workArea, int preferredWidth)
{
    // With a work area from 0 to 1920 and a preferred width of 700, half is 960, so the window
    // spans 1220 to 1920. In one 1024 wide it gets 512.
    const int half = (workArea.right - workArea.left) / 2;
    const int width = preferredWidth < half ? preferredWidth : half;
    return CRect(workArea.right - width, workArea.top, workArea.right, workArea.bottom);
}

CString IntroPagePath(int page)
{
    CString path;
    if (page < 0 || page >= kIntroPageCount)
        return path;
    CPathParts parts;
    CString folder = parts.dir;
    // Without its trailing separator the folder joins with exactly one backslash, whether or not
    // it came with one.
    folder.TrimRight("\\/");
    parts.SetDir(folder + "\\Zelvo");
    // The first page has no number: page 0 is index.htm, page 3 is index3.htm.
    CString name = "index";
    if (page > 0)
        name.Format("index%d", page);
    parts.SetName(name);
    parts.SetExt("htm");
    parts.MakePath(path);
    return path;
}

BEGIN_MESSAGE_MAP(CDialogIntro, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_SIZE()
ON_BN_CLICKED(IDC_INTRO_BACK, OnBack)
ON_BN_CLICKED(IDC_INTRO_NEXT, OnNext)
END_MESSAGE_MAP()

CDialogIntro::CDialogIntro(CWnd* pParent)
    : CDialog(IDD, pParent), m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
}

void CDialogIntro::OverrideWorkArea(const RECT* workArea)
{
    WorkArea().active = workArea != nullptr;
    if (workArea != nullptr)
        WorkArea().area = *workArea;
}

BOOL CDialogIntro::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The buttons come before CreateBrowser, which needs the window of m_close to set the tab
    // order.
    m_close.SubclassDlgItem(IDCANCEL, this);
    m_next.SubclassDlgItem(IDC_INTRO_NEXT, this);
    m_back.SubclassDlgItem(IDC_INTRO_BACK, this);
    CreateBrowser();

    PlaceWindow();
    ShowPage();
    UpdateTitle();
    // Moving the window sends a size message only if its size changes, so the layout is also done
    // here.
    RepositionControls();
    return TRUE;
}

void CDialogIntro::CreateBrowser()
{
    // Without the control the window still opens: its pages stay blank, Back, Next and Close work.
    if (!m_browser.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this,
                          IDC_INTRO_BROWSER))
        return;
    // In the tab order between Close and Back.
    m_browser.SetWindowPos(&m_close, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CDialogIntro::PlaceWindow()
{
    RECT workArea = WorkArea().area;
    if (!WorkArea().active)
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const CRect place = IntroWindowRect(workArea, DluToPixels(400, TRUE));
    MoveWindow(&place, TRUE);
}

void CDialogIntro::ShowPage()
{
    const CString path = IntroPagePath(m_page);
    if (!path.IsEmpty())
        m_browser.Navigate(path, nullptr, nullptr, nullptr, nullptr);
}

void CDialogIntro::UpdateTitle()
{
    CString caption;
    // Pages count from 0 inside and from 1 in the caption: m_page 0 shows "1/5".
    caption.Format("%s %d/%d", kTitle, m_page + 1, kIntroPageCount);
    SetWindowText(caption);
    // Disabling Back on the first page and Next on the last keeps m_page within 0 to 4, since
    // OnBack and OnNext do not check it.
    if (m_back.m_hWnd != nullptr)
        m_back.EnableWindow(m_page > 0);
    if (m_next.m_hWnd != nullptr)
        m_next.EnableWindow(m_page < kIntroPageCount - 1);
}

void CDialogIntro::RepositionControls()
{
    CRect client;
    GetClientRect(&client);
    // A size message can arrive while the dialog is being created, before the browser exists.
    if (m_browser.m_hWnd != nullptr && ::IsWindow(m_browser.m_hWnd))
    {
        const int side = DluToPixels(3, TRUE);
        const int top = DluToPixels(3, FALSE);
        const int band = DluToPixels(17, FALSE);
        m_browser.MoveWindow(client.left + side, client.top + top, client.Width() - 2 * side,
                             client.Height() - top - band);
    }
    // The buttons start 14 units above the bottom edge, inside the 17 units that the page leaves
    // free.
    const int buttonTop = client.bottom - DluToPixels(14, FALSE);
    MoveControl(m_back, client.left + DluToPixels(3, TRUE), buttonTop);
    MoveControl(m_next, client.left + DluToPixels(63, TRUE), buttonTop);
    MoveControl(m_close, client.right - DluToPixels(39, TRUE), buttonTop);
    Invalidate();
}

void CDialogIntro::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    // The spare space is halved and rounded up: a 35 pixel client with a 32 pixel icon gives (35 -
    // 32 + 1) / 2 = 2.
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR CDialogIntro::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CDialogIntro::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    RepositionControls();
}

void CDialogIntro::OnBack()
{
    --m_page;
    ShowPage();
    UpdateTitle();
}

void CDialogIntro::OnNext()
{
    ++m_page;
    ShowPage();
    UpdateTitle();
}
