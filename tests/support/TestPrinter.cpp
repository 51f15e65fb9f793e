/*
 * Puts a recording printer in the place of the application's for as long as a ScopedTestPrinter
 * lives. The constructor registers a factory that makes and opens a printer for each request, and
 * the destructor takes it away again. The printers write into the owner's public fields and refer
 * to it throughout, so the owner must outlive every printout it serves.
 */
#include "tests/support/TestPrinter.h"

#include "classlib/App.h"

// Records each call; the default printer's calls go on to the printer, the memory page's succeed.
class ScopedTestPrinter::CRecordingPrinter : public CUtilPrinter
{
  public:
    explicit CRecordingPrinter(ScopedTestPrinter& owner) : m_owner(owner) {}
    ~CRecordingPrinter() override
    {
        // GDI does not delete a bitmap that is still selected into a device context.
        if (m_pageSelected)
            ::SelectObject(m_dc.m_hDC, m_pageSelected);
    }

    BOOL Open()
    {
        if (m_owner.m_kind == Default)
            return AfxGetApp()->CreatePrinterDC(m_dc);
        // A page of the screen's size, which is what a memory device context reports.
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        // The bitmap is made to match the screen, because a new memory device context holds a
        // monochrome bitmap and a page matched to that would be monochrome too.
        const BOOL made = m_dc.CreateCompatibleDC(&screen) &&
                          m_page.CreateCompatibleBitmap(&screen, screen.GetDeviceCaps(HORZRES),
                                                        screen.GetDeviceCaps(VERTRES));
        ::ReleaseDC(nullptr, screen.Detach());
        m_pageSelected = made ? ::SelectObject(m_dc.m_hDC, m_page.m_hObject) : nullptr;
        return m_pageSelected != nullptr;
    }

    int StartDoc(LPCSTR name) override
    {
        return Call("StartDoc", [&] { return CUtilPrinter::StartDoc(name); });
    }
    int StartPage() override
    {
        // Counts attempts, the failing one included, over all jobs of the owner. With failingPage
        // 2 the second start is recorded and refused without reaching CUtilPrinter; 0 matches
        // none, since the first start already makes the count 1.
        if (++m_owner.pagesStarted == m_owner.failingPage)
        {
            m_owner.calls += "StartPage ";
            return 0;
        }
        return Call("StartPage", [&] { return CUtilPrinter::StartPage(); });
    }
    int EndPage() override
    {
        return Call("EndPage", [&] { return CUtilPrinter::EndPage(); });
    }
    int EndDoc() override
    {
        return Call("EndDoc", [&] { return CUtilPrinter::EndDoc(); });
    }
    int AbortDoc() override
    {
        return Call("AbortDoc", [&] { return CUtilPrinter::AbortDoc(); });
    }

  private:
    template <class Forward> int Call(const char* name, Forward forward)
    {
        // Recorded before forwarding, so a call that the real printer refuses is listed as well.
        m_owner.calls += std::string(name) + " ";
        return m_owner.m_kind == Default ? forward() : 1;
    }

    ScopedTestPrinter& m_owner;
    CBitmap m_page;
    // What the page replaced in the device context, put back before the page goes.
    HGDIOBJ m_pageSelected = nullptr;
};

ScopedTestPrinter::ScopedTestPrinter(Kind kind) : m_kind(kind)
{
    UtilOverrideOpenPrinter(
        [this]() -> std::unique_ptr<CUtilPrinter>
        {
            // The caller gets the same null for this kind as for a printer that could not be
            // opened.
            if (m_kind == None)
                return nullptr;
            std::unique_ptr<CRecordingPrinter> printer(new CRecordingPrinter(*this));
            if (!printer->Open())
                return nullptr;
            return printer;
        });
}

ScopedTestPrinter::~ScopedTestPrinter()
{
    UtilOverrideOpenPrinter(nullptr);
}
