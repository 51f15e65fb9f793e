/*
 * Checks that the test program starts and can call Win32.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(Pipeline, Runs) { EXPECT_NE(GetModuleHandleA(nullptr), nullptr); }
