// The floor of the start-up benchmark: a bare Win32 window that shows itself and runs its message loop,
// with the imports and the common-controls initialisation of Lunavell.exe, so that the difference is
// the program's own work. Built and run by BenchStartup, which checks that the imports agree.
#include <windows.h>
#include <bcrypt.h>
#include <commctrl.h>
#include <htmlhelp.h>
#include <mmsystem.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "classlib/Wnd.h"
#include "util/UtilDialogUnits.h"

// One function of each DLL that Lunavell.exe imports beyond the window's own: the loader maps and
// initialises each of them before the first line of either program runs.
extern "C" __attribute__((used)) const void* const g_lunavellImports[] = {
    reinterpret_cast<const void*>(&RegCloseKey),    reinterpret_cast<const void*>(&HtmlHelpA),
    reinterpret_cast<const void*>(&VarDateFromStr), reinterpret_cast<const void*>(&ShellExecuteA),
    reinterpret_cast<const void*>(&PathIsRootA),    reinterpret_cast<const void*>(&mciSendStringA),
    reinterpret_cast<const void*>(&GetStockObject), reinterpret_cast<const void*>(&BCryptGenRandom)};

namespace
{
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    AfxInitCommonControls();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareWindow";
    if (!RegisterClassA(&windowClass))
        return 1;
    // The size and place of Lunavell's main window at its first start: the cost of showing and painting
    // a window grows with its area.
    const int width = DluToPixels(367, TRUE), height = DluToPixels(263, FALSE);
    RECT workArea{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    HWND hwnd = CreateWindowExA(0, "BareWindow", "Bare window", WS_OVERLAPPEDWINDOW,
                                (workArea.left + workArea.right - width) / 2,
                                (workArea.top + workArea.bottom - height) / 2, width, height, nullptr, nullptr,
                                instance, nullptr);
    if (hwnd == nullptr)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
