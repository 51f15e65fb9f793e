/*
 * Fetches a page by driving the protocol handler directly: the path becomes an mk: URL, the
 * handler is created as a COM object, started with a client on the stack and read in blocks until
 * it gives no more. The client serves both as the sink for reports and as the source of bind
 * options, and it keeps the last result reported to it. That result becomes the function's own
 * when reading ends without a failure.
 */
#include "tests/support/CompiledHelp.h"

#include <urlmon.h>

namespace
{
// The compiled-help protocol handler of itss.dll.
const CLSID kItsProtocol = {0x9d148291, 0xb9c8, 0x11d0, {0xa4, 0xcc, 0x00, 0x00, 0xf8, 0x01, 0x49, 0xf6}};

// The least a protocol needs from its client: where to report, and no bind options.
class ProtocolClient : public IInternetProtocolSink, public IInternetBindInfo
{
  public:
    HRESULT result = S_OK;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IInternetProtocolSink)
            *out = static_cast<IInternetProtocolSink*>(this);
        else if (iid == IID_IInternetBindInfo)
            *out = static_cast<IInternetBindInfo*>(this);
        else
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // Lives on the caller's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Switch(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP ReportProgress(ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP ReportData(DWORD, ULONG, ULONG) override { return S_OK; }
    STDMETHODIMP ReportResult(HRESULT hr, DWORD, LPCWSTR) override
    {
        result = hr;
        return S_OK;
    }
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO*) override
    {
        *flags = 0;
        return S_OK;
    }
    STDMETHODIMP GetBindString(ULONG, LPOLESTR*, ULONG, ULONG* fetched) override
    {
        *fetched = 0;
        return E_NOTIMPL;
    }
};
} // namespace

HRESULT ReadCompiledHelpPage(const char* helpPath, std::string* content)
{
    content->clear();
    const std::string url = std::string("mk:@MSITStore:") + helpPath;
    WCHAR wide[2 * MAX_PATH];
    // The length -1 converts the terminating zero too. A URL that does not fit the buffer gives 0
    // and is refused before COM is started.
    if (!::MultiByteToWideChar(CP_ACP, 0, url.c_str(), -1, wide, 2 * MAX_PATH))
        return E_INVALIDARG;
    const HRESULT com = ::CoInitialize(nullptr);
    IInternetProtocol* protocol = nullptr;
    HRESULT hr = ::CoCreateInstance(kItsProtocol, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetProtocol,
                                    reinterpret_cast<void**>(&protocol));
    if (SUCCEEDED(hr))
    {
        ProtocolClient client;
        hr = protocol->Start(wide, &client, &client, 0, 0);
        while (SUCCEEDED(hr))
        {
            char buffer[4096];
            ULONG read = 0;
            const HRESULT step = protocol->Read(buffer, sizeof buffer, &read);
            content->append(buffer, read);
            // The bytes are appended before this test because the last block may come together
            // with a code other than S_OK. Ending on zero bytes as well keeps the loop from
            // spinning.
            if (step != S_OK || read == 0)
            {
                // A failure told only to the sink still reaches the caller this way.
                hr = FAILED(step) ? step : client.result;
                break;
            }
        }
        // The handler must let go before the client leaves scope, as the client's reference counts
        // are fixed numbers and do not keep it alive.
        protocol->Terminate(0);
        protocol->Release();
    }
    // S_FALSE, given when the thread had COM already, also needs its CoUninitialize; a failed
    // CoInitialize must not get one.
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return hr;
}

std::string BuildFolder()
{
    char exe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder = exe;
    // "Z:\out\tests.exe" gives "Z:\out\". Without a backslash npos + 1 wraps to 0 and the folder
    // is empty.
    return folder.substr(0, folder.rfind('\\') + 1);
}
