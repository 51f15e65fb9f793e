#include "intro/ApplicationIntro.h"

#include "intro/DialogIntro.h"

#include <ole2.h>

BOOL CApplicationIntro::InitInstance()
{
    // The browser control is an OLE object: it cannot be created on a thread without an apartment.
    const HRESULT ole = ::OleInitialize(nullptr);
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    {
        CDialogIntro dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return FALSE;
}
