// The program's pictures as its windows load them: every icon holds real images of the sizes its
// users ask for (not scaled ones), the tray states have their colours, the bitmaps their sizes, and
// a contact sheet of all icons and the toolbar in both looks, normal and greyed, for a person.
#include "resource.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestIconImages.h"
#include "tests/support/TestPicture.h"
#include "util/UtilIconList.h"
#include "util/UtilItemPainter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const int kAllSizes[] = {16, 24, 32, 48};

struct IconUse
{
    UINT id;
    std::vector<int> sizes; // what its users load it at
    int bitCount;           // of every image in the file
};

// The toolbar draws 16 or 24 pixels, the menus 16, the dialog headers 32.
const std::vector<int> kToolbarSizes = {16, 24, 32};
const IconUse kIcons[] = {
    {IDR_MAINFRAME, {16, 32}, 32},          // window, tray, menus, headers, tray calendar
    {IDI_TRAY_PREMENS, {16}, 32},           // tray
    {IDI_TRAY_MENS, {16}, 32},              // tray, day tables
    {IDI_TRAY_OVUL, {16}, 32},              // tray, day tables
    {IDI_DAY_PLAIN, {16}, 32},              // day tables
    {IDI_DAY_OVUL_VGA, {16}, 4},            // day tables before Windows 2000
    {IDI_DAY_MENS_VGA, {16}, 4},            //
    {IDI_DAY_PLAIN_VGA, {16}, 4},           //
    {IDI_WIZ_MENS, {32}, 32},               // wizard and calendar update pages
    {IDI_WIZ_CYCLE, {32}, 32},              //
    {IDI_WIZ_LUTEAL, {32}, 32},             //
    {IDI_PREGNANCY_PERIOD, {16}, 32},       // childbirth dialog
    {IDI_SOUND_PLAY, {16}, 32},             // reminder settings' sound page
    {IDI_SOUND_STOP, {16}, 32},             //
    {IDI_TRAYCAL_MENU, {16}, 32},           // tray calendar buttons
    {IDI_TRAYCAL_OPEN, {16}, 32},           //
    {IDI_TRAYCAL_CLOSE, {16}, 32},          //
    {IDI_PASSWORD_PROMPT, {32}, 32},        // password prompt header
    {IDI_NAME_WARNING, {16, 32}, 32},       // name warnings
    {IDI_VIEW_MONTH, {16, 48}, 32},         // navigation pane, menus
    {IDI_VIEW_HALFYEAR, {16, 48}, 32},      //
    {IDI_VIEW_DAYBYDAY, {16, 48}, 32},      //
    {IDI_VIEW_CHART, {16, 48}, 32},         //
    {IDI_DIALOG_HELP, {24}, 32},            // every dialog's help corner
    {IDI_TB_CAL_SELECT, kToolbarSizes, 32}, // toolbar, menus, headers
    {IDI_TB_CAL_NEW, kToolbarSizes, 32},
    {IDI_TB_CAL_UPDATE, kToolbarSizes, 32},
    {IDI_TB_CAL_DELETE, kToolbarSizes, 32},
    {IDI_TB_SAVE, kToolbarSizes, 32},
    {IDI_TB_PRINT, kToolbarSizes, 32},
    {IDI_TB_DUPLICATE, kToolbarSizes, 32},
    {IDI_MENU_EDIT, kToolbarSizes, 32},
    {IDI_TB_THEME_SELECT, kToolbarSizes, 32},
    {IDI_STATS, kToolbarSizes, 32},
    {IDI_TB_CHILDBIRTH, kToolbarSizes, 32},
    {IDI_TB_PASSWORD, kToolbarSizes, 32},
    {IDI_TB_REMINDER, kToolbarSizes, 32},
    {IDI_TB_THEME_EDIT, kToolbarSizes, 32},
    {IDI_TB_GENDER, kToolbarSizes, 32},
    {IDI_TB_CALCULATOR, kToolbarSizes, 32},
    {IDI_TB_OPTIONS, kToolbarSizes, 32},
    {IDI_TB_HELP, kToolbarSizes, 32},
    {IDI_TB_FEEDBACK, kToolbarSizes, 32},
    {IDI_TB_WEBSITE, kToolbarSizes, 32},
    {IDI_MENU_PREVIOUS, {16}, 32}, // page menus
    {IDI_MENU_NEXT, {16}, 32},
    {IDI_MENU_HIDE, {16}, 32}, // main and tray menus
    {IDI_MENU_TIPS, {16}, 32},
    {IDI_MENU_INTRO, {16}, 32},
    {IDI_MENU_FORUM, {16}, 32},
    {IDI_COLUMNS, {32}, 32},      // column selection header
    {IDI_THEME_SAVE, {32}, 32},   // theme saving header
    {IDI_MENU_SAVE_AS, {16}, 32}, // day table menu
    {IDI_MENU_PRINT, {16}, 32},   // page menus
};

// The toolbar's images in the order of its buttons, as the main window adds them.
const UINT kToolBarImages[] = {IDI_TB_CAL_SELECT,   IDI_TB_CAL_NEW,    IDI_TB_CAL_UPDATE, IDI_TB_CAL_DELETE,
                               IDI_TB_SAVE,         IDI_TB_PRINT,      IDI_TB_DUPLICATE,  IDI_MENU_EDIT,
                               IDI_TB_THEME_SELECT, IDI_STATS,         IDI_TB_CHILDBIRTH, IDI_TB_PASSWORD,
                               IDI_TB_REMINDER,     IDI_TB_THEME_EDIT, IDI_TB_GENDER,     IDI_TB_CALCULATOR,
                               IDI_TB_OPTIONS,      IDI_TB_HELP,       IDI_TB_FEEDBACK,   IDI_TB_WEBSITE};

} // namespace

TEST(ArtworkTest, EveryIconHoldsItsFourSizesInItsColourDepth)
{
    for (const IconUse& icon : kIcons)
    {
        SCOPED_TRACE(testing::Message() << "icon " << icon.id);
        const std::vector<IconImage> images = IconImagesOf(icon.id);
        ASSERT_FALSE(images.empty()) << "no such icon";
        for (int size : kAllSizes)
        {
            bool held = false;
            for (const IconImage& image : images)
                held = held || image.width == size;
            EXPECT_TRUE(held) << size << " px";
        }
        for (const IconImage& image : images)
            EXPECT_EQ(icon.bitCount, image.bitCount) << image.width << " px";
    }
}

TEST(ArtworkTest, EveryIconLoadsAtTheSizesItsUsersAskForWithoutScaling)
{
    for (const IconUse& icon : kIcons)
        for (int size : icon.sizes)
        {
            SCOPED_TRACE(testing::Message() << "icon " << icon.id << " at " << size << " px");
            EXPECT_EQ(size, PickedIconWidth(icon.id, size));
            const SIZE loaded = LoadedIconSize(icon.id, size);
            EXPECT_EQ(size, loaded.cx);
            EXPECT_EQ(size, loaded.cy);
        }
}

// The tray shows the kind of today by the colour of its icon: ordinary violet, the day before
// menstruation blue, menstruation red, ovulation green; the day tables reuse the red and the green.
TEST(ArtworkTest, TheTrayStatesHaveTheColoursTheOptionsName)
{
    enum Hue
    {
        Violet,
        Blue,
        Red,
        Green,
    };
    const struct
    {
        UINT id;
        Hue hue;
    } cases[] = {{IDR_MAINFRAME, Violet}, {IDI_TRAY_PREMENS, Blue}, {IDI_TRAY_MENS, Red},
                 {IDI_TRAY_OVUL, Green},  {IDI_DAY_MENS_VGA, Red},  {IDI_DAY_OVUL_VGA, Green}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "icon " << c.id);
        TestCanvas canvas(16, 16, RGB(255, 255, 255));
        HICON icon = static_cast<HICON>(
            ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), IMAGE_ICON, 16, 16, 0));
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(::DrawIconEx(canvas.dc()->m_hDC, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
        ::DestroyIcon(icon);
        // The disc: every pixel that is neither the white ground nor the white crescent.
        long red = 0, green = 0, blue = 0;
        for (COLORREF pixel : canvas.Pixels())
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 600)
            {
                red += GetRValue(pixel);
                green += GetGValue(pixel);
                blue += GetBValue(pixel);
            }
        switch (c.hue)
        {
        case Violet:
            EXPECT_GT(red, green);
            EXPECT_GT(blue, green);
            break;
        case Blue:
            EXPECT_GT(blue, red);
            EXPECT_GT(blue, green);
            break;
        case Red:
            EXPECT_GT(red, 2 * green);
            EXPECT_GT(red, 2 * blue);
            break;
        case Green:
            EXPECT_GT(green, red);
            EXPECT_GT(green, blue);
            break;
        }
    }
}

TEST(ArtworkTest, EveryBitmapHasTheSizeItsWindowShowsItAt)
{
    const struct
    {
        UINT id;
        int width;
        int height;
    } cases[] = {
        {IDB_NOTE, 240, 120},             // note about the tray icon
        {IDB_TIPS, 48, 64},               // tip of the day
        {IDB_WIZ_SIDE, 120, 240},         // the wizard's side, 80 x 146 dialog units
        {IDB_CHART_TEMPERATURE, 10, 10},  // colour samples of the chart's curves
        {IDB_CHART_SCORE, 10, 10},        //
        {IDB_CHART_LHTEST, 10, 10},       //
        {IDB_ABOUT, 540, 176},            // about box
        {IDB_WELCOME_MODERN, 120, 72},    // the two looks on the welcome page
        {IDB_WELCOME_CLASSIC, 120, 72},   //
        {IDR_TOOLBAR_SMALL, 20 * 16, 16}, // one image per button
        {IDR_TOOLBAR_LARGE, 20 * 24, 24}, //
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bitmap " << c.id);
        HBITMAP bitmap = static_cast<HBITMAP>(
            ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info = {};
        ::GetObjectA(bitmap, sizeof info, &info);
        ::DeleteObject(bitmap);
        EXPECT_EQ(c.width, info.bmWidth);
        EXPECT_EQ(c.height, info.bmHeight);
    }
}

TEST(ArtworkTest, TheCurveSamplesShowTheCurvesColoursInADarkFrame)
{
    const struct
    {
        UINT id;
        COLORREF color;
    } cases[] = {{IDB_CHART_TEMPERATURE, RGB(196, 26, 30)},
                 {IDB_CHART_SCORE, RGB(0, 0, 255)},
                 {IDB_CHART_LHTEST, RGB(90, 182, 38)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bitmap " << c.id);
        TestCanvas canvas(10, 10, RGB(255, 255, 255));
        HBITMAP bitmap = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id));
        ASSERT_NE(bitmap, nullptr);
        HDC source = ::CreateCompatibleDC(canvas.dc()->m_hDC);
        HGDIOBJ old = ::SelectObject(source, bitmap);
        ::BitBlt(canvas.dc()->m_hDC, 0, 0, 10, 10, source, 0, 0, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
        ::DeleteObject(bitmap);
        EXPECT_EQ(c.color, canvas.At(5, 5));
        EXPECT_EQ(RGB(64, 64, 64), canvas.At(0, 0));
    }
}

// A sheet of every icon at its four sizes, then the toolbar's images at both button sizes on the
// bar's face in the classic and the modern look, normal and greyed, as the toolbar draws them.
TEST(ArtworkTest, ContactSheetOfTheIconsAndTheToolbar)
{
    const int columns = 4, cellWidth = 200, cellHeight = 56;
    const int iconRows = (static_cast<int>(std::size(kIcons)) + columns - 1) / columns;
    const int toolbarTop = iconRows * cellHeight + 8, barHeight = 30;
    const int width = columns * cellWidth, height = toolbarTop + 8 * barHeight + 8;
    TestCanvas canvas(width, height, ::GetSysColor(COLOR_BTNFACE));
    CDC* dc = canvas.dc();
    ::SetBkMode(dc->m_hDC, TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < static_cast<int>(std::size(kIcons)); ++i)
    {
        const int left = (i % columns) * cellWidth, top = (i / columns) * cellHeight;
        char label[8];
        wsprintfA(label, "%u", kIcons[i].id);
        ::TextOutA(dc->m_hDC, left + 4, top + 4, label, lstrlenA(label));
        int x = left + 32;
        for (int size : kAllSizes)
        {
            HICON icon =
                static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIcons[i].id),
                                                IMAGE_ICON, size, size, LR_CREATEDIBSECTION));
            ASSERT_NE(icon, nullptr) << kIcons[i].id;
            ::DrawIconEx(dc->m_hDC, x, top + 52 - size, icon, size, size, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(icon);
            x += size + 6;
        }
    }

    CUtilItemPainter painter;
    int top = toolbarTop;
    for (int size : {16, 24})
    {
        CUtilIconList images;
        ASSERT_TRUE(images.SetSize(size));
        for (UINT id : kToolBarImages)
            ASSERT_TRUE(images.Add(id)) << id;
        for (BOOL modern : {FALSE, TRUE})
            for (BOOL normal : {TRUE, FALSE})
            {
                const RECT bar = {0, top, width, top + barHeight};
                painter.Draw(dc, &bar, UtilItemToolbarFace, modern);
                for (int i = 0; i < images.GetCount(); ++i)
                    EXPECT_TRUE(
                        images.Draw(dc, i, normal, 4 + i * (size + 14), top + (barHeight - size) / 2));
                top += barHeight;
            }
    }
    ::SelectObject(dc->m_hDC, oldFont);

    TestPicture sheet;
    ASSERT_TRUE(sheet.Capture(dc->m_hDC, width, height));
    EXPECT_TRUE(sheet.SaveBesideTheTests("artwork-sheet.bmp"));
}
