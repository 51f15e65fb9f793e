// The real Lunavell.exe draws the pictures of its toolbar buttons at both button sizes: each
// button's square shows the button's icon at that size, pixel for pixel as the toolbar's own
// drawing of that icon gives it.
#include "resource.h"
#include "tests/app/LunavellRun.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestPicture.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
const int kToolBarId = 0xE800;

class ToolBarPicturesTest : public LunavellRunTest
{
  protected:
    // The button's rectangle in the toolbar's client area.
    static CRect ButtonRect(HWND toolBar, UINT command)
    {
        CRect r;
        const LRESULT index = ::SendMessageA(toolBar, TB_COMMANDTOINDEX, command, 0);
        RemoteMemory memory(toolBar, sizeof(RECT));
        if (index < 0 || memory.Address() == nullptr ||
            !::SendMessageA(toolBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(memory.Address())) ||
            !memory.Read(0, &r, sizeof(RECT)))
            return CRect();
        return r;
    }

    // How many pixels of the button's picture square differ from the icon drawn as the toolbar
    // draws it on the bar's face in the modern look (the first start's look).
    static int PictureMismatches(const TestPicture& bar, const CRect& button, UINT iconId, int size)
    {
        CRect face(0, 0, button.Width(), button.Height());
        TestCanvas expected(face.Width(), face.Height(), RGB(0, 0, 0));
        CUtilItemPainter().Draw(expected.dc(), &face, UtilItemToolbarFace, TRUE);
        face.DeflateRect(0, 1);
        const int x = face.left + face.Width() / 2 - size / 2 + 1,
                  y = face.top + face.Height() / 2 - size / 2 + 1;
        CUtilIconList icons;
        icons.SetSize(size);
        if (!icons.Add(iconId) || !icons.Draw(expected.dc(), 0, TRUE, x, y))
            return size * size;
        int mismatches = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
            {
                const COLORREF want = expected.At(x + dx, y + dy);
                const COLORREF got = bar.At(button.left + x + dx, button.top + y + dy);
                mismatches += abs(GetRValue(want) - GetRValue(got)) + abs(GetGValue(want) - GetGValue(got)) +
                                  abs(GetBValue(want) - GetBValue(got)) >
                              12;
            }
        return mismatches;
    }
};
} // namespace

TEST_F(ToolBarPicturesTest, LargeAndSmallButtonsShowTheirCommandsPictures)
{
    // Out of the way of the buttons, so that none is hot.
    MoveTheMouseAway();
    Start();
    HWND main = WaitForMarkedWindow();
    ASSERT_NE(main, nullptr);
    const struct
    {
        UINT command;
        UINT icon;
    } buttons[] = {{ID_CALENDAR_SELECT, IDI_TB_CAL_SELECT},
                   {ID_TOOLBAR_PRINT, IDI_TB_PRINT},
                   {ID_TOOLBAR_SAVE, IDI_TB_SAVE}};
    int largeHeight = 0;
    for (int size : {24, 16}) // large buttons first: the first start's setting
    {
        SCOPED_TRACE(testing::Message() << size << " px");
        HWND toolBar = nullptr;
        // The small bar only once the large one is gone: both fit the size's range.
        ASSERT_TRUE(WaitFor(
            [&]
            {
                toolBar = ::GetDlgItem(main, kToolBarId);
                const int height = toolBar != nullptr ? ButtonRect(toolBar, ID_CALENDAR_SELECT).Height() : 0;
                return toolBar != nullptr && ::IsWindowVisible(toolBar) && height >= size + 4 &&
                       height < size + 16 && (largeHeight == 0 || height < largeHeight);
            }));
        if (size == 24)
            largeHeight = ButtonRect(toolBar, ID_CALENDAR_SELECT).Height();
        // The rebuilt bar gets its pictures and is painted after its buttons are measured, and the
        // screen shows its painting a moment later: the pictures are awaited on the screen.
        ::RedrawWindow(toolBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        std::vector<int> mismatches;
        const bool shown = WaitFor(
            [&]
            {
                TestPicture bar;
                if (!bar.CaptureFromScreen(toolBar))
                    return false;
                mismatches.clear();
                for (const auto& b : buttons)
                    mismatches.push_back(
                        PictureMismatches(bar, ButtonRect(toolBar, b.command), b.icon, size));
                return std::all_of(mismatches.begin(), mismatches.end(),
                                   [size](int m) { return m < size * size / 20; });
            },
            15000);
        EXPECT_TRUE(shown) << "pixels that differ from the icons of the commands " << buttons[0].command
                           << ", " << buttons[1].command << " and " << buttons[2].command << ": "
                           << testing::PrintToString(mismatches);

        // The picture for a person: what the rebuilt bar made the window paint again, painted.
        ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        TestPicture window;
        ASSERT_TRUE(window.CaptureWholeWindow(main));
        EXPECT_TRUE(window.SaveBesideTheTests(size == 24 ? "toolbar-large.bmp" : "toolbar-small.bmp"));
        if (size == 24)
            ::PostMessageA(main, WM_COMMAND, ID_LARGE_ICONS, 0);
    }
}
