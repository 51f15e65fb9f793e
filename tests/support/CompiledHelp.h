// Reading a page of a compiled help file the way the help viewer does: through the system's
// compiled-help protocol (mk:@MSITStore:), which has no window and so works where the viewer shows
// nothing.
#pragma once

#include <windows.h>

#include <string>

// The page named by "<file>.chm::/<page>" (the path handed to the help viewer). S_OK with the page's
// bytes, or the protocol's failure (STG_E_FILENOTFOUND for a page the file does not hold).
HRESULT ReadCompiledHelpPage(const char* helpPath, std::string* content);

// The folder of the test program, where the build puts Lunavell.chm; ends in a backslash.
std::string BuildFolder();
