// Waiting for windows in tests: the message loop runs while the test waits.
#pragma once

#include <windows.h>

// Dispatches what is waiting in the thread's queue, without waiting for more.
inline void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Runs the message loop until the condition holds or the time is up.
template <class Condition> bool PumpUntil(Condition condition, DWORD timeoutMs = 2000)
{
    DWORD start = GetTickCount();
    while (!condition())
    {
        if (GetTickCount() - start > timeoutMs)
            return false;
        PumpPending();
        Sleep(10);
    }
    return true;
}
