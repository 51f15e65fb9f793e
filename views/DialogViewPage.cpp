/*
 * Creates the view pages as child dialogs and paints their header band. Title and style are kept
 * in members that OnPaint reads, so both may be set before the window exists; on a live window a
 * change also invalidates the page. Both CreatePage overloads first ask the one shared hook, which
 * can refuse a page before a window is made.
 */
#include "views/DialogViewPage.h"

#include "data/DataContext.h"
#include "data/Translator.h"
#include "util/UtilDialogTemplate.h"
#include "views/PageHeader.h"

namespace
{
ViewPageCreateHook g_createHook = nullptr;
} // namespace

void SetViewPageCreateHook(ViewPageCreateHook hook)
{
    g_createHook = hook;
}

BEGIN_MESSAGE_MAP(CDialogViewPage, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogViewPage::CDialogViewPage(UINT templateId) : CDialog(templateId) {}

BOOL CDialogViewPage::CreatePage(CWnd* parent, const std::vector<UINT>& hiddenControls)
{
    if (g_createHook != nullptr && !g_createHook(*this))
        return FALSE;
    CUtilDialogTemplate hiding;
    // With nothing to hide, or when the template cannot be loaded, the page is made from the plain
    // resource and its controls stay as designed.
    if (hiddenControls.empty() || !hiding.Load(AfxGetResourceHandle(), m_nIDTemplate))
        return Create(m_nIDTemplate, parent);
    hiding.HideControls(hiddenControls);
    m_pParentWnd = parent;
    return CreateIndirect(hiding.Get(), parent);
}

BOOL CDialogViewPage::CreatePage(CWnd* parent, const CUtilDialogTemplate& made)
{
    if (g_createHook != nullptr && !g_createHook(*this))
        return FALSE;
    m_pParentWnd = parent;
    return CreateIndirect(made.Get(), parent);
}

void CDialogViewPage::ApplyLanguage(int write, LPCSTR title)
{
    m_title = title != nullptr ? title : "";
    m_languageWrite = write;
    // Before creation only the title and write are kept; the controls are translated only by a
    // call made once the window exists.
    if (!IsWindow())
        return;
    GetTranslator()->TranslateWindow(write, FALSE, this, m_nIDTemplate);
    // Never shown on a child page, but it names the page to whoever looks at the windows.
    SetWindowText(m_title);
    Invalidate(TRUE);
}

void CDialogViewPage::SetModernStyle(BOOL modern)
{
    m_modern = modern ? TRUE : FALSE;
    if (IsWindow())
        Invalidate(TRUE);
}

void CDialogViewPage::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPageHeader(&dc, client, m_title, m_modern);
}
