// The utilities' tests: the program folder is the tests' own.
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestProgram.h"

void testenv::PrepareFloors()
{
    UseDefaultProgramFolder();
}
