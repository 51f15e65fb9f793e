/*
 * Hosts the system's web-browser control in a plain child window. Creating the window also makes
 * the COM object, gives it a client site and activates it in place; if a step fails, the steps
 * before it are undone. The window then holds one reference each to the site, the object and its
 * dispatch interface until it is destroyed. Navigation goes through a late-bound call on the
 * dispatch interface, and resizing through the object's in-place interface. Two process-wide
 * function slots, empty at first, can take the place of the control's creation and of navigation.
 */
#include "classlib/WebBrowser.h"

#include <oleauto.h>

namespace
{
// The system's web-browser control.
const CLSID kWebBrowserClassId = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// Its method Navigate.
const DISPID kDispatchNavigate = 0x68;

// A static inside a function is built at its first use, so a setter called while other globals are
// still being constructed finds it ready.
std::function<HRESULT(IUnknown**)>& ControlFactory()
{
    static std::function<HRESULT(IUnknown**)> factory;
    return factory;
}

std::function<void(CWebBrowser*, LPCSTR)>& NavigateHook()
{
    static std::function<void(CWebBrowser*, LPCSTR)> hook;
    return hook;
}
} // namespace

// What an in-place control asks of its container: the host window as its place, no menus, no borders,
// no document window of ours.
class CWebBrowser::Site : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame
{
  public:
    explicit Site(HWND host) : m_host(host) {}

    // Each base has its own vtable pointer, so every answer must be cast to the exact base asked
    // for before it is stored as void*. IUnknown is answered through the IOleClientSite base
    // alone, because COM tells objects apart by comparing that pointer.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
            *ppv = static_cast<IOleInPlaceFrame*>(this);
        else
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out counts as a reference of the caller, who releases it.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied to a local because m_refs no longer exists after the delete.
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    // The host window goes before the site does.
    void Detach() { m_host = nullptr; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        if (ppmk != nullptr)
            *ppmk = nullptr;
        return E_NOTIMPL;
    }
    // The out pointer is cleared even on refusal, so the control cannot take an old value in it
    // for a container.
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override
    {
        if (ppContainer != nullptr)
            *ppContainer = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(WINBOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        if (phwnd == nullptr)
            return E_POINTER;
        *phwnd = m_host;
        // After Detach a control that still holds the site gets a failure here instead of a dead
        // window handle.
        return m_host != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return m_host != nullptr ? S_OK : S_FALSE; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    // The control calls this during activation to learn its frame and place. The site is its own
    // frame, and a null document window means that the frame serves as both. Position and clip are
    // the whole client area of the host.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override
    {
        if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr ||
            lpFrameInfo == nullptr)
            return E_POINTER;
        *ppFrame = this;
        AddRef();
        *ppDoc = nullptr;
        ::GetClientRect(m_host, lprcPosRect);
        *lprcClipRect = *lprcPosRect;
        lpFrameInfo->fMDIApp = FALSE;
        lpFrameInfo->hwndFrame = ::GetAncestor(m_host, GA_ROOT);
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(WINBOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return OLE_E_INVALIDRECT; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

    // IOleInPlaceFrame
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(WINBOOL) override { return S_OK; }
    // S_FALSE tells the control that the frame did not use the key, so it may handle it itself.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  private:
    // Private, so that a site can end only through Release.
    virtual ~Site() = default;

    // The first reference belongs to the creator; m_site holds it until ReleaseControl.
    LONG m_refs = 1;
    HWND m_host;
};

IMPLEMENT_DYNCREATE(CWebBrowser, CWnd)

BEGIN_MESSAGE_MAP(CWebBrowser, CWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWebBrowser::CWebBrowser() = default;

// A window still open is destroyed by the base destructor, where this class's message map is no
// longer reached and OnDestroy would not run. The control must therefore go here. After an earlier
// OnDestroy the pointers are null and nothing happens.
CWebBrowser::~CWebBrowser()
{
    ReleaseControl();
}

void CWebBrowser::SetControlFactory(std::function<HRESULT(IUnknown**)> factory)
{
    ControlFactory() = std::move(factory);
}

void CWebBrowser::SetNavigateHook(std::function<void(CWebBrowser*, LPCSTR)> hook)
{
    NavigateHook() = std::move(hook);
}

// The null class name makes CWnd choose its default window class. WS_CLIPCHILDREN keeps the host
// from painting over the control.
BOOL CWebBrowser::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    if (!CWnd::Create(nullptr, lpszWindowName, dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    if (!CreateControl())
    {
        // CreateControl has already let go of its part. Without this the object would stay bound
        // to a window, and a second Create would be refused.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// The local pointer is a reference of its own beside the ones kept in members, so it is released
// on success and failure alike once the interfaces have been fetched.
BOOL CWebBrowser::CreateControl()
{
    IUnknown* control = nullptr;
    const HRESULT created = ControlFactory()
                                ? ControlFactory()(&control)
                                : ::CoCreateInstance(kWebBrowserClassId, nullptr, CLSCTX_INPROC_SERVER,
                                                     IID_IUnknown, reinterpret_cast<void**>(&control));
    // A factory may report success and still deliver no object.
    if (FAILED(created) || control == nullptr)
        return FALSE;

    // The site has to be set before activation, because the control asks it for its window and
    // rectangles while DoVerb is still running.
    m_site = new Site(m_hWnd);
    HRESULT result = control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_object));
    if (SUCCEEDED(result))
        result = m_object->SetClientSite(m_site);
    if (SUCCEEDED(result))
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        result = m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site, 0, m_hWnd, &client);
    }
    // Fetched last, so that after this method a non-null m_dispatch means that activation worked
    // too.
    if (SUCCEEDED(result))
        result = control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_dispatch));
    control->Release();
    if (FAILED(result))
    {
        ReleaseControl();
        return FALSE;
    }
    return TRUE;
}

// Copes with a half-made control, since each pointer is tested by itself and cleared after its
// release. The object is closed while its site is still set, and only then told to forget the
// site.
void CWebBrowser::ReleaseControl()
{
    if (m_dispatch != nullptr)
    {
        m_dispatch->Release();
        m_dispatch = nullptr;
    }
    if (m_object != nullptr)
    {
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object->Release();
        m_object = nullptr;
    }
    if (m_site != nullptr)
    {
        // The control may hold further references, so the site can outlive this call; it must not
        // keep the window handle.
        m_site->Detach();
        m_site->Release();
        m_site = nullptr;
    }
}

void CWebBrowser::Navigate(LPCSTR lpszURL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                           VARIANT* Headers)
{
    // The hook comes before the test for a control, so it works in a window that has none.
    if (NavigateHook())
    {
        NavigateHook()(this, lpszURL);
        return;
    }
    if (m_dispatch == nullptr)
        return;

    // The length includes the terminating zero: "abc" gives 4, so a string of 3 is allocated,
    // which has room for its own zero, and the second call writes all 4. A failed conversion gives
    // 0 and an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, lpszURL, -1, nullptr, 0);
    BSTR url = ::SysAllocStringLen(nullptr, length > 0 ? length - 1 : 0);
    if (url == nullptr)
        return;
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpszURL, -1, url, length);

    // The optional arguments go by reference; an absent one is an empty variant.
    VARIANT empty[4];
    VARIANT* optional[4] = {Flags, TargetFrameName, PostData, Headers};
    // Arguments are passed last first.
    VARIANTARG args[5];
    // Flags (i = 0) lands in args[3] and Headers (i = 3) in args[0]; the address, as first
    // parameter, takes args[4].
    for (int i = 0; i < 4; ++i)
    {
        ::VariantInit(&empty[i]);
        ::VariantInit(&args[3 - i]);
        // Only a pointer is passed: the caller keeps ownership of its variants, and the local
        // empty ones must live until Invoke returns.
        args[3 - i].vt = VT_VARIANT | VT_BYREF;
        args[3 - i].pvarVal = optional[i] != nullptr ? optional[i] : &empty[i];
    }
    ::VariantInit(&args[4]);
    args[4].vt = VT_BSTR;
    args[4].bstrVal = url;
    DISPPARAMS params{args, nullptr, 5, 0};
    m_dispatch->Invoke(kDispatchNavigate, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                       nullptr, nullptr);
    ::SysFreeString(url);
}

// Size messages can arrive while the window is being created, before there is an object, hence the
// null test.
void CWebBrowser::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    IOleInPlaceObject* inPlace = nullptr;
    if (m_object != nullptr &&
        SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))))
    {
        // In host client coordinates, so the control fills the window from its top left corner;
        // the same rectangle serves as clip.
        const RECT client{0, 0, cx, cy};
        inPlace->SetObjectRects(&client, &client);
        inPlace->Release();
    }
}

// WM_DESTROY comes while the child windows still exist, so the control can close its own window in
// good order.
void CWebBrowser::OnDestroy()
{
    ReleaseControl();
    CWnd::OnDestroy();
}
