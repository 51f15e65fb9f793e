/*
 * Hosts the day table under a strip of three tabs and passes on to it what the user does on the
 * page. A tab's index doubles as the table's mode, so SelectTab moves the strip, remembers the
 * index and gives the table the same number. Menu commands that reach the page are forwarded to
 * the table's own handlers, and most calls from outside are thin wrappers around table methods.
 * OnInitDialog inserts the tabs and creates the table before it selects the saved tab, because
 * SelectTab checks the tab count.
 */
#include "views/DialogDayByDay.h"

#include "data/DataContext.h"
#include "data/Settings.h"
#include "data/Translator.h"
#include "util/UtilDraw.h"
#include "views/PageHeader.h"
#include "views/PageKeys.h"

namespace
{
// The position here is the tab index, the stored setting and the table's mode at once, so the
// order must not change.
const char* const kTabNames[] = {"All Days", "Dates", "Cycles"};
} // namespace

BEGIN_MESSAGE_MAP(CDialogDayByDay, CDialogViewPage)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_NOTIFY(TCN_SELCHANGE, IDC_DAYBYDAY_TABS, OnTabChanged)
ON_COMMAND(ID_TABLE_EDIT, OnTableEdit)
ON_COMMAND(ID_TABLE_SAVEAS, OnTableSaveAs)
ON_COMMAND(ID_TABLE_PRINT, OnTablePrint)
ON_COMMAND(ID_TABLE_COLUMNS, OnTableColumns)
END_MESSAGE_MAP()

CDialogDayByDay::CDialogDayByDay() : CDialogViewPage(IDD_DAYBYDAY) {}

CDialogDayByDay::~CDialogDayByDay()
{
    // Destroyed here, while the member controls and the table still exist to receive their closing
    // messages.
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialogDayByDay::OnInitDialog()
{
    CDialogViewPage::OnInitDialog();
    m_accel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    m_intro.SubclassDlgItem(IDC_DAYBYDAY_INTRO, this);
    m_intro.SetColors(TRUE, ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 255));
    m_tabs.SubclassDlgItem(IDC_DAYBYDAY_TABS, this);
    m_tabs.SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(DluToPixels(45, TRUE), DluToPixels(10, FALSE)));
    for (int i = 0; i < 3; ++i)
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer, but inserting an item only reads the text.
        item.pszText = const_cast<LPSTR>(kTabNames[i]);
        m_tabs.InsertItem(i, &item);
    }
    if (m_table.CreateTable(this))
    {
        // Only the position is set, the zero size being ignored; OnSize gives the table its
        // extent.
        m_table.SetWindowPos(nullptr, DluToPixels(1, TRUE), DluToPixels(37, FALSE), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SelectTab(ReadSettingInt(SettingId::CritDataPage));
    }
    return TRUE;
}

BOOL CDialogDayByDay::PreTranslateMessage(MSG* msg)
{
    if (TranslateAccelIfVisible(this, m_accel, msg))
        return TRUE;
    return CDialogViewPage::PreTranslateMessage(msg);
}

void CDialogDayByDay::SelectTab(int tab)
{
    // A stored value such as 5, or the -1 of a strip without a selection, ends here and changes
    // nothing.
    if (tab < 0 || tab > 2 || !m_tabs.IsWindow() ||
        tab >= static_cast<int>(m_tabs.SendMessage(TCM_GETITEMCOUNT)))
        return;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back through OnTabChanged.
    m_tabs.SendMessage(TCM_SETCURSEL, tab);
    m_selectedTab = tab;
    m_table.SetMode(tab);
}

void CDialogDayByDay::OnTabChanged(NMHDR* /*header*/, LRESULT* result)
{
    *result = 0;
    SelectTab(static_cast<int>(m_tabs.SendMessage(TCM_GETCURSEL)));
}

void CDialogDayByDay::ForwardToTable(UINT command)
{
    // Only the table's own handlers: a command it did not handle would come back to the page.
    if (m_table.IsWindow())
        m_table.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

void CDialogDayByDay::OnTableEdit()
{
    ForwardToTable(ID_TABLE_EDIT);
}

void CDialogDayByDay::OnTableSaveAs()
{
    ForwardToTable(ID_TABLE_SAVEAS);
}

void CDialogDayByDay::OnTablePrint()
{
    ForwardToTable(ID_TABLE_PRINT);
}

void CDialogDayByDay::OnTableColumns()
{
    ForwardToTable(ID_TABLE_COLUMNS);
}

void CDialogDayByDay::ReloadTable()
{
    if (m_table.IsWindow())
        m_table.ResetPeriod();
}

void CDialogDayByDay::RefreshTable()
{
    if (m_table.IsWindow())
        m_table.Refresh();
}

BOOL CDialogDayByDay::OnDaySaved(const COleDateTime& day)
{
    if (day.GetStatus() != COleDateTime::valid)
        return FALSE;
    // The result is not passed on: a valid day gives TRUE even when the table has no row for it.
    m_table.UpdateDayRow(day);
    return TRUE;
}

void CDialogDayByDay::SaveSettings()
{
    if (!IsWindow())
        return;
    WriteSettingInt(SettingId::CritDataPage, m_selectedTab);
    m_table.SaveSettings();
}

void CDialogDayByDay::SaveAs()
{
    m_table.SaveAs();
}

void CDialogDayByDay::Print()
{
    m_table.Print();
}

void CDialogDayByDay::SetModernStyle(BOOL modern)
{
    CDialogViewPage::SetModernStyle(modern);
    if (m_intro.IsWindow())
        m_intro.Invalidate(TRUE);
}

void CDialogDayByDay::ApplyLanguage(int write, LPCSTR title)
{
    if (IsWindow())
        GetTranslator()->TranslateWindow(write, FALSE, this, IDD_DAYBYDAY);
    m_table.ApplyLanguage(write);
    CDialogViewPage::ApplyLanguage(write, title);
    if (m_intro.IsWindow())
        m_intro.Invalidate(TRUE);
}

void CDialogDayByDay::OnSize(UINT type, int cx, int cy)
{
    CDialogViewPage::OnSize(type, cx, cy);
    // A WM_SIZE can arrive during creation, before OnInitDialog has attached the tabs.
    if (!m_tabs.IsWindow())
        return;
    // From the client rectangle: the frame asks a page it shows to lay itself out with a size of 0.
    CRect client;
    GetClientRect(&client);
    // The strip is made just as wide as its tabs plus a margin: with three tabs of 90 pixels and a
    // margin of 4 it becomes 274.
    int width = DluToPixels(2, TRUE);
    const int count = static_cast<int>(m_tabs.SendMessage(TCM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i)
    {
        CRect tab;
        m_tabs.SendMessage(TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
        width += tab.Width();
    }
    CRect tabs;
    m_tabs.GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    m_tabs.MoveWindow(tabs.left, tabs.top, width, tabs.Height());
    if (m_table.IsWindow())
        m_table.SetWindowPos(nullptr, 0, 0, client.Width() - DluToPixels(1, TRUE),
                             client.Height() - DluToPixels(1, FALSE),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogDayByDay::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPageHeader(&dc, client, m_title, m_modern);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The band covers 21 to 35 vertical dialog units and the line one more, which ends just above
    // the table at 37.
    CRect band(DluToPixels(1, TRUE), DluToPixels(21, FALSE), client.right, DluToPixels(35, FALSE));
    dc.FillSolidRect(&band, face);
    CRect line(band.left, band.bottom, band.right, band.bottom + DluToPixels(1, FALSE));
    dc.FillSolidRect(&line, UtilColorDarken(face, 0.15));
}

HBRUSH CDialogDayByDay::OnCtlColor(CDC* dc, CWnd* /*wnd*/, UINT /*type*/)
{
    // The text background has to match the brush, or the text would stand in boxes of another
    // colour. The brush stays owned by m_white.
    dc->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(m_white.m_hObject);
}
