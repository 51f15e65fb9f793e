/*
 * Builds a small real menu tree, lets a CUtilMenu take it over and checks what that object
 * records, measures, draws and destroys. TestMenu attaches the tree, and the helpers reach popup
 * objects through the handle map and item records through the item data. The drawing tests use
 * ItemDrawing to paint one item at an offset into a canvas, then compare its pixels with system
 * colours or with the same text or icon drawn alone. The destroy tests install a hook that writes
 * into globals, which DestroyHook clears first and unhooks at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classlib/Wnd.h"
#include "resource.h"
#include "tests/support/FakeVisualStyle.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestPicture.h"
#include "util/UtilDraw.h"
#include "util/UtilItemPainter.h"
#include "util/UtilMenu.h"
#include "util/UtilString.h"
#include "util/UtilWindow.h"

namespace
{
// The ids differ over the whole tree because a lookup by command also searches the submenus.
enum
{
    kOpen = 101,
    kDefault = 102,
    kExit = 103,
    kMonth = 111,
    kChart = 112,
    kAbout = 201,
    kTips = 202,
};
// An id without an icon resource, for the case where adding an icon must fail.
const UINT kMissingIcon = 9999;
// Fills a canvas before drawing, so that a pixel the code under test leaves alone can be told from
// one it paints.
const COLORREF kCanvas = RGB(1, 2, 3);

// The menu bar of the tests: "&File" with a shortcut, a separator, a nested popup and a default
// item; "&Help" without shortcuts.
HMENU MakeMenuBar(HMENU* file = nullptr, HMENU* print = nullptr, HMENU* help = nullptr)
{
    HMENU bar = ::CreateMenu();
    HMENU fileMenu = ::CreatePopupMenu();
    HMENU printMenu = ::CreatePopupMenu();
    HMENU helpMenu = ::CreatePopupMenu();
    ::AppendMenuA(printMenu, MF_STRING, kMonth, "&Month");
    ::AppendMenuA(printMenu, MF_STRING, kChart, "&Chart\tCtrl+E");
    ::AppendMenuA(fileMenu, MF_STRING, kOpen, "&Open\tCtrl+O");
    ::AppendMenuA(fileMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(fileMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(printMenu), "&Print");
    ::AppendMenuA(fileMenu, MF_STRING, kDefault, "Default Item");
    ::AppendMenuA(fileMenu, MF_STRING, kExit, "E&xit");
    ::SetMenuDefaultItem(fileMenu, kDefault, FALSE);
    ::AppendMenuA(helpMenu, MF_STRING, kAbout, "&About Everything");
    ::AppendMenuA(helpMenu, MF_STRING, kTips, "&Tips");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu), "&File");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(helpMenu), "&Help");
    if (file)
        *file = fileMenu;
    if (print)
        *print = printMenu;
    if (help)
        *help = helpMenu;
    // Popups added with MF_POPUP belong to the bar and go with it when it is destroyed. The
    // handles given out are for looking things up, not for destroying.
    return bar;
}

MENUITEMINFOA ItemInfo(HMENU menu, UINT item, BOOL byPosition)
{
    // Starts at zero, so a failed lookup gives no type, data or submenu besides the reported
    // failure.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
    EXPECT_TRUE(::GetMenuItemInfoA(menu, item, byPosition, &info)) << item;
    return info;
}

ULONG_PTR DataOf(HMENU menu, UINT item, BOOL byPosition = FALSE)
{
    return ItemInfo(menu, item, byPosition).dwItemData;
}

// Points at the record held by the menu object; it must not be used after that menu's Destroy.
UtilMenuItemData* Record(HMENU menu, UINT item, BOOL byPosition = FALSE)
{
    return reinterpret_cast<UtilMenuItemData*>(DataOf(menu, item, byPosition));
}

CUtilMenu* ObjectOf(HMENU menu)
{
    // Gives null both for a handle without an object and for an object that is not a CUtilMenu.
    return dynamic_cast<CUtilMenu*>(CMenu::FromHandlePermanent(menu));
}

// The tests measure with their own copies of the two menu fonts, so expected widths follow the
// fonts of the machine instead of fixed numbers.
struct GuiFonts
{
    CFont normal, bold;
    GuiFonts()
    {
        UtilCreateGuiFont(normal);
        UtilCreateGuiFont(bold, FW_BOLD);
    }
};

// The test menu bar, owner-drawn unless asked otherwise.
struct TestMenu
{
    HMENU file = nullptr, print = nullptr, help = nullptr;
    CUtilMenu menu;

    // Attaching hands the bar to the menu object, while file, print and help stay plain handles
    // into its tree. FALSE leaves owner drawing off for tests of calls made too early.
    explicit TestMenu(BOOL ownerDraw = TRUE)
    {
        EXPECT_TRUE(menu.Attach(MakeMenuBar(&file, &print, &help)));
        if (ownerDraw)
        {
            EXPECT_TRUE(menu.EnableOwnerDraw());
        }
    }
};

// What the menu object answers for an item, which the system names by id and item data.
MEASUREITEMSTRUCT Measure(CUtilMenu* by, UINT id, ULONG_PTR data)
{
    // Width and height go in as 0, so a size the object does not fill in shows up in the
    // comparison.
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, id, 0, 0, data};
    by->MeasureItem(&measure);
    return measure;
}

// Every item of the tree, depth first.
template <class F> void ForEachItem(HMENU menu, F f)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
    {
        f(menu, i);
        // An item is visited before the contents of its submenu, and f gets the menu that directly
        // holds it, since positions count within that menu.
        if (HMENU sub = ::GetSubMenu(menu, i))
            ForEachItem(sub, f);
    }
}
} // namespace

TEST(UtilMenuTest, SplitLabelCutsAtTheFirstTabAndKeepsTheAccessKey)
{
    const struct
    {
        const char* text;
        BOOL split;
        const char* label;
        const char* shortcut;
    } cases[] = {
        {"&Open\tCtrl+O", TRUE, "&Open", "Ctrl+O"},
        {"E&xit", FALSE, "E&xit", ""},
        {"A\tB\tC", TRUE, "A", "B\tC"},
        {"\tF2", TRUE, "", "F2"},
        {"", FALSE, "", ""},
    };
    for (const auto& c : cases)
    {
        // The old contents show that both outputs are overwritten, even when there is no tab and
        // the shortcut has to come back empty.
        CString label = "old", shortcut = "old";
        EXPECT_EQ(c.split, CUtilMenu::SplitLabel(c.text, label, shortcut)) << c.text;
        EXPECT_STREQ(c.label, label) << c.text;
        EXPECT_STREQ(c.shortcut, shortcut) << c.text;
    }
}

TEST(UtilMenuTest, EnableOwnerDrawRecordsEveryItemOfTheTreeAndKeepsSeparators)
{
    TestMenu tree;
    CUtilMenu& menu = tree.menu;
    const HMENU file = tree.file;
    EXPECT_TRUE(menu.IsRoot());

    int items = 0;
    ForEachItem(menu.m_hMenu,
                [&](HMENU owner, int position)
                {
                    ++items;
                    const MENUITEMINFOA info = ItemInfo(owner, position, TRUE);
                    EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << position;
                    const UtilMenuItemData* record = reinterpret_cast<UtilMenuItemData*>(info.dwItemData);
                    ASSERT_NE(nullptr, record);
                    char text[256] = "";
                    ::GetMenuStringA(owner, position, text, sizeof text, MF_BYPOSITION);
                    EXPECT_STREQ(text, record->text) << "the text stays in the menu too";
                    // Only items directly in the bar carry the menu bar mark; items in popups,
                    // nested ones included, have 0.
                    EXPECT_EQ(owner == menu.m_hMenu ? 1 : 0, record->menuBar) << text;
                    EXPECT_EQ(0, record->icon);
                    if (info.hSubMenu)
                    {
                        ASSERT_NE(nullptr, record->popup);
                        EXPECT_EQ(info.hSubMenu, record->popup->m_hMenu);
                        // The record's popup object and the one found through the handle map must
                        // be the same, or two objects would answer for one submenu.
                        EXPECT_EQ(record->popup.get(), ObjectOf(info.hSubMenu));
                        EXPECT_TRUE(record->popup->IsOwnerDraw());
                        EXPECT_FALSE(record->popup->IsRoot());
                    }
                    else
                        EXPECT_EQ(nullptr, record->popup);
                });
    // Two items in the bar, five under File, two under Print and two under Help, the separator
    // counted as well.
    EXPECT_EQ(11, items);

    // Replacing the type would turn the separator into an empty item that can be clicked.
    const MENUITEMINFOA separator = ItemInfo(file, 1, TRUE);
    EXPECT_EQ(UINT(MFT_SEPARATOR | MFT_OWNERDRAW), separator.fType);
    EXPECT_TRUE(Record(file, 1, TRUE)->text.IsEmpty());

    // Once only.
    const ULONG_PTR data = ItemInfo(file, kOpen, FALSE).dwItemData;
    // A second call succeeds but must keep the records: the same item data before and after means
    // that none was made anew.
    EXPECT_TRUE(menu.EnableOwnerDraw());
    EXPECT_EQ(data, ItemInfo(file, kOpen, FALSE).dwItemData);
}

TEST(UtilMenuTest, EnableOwnerDrawNeedsAMenu)
{
    CUtilMenu none;
    EXPECT_FALSE(none.EnableOwnerDraw());
    EXPECT_FALSE(none.SetItemIcon(kOpen, IDR_MAINFRAME));

    // Here the object still holds a handle, but the menu behind it is gone, so a test for null
    // alone would not notice.
    CUtilMenu destroyed;
    HMENU bar = MakeMenuBar();
    ASSERT_TRUE(destroyed.Attach(bar));
    ::DestroyMenu(bar);
    EXPECT_FALSE(destroyed.EnableOwnerDraw());
    // Takes the dead handle away before the destructor runs.
    destroyed.Detach();
}

TEST(UtilMenuTest, WidthsLeaveRoomForTheWidestLabelAndShortcut)
{
    TestMenu tree;
    GuiFonts fonts;

    // The default item is measured in bold; labels keep their "&".
    const int fileLabel =
        std::max({UtilTextWidth(&fonts.normal, "&Open"), UtilTextWidth(&fonts.normal, "&Print"),
                  UtilTextWidth(&fonts.bold, "Default Item"), UtilTextWidth(&fonts.normal, "E&xit")});
    // Only with a bold text wider than the normal one can the sums below tell whether the default
    // item was measured in bold.
    ASSERT_GT(UtilTextWidth(&fonts.bold, "Default Item"), UtilTextWidth(&fonts.normal, "Default Item"));
    CUtilMenu* fileMenu = ObjectOf(tree.file);
    ASSERT_NE(nullptr, fileMenu);
    EXPECT_EQ(fileLabel + 10, fileMenu->GetShortcutOffset());
    // The shortcut column starts 10 pixels after the widest label, and the text width ends with
    // the widest shortcut. With a label of 70 and a shortcut of 40 the offset is 80 and the width
    // 120.
    EXPECT_EQ(fileLabel + 10 + UtilTextWidth(&fonts.normal, "Ctrl+O"), fileMenu->GetTextWidth());

    // Without shortcuts there is no shortcut column, and command items are the widest label + 37.
    CUtilMenu* helpMenu = ObjectOf(tree.help);
    ASSERT_NE(nullptr, helpMenu);
    const int helpLabel = UtilTextWidth(&fonts.normal, "&About Everything");
    EXPECT_EQ(0, helpMenu->GetShortcutOffset());
    EXPECT_EQ(helpLabel, helpMenu->GetTextWidth());
    // Asks for the shorter of the two items, so the expected width proves that it comes from the
    // whole menu and not from the item's own text.
    const MEASUREITEMSTRUCT measure = Measure(helpMenu, kTips, DataOf(tree.help, kTips));
    EXPECT_EQ(UINT(helpLabel + 37), measure.itemWidth);
    EXPECT_EQ(22u, measure.itemHeight);
}

TEST(UtilMenuTest, MeasuresSeparatorsPopupsAndCommands)
{
    TestMenu tree;
    CUtilMenu* fileMenu = ObjectOf(tree.file);
    GuiFonts fonts;

    // The separator has id 0, so its data is looked up by position.
    EXPECT_EQ(3u, Measure(fileMenu, 0, DataOf(tree.file, 1, TRUE)).itemHeight) << "separator";

    // A popup item, by -1 or by its handle, is as wide as its text without "&" plus 8.
    const ULONG_PTR printData = DataOf(tree.file, 2, TRUE);
    // Both forms of the id must give the same size, which therefore has to come from the item's
    // record.
    for (UINT id : {UINT(-1), UINT(reinterpret_cast<UINT_PTR>(tree.print))})
    {
        const MEASUREITEMSTRUCT popup = Measure(fileMenu, id, printData);
        EXPECT_EQ(UINT(UtilTextWidth(&fonts.normal, "Print") + 8), popup.itemWidth) << id;
        EXPECT_EQ(22u, popup.itemHeight);
    }

    const MEASUREITEMSTRUCT command = Measure(fileMenu, kExit, DataOf(tree.file, kExit));
    EXPECT_EQ(UINT(fileMenu->GetTextWidth() + 37), command.itemWidth);
    EXPECT_EQ(22u, command.itemHeight);
}

TEST(UtilMenuTest, HandleMeasureItemTakesOnlyPopupItemsOfMenus)
{
    TestMenu tree;
    const ULONG_PTR printData = DataOf(tree.file, 2, TRUE);
    // 0xFFFF is the low word of -1, and it must be taken for a popup item too.
    for (UINT id : {UINT(-1), 0xFFFFu, UINT(reinterpret_cast<UINT_PTR>(tree.print))})
    {
        MEASUREITEMSTRUCT popup = {ODT_MENU, 0, id, 0, 0, printData};
        EXPECT_TRUE(tree.menu.HandleMeasureItem(&popup)) << id;
        EXPECT_EQ(22u, popup.itemHeight);
    }
    MEASUREITEMSTRUCT command = {ODT_MENU, 0, kExit, 0, 0, DataOf(tree.file, kExit)};
    EXPECT_FALSE(tree.menu.HandleMeasureItem(&command));
    // A refused item is left unmeasured, so the owner window can still pass it on.
    EXPECT_EQ(0u, command.itemHeight);
    // A command id equal to the low word of a live menu handle, which the system also takes for
    // that menu, is still a command.
    const UINT lowWord = UINT(reinterpret_cast<UINT_PTR>(tree.print)) & 0xFFFF;
    // Makes sure that the system does accept the shortened handle, as otherwise the next case
    // would prove nothing.
    ASSERT_TRUE(::IsMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(lowWord))));
    // The item data is that of Exit, so the id alone suggests a popup while the record says
    // command.
    MEASUREITEMSTRUCT lookalike = {ODT_MENU, 0, lowWord, 0, 0, DataOf(tree.file, kExit)};
    EXPECT_FALSE(tree.menu.HandleMeasureItem(&lookalike));
    // The id is the popup one, but the control type is a list box, and that has to be enough to
    // refuse it.
    MEASUREITEMSTRUCT control = {ODT_LISTBOX, 5, UINT(-1), 0, 0, 0};
    EXPECT_FALSE(tree.menu.HandleMeasureItem(&control));
    EXPECT_FALSE(tree.menu.HandleMeasureItem(nullptr));
}

TEST(UtilMenuTest, SetItemIconFindsCommandsAnywhereInTheTree)
{
    TestMenu tree(FALSE);
    CUtilMenu& menu = tree.menu;
    const HMENU file = tree.file, print = tree.print;
    EXPECT_FALSE(menu.SetItemIcon(kOpen, IDR_MAINFRAME)) << "owner drawing is off";
    ASSERT_TRUE(menu.EnableOwnerDraw());
    EXPECT_TRUE(menu.SetItemIcon(kChart, IDI_TRAY_MENS));
    EXPECT_TRUE(menu.SetItemIcon(kOpen, IDR_MAINFRAME));
    EXPECT_FALSE(menu.SetItemIcon(kExit, kMissingIcon));
    EXPECT_FALSE(menu.SetItemIcon(999, IDR_MAINFRAME));
    // Icon numbers start at 1 in the order of adding, and 0 means none. Chart was added first and
    // Open second, wherever they are in the tree.
    EXPECT_EQ(1, Record(print, kChart)->icon);
    EXPECT_EQ(2, Record(file, kOpen)->icon);
    EXPECT_EQ(0, Record(file, kExit)->icon);
    // A popup object reaches the same tree and icon list.
    EXPECT_TRUE(ObjectOf(print)->SetItemIcon(kMonth, IDI_TRAY_OVUL));
    // The number is 3 because neither the missing icon nor the unknown command 999 used one up.
    EXPECT_EQ(3, Record(print, kMonth)->icon);
}

// A page made later owner-draws its context menu while the main menu is modern: every menu stays so.
TEST(UtilMenuTest, OwnerDrawingAnotherMenuKeepsTheLookOfAllMenus)
{
    ScopedFakeVisualStyle style;
    TestMenu main;
    CUtilItemPainter painter;
    for (BOOL modern : {TRUE, FALSE})
    {
        SCOPED_TRACE(modern);
        main.menu.SetModern(modern);
        // Made anew in each round, after the look was set, so its EnableOwnerDraw runs once under
        // either look.
        TestMenu later;
        EXPECT_EQ(modern, CUtilMenu::IsModern());
        MENUINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = MIM_BACKGROUND;
        ASSERT_TRUE(::GetMenuInfo(later.menu.m_hMenu, &info));
        LOGBRUSH brush = {};
        // GetMenuInfo gives a brush handle, so the colour has to be read from the brush itself.
        ASSERT_TRUE(::GetObjectA(info.hbrBack, sizeof brush, &brush));
        EXPECT_EQ(painter.GetFaceColor(modern), brush.lbColor);
    }
}

TEST(UtilMenuTest, SetModernSetsTheLookOfAllMenusAndTheBackgroundOfThisOne)
{
    ScopedFakeVisualStyle style;
    TestMenu tree(FALSE);
    CUtilMenu& menu = tree.menu;
    // Without owner drawing this call must change nothing, since the look it would set is shared
    // by all menus.
    menu.SetModern(TRUE);
    EXPECT_FALSE(CUtilMenu::IsModern()) << "owner drawing is off";
    ASSERT_TRUE(menu.EnableOwnerDraw());
    CUtilItemPainter painter;
    for (BOOL modern : {TRUE, FALSE})
    {
        menu.SetModern(modern);
        EXPECT_EQ(modern, CUtilMenu::IsModern());
        MENUINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = MIM_BACKGROUND;
        ASSERT_TRUE(::GetMenuInfo(menu.m_hMenu, &info));
        LOGBRUSH brush = {};
        ASSERT_TRUE(::GetObjectA(info.hbrBack, sizeof brush, &brush));
        EXPECT_EQ(painter.GetFaceColor(modern), brush.lbColor) << modern;
        // Cleared so that the brush read from the bar cannot pass for one of the submenu.
        info.hbrBack = nullptr;
        ASSERT_TRUE(::GetMenuInfo(tree.file, &info));
        EXPECT_EQ(nullptr, info.hbrBack) << "submenus keep their background";
    }
}

namespace
{
// Draws one item of a menu of the test tree into a canvas, at an offset, as the system asks.
class ItemDrawing : public TestMenu
{
  public:
    static const int kWidth = 160;
    static const int kLeft = 5;
    static const int kTop = 7;

    TestCanvas& Draw(HMENU owner, UINT id, UINT state, int height = CUtilMenu::kItemHeight)
    {
        // A fresh canvas for each call, with a margin around the item: 170 by 34 for a normal
        // item, which covers x 5 to 164 and y 7 to 28. The returned reference is good until the
        // next Draw.
        canvas.reset(new TestCanvas(kLeft + kWidth + 5, kTop + height + 5, kCanvas));
        // Looked up by id: 0 finds the separator, and a popup item answers to the handle of its
        // submenu.
        const MENUITEMINFOA info = ItemInfo(owner, id, FALSE);
        DRAWITEMSTRUCT draw = {ODT_MENU,
                               0,
                               id,
                               ODA_DRAWENTIRE,
                               state,
                               reinterpret_cast<HWND>(owner),
                               canvas->dc()->m_hDC,
                               RECT{kLeft, kTop, kLeft + kWidth, kTop + height},
                               info.dwItemData};
        // The object of the menu that directly holds the item draws it, as measurements and column
        // offsets belong to one menu.
        ObjectOf(owner)->DrawItem(&draw);
        return *canvas;
    }
    // Takes coordinates relative to the item, so the tests can use the offsets of the layout
    // directly.
    COLORREF At(int x, int y) const { return canvas->At(kLeft + x, kTop + y); }

    // The columns, relative to the item, where pixels of the colour appear.
    std::vector<int> ColumnsOf(COLORREF color, int height = CUtilMenu::kItemHeight) const
    {
        std::vector<int> columns;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < height; ++y)
                if (At(x, y) == color)
                {
                    columns.push_back(x);
                    // One matching pixel is enough, so a column is listed once and the list runs
                    // from left to right.
                    break;
                }
        return columns;
    }

    std::unique_ptr<TestCanvas> canvas;
};

// Columns of a text drawn alone, in the menu font, at x = 0 of a menu-coloured canvas.
std::vector<int> TextColumns(const char* text, CFont* font)
{
    // As high as a normal item, so that vertical centring puts the text on the same rows as in the
    // menu.
    TestCanvas canvas(ItemDrawing::kWidth, 22, GetSysColor(COLOR_MENU));
    CFont* old = canvas.dc()->SelectObject(font);
    canvas.dc()->SetTextColor(GetSysColor(COLOR_MENUTEXT));
    canvas.dc()->SetBkMode(TRANSPARENT);
    RECT rect = {0, 0, ItemDrawing::kWidth, 22};
    canvas.dc()->DrawText(text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    // The canvas must not keep the caller's font selected, because GDI does not delete a font that
    // is still in a device context.
    canvas.dc()->SelectObject(old);
    std::vector<int> columns;
    for (int x = 0; x < ItemDrawing::kWidth; ++x)
        for (int y = 0; y < 22; ++y)
            if (canvas.At(x, y) == GetSysColor(COLOR_MENUTEXT))
            {
                columns.push_back(x);
                break;
            }
    return columns;
}

std::vector<int> Shifted(std::vector<int> columns, int by)
{
    for (int& x : columns)
        x += by;
    return columns;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b)
{
    // The result equals a list from ColumnsOf only if the columns of a lie left of those of b.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(UtilMenuTest, DrawsLabelFrom31AndShortcutFromTheShortcutOffset)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    ItemDrawing item;
    GuiFonts fonts;
    const int offset = ObjectOf(item.file)->GetShortcutOffset();
    // With an offset of 0 the shortcut would be expected on top of the label.
    ASSERT_GT(offset, 0);

    item.Draw(item.file, kOpen, 0);
    // The label with its access key underlined ("&" not shown), then the shortcut in its column.
    const std::vector<int> expected = Joined(Shifted(TextColumns("&Open", &fonts.normal), 31),
                                             Shifted(TextColumns("Ctrl+O", &fonts.normal), 31 + offset));
    EXPECT_EQ(expected, item.ColumnsOf(GetSysColor(COLOR_MENUTEXT)));
    EXPECT_EQ(kCanvas, item.canvas->At(ItemDrawing::kLeft - 1, ItemDrawing::kTop + 5)) << "nothing outside";

    // A menu-bar item starts at 8 and is drawn on the bar's colour.
    item.Draw(item.menu.m_hMenu, UINT(reinterpret_cast<UINT_PTR>(item.file)), 0);
    EXPECT_EQ(Shifted(TextColumns("&File", &fonts.normal), 8), item.ColumnsOf(GetSysColor(COLOR_MENUTEXT)));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), item.At(2, 2));

    // The default item is bold, also where the system leaves ODS_DEFAULT out of the state.
    for (UINT state : {UINT(ODS_DEFAULT), 0u})
    {
        // With state 0 the bold font can only come from the default item set in the menu itself.
        item.Draw(item.file, kDefault, state);
        EXPECT_EQ(Shifted(TextColumns("Default Item", &fonts.bold), 31),
                  item.ColumnsOf(GetSysColor(COLOR_MENUTEXT)))
            << state;
    }
}

TEST(UtilMenuTest, DrawsBackgroundsOfTheStates)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    ItemDrawing item;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), menuFace = GetSysColor(COLOR_MENU);

    item.Draw(item.file, kExit, 0);
    EXPECT_EQ(menuFace, item.At(100, 2)) << "face right of the icon column";
    // The icon column covers x 0 to 22 and the plain face starts at 23, so these are its two outer
    // pixels.
    EXPECT_NE(item.At(0, 2), item.At(22, 2)) << "the icon column runs from light to dark";
    EXPECT_EQ(menuFace, item.At(23, 2));

    for (UINT state : {UINT(ODS_SELECTED), UINT(ODS_HOTLIGHT)})
    {
        item.Draw(item.file, kExit, state);
        // Both ends are checked because the highlight has to cover the icon column as well as the
        // face.
        EXPECT_EQ(highlight, item.At(0, 10)) << state;
        EXPECT_EQ(highlight, item.At(ItemDrawing::kWidth - 1, 10)) << state;
    }
    // A selected item that cannot be chosen is not highlighted.
    item.Draw(item.file, kExit, ODS_SELECTED | ODS_GRAYED);
    EXPECT_EQ(menuFace, item.At(100, 2));
    // Checked inside the icon column too, where the highlight would otherwise begin.
    EXPECT_NE(highlight, item.At(0, 10));

    // The separator: icon column and face, a line from 31 on at y = 1.
    item.Draw(item.file, 0, 0, CUtilMenu::kSeparatorHeight);
    const COLORREF line = UtilColorDarken(UtilColorLighten(GetSysColor(COLOR_BTNFACE), 0.16), 0.18);
    // The separator is three rows high, with the line on the middle one and plain face above and
    // below.
    EXPECT_EQ(line, item.At(31, 1));
    EXPECT_EQ(line, item.At(ItemDrawing::kWidth - 1, 1));
    EXPECT_NE(line, item.At(30, 1));
    EXPECT_EQ(menuFace, item.At(31, 0));
    EXPECT_EQ(menuFace, item.At(31, 2));
}

TEST(UtilMenuTest, CheckedItemShowsTheCheckBoxAndNotItsIcon)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    ItemDrawing item;
    ASSERT_TRUE(item.menu.SetItemIcon(kExit, IDR_MAINFRAME));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);

    // The icon, drawn alone on the same background, at (4, 4).
    TestCanvas iconOnly(16, 16, kCanvas);
    CUtilIconList icons;
    icons.SetSize(16);
    icons.Add(IDR_MAINFRAME);
    icons.Draw(iconOnly.dc(), 0, TRUE, 0, 0);
    // A sample pixel of the icon, whose colour is then used to find the icon inside the item.
    const COLORREF disc = iconOnly.At(8, 13);
    // If the icon left this pixel uncovered, the sample would only be the canvas colour.
    ASSERT_NE(kCanvas, disc);

    item.Draw(item.file, kExit, 0);
    // The icon sits at (4, 4), so its pixel (8, 13) is expected at (12, 17) of the item.
    EXPECT_EQ(disc, item.At(4 + 8, 4 + 13));

    for (UINT selected : {0u, UINT(ODS_SELECTED)})
    {
        item.Draw(item.file, kExit, ODS_CHECKED | selected);
        // The box: 22 wide, 1 pixel inside the item, framed in the highlight colour.
        EXPECT_EQ(highlight, item.At(1, 1));
        // The lower right corner: the box covers x 1 to 22 and y 1 to 20, so its fill ends at (21,
        // 19).
        EXPECT_EQ(highlight, item.At(22, 20));
        // A selected item gets the stronger tint of the highlight colour, 0.5 instead of 0.85.
        const COLORREF fill = UtilColorLighten(highlight, selected ? 0.5 : 0.85);
        EXPECT_EQ(fill, item.At(2, 2)) << selected;
        EXPECT_EQ(fill, item.At(21, 19)) << selected;
        int black = 0;
        for (int y = 1; y < 21; ++y)
            for (int x = 1; x < 23; ++x)
            {
                // The sampled icon colour may not appear anywhere in the box, so the check
                // replaces the icon and is not drawn over it.
                EXPECT_NE(disc, item.At(x, y));
                black += item.At(x, y) == RGB(0, 0, 0);
            }
        EXPECT_GT(black, 0) << "the check mark";
    }
}

TEST(UtilMenuTest, GreyedItemShowsGreyTextAndTheGreyedIcon)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    ItemDrawing item;
    ASSERT_TRUE(item.menu.SetItemIcon(kExit, IDR_MAINFRAME));

    // What the item's background and the greyed icon look like together.
    TestCanvas expected(ItemDrawing::kWidth, 22, kCanvas);
    CUtilItemPainter painter;
    // The background is made of two parts that meet at x = 23, and the icon overlaps only the
    // first one.
    const RECT column = {0, 0, 23, 22}, rest = {23, 0, ItemDrawing::kWidth, 22};
    painter.Draw(expected.dc(), &column, UtilItemMenuIconColumn, FALSE);
    painter.Draw(expected.dc(), &rest, UtilItemMenuFace, FALSE);
    CUtilIconList icons;
    icons.SetSize(16);
    icons.Add(IDR_MAINFRAME);
    // FALSE asks for the greyed form. The icon list counts from 0 here, while the number in an
    // item's record starts at 1.
    icons.Draw(expected.dc(), 0, FALSE, 4, 4);

    // Either state alone must grey the item; the system need not send both.
    for (UINT state : {UINT(ODS_GRAYED), UINT(ODS_DISABLED)})
    {
        item.Draw(item.file, kExit, state);
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                ASSERT_EQ(expected.At(x, y), item.At(x, y)) << x << "," << y;
        const COLORREF grey = UtilColorDarken(UtilColorLighten(GetSysColor(COLOR_BTNFACE), 0.16), 0.18);
        EXPECT_FALSE(item.ColumnsOf(grey).empty());
        // No pixel of the normal text colour may remain, so the label is drawn in grey only.
        EXPECT_TRUE(item.ColumnsOf(GetSysColor(COLOR_MENUTEXT)).empty());
    }
}

TEST(UtilMenuTest, GreyedCheckedItemDrawsTheMarkInTheDisabledColour)
{
    ScopedFakeVisualStyle style;
    style->themed = FALSE;
    ItemDrawing item;
    item.Draw(item.file, kExit, ODS_CHECKED | ODS_GRAYED);
    // Darker than the grey of the text, which uses 0.18 in the last step, so the two cannot be
    // mixed up here.
    const COLORREF mark = UtilColorDarken(UtilColorLighten(GetSysColor(COLOR_BTNFACE), 0.16), 0.25);
    int marked = 0, black = 0;
    for (int y = 1; y < 21; ++y)
        for (int x = 1; x < 23; ++x)
        {
            marked += item.At(x, y) == mark;
            black += item.At(x, y) == RGB(0, 0, 0);
        }
    EXPECT_GT(marked, 0);
    // Black is the colour of the mark on an enabled item and must be gone.
    EXPECT_EQ(0, black);
}

namespace
{
// The hook is a plain function without a context argument, so its findings are kept in globals.
std::vector<HMENU> g_destroyedRoots;
int g_recordsLeft = 0;
int g_deadSubmenus = 0;

// Called while the root still exists, since it walks the whole tree. By then the item data must
// have been cleared and the submenus must still be alive.
void RecordDestroy(HMENU root)
{
    g_destroyedRoots.push_back(root);
    ForEachItem(root,
                [](HMENU owner, int position)
                {
                    g_recordsLeft += ItemInfo(owner, position, TRUE).dwItemData != 0;
                    // A menu can still name a submenu that was destroyed on its own, so the handle
                    // has to be tested with IsMenu.
                    if (HMENU sub = ::GetSubMenu(owner, position))
                        g_deadSubmenus += !::IsMenu(sub);
                });
}

struct DestroyHook
{
    // Resets the counts before installing the hook, because an earlier test may have left some
    // behind.
    DestroyHook()
    {
        g_destroyedRoots.clear();
        g_recordsLeft = g_deadSubmenus = 0;
        UtilSetMenuDestroyHook(RecordDestroy);
    }
    ~DestroyHook() { UtilSetMenuDestroyHook(nullptr); }
};
} // namespace

TEST(UtilMenuTest, DestroyOnlyOnTheRootAndEachHandleOnce)
{
    DestroyHook hook;
    TestMenu tree;
    CUtilMenu& menu = tree.menu;
    HMENU file = tree.file;
    const HMENU print = tree.print, help = tree.help;
    ASSERT_TRUE(menu.SetItemIcon(kOpen, IDR_MAINFRAME));

    // On a popup object Destroy has to do nothing: its handle belongs to the root, which destroys
    // the submenus along with itself.
    ObjectOf(file)->Destroy();
    EXPECT_TRUE(g_destroyedRoots.empty());
    EXPECT_TRUE(::IsMenu(file));
    EXPECT_TRUE(ObjectOf(file)->IsOwnerDraw());
    EXPECT_NE(nullptr, Record(file, kOpen));

    // Kept aside because Destroy clears the handle in the object.
    const HMENU root = menu.m_hMenu;
    menu.Destroy();
    ASSERT_EQ(std::vector<HMENU>{root}, g_destroyedRoots);
    EXPECT_EQ(0, g_recordsLeft) << "no records behind";
    // A popup object that destroyed its own submenu would leave the root a dead handle to destroy again.
    EXPECT_EQ(0, g_deadSubmenus);
    for (HMENU gone : {root, file, print, help})
    {
        EXPECT_FALSE(::IsMenu(gone));
        // An object left in the handle map could be found later for a new menu that happens to get
        // the same handle value.
        EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(gone));
    }
    EXPECT_EQ(nullptr, menu.m_hMenu);
    EXPECT_FALSE(menu.IsOwnerDraw());
    EXPECT_FALSE(menu.IsRoot());

    // The holder loads the menu again after a change of language.
    ASSERT_TRUE(menu.Attach(MakeMenuBar(&file)));
    EXPECT_TRUE(menu.EnableOwnerDraw());
    EXPECT_TRUE(menu.SetItemIcon(kOpen, IDR_MAINFRAME));
    // Had the old icon list been kept, this icon would have got number 2.
    EXPECT_EQ(1, Record(file, kOpen)->icon) << "a fresh icon list";
}

TEST(UtilMenuTest, DestructorDestroysTheTreeOnce)
{
    DestroyHook hook;
    HMENU file;
    HMENU root;
    {
        CUtilMenu menu;
        ASSERT_TRUE(menu.Attach(MakeMenuBar(&file)));
        ASSERT_TRUE(menu.EnableOwnerDraw());
        // Copied out of the block, as the object is gone when the handle is checked.
        root = menu.m_hMenu;
    }
    // One entry means that the destructor ran the destruction once, and for the root alone.
    EXPECT_EQ(std::vector<HMENU>{root}, g_destroyedRoots);
    EXPECT_EQ(0, g_deadSubmenus);
    EXPECT_FALSE(::IsMenu(root));
    EXPECT_FALSE(::IsMenu(file));
}
