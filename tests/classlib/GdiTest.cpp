/*
 * Draws into a small off-screen bitmap and follows raw GDI handles to check the wrapper classes.
 * Pixel colours show that drawing calls reach the bitmap, and GetObjectType, which gives 0 for a
 * freed handle, shows who owned what. Owning objects must free their handle at the end of their
 * scope, while temporary wrappers must leave it alone. The last test compares the printer defaults
 * with the printer DC and works with or without a printer.
 */
#include <gtest/gtest.h>

#include <utility>

#include "classlib/App.h"
#include "classlib/Gdi.h"
#include "classlib/HandleMap.h"

namespace
{

// A 20 x 20 memory DC with its own bitmap selected.
class MemoryDCTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The bitmap is made compatible with the screen, not with the memory DC. A new memory DC
        // holds a monochrome bitmap, and one made to match it could not keep the colours.
        CClientDC screen(nullptr);
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 20, 20));
        oldBitmap = ::SelectObject(dc, bitmap);
    }

    // Runs before the members are destroyed. GDI does not delete a bitmap that is still selected
    // into a DC, so the old one goes back first.
    void TearDown() override { ::SelectObject(dc, oldBitmap); }

    CDC dc;
    CBitmap bitmap;
    HGDIOBJ oldBitmap = nullptr;
};

TEST_F(MemoryDCTest, FillsAndFramesReachThePixels)
{
    const RECT all = {0, 0, 20, 20};
    dc.FillSolidRect(&all, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(10, 20, 30));

    const RECT box = {2, 2, 12, 12};
    dc.Draw3dRect(&box, RGB(255, 0, 0), RGB(0, 0, 255));
    struct Case
    {
        int x, y;
        COLORREF color;
    };
    // Right and bottom edges are exclusive: the box from 2 to 12 has its last pixel at 11, and
    // (12, 12) keeps the background. The corner (11, 2) takes the second colour, and (5, 5) shows
    // that the inside isn't filled.
    const Case cases[] = {{2, 2, RGB(255, 0, 0)},   {2, 10, RGB(255, 0, 0)}, {11, 2, RGB(0, 0, 255)},
                          {11, 11, RGB(0, 0, 255)}, {5, 5, RGB(10, 20, 30)}, {12, 12, RGB(10, 20, 30)}};
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.color) << c.x << "," << c.y;

    CBrush brush(RGB(0, 200, 0));
    const RECT corner = {15, 15, 20, 20};
    dc.FillRect(&corner, &brush);
    EXPECT_EQ(dc.GetPixel(19, 19), RGB(0, 200, 0));
}

TEST_F(MemoryDCTest, ScopedSelectPutsTheOldObjectBack)
{
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    HGDIOBJ oldPen = ::GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ oldBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    {
        CScopedSelect selectPen(dc, pen);
        CScopedSelect selectBrush(dc, brush);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.m_hObject);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush.m_hObject);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), oldPen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), oldBrush);

    // The plain selection answers with a wrapper of the previous object.
    CPen* previous = dc.SelectObject(&pen);
    EXPECT_EQ(previous->m_hObject, oldPen);
    // Puts the old pen back before the local pen is destroyed, for the same reason as in TearDown.
    dc.SelectObject(previous);
}

TEST(GdiObjects, OwnersFreeTheirHandleOnceAndMovesHandItOver)
{
    // Kept outside the scope so that the handle can still be asked about when its owners are gone.
    HGDIOBJ hPen;
    {
        CPen pen(PS_SOLID, 2, RGB(9, 9, 9));
        hPen = pen.m_hObject;
        ASSERT_EQ(::GetObjectType(hPen), (DWORD)OBJ_PEN);
        CPen moved(std::move(pen));
        EXPECT_EQ(pen.m_hObject, nullptr);
        EXPECT_EQ(moved.m_hObject, hPen);
        CPen assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.m_hObject, hPen);
        EXPECT_EQ(::GetObjectType(hPen), (DWORD)OBJ_PEN);
    }
    // Three pens held this handle in turn, and the last one freed it.
    EXPECT_EQ(::GetObjectType(hPen), 0u);

    // Detach takes the handle out of the owner.
    CFont font;
    LOGFONTA log = {};
    log.lfHeight = -12;
    lstrcpyA(log.lfFaceName, "Tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&log));
    // From here the test owns the font and has to delete it itself.
    HGDIOBJ hFont = font.Detach();
    EXPECT_EQ(::GetObjectType(hFont), (DWORD)OBJ_FONT);
    ::DeleteObject(hFont);
}

TEST(GdiObjects, TemporaryWrappersNeverFreeWhatTheyWrap)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 1, 1));
    HDC hDC = ::CreateCompatibleDC(nullptr);
    CBrush* brush = CBrush::FromHandle(hBrush);
    CDC* dc = CDC::FromHandle(hDC);
    EXPECT_EQ(brush->m_hObject, hBrush);
    // Asking again for the same handle gives the same wrapper.
    EXPECT_EQ(CBrush::FromHandle(hBrush), brush);
    EXPECT_EQ(dc->m_hDC, hDC);
    // The wrapper pointers are not used after this call; only the raw handles are checked, and
    // they must still be alive.
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(hBrush), (DWORD)OBJ_BRUSH);
    EXPECT_EQ(::GetObjectType(hDC), (DWORD)OBJ_MEMDC);
    ::DeleteObject(hBrush);
    ::DeleteDC(hDC);

    // An attached DC belongs to its object.
    HDC hOwned = ::CreateCompatibleDC(nullptr);
    {
        CDC owner;
        owner.Attach(hOwned);
    }
    EXPECT_EQ(::GetObjectType(hOwned), 0u);
}

TEST(Printer, DefaultsAndPrinterDCAgree)
{
    CWinApp app("Printing");
    PRINTDLGA defaults = {};
    // The result decides which branch applies, so the test doesn't depend on the machine's setup.
    const BOOL hasPrinter = app.GetPrinterDeviceDefaults(&defaults);
    CDC dc;
    EXPECT_EQ(app.CreatePrinterDC(dc), hasPrinter);
    if (hasPrinter)
    {
        EXPECT_NE(defaults.hDevNames, nullptr);
        // The handle handed out is the application's own, not a copy.
        EXPECT_EQ(defaults.hDevMode, app.m_hDevMode);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
    }
    else
    {
        EXPECT_EQ(dc.m_hDC, nullptr);
    }
}

} // namespace
