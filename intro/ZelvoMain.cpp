// The intro viewer's one application object and its entry point.
#include "intro/ApplicationIntro.h"

CApplicationIntro theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    return AfxWinMain(instance, previous, commandLine, show);
}
