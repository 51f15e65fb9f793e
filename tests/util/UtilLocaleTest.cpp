/*
 * Checks that a measure set through the test override is returned until -1 clears it, after which
 * the user's own Windows locale setting decides.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "util/UtilLocale.h"

namespace
{
TEST(UtilLocaleTest, TestMeasureOverridesUntilReset)
{
    for (int measure : {1, 0})
    {
        UtilSetTestMeasure(measure);
        EXPECT_EQ(measure, UtilIsUSMeasure());
    }
    UtilSetTestMeasure(-1);
    char text[256] = {};
    ASSERT_NE(0, GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, text, sizeof text));
    EXPECT_EQ(std::atoi(text), UtilIsUSMeasure());
}
} // namespace
