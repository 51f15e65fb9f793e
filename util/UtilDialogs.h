// The system's file and colour dialogs.
#pragma once

#include <windows.h>

#include "classlib/String.h"

class CWnd;

// filter: "Description|pattern|Description|pattern||". TRUE and the full path on OK.
BOOL UtilFileDialog(BOOL save, CString& path, LPCSTR filter, LPCSTR defaultExt, CWnd* parent);

// TRUE and the chosen colour on OK; the custom colours are kept for the run.
BOOL UtilChooseColor(COLORREF& color, CWnd* owner);
