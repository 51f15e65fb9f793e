// The class library's tests need no more than the plain application object.
#include "tests/support/TestProgram.h"

void testenv::PrepareFloors() {}
