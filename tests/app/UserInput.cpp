#include "tests/app/UserInput.h"

#include "tests/support/TestPicture.h"

#include <sstream>
#include <vector>

namespace
{
const char kMenuClass[] = "#32768";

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

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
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
    if (!intoMenu && ((info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0 ||
                      info.hwndMenuOwner != nullptr))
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

// Presses and lets go a mouse button the number of times at a point of the screen.
void SendClicks(POINT screen, DWORD down, DWORD up, int times)
{
    ::SetCursorPos(screen.x, screen.y);
    std::vector<INPUT> inputs(2 * times);
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 == 0 ? down : up;
    }
    ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

void ReadyThenClick(POINT screen, DWORD down, DWORD up, int times)
{
    const HWND target = ::WindowFromPoint(screen);
    ASSERT_NE(target, nullptr) << "no window at (" << screen.x << ", " << screen.y << ")";
    ASSERT_TRUE(WaitUntilReadyForClick(target));
    SendClicks(screen, down, up, times);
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
        if (WaitUntil(effect, timeoutMs))
            return ::testing::AssertionSuccess();
        // A thread still busy with the input answers once it is done: then the effect shows or the
        // input was lost.
        if (HWND hwnd = target())
            RoundTrip(hwnd);
        if (effect())
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << effectName << " did not come after the input was given twice\n"
                                         << DescribeInputState(target());
}

bool MenuVisible(HWND menu)
{
    return ::IsWindow(menu) && ::IsWindowVisible(menu);
}

// The menu's picture once its thread has answered between two equal captures: a menu still drawing
// its items would change for that, not for a key.
bool CaptureSettledMenu(HWND menu, TestPicture& picture, DWORD timeoutMs = 2000)
{
    return WaitUntil(
        [&]
        {
            TestPicture later;
            return MenuVisible(menu) && picture.CaptureWholeWindow(menu) && RoundTrip(menu) &&
                   later.CaptureWholeWindow(menu) && later.DifferingPixels(picture) == 0;
        },
        timeoutMs);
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
    HWND target = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            target = KeyTarget();
            return target != nullptr;
        },
        10000))
        << "no window is in front to take the keys";
    ASSERT_TRUE(WaitUntilReadyForKeys(target));
    SendKeys(keys);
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
    return SendUntil([&] { ClickAt(screen); }, [&] { return target; }, effect, effectName, timeoutMs);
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
    if (!WaitUntil(
            [&]
            {
                menu = ShownMenuOfProcess(processId);
                return menu != nullptr;
            },
            timeoutMs))
        return nullptr;
    // Drawn once its thread runs the menu's loop and the picture holds more than the background.
    RoundTrip(menu);
    TestPicture picture;
    const bool drawn = WaitUntil(
        [&]
        {
            if (!picture.CaptureWholeWindow(menu))
                return false;
            const COLORREF background = picture.At(3, 3);
            for (int y = 3; y < picture.Height() - 3; ++y)
                for (int x = 3; x < picture.Width() - 3; ++x)
                    if (picture.At(x, y) != background)
                        return true;
            return false;
        },
        timeoutMs);
    return drawn && MenuVisible(menu) ? menu : nullptr;
}

HWND RightClickForMenu(POINT screen, DWORD processId)
{
    const HWND target = ::WindowFromPoint(screen);
    const ::testing::AssertionResult opened = SendUntil(
        [&] { RightClickAt(screen); }, [&] { return target; },
        [&] { return ShownMenuOfProcess(processId) != nullptr; }, "a popup menu", 5000);
    if (!opened)
    {
        ADD_FAILURE() << opened.message();
        return nullptr;
    }
    HWND menu = WaitForDrawnMenuOf(processId);
    if (menu == nullptr)
        ADD_FAILURE() << "the popup menu was not drawn\n" << DescribeInputState(target);
    return menu;
}

namespace
{
// The menu the pointer was last parked on, and where.
HWND g_parkedMenu = nullptr;
POINT g_parkedAt = {-1, -1};

// Moves the pointer to the point and waits until the menu's picture changes for it, or the time is up.
// Gives the settled picture.
void PointAndWaitForChange(HWND menu, POINT at, TestPicture& settled)
{
    TestPicture before;
    if (!CaptureSettledMenu(menu, before))
        return;
    ::SetCursorPos(at.x, at.y);
    WaitUntil([&] { return CaptureSettledMenu(menu, settled) && settled.DifferingPixels(before) != 0; }, 1500);
}

// The pointer put on the menu's frame, where it highlights nothing, once the program has handled every
// move of it: the program hears of a move of the pointer late, and a move handled after a key would
// take the highlight off the item the key reached. Only a move the menu shows proves that the moves
// before it were handled, so the pointer goes over the first item and then onto the frame.
void ParkPointerOn(HWND menu)
{
    POINT now = {};
    ::GetCursorPos(&now);
    if (menu == g_parkedMenu && now.x == g_parkedAt.x && now.y == g_parkedAt.y)
        return;
    RECT frame = {};
    ::GetWindowRect(menu, &frame);
    TestPicture picture;
    PointAndWaitForChange(menu, {(frame.left + frame.right) / 2, frame.top + 3 + 4}, picture);
    g_parkedAt = {frame.left + 1, frame.top + 1};
    PointAndWaitForChange(menu, g_parkedAt, picture);
    g_parkedMenu = menu;
}

// The keys, each checked by the menu's picture changing; the picture after the last.
::testing::AssertionResult MoveInMenu(HWND menu, WORD key, int times, TestPicture& reached)
{
    ParkPointerOn(menu);
    for (int i = 0; i < times; ++i)
    {
        TestPicture before;
        if (!CaptureSettledMenu(menu, before))
            return ::testing::AssertionFailure() << "the menu is gone or never still before key " << i + 1
                                                 << "\n" << DescribeInputState(menu);
        const std::string name = "the highlight moved by key " + std::to_string(i + 1);
        const ::testing::AssertionResult moved =
            SendUntil([&] { SendKeys({key}); }, [&] { return menu; },
                      [&] { return reached.CaptureWholeWindow(menu) && reached.DifferingPixels(before) != 0; },
                      name.c_str(), 2000);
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
    ParkPointerOn(menu);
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
    // Enter chooses the item the highlight is on when it arrives: the one the keys reached, unless
    // something has moved it since.
    TestPicture now;
    const char picture[] = "menu-before-enter.bmp";
    if (!CaptureSettledMenu(menu, now) || now.DifferingPixels(reached) != 0)
    {
        now.SaveBesideTheTests(picture);
        return ::testing::AssertionFailure() << "the highlight left the item the keys reached (the menu now: "
                                             << picture << ")\n" << DescribeInputState(menu);
    }
    const ::testing::AssertionResult closed = PressKeyToCloseMenu(menu, VK_RETURN);
    if (!closed)
        return closed;
    if (WaitUntil(effect, timeoutMs))
        return ::testing::AssertionSuccess();
    now.SaveBesideTheTests(picture);
    return ::testing::AssertionFailure() << effectName << " did not come after the menu's item was chosen (the"
                                         << " menu before Enter: " << picture << ")\n"
                                         << DescribeInputState(::GetForegroundWindow());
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
                     "the menu closing", 2000);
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
    seen << "; shown by its process:";
    for (HWND hwnd : shown.windows)
        seen << " [" << Name(hwnd) << (::IsWindowEnabled(hwnd) ? "" : " disabled") << "]";
    return seen.str();
}
