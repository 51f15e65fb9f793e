// Commands of the Linux side, which Wine starts itself, and the files that tests read back.
#pragma once

#include "classlib/String.h"

// Every byte of the file; empty when it cannot be read.
CString ReadFileBytes(const CString& path);
// The path as the Linux side sees it, by Wine's own mapping of its drives; empty when it has none.
CString UnixPath(const CString& path);
// What the shell command writes to its standard output; empty when it failed or gave nothing within
// half a minute. The output is held on its way in files named after outputBase.
CString LinuxCommandOutput(const CString& command, const CString& outputBase);
