#include "tests/app/UserInput.h"

#include "tests/support/TestPicture.h"

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
const char kMenuClass[] = "#32768";
// How long an effect may still take to show once the thread that handles the input has answered.
const DWORD kLateEffectMs = 1000;

std::string ClassOf(HWND hwnd)
{
    char name[64] = "";
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd)
{
    char text[128] = "";
    DWORD_PTR length = 0;
    // Another process's window that does not answer must not hold the test.
    ::SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500,
                          &length);
    return text;
}

// "0x1234 Button \"OK\"", or "none".
std::string Name(HWND hwnd)
{
    if (hwnd == nullptr)
        return "none";
    std::ostringstream name;
    name << hwnd << " " << ClassOf(hwnd) << " \"" << TextOf(hwnd) << "\"";
    return name.str();
}

DWORD ProcessOf(HWND hwnd)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hwnd, &processId);
    return processId;
}

bool Elapsed(DWORD start, DWORD timeoutMs)
{
    return ::GetTickCount() - start > timeoutMs;
}


// A message answered by the window's thread: it answers only between the messages it handles.
bool RoundTrip(HWND window, DWORD timeoutMs = 5000)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, timeoutMs, &answer) != 0;
}

bool ThreadInfo(HWND window, GUITHREADINFO& info)
{
    info = {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) != 0;
}

// Whether the foreground window is the window's top-level window or one that owns it (a drop-down
// list belongs to the dialog that is in front).
bool InFront(HWND window)
{
    const HWND front = ::GetForegroundWindow();
    if (front == nullptr)
        return false;
    for (HWND hwnd = ::GetAncestor(window, GA_ROOT); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_OWNER))
        if (hwnd == front)
            return true;
    return false;
}

bool InMenuLoop(const GUITHREADINFO& info)
{
    return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0 ||
           info.hwndMenuOwner != nullptr;
}

bool Enabled(HWND window)
{
    return ::IsWindowEnabled(window) && ::IsWindowEnabled(::GetAncestor(window, GA_ROOT));
}

// Why the window cannot take the input now; empty when it can.
std::string Obstacle(HWND target, bool click)
{
    if (!::IsWindow(target))
        return "the window is gone";
    const bool intoMenu = ClassOf(target) == kMenuClass;
    if (!intoMenu)
    {
        if (HWND menu = ShownMenuOfProcess(ProcessOf(target)))
            return "a popup menu is shown: " + Name(menu);
        if (!Enabled(target))
            return "the window or its dialog is disabled";
        if (!InFront(target))
            return "another window is in front: " + Name(::GetForegroundWindow());
    }
    GUITHREADINFO info;
    if (!ThreadInfo(target, info))
        return "its thread gives no input state";
    if (!intoMenu && InMenuLoop(info))
        return "its thread is in a menu's loop, for " + Name(info.hwndMenuOwner);
    if (info.hwndMoveSize != nullptr)
        return "its thread moves or sizes " + Name(info.hwndMoveSize);
    if (click && info.hwndCapture != nullptr && info.hwndCapture != target &&
        info.hwndCapture != ::GetAncestor(target, GA_ROOT))
        return "the mouse is held by " + Name(info.hwndCapture);
    return "";
}

::testing::AssertionResult WaitUntilReady(HWND target, bool click, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    std::string obstacle;
    for (;;)
    {
        // The state counts once the thread has answered: what it still handled is done by then.
        if (!RoundTrip(target))
            obstacle = "its thread does not answer";
        else if ((obstacle = Obstacle(target, click)).empty())
            return ::testing::AssertionSuccess();
        if (Elapsed(start, timeoutMs))
            break;
        ::Sleep(10);
    }
    return ::testing::AssertionFailure() << "not ready for " << (click ? "a click" : "keys") << " on "
                                         << Name(target) << ": " << obstacle << "\n"
                                         << DescribeInputState(target);
}

// The window that takes the keys: the focus of the foreground window's thread, else that window.
HWND KeyTarget()
{
    const HWND front = ::GetForegroundWindow();
    if (front == nullptr)
        return nullptr;
    GUITHREADINFO info;
    return ThreadInfo(front, info) && info.hwndFocus != nullptr ? info.hwndFocus : front;
}

// Once the window that takes the keys can take them. That window is asked for again while waiting: the
// focus may move meanwhile, or the window found go.
::testing::AssertionResult WaitForReadyKeyTarget()
{
    const DWORD start = ::GetTickCount();
    ::testing::AssertionResult ready = ::testing::AssertionFailure() << "no window is in front to take the keys";
    do
    {
        const HWND target = KeyTarget();
        if (target != nullptr && (ready = WaitUntilReadyForKeys(target, 500)))
            break;
        if (target == nullptr)
            ::Sleep(10);
    } while (!Elapsed(start, 10000));
    return ready;
}

void SendKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys)
    {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
    {
        INPUT up = {};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// Presses and lets go a mouse button the number of times at a point of the screen. Each press and
// release carries the point: a late move of the pointer between them cannot carry the click elsewhere.
void SendClicks(POINT screen, DWORD down, DWORD up, int times)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs(2 * times);
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = (screen.x * 65536 + width - 1) / width;
        inputs[i].mi.dy = (screen.y * 65536 + height - 1) / height;
        inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (i % 2 == 0 ? down : up);
    }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

void ReadyThenClick(POINT screen, DWORD down, DWORD up, int times)
{
    // The window there is asked for again while waiting: a window shown, moved or brought to the front
    // meanwhile takes the click.
    const DWORD start = ::GetTickCount();
    HWND target = nullptr;
    ::testing::AssertionResult ready = ::testing::AssertionFailure() << "no window at the point";
    do
    {
        target = ::WindowFromPoint(screen);
        if (target != nullptr && (ready = WaitUntilReadyForClick(target, 500)))
            break;
    } while (!Elapsed(start, 10000));
    ASSERT_TRUE(ready) << "the click at (" << screen.x << ", " << screen.y << ")";
    SendClicks(screen, down, up, times);
}

// Whether the window at the point is a disabled owner of the window's own dialog, in front of it while
// the dialog is the foreground window. The system keeps an owned window above its owner; Wine, seldom,
// not (seen with Select Columns in front and its main window over it). The dialog is then put back in
// front, as the system would have kept it, and the test's output says so.
bool BroughtOwnedDialogBack(HWND window, HWND there)
{
    const HWND dialog = ::GetAncestor(window, GA_ROOT);
    if (dialog != ::GetForegroundWindow() || there == nullptr || ::IsWindowEnabled(there))
        return false;
    for (HWND owner = ::GetWindow(dialog, GW_OWNER); owner != nullptr; owner = ::GetWindow(owner, GW_OWNER))
        if (owner == ::GetAncestor(there, GA_ROOT))
        {
            printf("note: the disabled %s stood in front of its own dialog %s; the dialog was put back in front\n",
                   Name(owner).c_str(), Name(dialog).c_str());
            return ::SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != FALSE;
        }
    return false;
}

// The point of the window on the screen (inWindow from its top left, or its centre) once the window is
// what shows there, its rectangle the same before and after its thread answers; false when that does
// not come.
bool ShownPointOf(HWND window, const POINT* inWindow, POINT& screen)
{
    return WaitFor(
        [&]
        {
            RECT before = {}, after = {};
            if (!::IsWindowVisible(window) || !::GetWindowRect(window, &before) || !RoundTrip(window) ||
                !::GetWindowRect(window, &after) || !::EqualRect(&before, &after))
                return false;
            screen = inWindow != nullptr ? POINT{after.left + inWindow->x, after.top + inWindow->y}
                                         : POINT{(after.left + after.right) / 2, (after.top + after.bottom) / 2};
            const HWND there = ::WindowFromPoint(screen);
            if (there != window)
                BroughtOwnedDialogBack(window, there);
            return there == window;
        },
        10000);
}

// Whether the window's thread has answered twice: what it drew before the first answer is on the screen
// by the second, since it puts its drawing on the screen whenever it waits for messages.
bool ShownOnScreen(HWND window)
{
    return RoundTrip(window) && RoundTrip(window);
}

// The input, and once more when the effect does not come; the target is the window whose thread
// handles the input, asked whether it is done before the input counts as lost.
::testing::AssertionResult SendUntil(const std::function<void()>& send, const std::function<HWND()>& target,
                                     const std::function<bool()>& effect, const char* effectName,
                                     DWORD timeoutMs)
{
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        send();
        if (::testing::Test::HasFatalFailure())
            return ::testing::AssertionFailure() << "the input could not be given for " << effectName;
        if (WaitFor(effect, timeoutMs))
            return ::testing::AssertionSuccess();
        // On a loaded machine the effect may only be late: a thread still busy with the input answers
        // once it is done, and what it drew is on the screen once it has answered twice. Only an effect
        // missing then means a lost input; given twice, an input that was merely slow would act twice.
        if (HWND hwnd = target())
            ShownOnScreen(hwnd);
        if (WaitFor(effect, kLateEffectMs))
            return ::testing::AssertionSuccess();
    }
    // The screen as it was, for a person to look at.
    static int failures = 0;
    char shot[64];
    snprintf(shot, sizeof shot, "input-without-effect-%d.bmp", ++failures);
    TestPicture screen;
    const bool saved = screen.CaptureFromScreen(::GetDesktopWindow()) && screen.SaveBesideTheTests(shot);
    return ::testing::AssertionFailure() << effectName << " did not come after the input was given twice\n"
                                         << DescribeInputState(target()) << (saved ? "\nthe screen: " : "")
                                         << (saved ? shot : "");
}

// A click at the point of the control, found again for each click.
::testing::AssertionResult ClickOnControlUntil(HWND control, const POINT* inWindow,
                                               const std::function<bool()>& effect, const char* effectName,
                                               DWORD timeoutMs)
{
    POINT screen = {};
    return SendUntil(
        [&]
        {
            ASSERT_TRUE(ShownPointOf(control, inWindow, screen))
                << Name(control) << " is not shown where it lies\n"
                << DescribeInputState(control) << "\nthere: " << Name(::WindowFromPoint(screen));
            ClickAt(screen);
        },
        [&] { return control; }, effect, effectName, timeoutMs);
}

bool MenuVisible(HWND menu)
{
    return ::IsWindow(menu) && ::IsWindowVisible(menu);
}

// The menu's picture once its thread has answered between two equal captures: a menu still drawing
// its items would change for that, not for a key.
bool CaptureSettledMenu(HWND menu, TestPicture& picture, DWORD timeoutMs = 5000)
{
    return WaitFor(
        [&]
        {
            TestPicture later;
            return MenuVisible(menu) && picture.CaptureWholeWindow(menu) && ShownOnScreen(menu) &&
                   later.CaptureWholeWindow(menu) && later.DifferingPixels(picture) == 0;
        },
        timeoutMs);
}
// Whether the process shows a popup menu or the target's thread runs a menu's loop.
bool InMenu(HWND target, DWORD processId)
{
    GUITHREADINFO info;
    return ShownMenuOfProcess(processId) != nullptr || (ThreadInfo(target, info) && InMenuLoop(info));
}

// The popup menu that the process shows, once its thread runs the menu's loop and the screen shows
// what it drew: a frame of one colour around more than the background, and, with the screen as it was
// before the menu was asked for, not what lay there (as long as the menu is not on the screen yet or
// lies under another window); NULL before.
HWND DrawnMenuOf(DWORD processId, const TestPicture* screenBefore = nullptr)
{
    HWND menu = ShownMenuOfProcess(processId);
    TestPicture picture;
    if (menu == nullptr || !CaptureSettledMenu(menu, picture, 0) || picture.Width() < 8 || picture.Height() < 8)
        return nullptr;
    if (screenBefore != nullptr)
    {
        RECT at = {};
        ::GetWindowRect(menu, &at);
        bool changed = false;
        for (int y = 0; y < picture.Height() && !changed; ++y)
            for (int x = 0; x < picture.Width() && !changed; ++x)
            {
                const int sx = at.left + x, sy = at.top + y;
                changed = sx >= 0 && sy >= 0 && sx < screenBefore->Width() && sy < screenBefore->Height() &&
                          picture.At(x, y) != screenBefore->At(sx, sy);
            }
        if (!changed)
            return nullptr;
    }
    const int right = picture.Width() - 1, bottom = picture.Height() - 1;
    const COLORREF frame = picture.At(0, 0);
    for (int x = 0; x <= right; ++x)
        if (picture.At(x, 0) != frame || picture.At(x, bottom) != frame)
            return nullptr;
    for (int y = 0; y <= bottom; ++y)
        if (picture.At(0, y) != frame || picture.At(right, y) != frame)
            return nullptr;
    const COLORREF background = picture.At(3, 3);
    for (int y = 3; y < bottom - 2; ++y)
        for (int x = 3; x < right - 2; ++x)
            if (picture.At(x, y) != background)
                return menu;
    return nullptr;
}
} // namespace

::testing::AssertionResult WaitUntilReadyForKeys(HWND target, DWORD timeoutMs)
{
    return WaitUntilReady(target, false, timeoutMs);
}

::testing::AssertionResult WaitUntilReadyForClick(HWND target, DWORD timeoutMs)
{
    return WaitUntilReady(target, true, timeoutMs);
}

void PressKeys(std::initializer_list<WORD> keys)
{
    ASSERT_TRUE(WaitForReadyKeyTarget());
    SendKeys(keys);
}

void TypeText(LPCWSTR text)
{
    ASSERT_TRUE(WaitForReadyKeyTarget());
    std::vector<INPUT> inputs;
    for (LPCWSTR c = text; *c != 0; ++c)
        for (DWORD up : {0UL, static_cast<DWORD>(KEYEVENTF_KEYUP)})
        {
            INPUT key = {};
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = *c;
            key.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(key);
        }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

void ClickAt(POINT screen)
{
    ReadyThenClick(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1);
}

void RightClickAt(POINT screen)
{
    ReadyThenClick(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1);
}

void DoubleClickAt(POINT screen)
{
    ReadyThenClick(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2);
}

::testing::AssertionResult PressKeysUntil(std::initializer_list<WORD> keys, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs)
{
    HWND target = nullptr;
    return SendUntil(
        [&]
        {
            target = KeyTarget();
            PressKeys(keys);
        },
        [&] { return target; }, effect, effectName, timeoutMs);
}

::testing::AssertionResult ClickAtUntil(POINT screen, const std::function<bool()>& effect, const char* effectName,
                                        DWORD timeoutMs)
{
    const HWND target = ::WindowFromPoint(screen);
    ::testing::AssertionResult result =
        SendUntil([&] { ClickAt(screen); }, [&] { return target; }, effect, effectName, timeoutMs);
    if (!result)
    {
        RECT at = {};
        const HWND now = ::WindowFromPoint(screen);
        ::GetWindowRect(now, &at);
        result << "\nclicked at (" << screen.x << ", " << screen.y << "): first " << Name(target) << ", now "
               << Name(now) << " at (" << at.left << ", " << at.top << ", " << at.right << ", " << at.bottom << ")";
    }
    return result;
}

::testing::AssertionResult ClickOnUntil(HWND control, const std::function<bool()>& effect, const char* effectName,
                                        DWORD timeoutMs)
{
    return ClickOnControlUntil(control, nullptr, effect, effectName, timeoutMs);
}

::testing::AssertionResult ClickOnUntil(HWND control, POINT inWindow, const std::function<bool()>& effect,
                                        const char* effectName, DWORD timeoutMs)
{
    return ClickOnControlUntil(control, &inWindow, effect, effectName, timeoutMs);
}

HWND ShownMenuOfProcess(DWORD processId)
{
    struct Search
    {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (ProcessOf(hwnd) == s->processId && ::IsWindowVisible(hwnd) && ClassOf(hwnd) == kMenuClass)
            {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDrawnMenuOf(DWORD processId, DWORD timeoutMs)
{
    HWND menu = nullptr;
    return WaitFor([&] { return (menu = DrawnMenuOf(processId)) != nullptr; }, timeoutMs) ? menu : nullptr;
}

HWND OpenMenuWith(const std::function<void()>& input, HWND target, DWORD processId, const char* inputName)
{
    // A menu that closes as soon as it opens (the window it belongs to still taking or giving up the
    // foreground) counts as none.
    const std::string effect = std::string("a popup menu drawn after ") + inputName;
    HWND menu = nullptr;
    TestPicture screenBefore;
    const ::testing::AssertionResult opened = SendUntil(
        [&]
        {
            // A menu that never showed on the screen, or the menu bar selected without its menu (the
            // letter of Alt+letter not taken), is left with Escape before the input is given again.
            for (int escape = 0; escape < 3 && InMenu(target, processId); ++escape)
            {
                SendKeys({VK_ESCAPE});
                WaitFor([&] { return !InMenu(target, processId); }, 2000);
            }
            HDC screen = ::GetDC(nullptr);
            screenBefore.Capture(screen, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
            ::ReleaseDC(nullptr, screen);
            input();
        },
        [&] { return target; }, [&] { return (menu = DrawnMenuOf(processId, &screenBefore)) != nullptr; },
        effect.c_str(), 5000);
    if (!opened)
    {
        ADD_FAILURE() << opened.message();
        return nullptr;
    }
    return menu;
}

HWND RightClickForMenu(POINT screen, DWORD processId)
{
    return OpenMenuWith([&] { RightClickAt(screen); }, ::WindowFromPoint(screen), processId, "a right-click");
}

HWND RightClickForMenu(HWND control, DWORD processId)
{
    POINT screen = {};
    if (ShownPointOf(control, nullptr, screen))
        return RightClickForMenu(screen, processId);
    ADD_FAILURE() << Name(control) << " is not shown where it lies\n" << DescribeInputState(control);
    return nullptr;
}

namespace
{
// The menu the pointer was last parked on, where, and the menu's picture with nothing highlighted.
HWND g_parkedMenu = nullptr;
POINT g_parkedAt = {-1, -1};
TestPicture g_plain;

// Under Wine the program hears of every move of the pointer twice: at once, and again late when its
// thread next reads the display's events. A late move onto an item would put the highlight there
// after the keys, so the pointer goes onto no item before the click that chooses one; a late move onto
// the frame only takes the highlight off, which the keys' checks see against the picture with nothing
// highlighted.

// Takes the highlight off with the pointer on the menu's frame and keeps the menu's picture then, with
// the pointer parked away from the menu. Keys first put the highlight on an item, so that the move onto
// the frame shows by taking it off: the picture is kept once that is seen.
::testing::AssertionResult ParkPointerOn(HWND menu)
{
    POINT now = {};
    ::GetCursorPos(&now);
    if (menu == g_parkedMenu && now.x == g_parkedAt.x && now.y == g_parkedAt.y)
        return ::testing::AssertionSuccess();
    TestPicture before, lit;
    if (!CaptureSettledMenu(menu, before))
        return ::testing::AssertionFailure() << "the menu is gone or never still\n" << DescribeInputState(menu);
    // A greyed item shows no highlight: the keys go on to the next until one shows.
    bool shown = false;
    for (int press = 0; press < 8 && !shown; ++press)
    {
        SendKeys({press == 0 ? static_cast<WORD>(VK_UP) : static_cast<WORD>(VK_DOWN)});
        shown = WaitFor([&] { return CaptureSettledMenu(menu, lit) && lit.DifferingPixels(before) != 0; }, 1000);
    }
    if (!shown)
    {
        before.SaveBesideTheTests("menu-before-park.bmp");
        return ::testing::AssertionFailure() << "the menu showed no highlight for Up and Down (menu-before-park.bmp)\n"
                                             << DescribeInputState(menu);
    }
    RECT frame = {};
    ::GetWindowRect(menu, &frame);
    ::SetCursorPos(frame.left + 1, frame.top + 1);
    if (!WaitFor([&] { return CaptureSettledMenu(menu, g_plain) && g_plain.DifferingPixels(lit) != 0; }, 2000))
    {
        lit.SaveBesideTheTests("menu-before-park.bmp");
        return ::testing::AssertionFailure() << "the menu kept its highlight with the pointer on its frame at ("
                                             << frame.left + 1 << ", " << frame.top + 1
                                             << ") (menu-before-park.bmp)\n" << DescribeInputState(menu);
    }
    // Then away from the menu, in the screen's corner farthest from it: the menu takes no notice of
    // the pointer there, while on its frame any move the system makes up (a window shown or hidden
    // under it) would take the highlight off again.
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    g_parkedAt = {frame.left + frame.right < width ? width - 1 : 0, frame.top + frame.bottom < height ? height - 1 : 0};
    ::SetCursorPos(g_parkedAt.x, g_parkedAt.y);
    g_parkedMenu = menu;
    return ::testing::AssertionSuccess();
}

// The rows of the menu's picture where an item is highlighted: where it differs from the picture with
// nothing highlighted. {-1, -1} for none.
std::pair<int, int> HighlightedRows(const TestPicture& picture)
{
    std::pair<int, int> rows(-1, -1);
    if (picture.Width() != g_plain.Width() || picture.Height() != g_plain.Height())
        return rows;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) != g_plain.At(x, y))
            {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// The keys, each checked by the menu's picture changing to another highlighted item: a late move of
// the pointer that takes the highlight off is no key's effect. The picture after the last key.
::testing::AssertionResult MoveInMenu(HWND menu, WORD key, int times, TestPicture& reached)
{
    const ::testing::AssertionResult parked = ParkPointerOn(menu);
    if (!parked)
        return parked;
    for (int i = 0; i < times; ++i)
    {
        TestPicture before;
        if (!CaptureSettledMenu(menu, before))
            return ::testing::AssertionFailure() << "the menu is gone or never still before key " << i + 1
                                                 << "\n" << DescribeInputState(menu);
        const std::string name = "the highlight moved by key " + std::to_string(i + 1);
        const ::testing::AssertionResult moved = SendUntil(
            [&] { SendKeys({key}); }, [&] { return menu; },
            [&]
            {
                return reached.CaptureWholeWindow(menu) && reached.DifferingPixels(before) != 0 &&
                       HighlightedRows(reached).first >= 0;
            },
            name.c_str(), 5000);
        if (!moved)
            return moved;
    }
    if (times > 0 && !CaptureSettledMenu(menu, reached))
        return ::testing::AssertionFailure() << "the menu is gone or never still after the keys\n"
                                             << DescribeInputState(menu);
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult MoveInMenu(HWND menu, WORD key, int times)
{
    TestPicture reached;
    return MoveInMenu(menu, key, times, reached);
}

::testing::AssertionResult PressKeyInMenu(HWND menu, WORD key)
{
    TestPicture settled;
    if (!CaptureSettledMenu(menu, settled))
        return ::testing::AssertionFailure() << "the menu is gone or never still before the key\n"
                                             << DescribeInputState(menu);
    SendKeys({key});
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ChooseMenuItem(HWND menu, WORD key, int times, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs)
{
    TestPicture reached;
    const ::testing::AssertionResult moved = MoveInMenu(menu, key, times, reached);
    if (!moved)
        return moved;
    // The item the keys reached is chosen with a click on its rows: a click chooses the item under it,
    // never another, and one that a late move disturbed leaves the menu open and is given once more.
    const std::pair<int, int> rows = HighlightedRows(reached);
    const char picture[] = "menu-chosen.bmp";
    if (rows.first < 0)
    {
        reached.SaveBesideTheTests(picture);
        return ::testing::AssertionFailure() << "no item is highlighted after the keys (the menu: " << picture
                                             << ")\n" << DescribeInputState(menu);
    }
    RECT frame = {};
    ::GetWindowRect(menu, &frame);
    const POINT item = {(frame.left + frame.right) / 2, frame.top + (rows.first + rows.second) / 2};
    const ::testing::AssertionResult closed =
        SendUntil([&] { SendClicks(item, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1); }, [&] { return menu; },
                  [&] { return !MenuVisible(menu); },
                  "the menu closing at the click on the item", 5000);
    if (closed && WaitFor(effect, timeoutMs))
        return ::testing::AssertionSuccess();
    reached.SaveBesideTheTests(picture);
    if (!closed)
        return ::testing::AssertionFailure() << closed.message() << " (the item's rows " << rows.first << "-"
                                             << rows.second << " of " << picture << ")";
    return ::testing::AssertionFailure() << effectName << " did not come after the menu's item was chosen (the"
                                         << " item's rows " << rows.first << "-" << rows.second << " of " << picture
                                         << ")\n" << DescribeInputState(::GetForegroundWindow());
}

::testing::AssertionResult ChooseMenuItem(HWND menu, int downs, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs)
{
    return ChooseMenuItem(menu, VK_DOWN, downs, effect, effectName, timeoutMs);
}

::testing::AssertionResult PressKeyToCloseMenu(HWND menu, WORD key)
{
    if (!MenuVisible(menu))
        return ::testing::AssertionFailure() << "no menu is shown to take the key\n" << DescribeInputState(menu);
    return SendUntil([&] { SendKeys({key}); }, [&] { return menu; }, [&] { return !MenuVisible(menu); },
                     "the menu closing", 5000);
}

std::string DescribeInputState(HWND target)
{
    std::ostringstream seen;
    seen << "seen: foreground " << Name(::GetForegroundWindow());
    if (target == nullptr || !::IsWindow(target))
        return seen.str();
    GUITHREADINFO info;
    if (ThreadInfo(target, info))
        seen << "; in its thread focus " << Name(info.hwndFocus) << ", active " << Name(info.hwndActive)
             << ", capture " << Name(info.hwndCapture) << ", menu owner " << Name(info.hwndMenuOwner)
             << ", flags 0x" << std::hex << info.flags << std::dec;
    struct Shown
    {
        DWORD processId;
        std::vector<HWND> windows;
    } shown{ProcessOf(target), {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL
        {
            auto* s = reinterpret_cast<Shown*>(lParam);
            if (ProcessOf(hwnd) == s->processId && ::IsWindowVisible(hwnd))
                s->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    seen << "; shown by its process, from the front:";
    for (HWND hwnd : shown.windows)
    {
        RECT r = {};
        ::GetWindowRect(hwnd, &r);
        seen << " [" << Name(hwnd) << (::IsWindowEnabled(hwnd) ? "" : " disabled") << " at (" << r.left << ", "
             << r.top << ", " << r.right << ", " << r.bottom << ")";
        if (HWND owner = ::GetWindow(hwnd, GW_OWNER))
            seen << " owned by " << owner;
        seen << "]";
    }
    return seen.str();
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition())
    {
        if (Elapsed(start, timeoutMs))
            return false;
        ::Sleep(10);
    }
    return true;
}
