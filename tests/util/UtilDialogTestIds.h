// Ids of the test dialog that shows the common dialog frame with every kind of its controls.
#pragma once

#define IDD_TEST_FRAME 9100
#define IDC_TEST_TITLE 9101
#define IDC_TEST_NOTE 9102
#define IDC_TEST_LINK 9103
#define IDC_TEST_EDIT 9104
#define IDC_TEST_PLAY 9105
#define IDC_TEST_STOP 9106
