// The application's tests: the application object itself, made before the entry point as in the
// program, and the tests' program folder.
#include "app/Application.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestProgram.h"

namespace
{
CApplication g_testApp;
}

void testenv::PrepareFloors()
{
    UseDefaultProgramFolder();
}
