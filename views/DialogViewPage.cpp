#include "views/DialogViewPage.h"

#include "views/PageHeader.h"

BEGIN_MESSAGE_MAP(CDialogViewPage, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogViewPage::CDialogViewPage(UINT templateId) : CDialog(templateId) {}

BOOL CDialogViewPage::CreatePage(CWnd* parent)
{
    return Create(m_nIDTemplate, parent);
}

void CDialogViewPage::ApplyLanguage(int /*write*/, LPCSTR title)
{
    // The page's own texts are translated here by the window translator (CTranslator::TranslateWindow)
    // once it exists.
    m_title = title != nullptr ? title : "";
    if (!IsWindow())
        return;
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
