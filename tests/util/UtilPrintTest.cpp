/*
 * Checks the conversion of page margins to a rectangle in device pixels and the listing of
 * printers. The arithmetic is tested with plain numbers, then once through a real printer device
 * context. Tests that need that printer skip themselves when the print server is not running. The
 * listing is also tested against a fake enumeration function, which replaces the system call and
 * records the flags it was given.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/Gdi.h"
#include "util/UtilLocale.h"
#include "util/UtilPrint.h"

namespace
{
RECT Rect(LONG left, LONG top, LONG right, LONG bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

// The test environment starts cupsd with a printer named PDF when it can.
bool CupsIsRunning()
{
    // The buffer starts zeroed and one byte is held back for the terminator. If nothing can be
    // read, the text is empty, atoi gives 0 and the answer is false.
    char pid[32] = "";
    HANDLE file = CreateFileA("Z:\\run\\cups\\cupsd.pid", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD read = 0;
    ReadFile(file, pid, sizeof(pid) - 1, &read, NULL);
    CloseHandle(file);
    pid[read] = '\0';
    // A pid file can outlive its process, so the process must also show up under /proc. Wine maps
    // the Unix root to drive Z.
    std::string proc = "Z:\\proc\\" + std::to_string(atoi(pid));
    return atoi(pid) > 0 && GetFileAttributesA(proc.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ToVector(const CStringArray& names)
{
    std::vector<std::string> list;
    for (int i = 0; i < names.GetSize(); i++)
        list.push_back(static_cast<LPCSTR>(names[i]));
    return list;
}
} // namespace

TEST(UtilMarginsToDeviceRect, ConvertsEachSideWithItsResolution)
{
    // Margins are thousandths of an inch when us is TRUE, otherwise hundredths of a millimetre;
    // width and height are pixels. So 700 at 600 dpi is 700 * 600 / 1000 = 420, and 1500 is 1500 *
    // 600 / 2540 = 354.3, cut to 354.
    struct Case
    {
        const char* name;
        RECT margins;
        BOOL us;
        int dpiX, dpiY, width, height;
        RECT expected;
    } cases[] = {
        // 700 thousandths of an inch and 1500 hundredths of a millimetre at 600 dpi.
        {"us 600", Rect(700, 700, 700, 700), TRUE, 600, 600, 4800, 6600,
         Rect(420, 420, 4800 - 420, 6600 - 420)},
        {"metric 600", Rect(1500, 1500, 1500, 1500), FALSE, 600, 600, 4800, 6600,
         Rect(354, 354, 4800 - 354, 6600 - 354)},
        {"us 300", Rect(700, 700, 700, 700), TRUE, 300, 300, 2400, 3300, Rect(210, 210, 2190, 3090)},
        {"metric 300", Rect(1500, 1500, 1500, 1500), FALSE, 300, 300, 2480, 3508, Rect(177, 177, 2303, 3331)},
        // Left and right use the horizontal resolution, top and bottom the vertical one.
        {"us 600x300", Rect(1000, 2000, 500, 250), TRUE, 600, 300, 5000, 3000, Rect(600, 600, 4700, 2925)},
        {"metric 300x600", Rect(2540, 1270, 254, 0), FALSE, 300, 600, 2000, 6000, Rect(300, 300, 1970, 6000)},
        // Fractions are cut toward zero, on every side.
        {"us 96", Rect(10, 15, 20, 25), TRUE, 96, 96, 800, 1100, Rect(0, 1, 799, 1098)},
        {"metric 72", Rect(3000, 1, 2000, 2540), FALSE, 72, 72, 595, 842, Rect(85, 0, 539, 770)},
        {"none", Rect(0, 0, 0, 0), TRUE, 600, 600, 4800, 6600, Rect(0, 0, 4800, 6600)},
    };
    for (const Case& c : cases)
    {
        // The margin is cut before it is subtracted from the far edge. In "us 96" the right margin
        // is 20 * 96 / 1000 = 1.92, cut to 1, giving 799; cutting 800 - 1.92 afterwards would give
        // 798.
        RECT r = UtilMarginsToDeviceRect(c.margins, c.us, c.dpiX, c.dpiY, c.width, c.height);
        EXPECT_EQ(c.expected.left, r.left) << c.name;
        EXPECT_EQ(c.expected.top, r.top) << c.name;
        EXPECT_EQ(c.expected.right, r.right) << c.name;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.name;
    }
}

TEST(UtilMarginsToPrintRect, MissingArgumentsAreRefused)
{
    RECT margins = Rect(700, 700, 700, 700);
    // Four distinct values, so that the checks at the end can tell that refused calls left the
    // output alone.
    RECT out = Rect(1, 2, 3, 4);
    CDC empty;
    CClientDC screen(NULL);
    EXPECT_FALSE(UtilMarginsToPrintRect(NULL, &margins, &out));
    EXPECT_FALSE(UtilMarginsToPrintRect(&empty, &margins, &out));
    EXPECT_FALSE(UtilMarginsToPrintRect(&screen, NULL, &out));
    EXPECT_EQ(1, out.left);
    EXPECT_EQ(4, out.bottom);
}

TEST(UtilMarginsToPrintRect, UsesTheDeviceAndTheLocaleUnits)
{
    CDC printer;
    if (!CupsIsRunning())
        GTEST_SKIP() << "cupsd is not running";
    ASSERT_TRUE(printer.CreateDC("WINSPOOL", "PDF", NULL, NULL));
    const int dpiX = GetDeviceCaps(printer.GetSafeHdc(), LOGPIXELSX);
    const int width = GetDeviceCaps(printer.GetSafeHdc(), HORZRES);
    const int height = GetDeviceCaps(printer.GetSafeHdc(), VERTRES);
    // The pixel counts below hold only at 300 dpi: 700 * 300 / 1000 = 210 and 1500 * 300 / 2540 =
    // 177.2, cut to 177. The same counts are expected at top and bottom, so the vertical
    // resolution must match.
    ASSERT_EQ(300, dpiX);

    struct Case
    {
        int usMeasure;
        LONG margin;
        LONG pixels;
    } cases[] = {{1, 700, 210}, {0, 1500, 177}};
    for (const Case& c : cases)
    {
        // Forces the unit system, 1 for inches and 0 for metric, so the result does not depend on
        // the machine's locale.
        UtilSetTestMeasure(c.usMeasure);
        RECT margins = Rect(c.margin, c.margin, c.margin, c.margin);
        RECT out;
        ASSERT_TRUE(UtilMarginsToPrintRect(&printer, &margins, &out));
        EXPECT_EQ(c.pixels, out.left);
        EXPECT_EQ(c.pixels, out.top);
        EXPECT_EQ(width - c.pixels, out.right);
        EXPECT_EQ(height - c.pixels, out.bottom);
    }
    UtilSetTestMeasure(-1);
}

TEST(UtilEnumPrinters, ListsTheCupsPrinter)
{
    if (!CupsIsRunning())
        GTEST_SKIP() << "cupsd is not running";
    CStringArray names;
    // An entry from before the call must be gone afterwards: the list is replaced, not extended.
    names.Add("stale");
    EXPECT_TRUE(UtilEnumPrinters(names));
    std::vector<std::string> list = ToVector(names);
    EXPECT_NE(list.end(), std::find(list.begin(), list.end(), "PDF"));
    EXPECT_EQ(list.end(), std::find(list.begin(), list.end(), "stale"));
}

namespace
{
// A machine with one local printer and one printer shared on the network.
std::vector<DWORD> g_enumFlags;

// Follows the two-step protocol of EnumPrinters: a call without a large enough buffer fails but
// reports the size in needed, and a second call fills the buffer. The names are static because the
// returned structures only point at them and are read after this function has returned.
BOOL WINAPI FakeEnumPrinters(DWORD flags, LPSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                             LPDWORD returned)
{
    g_enumFlags.push_back(flags);
    static char local[] = "Desk";
    static char network[] = "\\\\office\\Laser";
    std::vector<char*> names;
    if (flags & PRINTER_ENUM_LOCAL)
        names.push_back(local);
    if (flags & PRINTER_ENUM_CONNECTIONS)
        names.push_back(network);
    *needed = static_cast<DWORD>(names.size() * sizeof(PRINTER_INFO_1A));
    *returned = 0;
    if (level != 1 || buffer == NULL || size < *needed)
        return FALSE;
    PRINTER_INFO_1A* infos = reinterpret_cast<PRINTER_INFO_1A*>(buffer);
    for (size_t i = 0; i < names.size(); ++i)
        infos[i] = PRINTER_INFO_1A{0, names[i], names[i], NULL};
    *returned = static_cast<DWORD>(names.size());
    return TRUE;
}
} // namespace

// A machine whose only printer for the user is on the network can print too.
TEST(UtilEnumPrinters, ListsLocalPrintersAndConnections)
{
    g_enumFlags.clear();
    UtilOverrideEnumPrinters(FakeEnumPrinters);
    CStringArray names;
    // The result is kept and checked only after the override is removed, so no check can end the
    // test with the fake still installed.
    const BOOL found = UtilEnumPrinters(names);
    UtilOverrideEnumPrinters(NULL);
    EXPECT_TRUE(found);
    EXPECT_EQ((std::vector<std::string>{"Desk", "\\\\office\\Laser"}), ToVector(names));
    // Both the sizing call and the filling call must ask for the same kinds of printers, or the
    // size would not fit the data.
    for (DWORD flags : g_enumFlags)
        EXPECT_EQ(static_cast<DWORD>(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS), flags);
}
