// The data tests: the tests' program folder, and the translator and the current calendar that the
// application would own.
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestProgram.h"

void testenv::PrepareFloors()
{
    UseDefaultProgramFolder();
    FillDataContext();
}
