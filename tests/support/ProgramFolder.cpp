// The program folder of the tests as the utilities see it.
#include "tests/support/TestEnvironment.h"

#include "util/UtilPath.h"

namespace testenv
{
void UseDefaultProgramFolder()
{
    UtilOverrideProgramPath(ProgramFolder() + "Lunavell.exe");
}
} // namespace testenv
