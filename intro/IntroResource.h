// Resource ids of the intro viewer.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_INTRO 102
#define IDC_INTRO_BACK 1000
#define IDC_INTRO_NEXT 1001
#define IDC_INTRO_BROWSER 1002
