// Keys and mouse clicks given to another process as a person gives them. Under Wine an input that
// arrives while the program still finishes the last one (a menu's loop ending, a click being handled,
// a dialog opening) is lost or lands elsewhere, so every input waits first for the state that takes
// it, and an input whose effect does not come is sent once more before the test fails with what it saw.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

// Whether the condition came true within the time, asked again every few milliseconds.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// Whether the window can take a key (its top-level window foreground and enabled, no popup menu of its
// process shown, no menu mode in its thread) or a click (besides, no other window holding the mouse),
// once its thread has answered a message: a thread still handling the last input answers after it.
// Waits for that state; the failure says what was seen instead.
::testing::AssertionResult WaitUntilReadyForKeys(HWND target, DWORD timeoutMs = 10000);
::testing::AssertionResult WaitUntilReadyForClick(HWND target, DWORD timeoutMs = 10000);

// The keys pressed in order and let go in reverse, as a person holds Shift before pressing H, into the
// window with the keyboard focus once it can take them (not into a menu: see the menu functions).
void PressKeys(std::initializer_list<WORD> keys);
// The characters typed in turn, each as its Unicode character, into the window with the keyboard focus
// once it can take them.
void TypeText(LPCWSTR text);
// Clicks of the real mouse buttons at a point of the screen, once the window there can take them.
void ClickAt(POINT screen);
void RightClickAt(POINT screen);
void DoubleClickAt(POINT screen);

// The input, and once more when its effect does not come within the time (after the program has
// answered a message, so that an effect merely late is not taken for a lost input); the failure names
// the effect and what was seen instead.
::testing::AssertionResult PressKeysUntil(std::initializer_list<WORD> keys, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs = 5000);
::testing::AssertionResult ClickAtUntil(POINT screen, const std::function<bool()>& effect, const char* effectName,
                                        DWORD timeoutMs = 5000);
// A click on the control, at its centre or at a point of its window rectangle, once the control is
// what shows there and its place holds while its thread answers: a dialog still being placed, or a
// page not yet shown, would have the click land on whatever lies there. The point is found again for
// the second click.
::testing::AssertionResult ClickOnUntil(HWND control, const std::function<bool()>& effect, const char* effectName,
                                        DWORD timeoutMs = 5000);
::testing::AssertionResult ClickOnUntil(HWND control, POINT inWindow, const std::function<bool()>& effect,
                                        const char* effectName, DWORD timeoutMs = 5000);

// The popup menu that the process shows, or NULL.
HWND ShownMenuOfProcess(DWORD processId);
// The popup menu once the process shows one and the screen shows its items, or NULL when none comes in
// time.
HWND WaitForDrawnMenuOf(DWORD processId, DWORD timeoutMs = 5000);
// The menu that the input opens (a click on a toolbar button, a key, the tray icon's message), drawn;
// the input is given once more when no menu comes, the target being the window whose thread handles
// it. NULL (and the reason as a failure of the test) when none comes.
HWND OpenMenuWith(const std::function<void()>& input, HWND target, DWORD processId, const char* inputName);
// The menu a right-click at the point opens, as above.
HWND RightClickForMenu(POINT screen, DWORD processId);
// The menu a right-click on the control's centre opens, once the control shows there.
HWND RightClickForMenu(HWND control, DWORD processId);

// Moves the highlight of the shown menu with the key (VK_DOWN, VK_UP, VK_RIGHT ...) the number of times,
// each press checked by the menu's picture changing to another highlighted item and given once more
// when it does not: a key lost would leave the highlight on another item. The highlight is first taken
// off with the pointer on the menu's frame, and the pointer then parked away from the menu, so the
// first Down reaches the first item.
::testing::AssertionResult MoveInMenu(HWND menu, WORD key, int times = 1);
// A key for the shown menu whose effect cannot be seen (among greyed items, which show no highlight),
// given once the menu is drawn and still.
::testing::AssertionResult PressKeyInMenu(HWND menu, WORD key);
// The item reached with the key pressed the number of times from nothing highlighted (Down once: the
// first item; Up once: the last), chosen with a click on the rows the highlight shows on; the click is
// given once more when the menu stays. Then the effect must come.
::testing::AssertionResult ChooseMenuItem(HWND menu, WORD key, int times, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs = 5000);
::testing::AssertionResult ChooseMenuItem(HWND menu, int downs, const std::function<bool()>& effect,
                                          const char* effectName, DWORD timeoutMs = 5000);
// A key that the shown menu answers by closing (Escape, a letter of an item): given once more when the
// menu stays.
::testing::AssertionResult PressKeyToCloseMenu(HWND menu, WORD key = VK_ESCAPE);

// What a person would see of the input state: the foreground window, the focus, the menus and the
// shown windows of the process, for failure messages.
std::string DescribeInputState(HWND target);
