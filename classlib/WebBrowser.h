// The system's web-browser control in a child window of ours, with the small OLE container it needs.
#pragma once
#include <ole2.h>

#include <functional>

#include "classlib/Wnd.h"

class CWebBrowser : public CWnd
{
    DECLARE_DYNCREATE(CWebBrowser)
  public:
    CWebBrowser();
    ~CWebBrowser() override;
    CWebBrowser(const CWebBrowser&) = delete;
    CWebBrowser& operator=(const CWebBrowser&) = delete;

    // The host window and the control in it; the class name is ignored. FALSE, with no window left,
    // when either cannot be created (the control needs OLE initialised on this thread).
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID) override;
    // The optional arguments may be NULL for empty ones. Nothing happens without a control.
    void Navigate(LPCSTR lpszURL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                  VARIANT* Headers);

    // Tests: creates the control in place of the system (an empty function restores it).
    static void SetControlFactory(std::function<HRESULT(IUnknown** control)> factory);
    // Tests: receives every address given to Navigate instead of the control.
    static void SetNavigateHook(std::function<void(CWebBrowser* browser, LPCSTR url)> hook);

  protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    class Site;
    BOOL CreateControl();
    void ReleaseControl();

    Site* m_site = nullptr;
    IOleObject* m_object = nullptr;
    IDispatch* m_dispatch = nullptr;
};
