// The whole class library in one include.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/Object.h"
#include "classlib/String.h"
#include "classlib/Collections.h"
#include "classlib/DateTime.h"
#include "classlib/File.h"
#include "classlib/Rect.h"
#include "classlib/Wnd.h"
#include "classlib/Menu.h"
#include "classlib/Gdi.h"
#include "classlib/App.h"
#include "classlib/Dialog.h"
#include "classlib/Frame.h"
#include "classlib/Controls.h"
#include "classlib/ListCtrl.h"
#include "classlib/ImageList.h"
#include "classlib/Bars.h"
#include "classlib/PropertySheet.h"
